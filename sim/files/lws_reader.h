// Reading Layout scene files (LWSC versions 3, 4 and 5) into the simulated
// host's scene, and where each item's lines stand in the file, for the
// writer that gives the file back with only the lines a run changed.
#ifndef TARVELO_SIM_LWS_READER_H
#define TARVELO_SIM_LWS_READER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/files/lws_document.h"
#include "sim/files/scene_file.h"

namespace sim {

// The most bones an object may hold: bone identifiers give a bone's number
// within its object 12 bits, and Layout numbers from 0.
inline constexpr std::size_t kMaxBonesPerObject = 4095;

// Whether a scene file's text is a Layout scene: it begins "LWSC".
bool isLayoutSceneText(std::string_view text);

// A statement of an item: its bytes in the file (a line, part of a line
// where Layout glued two statements, or several lines for a block) and
// what it is.
struct LwsStatement {
  static constexpr int kVerbatim = -1;     // a line the host does not model
  static constexpr int kDeclaration = -2;  // LoadObjectLayer, AddNullObject, AddBone ...
  static constexpr int kMotion = -3;       // ...Motion through the last channel's envelope
  static constexpr int kBlock = -4;        // a plug-in's lines, or a braced block
  std::size_t begin = 0, end = 0;          // offsets in the text; end before the line end
  int row = kVerbatim;                     // else the index of its keyword row
};

// One channel's envelope in the file.
struct LwsEnvelope {
  bool present = false;
  std::size_t countLine = 0;             // the key count
  std::vector<std::uint32_t> keyLines;   // the Key lines, in time order
  std::size_t endLine = 0;               // the Behaviors line or the closing brace
};

struct LwsItemLines {
  std::uint32_t fileId = 0;      // as the file's references name the item
  std::size_t firstLine = 0;     // its declaration
  std::size_t endLine = 0;       // the line after its last (an object's bones included)
  std::size_t bonesEnd = 0;      // objects: where a new bone of the object goes
  std::vector<LwsStatement> statements;  // its own, in file order (not its bones')
  std::array<LwsEnvelope, 9> envelopes;
};

struct LwsLayout {
  int version = 0;
  std::vector<LwsItemLines> items;  // by the scene's items
  std::array<std::size_t, 3> groupEnd{};  // objects, lights, cameras: the line after the last of them
  std::optional<LwsStatement> currentFrame;
  double framesPerSecond = 0.0;
  double currentFrameRead = 0.0;
};

// A loaded object: the object file its LoadObjectLayer names, as written,
// and the layer, counted from 1.
struct LwsLoad {
  std::size_t item;
  std::string path;
  long long layer;
};

struct LwsRead {
  SceneFileContents contents;
  LwsLayout layout;  // filled only when asked for
  std::vector<LwsLoad> loads;
};

// What an object file says of a load: how many layers the file has, and
// the loaded layer's name.
struct LoadedLayer {
  std::size_t layers = 0;
  std::string name;
};

// Names the loaded objects as Layout does: the file's name without
// folders and extension; with ":" and the layer's name ("Layer" and its
// number when it has none) when the file has several layers (as `file`
// says, or, where it gives nothing, when the scene loads several layers
// of the file); and " (2)", " (3)" ... for a second and later load of one
// layer.
void nameLoadedObjects(Scene &scene, const std::vector<LwsLoad> &loads,
                       const std::function<std::optional<LoadedLayer>(const LwsLoad &)> &file);

// Reads the Layout scene in `document`; `fileName` names the file in
// faults, which are SceneFileErrors naming the line.
LwsRead readLayoutScene(const LwsDocument &document, const std::string &fileName, bool withLayout);

}  // namespace sim

#endif
