// A JSON scene that carries the Layout scene file it was converted from
// (its `layoutScene`): the file is read again, and the JSON scene takes
// from it what JSON has no field for, so that the scene is the one a read
// of the Layout file gives, as the JSON file changed it.
#ifndef TARVELO_SIM_CARRIED_LAYOUT_H
#define TARVELO_SIM_CARRIED_LAYOUT_H

#include <string>

#include "sim/files/scene_source.h"

namespace sim {

// When `source` (read from JSON) carries a Layout scene, makes it the
// source's Layout scene (`layout`, `layoutLines`, `layoutScene`) and gives the JSON items
// the file's identifiers (the first items of the JSON scene are the file's,
// in its order), its keys' span shapes (a key at the time of a file's key;
// any other key, made since, the shape Layout gives a new key) and its
// channels' behaviours.  Throws a SceneFileError naming the JSON
// path when the items do not match the file's.
void adoptCarriedLayout(SceneSource &source, const std::string &fileName);

}  // namespace sim

#endif
