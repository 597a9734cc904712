// Composition of an item's frame with its parents' frames.
#include "sim/scene/world_position.h"

#include <cmath>

#include "sim/scene/channel_value.h"

namespace sim {

namespace {

Vec3 channelTriple(const Item &item, int first, double time) {
  return {channelValueAt(item.channels[first], time), channelValueAt(item.channels[first + 1], time),
          channelValueAt(item.channels[first + 2], time)};
}

Vec3 rotateZ(const Vec3 &v, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2]};
}

Vec3 rotateX(const Vec3 &v, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c};
}

Vec3 rotateY(const Vec3 &v, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c};
}

// Maps a point of the item's own space into its parent's space.
Vec3 toParentSpace(const Item &item, const Vec3 &point, double time) {
  Vec3 scale = itemScale(item, time);
  Vec3 rotation = itemRotation(item, time);
  Vec3 position = itemPosition(item, time);
  Vec3 v{point[0] * scale[0], point[1] * scale[1], point[2] * scale[2]};
  v = rotateY(rotateX(rotateZ(v, rotation[2]), rotation[1]), rotation[0]);
  return {position[0] + v[0], position[1] + v[1], position[2] + v[2]};
}

}  // namespace

Vec3 itemPosition(const Item &item, double time) { return channelTriple(item, 0, time); }
Vec3 itemRotation(const Item &item, double time) { return channelTriple(item, 3, time); }
Vec3 itemScale(const Item &item, double time) { return channelTriple(item, 6, time); }

Vec3 worldPosition(const Scene &scene, const Item &item, double time) {
  Vec3 point = itemPosition(item, time);
  const Item *parent = scene.find(item.parent);
  for (std::size_t steps = 0; parent != nullptr && steps < scene.items.size(); ++steps) {
    point = toParentSpace(*parent, point, time);
    parent = scene.find(parent->parent);
  }
  return point;
}

}  // namespace sim
