// Showing the edit fields and labels that the chosen name edit mode needs.
#ifndef TARVELO_PANEL_NAME_EDIT_FIELDS_H
#define TARVELO_PANEL_NAME_EDIT_FIELDS_H

#include "host/panel_services.h"

namespace tarvelo {

// Event handler of the name edit choice; userData is the PanelControls.
// Erases both edit fields and the four mode labels, then renders what the
// choice's value asks for: nothing for none, the first field with the
// prefix or suffix label, or both fields with the "Replace" and "to"
// labels.  Any value other than 0, 2 and 3 is shown as prefix.  C linkage:
// the host calls it through a ControlEventHandler.
extern "C" void updateNameEditFields(PanelControl *control, void *userData) noexcept;

}  // namespace tarvelo

#endif
