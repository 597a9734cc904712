// Per-axis commands on the current item.  The axis is the row's operand,
// a channel index: 0 to 2 position, 3 to 5 rotation, 6 to 8 scale, so its
// parameter is axis / 3 and its place in the parameter's vectors axis % 3.
// Rotation limits arrive in degrees and are kept in radians.
#include "sim/commands/command_handlers.h"
#include "sim/scene/degrees.h"

namespace sim {

namespace {

constexpr int kAxisCount = 9;

AxisSettings &settingsOf(Item &item, int axis) { return item.axes[static_cast<std::size_t>(axis / 3)]; }
std::size_t placeOf(int axis) { return static_cast<std::size_t>(axis % 3); }
unsigned bitOf(int axis) { return 1u << (axis % 3); }
bool isRotation(int axis) { return axis / 3 == static_cast<int>(Parameter::Rotation); }

}  // namespace

// "Limit<axis>": switches the axis's limit on or off.
std::string toggleLimit(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentItem(context.scene),
                 [&](Item &item) { settingsOf(item, args.operand).limits.enabled ^= bitOf(args.operand); });
}

// "<axis>Limits <min> <max>".
std::string setLimits(CommandContext &context, const CommandArgs &args) {
  const bool angles = isRotation(args.operand);
  const double min = angles ? degreesToRadians(args.reals[0]) : args.reals[0];
  const double max = angles ? degreesToRadians(args.reals[1]) : args.reals[1];
  return applyTo(currentItem(context.scene), [&](Item &item) {
    Limits &limits = settingsOf(item, args.operand).limits;
    limits.min[placeOf(args.operand)] = min;
    limits.max[placeOf(args.operand)] = max;
  });
}

// "<axis>Controller <n>": the axis's motion controller, any whole number.
std::string setController(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentItem(context.scene), [&](Item &item) {
    settingsOf(item, args.operand).controllers[placeOf(args.operand)] = args.integers.front();
  });
}

// "<axis>Stiffness <v>".
std::string setStiffness(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentItem(context.scene), [&](Item &item) {
    settingsOf(item, args.operand).stiffness[placeOf(args.operand)] = args.reals.front();
  });
}

// "LockAxis <axis> <0 or 1>": sets the lock of one axis.
std::string lockAxis(CommandContext &context, const CommandArgs &args) {
  const int axis = args.integers[0];
  const int lock = args.integers[1];
  if (axis < 0 || axis >= kAxisCount) return "expects an axis from 0 to 8";
  if (lock != 0 && lock != 1) return "expects the lock as 0 or 1";
  return applyTo(currentItem(context.scene), [&](Item &item) {
    unsigned &locks = settingsOf(item, axis).locks;
    locks = lock == 1 ? locks | bitOf(axis) : locks & ~bitOf(axis);
  });
}

// "MoveTool", "RotateTool", "StretchTool".
std::string chooseTool(CommandContext &context, const CommandArgs &args) {
  context.scene.currentTool = static_cast<Tool>(args.operand);
  return {};
}

// "EnableXH", "EnableYP", "EnableZB": switch the lock of the first, second
// or third axis of the current tool's parameter on the current item.
std::string toggleToolLock(CommandContext &context, const CommandArgs &args) {
  const auto parameter = static_cast<std::size_t>(toolParameter(context.scene.currentTool));
  return applyTo(currentItem(context.scene),
                 [&](Item &item) { item.axes[parameter].locks ^= static_cast<unsigned>(args.operand); });
}

}  // namespace sim
