// The controls of the options panel, kept for its handlers while it is
// open.  The record lives in runOptionsPanel's own storage; the handlers
// reach it through the panel service's userData and through the name edit
// choice's user data.
#ifndef TARVELO_PANEL_PANEL_CONTROLS_H
#define TARVELO_PANEL_PANEL_CONTROLS_H

#include <cstdint>

#include "host/panel_services.h"

namespace tarvelo {

// The panel's controls by slot, in the order of the record's fields.
enum ControlSlot : int {
  // The controls of the five rows, top to bottom.
  kFirstItemInfo,
  kActModeChoice,
  kMakeGoalChoice,
  kMakeTargChoice,
  kNameEditChoice,
  kIconScaleChoice,  // none on hosts up to build 1291
  kEditTextField,    // prefix, suffix or search text
  kReplaceTextField, // replacement text
  // The labels of the five rows.
  kFirstItemLabel,
  kActModeLabel,
  kMakeGoalLabel,
  kMakeTargLabel,
  kNameEditLabel,
  kIconScaleLabel,   // with kIconScaleChoice only
  // The labels of the two edit rows; one of the first three is shown at a
  // time in the first.
  kPrefixLabel,
  kSuffixLabel,
  kReplaceLabel,
  kToLabel,
  kControlSlots
};

struct PanelControls {
  PanelControl *slots[kControlSlots] = {};  // indexed by ControlSlot; none until added
  std::int32_t originX = 0;                 // panel position from centerOnDesktop
  std::int32_t originY = 0;

  PanelControl *operator[](ControlSlot slot) const noexcept { return slots[slot]; }
};

}  // namespace tarvelo

#endif
