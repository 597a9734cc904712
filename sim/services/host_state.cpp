// The live host state: what the context-free services answer from, and
// where the slots that no plug-in should call are recorded.
#include "sim/services/host_state.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "sim/services/command_sink.h"
#include "sim/slots/unexpected_call.h"

namespace sim {

HostState *gLiveHost = nullptr;

namespace {

void recordUnexpectedCall(const char *slot) {
  HostState &host = currentHost();
  host.unexpectedCalls.emplace_back(slot);
  reportServiceCall(host, [&] { return ServiceCall{.kind = ServiceCall::Kind::Unexpected, .name = slot}; });
}

}  // namespace

void noLiveHost() {
  std::fputs("sim: a host service was called while no sim::Host is alive\n", stderr);
  std::abort();
}

bool hostAlive() { return gLiveHost != nullptr; }

HostState::HostState(void *owner, const HostEvents &events_, Scene scene_, HostOptions options_)
    : events(events_), scene(std::move(scene_)), options(std::move(options_)), panels(options.panelScript) {
  // The scene may have been edited field by field before it came here.
  scene.reindex();
  sink = {
      .saveScene = Unexpected<"LayoutGeneric: saveScene">{},
      .loadScene = Unexpected<"LayoutGeneric: loadScene">{},
      .data = owner,
      .lookup = Unexpected<"LayoutGeneric: lookup">{},
      .execute = Unexpected<"LayoutGeneric: execute">{},
      .evaluate = evaluateCommandLine,
  };
  refreshInterface(*this);
  gLiveHost = this;
  setUnexpectedCallRecorder(recordUnexpectedCall);
}

HostState::~HostState() {
  setUnexpectedCallRecorder(nullptr);
  gLiveHost = nullptr;
}

}  // namespace sim
