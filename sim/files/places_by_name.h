// The place of each item by its name, for a reader that adds the items of
// a file one by one: open addressing over one flat array of places, the
// names themselves held by the items, so that a name costs eight bytes
// here, no copy of the name and no allocation of its own.  The array
// grows as names come (doubling, entering each place again by its kept
// hash), never ahead of them: a file's hint of its size is not trusted
// with memory that would be written at once.
#ifndef TARVELO_SIM_PLACES_BY_NAME_H
#define TARVELO_SIM_PLACES_BY_NAME_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace sim {

class PlacesByName {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The place added under `name`, or kNone; `nameAt(place)` gives the name
  // of the item at a place.
  template <class NameAt>
  std::uint32_t find(std::string_view name, const NameAt &nameAt) const {
    if (slots_.empty()) return kNone;
    const std::uint32_t hash = hashOf(name);
    for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot &slot = slots_[i];
      if (slot.place == kNone) return kNone;
      if (slot.hash == hash && nameAt(slot.place) == name) return slot.place;
    }
  }

  // Room for `count` names at once, for a caller that knows how many come
  // (never from a file's hint).
  void reserve(std::size_t count) {
    if (2 * count > slots_.size()) resize(2 * count);
  }

  // Adds `place` under `name` and gives kNone; when a place has that name
  // already, adds nothing and gives that place.
  template <class NameAt>
  std::uint32_t add(std::string_view name, std::uint32_t place, const NameAt &nameAt) {
    if (2 * (count_ + 1) > slots_.size()) resize(2 * (count_ + 1));
    const std::uint32_t hash = hashOf(name);
    for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      Slot &slot = slots_[i];
      if (slot.place == kNone) {
        slot = Slot{hash, place};
        ++count_;
        return kNone;
      }
      if (slot.hash == hash && nameAt(slot.place) == name) return slot.place;
    }
  }

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t place;  // kNone: free
  };

  static std::uint32_t hashOf(std::string_view name) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
  }

  // At least `least` slots, a power of two, every place entered again.
  void resize(std::size_t least) {
    std::size_t size = 16;
    while (size < least) size *= 2;
    std::vector<Slot> old(size, Slot{0, kNone});
    old.swap(slots_);
    for (const Slot &slot : old) {
      if (slot.place == kNone) continue;
      std::size_t i = slot.hash & (size - 1);
      while (slots_[i].place != kNone) i = (i + 1) & (size - 1);
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace sim

#endif
