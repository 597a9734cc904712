// What the scripted user does in the options panel for the run options.
#ifndef TARVELO_CLI_PANEL_OPTIONS_H
#define TARVELO_CLI_PANEL_OPTIONS_H

#include "cli/options/run_options.h"
#include "sim/panels/panel_script.h"

namespace cli {

// The panel items that the options name, clicked in the panel's row order
// (act mode, make Goal, make Targ, name edit with its texts, icon scale),
// then the raw keys in the order given, then OK or Cancel.  An option that
// is not given leaves its control at the panel's starting value.
sim::PanelScript panelScriptFor(const RunOptions &options);

}  // namespace cli

#endif
