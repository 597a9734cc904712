#include "transfer/pivot_transfer.h"

#include <array>

#include "naming/command_line.h"
#include "naming/real_text.h"
#include "shell/run_context.h"
#include "shell/send_command.h"
#include "transfer/angle_conversion.h"

namespace tarvelo {

void copyPivot(const CommandSink &sink, const ItemInfoService &items, ItemId source, std::int32_t cloneMode,
               double time) noexcept {
  const bool mirror = cloneMode == kModeMirror;
  std::array<double, 3> position{};
  items.itemParam(source, ITEM_PARAM_PIVOT, time, position.data());
  if (nonZeroMask(position) != 0) {
    if (mirror) position[0] = -position[0];
    sendCommand(sink, FixedLine("PivotPosition").reals(position.data(), 3, kRealDigitsMax).text());
  }
  std::array<double, 3> rotation{};
  items.itemParam(source, ITEM_PARAM_PIVOT_ROTATION, time, rotation.data());
  if (nonZeroMask(rotation) != 0) {
    radiansToDegrees(rotation);
    if (mirror) {
      rotation[0] = -rotation[0];
      rotation[2] = -rotation[2];
    }
    sendCommand(sink, FixedLine("PivotRotation").reals(rotation.data(), 3, kRealDigitsMax).text());
  }
}

}  // namespace tarvelo
