// The progress line of a long run: nothing in the first second or off a
// terminal, then "cloning: N of M bones" redrawn over itself at most every
// tenth of a second, and taken away whole before other text.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "cli/report/run_progress.h"

namespace {

using namespace std::chrono_literals;

struct FakeClock {
  std::chrono::steady_clock::time_point now{};
  cli::RunProgress::Clock clock() {
    return [this] { return now; };
  }
};

TEST(RunProgress, ShowsNothingInTheFirstSecond) {
  FakeClock time;
  std::ostringstream err;
  cli::RunProgress progress(err, true, 12, time.clock());
  time.now += 999ms;
  progress.boneCloned();
  progress.erase();
  EXPECT_EQ(err.str(), "");
}

TEST(RunProgress, ShowsNothingOffATerminal) {
  FakeClock time;
  std::ostringstream err;
  cli::RunProgress progress(err, false, 12, time.clock());
  time.now += 5s;
  progress.boneCloned();
  progress.erase();
  EXPECT_EQ(err.str(), "");
}

TEST(RunProgress, RedrawsOverItselfAndErasesWhole) {
  FakeClock time;
  std::ostringstream err;
  cli::RunProgress progress(err, true, 1200, time.clock());
  for (int i = 0; i < 8; ++i) progress.boneCloned();
  time.now += 1s;
  progress.boneCloned();  // 9: the first line
  time.now += 50ms;
  progress.boneCloned();  // 10: too soon to redraw
  time.now += 50ms;
  progress.boneCloned();  // 11
  progress.erase();
  progress.erase();       // nothing left to take away
  EXPECT_EQ(err.str(),
            "\rcloning: 9 of 1200 bones\rcloning: 11 of 1200 bones\r" + std::string(25, ' ') + "\r");
}

TEST(RunProgress, IsDrawnAgainAtOnceAfterAnErase) {
  FakeClock time;
  std::ostringstream err;
  cli::RunProgress progress(err, true, 5, time.clock());
  time.now += 2s;
  progress.boneCloned();
  progress.erase();
  time.now += 1ms;
  progress.boneCloned();  // drawn at once after an erase
  EXPECT_EQ(err.str(), "\rcloning: 1 of 5 bones\r" + std::string(21, ' ') + "\r\rcloning: 2 of 5 bones");
}

}  // namespace
