#include "clone/bone_creation.h"

#include <string_view>

#include "naming/clone_name.h"
#include "naming/command_line.h"
#include "naming/item_id_text.h"
#include "run/send_command.h"

namespace tarvelo {
namespace {

// The creation line "<word><clone name>" for source, or nullptr when there
// is no name or no memory for it.
OwnedText creationLine(const RunContext &run, std::string_view word, ItemId source) noexcept {
  std::int32_t length = 0;
  const OwnedText name = deriveCloneName(run, source, length);
  return composeNameLine(word, name.get(), length);
}

}  // namespace

void selectItem(const CommandSink &sink, ItemId item) noexcept {
  sendCommand(sink, FixedLine("SelectItem").item(item).text());
}

void createRootClone(const CommandSink &sink, RunContext &run, ItemId rootParent, ItemId rootSource) noexcept {
  const bool underObject = itemKind(rootParent) == ITEM_KIND_OBJECT;
  const OwnedText line = creationLine(run, underObject ? "AddBone " : "AddChildBone ", rootSource);
  if (!line || !isSendable(line.get())) {
    selectItem(sink, rootParent);
    return;
  }
  if (underObject) {
    sendCommand(sink, "EditObjects");
  } else {
    selectItem(sink, rootParent);
  }
  sendCommand(sink, line.get());
}

void createChildClone(const CommandSink &sink, RunContext &run, ItemId source) noexcept {
  const OwnedText line = creationLine(run, "AddChildBone ", source);
  selectItem(sink, run.cloneStack[run.depth - 1]);
  if (line) sendCommand(sink, line.get());  // which refuses a name with a line break
}

}  // namespace tarvelo
