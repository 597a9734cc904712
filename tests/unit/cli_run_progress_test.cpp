// The progress line of a long run: nothing in the first second or off a
// terminal, then "cloning: N of M bones" redrawn over itself at most every
// tenth of a second, and taken away whole before other text.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "cli/program/terminal.h"
#include "cli/report/run_progress.h"

#ifndef _WIN32
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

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

// A terminal narrower than the line: the short form, cut where even that
// is too wide, never reaching the last column; a line that shrank blanks
// what is left of the wider one.
struct Width {
  const char *name;
  unsigned columns;
  const char *line;
};

class ProgressWidth : public testing::TestWithParam<Width> {};

TEST_P(ProgressWidth, FitsShortOfTheLastColumn) {
  FakeClock time;
  std::ostringstream err;
  cli::RunProgress progress(err, true, 5000, time.clock(), [] { return GetParam().columns; });
  for (int i = 0; i < 1199; ++i) progress.boneCloned();
  time.now += 1s;
  progress.boneCloned();
  const std::string line = GetParam().line;
  EXPECT_EQ(err.str(), line.empty() ? "" : "\r" + line);
}

INSTANTIATE_TEST_SUITE_P(Columns, ProgressWidth,
                         testing::Values(Width{"Unknown", 0, "cloning: 1200 of 5000 bones"},
                                         Width{"Wide", 80, "cloning: 1200 of 5000 bones"},
                                         Width{"JustWideEnough", 28, "cloning: 1200 of 5000 bones"},
                                         Width{"OneShort", 27, "1200/5000"},
                                         Width{"Short", 10, "1200/5000"},
                                         Width{"Narrow", 5, "1200"},
                                         Width{"OneColumn", 1, ""}),
                         [](const testing::TestParamInfo<Width> &info) { return std::string(info.param.name); });

TEST(RunProgress, ALineThatNarrowedWithTheTerminalBlanksTheRest) {
  FakeClock time;
  std::ostringstream err;
  unsigned columns = 80;
  cli::RunProgress progress(err, true, 5000, time.clock(), [&] { return columns; });
  time.now += 1s;
  progress.boneCloned();
  columns = 12;
  time.now += 100ms;
  progress.boneCloned();
  EXPECT_EQ(err.str(), "\rcloning: 1 of 5000 bones\r2/5000" + std::string(5, ' ') + "\r2/5000");
}

#ifndef _WIN32
// The width is the terminal's own, as it is at the moment.
TEST(RunProgress, TheWidthIsTheTerminalsOfStandardError) {
  int master = -1, terminal = -1;
  winsize size{};
  size.ws_col = 30;
  size.ws_row = 5;
  ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, &size), 0);
  const int saved = dup(STDERR_FILENO);
  dup2(terminal, STDERR_FILENO);
  const unsigned thirty = cli::standardErrorColumns();
  size.ws_col = 12;
  ioctl(terminal, TIOCSWINSZ, &size);
  const unsigned twelve = cli::standardErrorColumns();
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(master);
  close(terminal);
  EXPECT_EQ(thirty, 30u);
  EXPECT_EQ(twelve, 12u);
}
#endif

}  // namespace
