// Setting the host's dynamic update mode.
#ifndef TARVELO_SHELL_DYNAMIC_UPDATE_H
#define TARVELO_SHELL_DYNAMIC_UPDATE_H

#include "host/command_sink.h"

namespace tarvelo {

// Sends "DynamicUpdate " and the value: one digit for the host's settings
// 0 to 9, the decimal number for any other value a host may have reported.
void setDynamicUpdate(const CommandSink &sink, int value) noexcept;

}  // namespace tarvelo

#endif
