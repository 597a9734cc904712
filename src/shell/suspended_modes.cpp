/*
 * Switches two host modes off for a run and back on afterwards; the returned SuspendedModes
 * carries what was on from one call to the other.
 */
#include "shell/suspended_modes.h"

#include "shell/dynamic_update.h"
#include "run/send_command.h"

namespace tarvelo {

SuspendedModes suspendModes(const CommandSink &sink, const InterfaceInfoService &ui) noexcept {
  SuspendedModes saved;
  saved.dynamicUpdate = ui.dynamicUpdate;
  if (saved.dynamicUpdate != 0) setDynamicUpdate(sink, 0);
  if (ui.generalFlags & GENERAL_PARENT_IN_PLACE) {
    // The same line without a value switches the mode both ways, so restoreModes may send it only
    // when this branch ran.
    sendCommand(sink, "ParentInPlace");
    saved.parentInPlace = true;
  }
  return saved;
}

void restoreModes(const CommandSink &sink, const SuspendedModes &saved) noexcept {
  if (saved.parentInPlace) sendCommand(sink, "ParentInPlace");
  if (saved.dynamicUpdate != 0) setDynamicUpdate(sink, saved.dynamicUpdate);
}

}  // namespace tarvelo
