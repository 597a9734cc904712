// The controls of the options panel, kept for its handlers while it is
// open.  The record lives in runOptionsPanel's own storage; the handlers
// reach it through the panel service's userData and through the name edit
// choice's user data.
#ifndef TARVELO_PANEL_PANEL_CONTROLS_H
#define TARVELO_PANEL_PANEL_CONTROLS_H

#include <cstdint>

#include "host/panel_services.h"

namespace tarvelo {

// Rows of the panel, top to bottom.
enum PanelRow { kRowFirstItem, kRowActMode, kRowMakeGoal, kRowMakeTarg, kRowNameEdit, kPanelRows };

// The labels of the first and second edit rows; one of the first three is
// shown at a time.
enum ModeLabel { kLabelPrefix, kLabelSuffix, kLabelReplace, kLabelTo, kModeLabels };

struct PanelControls {
  PanelControl *rowControls[kPanelRows] = {};  // indexed by PanelRow
  PanelControl *iconScaleChoice = nullptr;     // none on hosts up to build 1291
  PanelControl *editTextField = nullptr;       // prefix, suffix or search text
  PanelControl *replaceTextField = nullptr;    // replacement text
  PanelControl *rowLabels[kPanelRows] = {};
  PanelControl *iconScaleLabel = nullptr;      // with iconScaleChoice only
  PanelControl *modeLabels[kModeLabels] = {};  // indexed by ModeLabel
  std::int32_t originX = 0;                    // panel position from centerOnDesktop
  std::int32_t originY = 0;

  PanelControl *firstItemInfo() const noexcept { return rowControls[kRowFirstItem]; }
  PanelControl *actModeChoice() const noexcept { return rowControls[kRowActMode]; }
  PanelControl *makeGoalChoice() const noexcept { return rowControls[kRowMakeGoal]; }
  PanelControl *makeTargChoice() const noexcept { return rowControls[kRowMakeTarg]; }
  PanelControl *nameEditChoice() const noexcept { return rowControls[kRowNameEdit]; }
};

}  // namespace tarvelo

#endif
