// The simulated host's state, shared by the service tables and the command
// sink.  Internal to the simulator: users go through sim/host.h.
#ifndef TARVELO_SIM_HOST_STATE_H
#define TARVELO_SIM_HOST_STATE_H

#include <array>
#include <string>
#include <vector>

#include "host/command_sink.h"
#include "host/scene_services.h"
#include "sim/host.h"
#include "sim/services/key_registry.h"
#include "sim/panels/panel_host.h"
#include "sim/scene/scene.h"
#include "sim/services/services.h"

namespace sim {

struct HostState {
  HostState(Host &owner, Scene scene, HostOptions options);

  Host &owner;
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

// The state of the one live Host.  A service called while no Host is alive
// stops the process with a message: there is no scene to answer from.
HostState &currentHost();

// Hands the call to the owner's onServiceCall, when one is set.
inline void reportServiceCall(HostState &host, const ServiceCall &call) {
  if (host.owner.onServiceCall) host.owner.onServiceCall(call);
}

// Brings the interface record's data fields up to date with the scene.
void refreshInterface(HostState &host);

}  // namespace sim

#endif
