// What the scripted user meant to do in the options panel and could not,
// and texts that the plug-in got shorter than they were typed: notes of
// the run's report, each said as "panel: " and the note.
#ifndef TARVELO_CLI_PANEL_OUTCOMES_H
#define TARVELO_CLI_PANEL_OUTCOMES_H

#include <string>
#include <vector>

#include "sim/host.h"
#include "sim/panels/panel_host.h"

namespace cli {

std::vector<std::string> panelOutcomes(const sim::HostOptions &options, const sim::PanelHost &panels);

}  // namespace cli

#endif
