/*
 * Reads three states from the source and applies them to the clone. The commands name no item and
 * so act on the selection, while setItemColor is given the clone.
 */
#include "transfer/appearance.h"

#include "naming/command_line.h"
#include "contract/build_thresholds.h"
#include "run/send_command.h"

namespace tarvelo {

void copyAppearance(const CommandSink &sink, const InterfaceInfoService &ui, ItemId source, ItemId clone,
                    std::uint32_t buildNumber) noexcept {
  // Neither line ever unlocks or shows the clone.
  if (ui.itemUiFlags(source) & ITEM_UI_LOCKED) sendCommand(sink, "ItemLock 1");
  if (ui.itemVisibility(source) == 0) sendCommand(sink, "ItemVisibility 0");
  const int color = ui.itemColor(source);
  if (buildNumber >= kBuildColorService) {
    ui.v4.setItemColor(clone, color);
  } else {
    sendCommand(sink, FixedLine("ItemColor").integer(color).text());
  }
}

}  // namespace tarvelo
