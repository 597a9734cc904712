#include "panel/name_edit_fields.h"

#include "panel/control_values.h"
#include "panel/panel_controls.h"
#include "shell/run_context.h"

namespace tarvelo {

void updateNameEditFields(PanelControl *control, void *userData) noexcept {
  const PanelControls &controls = *static_cast<const PanelControls *>(userData);
  auto draw = [](PanelControl *target, int mode) { target->drawControl(target, mode); };

  draw(controls.editTextField, DRAW_ERASE);
  draw(controls.replaceTextField, DRAW_ERASE);
  for (PanelControl *label : controls.modeLabels) draw(label, DRAW_ERASE);

  const std::int32_t mode = getInteger(control, CONTROL_VALUE);
  if (mode == kEditNone) return;
  draw(controls.editTextField, DRAW_RENDER);
  if (mode == kEditReplace) {
    draw(controls.modeLabels[kLabelReplace], DRAW_RENDER);
    draw(controls.modeLabels[kLabelTo], DRAW_RENDER);
    draw(controls.replaceTextField, DRAW_RENDER);
  } else if (mode == kEditSuffix) {
    draw(controls.modeLabels[kLabelSuffix], DRAW_RENDER);
  } else {
    draw(controls.modeLabels[kLabelPrefix], DRAW_RENDER);
  }
}

}  // namespace tarvelo
