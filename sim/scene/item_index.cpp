// Building and keeping the scene's index.  Every query first enters the
// items appended since the last one, so a scene built item by item is
// indexed once, in linear time.
#include "sim/scene/item_index.h"

#include <algorithm>

#include "sim/scene/scene.h"

namespace sim {

namespace {

std::uint32_t low32Of(const Item &item) { return static_cast<std::uint32_t>(item.id); }

std::uint32_t kindValue(const Item &item) { return static_cast<std::uint32_t>(item.kind); }

std::uint32_t serialOf(std::uint32_t low32) { return low32 & kSerialMask; }

}  // namespace

void ItemIndex::drop() { *this = ItemIndex(); }

void ItemIndex::catchUpIds(const Scene &scene) {
  const std::vector<Item> &items = scene.items;
  if (idsIndexed_ == items.size()) return;  // nearly every query
  // Fewer items than entered: the item list was replaced as a whole.
  if (idsIndexed_ > items.size()) drop();
  for (; idsIndexed_ < items.size(); ++idsIndexed_) {
    const Item &item = items[idsIndexed_];
    const auto place = static_cast<std::uint32_t>(idsIndexed_);
    enter(scene, place);
    const std::uint32_t kind = kindValue(item);
    if (kind < byKind_.size()) {
      kindRank_.push_back(static_cast<std::uint32_t>(byKind_[kind].size()));
      byKind_[kind].push_back(place);
    } else {
      kindRank_.push_back(kNone);
    }
  }
}

void ItemIndex::enter(const Scene &scene, std::uint32_t place) {
  const std::uint32_t low32 = low32Of(scene.items[place]);
  const std::uint32_t serial = serialOf(low32);
  if (serial <= 2 * placeBySerial_.size() + 1024) {
    if (serial >= placeBySerial_.size()) placeBySerial_.resize(serial + 1, kNone);
    if (placeBySerial_[serial] == kNone) {
      placeBySerial_[serial] = place;
      return;
    }
  }
  sparse_.emplace(low32, place);
}

std::uint32_t ItemIndex::sparsePlace(std::uint32_t low32) const {
  auto found = sparse_.find(low32);
  return found == sparse_.end() ? kNone : found->second;
}

std::uint32_t ItemIndex::firstOfKind(const Scene &scene, std::uint32_t kind) {
  catchUpIds(scene);
  if (kind >= byKind_.size() || byKind_[kind].empty()) return kNone;
  return byKind_[kind].front();
}

std::uint32_t ItemIndex::nextOfKind(const Scene &scene, std::uint32_t place) {
  catchUpIds(scene);
  if (place >= kindRank_.size() || kindRank_[place] == kNone) return kNone;
  const std::vector<std::uint32_t> &list = byKind_[kindValue(scene.items[place])];
  const std::uint32_t next = kindRank_[place] + 1;
  return next < list.size() ? list[next] : kNone;
}

std::uint32_t ItemIndex::parentPlace(const Scene &scene, std::uint64_t parent) {
  if (parent == 0) return kNone;
  const std::uint32_t place = placeOfLow32(scene, static_cast<std::uint32_t>(parent));
  return place != kNone && scene.items[place].id == parent ? place : kNone;
}

// Enters items[place] among its parent's children, in creation order.
void ItemIndex::link(const Scene &scene, std::uint32_t place) {
  const std::uint32_t parent = parentPlace(scene, scene.items[place].parent);
  if (parent == kNone) {
    childRank_[place] = kNone;
    return;
  }
  std::vector<std::uint32_t> &siblings = children_[parent];
  auto at = std::lower_bound(siblings.begin(), siblings.end(), place);
  at = siblings.insert(at, place);
  for (auto it = at; it != siblings.end(); ++it) childRank_[*it] = static_cast<std::uint32_t>(it - siblings.begin());
}

void ItemIndex::unlink(std::uint32_t parent, std::uint32_t place) {
  const std::uint32_t rank = childRank_[place];
  if (parent == kNone || rank == kNone) return;
  std::vector<std::uint32_t> &siblings = children_[parent];
  siblings.erase(siblings.begin() + rank);
  for (std::size_t i = rank; i < siblings.size(); ++i) childRank_[siblings[i]] = static_cast<std::uint32_t>(i);
  childRank_[place] = kNone;
}

void ItemIndex::catchUpLinks(const Scene &scene) {
  if (linksBuilt_ && linksIndexed_ == scene.items.size()) return;  // nearly every query
  if (linksIndexed_ > scene.items.size()) drop();
  catchUpIds(scene);
  linksBuilt_ = true;
  const std::size_t count = scene.items.size();
  children_.resize(count);
  childRank_.resize(count, kNone);
  // A parent may stand after its child (a scene file may order them so):
  // enter every new item first, then link them.
  const std::size_t first = linksIndexed_;
  linksIndexed_ = count;
  for (std::size_t i = first; i < count; ++i) link(scene, static_cast<std::uint32_t>(i));
}

std::uint32_t ItemIndex::firstChild(const Scene &scene, std::uint32_t parent) {
  catchUpLinks(scene);
  if (parent >= children_.size() || children_[parent].empty()) return kNone;
  return children_[parent].front();
}

std::uint32_t ItemIndex::nextChild(const Scene &scene, std::uint32_t parent, std::uint32_t child) {
  catchUpLinks(scene);
  if (parent >= children_.size() || child >= childRank_.size() || childRank_[child] == kNone) return kNone;
  const std::vector<std::uint32_t> &siblings = children_[parent];
  const std::uint32_t rank = childRank_[child];
  if (rank >= siblings.size() || siblings[rank] != child) return kNone;
  return rank + 1 < siblings.size() ? siblings[rank + 1] : kNone;
}

void ItemIndex::catchUpNames(const Scene &scene) {
  if (namesIndexed_ > scene.items.size()) drop();
  namesBuilt_ = true;
  for (; namesIndexed_ < scene.items.size(); ++namesIndexed_) ++nameUses_[scene.items[namesIndexed_].name];
}

bool ItemIndex::nameTaken(const Scene &scene, const std::string &name) {
  catchUpNames(scene);
  return nameUses_.count(name) != 0;
}

// The item at `place` has its new parent already; an item entered since
// the last query is simply entered now, with it.
void ItemIndex::reparented(const Scene &scene, std::uint32_t place, std::uint64_t oldParent) {
  if (!linksBuilt_) return;
  const bool entered = place < linksIndexed_;
  catchUpLinks(scene);
  if (!entered) return;
  unlink(parentPlace(scene, oldParent), place);
  link(scene, place);
}

void ItemIndex::renamed(const Scene &scene, std::uint32_t place, const std::string &oldName) {
  if (!namesBuilt_) return;
  const bool entered = place < namesIndexed_;
  catchUpNames(scene);
  if (!entered) return;
  auto old = nameUses_.find(oldName);
  if (old != nameUses_.end() && --old->second == 0) nameUses_.erase(old);
  ++nameUses_[scene.items[place].name];
}

}  // namespace sim
