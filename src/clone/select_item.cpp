/*
 * Composes the selection line in a temporary that lives until sendCommand returns.
 */
#include "clone/select_item.h"

#include "naming/command_line.h"
#include "run/send_command.h"

namespace tarvelo {

void selectItem(const CommandSink &sink, ItemId item) noexcept {
  sendCommand(sink, FixedLine("SelectItem").item(item).text());
}

}  // namespace tarvelo
