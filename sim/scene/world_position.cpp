// Composition of an item's frame with its parents' frames.
#include "sim/scene/world_position.h"

#include <cmath>
#include <numbers>

#include "sim/scene/channel_value.h"

namespace sim {

namespace {

// Reads three neighbouring channels as one vector. The caller must keep first + 2 within the
// item's nine channels; the starts in use are 0, 3 and 6.
Vec3 channelTriple(const Item &item, int first, double time) {
  return {channelValueAt(item.channels[first], time), channelValueAt(item.channels[first + 1], time),
          channelValueAt(item.channels[first + 2], time)};
}

// A positive angle carries +X towards +Y: a quarter turn takes (1, 0, 0) to (0, 1, 0).
Vec3 rotateZ(const Vec3 &v, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2]};
}

// A positive angle carries +Z towards -Y: a quarter turn takes (0, 0, 1) to (0, -1, 0).
Vec3 rotateX(const Vec3 &v, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c};
}

// The sine signs are the reverse of the other two turns, so that +Z goes towards +X.
Vec3 rotateY(const Vec3 &v, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c};
}

// Heading, pitch and bank applied as the host applies them: bank first.
Vec3 rotate(const Vec3 &v, const Vec3 &rotation) {
  return rotateY(rotateX(rotateZ(v, rotation[2]), rotation[1]), rotation[0]);
}

// Maps a point of the item's own space into its parent's space.
Vec3 toParentSpace(const Item &item, const Vec3 &point, double time) {
  Vec3 scale = itemScale(item, time);
  Vec3 position = itemPosition(item, time);
  // Scale comes before rotation, so it stretches along the item's own axes.
  Vec3 v = rotate({point[0] * scale[0], point[1] * scale[1], point[2] * scale[2]}, itemRotation(item, time));
  return {position[0] + v[0], position[1] + v[1], position[2] + v[2]};
}

// Each axis is the image of a scaled unit vector, so applyFrame gives what toParentSpace computes
// step by step.
Frame frameOf(const Vec3 &position, const Vec3 &rotation, const Vec3 &scale) {
  Frame frame;
  frame.origin = position;
  for (std::size_t i = 0; i < 3; ++i) {
    Vec3 axis{};
    axis[i] = scale[i];
    frame.axes[i] = rotate(axis, rotation);
  }
  return frame;
}

}  // namespace

Vec3 itemPosition(const Item &item, double time) { return channelTriple(item, 0, time); }
Vec3 itemRotation(const Item &item, double time) { return channelTriple(item, 3, time); }
Vec3 itemScale(const Item &item, double time) { return channelTriple(item, 6, time); }

Vec3 applyFrame(const Frame &frame, const Vec3 &point) {
  Vec3 result = frame.origin;
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t k = 0; k < 3; ++k) result[k] += frame.axes[i][k] * point[i];
  }
  return result;
}

Frame composeFrames(const Frame &outer, const Frame &inner) {
  Frame frame;
  frame.origin = applyFrame(outer, inner.origin);
  // Axes are directions: a zero origin keeps outer's offset out of them.
  const Frame turn{Vec3{}, outer.axes};
  for (std::size_t i = 0; i < 3; ++i) frame.axes[i] = applyFrame(turn, inner.axes[i]);
  return frame;
}

Frame motionFrame(const Item &item, double time) {
  return frameOf(itemPosition(item, time), itemRotation(item, time), itemScale(item, time));
}

Frame restFrame(const Item &bone) { return frameOf(bone.restPosition, bone.restRotation, {1.0, 1.0, 1.0}); }

Vec3 worldPosition(const Scene &scene, const Item &item, double time) {
  // The item's position already lies in its parent's space, so its own rotation and scale play no
  // part.
  Vec3 point = itemPosition(item, time);
  const Item *parent = scene.find(item.parent);
  // A chain without a loop has fewer parents than the scene has items, so the bound cuts only
  // loops short.
  for (std::size_t steps = 0; parent != nullptr && steps < scene.items.size(); ++steps) {
    point = toParentSpace(*parent, point, time);
    parent = scene.find(parent->parent);
  }
  return point;
}

Axes worldAxes(const Scene &scene, const Item &item, double time) {
  Axes axes{Vec3{1.0, 0.0, 0.0}, Vec3{0.0, 1.0, 0.0}, Vec3{0.0, 0.0, 1.0}};
  const Item *turning = &item;
  for (std::size_t steps = 0; turning != nullptr && steps <= scene.items.size(); ++steps) {
    const Vec3 rotation = itemRotation(*turning, time);
    for (Vec3 &axis : axes) axis = rotate(axis, rotation);
    turning = scene.find(turning->parent);
  }
  return axes;
}

Vec3 anglesOfAxes(const Axes &axes) {
  // The axes are the columns of Ry(h) * Rx(p) * Rz(b): forward is
  // (cos p sin h, -sin p, cos p cos h), right.y is sin b cos p, up.y
  // cos b cos p.  Upright, the bank is 0 and right is (cos h, 0, -sin h).
  constexpr double kUpright = 1e-8;
  const Vec3 &forward = axes[2];
  const double horizontal = std::hypot(forward[0], forward[2]);
  if (horizontal < kUpright)
    return {std::atan2(-axes[0][2], axes[0][0]), std::copysign(std::numbers::pi / 2.0, -forward[1]), 0.0};
  return {std::atan2(forward[0], forward[2]), std::atan2(-forward[1], horizontal), std::atan2(axes[0][1], axes[1][1])};
}

}  // namespace sim
