// An item's rotation in world space as heading, pitch and bank, from the
// host's world direction vectors.
//
// The host gives the unit vectors of an item's X, Y and Z axes in world
// space (right, up, forward): its own rotation carried through every
// parent's, without its pivot rotation.  Layout composes a rotation as
// R = Ry(heading) * Rx(pitch) * Rz(bank), bank first, so those vectors are
// R's columns, and
//     forward = (cos p sin h, -sin p, cos p cos h),
//     right.y = sin b cos p,   up.y = cos b cos p.
// Every rotation has two such triples, (h, p, b) and (h + pi, pi - p,
// b + pi), and each angle may gain whole turns; a sequence of keys takes
// the one nearest the key before it, so that a source turning from 170 to
// 190 degrees gives keys that turn 20 degrees, not 340.
#ifndef TARVELO_TRANSFER_WORLD_ROTATION_H
#define TARVELO_TRANSFER_WORLD_ROTATION_H

#include <array>

#include "host/item_id.h"
#include "host/scene_services.h"

namespace tarvelo {

// Heading, pitch and bank in radians.
using Angles = std::array<double, 3>;

// The item's X, Y and Z axes in world space.
struct WorldAxes {
  std::array<double, 3> right{};
  std::array<double, 3> up{};
  std::array<double, 3> forward{};
};

// Below this horizontal length of the forward axis the pitch is taken to
// be +-90 degrees, where heading and bank turn about one axis: the bank is
// then 0 and the heading carries the whole turn.  Either side of it the
// axes made from the angles stay within 1e-8 of the host's.
inline constexpr double kUprightForward = 1e-8;

// The host's world axes of the item at time.
WorldAxes readWorldAxes(const ItemInfoService &items, ItemId item, double time) noexcept;

// The angles of the rotation whose axes these are: pitch within +-pi/2,
// heading and bank within +-pi, and the bank 0 at a pitch of +-pi/2.
Angles anglesOfAxes(const WorldAxes &axes) noexcept;

// The same rotation's angles nearest `previous`: of the two triples, each
// angle moved by whole turns to lie nearest its previous value, the one
// nearer in sum (the first on a tie).  At a pitch of +-pi/2 the bank stays
// 0 and only heading and pitch move.
Angles nearestAngles(const Angles &angles, const Angles &previous) noexcept;

}  // namespace tarvelo

#endif
