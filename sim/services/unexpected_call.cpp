/*
 * Notes a call to an unexpected slot in the live host's list, then reports it as a service call,
 * and lastly passes the stored name to the process-wide handler, if one is set.
 */
#include "sim/services/unexpected_call.h"

#include "sim/host_state.h"

namespace sim {
namespace {

UnexpectedCallHandler gHandler = nullptr;

}  // namespace

void setUnexpectedCallHandler(UnexpectedCallHandler handler) noexcept { gHandler = handler; }

void reportUnexpectedCall(const char *slot) {
  HostState &host = currentHost();
  host.unexpectedCalls.emplace_back(slot);
  reportServiceCall(host, {.kind = ServiceCall::Kind::Unexpected, .name = slot});
  if (gHandler != nullptr) gHandler(host.unexpectedCalls.back());
}

}  // namespace sim
