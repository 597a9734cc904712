// The demo's table of clones: each clone's main properties beside its
// source's, read from the scene the run left, so that the reader sees
// what the command log did without decoding it.
#ifndef TARVELO_CLI_DEMO_TABLE_H
#define TARVELO_CLI_DEMO_TABLE_H

#include <ostream>

#include "sim/scene/scene.h"

namespace cli {

// For every bone the run added, in the order it was made, a block that
// names the clone and its source (the bones of the selected branch, depth
// first, in the host's child order, which is the order the plug-in makes
// its clones in), then one row per property: the source's value, the
// clone's, and "mirrored" where the two differ by the signs that X Mirror
// changes (X, heading, bank).  Prints nothing when the run added no bone.
void printCloneTable(std::ostream &out, const sim::Scene &before, const sim::Scene &after);

}  // namespace cli

#endif
