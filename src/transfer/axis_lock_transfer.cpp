#include "transfer/axis_lock_transfer.h"

#include <array>

#include "naming/command_line.h"
#include "run/send_command.h"
#include "transfer/axis_names.h"

namespace tarvelo {
namespace {

// The lock bits axisLocks gives for one parameter: 1 X or heading, 2 Y or
// pitch, 4 Z or bank.  Other bits are not locks and are not compared.
constexpr unsigned kParameterLockBits = 0x7;

// The parameters in the order their locks are compared, with the channel
// index of their first axis and the tool that owns their locks.
struct LockParameter {
  int code;
  int firstAxis;
  const char *tool;
};
constexpr std::array<LockParameter, 3> kLockParameters = {{
    {ITEM_PARAM_POSITION, kPositionAxes, "MoveTool"},
    {ITEM_PARAM_ROTATION, kRotationAxes, "RotateTool"},
    {ITEM_PARAM_SCALE, kScaleAxes, "StretchTool"},
}};

// The current tool's lock switches, by lock bit 1, 2, 4.
constexpr std::array<const char *, 3> kToolLockSwitches = {"EnableXH", "EnableYP", "EnableZB"};

unsigned locksOf(const ItemInfoService &items, ItemId item, int code) noexcept {
  return items.axisLocks(item, code) & kParameterLockBits;
}

}  // namespace

void copyAxisLocksByTool(const CommandSink &sink, const ItemInfoService &items, ItemId source,
                         ItemId clone) noexcept {
  for (const LockParameter &parameter : kLockParameters) {
    const unsigned differ = locksOf(items, source, parameter.code) ^ locksOf(items, clone, parameter.code);
    if (differ == 0) continue;
    sendCommand(sink, parameter.tool);
    for (int axis = 0; axis < kAxesPerParameter; ++axis)
      if (differ & (1u << axis)) sendCommand(sink, kToolLockSwitches[axis]);
  }
}

void copyAxisLocksByCommand(const CommandSink &sink, const ItemInfoService &items, ItemId source,
                            ItemId clone) noexcept {
  unsigned sourceWord = 0;
  unsigned cloneWord = 0;
  for (const LockParameter &parameter : kLockParameters) {
    sourceWord |= locksOf(items, source, parameter.code) << parameter.firstAxis;
    cloneWord |= locksOf(items, clone, parameter.code) << parameter.firstAxis;
  }
  const unsigned differ = sourceWord ^ cloneWord;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (!(differ & (1u << channel))) continue;
    const int locked = (sourceWord >> channel) & 1u;
    sendCommand(sink, FixedLine("LockAxis").integer(channel).integer(locked).text());
  }
}

}  // namespace tarvelo
