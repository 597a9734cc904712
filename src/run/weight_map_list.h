// The names of the scene's weight maps, collected once per run, with an
// index for the look-ups that every clone makes.
//
// The list holds count + 1 references in the host's index order, the last
// one null.  The names lie one after the other, each with its NUL, in one
// block that starts at the first reference, so that the names are two heap
// blocks whatever the number of maps.  A third block, the index, holds the
// same references in byte order (unsigned bytes, as strcmp compares), so
// that a name is found by bisection: a face rig with a map per bone would
// otherwise compare each clone's names with every map.
#ifndef TARVELO_RUN_WEIGHT_MAP_LIST_H
#define TARVELO_RUN_WEIGHT_MAP_LIST_H

#include <cstddef>
#include <cstdint>
#include <utility>

#include "host/scene_services.h"
#include "run/heap.h"

namespace tarvelo {

// The count when memory ran out while the list was built.
inline constexpr std::int32_t kWeightMapListNoMemory = -2;

class WeightMapList {
 public:
  WeightMapList() = default;
  WeightMapList(WeightMapList &&other) noexcept
      : names_(std::move(other.names_)), index_(std::move(other.index_)), count_(std::exchange(other.count_, 0)) {}
  WeightMapList &operator=(WeightMapList &&other) noexcept;
  ~WeightMapList() { release(); }

  // Collects the scene's weight map names.  count() is then their number:
  // 0 when the scene has no weight map (no blocks), kWeightMapListNoMemory
  // when a block could not be allocated (nothing stays allocated).
  void build(const SceneObjectsService &sceneObjects) noexcept;

  std::int32_t count() const noexcept { return count_; }

  // The name of map i, in the host's index order.
  const char *name(std::size_t i) const noexcept { return names_[i]; }

  // Whether a map has exactly this name, byte for byte.
  bool holds(const char *name) const noexcept;

  // Releases the names block (through the first reference), the
  // references, then the index; the count stays.
  void release() noexcept;

 private:
  Owned<const char *[]> names_;  // entry 0 starts the names block
  Owned<const char *[]> index_;  // the references of names_ in byte order
  std::int32_t count_ = 0;
};

}  // namespace tarvelo

#endif
