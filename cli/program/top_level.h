// The last line of defence of the tarvelo command: no exception leaves
// main(), so that no failure ends in an abort, whose status (134, or 3
// under wine) would read as another outcome.
#ifndef TARVELO_CLI_TOP_LEVEL_H
#define TARVELO_CLI_TOP_LEVEL_H

#include <functional>
#include <ostream>

namespace cli {

// Runs the command and gives its exit status; an exception that leaves it
// is reported to `err` with its text and gives kPluginFailed (1).
int runGuarded(const std::function<int()> &command, std::ostream &err) noexcept;

// The status once the command's standard output is flushed: a report that
// could not be written (a closed stream, a full disk) turns a success into
// kBadUsage (2), as an output file that cannot be written does, and is
// said on `err`; a failure's own status stays.
int finishOutput(int status, std::ostream &out, std::ostream &err) noexcept;

// Ignores the signals by which a write ends the program silently, so that
// the write fails instead and is reported like any other: SIGPIPE, for a
// standard output or a FIFO whose reader has gone (`tarvelo tree ... |
// head -1`), and SIGXFSZ, for a file beyond the size limit of the process
// (ulimit -f).  No such signals on Windows.
void ignoreWriteSignals() noexcept;

}  // namespace cli

#endif
