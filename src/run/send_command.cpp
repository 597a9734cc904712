/*
 * Both functions share one test, so a caller that asks isSendable first gets the same answer
 * sendCommand acts on.
 */
#include "run/send_command.h"

#include <cstring>

namespace tarvelo {

bool isSendable(const char *line) noexcept { return line[0] != '\0' && std::strpbrk(line, "\r\n") == nullptr; }

void sendCommand(const CommandSink &sink, const char *line) noexcept {
  if (isSendable(line)) sink.evaluate(sink.data, line);
}

}  // namespace tarvelo
