/*
 * Maps key presses onto the same controls the mouse works on, so the choices' values remain the
 * only state and are read when the panel closes.
 */
#include "panel/panel_keys.h"

#include "panel/control_values.h"
#include "panel/name_edit_fields.h"
#include "panel/panel_controls.h"

namespace tarvelo {

int onPanelKey(PanelId panel, void *userData, std::uint16_t key) noexcept {
  const PanelService &service = *static_cast<const PanelService *>(userData);
  PanelControls &controls = *static_cast<PanelControls *>(service.userData);

  // The mode is the distance from '1', so '3' (51) gives 2, suffix. The fields are then refreshed
  // by a direct call.
  if (key >= kKeyEditNone && key <= kKeyEditReplace) {
    setInteger(controls[kNameEditChoice], CONTROL_VALUE, key - kKeyEditNone);
    updateNameEditFields(controls[kNameEditChoice], &controls);
    return 1;
  }
  switch (key) {
    case kKeyTab:
      // In mode 0 the edit field is erased, so it gets no focus, yet the key still counts as used.
      if (getInteger(controls[kNameEditChoice], CONTROL_VALUE) != 0) {
        setInteger(controls[kEditTextField], CONTROL_ACTIVATE, 0);
      }
      return 1;
    case kKeyReturn:
    case kKeyDone:
      service.closePanel(panel);
      return 1;
    case kKeyTarget:
      toggleChoice(controls[kMakeTargChoice]);
      return 1;
    case kKeyActMode:
      toggleChoice(controls[kActModeChoice]);
      return 1;
    case kKeyIconScale:
      if (controls[kIconScaleChoice] != nullptr) toggleChoice(controls[kIconScaleChoice]);
      return 1;
    case kKeyGoal:
      toggleChoice(controls[kMakeGoalChoice]);
      return 1;
    default:
      return 0;
  }
}

}  // namespace tarvelo
