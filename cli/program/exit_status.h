// The exit statuses of the tarvelo command.
#ifndef TARVELO_CLI_EXIT_STATUS_H
#define TARVELO_CLI_EXIT_STATUS_H

namespace cli {

enum ExitStatus : int {
  kRunCompleted = 0,  // the run went through to its end
  kPluginFailed = 1,  // the plug-in could not be loaded, or its activation failed
  kBadUsage = 2,      // bad command line, bad scene file, or an output that cannot be written
  kRunStopped = 3     // the plug-in stopped the run: a message, a question answered no, the panel not accepted
};

}  // namespace cli

#endif
