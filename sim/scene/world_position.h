// Where an item's origin lies in world coordinates.
#ifndef TARVELO_SIM_WORLD_POSITION_H
#define TARVELO_SIM_WORLD_POSITION_H

#include "sim/scene/scene.h"

namespace sim {

// The item's position, heading/pitch/bank and scale channels at `time`.
Vec3 itemPosition(const Item &item, double time);
Vec3 itemRotation(const Item &item, double time);
Vec3 itemScale(const Item &item, double time);

// The world position of the item's origin at `time`, through every parent
// above it.  Each item's frame maps a point p of its own space into its
// parent's space as
//     position + R * (scale * p),   R = Ry(heading) * Rx(pitch) * Rz(bank),
// so bank about Z applies first, then pitch about X, then heading about Y.
// With X right, Y up and Z forward: a positive heading turns +Z towards +X,
// a positive pitch tips +Z down towards -Y, a positive bank turns +X
// towards +Y.  Pivots do not move the origin.  A parent chain that loops
// is followed no further than once around.
Vec3 worldPosition(const Scene &scene, const Item &item, double time);

}  // namespace sim

#endif
