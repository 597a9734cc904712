/*
 * Builds the mode command in a temporary line that lives until sendCommand returns.
 */
#include "shell/dynamic_update.h"

#include "naming/command_line.h"
#include "run/send_command.h"

namespace tarvelo {

void setDynamicUpdate(const CommandSink &sink, int value) noexcept {
  sendCommand(sink, FixedLine("DynamicUpdate").integer(value).text());
}

}  // namespace tarvelo
