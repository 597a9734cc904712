// The demo's table of clones: each clone's main properties beside its
// source's, read from the scene the run left, so that the reader sees
// what the command log did without decoding it.
#ifndef TARVELO_CLI_DEMO_TABLE_H
#define TARVELO_CLI_DEMO_TABLE_H

#include <ostream>

#include "sim/scene/scene.h"

namespace cli {

// For every clone of the selected branch, depth first in the host's child
// order (the order the plug-in makes them in), a block that names the
// clone and its source, then one row per property: the source's value, the
// clone's, and "mirrored" where the clone holds the source's mirror image
// (X, heading and bank negated, a limit range turned round).  A clone is
// paired with its source by place: the root clone is the first new bone
// under the root source's parent, and the new bone children of a clone
// pair with the bone children of its source in order.  Prints nothing when
// the run made no root clone.
void printCloneTable(std::ostream &out, const sim::Scene &before, const sim::Scene &after);

}  // namespace cli

#endif
