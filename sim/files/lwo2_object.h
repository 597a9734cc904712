// What tarvelo needs of a LightWave object file (LWO2): each layer's
// number, name and point count and the names of its weight maps.  Only the
// chunk headers, the layers and the vertex map headers are read; nothing
// else of the geometry is loaded, and nothing is read past the file's end.
#ifndef TARVELO_SIM_LWO2_OBJECT_H
#define TARVELO_SIM_LWO2_OBJECT_H

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

// The largest object file read, 1 GiB.
inline constexpr std::size_t kMaxObjectFileBytes = std::size_t{1} << 30;

struct Lwo2Layer {
  unsigned number = 0;  // as the file numbers it, from 0 (a scene's LoadObjectLayer 1 is layer 0)
  std::string name;
  std::size_t points = 0;
  std::vector<std::string> weightMaps;  // WGHT maps of its VMAP and VMAD chunks, each once, in file order
};

struct Lwo2Object {
  std::vector<Lwo2Layer> layers;  // in file order
  const Lwo2Layer *layer(unsigned number) const;
};

// An object file whose layers cannot be read.  `refused` for a bad file
// (a chunk past its end, a size that is no whole number of points, a path
// to anything but a regular file, a file over the bound); otherwise the
// file is missing, cannot be opened, or is an older LWOB or LWLO object,
// and the object counts as a mesh whose weight maps are unknown.
class ObjectFileError : public std::runtime_error {
 public:
  ObjectFileError(const std::string &what, bool refused) : std::runtime_error(what), refused(refused) {}
  bool refused;
};

// Reads the object file at `path`, which must be a regular file of at
// most kMaxObjectFileBytes; what() of the error says why not.
Lwo2Object readLwo2Object(const std::filesystem::path &path);

}  // namespace sim

#endif
