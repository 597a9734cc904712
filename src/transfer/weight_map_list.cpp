#include "transfer/weight_map_list.h"

#include <cstring>

namespace tarvelo {

Owned<const char *[]> buildWeightMapList(const SceneObjectsService &sceneObjects, std::int32_t &count) noexcept {
  count = 0;
  const int maps = sceneObjects.vmapCount(VMAP_WEIGHT);
  if (maps <= 0) return Owned<const char *[]>();
  const std::size_t n = static_cast<std::size_t>(maps);

  Owned<const char *[]> names(static_cast<const char **>(allocateBlock((n + 1) * sizeof(const char *))));
  if (!names) {
    count = kWeightMapListNoMemory;
    return names;
  }
  // Two passes over the host's names: the first sizes the one block, the
  // second fills it.  Host texts are borrowed, so each is asked for again
  // rather than kept from the first pass.
  std::size_t total = 0;
  for (int i = 0; i < maps; ++i) total += std::strlen(sceneObjects.vmapName(VMAP_WEIGHT, i));
  char *block = static_cast<char *>(allocateBlock(total + n + 1));
  if (block == nullptr) {
    count = kWeightMapListNoMemory;
    return Owned<const char *[]>();
  }
  char *at = block;
  for (int i = 0; i < maps; ++i) {
    const char *name = sceneObjects.vmapName(VMAP_WEIGHT, i);
    const std::size_t length = std::strlen(name);
    std::memcpy(at, name, length + 1);
    names[static_cast<std::size_t>(i)] = at;
    at += length + 1;
  }
  *at = '\0';
  names[n] = nullptr;
  count = maps;
  return names;
}

}  // namespace tarvelo
