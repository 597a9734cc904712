// What the options panel held when the user closed it, read from the
// panel's controls as they stood then, after every option, key and typed
// text: the run's choices, as the rules of its clones depend on them.
#ifndef TARVELO_CLI_CHOSEN_OPTIONS_H
#define TARVELO_CLI_CHOSEN_OPTIONS_H

#include <optional>

#include "rules/run_choices.h"
#include "sim/panels/panel_host.h"

namespace cli {

// The choices of the panel, or nothing when it lacks one of the choice
// controls the plug-in adds.
std::optional<rules::RunChoices> chosenOptions(const sim::PanelSnapshot &panel);

}  // namespace cli

#endif
