// Building and keeping the scene's index.  Every query first enters the
// items appended since the last one, so a scene built item by item is
// indexed once, in linear time.
#include "sim/scene/item_index.h"

#include "sim/scene/scene.h"

namespace sim {

namespace {

// Keeps three parts over the scene's item list, each with its own counter of entered items:
// identifiers with kind lists, child lists, and name counts. A query first runs the catch-up of
// the part it reads, which enters the items past that counter. The child part also needs the
// identifier part, because a parent is stored as an identifier and has to be turned into a place.
// Places are positions in Scene::items, and kNone stands for no place or no rank.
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
  const Item &item = scene.items[place];
  const std::uint32_t low32 = low32Of(item);
  const std::uint32_t serial = serialOf(low32);
  if (item.id == (kIdHighBits | low32) && serial <= 2 * bySerial_.size() + 1024) {
    if (serial >= bySerial_.size()) bySerial_.resize(serial + 1);
    if (bySerial_[serial].place == kNone) {
      bySerial_[serial] = {low32, place};
      return;
    }
  }
  sparse_.emplace(low32, place);
}

std::uint32_t ItemIndex::placeOfLow32Slowly(const Scene &scene, std::uint32_t low32) {
  catchUpIds(scene);
  const std::uint32_t place = placeBySerial(low32);
  if (place != kNone) return place;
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
  // A rank other than kNone also proves that the item's kind has a list, which the next line
  // relies on.
  if (place >= kindRank_.size() || kindRank_[place] == kNone) return kNone;
  const std::vector<std::uint32_t> &list = byKind_[kindValue(scene.items[place])];
  const std::uint32_t next = kindRank_[place] + 1;
  return next < list.size() ? list[next] : kNone;
}

std::uint32_t ItemIndex::parentPlace(const Scene &scene, std::uint64_t parent) {
  if (parent == 0) return kNone;
  const std::uint32_t place = placeOfLow32(scene, static_cast<std::uint32_t>(parent));
  // The index matches the low 32 bits only; a parent whose upper half differs counts as none.
  return place != kNone && scene.items[place].id == parent ? place : kNone;
}

// Enters items[place] among its parent's children, in creation order: at
// the end for an item entered as it is added; one given a new parent goes
// after the last sibling made before it.
void ItemIndex::link(const Scene &scene, std::uint32_t place) {
  const std::uint32_t parent = parentPlace(scene, scene.items[place].parent);
  Links &entry = links_[place];
  entry.parent = parent;
  if (parent == kNone) return;
  Links &family = links_[parent];
  std::uint32_t before = family.lastChild;
  while (before != kNone && before > place) before = links_[before].previous;
  entry.previous = before;
  entry.next = before == kNone ? family.firstChild : links_[before].next;
  (before == kNone ? family.firstChild : links_[before].next) = place;
  (entry.next == kNone ? family.lastChild : links_[entry.next].previous) = place;
}

void ItemIndex::unlink(std::uint32_t place) {
  Links &entry = links_[place];
  if (entry.parent == kNone) return;
  Links &family = links_[entry.parent];
  (entry.previous == kNone ? family.firstChild : links_[entry.previous].next) = entry.next;
  (entry.next == kNone ? family.lastChild : links_[entry.next].previous) = entry.previous;
  entry.parent = entry.previous = entry.next = kNone;
}

void ItemIndex::catchUpLinks(const Scene &scene) {
  if (linksIndexed_ > scene.items.size()) drop();
  catchUpIds(scene);
  linksBuilt_ = true;
  const std::size_t count = scene.items.size();
  links_.resize(count);
  // A parent may stand after its child (a scene file may order them so):
  // enter every new item first, then link them.
  const std::size_t first = linksIndexed_;
  linksIndexed_ = count;
  for (std::size_t i = first; i < count; ++i) link(scene, static_cast<std::uint32_t>(i));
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
void ItemIndex::reparented(const Scene &scene, std::uint32_t place) {
  if (!linksBuilt_) return;
  const bool entered = place < linksIndexed_;
  catchUpLinks(scene);
  if (!entered) return;
  unlink(place);
  link(scene, place);
}

void ItemIndex::renamed(const Scene &scene, std::uint32_t place, const std::string &oldName) {
  if (!namesBuilt_) return;
  const bool entered = place < namesIndexed_;
  catchUpNames(scene);
  if (!entered) return;
  auto old = nameUses_.find(oldName);
  // The entry goes away at zero because nameTaken tests for its presence, not its count.
  if (old != nameUses_.end() && --old->second == 0) nameUses_.erase(old);
  ++nameUses_[scene.items[place].name];
}

}  // namespace sim
