// The report of a run as JSON (`tarvelo run --report FILE`), for scripts:
// the branch and how much of it was cloned, the bones that were not and
// why, the bones made but not finished, the warnings, every difference of
// the clones from what the mode makes of their sources, and the exit
// status.  The format is described in docs/run-report.md.
#ifndef TARVELO_CLI_RUN_REPORT_H
#define TARVELO_CLI_RUN_REPORT_H

#include <optional>
#include <string>
#include <vector>

#include "cli/report/clone_differences.h"
#include "cli/report/run_summary.h"

namespace cli {

struct ReportWarning {
  std::optional<std::string> item;  // the item it is about, where one is
  std::string text;
};

struct RunReport {
  std::optional<BranchSummary> branch;  // none: the run did not reach the walk
  std::vector<Difference> differences;
  std::vector<ReportWarning> warnings;
  std::optional<std::string> stopped;   // why the run did not reach its end
  int exit = 0;
};

// The report as JSON text, ending with a line break.  Names are UTF-8 (a
// byte that is no part of a UTF-8 character becomes U+FFFD); angles are in degrees, as in scene files; a
// number that JSON cannot hold (NaN, an infinity) is the string "nan",
// "inf" or "-inf".
std::string reportJson(const RunReport &report);

}  // namespace cli

#endif
