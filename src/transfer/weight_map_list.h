// The names of the scene's weight maps, collected once per run.
//
// The list holds count + 1 references in the host's index order, the last
// one null.  The names lie one after the other, each with its NUL, in one
// block that starts at the first reference, so that the list is two heap
// blocks whatever the number of maps: releaseRunState releases the block
// (through the first reference) and then the list.
#ifndef TARVELO_TRANSFER_WEIGHT_MAP_LIST_H
#define TARVELO_TRANSFER_WEIGHT_MAP_LIST_H

#include <cstdint>

#include "host/scene_services.h"
#include "run/heap.h"

namespace tarvelo {

// The count when memory ran out while the list was built.
inline constexpr std::int32_t kWeightMapListNoMemory = -2;

// The weight map names of the scene, with count set to their number.  No
// list and count 0 when the scene has no weight map; no list and
// kWeightMapListNoMemory when a block could not be allocated, in which case
// nothing stays allocated.
Owned<const char *[]> buildWeightMapList(const SceneObjectsService &sceneObjects, std::int32_t &count) noexcept;

}  // namespace tarvelo

#endif
