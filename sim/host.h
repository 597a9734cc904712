// The simulated Layout host: a scene, the global services over it, the
// command evaluator, messages and questions, and the panel services.
//
// The host's services are C tables without a context pointer, as a real
// host's are, so they reach the host through one "current" pointer: one
// Host at a time may be alive.
#ifndef TARVELO_SIM_HOST_H
#define TARVELO_SIM_HOST_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/command_sink.h"
#include "host/global.h"
#include "sim/scene/scene.h"
#include "sim/services/host_events.h"
#include "sim/services/host_options.h"

namespace sim {

class PanelHost;

// The host's callbacks (HostEvents) are its public members, set before a run.
class Host : public HostEvents {
 public:
  Host(Scene scene, HostOptions options);
  ~Host();
  Host(const Host &) = delete;
  Host &operator=(const Host &) = delete;

  GlobalFunc global() const;            // the host's global function
  CommandSink *commandSink();           // the generic's local record

  Scene &scene();
  const std::vector<std::string> &requestedServices() const;  // every name asked for, in order
  const std::vector<CommandRecord> &commands() const;         // every line received, in order
  const std::vector<Message> &messages() const;               // messages and questions, in order
  const std::vector<std::string> &unexpectedCalls() const;    // slots called that no plug-in should call
  PanelHost &panels();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sim

#endif
