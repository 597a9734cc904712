// The simulated host's scene: items, their properties, channels with keys,
// and the interface state.  Plain data; the services and the command
// evaluator read and change it.
#ifndef TARVELO_SIM_SCENE_H
#define TARVELO_SIM_SCENE_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// Item kinds, as the top four bits of an identifier's low 32 bits.
enum class Kind : std::uint32_t { Object = 1, Light = 2, Camera = 3, Bone = 4 };

// The identifiers' upper 32 bits: never zero, so that code which uses the
// whole identifier where its low 32 bits are meant is caught.
inline constexpr std::uint64_t kIdHighBits = 0x00005A1Dull << 32;

struct Key {
  double time = 0.0;
  double value = 0.0;
  bool operator==(const Key &) const = default;
};

// One animation channel.  Without keys it holds `value`; with keys it
// follows them, linearly between keys and constant beyond the ends.
struct Channel {
  double value = 0.0;
  std::vector<Key> keys;  // sorted by time, at most one key per time
  bool operator==(const Channel &) const = default;
};

using Vec3 = std::array<double, 3>;

struct Limits {
  Vec3 min{};
  Vec3 max{};
  unsigned enabled = 0;  // bits 1, 2, 4 for X/H, Y/P, Z/B
  bool operator==(const Limits &) const = default;
};

// One parameter's per-axis IK and motion settings.
struct AxisSettings {
  Limits limits;
  Vec3 stiffness{};
  std::array<int, 3> controllers{};
  unsigned locks = 0;  // bits 1, 2, 4
  bool operator==(const AxisSettings &) const = default;
};

struct Item {
  Kind kind = Kind::Object;
  std::uint64_t id = 0;        // kIdHighBits | kind << 28 | serial
  std::string name;
  std::uint64_t parent = 0;    // 0 = top level
  std::uint64_t target = 0;
  std::uint64_t goal = 0;

  // Motion: position X Y Z, heading pitch bank (radians), scale X Y Z.
  // A new item stands at the origin, unrotated, at scale 1.
  std::array<Channel, 9> channels{Channel{}, Channel{}, Channel{}, Channel{}, Channel{},
                                  Channel{}, Channel{1.0, {}}, Channel{1.0, {}}, Channel{1.0, {}}};
  Vec3 pivotPosition{};
  Vec3 pivotRotation{};                  // radians
  std::array<AxisSettings, 3> axes{};    // position, rotation, scale
  unsigned flags = 0x01;                 // itemFlags: 1 active, 2 unaffected by IK, 4 full-time IK, ...
  double lookAhead = 0.0;
  double reliableDistance = 0.0;
  double goalStrength = 1.0;
  int maxLookSteps = 0;

  // Interface; selection lives in Scene::selection.
  bool locked = false;
  int visibility = 1;                    // 0 = hidden
  int color = 0;

  // Objects and lights.
  int pointCount = 0;                    // 0 = null object
  int lightType = 0;

  // Bones.
  std::uint64_t object = 0;              // the object the bone belongs to
  unsigned boneFlags = 0;
  Vec3 restPosition{};
  Vec3 restRotation{};                   // radians
  double restLength = 1.0;
  double strength = 1.0;
  double twist = 0.0;
  double rangeMin = 0.0;
  double rangeMax = 0.0;
  std::optional<std::string> weightMap;
  std::array<double, 2> jointComp{};     // own, parent
  std::array<double, 2> muscleFlex{};    // own, parent
  int boneType = 0;
  double iconScale = 1.0;

  bool operator==(const Item &) const = default;
};

// Layout's edit mode: which kind of item the user is working on.
enum class EditMode { Objects, Bones, Lights, Cameras };

struct Scene {
  std::vector<Item> items;               // creation order: the host's item and child order
  std::vector<std::uint64_t> selection;  // selection order
  double time = 0.0;                     // current time, seconds
  int dynamicUpdate = 1;
  bool parentInPlace = false;
  bool ikEnabled = false;
  EditMode editMode = EditMode::Objects;
  std::optional<unsigned> build;         // host build the scene was saved with
  std::vector<std::string> weightMaps;   // the scene's weight map names
  std::uint32_t nextSerial = 1;          // serial of the next new item

  // Adds an item with a fresh identifier and returns it.
  Item &add(Kind kind, std::string name, std::uint64_t parent);
  Item *find(std::uint64_t id);
  const Item *find(std::uint64_t id) const;
  Item *findByName(const std::string &name);
  // The item whose low 32 bits are low32, or nullptr.
  Item *findByLow32(std::uint32_t low32);
  // Makes ids the selection, in that order.
  void select(const std::vector<std::uint64_t> &ids);

  bool operator==(const Scene &) const = default;
};

}  // namespace sim

#endif
