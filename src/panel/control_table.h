// The options panel's controls: one table says, for each control, what it
// is, how it is described to the host, its label, where it stands, its
// width and whether it exists only with the icon scale choice.  Both the
// creation and the placement of the controls are driven by it.
#ifndef TARVELO_PANEL_CONTROL_TABLE_H
#define TARVELO_PANEL_CONTROL_TABLE_H

#include "host/panel_services.h"
#include "panel/panel_controls.h"

namespace tarvelo {

// Adds the controls in the table's order, those of the icon scale choice
// only when withIconScale; fills their slots in controls.
void addControls(const PanelService &panels, PanelId panel, bool withIconScale, PanelControls &controls) noexcept;

// Places the added controls: the widths the table gives, then every X,
// then every Y, in the table's placing order; the icon scale controls
// after all others, in the same way.
void placeControls(const PanelControls &controls) noexcept;

}  // namespace tarvelo

#endif
