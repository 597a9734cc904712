// One run of the plug-in on a rig case: the static library's server
// activated in-process through the simulated host, the options panel
// answered by the host's scripted user and every question answered yes.
#ifndef TARVELO_WHOLERUN_RIG_RUN_H
#define TARVELO_WHOLERUN_RIG_RUN_H

#include <cstdint>
#include <functional>
#include <vector>

#include "rig_case.h"
#include "sim/host.h"
#include "sim/scene/scene.h"

namespace wholerun {

struct RunOutcome {
  std::int32_t result = -1;               // what activate gave
  sim::Scene scene;                       // the scene after the run
  std::vector<sim::CommandRecord> commands;
  std::vector<sim::Message> messages;
};

// A change made to the scene after the run and before it is compared: the
// self-tests plant faults through it, as a plug-in that got something
// wrong would leave them.
using Tamper = std::function<void(sim::Scene &)>;

RunOutcome runRig(const RigCase &rig, const Tamper &tamper = {});

}  // namespace wholerun

#endif
