// The two ways of carrying a source's channel axis locks to its clone;
// activate picks one per run by host build (RunContext::axisLockCopier).
#ifndef TARVELO_TRANSFER_AXIS_LOCK_TRANSFER_H
#define TARVELO_TRANSFER_AXIS_LOCK_TRANSFER_H

#include "host/command_sink.h"
#include "host/item_id.h"
#include "host/scene_services.h"

namespace tarvelo {

// Older hosts lock axes only through the current tool: per parameter whose
// locks differ, its tool ("MoveTool", "RotateTool", "StretchTool"), then
// "EnableXH", "EnableYP" or "EnableZB" for each axis to flip.  The tool
// chosen last stays the current tool.
void copyAxisLocksByTool(const CommandSink &sink, const ItemInfoService &items, ItemId source,
                         ItemId clone) noexcept;

// "LockAxis <channel> <0 or 1>" for each of the nine channels whose lock
// differs, the source's lock as the value.
void copyAxisLocksByCommand(const CommandSink &sink, const ItemInfoService &items, ItemId source,
                            ItemId clone) noexcept;

}  // namespace tarvelo

#endif
