// The pivot position and pivot rotation of a source, sent to the selected
// item.
#ifndef TARVELO_TRANSFER_PIVOT_TRANSFER_H
#define TARVELO_TRANSFER_PIVOT_TRANSFER_H

#include <cstdint>

#include "host/command_sink.h"
#include "host/item_id.h"
#include "host/scene_services.h"

namespace tarvelo {

// "PivotPosition" X Y Z and "PivotRotation" H P B (degrees), each only
// when the source's vector is not all zero.  In X Mirror the sign of X,
// and of heading and bank, is flipped without a zero test: a zero goes out
// as a negative zero, as Layout itself writes a mirrored zero.
void copyPivot(const CommandSink &sink, const ItemInfoService &items, ItemId source, std::int32_t cloneMode,
               double time) noexcept;

}  // namespace tarvelo

#endif
