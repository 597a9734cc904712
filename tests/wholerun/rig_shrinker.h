// The smallest rig that still fails: parts of a failing rig are dropped
// one at a time, and each drop is kept while the failure remains, until no
// drop is left that keeps it.  Parts are whole subtrees, single items (their
// children move up), each property group of each item (back to the new
// item's value), each key, each weight map name, each choice of the run
// (back to the plainest), and the length of long names.
#ifndef TARVELO_WHOLERUN_RIG_SHRINKER_H
#define TARVELO_WHOLERUN_RIG_SHRINKER_H

#include <functional>

#include "rig_case.h"

namespace wholerun {

using StillFails = std::function<bool(const RigCase &)>;

// `rig` must fail; so does the result.  `tries` bounds the runs made.
RigCase shrinkRig(RigCase rig, const StillFails &fails, int tries = 4000);

}  // namespace wholerun

#endif
