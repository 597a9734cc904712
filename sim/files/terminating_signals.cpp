// The signals that end a program by default, and holding them.
#include "sim/files/terminating_signals.h"

#ifndef _WIN32

namespace sim {

namespace {

// Those of a fixed number whose default action is to end the program
// (with or without a core file); the real-time ones are added at run
// time, where the C library says where they start.
constexpr int kFixedSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,
                                 SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM, SIGXCPU, SIGXFSZ,
                                 SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS,
#ifdef SIGSTKFLT
                                 SIGSTKFLT,
#endif
#ifdef SIGPWR
                                 SIGPWR,
#endif
};

sigset_t makeSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kFixedSignals) sigaddset(&set, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
  return set;
}

}  // namespace

const sigset_t &terminatingSignals() {
  static const sigset_t set = makeSet();
  return set;
}

TerminatingSignalsHeld::TerminatingSignalsHeld() { sigprocmask(SIG_BLOCK, &terminatingSignals(), &before_); }

TerminatingSignalsHeld::~TerminatingSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace sim

#endif
