// What the simulated host is told before a run: the build it plays, the
// services it lacks, the user's answers to questions and actions in the
// panel, and the desktop's size.
#ifndef TARVELO_SIM_HOST_OPTIONS_H
#define TARVELO_SIM_HOST_OPTIONS_H

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "sim/panels/panel_script.h"
#include "sim/services/host_events.h"

namespace sim {

// A build at which every newest behaviour of the plug-in applies.
inline constexpr unsigned kNewestBuild = 3000;

struct HostOptions {
  unsigned build = kNewestBuild;
  std::set<std::string> missingServices;              // names the host lacks
  std::function<bool(const Message &)> answerQuestion; // unset: every question is answered no
  PanelScript panelScript;
  std::int32_t desktopWidth = 1920;
  std::int32_t desktopHeight = 1080;
};

}  // namespace sim

#endif
