#include "transfer/controller_transfer.h"

#include <array>

#include "naming/command_line.h"
#include "naming/real_text.h"
#include "contract/build_thresholds.h"
#include "run/send_command.h"
#include "transfer/axis_names.h"

namespace tarvelo {
namespace {

constexpr auto kControllerWords = axisWords("", "Controller");
constexpr auto kStiffnessWords = axisWords("", "Stiffness");
static_assert(kControllerWords[6].view() == "SXController" && kStiffnessWords[3].view() == "HStiffness");

// Controller values that align a rotation axis to the path; the second
// only from kBuildPathAlignSteps on.
constexpr int kControllerAlignToPath = 2;
constexpr int kControllerAlignToPathSteps = 4;

// The maximum look steps of a new item, which need no command.
constexpr int kDefaultMaxLookSteps = 10;

// The stiffness of a new item's channels, which needs no command.
constexpr double kDefaultStiffness = 1.0;

struct ChannelControls {
  std::array<int, kChannelCount> controllers{};
  std::array<double, kChannelCount> stiffness{};
};

bool alignsToPath(const ChannelControls &controls, std::uint32_t buildNumber) noexcept {
  for (int axis = kRotationAxes; axis < kRotationAxes + kAxesPerParameter; ++axis) {
    const int controller = controls.controllers[axis];
    if (controller == kControllerAlignToPath) return true;
    if (buildNumber >= kBuildPathAlignSteps && controller == kControllerAlignToPathSteps) return true;
  }
  return false;
}

void copyPathAlignment(const CommandSink &sink, const ItemInfoService &items, ItemId source,
                       std::uint32_t buildNumber) noexcept {
  const double lookAhead = items.lookAhead(source);
  sendCommand(sink, FixedLine("PathAlignLookAhead").reals(&lookAhead, 1, kRealDigitsDefault).text());
  if (buildNumber < kBuildPathAlignSteps) return;
  // The host counts the steps unsigned; the line carries them as the
  // signed integer that every count of a command line is.
  const auto steps = static_cast<std::int32_t>(items.maxLookSteps(source));
  if (steps != kDefaultMaxLookSteps) sendCommand(sink, FixedLine("PathAlignMaxLookSteps").integer(steps).text());
  const double distance = items.reliableDistance(source);
  sendCommand(sink, FixedLine("PathAlignReliableDist").reals(&distance, 1, kRealDigitsDefault).text());
}

}  // namespace

void copyControllers(const CommandSink &sink, const ItemInfoService &items, ItemId source,
                     std::uint32_t buildNumber) noexcept {
  ChannelControls controls;
  items.itemControllers(source, ITEM_PARAM_ROTATION, controls.controllers.data() + kRotationAxes);
  items.itemStiffness(source, ITEM_PARAM_ROTATION, controls.stiffness.data() + kRotationAxes);
  int firstAxis = kRotationAxes;
  int endAxis = kRotationAxes + kAxesPerParameter;
  if (buildNumber >= kBuildAllAxes) {
    items.itemControllers(source, ITEM_PARAM_POSITION, controls.controllers.data() + kPositionAxes);
    items.itemControllers(source, ITEM_PARAM_SCALE, controls.controllers.data() + kScaleAxes);
    items.itemStiffness(source, ITEM_PARAM_POSITION, controls.stiffness.data() + kPositionAxes);
    items.itemStiffness(source, ITEM_PARAM_SCALE, controls.stiffness.data() + kScaleAxes);
    firstAxis = 0;
    endAxis = kChannelCount;
  }
  for (int axis = firstAxis; axis < endAxis; ++axis) {
    // A value of 1 to 9 is one digit; any other goes out whole, since one
    // digit cannot carry it and a cut value would name another controller.
    const int controller = controls.controllers[axis];
    if (controller != 0) sendCommand(sink, FixedLine(kControllerWords[axis].view()).integer(controller).text());
    const double stiffness = controls.stiffness[axis];
    if (!(stiffness == kDefaultStiffness))
      sendCommand(sink, FixedLine(kStiffnessWords[axis].view()).reals(&stiffness, 1, kRealDigitsDefault).text());
  }
  if (alignsToPath(controls, buildNumber)) copyPathAlignment(sink, items, source, buildNumber);
}

}  // namespace tarvelo
