// The simulated host's state, shared by the service tables and the command
// sink, and the one live state that the context-free services answer from.
// Internal to the simulator: users go through sim/host.h.
#ifndef TARVELO_SIM_HOST_STATE_H
#define TARVELO_SIM_HOST_STATE_H

#include <array>
#include <string>
#include <vector>

#include "host/command_sink.h"
#include "host/scene_services.h"
#include "sim/commands/command_evaluator.h"
#include "sim/panels/panel_host.h"
#include "sim/scene/scene.h"
#include "sim/services/host_events.h"
#include "sim/services/host_options.h"
#include "sim/services/key_registry.h"
#include "sim/services/services.h"

namespace sim {

// The state is the live one from its construction to its destruction; one
// is made only while none is alive (hostAlive).
struct HostState {
  // `owner` is what the command sink carries as its data; `events` hears
  // what the host tells.
  HostState(void *owner, const HostEvents &events, Scene scene, HostOptions options);
  ~HostState();
  HostState(const HostState &) = delete;
  HostState &operator=(const HostState &) = delete;

  const HostEvents &events;
  Scene scene;
  HostOptions options;
  PanelHost panels;

  std::vector<std::string> requested;
  std::vector<CommandRecord> commands;
  std::vector<Message> messages;
  std::vector<std::string> unexpectedCalls;

  // The interface records of versions 3, 4 and 7 that the plug-in reads;
  // their data fields mirror the scene after every change (see
  // refreshInterface).
  std::array<InterfaceInfoService, 3> interfaceInfo{interfaceRecord(3), interfaceRecord(4), interfaceRecord(7)};
  std::vector<ItemId> selectedItems;  // the selection, ended by 0
  KeyRegistry keys;
  CommandSink sink{};
};

// The live state, or null while none is alive; set by HostState alone.
extern HostState *gLiveHost;

// Stops the process with a message: a service was called while no state is
// alive, and there is no scene to answer from.
[[noreturn]] void noLiveHost();

// The live state, for every service call: inline, since the services make
// some hundred and fifty calls for each bone a run clones.
inline HostState &currentHost() {
  if (gLiveHost == nullptr) [[unlikely]]
    noLiveHost();
  return *gLiveHost;
}

// Whether a state is alive.
bool hostAlive();

// Hands the call that `make` gives to onServiceCall, when one is set; with
// none set (a run without a trace) the call is not even built.
template <class Make>
void reportServiceCall(HostState &host, Make &&make) {
  if (host.events.onServiceCall) host.events.onServiceCall(make());
}

// Brings the interface record's data fields up to date with the scene.
void refreshInterface(HostState &host);

}  // namespace sim

#endif
