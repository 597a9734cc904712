// What `run` and `demo` set up alike before their scene: the plug-in the
// options choose, the output paths checked before any work, the outputs
// named in the request and the stream of the run's report.
#ifndef TARVELO_CLI_RUN_REQUEST_H
#define TARVELO_CLI_RUN_REQUEST_H

#include <optional>
#include <ostream>

#include "cli/options/run_options.h"
#include "cli/session/run_session.h"

namespace cli {

struct StartedRequest {
  RunRequest request;
  // std::cout, or std::cerr when an output goes to the standard output,
  // which then holds that file alone.
  std::ostream *report = nullptr;
};

// Nothing when an output path cannot be used; each fault is said on
// std::cerr.
std::optional<StartedRequest> startRequest(const RunOptions &options, const char *argv0);

}  // namespace cli

#endif
