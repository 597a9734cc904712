// The interface states a clone takes from its source: lock, hidden state
// and colour.  Nothing of them is mirrored.
#ifndef TARVELO_TRANSFER_APPEARANCE_H
#define TARVELO_TRANSFER_APPEARANCE_H

#include <cstdint>

#include "host/command_sink.h"
#include "host/item_id.h"
#include "host/scene_services.h"

namespace tarvelo {

// Sends "ItemLock 1" for a locked source and "ItemVisibility 0" for a
// hidden one; otherwise the clone keeps the state a new item has.  The
// colour is always copied: below kBuildColorService as "ItemColor " and
// the index, from it on through setItemColor on the clone, without a
// command.  The clone is the selected item.
void copyAppearance(const CommandSink &sink, const InterfaceInfoService &ui, ItemId source, ItemId clone,
                    std::uint32_t buildNumber) noexcept;

}  // namespace tarvelo

#endif
