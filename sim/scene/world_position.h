// Where an item's origin lies in world coordinates, and the frames that
// carry an item's own space into its parent's.
#ifndef TARVELO_SIM_WORLD_POSITION_H
#define TARVELO_SIM_WORLD_POSITION_H

#include <array>

#include "sim/scene/scene.h"

namespace sim {

// An affine frame: maps a point p to origin + axes[0] * p[0] + axes[1] *
// p[1] + axes[2] * p[2].  A default frame maps every point to itself.
struct Frame {
  Vec3 origin{};
  std::array<Vec3, 3> axes{Vec3{1.0, 0.0, 0.0}, Vec3{0.0, 1.0, 0.0}, Vec3{0.0, 0.0, 1.0}};
};

Vec3 applyFrame(const Frame &frame, const Vec3 &point);
// The frame that maps through `inner` first, then through `outer`.
Frame composeFrames(const Frame &outer, const Frame &inner);

// The item's motion frame at `time` (position, rotation and scale, as
// worldPosition composes them) and a bone's rest frame (rest position and
// rotation, scale 1).  A bone lies along its own +Z axis, from its origin
// to rest length.
Frame motionFrame(const Item &item, double time);
Frame restFrame(const Item &bone);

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

// The unit vectors of the item's X, Y and Z axes in world space at `time`
// (right, up, forward), as the host gives them: the item's own rotation
// carried through every parent's rotation, without the item's pivot
// rotation and without any scale, so that the three stay unit vectors at
// right angles also under a scaled parent.
using Axes = std::array<Vec3, 3>;
Axes worldAxes(const Scene &scene, const Item &item, double time);

// Heading, pitch and bank of the rotation whose axes these are: pitch
// within +-pi/2, heading and bank within +-pi, bank 0 where the forward
// axis points straight up or down.
Vec3 anglesOfAxes(const Axes &axes);

}  // namespace sim

#endif
