// One run as it goes: the plug-in's command lines printed as they arrive
// (unless quiet), its messages said, the progress line of a long run, the
// trace when one is asked for, and what the run showed (RunEvents).  The
// host calls back into tarvelo from inside the plug-in, whose C frames no
// exception may unwind through: the first exception of a callback is kept
// and thrown again once the plug-in has returned.
#ifndef TARVELO_CLI_RUN_WATCH_H
#define TARVELO_CLI_RUN_WATCH_H

#include <cstddef>
#include <exception>
#include <optional>
#include <ostream>
#include <string>

#include "cli/report/run_progress.h"
#include "cli/report/run_trace.h"
#include "cli/session/run_end.h"
#include "cli/text/display_text.h"
#include "sim/host.h"

namespace cli {

class RunWatch {
 public:
  // `branchBones`: the bones of the branch to clone, for the progress line;
  // `quiet`: no command lines; `tracing`: a trace is kept.
  RunWatch(std::size_t branchBones, bool quiet, bool tracing, unsigned build, std::ostream &out, std::ostream &err);

  // The host's options, with the answers to questions guarded.
  sim::HostOptions guarded(sim::HostOptions options);
  // Watches `host` from now on.
  void watch(sim::Host &host);
  // After the plug-in returned: the progress line taken away, the trace
  // finished, and the first exception of a callback thrown again.
  void finish();

  const RunEvents &events() const { return events_; }
  // The trace; empty when none is kept.
  const std::string &trace() const;

 private:
  template <class Body>
  void guard(Body &&body) noexcept {
    try {
      body();
    } catch (...) {
      if (!failure_) failure_ = std::current_exception();
    }
  }

  std::ostream &out_;
  std::ostream &err_;
  bool quiet_;
  bool tracing_;
  TextEncoding messages_;
  bool terminal_;  // standard error is a terminal
  RunProgress progress_;
  // Command lines printed on the terminal of the progress line go below it.
  bool linesOnTerminal_;
  std::optional<RunTrace> trace_;
  RunEvents events_;
  std::exception_ptr failure_;
};

}  // namespace cli

#endif
