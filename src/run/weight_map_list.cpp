/*
 * Copies the host's weight map names into blocks of its own and tells by binary search whether a
 * name is among them. build does the allocating and sets a positive count only once the sorted
 * index is ready, so holds can go by the count.
 */
#include "run/weight_map_list.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace tarvelo {
namespace {

bool byteOrder(const char *a, const char *b) noexcept { return std::strcmp(a, b) < 0; }

}  // namespace

void WeightMapList::build(const SceneObjectsService &sceneObjects) noexcept {
  release();
  count_ = 0;
  const int maps = sceneObjects.vmapCount(VMAP_WEIGHT);
  if (maps <= 0) return;
  const std::size_t n = static_cast<std::size_t>(maps);

  names_.reset(static_cast<const char **>(allocateBlock((n + 1) * sizeof(const char *))));
  if (!names_) {
    count_ = kWeightMapListNoMemory;
    return;
  }
  // Two passes over the host's names: the first sizes the one block, the
  // second fills it.  Host texts are borrowed, so each is asked for again
  // rather than kept from the first pass.
  std::size_t total = 0;
  for (int i = 0; i < maps; ++i) total += std::strlen(sceneObjects.vmapName(VMAP_WEIGHT, i));
  // One NUL per name and a closing one: "a" and "bc" take 3 + 2 + 1 = 6 bytes.
  char *block = static_cast<char *>(allocateBlock(total + n + 1));
  if (block == nullptr) {
    // Entry 0 is still unset, so release() would pass an indeterminate pointer to releaseBlock.
    names_.reset();
    count_ = kWeightMapListNoMemory;
    return;
  }
  char *at = block;
  for (int i = 0; i < maps; ++i) {
    const char *name = sceneObjects.vmapName(VMAP_WEIGHT, i);
    const std::size_t length = std::strlen(name);
    std::memcpy(at, name, length + 1);
    names_[static_cast<std::size_t>(i)] = at;
    at += length + 1;
  }
  *at = '\0';
  names_[n] = nullptr;

  index_.reset(static_cast<const char **>(allocateBlock(n * sizeof(const char *))));
  if (!index_) {
    release();
    count_ = kWeightMapListNoMemory;
    return;
  }
  const std::span<const char *> index(index_.get(), n);
  std::copy_n(names_.get(), n, index.begin());
  std::ranges::sort(index, byteOrder);
  count_ = maps;
}

WeightMapList &WeightMapList::operator=(WeightMapList &&other) noexcept {
  // Moving into names_ frees only the old references; their names block must go first, while entry
  // 0 still leads to it.
  release();
  names_ = std::move(other.names_);
  index_ = std::move(other.index_);
  count_ = std::exchange(other.count_, 0);
  return *this;
}

bool WeightMapList::holds(const char *name) const noexcept {
  // Also stops kWeightMapListNoMemory, which as a size_t would be huge.
  if (count_ <= 0) return false;
  const std::span<const char *const> index(index_.get(), static_cast<std::size_t>(count_));
  // Bisection needs the same order that build sorted by.
  return std::ranges::binary_search(index, name, byteOrder);
}

void WeightMapList::release() noexcept {
  if (names_) releaseBlock(const_cast<char *>(names_[0]));
  names_.reset();
  index_.reset();
}

}  // namespace tarvelo
