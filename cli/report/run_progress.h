// The progress of a long run on a terminal: "cloning: 1200 of 5000
// bones" on one line of standard error, redrawn as the creation lines
// arrive, once the run has taken about a second; nothing for a shorter
// run or when standard error is not a terminal.  The line fits the
// terminal's width as it is at each redraw, short of its last column (where
// a terminal would wrap it, and each redraw leave a copy above): in a
// narrow one as "1200/5000", cut when even that does not fit.
#ifndef TARVELO_CLI_RUN_PROGRESS_H
#define TARVELO_CLI_RUN_PROGRESS_H

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "cli/program/terminal.h"

namespace cli {

class RunProgress {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // The terminal's width in columns; 0 when it does not say.
  using Columns = std::function<unsigned()>;

  // Shows nothing unless `terminal`.  `total`: the bones of the branch.
  RunProgress(std::ostream &err, bool terminal, std::size_t total,
              Clock clock = [] { return std::chrono::steady_clock::now(); }, Columns columns = standardErrorColumns);

  // A creation line was accepted: one more bone cloned.
  void boneCloned();
  // Takes the line away, so that other text can be written; the next
  // redraw brings it back.
  void erase();

 private:
  std::ostream &err_;
  bool terminal_;
  std::size_t total_;
  std::size_t cloned_ = 0;
  Clock clock_;
  Columns columns_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point drawn_{};
  std::size_t shownWidth_ = 0;  // 0: no line shown
};

}  // namespace cli

#endif
