// The state of one run of the server.
//
// A RunContext lives in the activation's own storage for one run and is
// passed by reference to every operation of the run.  The blocks it owns
// are released by releaseRunState at the end of every run that passed the
// options panel; the owning members make that release safe on every path.
#ifndef TARVELO_RUN_RUN_CONTEXT_H
#define TARVELO_RUN_RUN_CONTEXT_H

#include <cstdint>

#include "host/command_sink.h"
#include "host/item_id.h"
#include "host/message_service.h"
#include "host/scene_services.h"
#include "run/branch_clones.h"
#include "run/heap.h"
#include "run/weight_map_list.h"

namespace tarvelo {

// Copies the channel axis locks of a source item to its clone; chosen per
// run by the host build.
using AxisLockCopier = void (*)(const CommandSink &sink, const ItemInfoService &items, ItemId source,
                                ItemId clone);

struct RunContext;

// Gives the item a clone bone is linked to in place of its source's target
// or goal `linked`: a copy when the options ask for one, else linked
// itself.  The IK transfer calls it; the hierarchy cloning that makes the
// copies provides it, so it is handed in here rather than called upward.
using LinkedItemResolver = ItemId (*)(const CommandSink &sink, RunContext &run, ItemId linked,
                                      std::uint32_t optionMask, ItemId cloneBone);

// Slots of the clone stack: slot d holds the clone made last at depth d.
inline constexpr int kCloneStackSlots = 514;

// The clone made last at each depth of the walk; kCloneStackSlots entries,
// zero-filled when the run allocates it.
using CloneStack = Owned<ItemId[]>;

// Clone modes.
inline constexpr std::int32_t kModeMirror = 0;
inline constexpr std::int32_t kModeClone = 1;

// Name edit modes.
inline constexpr std::int32_t kEditNone = 0;
inline constexpr std::int32_t kEditPrefix = 1;
inline constexpr std::int32_t kEditSuffix = 2;
inline constexpr std::int32_t kEditReplace = 3;

struct RunContext {
  const MessageService *messages = nullptr;
  const EnvelopeService *envelopes = nullptr;
  const SceneObjectsService *sceneObjects = nullptr;
  const ChannelService *channels = nullptr;
  const ObjectInfoService *objectInfo = nullptr;
  const LightInfoService *lightInfo = nullptr;
  const InterfaceInfoService *interfaceInfo = nullptr;
  const ItemInfoService *itemInfo = nullptr;
  const BoneInfoService *boneInfo = nullptr;
  AxisLockCopier axisLockCopier = nullptr;
  LinkedItemResolver linkedItemResolver = nullptr;
  CloneStack cloneStack;                // clone at each depth of the walk
  ItemId objectSearchStart = nullptr;   // where the next object-copy search starts
  WeightMapList weightMaps;             // the scene's weight map names
  OwnedText editText;                   // prefix, suffix or search text
  OwnedText replaceText;                // replacement text
  BranchClones branchClones;            // the branch's bones, their clones, the waiting links
  std::int32_t editTextLength = 0;
  std::int32_t replaceTextLength = 0;
  std::int32_t depth = 0;               // current level in cloneStack
  std::int32_t cloneMode = kModeMirror;
  std::int32_t nameEditMode = kEditNone;
  std::uint32_t buildNumber = 0;
};

}  // namespace tarvelo

#endif
