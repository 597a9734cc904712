// The progress of a long run on a terminal: "cloning: 1200 of 5000
// bones" on one line of standard error, redrawn as the creation lines
// arrive, once the run has taken about a second; nothing for a shorter
// run or when standard error is not a terminal.
#ifndef TARVELO_CLI_RUN_PROGRESS_H
#define TARVELO_CLI_RUN_PROGRESS_H

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace cli {

class RunProgress {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Shows nothing unless `terminal`.  `total`: the bones of the branch.
  RunProgress(std::ostream &err, bool terminal, std::size_t total,
              Clock clock = [] { return std::chrono::steady_clock::now(); });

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
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point drawn_{};
  std::size_t shownWidth_ = 0;  // 0: no line shown
};

}  // namespace cli

#endif
