// Where the options panel appears on the desktop.
#ifndef TARVELO_PANEL_PANEL_PLACEMENT_H
#define TARVELO_PANEL_PANEL_PLACEMENT_H

#include "host/global.h"
#include "host/panel_services.h"
#include "panel/panel_controls.h"

namespace tarvelo {

// Fills originX and originY from the desktop's client rectangle:
// (right - 320) / 2 and (bottom - 250) / 2, shifted arithmetically.  On
// Windows the rectangle comes from the window system; elsewhere from the
// host's "Desktop Rect 1" service, and a host without it counts as a
// desktop of size 0, which places the panel at -160, -125.
void centerOnDesktop(GlobalFunc global, PanelControls &controls) noexcept;

// Open handler of the panel; userData is the PanelService record.  Sets
// the panel's X to originX of the PanelControls that the record's userData
// points to.  C linkage: the host calls it through a PanelOpenHandler.
extern "C" void onPanelOpen(PanelId panel, void *userData) noexcept;

}  // namespace tarvelo

#endif
