// The scene's own bookkeeping: new identifiers, look-ups through the index,
// the current item and the hierarchy.
#include "sim/scene/scene.h"

#include <algorithm>
#include <utility>

#include "host/scene_services.h"
#include "sim/scene/page_prefault.h"

namespace sim {

// Hands out identifiers, finds items and keeps the index in step with changes. Adding only
// appends, and the index picks the new items up at its next query; setParent and rename change the
// item first and then pass the old value to the index. Look-ups return pointers into the item
// vector, so adding an item can invalidate them.
unsigned newBoneFlags(unsigned build) {
  return build >= kNewBoneFullTimeIkBuild ? unsigned{ITEM_FLAG_FULL_TIME_IK} : 0u;
}

namespace {

std::uint64_t newId(Kind kind, std::uint32_t serial) {
  return kIdHighBits | (static_cast<std::uint64_t>(kind) << 28) | (serial & kSerialMask);
}

}  // namespace

Item &Scene::add(Kind kind, std::string name, std::uint64_t parent) {
  Item item;
  item.kind = kind;
  item.name = std::move(name);
  item.parent = parent;
  return add(std::move(item));
}

Item &Scene::add(Item &&item) {
  item.id = newId(item.kind, nextSerial++);
  items.push_back(std::move(item));
  return items.back();
}

Item &Scene::identifyLast() {
  Item &item = items.back();
  item.id = newId(item.kind, nextSerial++);
  return item;
}

Item &Scene::addCopy(const Item &source, std::string name) {
  Item copy = source;  // before the push, which may move the source
  copy.id = newId(copy.kind, nextSerial++);
  copy.name = std::move(name);
  items.push_back(std::move(copy));
  return items.back();
}

Scene copyWithRoom(const Scene &scene, std::size_t more) {
  Scene copy;
  copy.items.reserve(scene.items.size() + more);
  // The pages of the copy and of its room at once: the room is made to be
  // filled.
  prefaultForWriting(copy.items.data(), copy.items.capacity() * sizeof(Item));
  copy = scene;  // a list's assignment keeps its room when the items fit in it
  return copy;
}

Item *Scene::findByName(const std::string &name) {
  // A linear scan, since the index counts the uses of a name but does not record which items have
  // it.
  auto it = std::find_if(items.begin(), items.end(), [&name](const Item &item) { return item.name == name; });
  return it == items.end() ? nullptr : &*it;
}

bool Scene::nameTaken(std::string_view name) const { return index_.nameTaken(*this, std::string(name)); }

void Scene::select(const std::vector<std::uint64_t> &ids) { selection = ids; }

// Also nullptr when the last selected identifier names no item.
Item *Scene::current() { return selection.empty() ? nullptr : find(selection.back()); }
const Item *Scene::current() const { return const_cast<Scene *>(this)->current(); }

bool Scene::setParent(Item &item, std::uint64_t parent) {
  if (parent != 0) {
    // Walk up from the new parent: meeting the item means a loop.
    const Item *up = find(parent);
    if (up == nullptr) return false;
    for (std::size_t steps = 0; up != nullptr && steps <= items.size(); ++steps) {
      if (up == &item) return false;
      up = find(up->parent);
    }
  }
  item.parent = parent;
  index_.reparented(*this, placeOf(item));
  return true;
}

void Scene::rename(Item &item, std::string name) {
  std::string old = std::exchange(item.name, std::move(name));
  index_.renamed(*this, placeOf(item), old);
}

const Item *Scene::firstOfKind(Kind kind) const {
  return itemAt(index_.firstOfKind(*this, static_cast<std::uint32_t>(kind)));
}

const Item *Scene::nextOfKind(const Item &item) const {
  return itemAt(index_.nextOfKind(*this, placeOf(item)));
}

std::size_t Scene::weightMapCount() const {
  std::size_t count = weightMaps.size();
  for (const Item *object = firstOfKind(Kind::Object); object != nullptr; object = nextOfKind(*object))
    count += object->weightMaps.size();
  return count;
}

const std::string *Scene::weightMapName(std::size_t index) const {
  for (const Item *object = firstOfKind(Kind::Object); object != nullptr; object = nextOfKind(*object)) {
    if (index < object->weightMaps.size()) return &object->weightMaps[index];
    // Makes the index relative to the next object. With objects of 3 and 2 maps, index 4 becomes
    // 1, the second object's last map, while index 5 ends as 0, the first of the scene's own list.
    index -= object->weightMaps.size();
  }
  return index < weightMaps.size() ? &weightMaps[index] : nullptr;
}

}  // namespace sim
