// Options of `tarvelo run` that meet in the panel.  The panel plays the
// options first, in its row order, then the keys of --keys: a key that
// closes the panel contradicts --cancel and is refused; a key that changes
// what an option set is played as documented, with a note; so is a
// --replace without --with, which removes its text from the names.
#ifndef TARVELO_CLI_OPTION_CHECKS_H
#define TARVELO_CLI_OPTION_CHECKS_H

#include <string>
#include <vector>

#include "cli/options/run_options.h"

namespace cli {

struct OptionCheck {
  std::vector<std::string> refusals;  // each makes the command line bad usage
  std::vector<std::string> notes;     // printed, and the run goes on
};

OptionCheck checkPanelOptions(const RunOptions &options);

}  // namespace cli

#endif
