// The word for each kind of host message, as tarvelo prints it.
#ifndef TARVELO_CLI_MESSAGE_KIND_H
#define TARVELO_CLI_MESSAGE_KIND_H

#include "sim/host.h"

namespace cli {

// "information", "error", "warning" or "question".
const char *messageKind(sim::Message::Type type);

}  // namespace cli

#endif
