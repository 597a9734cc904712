// The options panel's keyboard shortcuts (their codes: contract/panel_keys.h).
#ifndef TARVELO_PANEL_PANEL_KEYS_H
#define TARVELO_PANEL_PANEL_KEYS_H

#include <cstdint>

#include "contract/panel_keys.h"
#include "host/panel_services.h"

namespace tarvelo {

// Key handler of the panel; userData is the PanelService record, whose
// userData is the PanelControls.  Gives 1 for a key it used, else 0.  C
// linkage: the host calls it through a PanelKeyHandler.
extern "C" int onPanelKey(PanelId panel, void *userData, std::uint16_t key) noexcept;

}  // namespace tarvelo

#endif
