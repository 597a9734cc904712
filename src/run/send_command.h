// Sending one command line to the host.
#ifndef TARVELO_RUN_SEND_COMMAND_H
#define TARVELO_RUN_SEND_COMMAND_H

#include "host/command_sink.h"

namespace tarvelo {

// Hands one line to the host's command evaluator.  A line that holds a
// carriage return or a line feed is not sent at all: the host would read
// what follows the break as a second command.  Nor is an empty line, which
// is no command; it is what a fixed line that overflowed holds (see
// FixedLine).  The evaluator's result is not used.
void sendCommand(const CommandSink &sink, const char *line) noexcept;

// Whether sendCommand hands the line over, for a caller whose next lines
// mean something only after this one.
bool isSendable(const char *line) noexcept;

}  // namespace tarvelo

#endif
