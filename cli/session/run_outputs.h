// The files a run writes, each that the request names: the command log,
// the trace, the scene the run left (-o), its picture and the JSON report.
// Every one is attempted and every failure said, so that a log that cannot
// be written does not leave the others unwritten; the report, written last,
// holds the exit status with those failures in it.
#ifndef TARVELO_CLI_RUN_OUTPUTS_H
#define TARVELO_CLI_RUN_OUTPUTS_H

#include <ostream>
#include <string_view>
#include <vector>

#include "cli/program/exit_status.h"
#include "cli/report/run_report.h"
#include "cli/session/run_session.h"
#include "sim/host.h"
#include "sim/scene/scene.h"

namespace cli {

// What a run leaves to write.  A plug-in that was never run sent no lines
// and left no scene: its log and trace are written empty all the same, so
// that those of an earlier run do not stay in place looking current.
struct RunResults {
  const std::vector<sim::CommandRecord> *commands = nullptr;  // none: no line was sent
  std::string_view trace;
  const sim::Scene *before = nullptr;  // both none: the plug-in was not run, and there is
  const sim::Scene *after = nullptr;   // no scene and no picture to write
};

// Writes the outputs of `request` and gives the exit status: `status`, or
// kBadUsage when an output cannot be written.  The report's exit is set.
int writeOutputs(const RunRequest &request, const RunResults &results, RunReport &report, ExitStatus status,
                 std::ostream &err);

}  // namespace cli

#endif
