// Replacing a file: the new text lands in place of the old file, and a write
// that fails, a new file that cannot keep the old one's protections and a
// signal that ends the program leave the old file as it was, with no stray
// file beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "cli/outputs/output_file.h"
#include "cli/program/top_level.h"
#include "sim/files/file_replace.h"
#include "sim/files/temporary_file.h"
#ifndef _WIN32
#include "sim/files/descriptor.h"
#include "sim/files/terminating_signals.h"
#endif

#include "support/file_contents.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

using testfiles::contents;

void put(const fs::path &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> namesIn(const fs::path &folder) {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

// An empty folder of the test's own.
class FileReplaceTest : public testing::Test {
 protected:
  void SetUp() override { folder = testfiles::freshTestFolder("file_replace_"); }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

using Kind = sim::ReplaceResult::Kind;

#ifdef _WIN32
sim::ReplaceResult replaced(const fs::path &target, std::string_view text) { return sim::replaceFile(target, text); }
#else
// Replaces the file at `target` as it is now, or makes it.
sim::ReplaceResult replaced(const fs::path &target, std::string_view text) {
  const sim::Descriptor folder(open(target.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat old {};
  const bool exists = lstat(target.c_str(), &old) == 0;
  return sim::replaceFile(folder.get(), target.filename().string(), exists ? &old : nullptr, text);
}
#endif

TEST_F(FileReplaceTest, ReplacesAnExistingFileAndLeavesNothingElse) {
  const fs::path target = folder / "scene.json";
  put(target, "an older and longer text\n");
  EXPECT_EQ(replaced(target, "new\n").kind, Kind::Replaced);
  EXPECT_EQ(contents(target), "new\n");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"scene.json"});
}

TEST_F(FileReplaceTest, MakesAFileThatWasNotThere) {
  const fs::path target = folder / "command.log";
  EXPECT_EQ(replaced(target, "").kind, Kind::Replaced);
  EXPECT_TRUE(fs::is_regular_file(target));
  EXPECT_EQ(contents(target), "");
}

// A text larger than a write call is given (a mebibyte), in one piece:
// every byte lands in its place.
TEST_F(FileReplaceTest, WritesATextOfSeveralMebibytesWhole) {
  const fs::path target = folder / "scene.lws";
  std::string text((std::size_t{3} << 20) + 5, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
  EXPECT_EQ(replaced(target, text).kind, Kind::Replaced);
  EXPECT_EQ(contents(target), text);
}

#ifdef _WIN32

TEST_F(FileReplaceTest, AFolderThatIsNotThereIsAnError) {
  const sim::ReplaceResult result = sim::replaceFile(folder / "missing" / "command.log", "x\n");
  EXPECT_EQ(result.kind, Kind::Failed);
  EXPECT_EQ(result.reason.rfind("cannot make a new file in its folder: ", 0), 0u) << result.reason;
  EXPECT_TRUE(namesIn(folder).empty());
}

// The console's events end the program with the status that says how,
// and the new file beside the target is gone: Ctrl-C as SIGINT's 130,
// Ctrl-Break and the console's closing by the signals of their own.
struct ConsoleEvent {
  const char *name;
  unsigned long event;
  int status;
};

class ConsoleEventTest : public FileReplaceTest, public testing::WithParamInterface<ConsoleEvent> {};

TEST_P(ConsoleEventTest, RemovesTheNewFileAndEndsWithTheEventsStatus) {
  const fs::path target = folder / "out.json";
  EXPECT_EXIT(
      {
        sim::TemporaryFile file(target);
        if (!file.made() || !file.write("half of it") || !fs::exists(file.path())) std::_Exit(10);
        sim::endOnConsoleEvent(GetParam().event);
      },
      testing::ExitedWithCode(GetParam().status), "");
  EXPECT_TRUE(namesIn(folder).empty());
}

INSTANTIATE_TEST_SUITE_P(Events, ConsoleEventTest,
                         testing::Values(ConsoleEvent{"ControlC", CTRL_C_EVENT, 130},
                                         ConsoleEvent{"ControlBreak", CTRL_BREAK_EVENT, 149},
                                         ConsoleEvent{"Close", CTRL_CLOSE_EVENT, 143},
                                         ConsoleEvent{"Shutdown", CTRL_SHUTDOWN_EVENT, 143}),
                         [](const testing::TestParamInfo<ConsoleEvent> &info) { return std::string(info.param.name); });

// A file that is given up (a failed write) is removed when it is closed,
// and a renamed one stays.
TEST_F(FileReplaceTest, AGivenUpFileIsRemovedAndARenamedOneStays) {
  const fs::path target = folder / "out.json";
  {
    sim::TemporaryFile file(target);
    ASSERT_TRUE(file.made());
    EXPECT_TRUE(file.write("given up"));
    sim::TemporaryFile second(target);
    EXPECT_FALSE(second.made());
    EXPECT_EQ(second.error(), static_cast<unsigned long>(ERROR_BUSY));
  }
  EXPECT_TRUE(namesIn(folder).empty());
  {
    sim::TemporaryFile file(target);
    ASSERT_TRUE(file.made());
    EXPECT_TRUE(file.write("kept"));
    EXPECT_EQ(file.renameOver(target), 0u);
  }
  EXPECT_EQ(contents(target), "kept");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"out.json"});
}

#else

// Another user's swap between the plan and the rename: a file that took
// the planned one's name, or one made where none was planned, is left as
// it is, and the new file is taken away.
TEST_F(FileReplaceTest, AFileThatTookThePlannedOnesNameIsLeftAsItIs) {
  const fs::path target = folder / "scene.json";
  put(target, "planned\n");
  struct stat planned {};
  ASSERT_EQ(stat(target.c_str(), &planned), 0);
  put(folder / "other", "swapped in\n");
  fs::rename(folder / "other", target);
  const sim::Descriptor opened(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  const sim::ReplaceResult result = sim::replaceFile(opened.get(), "scene.json", &planned, "new\n");
  EXPECT_EQ(result.kind, Kind::Failed);
  EXPECT_EQ(result.reason, "was replaced by another file while it was being written; it was left as it is");
  EXPECT_EQ(contents(target), "swapped in\n");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"scene.json"});
}

TEST_F(FileReplaceTest, AFileMadeWhereNoneWasPlannedIsLeftAsItIs) {
  const fs::path target = folder / "scene.json";
  put(target, "made meanwhile\n");
  const sim::Descriptor opened(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  const sim::ReplaceResult result = sim::replaceFile(opened.get(), "scene.json", nullptr, "new\n");
  EXPECT_EQ(result.kind, Kind::Failed);
  EXPECT_EQ(result.reason, "was made by another while it was being written; it was left as it is");
  EXPECT_EQ(contents(target), "made meanwhile\n");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"scene.json"});
}

#endif

#ifndef _WIN32

// A write that fails part way, as on a full disk: the process may write no
// file beyond a few bytes, so the new text cannot be written whole.  Run
// in a child process with tarvelo's signal settings, under which the size
// limit is a write error (EFBIG) and not death by SIGXFSZ.
struct FailingWrite {
  const char *name;
  std::function<std::optional<std::string>(const fs::path &)> write;  // what the writer reported
  const char *reported;
  bool secondName;  // the target has a second name, and is written in place
};

class FailedWriteTest : public FileReplaceTest, public testing::WithParamInterface<FailingWrite> {};

TEST_P(FailedWriteTest, KeepsTheFileThatWasThere) {
  const fs::path target = folder / "scene.json";
  const std::string original = "{\"items\": []}\n";
  put(target, original);
  std::vector<std::string> names{"scene.json"};
  if (GetParam().secondName) {
    fs::create_hard_link(target, folder / "second.json");
    names.push_back("second.json");
  }
  const std::string reported = GetParam().reported;
  EXPECT_EXIT(
      {
        cli::ignoreWriteSignals();
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        small.rlim_cur = 16;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) std::_Exit(10);
        const std::optional<std::string> got = GetParam().write(target);
        setrlimit(RLIMIT_FSIZE, &before);  // for the message below
        std::fprintf(stderr, "reported: %s\n", got.value_or("nothing").c_str());
        std::_Exit(got == reported ? 0 : 11);
      },
      testing::ExitedWithCode(0), "reported: " + reported);
  EXPECT_EQ(contents(target), original);
  std::vector<std::string> left = namesIn(folder);
  std::sort(left.begin(), left.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(left, names);
}

std::optional<std::string> writtenByOutput(const fs::path &target) {
  return cli::writeOutput(target.string(), std::string(64, 'x'));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FailedWriteTest,
    testing::Values(FailingWrite{"replaceFile",
                                 [](const fs::path &target) -> std::optional<std::string> {
                                   sim::ReplaceResult result = replaced(target, std::string(64, 'x'));
                                   if (result.kind == Kind::Replaced) return std::nullopt;
                                   return result.reason;
                                 },
                                 "cannot write the file: File too large", false},
                    // tarvelo's output files (-o, --log, --trace), which replace a plain file,
                    FailingWrite{"writeOutput", writtenByOutput, "cannot write the file: File too large", false},
                    // and write one of several names in place, after making room for the text.
                    FailingWrite{"writeOutputInPlace", writtenByOutput,
                                 "cannot make room for the new text: File too large; the file was left as it is", true}),
    [](const testing::TestParamInfo<FailingWrite> &info) { return std::string(info.param.name); });

// A new file whose protections cannot be those of the old one (here a
// group that a user who is not a member cannot give it) is given up: the
// old file stays as it was and nothing else is left (writeOutput then
// writes the file in place, see cli_output_file_test).
TEST_F(FileReplaceTest, ANewFileThatCannotKeepTheProtectionsIsGivenUp) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the test's file to nobody and a group nobody is not in";
  constexpr uid_t kNobody = 65534;
  const fs::path target = folder / "scene.json";
  put(target, "old\n");
  ASSERT_EQ(chown(target.c_str(), kNobody, 0), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
  EXPECT_EXIT(
      {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) std::_Exit(10);
        const sim::ReplaceResult result = replaced(target, "new\n");
        std::fprintf(stderr, "%d %s\n", static_cast<int>(result.kind), result.reason.c_str());
        std::_Exit(result.kind == Kind::ProtectionsNotKept ? 0 : 11);
      },
      testing::ExitedWithCode(0), "^2 cannot give the new file the old one's group \\(0\\): Operation not permitted\n$");
  EXPECT_EQ(contents(target), "old\n");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"scene.json"});
}

// The new file is removed when a signal whose default ends the program
// arrives while it exists, and the program ends by that signal as it
// would have; one that was ignored stays ignored, and the file is removed
// when it is given up.
class InterruptedTest : public FileReplaceTest, public testing::WithParamInterface<int> {};

TEST_P(InterruptedTest, TheNewFileIsRemovedAndTheSignalEndsTheProgram) {
  const int signal = GetParam();
  const sim::Descriptor opened(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  EXPECT_EXIT(
      {
        // The default action, which a sanitizer replaces with its own for
        // the signals of a fault.
        std::signal(signal, SIG_DFL);
        sim::TemporaryFile file(opened.get(), "out.json", 0600);
        if (file.fd() < 0 || !fs::exists(folder / file.name())) std::_Exit(10);
        std::raise(signal);
        std::_Exit(11);
      },
      testing::KilledBySignal(signal), "");
  EXPECT_TRUE(namesIn(folder).empty());
  EXPECT_EXIT(
      {
        std::signal(signal, SIG_IGN);
        {
          sim::TemporaryFile file(opened.get(), "out.json", 0600);
          std::raise(signal);
          if (!fs::exists(folder / file.name())) std::_Exit(10);
          // One at a time: a second is refused while the first exists.
          sim::TemporaryFile second(opened.get(), "out.json", 0600);
          if (second.fd() >= 0 || second.error() != EBUSY) std::_Exit(11);
        }
        std::raise(signal);
        std::_Exit(std::signal(signal, SIG_IGN) == SIG_IGN ? 0 : 12);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_TRUE(namesIn(folder).empty());
}

std::vector<int> everyTerminatingSignal() {
  std::vector<int> signals;
  for (int signal = 1; signal < NSIG; ++signal)
    if (sigismember(&sim::terminatingSignals(), signal) == 1) signals.push_back(signal);
  return signals;
}

// Every signal whose default ends a program, by its number's name.
TEST(TerminatingSignals, AreAllButKillAndStopAndThoseThatStopOrAreIgnored) {
  std::string names;
  int realTime = 0;
  for (int signal : everyTerminatingSignal()) {
    if (signal < SIGRTMIN) names += std::string(sigabbrev_np(signal)) + ' ';
    realTime += signal >= SIGRTMIN;
  }
  EXPECT_EQ(names, "HUP INT QUIT ILL TRAP ABRT BUS FPE USR1 SEGV USR2 PIPE ALRM TERM STKFLT XCPU XFSZ VTALRM PROF POLL PWR SYS ");
  EXPECT_EQ(realTime, SIGRTMAX - SIGRTMIN + 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedTest, testing::ValuesIn(everyTerminatingSignal()),
                         [](const testing::TestParamInfo<int> &info) {
                           return info.param < SIGRTMIN ? std::string(sigabbrev_np(info.param))
                                                        : "RTMIN_" + std::to_string(info.param - SIGRTMIN);
                         });

#endif

}  // namespace
