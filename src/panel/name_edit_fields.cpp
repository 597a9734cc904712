/*
 * Redraws the lower part of the panel to match the name edit mode, working from a fully erased
 * state each time.
 */
#include "panel/name_edit_fields.h"

#include "panel/control_values.h"
#include "panel/panel_controls.h"
#include "run/run_context.h"

namespace tarvelo {

void updateNameEditFields(PanelControl *control, void *userData) noexcept {
  const PanelControls &controls = *static_cast<const PanelControls *>(userData);
  auto draw = [](PanelControl *target, int mode) { target->drawControl(target, mode); };

  // The prefix, suffix and replace labels share one position, 12 by 100, so the old one must go
  // before another is drawn.
  for (ControlSlot slot : {kEditTextField, kReplaceTextField, kPrefixLabel, kSuffixLabel, kReplaceLabel, kToLabel})
    draw(controls[slot], DRAW_ERASE);

  const std::int32_t mode = getInteger(control, CONTROL_VALUE);
  // With no edit chosen, everything stays erased.
  if (mode == kEditNone) return;
  draw(controls[kEditTextField], DRAW_RENDER);
  if (mode == kEditReplace) {
    draw(controls[kReplaceLabel], DRAW_RENDER);
    draw(controls[kToLabel], DRAW_RENDER);
    draw(controls[kReplaceTextField], DRAW_RENDER);
  } else if (mode == kEditSuffix) {
    draw(controls[kSuffixLabel], DRAW_RENDER);
  } else {
    draw(controls[kPrefixLabel], DRAW_RENDER);
  }
}

}  // namespace tarvelo
