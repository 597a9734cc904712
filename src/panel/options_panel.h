// The modal panel in which each run's options are chosen.
#ifndef TARVELO_PANEL_OPTIONS_PANEL_H
#define TARVELO_PANEL_OPTIONS_PANEL_H

#include <cstdint>

#include "host/global.h"
#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

// Shows the options panel for the branch that starts at sourceBone, with
// the choices of optionWord.  Gives nonzero when the user accepted it with
// usable options: run.nameEditMode, editText, replaceText (with their
// lengths) and cloneMode are then set.  Gives 0 to end the run: without
// panel services, without a panel, on Cancel, when a name edit was chosen
// without its text ("string was empty"), and when no memory holds a typed
// text ("memErr"); it then leaves nothing allocated.  Every accepted panel
// rewrites optionWord, also when it gives 0.
int runOptionsPanel(GlobalFunc global, RunContext &run, ItemId sourceBone) noexcept;

}  // namespace tarvelo

#endif
