// Catching what nothing else caught.
#include "cli/program/top_level.h"

#include <csignal>
#include <exception>
#include <new>

#include "cli/text/display_text.h"
#include "cli/program/exit_status.h"

namespace cli {

int runGuarded(const std::function<int()> &command, std::ostream &err) noexcept {
  // Reporting must not throw in turn: a failed stream only sets its state.
  try {
    return command();
  } catch (const std::bad_alloc &) {
    err << "tarvelo: out of memory\n";
  } catch (const std::exception &error) {
    // The text may quote a path or a name, so it is shown escaped like
    // every other; should even that fail, the error is still named.
    try {
      err << "tarvelo: " << displayText(error.what()) << '\n';
    } catch (...) {
      err << "tarvelo: stopped by an error whose text cannot be shown\n";
    }
  } catch (...) {
    err << "tarvelo: stopped by an error of unknown kind\n";
  }
  return kPluginFailed;
}

int finishOutput(int status, std::ostream &out, std::ostream &err) noexcept {
  out.flush();
  if (!out.fail()) return status;
  err << "tarvelo: cannot write the standard output; what the command printed there is lost\n";
  return status == kRunCompleted ? kBadUsage : status;
}

void ignoreWriteSignals() noexcept {
#ifndef _WIN32
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace cli
