// The position, rotation and scale limits of a source, sent to the
// selected item.
#ifndef TARVELO_TRANSFER_LIMIT_TRANSFER_H
#define TARVELO_TRANSFER_LIMIT_TRANSFER_H

#include <cstdint>

#include "host/command_sink.h"
#include "host/item_id.h"
#include "host/scene_services.h"

namespace tarvelo {

// Makes the selected item's limits those of source, taking the selected
// item to be a fresh copy whose limits are all off ("Limit<axis>" flips
// an axis's limit on and off).  An axis whose range differs from a new
// item's gets its switch, its range ("<axis>Limits" min max) while the
// limit is on, and the switch again when the source's limit is off; an
// axis with the default range gets the switch only when the source's
// limit is on.  Rotation ranges go out in degrees.  In X Mirror the ranges
// of position X, heading and bank are negated and swapped.  Builds below
// kBuildAllAxes know rotation limits only.
void copyLimits(const CommandSink &sink, const ItemInfoService &items, ItemId source, std::int32_t cloneMode,
                std::uint32_t buildNumber) noexcept;

}  // namespace tarvelo

#endif
