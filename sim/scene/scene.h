// The simulated host's scene: items, their properties, channels with keys,
// and the interface state.  Plain data that the services and the command
// evaluator read and change, plus an index over it (sim/scene/item_index.h)
// that answers the hierarchy and list queries in constant time.
//
// Every member's initial value is what a new item has in this host, so
// `Item{}` and Scene::add give a new item; the few values that depend on
// how an item came to be (a bone made by AddBone) are named below.
#ifndef TARVELO_SIM_SCENE_H
#define TARVELO_SIM_SCENE_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/scene/item_index.h"
#include "sim/scene/key_room.h"

namespace sim {

// Item kinds, as the top four bits of an identifier's low 32 bits.
enum class Kind : std::uint32_t { Object = 1, Light = 2, Camera = 3, Bone = 4 };

// The serial of an item, below its kind in the low 32 bits.
inline constexpr std::uint32_t kSerialMask = 0x0FFFFFFFu;

// The identifiers' upper 32 bits: never zero, so that code which uses the
// whole identifier where its low 32 bits are meant is caught.
inline constexpr std::uint64_t kIdHighBits = 0x00005A1Dull << 32;

// The shape of an envelope's span, by the code a Layout scene file gives
// it.  A key's span is the one that ends at that key.
enum class Span : std::uint8_t { Tcb = 0, Hermite = 1, Bezier1D = 2, Linear = 3, Stepped = 4, Bezier2D = 5 };

// What an envelope gives before its first key and after its last, by the
// code a Layout scene file gives it.
enum class Behavior : std::uint8_t { Reset = 0, Constant = 1, Repeat = 2, Oscillate = 3, OffsetRepeat = 4, Linear = 5 };

// Where a key's span parameters stand in Key::parameters, by span:
// TCB's tension, continuity and bias; Hermite's and 1-D Bézier's incoming
// and outgoing tangents (value change over the span); 2-D Bézier's
// incoming and outgoing handles (time and value offsets from the key).
inline constexpr std::size_t kKeyParameterCount = 6;
inline constexpr std::size_t kTension = 0, kContinuity = 1, kBias = 2;
inline constexpr std::size_t kIncomingTangent = 3, kOutgoingTangent = 4;
inline constexpr std::size_t kIncomingHandleTime = 0, kIncomingHandleValue = 1;
inline constexpr std::size_t kOutgoingHandleTime = 2, kOutgoingHandleValue = 3;

// A key's six span parameters.  Most keys have none but zeros (every key
// of a JSON scene, and the TCB keys Layout writes without tension,
// continuity or bias), and a rig has a key on every channel of every item:
// the parameters are kept apart, made only when one is not zero, so that
// such a key costs a pointer rather than their 48 bytes.
class KeyParameters {
 public:
  using Values = std::array<double, kKeyParameterCount>;

  KeyParameters() = default;
  KeyParameters(const Values &values) {  // NOLINT: a key is given its parameters as they are
    if (values != Values{}) own_ = std::make_unique<Values>(values);
  }
  KeyParameters(const KeyParameters &other) : own_(other.own_ ? std::make_unique<Values>(*other.own_) : nullptr) {}
  KeyParameters(KeyParameters &&) noexcept = default;
  KeyParameters &operator=(const KeyParameters &other) {
    if (this != &other) own_ = other.own_ ? std::make_unique<Values>(*other.own_) : nullptr;
    return *this;
  }
  KeyParameters &operator=(KeyParameters &&) noexcept = default;

  double operator[](std::size_t index) const { return values()[index]; }
  const Values &values() const {
    static const Values kZeros{};
    return own_ ? *own_ : kZeros;
  }
  // Two keys of zeros alone (nearly every key) are equal at a glance.
  bool operator==(const KeyParameters &other) const {
    return (!own_ && !other.own_) || values() == other.values();
  }

 private:
  std::unique_ptr<Values> own_;
};

struct Key {
  double time = 0.0;
  double value = 0.0;
  Span span = Span::Linear;
  KeyParameters parameters{};
  bool operator==(const Key &) const = default;
};

static_assert(sizeof(Key) == kKeySlotSize, "a channel's single key fills one slot of the key pool");

// A channel's keys: a vector whose room for a single key comes from the
// key pool (sim/scene/key_room.h).
using KeyList = std::vector<Key, KeyRoom<Key>>;

// A channel's keys are the same as a plain list of the same keys.
inline bool operator==(const KeyList &keys, const std::vector<Key> &other) {
  return std::equal(keys.begin(), keys.end(), other.begin(), other.end());
}

// One animation channel.  Without keys it holds `value`; with keys it
// follows them, each span by its key's shape (a new key is linear), and
// beyond the ends as `pre` and `post` say (constant unless set).
//
// `evaluated`, when set, is what evaluating the channel gives at every
// time, whatever its keys and value hold: the host's IK, an expression or
// a modifier can move a channel away from its keys.  Reading the channel's
// key at a time still gives the key's own value, which is how a reader
// tells "a key at the time wins over evaluation" from the evaluated value.
struct Channel {
  double value = 0.0;
  KeyList keys;  // sorted by time, at most one key per time
  std::optional<double> evaluated{};
  Behavior pre = Behavior::Constant;
  Behavior post = Behavior::Constant;
  bool operator==(const Channel &) const = default;
};

using Vec3 = std::array<double, 3>;

// The three parameters of Item::axes, in order: what MoveTool, RotateTool
// and StretchTool work on, and the channel groups 0-2, 3-5 and 6-8.
enum class Parameter { Position = 0, Rotation = 1, Scale = 2 };

struct Limits {
  Vec3 min{};
  Vec3 max{};
  unsigned enabled = 0;  // bits 1, 2, 4 for X/H, Y/P, Z/B
  bool operator==(const Limits &) const = default;
};

// A new item's rotation limit, in radians, on either side of zero.
// Readers turn limits into degrees through single-precision steps that
// first enlarge the angle by the factor 1 + 7.589099653736237e-08; π
// itself comes out as 180.00001525878906 that way, since the enlargement
// carries it past the single-precision π.  This value is that
// single-precision π (3.1415927410125732) divided by the same factor: the
// middle of the doubles that come out as exactly 180, so that a default
// limit reads back as exactly -180 to 180 degrees with room to spare on
// both sides.
inline constexpr double kNewRotationLimit = 3.1415925025939875;

// A new item's limits: position -1 to 1, rotation as above, scale 0 to 1,
// all disabled.
constexpr Limits newLimits(Parameter parameter) {
  switch (parameter) {
    case Parameter::Position: return {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}, 0};
    case Parameter::Rotation:
      return {{-kNewRotationLimit, -kNewRotationLimit, -kNewRotationLimit},
              {kNewRotationLimit, kNewRotationLimit, kNewRotationLimit}, 0};
    case Parameter::Scale: return {{0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, 0};
  }
  return {};
}

// One parameter's per-axis IK and motion settings.  A new item has
// stiffness 1, no controller (0) and no lock on every axis.
struct AxisSettings {
  Limits limits;
  Vec3 stiffness{1.0, 1.0, 1.0};
  std::array<int, 3> controllers{};
  unsigned locks = 0;  // bits 1, 2, 4
  bool operator==(const AxisSettings &) const = default;
};

constexpr AxisSettings newAxisSettings(Parameter parameter) { return {newLimits(parameter)}; }

// An item's axis settings of position, rotation and scale, by Parameter.
// Few items have any but a new item's, and an item is read for each line
// of a scene file: the settings are kept apart, made at the first change,
// so that an item with a new item's settings costs a pointer rather than
// their 288 bytes.  Reading through a non-const item makes them too.
class ItemAxes {
 public:
  using Settings = std::array<AxisSettings, 3>;

  ItemAxes() = default;
  ItemAxes(const ItemAxes &other) : own_(other.own_ ? std::make_unique<Settings>(*other.own_) : nullptr) {}
  ItemAxes(ItemAxes &&) noexcept = default;
  ItemAxes &operator=(const ItemAxes &other) {
    if (this != &other) own_ = other.own_ ? std::make_unique<Settings>(*other.own_) : nullptr;
    return *this;
  }
  ItemAxes &operator=(ItemAxes &&) noexcept = default;

  const AxisSettings &operator[](std::size_t parameter) const { return settings()[parameter]; }
  AxisSettings &operator[](std::size_t parameter) { return owned()[parameter]; }
  const AxisSettings *begin() const { return settings().data(); }
  const AxisSettings *end() const { return settings().data() + 3; }
  AxisSettings *begin() { return owned().data(); }
  AxisSettings *end() { return owned().data() + 3; }
  static constexpr std::size_t size() { return 3; }

  // Two items of a new item's settings (nearly every item) are equal at a
  // glance.
  bool operator==(const ItemAxes &other) const {
    return (!own_ && !other.own_) || settings() == other.settings();
  }

 private:
  static const Settings &newSettings() {
    static const Settings kNew{newAxisSettings(Parameter::Position), newAxisSettings(Parameter::Rotation),
                               newAxisSettings(Parameter::Scale)};
    return kNew;
  }
  const Settings &settings() const { return own_ ? *own_ : newSettings(); }
  Settings &owned() {
    if (!own_) own_ = std::make_unique<Settings>(newSettings());
    return *own_;
  }

  std::unique_ptr<Settings> own_;
};

// The host build from which a bone made by AddBone or AddChildBone starts
// with full-time IK switched on; older builds start it off.
inline constexpr unsigned kNewBoneFullTimeIkBuild = 1447;

// itemFlags of a bone that AddBone or AddChildBone makes on a host of
// `build`: not active, full-time IK as above, every other flag clear.
unsigned newBoneFlags(unsigned build);

struct Item {
  Kind kind = Kind::Object;
  // The identifier and the links beside it: a child walk reads them of
  // every item it passes, and in one cache line they cost one miss.
  std::uint64_t id = 0;        // kIdHighBits | kind << 28 | serial
  std::uint64_t parent = 0;    // 0 = top level; change through Scene::setParent in a scene
  std::uint64_t target = 0;
  std::uint64_t goal = 0;
  std::string name;            // change through Scene::rename in a scene

  // Motion: position X Y Z, heading pitch bank (radians), scale X Y Z.
  // A new item stands at the origin, unrotated, at scale 1.
  std::array<Channel, 9> channels{Channel{}, Channel{}, Channel{}, Channel{}, Channel{},
                                  Channel{}, Channel{1.0, {}, {}}, Channel{1.0, {}, {}}, Channel{1.0, {}, {}}};
  Vec3 pivotPosition{};
  Vec3 pivotRotation{};                  // radians
  // By Parameter: position, rotation, scale.
  ItemAxes axes;
  // itemFlags (ITEM_FLAG_* of host/scene_services.h): 1 active, 2 unaffected
  // by IK, 4 full-time IK, 8 match goal orientation, 16 keep goal within
  // reach.  An item is active unless something says otherwise; a bone that
  // the host's commands make starts with newBoneFlags() instead.
  unsigned flags = 0x01;
  double lookAhead = 0.0;
  double reliableDistance = 0.0;
  double goalStrength = 1.0;
  int maxLookSteps = 10;
  // An IK chain anchor.  The host's services do not show it, so a run
  // leaves it as it is.
  bool ikAnchor = false;

  // Interface; selection lives in Scene::selection.
  bool locked = false;
  int visibility = 1;                    // 0 = hidden
  int color = 0;

  // Objects and lights.
  int pointCount = 0;                    // 0 = null object
  int lightType = 0;
  // Objects: the names of the mesh's weight (WGHT) vertex maps, in the
  // mesh's own order.
  std::vector<std::string> weightMaps;

  // Bones.
  std::uint64_t object = 0;              // the object the bone belongs to
  unsigned boneFlags = 0;                // BONE_FLAG_* of host/scene_services.h
  Vec3 restPosition{};
  Vec3 restRotation{};                   // radians
  double restLength = 1.0;
  double strength = 1.0;
  double twist = 0.0;                    // as the host's twist amount holds it; not converted
  double rangeMin = 0.0;
  double rangeMax = 0.0;
  std::optional<std::string> weightMap;  // the bone's weight map name
  std::array<double, 2> jointComp{};     // own, parent
  std::array<double, 2> muscleFlex{};    // own, parent
  int boneType = 0;                      // 1 = joint bone
  double iconScale = 1.0;

  bool operator==(const Item &) const = default;
};

// Layout's edit mode: which kind of item the user is working on.
enum class EditMode { Objects, Bones, Lights, Cameras };

// Layout's current tool, of the three whose axis locks EnableXH, EnableYP
// and EnableZB switch: Move works on position, Rotate on rotation, Stretch
// on scale.
enum class Tool { Move, Rotate, Stretch };

constexpr Parameter toolParameter(Tool tool) { return static_cast<Parameter>(static_cast<int>(tool)); }

// How a scene's keys meet times: how near a time a key may stand and
// still be the key at that time, and the shape of a key the host makes.
// A scene file's own: JSON names exact times and keeps today's linear
// keys; Layout stores times rounded to single precision (frame 10 at 25
// frames a second is 0.40000001 s) and makes TCB keys.
struct KeyTimes {
  double tolerance = 0.0;
  Span newKeySpan = Span::Linear;
  // Whether a key at `keyTime` is the key at `time`.
  bool same(double keyTime, double time) const { return keyTime >= time - tolerance && keyTime <= time + tolerance; }
  bool operator==(const KeyTimes &) const = default;
};

inline constexpr KeyTimes kLayoutKeyTimes{1e-6, Span::Tcb};

struct Scene {
  std::vector<Item> items;               // creation order: the host's item and child order
  // Selection order.  The last entry is the current item, the one that
  // every command acting on "the selected item" acts on, as in Layout.
  std::vector<std::uint64_t> selection;
  double time = 0.0;                     // current time, seconds
  KeyTimes keyTimes{};
  int dynamicUpdate = 1;
  bool parentInPlace = false;
  bool ikEnabled = false;
  EditMode editMode = EditMode::Objects;
  Tool currentTool = Tool::Move;
  std::optional<unsigned> build;         // host build the scene was saved with
  // Weight map names of the scene that belong to none of its objects (as
  // a scene file may list them); "Scene Objects 4" lists them after the
  // objects' own maps (see weightMapName).
  std::vector<std::string> weightMaps;
  // The whole text of the Layout scene file a JSON scene was converted
  // from, carried through the JSON file so that it can be written back
  // into; set only while a scene is read from or written to JSON.
  std::optional<std::string> layoutScene;
  std::uint32_t nextSerial = 1;          // serial of the next new item

  // Adds a new item with a fresh identifier at the end of the scene (and
  // so of its kind's list and its parent's children) and returns it.
  Item &add(Kind kind, std::string name, std::uint64_t parent);
  // Adds `item`, as it is but for a fresh identifier of its kind, at the
  // end of the scene and returns it.
  Item &add(Item &&item);
  // Gives the last of `items`, filled where it stands (as a reader fills
  // an item field by field, without moving it), a fresh identifier of its
  // kind, as add gives the item it adds, and returns it.
  Item &identifyLast();
  // Adds a copy of `source` (an item of this scene, or any item) under a
  // fresh identifier and `name`, with the same parent, and returns it.
  Item &addCopy(const Item &source, std::string name);

  Item *find(std::uint64_t id);
  const Item *find(std::uint64_t id) const;
  // The first item of that name in creation order, or nullptr.
  Item *findByName(const std::string &name);
  // The item whose low 32 bits are low32, or nullptr.
  Item *findByLow32(std::uint32_t low32);
  const Item *findByLow32(std::uint32_t low32) const;
  // The identifier of the item whose low 32 bits are low32, or 0; as a
  // rule without reading the item.
  std::uint64_t idOfLow32(std::uint32_t low32) const { return index_.idOfLow32(*this, low32); }
  // Whether any item has that name.
  bool nameTaken(std::string_view name) const;

  // Makes ids the selection, in that order.
  void select(const std::vector<std::uint64_t> &ids);
  // The current item (the last selected), or nullptr when none is selected.
  Item *current();
  const Item *current() const;

  // Hierarchy changes that keep the index right.  setParent gives false,
  // and changes nothing, when `parent` names no item or lies at or below
  // `item` (the chain of parents would loop).
  bool setParent(Item &item, std::uint64_t parent);
  void rename(Item &item, std::string name);

  // The children of an item, and the items of a kind, in creation order;
  // nullptr after the last.  Constant time each; the child walk inline.
  const Item *firstChild(const Item &parent) const;
  const Item *nextChild(const Item &parent, const Item &child) const;
  const Item *firstOfKind(Kind kind) const;
  const Item *nextOfKind(const Item &item) const;

  // The scene's weight map names, as "Scene Objects 4" lists them: each
  // object's maps in object order, then the scene's own list.  A name that
  // several objects have is listed once for each.  weightMapName gives
  // nullptr past the end.  Both walk the objects, not the maps, so that
  // listing every map of a mesh with a map per bone stays linear.
  std::size_t weightMapCount() const;
  const std::string *weightMapName(std::size_t index) const;

  // Rebuilds the index from the items.  Needed only after `parent` or
  // `name` of an item was assigned directly, bypassing setParent and
  // rename.
  void reindex() const { index_.drop(); }

  bool operator==(const Scene &) const = default;

 private:
  friend class ItemIndex;
  // The item's place in items, or kNone for an item of another scene.
  std::uint32_t placeOf(const Item &item) const;
  // The item at a place, or nullptr for kNone.
  const Item *itemAt(std::uint32_t place) const;
  mutable ItemIndex index_;
};

inline std::uint32_t ItemIndex::placeBySerial(std::uint32_t low32) const {
  const std::uint32_t serial = low32 & kSerialMask;
  if (serial >= bySerial_.size()) return kNone;
  const BySerial &entry = bySerial_[serial];
  return entry.low32 == low32 ? entry.place : kNone;
}

inline std::uint32_t ItemIndex::placeOfLow32(const Scene &scene, std::uint32_t low32) {
  if (idsIndexed_ == scene.items.size()) {
    const std::uint32_t place = placeBySerial(low32);
    if (place != kNone) return place;
  }
  return placeOfLow32Slowly(scene, low32);
}

inline std::uint64_t ItemIndex::idOfLow32(const Scene &scene, std::uint32_t low32) {
  if (idsIndexed_ == scene.items.size() && placeBySerial(low32) != kNone) return kIdHighBits | low32;
  const std::uint32_t place = placeOfLow32Slowly(scene, low32);
  return place == kNone ? 0 : scene.items[place].id;
}

inline std::uint32_t ItemIndex::firstChild(const Scene &scene, std::uint32_t parent) {
  if (!linksBuilt_ || linksIndexed_ != scene.items.size()) catchUpLinks(scene);
  return parent < links_.size() ? links_[parent].firstChild : kNone;
}

inline std::uint32_t ItemIndex::nextChild(const Scene &scene, std::uint32_t parent, std::uint32_t child) {
  if (!linksBuilt_ || linksIndexed_ != scene.items.size()) catchUpLinks(scene);
  if (parent == kNone || child >= links_.size() || links_[child].parent != parent) return kNone;
  return links_[child].next;
}

inline Item *Scene::findByLow32(std::uint32_t low32) {
  const std::uint32_t place = index_.placeOfLow32(*this, low32);
  return place == ItemIndex::kNone ? nullptr : &items[place];
}

inline const Item *Scene::findByLow32(std::uint32_t low32) const {
  return const_cast<Scene *>(this)->findByLow32(low32);
}

inline Item *Scene::find(std::uint64_t id) {
  if (id == 0) return nullptr;
  Item *item = findByLow32(static_cast<std::uint32_t>(id));
  return item != nullptr && item->id == id ? item : nullptr;
}

inline const Item *Scene::find(std::uint64_t id) const { return const_cast<Scene *>(this)->find(id); }

inline std::uint32_t Scene::placeOf(const Item &item) const {
  const Item *begin = items.data();
  if (&item < begin || &item >= begin + items.size()) return ItemIndex::kNone;
  return static_cast<std::uint32_t>(&item - begin);
}

inline const Item *Scene::itemAt(std::uint32_t place) const { return place == ItemIndex::kNone ? nullptr : &items[place]; }

inline const Item *Scene::firstChild(const Item &parent) const { return itemAt(index_.firstChild(*this, placeOf(parent))); }

inline const Item *Scene::nextChild(const Item &parent, const Item &child) const {
  return itemAt(index_.nextChild(*this, placeOf(parent), placeOf(child)));
}

// A copy of `scene` whose item list has room for `more` items beyond its
// own, so that adding as many moves none of the items that were there;
// the pages of the list and its room are asked for at once.
Scene copyWithRoom(const Scene &scene, std::size_t more);

}  // namespace sim

#endif
