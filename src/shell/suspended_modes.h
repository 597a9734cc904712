// The Layout modes a run switches off while it works, and their
// restoration.
#ifndef TARVELO_SHELL_SUSPENDED_MODES_H
#define TARVELO_SHELL_SUSPENDED_MODES_H

#include "host/command_sink.h"
#include "host/interface_info.h"

namespace tarvelo {

struct SuspendedModes {
  int dynamicUpdate = 0;
  bool parentInPlace = false;
};

// Sends "DynamicUpdate 0" when dynamic update is on and "ParentInPlace"
// when parent-in-place is on; gives what was on.
SuspendedModes suspendModes(const CommandSink &sink, const InterfaceInfoService &ui) noexcept;

// Switches back on what suspendModes switched off.
void restoreModes(const CommandSink &sink, const SuspendedModes &saved) noexcept;

}  // namespace tarvelo

#endif
