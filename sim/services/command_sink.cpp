// Every command line the plug-in sends arrives here.
#include "sim/services/command_sink.h"

#include <cstdio>
#include <cstdlib>

#include "sim/commands/command_evaluator.h"
#include "sim/services/host_state.h"

namespace sim {

int evaluateCommandLine(void *data, const char *line) {
  HostState &host = currentHost();
  if (data != host.sink.data) {
    std::fputs("sim: a command was sent with a data pointer that is not the live sim::Host\n", stderr);
    std::abort();
  }
  host.commands.push_back(applyCommandLine(host.scene, host.options.build, line));
  // Runs before onCommand, so a callback finds the interface record already matching the changed
  // scene.
  refreshInterface(host);
  // Read before the callback runs, so nothing onCommand does to the record list can alter the
  // answer.
  int result = host.commands.back().accepted ? 1 : 0;
  if (host.events.onCommand) host.events.onCommand(host.commands.back());
  return result;
}

}  // namespace sim
