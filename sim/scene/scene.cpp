// The scene's own bookkeeping: new identifiers and look-ups.
#include "sim/scene/scene.h"

#include <algorithm>
#include <utility>

namespace sim {

Item &Scene::add(Kind kind, std::string name, std::uint64_t parent) {
  Item item;
  item.kind = kind;
  item.id = kIdHighBits | (static_cast<std::uint64_t>(kind) << 28) | (nextSerial & 0x0FFFFFFFu);
  ++nextSerial;
  item.name = std::move(name);
  item.parent = parent;
  items.push_back(std::move(item));
  return items.back();
}

Item *Scene::find(std::uint64_t id) {
  if (id == 0) return nullptr;
  // An item made by add() on a fresh scene stands at its serial's place.
  const std::size_t place = static_cast<std::size_t>(id & 0x0FFFFFFFu) - 1;
  if (place < items.size() && items[place].id == id) return &items[place];
  auto it = std::find_if(items.begin(), items.end(), [id](const Item &item) { return item.id == id; });
  return it == items.end() ? nullptr : &*it;
}

const Item *Scene::find(std::uint64_t id) const {
  return const_cast<Scene *>(this)->find(id);
}

Item *Scene::findByName(const std::string &name) {
  auto it = std::find_if(items.begin(), items.end(), [&name](const Item &item) { return item.name == name; });
  return it == items.end() ? nullptr : &*it;
}

Item *Scene::findByLow32(std::uint32_t low32) {
  auto it = std::find_if(items.begin(), items.end(),
                         [low32](const Item &item) { return static_cast<std::uint32_t>(item.id) == low32; });
  return it == items.end() ? nullptr : &*it;
}

void Scene::select(const std::vector<std::uint64_t> &ids) { selection = ids; }

}  // namespace sim
