/*
 * Makes a failing rig smaller by trial: a copy is changed, the caller's test runs on it, and the
 * copy replaces the best rig only when it still fails. The passes of Shrinker repeat until a whole
 * round keeps nothing or the tries are spent. Every change goes through attempt, the one place
 * where the best rig is replaced. The changes are small functions that return false when there is
 * nothing to do or the scene could not do without the part, and such a refusal costs no try.
 */
#include "rig_shrinker.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/host.h"

namespace wholerun {

namespace {

using sim::Item;

const Item &newItem() {
  static const Item item{};
  return item;
}

// Sets one property group of an item back to the new item's value; false
// when it already has it.
using Reset = bool (*)(Item &);

// Equal down to the sign of zero, so that a -0.0 is reset too and the
// smallest rig shows no leftover negative zeros.
template <class T>
bool sameBits(const T &a, const T &b) {
  return a == b;
}
// Comparing bits also makes a NaN equal to itself. This overload has to stand above the templates
// for optionals, vectors and arrays: with doubles as elements, they find only the overloads
// declared before them.
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool sameBits(const sim::Key &a, const sim::Key &b) { return sameBits(a.time, b.time) && sameBits(a.value, b.value); }
template <class T>
bool sameBits(const std::optional<T> &a, const std::optional<T> &b) {
  return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}
template <class T, class Allocator>
bool sameBits(const std::vector<T, Allocator> &a, const std::vector<T, Allocator> &b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T &x, const T &y) { return sameBits(x, y); });
}
template <class T, std::size_t n>
bool sameBits(const std::array<T, n> &a, const std::array<T, n> &b) {
  return std::equal(a.begin(), a.end(), b.begin(), [](const T &x, const T &y) { return sameBits(x, y); });
}
bool sameBits(const sim::Channel &a, const sim::Channel &b) {
  return sameBits(a.value, b.value) && sameBits(a.keys, b.keys) && sameBits(a.evaluated, b.evaluated);
}
bool sameBits(const sim::Limits &a, const sim::Limits &b) {
  return sameBits(a.min, b.min) && sameBits(a.max, b.max) && a.enabled == b.enabled;
}

// The false answer lets the shrinking end: a value that is already reset costs no run and does not
// count as progress, so a later round passes over it.
template <class T>
bool resetTo(T &value, const T &fresh) {
  if (sameBits(value, fresh)) return false;
  value = fresh;
  return true;
}

// The lambda captures nothing, so it converts to the plain function pointer Reset. The member may
// be an expression such as channels[0], as it is pasted in after the dot.
#define TARVELO_RESET(member) [](Item &i) { return resetTo(i.member, newItem().member); }

// Each entry is tried by itself on each item. Parent, object, kind and name are not in the table,
// as they hold the scene together. Channels and weight maps are reset whole here; dropKeys and
// dropWeightMaps then take single entries out of those that had to stay.
constexpr Reset kResets[] = {
    TARVELO_RESET(target), TARVELO_RESET(goal),
    TARVELO_RESET(channels[0]), TARVELO_RESET(channels[1]), TARVELO_RESET(channels[2]),
    TARVELO_RESET(channels[3]), TARVELO_RESET(channels[4]), TARVELO_RESET(channels[5]),
    TARVELO_RESET(channels[6]), TARVELO_RESET(channels[7]), TARVELO_RESET(channels[8]),
    TARVELO_RESET(pivotPosition), TARVELO_RESET(pivotRotation),
    TARVELO_RESET(axes[0].limits), TARVELO_RESET(axes[1].limits), TARVELO_RESET(axes[2].limits),
    TARVELO_RESET(axes[0].stiffness), TARVELO_RESET(axes[1].stiffness), TARVELO_RESET(axes[2].stiffness),
    TARVELO_RESET(axes[0].controllers), TARVELO_RESET(axes[1].controllers), TARVELO_RESET(axes[2].controllers),
    TARVELO_RESET(axes[0].locks), TARVELO_RESET(axes[1].locks), TARVELO_RESET(axes[2].locks),
    TARVELO_RESET(flags), TARVELO_RESET(lookAhead), TARVELO_RESET(reliableDistance),
    TARVELO_RESET(goalStrength), TARVELO_RESET(maxLookSteps),
    TARVELO_RESET(locked), TARVELO_RESET(visibility), TARVELO_RESET(color),
    TARVELO_RESET(lightType),
    TARVELO_RESET(boneFlags), TARVELO_RESET(restPosition), TARVELO_RESET(restRotation),
    TARVELO_RESET(restLength), TARVELO_RESET(strength), TARVELO_RESET(twist),
    TARVELO_RESET(rangeMin), TARVELO_RESET(rangeMax), TARVELO_RESET(weightMap),
    TARVELO_RESET(jointComp), TARVELO_RESET(muscleFlex), TARVELO_RESET(boneType),
    TARVELO_RESET(iconScale), TARVELO_RESET(weightMaps),
};

#undef TARVELO_RESET

// The root source and the items above it, which every rig keeps.
std::set<std::uint64_t> rootChain(const sim::Scene &scene) {
  std::set<std::uint64_t> chain;
  if (scene.selection.empty()) return chain;
  // The last selected item is the root source. The walk up ends at an item whose parent is not
  // found, or at an id already in the chain, so a loop of parents cannot hang it.
  for (const Item *item = scene.find(scene.selection.back()); item != nullptr && chain.insert(item->id).second;
       item = scene.find(item->parent)) {
  }
  return chain;
}

// Drops the item and everything below it; links to dropped items are cut.
// False when the item is needed: on the root chain, or the object of a bone
// that stays.
bool dropSubtree(sim::Scene &scene, std::uint64_t id) {
  if (rootChain(scene).count(id) != 0) return false;
  std::set<std::uint64_t> gone{id};
  // Passes repeat until one adds nothing, because a child may stand before its parent in the list
  // and would be missed by a single pass.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Item &item : scene.items)
      if (gone.count(item.parent) != 0 && gone.insert(item.id).second) grew = true;
  }
  // Checked once the whole subtree is known, as the object of a staying bone may lie deep inside
  // it.
  for (const Item &item : scene.items)
    if (gone.count(item.id) == 0 && item.kind == sim::Kind::Bone && gone.count(item.object) != 0) return false;
  std::erase_if(scene.items, [&](const Item &item) { return gone.count(item.id) != 0; });
  scene.reindex();
  for (Item &item : scene.items) {
    if (gone.count(item.target) != 0) item.target = 0;
    if (gone.count(item.goal) != 0) item.goal = 0;
  }
  std::erase_if(scene.selection, [&](std::uint64_t selected) { return gone.count(selected) != 0; });
  return true;
}

// Takes one item out of the hierarchy, its children moving up to its
// parent.  False when the item is the root source or the object of a bone.
bool spliceItem(sim::Scene &scene, std::uint64_t id) {
  const Item *item = scene.find(id);
  // Unlike dropSubtree, this may take out items above the root source. With Mesh > Spine > Arm_L
  // and Arm_L selected, Spine can go and Arm_L moves up under Mesh, while Mesh stays as long as a
  // bone has it as its object.
  if (item == nullptr || scene.selection.empty() || scene.selection.back() == id) return false;
  for (const Item &other : scene.items)
    if (other.kind == sim::Kind::Bone && other.object == id) return false;
  const std::uint64_t parent = item->parent;
  for (Item &child : scene.items)
    if (child.parent == id) child.parent = parent;
  std::erase_if(scene.items, [id](const Item &i) { return i.id == id; });
  scene.reindex();
  for (Item &other : scene.items) {
    if (other.target == id) other.target = 0;
    if (other.goal == id) other.goal = 0;
  }
  std::erase_if(scene.selection, [id](std::uint64_t selected) { return selected == id; });
  return true;
}

// Names longer than this are cut, where the failure allows, to be read.
constexpr std::size_t kLongName = 16;

class Shrinker {
 public:
  Shrinker(RigCase rig, const StillFails &fails, int tries) : best_(std::move(rig)), fails_(fails), tries_(tries) {}

  // Large cuts come first, so that the passes over single properties and keys have fewer items to
  // go through. A change kept late in a round may allow one refused earlier, hence the repeats.
  // The result is moved out of best_, so run can be called only once.
  RigCase run() {
    for (bool progress = true; progress && tries_ > 0;) {
      progress = false;
      progress |= eachItemFromTheLast(dropSubtree);
      progress |= eachItemFromTheLast(spliceItem);
      progress |= shortenNames();
      progress |= simplifyRun();
      progress |= resetProperties();
      progress |= dropWeightMaps();
      progress |= dropKeys();
    }
    return std::move(best_);
  }

 private:
  // Keeps the change when the rig still fails.
  template <class Change>
  bool attempt(Change change) {
    // A try is spent only when the test is about to run. With none left each pass still loops to
    // its end, but changes nothing.
    if (tries_ <= 0) return false;
    RigCase candidate = best_;
    if (!change(candidate)) return false;
    --tries_;
    if (!fails_(candidate)) return false;
    best_ = std::move(candidate);
    return true;
  }

  // Tries `change` on each item, from the last back, so that leaves go
  // before their parents are tried.
  bool eachItemFromTheLast(bool (*change)(sim::Scene &, std::uint64_t)) {
    bool progress = false;
    for (std::size_t i = best_.scene.items.size(); i-- > 0;) {
      // One drop can remove several items. If item 5 of 0 to 5 goes with its children 3 and 4,
      // three items are left, and the indices 4 and 3 must be skipped.
      if (i >= best_.scene.items.size()) continue;
      const std::uint64_t id = best_.scene.items[i].id;
      progress |= attempt([id, change](RigCase &c) { return change(c.scene, id); });
    }
    return progress;
  }

  bool shortenNames() {
    bool progress = false;
    for (std::size_t i = 0; i < best_.scene.items.size(); ++i)
      progress |= attempt([i](RigCase &c) {
        Item &item = c.scene.items[i];
        if (item.name.size() <= kLongName) return false;
        // The index keeps cut names apart: item 3, "LeftShoulder_Twist", becomes "LeftShou~3". The
        // result is short enough not to be cut again in the next round.
        std::string name = item.name.substr(0, kLongName / 2) + "~" + std::to_string(i);
        if (c.scene.findByName(name) != nullptr) return false;
        c.scene.rename(item, std::move(name));
        return true;
      });
    return progress;
  }

  bool simplifyRun() {
    bool progress = false;
    // The texts are cleared together with the edit, since panelChoices sends neither of them when
    // the edit is None.
    progress |= attempt([](RigCase &c) {
      if (c.choices.nameEdit == NameEdit::None) return false;
      c.choices.nameEdit = NameEdit::None;
      c.choices.editText.clear();
      c.choices.replaceText.clear();
      return true;
    });
    progress |= attempt([](RigCase &c) { return resetTo(c.choices.copyGoals, false); });
    progress |= attempt([](RigCase &c) { return resetTo(c.choices.copyTargets, false); });
    progress |= attempt([](RigCase &c) { return resetTo(c.choices.iconLength, false); });
    progress |= attempt([](RigCase &c) { return resetTo(c.build, sim::kNewestBuild); });
    progress |= attempt([](RigCase &c) { return resetTo(c.scene.time, 0.0); });
    progress |= attempt([](RigCase &c) { return resetTo(c.scene.dynamicUpdate, 0); });
    progress |= attempt([](RigCase &c) { return resetTo(c.scene.parentInPlace, false); });
    progress |= attempt([](RigCase &c) { return resetTo(c.scene.ikEnabled, false); });
    progress |= attempt([](RigCase &c) {
      if (c.scene.selection.size() <= 1) return false;
      // The last entry is kept because it is the root source.
      c.scene.selection = {c.scene.selection.back()};
      return true;
    });
    // Goes from the back, so that an erased entry does not shift those still to be tried.
    for (std::size_t m = best_.scene.weightMaps.size(); m-- > 0;)
      progress |= attempt([m](RigCase &c) {
        if (m >= c.scene.weightMaps.size()) return false;
        c.scene.weightMaps.erase(c.scene.weightMaps.begin() + static_cast<std::ptrdiff_t>(m));
        return true;
      });
    return progress;
  }

  bool resetProperties() {
    bool progress = false;
    // These attempts do not add or remove items, so the index means the same item in best_ and in
    // the candidate.
    for (std::size_t i = 0; i < best_.scene.items.size(); ++i)
      for (Reset reset : kResets)
        progress |= attempt([i, reset](RigCase &c) { return reset(c.scene.items[i]); });
    return progress;
  }

  bool dropWeightMaps() {
    bool progress = false;
    for (std::size_t i = 0; i < best_.scene.items.size(); ++i)
      for (std::size_t m = best_.scene.items[i].weightMaps.size(); m-- > 0;)
        progress |= attempt([i, m](RigCase &c) {
          auto &maps = c.scene.items[i].weightMaps;
          if (m >= maps.size()) return false;
          maps.erase(maps.begin() + static_cast<std::ptrdiff_t>(m));
          return true;
        });
    return progress;
  }

  bool dropKeys() {
    bool progress = false;
    for (std::size_t i = 0; i < best_.scene.items.size(); ++i)
      for (int ch = 0; ch < 9; ++ch) {
        // The evaluated value is separate from the keys, so it is cleared in an attempt of its
        // own.
        progress |= attempt([i, ch](RigCase &c) {
          return resetTo(c.scene.items[i].channels[ch].evaluated, std::optional<double>{});
        });
        // With keys at times 0 and 1 and a failure that needs only the first, the key at 1 is
        // tried first and goes; dropping the key at 0 then makes the failure vanish, so it stays.
        for (std::size_t k = best_.scene.items[i].channels[ch].keys.size(); k-- > 0;)
          progress |= attempt([i, ch, k](RigCase &c) {
            auto &keys = c.scene.items[i].channels[ch].keys;
            if (k >= keys.size()) return false;
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(k));
            return true;
          });
      }
    return progress;
  }

  // Still fails at every point, given that the rig passed in did: attempt replaces it only with a
  // candidate that failed.
  RigCase best_;
  // Held by reference, so the caller's function must outlive the shrinker; shrinkRig uses it up
  // within one expression.
  const StillFails &fails_;
  int tries_;
};

}  // namespace

RigCase shrinkRig(RigCase rig, const StillFails &fails, int tries) {
  return Shrinker(std::move(rig), fails, tries).run();
}

}  // namespace wholerun
