// No exception leaves tarvelo's main(): each is reported with its text and
// gives exit status 1, never an abort.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "cli/program/top_level.h"

namespace {

TEST(TopLevel, EveryExceptionBecomesStatusOneWithItsText) {
  std::ostringstream err;
  EXPECT_EQ(cli::runGuarded([] { return 3; }, err), 3);
  EXPECT_EQ(cli::runGuarded([]() -> int { throw std::bad_alloc(); }, err), 1);
  EXPECT_EQ(cli::runGuarded([]() -> int { throw std::out_of_range("number out of range: 1e400"); }, err), 1);
  EXPECT_EQ(cli::runGuarded([]() -> int { throw std::runtime_error("cannot read \x1b[2Jscene\n.json"); }, err), 1);
  EXPECT_EQ(cli::runGuarded([]() -> int { throw 42; }, err), 1);
  EXPECT_EQ(err.str(),
            "tarvelo: out of memory\n"
            "tarvelo: number out of range: 1e400\n"
            "tarvelo: cannot read \\x1B[2Jscene\\n.json\n"
            "tarvelo: stopped by an error of unknown kind\n");
}

// A report lost on the standard output is no success: the failure is said,
// and a status that already tells of a failure is kept.
TEST(TopLevel, ALostStandardOutputTurnsSuccessIntoStatusTwo) {
  std::ostringstream written, lost, err;
  lost.setstate(std::ios::badbit);
  EXPECT_EQ(cli::finishOutput(0, written, err), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(cli::finishOutput(0, lost, err), 2);
  EXPECT_EQ(cli::finishOutput(3, lost, err), 3);
  EXPECT_EQ(err.str(),
            "tarvelo: cannot write the standard output; what the command printed there is lost\n"
            "tarvelo: cannot write the standard output; what the command printed there is lost\n");
}

#ifndef _WIN32

// `tarvelo tree big.json | head -1`: the reader of the standard output has
// gone.  With tarvelo's signal settings the writes fail (EPIPE) instead of
// ending the program by SIGPIPE, and the run ends with status 2 and says
// why.
TEST(TopLevel, AClosedStandardOutputEndsWithStatusTwoAndAMessage) {
  EXPECT_EXIT(
      {
        cli::ignoreWriteSignals();
        int ends[2];
        if (pipe(ends) != 0) std::_Exit(10);
        close(ends[0]);
        dup2(ends[1], STDOUT_FILENO);
        std::cout << std::string(1 << 20, 'x') << std::endl;
        std::_Exit(cli::finishOutput(0, std::cout, std::cerr));
      },
      testing::ExitedWithCode(2),
      "^tarvelo: cannot write the standard output; what the command printed there is lost\n$");
}

#endif

}  // namespace
