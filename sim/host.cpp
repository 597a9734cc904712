// The Host object: owns the state that the services answer from, made
// while no other host is alive.
#include "sim/host.h"

#include <stdexcept>
#include <utility>

#include "sim/services/global_function.h"
#include "sim/services/host_state.h"

namespace sim {

// Keeps the host's state in one heap object, made by the constructor, into which the accessors
// other than global() hand out references and pointers: these hold only while the Host lives.
struct Host::State : HostState {
  using HostState::HostState;
};

Host::Host(Scene scene, HostOptions options) {
  // Checked before State is made, so a refused host has built no state.
  if (hostAlive()) throw std::logic_error("sim::Host: another host is alive; one at a time");
  state_ = std::make_unique<State>(this, *this, std::move(scene), std::move(options));
}

// Defaulted here, where State is complete, because unique_ptr must see the whole type to delete
// it.
Host::~Host() = default;

GlobalFunc Host::global() const { return globalFunction; }
CommandSink *Host::commandSink() { return &state_->sink; }
Scene &Host::scene() { return state_->scene; }
const std::vector<std::string> &Host::requestedServices() const { return state_->requested; }
const std::vector<CommandRecord> &Host::commands() const { return state_->commands; }
const std::vector<Message> &Host::messages() const { return state_->messages; }
const std::vector<std::string> &Host::unexpectedCalls() const { return state_->unexpectedCalls; }
PanelHost &Host::panels() { return state_->panels; }

}  // namespace sim
