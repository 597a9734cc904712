/*
 * Keeps two process-wide function pointers, a required recorder and an optional handler, through
 * which each reported slot name passes.
 */
#include "sim/slots/unexpected_call.h"

#include <cstdio>
#include <cstdlib>

namespace sim {
namespace {

UnexpectedCallRecorder gRecorder = nullptr;
UnexpectedCallHandler gHandler = nullptr;

}  // namespace

void setUnexpectedCallRecorder(UnexpectedCallRecorder recorder) noexcept { gRecorder = recorder; }
void setUnexpectedCallHandler(UnexpectedCallHandler handler) noexcept { gHandler = handler; }

void reportUnexpectedCall(const char *slot) {
  if (gRecorder == nullptr) {
    std::fputs("sim: a slot that no plug-in should call was called while no sim::Host is alive\n", stderr);
    std::abort();
  }
  // Recording comes first, so the call is already noted if the handler does not return.
  gRecorder(slot);
  if (gHandler != nullptr) gHandler(slot);
}

}  // namespace sim
