// The signals whose default action ends the program: all but SIGKILL and
// SIGSTOP, which no program can catch or hold, the real-time ones
// included.  A program that writes a file beside its target removes that
// file when one of them arrives (sim/files/temporary_file.h), and one that
// rewrites a file in place holds them while it writes, so that the file
// is never left half old, half new.  POSIX systems only.
#ifndef TARVELO_SIM_TERMINATING_SIGNALS_H
#define TARVELO_SIM_TERMINATING_SIGNALS_H

#ifndef _WIN32

#include <csignal>

namespace sim {

// The set of them (SIGPIPE and SIGXFSZ among them, which tarvelo ignores
// so that a write fails instead: an ignored signal is left ignored).
const sigset_t &terminatingSignals();

// Holds the terminating signals for as long as it lives: one that arrives
// meanwhile is delivered when it ends, with the action then in place.
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld();
  ~TerminatingSignalsHeld();
  TerminatingSignalsHeld(const TerminatingSignalsHeld &) = delete;
  TerminatingSignalsHeld &operator=(const TerminatingSignalsHeld &) = delete;

 private:
  sigset_t before_;
};

}  // namespace sim

#endif

#endif
