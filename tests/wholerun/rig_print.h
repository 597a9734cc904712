// A rig case as text a person can read and replay: the seed, the build and
// the panel's choices on one line, then the scene as scene-file JSON.
#ifndef TARVELO_WHOLERUN_RIG_PRINT_H
#define TARVELO_WHOLERUN_RIG_PRINT_H

#include <string>

#include "rig_case.h"

namespace wholerun {

std::string describeChoices(const RigCase &rig);
std::string describeRig(const RigCase &rig);

}  // namespace wholerun

#endif
