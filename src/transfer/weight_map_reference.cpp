#include "transfer/weight_map_reference.h"

#include <cstring>
#include <utility>

#include "naming/clone_name.h"
#include "naming/command_line.h"
#include "run/send_command.h"

namespace tarvelo {
void sendWeightMapCommands(const CommandSink &sink, const char *name, unsigned sourceFlags) noexcept {
  // The switches act on the map the name line assigns: without that line
  // (no memory for it, or a name with a line break) they would bind the
  // clone to no map at all.
  const OwnedText line = composeNameLine("BoneWeightMapName ", name);
  if (!line || !isSendable(line.get())) return;
  sendCommand(sink, line.get());
  if ((sourceFlags & BONE_FLAG_WEIGHT_MAP_ONLY) == 0) return;
  sendCommand(sink, "BoneWeightMapOnly");
  if ((sourceFlags & BONE_FLAG_WEIGHT_NORMALIZATION) == 0) sendCommand(sink, "BoneNormalization");
}

int assignDerivedWeightMap(const CommandSink &sink, const RunContext &run, const char *name,
                           unsigned sourceFlags) noexcept {
  std::int32_t length = 0;
  OwnedText derived = copyName(name, length);
  if (!derived) return 0;
  // Unlike a clone's name, the copy keeps any copy number " (n)": map names
  // are not Layout's duplicates.  A failed edit gives the copy back as it was.
  derived = applyNameEdit(run, std::move(derived), length);
  if (!run.weightMaps.holds(derived.get())) return 0;
  sendWeightMapCommands(sink, derived.get(), sourceFlags);
  return 1;
}

void copyWeightMapReference(const CommandSink &sink, const RunContext &run, ItemId source, ItemId clone,
                            unsigned sourceFlags) noexcept {
  const char *sourceMap = run.boneInfo->weightMapName(source);
  if (sourceMap == nullptr || run.weightMaps.count() <= 0) return;
  if (assignDerivedWeightMap(sink, run, sourceMap, sourceFlags) != 0) return;
  // The clone's name carries the run's edit already and is edited once
  // more here: a prefix or suffix comes twice, a replacement that no longer
  // finds its pattern leaves the name as it is.
  if (assignDerivedWeightMap(sink, run, run.itemInfo->itemName(clone), sourceFlags) != 0) return;
  sendWeightMapCommands(sink, sourceMap, sourceFlags);
}

}  // namespace tarvelo
