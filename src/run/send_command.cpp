#include "run/send_command.h"

#include <cstring>

namespace tarvelo {

void sendCommand(const CommandSink &sink, const char *line) noexcept {
  if (line[0] == '\0' || std::strpbrk(line, "\r\n") != nullptr) return;
  sink.evaluate(sink.data, line);
}

}  // namespace tarvelo
