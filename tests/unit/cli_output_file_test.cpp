// Output files of tarvelo: each kind of path is written the way that
// leaves what it names intact (a device stays a device, a link a link, a
// file keeps its mode and its other names), refused paths are left
// untouched, and nothing else appears in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <variant>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include "cli/output_file.h"

namespace {

namespace fs = std::filesystem;
using Way = cli::OutputPlan::Way;

std::string contents(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

std::set<std::string> namesIn(const fs::path &folder) {
  std::set<std::string> names;
  for (const auto &entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::string refusal(const std::string &path) {
  auto plan = cli::planOutput(path);
  const std::string *text = std::get_if<std::string>(&plan);
  return text != nullptr ? *text : std::string("(planned, not refused)");
}

Way way(const std::string &path) {
  auto plan = cli::planOutput(path);
  EXPECT_TRUE(std::holds_alternative<cli::OutputPlan>(plan)) << path << ": " << refusal(path);
  return std::holds_alternative<cli::OutputPlan>(plan) ? std::get<cli::OutputPlan>(plan).way : Way::Replace;
}

class OutputFile : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(testing::TempDir()) /
             (std::string("output_file_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
  }
  std::string at(const std::string &name) const { return (folder / name).string(); }

  fs::path folder;
};

TEST_F(OutputFile, ANewFileIsMadeAndNothingElse) {
  EXPECT_EQ(way(at("out.json")), Way::Replace);
  EXPECT_EQ(cli::writeOutput(at("out.json"), "new\n"), std::nullopt);
  EXPECT_EQ(contents(at("out.json")), "new\n");
  EXPECT_EQ(namesIn(folder), std::set<std::string>{"out.json"});
}

TEST_F(OutputFile, MissingFolderAndFolderAreRefusedAndNothingIsMade) {
  EXPECT_EQ(refusal(at("missing/out.json")), "its folder " + at("missing") + " does not exist");
  EXPECT_EQ(cli::writeOutput(at("missing/out.json"), "x"), "its folder " + at("missing") + " does not exist");
  fs::create_directory(folder / "sub");
  EXPECT_EQ(refusal(at("sub")), "is a folder");
  EXPECT_EQ(refusal(""), "expected a file name, got an empty text");
  EXPECT_EQ(namesIn(folder), std::set<std::string>{"sub"});
  EXPECT_TRUE(fs::is_empty(folder / "sub"));
}

TEST_F(OutputFile, DashIsTheStandardOutput) { EXPECT_EQ(way("-"), Way::StandardOutput); }

#ifndef _WIN32

mode_t modeOf(const std::string &path) {
  struct stat file {};
  EXPECT_EQ(lstat(path.c_str(), &file), 0) << path;
  return file.st_mode;
}

TEST_F(OutputFile, AnExistingFileIsReplacedAndKeepsItsMode) {
  put(at("out.json"), "an older and longer text\n");
  chmod(at("out.json").c_str(), 0640);
  EXPECT_EQ(way(at("out.json")), Way::Replace);
  EXPECT_EQ(cli::writeOutput(at("out.json"), "new\n"), std::nullopt);
  EXPECT_EQ(contents(at("out.json")), "new\n");
  EXPECT_EQ(modeOf(at("out.json")) & 07777, 0640u);
  EXPECT_EQ(namesIn(folder), std::set<std::string>{"out.json"});
}

// A name as long as the folder takes (255 bytes on most file systems): the
// new file beside it gets a name of its own that fits, and nothing is left.
TEST_F(OutputFile, ANameOfTheLongestLengthIsMadeAndReplaced) {
  const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
  ASSERT_GT(longest, 16);
  const std::string name = std::string(static_cast<std::size_t>(longest) - 5, 'a') + ".json";
  EXPECT_EQ(cli::writeOutput(at(name), "new\n"), std::nullopt);
  EXPECT_EQ(cli::writeOutput(at(name), "newer\n"), std::nullopt);
  EXPECT_EQ(contents(at(name)), "newer\n");
  EXPECT_EQ(namesIn(folder), std::set<std::string>{name});
}

TEST_F(OutputFile, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  put(at("target.json"), "old\n");
  chmod(at("target.json").c_str(), 0600);
  fs::create_symlink("target.json", folder / "link.json");
  EXPECT_EQ(cli::writeOutput(at("link.json"), "new\n"), std::nullopt);
  EXPECT_TRUE(S_ISLNK(modeOf(at("link.json"))));
  EXPECT_EQ(fs::read_symlink(folder / "link.json"), "target.json");
  EXPECT_EQ(contents(at("target.json")), "new\n");
  EXPECT_EQ(modeOf(at("target.json")) & 07777, 0600u);
  EXPECT_EQ(namesIn(folder), (std::set<std::string>{"link.json", "target.json"}));
}

TEST_F(OutputFile, ALinkToNothingMakesItsTarget) {
  fs::create_directory(folder / "sub");
  fs::create_symlink("sub/made.json", folder / "link.json");
  EXPECT_EQ(cli::writeOutput(at("link.json"), "new\n"), std::nullopt);
  EXPECT_TRUE(S_ISLNK(modeOf(at("link.json"))));
  EXPECT_EQ(contents(at("sub/made.json")), "new\n");
  fs::create_symlink("nowhere/made.json", folder / "lost.json");
  EXPECT_EQ(refusal(at("lost.json")), "its folder " + at("nowhere") + " does not exist");
}

TEST_F(OutputFile, AFileWithSeveralNamesIsWrittenInPlaceUnderAllOfThem) {
  put(at("one.json"), "an older and longer text\n");
  fs::create_hard_link(folder / "one.json", folder / "two.json");
  EXPECT_EQ(way(at("one.json")), Way::InPlace);
  EXPECT_EQ(cli::writeOutput(at("one.json"), "new\n"), std::nullopt);
  EXPECT_EQ(contents(at("two.json")), "new\n");
  EXPECT_EQ(fs::hard_link_count(folder / "one.json"), 2u);
  EXPECT_EQ(namesIn(folder), (std::set<std::string>{"one.json", "two.json"}));
}

TEST_F(OutputFile, AFifoIsWrittenInPlaceAndStaysAFifo) {
  ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
  EXPECT_EQ(way(at("pipe")), Way::InPlace);
  std::string read;
  std::thread reader([&] { read = contents(at("pipe")); });
  EXPECT_EQ(cli::writeOutput(at("pipe"), "through the pipe\n"), std::nullopt);
  reader.join();
  EXPECT_EQ(read, "through the pipe\n");
  EXPECT_TRUE(S_ISFIFO(modeOf(at("pipe"))));
  EXPECT_EQ(namesIn(folder), std::set<std::string>{"pipe"});
}

// Devices of the test's own (the null and full devices, 1:3 and 1:7), so
// that a fault could never replace the system's /dev/null.
TEST_F(OutputFile, ACharacterDeviceIsWrittenInPlaceAndStaysADevice) {
  if (mknod(at("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      mknod(at("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "cannot make device nodes here (needs root and a file system that allows them)";
  int probe = open(at("null").c_str(), O_WRONLY);
  if (probe < 0) GTEST_SKIP() << "device nodes cannot be opened here (a nodev file system)";
  close(probe);
  EXPECT_EQ(way(at("null")), Way::InPlace);
  EXPECT_EQ(cli::writeOutput(at("null"), "gone\n"), std::nullopt);
  EXPECT_EQ(cli::writeOutput(at("full"), "no room\n"), "cannot write the file: No space left on device");
  EXPECT_TRUE(S_ISCHR(modeOf(at("null"))));
  EXPECT_TRUE(S_ISCHR(modeOf(at("full"))));
  EXPECT_EQ(namesIn(folder), (std::set<std::string>{"full", "null"}));
}

TEST_F(OutputFile, TheFileOfTheStandardOutputIsWrittenThroughIt) {
  const int saved = dup(STDOUT_FILENO);
  std::fflush(stdout);
  int file = open(at("redirected.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  dup2(file, STDOUT_FILENO);
  close(file);
  const Way planned = way(at("redirected.txt"));
  dup2(saved, STDOUT_FILENO);
  close(saved);
  EXPECT_EQ(planned, Way::StandardOutput);
}

TEST_F(OutputFile, ASocketIsRefused) {
  const std::string path = at("socket");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
  EXPECT_EQ(refusal(path), "is neither a file, a character device nor a FIFO");
  close(fd);
}

// A node of its own that is never opened: a fault cannot reach a disk.
TEST_F(OutputFile, ABlockDeviceIsRefused) {
  if (mknod(at("disk").c_str(), S_IFBLK | 0600, makedev(7, 200)) != 0) GTEST_SKIP() << "cannot make device nodes here";
  EXPECT_EQ(refusal(at("disk")), "is a block device; tarvelo writes no disk");
  EXPECT_TRUE(S_ISBLK(modeOf(at("disk"))));
}

// A read-only file: root may write it, as the shell's `>` lets root, and
// it keeps its mode; anyone else is refused and the file stays as it was.
TEST_F(OutputFile, AReadOnlyFileKeepsItsModeAndOnlyRootWritesIt) {
  put(at("locked.json"), "old\n");
  chmod(at("locked.json").c_str(), 0444);
  if (geteuid() == 0) {
    EXPECT_EQ(cli::writeOutput(at("locked.json"), "new\n"), std::nullopt);
    EXPECT_EQ(contents(at("locked.json")), "new\n");
  } else {
    EXPECT_EQ(cli::writeOutput(at("locked.json"), "new\n"), "is read-only; it was not written");
    EXPECT_EQ(contents(at("locked.json")), "old\n");
  }
  EXPECT_EQ(modeOf(at("locked.json")) & 07777, 0444u);
  EXPECT_EQ(namesIn(folder), std::set<std::string>{"locked.json"});
}

// The same as an ordinary user (nobody), from a child process that gives
// up root; skipped when the tests do not run as root.
TEST_F(OutputFile, AsAnOrdinaryUserAReadOnlyOrAnotherUsersFileIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "not root: the test above ran as an ordinary user already";
  constexpr uid_t kNobody = 65534;
  put(at("locked.json"), "old\n");
  chmod(at("locked.json").c_str(), 0444);
  chown(at("locked.json").c_str(), kNobody, kNobody);
  put(at("roots.json"), "root's\n");
  chmod(at("roots.json").c_str(), 0644);
  chmod(folder.c_str(), 0777);
  EXPECT_EXIT(
      {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) std::_Exit(10);
        if (cli::writeOutput(at("locked.json"), "new\n") != "is read-only; it was not written") std::_Exit(11);
        if (cli::writeOutput(at("roots.json"), "new\n") != "cannot be written: Permission denied") std::_Exit(12);
        if (cli::writeOutput(at("mine.json"), "new\n")) std::_Exit(13);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(contents(at("locked.json")), "old\n");
  EXPECT_EQ(modeOf(at("locked.json")) & 07777, 0444u);
  EXPECT_EQ(contents(at("roots.json")), "root's\n");
  EXPECT_EQ(contents(at("mine.json")), "new\n");
  EXPECT_EQ(namesIn(folder), (std::set<std::string>{"locked.json", "mine.json", "roots.json"}));
}

// Root replacing another user's file gives the new file that user.
TEST_F(OutputFile, RootKeepsTheOwnerOfAReplacedFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can own files of others";
  put(at("theirs.json"), "old\n");
  ASSERT_EQ(chown(at("theirs.json").c_str(), 65534, 65534), 0);
  EXPECT_EQ(cli::writeOutput(at("theirs.json"), "new\n"), std::nullopt);
  struct stat file {};
  ASSERT_EQ(stat(at("theirs.json").c_str(), &file), 0);
  EXPECT_EQ(file.st_uid, 65534u);
  EXPECT_EQ(file.st_gid, 65534u);
  EXPECT_EQ(contents(at("theirs.json")), "new\n");
}

#else

TEST_F(OutputFile, AReadOnlyFileIsRefusedAndStaysAsItWas) {
  put(at("locked.json"), "old\n");
  fs::permissions(at("locked.json"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(cli::writeOutput(at("locked.json"), "new\n"), "is read-only; it was not written");
  EXPECT_EQ(contents(at("locked.json")), "old\n");
  fs::permissions(at("locked.json"), fs::perms::owner_write, fs::perm_options::add);
}

#endif

}  // namespace
