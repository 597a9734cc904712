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

// Places in a scene file's text: a file holds at most 1 GiB.
using LwsOffset = std::uint32_t;
inline constexpr std::uint32_t kLwsNone = UINT32_MAX;

// A statement of an item: its bytes in the file (a line, part of a line
// where Layout glued two statements, or several lines for a block) and
// what it is.
struct LwsStatement {
  static constexpr int kVerbatim = -1;     // a line the host does not model
  static constexpr int kDeclaration = -2;  // LoadObjectLayer, AddNullObject, AddBone ...
  static constexpr int kMotion = -3;       // ...Motion through the last channel's envelope
  static constexpr int kBlock = -4;        // a plug-in's lines, or a braced block
  LwsOffset begin = 0, end = 0;            // end before the line end
  std::int32_t row = kVerbatim;            // else the index of its keyword row
  std::uint32_t next = kLwsNone;           // the item's next statement in LwsLayout::statements
};

// One channel's envelope in the file: where its lines start.
struct LwsEnvelope {
  LwsOffset countLine = kLwsNone;  // the key count; kLwsNone when the file has no envelope
  std::uint32_t firstKey = 0;      // its Key lines in LwsLayout::keyLines, in time order
  std::uint32_t keys = 0;
  LwsOffset endLine = 0;           // the Behaviors line or the closing brace
  bool present() const { return countLine != kLwsNone; }
};

struct LwsItemLines {
  std::uint32_t fileId = 0;           // as the file's references name the item
  std::uint32_t first = kLwsNone;     // its declaration in LwsLayout::statements, then its others by `next`
  std::uint32_t last = kLwsNone;      // its last statement so far
  LwsOffset end = 0;                  // the line after its last (an object's bones included)
  LwsOffset bonesEnd = 0;             // objects: where a new bone of the object goes
  std::array<LwsEnvelope, 9> envelopes;
};

// Where the lines of a file's items stand: one list of every item's
// statements in file order, each item's linked from its declaration (an
// object's lines go on after its bones), and one of every key line.
struct LwsLayout {
  int version = 0;
  LwsStatement versionLine;
  std::vector<LwsItemLines> items;  // by the scene's items
  std::vector<LwsStatement> statements;
  std::vector<LwsOffset> keyLines;
  std::array<LwsOffset, 3> groupEnd{};  // objects, lights, cameras: the line after the last of them; 0 for none
  std::optional<LwsStatement> currentFrame;
  double framesPerSecond = 0.0;
  double time = 0.0;  // the current time the file gives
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
