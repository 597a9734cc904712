// Slots of the service records that the plug-in has no business calling.
//
// The host's records hold more functions than the plug-in needs, and every
// one of them is filled, as a real host fills them.  A slot the plug-in
// should never call gets the function that Unexpected<"service: member">
// converts to: it records the call (shown in a trace, reported by tarvelo
// and failing any test that sees it) and answers zeros.
#ifndef TARVELO_SIM_UNEXPECTED_CALL_H
#define TARVELO_SIM_UNEXPECTED_CALL_H

#include <algorithm>
#include <cstddef>
#include <string>

namespace sim {

// Hands a call of the named slot to the live host's recorder
// (setUnexpectedCallRecorder), then to the process's handler
// (setUnexpectedCallHandler).  A call while no host records stops the
// process with a message.
void reportUnexpectedCall(const char *slot);

// How the live host records an unexpected call: the host sets it while it
// is alive, and sets it back to null when it goes.
using UnexpectedCallRecorder = void (*)(const char *slot);
void setUnexpectedCallRecorder(UnexpectedCallRecorder recorder) noexcept;

// Called for every unexpected call in the process, whichever host saw it;
// a test runner sets it to fail the test.  Null: none.
using UnexpectedCallHandler = void (*)(const std::string &slot);
void setUnexpectedCallHandler(UnexpectedCallHandler handler) noexcept;

// A text as a template argument: the slot's name.
template <std::size_t N>
struct SlotName {
  char text[N];
  constexpr SlotName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// Converts to a function of any signature that reports the slot.
template <SlotName Name>
struct Unexpected {
  template <class R, class... A>
  using Function = R (*)(A...);

  template <class R, class... A>
  constexpr operator Function<R, A...>() const {
    return &call<R, A...>;
  }

 private:
  template <class R, class... A>
  static R call(A...) {
    reportUnexpectedCall(Name.text);
    return R();
  }
};

}  // namespace sim

#endif
