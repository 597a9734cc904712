#include "transfer/world_rotation.h"

#include <cmath>
#include <numbers>

namespace tarvelo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2.0 * std::numbers::pi;

// `angle` moved by whole turns to lie nearest `previous`.
double nearestTurn(double angle, double previous) noexcept {
  return angle + kTurn * std::round((previous - angle) / kTurn);
}

double distance(const Angles &a, const Angles &b) noexcept {
  return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}

bool upright(const Angles &angles) noexcept { return std::fabs(angles[1]) == kPi / 2.0; }

}  // namespace

WorldAxes readWorldAxes(const ItemInfoService &items, ItemId item, double time) noexcept {
  WorldAxes axes;
  items.itemParam(item, ITEM_PARAM_WORLD_RIGHT, time, axes.right.data());
  items.itemParam(item, ITEM_PARAM_WORLD_UP, time, axes.up.data());
  items.itemParam(item, ITEM_PARAM_WORLD_FORWARD, time, axes.forward.data());
  return axes;
}

Angles anglesOfAxes(const WorldAxes &axes) noexcept {
  const std::array<double, 3> &f = axes.forward;
  const double horizontal = std::hypot(f[0], f[2]);
  Angles angles{};
  if (horizontal < kUprightForward) {
    // Forward points straight down (pitch +90) or up (-90); with the bank
    // 0 the right axis is (cos h, 0, -sin h).
    angles = {std::atan2(-axes.right[2], axes.right[0]), f[1] < 0.0 ? kPi / 2.0 : -kPi / 2.0, 0.0};
  } else {
    angles = {std::atan2(f[0], f[2]), std::atan2(-f[1], horizontal), std::atan2(axes.right[1], axes.up[1])};
  }
  // A zero angle is a positive zero, as in every other key the run writes.
  for (double &angle : angles) angle += 0.0;
  return angles;
}

Angles nearestAngles(const Angles &angles, const Angles &previous) noexcept {
  if (upright(angles))
    return {nearestTurn(angles[0], previous[0]), nearestTurn(angles[1], previous[1]), angles[2]};
  const Angles same = {nearestTurn(angles[0], previous[0]), nearestTurn(angles[1], previous[1]),
                       nearestTurn(angles[2], previous[2])};
  const Angles other = {nearestTurn(angles[0] + kPi, previous[0]), nearestTurn(kPi - angles[1], previous[1]),
                        nearestTurn(angles[2] + kPi, previous[2])};
  return distance(other, previous) < distance(same, previous) ? other : same;
}

}  // namespace tarvelo
