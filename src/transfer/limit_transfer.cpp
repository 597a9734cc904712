/*
 * Gathers a source's limit ranges and enable bits in one LimitSet indexed by channel, then sends
 * them axis by axis. Rotation is read for every build; position and scale join from kBuildAllAxes
 * on. Unit conversion and mirroring must come before sendAxisLimit, because it compares the ranges
 * with defaults held in degrees.
 */
#include "transfer/limit_transfer.h"

#include <array>
#include <span>

#include "naming/command_line.h"
#include "naming/real_text.h"
#include "contract/build_thresholds.h"
#include "run/run_context.h"
#include "run/send_command.h"
#include "transfer/angle_conversion.h"
#include "transfer/axis_names.h"
#include "transfer/x_mirror.h"

namespace tarvelo {
namespace {

constexpr auto kLimitSwitchWords = axisWords("Limit", "");
constexpr auto kLimitRangeWords = axisWords("", "Limits");
static_assert(kLimitSwitchWords[6].view() == "LimitSX" && kLimitRangeWords[3].view() == "HLimits");

// The range of a new item's limits per axis: position -1 to 1, rotation
// -180 to 180 degrees, scale 0 to 1.
constexpr std::array<double, kChannelCount> kDefaultLimitMin = {-1, -1, -1, -180, -180, -180, 0, 0, 0};
constexpr std::array<double, kChannelCount> kDefaultLimitMax = {1, 1, 1, 180, 180, 180, 1, 1, 1};

// The enable bits itemLimits gives for one parameter: 1, 2, 4.
constexpr unsigned kParameterAxisBits = 0x7;

// The ranges and enable bits of every axis read so far; bit i of enabled
// belongs to axis i.
struct LimitSet {
  std::array<double, kChannelCount> min{};
  std::array<double, kChannelCount> max{};
  unsigned enabled = 0;

  // Adds one parameter's three axes, so code and firstAxis must belong together. For rotation,
  // bits 0b101 shifted by 3 set bits 5 and 3, bank and heading.
  void read(const ItemInfoService &items, ItemId source, int code, int firstAxis) noexcept {
    const unsigned bits = items.itemLimits(source, code, min.data() + firstAxis, max.data() + firstAxis);
    enabled |= (bits & kParameterAxisBits) << firstAxis;
  }

  void mirror(int axis) noexcept { mirrorRange(min[axis], max[axis]); }

  bool isDefault(int axis) const noexcept {
    return min[axis] == kDefaultLimitMin[axis] && max[axis] == kDefaultLimitMax[axis];
  }
};

// The switches come in a pair around the range when the limit is off: heading -90 to 45, off,
// gives "LimitH", "HLimits -90 45", "LimitH".
void sendAxisLimit(const CommandSink &sink, const LimitSet &limits, int axis) noexcept {
  const char *limitSwitch = kLimitSwitchWords[axis].text;
  const bool enabled = (limits.enabled >> axis) & 1u;
  if (limits.isDefault(axis)) {
    if (enabled) sendCommand(sink, limitSwitch);
    return;
  }
  sendCommand(sink, limitSwitch);
  const double range[2] = {limits.min[axis], limits.max[axis]};
  sendCommand(sink, FixedLine(kLimitRangeWords[axis].view()).reals(range, 2, kRealDigitsMax).text());
  if (!enabled) sendCommand(sink, limitSwitch);
}

}  // namespace

void copyLimits(const CommandSink &sink, const ItemInfoService &items, ItemId source, std::int32_t cloneMode,
                std::uint32_t buildNumber) noexcept {
  const bool mirror = cloneMode == kModeMirror;
  LimitSet limits;
  limits.read(items, source, ITEM_PARAM_ROTATION, kRotationAxes);
  radiansToDegrees(std::span<double, kChannelCount>(limits.min).subspan<kRotationAxes, kAxesPerParameter>());
  radiansToDegrees(std::span<double, kChannelCount>(limits.max).subspan<kRotationAxes, kAxesPerParameter>());
  // The enable bits need no change, since mirroring keeps each range on its own axis. A default
  // range is symmetric here and stays default.
  if (mirror) {
    limits.mirror(kHeading);
    limits.mirror(kBank);
  }
  int firstAxis = kRotationAxes;
  int endAxis = kRotationAxes + kAxesPerParameter;
  // Below this build the position and scale entries are still 0 to 0, which isDefault would
  // reject, so the loop must stay within the rotation axes.
  if (buildNumber >= kBuildAllAxes) {
    limits.read(items, source, ITEM_PARAM_POSITION, kPositionAxes);
    limits.read(items, source, ITEM_PARAM_SCALE, kScaleAxes);
    if (mirror) limits.mirror(kPositionX);
    firstAxis = 0;
    endAxis = kChannelCount;
  }
  for (int axis = firstAxis; axis < endAxis; ++axis) sendAxisLimit(sink, limits, axis);
}

}  // namespace tarvelo
