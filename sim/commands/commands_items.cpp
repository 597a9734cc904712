// Commands on the current item: its copy, name, parent, target and goal,
// item flags, pivot, goal strength, path alignment and interface states.
// Switches given as a value ("ItemActive 1") set; word-only switches
// ("FullTimeIK") switch over.  Angles arrive in degrees and are kept in
// radians.
#include <string>

#include "host/scene_services.h"
#include "sim/commands/command_handlers.h"
#include "sim/scene/degrees.h"

namespace sim {

namespace {

// 0 or 1, else the reason.
std::string switchValue(int value, bool &out) {
  if (value != 0 && value != 1) return "expects 0 or 1";
  out = value == 1;
  return {};
}

Vec3 vectorOf(const CommandArgs &args) { return {args.reals[0], args.reals[1], args.reals[2]}; }

Vec3 radiansOf(const Vec3 &degrees) {
  return {degreesToRadians(degrees[0]), degreesToRadians(degrees[1]), degreesToRadians(degrees[2])};
}

// The name the host gives a copy of an item named `name`: the name and
// " (1)", or the next number that no item has yet.
std::string copyName(const Scene &scene, const std::string &name) {
  for (unsigned number = 1;; ++number) {
    std::string candidate = name + " (" + std::to_string(number) + ")";
    if (!scene.nameTaken(candidate)) return candidate;
  }
}

}  // namespace

// "Clone 1": a copy of the current item with its motion and keys, pivot
// and settings, under the same parent but without children, at the end of
// its kind's item list; only the copy is selected.  Its limits start
// switched off, as on every fresh item, and its channels evaluate from
// their own keys: what moved the source's channels away from its keys
// (IK, an expression) is not part of the copy.  This host makes one copy
// per command.
std::string cloneItem(CommandContext &context, const CommandArgs &args) {
  if (args.integers.front() != 1) return "makes one copy at a time; expects 1";
  return applyTo(currentItem(context.scene), [&context](Item &source) -> std::string {
    Scene &scene = context.scene;
    Item &copy = scene.addCopy(source, copyName(scene, source.name));
    for (AxisSettings &axes : copy.axes) axes.limits.enabled = 0;
    for (Channel &channel : copy.channels) channel.evaluated.reset();
    const std::uint64_t id = copy.id;
    scene.select({id});
    return {};
  });
}

std::string renameItem(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentItem(context.scene), [&](Item &item) {
    context.scene.rename(item, args.name);
  });
}

// "ParentItem <id>" hangs the current item from that item; "ParentItem 0"
// makes it a top-level item.
std::string parentItem(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentItem(context.scene), [&](Item &item) -> std::string {
    if (!context.scene.setParent(item, args.item)) return "the parent would lie below the item itself";
    return {};
  });
}

std::string targetItem(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentItem(context.scene), [&](Item &item) {
    item.target = args.item;
  });
}

std::string goalItem(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentItem(context.scene), [&](Item &item) {
    item.goal = args.item;
  });
}

std::string itemActive(CommandContext &context, const CommandArgs &args) {
  bool active = false;
  if (std::string problem = switchValue(args.integers.front(), active); !problem.empty()) return problem;
  return applyTo(currentItem(context.scene), [&](Item &item) {
    item.flags = active ? item.flags | ITEM_FLAG_ACTIVE : item.flags & ~unsigned{ITEM_FLAG_ACTIVE};
  });
}

std::string toggleItemFlag(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentItem(context.scene), [&](Item &item) {
    item.flags ^= static_cast<unsigned>(args.operand);
  });
}

std::string pivotPosition(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentItem(context.scene), [&](Item &item) {
    item.pivotPosition = vectorOf(args);
  });
}

std::string pivotRotation(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentItem(context.scene), [&](Item &item) {
    item.pivotRotation = radiansOf(vectorOf(args));
  });
}

std::string pathAlignMaxLookSteps(CommandContext &context, const CommandArgs &args) {
  if (args.integers.front() < 0) return "expects a number of steps, 0 or more";
  return applyTo(currentItem(context.scene), [&](Item &item) {
    item.maxLookSteps = args.integers.front();
  });
}

std::string itemLock(CommandContext &context, const CommandArgs &args) {
  bool locked = false;
  if (std::string problem = switchValue(args.integers.front(), locked); !problem.empty()) return problem;
  return applyTo(currentItem(context.scene), [&](Item &item) {
    item.locked = locked;
  });
}

std::string itemVisibility(CommandContext &context, const CommandArgs &args) {
  if (args.integers.front() < 0) return "expects a visibility, 0 (hidden) or more";
  return applyTo(currentItem(context.scene), [&](Item &item) {
    item.visibility = args.integers.front();
  });
}

std::string itemColor(CommandContext &context, const CommandArgs &args) {
  if (args.integers.front() < 0) return "expects a colour index, 0 or more";
  return applyTo(currentItem(context.scene), [&](Item &item) {
    item.color = args.integers.front();
  });
}

}  // namespace sim
