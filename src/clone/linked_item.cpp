#include "clone/linked_item.h"

#include "clone/bone_creation.h"
#include "clone/copy_keys.h"
#include "naming/clone_name.h"
#include "naming/command_line.h"
#include "naming/item_id_text.h"
#include "run/option_word.h"
#include "run/send_command.h"
#include "transfer/axis_names.h"
#include "transfer/limit_transfer.h"
#include "transfer/pivot_transfer.h"

namespace tarvelo {
namespace {

// Channels keyed on a copy: position and rotation for cameras and for
// lights of a type below kFirstScaledLightType, all nine for the others.
constexpr int kMoveAndRotateChannels = 6;
constexpr int kFirstScaledLightType = 3;

const char *editModeCommand(int hostType) noexcept {
  switch (hostType) {
    case ITEM_TYPE_OBJECT: return "EditObjects";
    case ITEM_TYPE_LIGHT: return "EditLights";
    default: return "EditCameras";
  }
}

int keyedChannels(const RunContext &run, ItemId source, int hostType) noexcept {
  switch (hostType) {
    case ITEM_TYPE_OBJECT: return kChannelCount;
    case ITEM_TYPE_LIGHT:
      return run.lightInfo->lightType(source) < kFirstScaledLightType ? kMoveAndRotateChannels : kChannelCount;
    default: return kMoveAndRotateChannels;
  }
}

// The copy that "Clone 1" left selected: the first selected item of the
// host's list, searched for object copies from run.objectSearchStart on,
// which then moves to the copy found (or to null).  The host appends a
// copy to its list, so a run that copies many null objects never rescans
// the objects before its previous copy.  The source itself is passed
// over: it is still the selected item when the host made no copy, and
// taking it for one would rename and unparent the user's own item.
ItemId findCopy(RunContext &run, ItemId source, int hostType) noexcept {
  const ItemInfoService &items = *run.itemInfo;
  const bool object = hostType == ITEM_TYPE_OBJECT;
  ItemId item = object && run.objectSearchStart != nullptr ? run.objectSearchStart : items.firstItem(hostType, nullptr);
  while (item != nullptr && (item == source || !(run.interfaceInfo->itemUiFlags(item) & ITEM_UI_SELECTED)))
    item = items.nextItem(item);
  if (object) run.objectSearchStart = item;
  return item;
}

}  // namespace

ItemId resolveLinkedItem(const CommandSink &sink, RunContext &run, ItemId linked, std::uint32_t optionMask,
                         ItemId cloneBone) noexcept {
  if ((optionWord & optionMask) == 0) return linked;
  switch (itemKind(linked)) {
    case ITEM_KIND_OBJECT:
      if (run.objectInfo->pointCount(linked) != 0) return linked;
      return cloneLinkedItem(sink, run, linked, cloneBone, ITEM_TYPE_OBJECT);
    case ITEM_KIND_LIGHT: return cloneLinkedItem(sink, run, linked, cloneBone, ITEM_TYPE_LIGHT);
    case ITEM_KIND_CAMERA: return cloneLinkedItem(sink, run, linked, cloneBone, ITEM_TYPE_CAMERA);
    default: return linked;
  }
}

ItemId cloneLinkedItem(const CommandSink &sink, RunContext &run, ItemId source, ItemId cloneBone,
                       int hostType) noexcept {
  std::int32_t length = 0;
  const OwnedText name = deriveCloneName(run, source, length);
  sendCommand(sink, editModeCommand(hostType));
  const int count = keyedChannels(run, source, hostType);
  selectItem(sink, source);
  sendCommand(sink, "Clone 1");

  const ItemId copy = findCopy(run, source, hostType);
  if (copy != nullptr) {
    selectItem(sink, copy);
    const OwnedText rename = composeNameLine("Rename ", name.get(), length);
    if (rename) sendCommand(sink, rename.get());
    sendCommand(sink, "ParentItem 0");
    if (run.itemInfo->itemFlags(source) & ITEM_FLAG_ACTIVE) sendCommand(sink, "ItemActive 1");
    const double time = run.interfaceInfo->currentTime;
    keyLinkedCopy(run, source, copy, time, count);
    copyPivot(sink, *run.itemInfo, source, run.cloneMode, time);
    copyLimits(sink, *run.itemInfo, source, run.cloneMode, run.buildNumber);
  }
  sendCommand(sink, "EditBones");
  selectItem(sink, cloneBone);
  return copy;
}

}  // namespace tarvelo
