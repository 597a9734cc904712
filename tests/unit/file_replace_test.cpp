// Replacing a file: the new text lands in place of the old file, and a write
// that fails leaves the old file as it was, with no stray file beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

#include "cli/output_file.h"
#include "sim/files/file_replace.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
  void SetUp() override {
    std::string name = std::string("file_replace_") + testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char &c : name)
      if (c == '/') c = '_';
    folder = fs::path(testing::TempDir()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(FileReplaceTest, ReplacesAnExistingFileAndLeavesNothingElse) {
  const fs::path target = folder / "scene.json";
  put(target, "an older and longer text\n");
  EXPECT_EQ(sim::replaceFile(target, "new\n"), std::nullopt);
  EXPECT_EQ(contents(target), "new\n");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"scene.json"});
}

TEST_F(FileReplaceTest, MakesAFileThatWasNotThere) {
  const fs::path target = folder / "command.log";
  EXPECT_EQ(sim::replaceFile(target, ""), std::nullopt);
  EXPECT_TRUE(fs::is_regular_file(target));
  EXPECT_EQ(contents(target), "");
}

TEST_F(FileReplaceTest, AFolderThatIsNotThereIsAnError) {
  EXPECT_EQ(sim::replaceFile(folder / "missing" / "command.log", "x\n"), "cannot make a new file in its folder");
  EXPECT_TRUE(namesIn(folder).empty());
}

#ifndef _WIN32

// A write that fails part way, as on a full disk: the process may write no
// file beyond a few bytes, so the new text cannot be written whole.
struct FailingWrite {
  const char *name;
  std::function<bool(const fs::path &)> write;  // true when the writer reported the failure
};

class FailedWriteTest : public FileReplaceTest, public testing::WithParamInterface<FailingWrite> {};

TEST_P(FailedWriteTest, KeepsTheFileThatWasThere) {
  const fs::path target = folder / "scene.json";
  const std::string original = "{\"items\": []}\n";
  put(target, original);

  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 16;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool reported = GetParam().write(target);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(reported);
  EXPECT_EQ(contents(target), original);
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"scene.json"});
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FailedWriteTest,
    testing::Values(FailingWrite{"replaceFile",
                                 [](const fs::path &target) {
                                   return sim::replaceFile(target, std::string(64, 'x')).has_value();
                                 }},
                    // tarvelo's output files (-o, --log, --trace), which replace a plain file.
                    FailingWrite{"writeOutput",
                                 [](const fs::path &target) {
                                   return cli::writeOutput(target.string(), std::string(64, 'x')).has_value();
                                 }}),
    [](const testing::TestParamInfo<FailingWrite> &info) { return std::string(info.param.name); });

#endif

}  // namespace
