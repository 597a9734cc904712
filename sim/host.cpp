// The Host object: owns the scene and every record the services hand out,
// and is the one "current" host that the context-free services answer for.
#include "sim/host.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "sim/commands/command_sink.h"
#include "sim/services/global_function.h"
#include "sim/host_state.h"
#include "sim/services/services.h"
#include "sim/services/unexpected_call.h"

namespace sim {

namespace {

HostState *gCurrent = nullptr;

}  // namespace

HostState &currentHost() {
  if (gCurrent == nullptr) {
    std::fputs("sim: a host service was called while no sim::Host is alive\n", stderr);
    std::abort();
  }
  return *gCurrent;
}

HostState::HostState(Host &owner_, Scene scene_, HostOptions options_)
    : owner(owner_), scene(std::move(scene_)), options(std::move(options_)), panels(options.panelScript) {
  // The scene may have been edited field by field before it came here.
  scene.reindex();
  sink = {
      .saveScene = Unexpected<"LayoutGeneric: saveScene">{},
      .loadScene = Unexpected<"LayoutGeneric: loadScene">{},
      .data = &owner,
      .lookup = Unexpected<"LayoutGeneric: lookup">{},
      .execute = Unexpected<"LayoutGeneric: execute">{},
      .evaluate = evaluateCommandLine,
  };
}

struct Host::State : HostState {
  using HostState::HostState;
};

Host::Host(Scene scene, HostOptions options) {
  if (gCurrent != nullptr) throw std::logic_error("sim::Host: another host is alive; one at a time");
  state_ = std::make_unique<State>(*this, std::move(scene), std::move(options));
  refreshInterface(*state_);
  gCurrent = state_.get();
}

Host::~Host() { gCurrent = nullptr; }

GlobalFunc Host::global() const { return globalFunction; }
CommandSink *Host::commandSink() { return &state_->sink; }
Scene &Host::scene() { return state_->scene; }
const std::vector<std::string> &Host::requestedServices() const { return state_->requested; }
const std::vector<CommandRecord> &Host::commands() const { return state_->commands; }
const std::vector<Message> &Host::messages() const { return state_->messages; }
const std::vector<std::string> &Host::unexpectedCalls() const { return state_->unexpectedCalls; }
PanelHost &Host::panels() { return state_->panels; }

std::uintptr_t Host::productInfo(unsigned build) {
  // Product code 3 below the build, a revision word above it; the plug-in
  // must take bits 4 to 15 alone.
  constexpr std::uintptr_t kProductCode = 0x3;
  constexpr std::uintptr_t kRevision = 0x95ull << 16;
  return kRevision | (static_cast<std::uintptr_t>(build & 0xFFFu) << 4) | kProductCode;
}

}  // namespace sim
