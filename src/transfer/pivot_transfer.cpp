/*
 * Reads a source's pivot position and rotation at one time and leaves zero test, degree conversion
 * and mirror signs to the vector line senders.
 */
#include "transfer/pivot_transfer.h"

#include <array>

#include "run/run_context.h"
#include "transfer/vector_lines.h"

namespace tarvelo {

void copyPivot(const CommandSink &sink, const ItemInfoService &items, ItemId source, std::int32_t cloneMode,
               double time) noexcept {
  const bool mirror = cloneMode == kModeMirror;
  // Zeroed, so a vector left unwritten sends no line.
  std::array<double, 3> position{};
  items.itemParam(source, ITEM_PARAM_PIVOT, time, position.data());
  sendPositionLine(sink, "PivotPosition", position, mirror);
  std::array<double, 3> rotation{};
  items.itemParam(source, ITEM_PARAM_PIVOT_ROTATION, time, rotation.data());
  sendRotationLine(sink, "PivotRotation", rotation, mirror);
}

}  // namespace tarvelo
