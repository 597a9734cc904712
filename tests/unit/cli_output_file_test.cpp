// Output files of tarvelo: each kind of path is written the way that
// leaves what it names intact (a device stays a device, a link a link, a
// file keeps its mode and its other names), refused paths are left
// untouched, and nothing else appears in the folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <acl/libacl.h>
#include <linux/fs.h>
#include <sys/acl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <grp.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/mount.h>
#include <pty.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include "cli/outputs/output_file.h"

#include "support/file_contents.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using Way = cli::OutputPlan::Way;

using testfiles::contents;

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

#ifndef _WIN32
// Sets or clears a file's flags of FS_IOC_SETFLAGS (chattr): gives 0, or
// the errno value of the failure.
int changeFlags(const fs::path &path, int set, int clear) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  int flags = 0;
  int code = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 ? 0 : errno;
  flags = (flags | set) & ~clear;
  if (code == 0 && ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) code = errno;
  close(fd);
  return code;
}
#endif

class OutputFile : public testing::Test {
 protected:
  void SetUp() override { folder = testfiles::freshTestFolder("output_file_"); }
  void TearDown() override {
    std::error_code ignored;
#ifndef _WIN32
    for (const fs::path &path : flagged) changeFlags(path, 0, FS_APPEND_FL | FS_IMMUTABLE_FL);
#endif
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
  }
  std::string at(const std::string &name) const { return (folder / name).string(); }

  fs::path folder;
  std::vector<fs::path> flagged;  // files given chattr flags, cleared at the end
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

ino_t inodeOf(const std::string &path) {
  struct stat file {};
  EXPECT_EQ(stat(path.c_str(), &file), 0) << path;
  return file.st_ino;
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kUsers = 100;

// Runs `write` as nobody, in a child process that gives up root, with the
// groups given; the child's status is that of `write` (0 for success).
void runAsNobody(const std::vector<gid_t> &groups, const std::function<int()> &write) {
  EXPECT_EXIT(
      {
        if (setgroups(groups.size(), groups.data()) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
          std::_Exit(100);
        std::_Exit(write());
      },
      testing::ExitedWithCode(0), "");
}

std::string aclText(const std::string &path) {
  acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (acl == nullptr) return "(no ACL)";
  char *text = acl_to_text(acl, nullptr);
  std::string result = text != nullptr ? text : "(no text)";
  acl_free(text);
  acl_free(acl);
  return result;
}

std::string attribute(const std::string &path, const char *name) {
  char value[256];
  const ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(size));
}

// A protection of the old file that the new one must keep, or else the
// file is written in place.
struct KeptProtection {
  const char *name;
  bool asNobody;  // written by nobody, owner of the old file (which root prepares)
  std::vector<gid_t> groups;  // nobody's groups
  // Gives the old file (out.json, "old\n") its protection; false when the
  // file system takes no such thing.
  std::function<bool(const std::string &folder, const std::string &target)> prepare;
  bool replaced;  // a new file took the old one's place (else it was written in place)
  std::function<void(const std::string &target)> expectKept;
};

class KeptProtectionTest : public OutputFile, public testing::WithParamInterface<KeptProtection> {};

TEST_P(KeptProtectionTest, TheFileKeepsItAndNothingElseIsLeft) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the old file its owner, group and attributes";
  const KeptProtection &row = GetParam();
  const std::string target = at("out.json");
  put(target, "old\n");
  if (row.asNobody) {
    ASSERT_EQ(chown(target.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
  }
  if (!row.prepare(folder.string(), target)) GTEST_SKIP() << "the file system takes no such protection: " << std::strerror(errno);
  const ino_t before = inodeOf(target);
  if (row.asNobody) {
    runAsNobody(row.groups, [&] { return cli::writeOutput(target, "new\n") ? 1 : 0; });
  } else {
    EXPECT_EQ(cli::writeOutput(target, "new\n"), std::nullopt);
  }
  EXPECT_EQ(contents(target), "new\n");
  EXPECT_EQ(inodeOf(target) != before, row.replaced);
  row.expectKept(target);
  EXPECT_EQ(namesIn(folder), std::set<std::string>{"out.json"});
}

bool setAcl(const std::string &path, acl_type_t type, const char *text) {
  acl_t acl = acl_from_text(text);
  const bool set = acl != nullptr && acl_set_file(path.c_str(), type, acl) == 0;
  acl_free(acl);
  return set;
}

INSTANTIATE_TEST_SUITE_P(
    Protections, KeptProtectionTest,
    testing::Values(
        // Only daemon (and the owner) may write it: the mask is not taken
        // for the group's bits of a new file.
        KeptProtection{"Acl", false, {},
                       [](const std::string &, const std::string &target) {
                         return setAcl(target, ACL_TYPE_ACCESS, "u::rw-,u:daemon:rw-,g::r--,m::rw-,o::---");
                       },
                       true,
                       [](const std::string &target) {
                         EXPECT_EQ(aclText(target), "user::rw-\nuser:daemon:rw-\ngroup::r--\nmask::rw-\nother::---\n");
                         EXPECT_EQ(modeOf(target) & 07777, 0660u);
                       }},
        // A file without an ACL gets none from its folder's default one.
        KeptProtection{"NoAclWhereTheFolderGivesOne", false, {},
                       [](const std::string &folder, const std::string &target) {
                         return chmod(target.c_str(), 0640) == 0 &&
                                setAcl(folder, ACL_TYPE_DEFAULT, "u::rwx,u:daemon:rwx,g::rwx,m::rwx,o::rwx");
                       },
                       true,
                       [](const std::string &target) {
                         EXPECT_EQ(acl_extended_file(target.c_str()), 0);
                         EXPECT_EQ(modeOf(target) & 07777, 0640u);
                       }},
        KeptProtection{"ExtendedAttributes", false, {},
                       [](const std::string &, const std::string &target) {
                         return setxattr(target.c_str(), "user.origin", "scene v1", 8, 0) == 0 &&
                                setxattr(target.c_str(), "trusted.tarvelo", "root's", 6, 0) == 0;
                       },
                       true,
                       [](const std::string &target) {
                         EXPECT_EQ(attribute(target, "user.origin"), "scene v1");
                         EXPECT_EQ(attribute(target, "trusted.tarvelo"), "root's");
                       }},
        KeptProtection{"GroupAndSetGroupBit", false, {},
                       [](const std::string &, const std::string &target) {
                         return chown(target.c_str(), 0, kNobody) == 0 && chmod(target.c_str(), 02640) == 0;
                       },
                       true,
                       [](const std::string &target) {
                         struct stat file {};
                         ASSERT_EQ(stat(target.c_str(), &file), 0);
                         EXPECT_EQ(file.st_gid, kNobody);
                         EXPECT_EQ(file.st_mode & 07777, 02640u);
                       }},
        // An ordinary user may give their file a group they are in...
        KeptProtection{"GroupOfTheUser", true, {kUsers},
                       [](const std::string &, const std::string &target) {
                         return chown(target.c_str(), kNobody, kUsers) == 0;
                       },
                       true,
                       [](const std::string &target) {
                         struct stat file {};
                         ASSERT_EQ(stat(target.c_str(), &file), 0);
                         EXPECT_EQ(file.st_gid, kUsers);
                       }},
        // ... and no other: the old file is written in place and keeps it.
        KeptProtection{"GroupOfOthers", true, {},
                       [](const std::string &, const std::string &target) {
                         return chown(target.c_str(), kNobody, 0) == 0 && chmod(target.c_str(), 0664) == 0;
                       },
                       false,
                       [](const std::string &target) {
                         struct stat file {};
                         ASSERT_EQ(stat(target.c_str(), &file), 0);
                         EXPECT_EQ(file.st_gid, 0u);
                         EXPECT_EQ(file.st_mode & 07777, 0664u);
                       }},
        // An attribute that only a privileged user may set: likewise.
        KeptProtection{"PrivilegedAttribute", true, {},
                       [](const std::string &, const std::string &target) {
                         return setxattr(target.c_str(), "security.tarvelo", "label", 5, 0) == 0;
                       },
                       false,
                       [](const std::string &target) {
                         EXPECT_EQ(attribute(target, "security.tarvelo"), "label");
                       }}),
    [](const testing::TestParamInfo<KeptProtection> &info) { return std::string(info.param.name); });

// A terminal shows an output with its control bytes escaped, as the printed
// command lines are (the terminal's line discipline turns each line end to
// CR LF); anything else gets the bytes as they are.
constexpr const char *kControlText = "a\x1B]0;owned\x07" "b\n\tc\n";
constexpr const char *kOnTerminal = "a\\x1B]0;owned\\x07b\r\n\\tc\r\n";

std::string readAll(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

// What `path` written with kControlText in a child whose standard output
// is `out` gives, read from `from` (non-blocking) once the child is done.
std::string writtenByChild(const std::string &path, int out, int from) {
  const pid_t child = fork();
  if (child == 0) {
    dup2(out, STDOUT_FILENO);
    std::_Exit(cli::writeOutput(path, kControlText) ? 1 : 0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  fcntl(from, F_SETFL, O_NONBLOCK);
  return readAll(from);
}

TEST_F(OutputFile, ATerminalShowsControlBytesEscaped) {
  int master = -1, terminal = -1;
  ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(writtenByChild("-", terminal, master), kOnTerminal);
  EXPECT_EQ(writtenByChild(ttyname(terminal), terminal, master), kOnTerminal);
  close(master);
  close(terminal);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  EXPECT_EQ(writtenByChild("-", pipeEnds[1], pipeEnds[0]), kControlText);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

// A new file gets the mode and ACL that the shell's `>` gives it (open
// with O_CREAT and 0666): the umask applies, or, in a folder with a default
// ACL, that ACL, whose mask keeps the group's write.
struct NewFileMode {
  const char *name;
  mode_t umask;
  const char *defaultAcl;  // the folder's, or null for none
  mode_t mode;             // the new file's
  const char *acl;         // its ACL as text
};

class NewFileModeTest : public OutputFile, public testing::WithParamInterface<NewFileMode> {};

TEST_P(NewFileModeTest, IsWhatTheShellGives) {
  const NewFileMode &row = GetParam();
  if (row.defaultAcl != nullptr && !setAcl(folder.string(), ACL_TYPE_DEFAULT, row.defaultAcl))
    GTEST_SKIP() << "the file system takes no default ACL: " << std::strerror(errno);
  const mode_t before = umask(row.umask);
  const std::optional<std::string> written = cli::writeOutput(at("out.json"), "new\n");
  const int shell = open(at("shell.json").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  umask(before);
  ASSERT_GE(shell, 0);
  close(shell);
  EXPECT_EQ(written, std::nullopt);
  EXPECT_EQ(modeOf(at("out.json")) & 07777, row.mode);
  EXPECT_EQ(aclText(at("out.json")), row.acl);
  EXPECT_EQ(modeOf(at("out.json")), modeOf(at("shell.json")));
  EXPECT_EQ(aclText(at("out.json")), aclText(at("shell.json")));
  EXPECT_EQ(namesIn(folder), (std::set<std::string>{"out.json", "shell.json"}));
}

constexpr const char *kDefaultAcl = "u::rwx,u:daemon:rwx,g::r-x,m::rwx,o::---";

INSTANTIATE_TEST_SUITE_P(
    Modes, NewFileModeTest,
    testing::Values(NewFileMode{"Umask022", 022, nullptr, 0644, "user::rw-\ngroup::r--\nother::r--\n"},
                    NewFileMode{"Umask077", 077, nullptr, 0600, "user::rw-\ngroup::---\nother::---\n"},
                    NewFileMode{"DefaultAclUnderUmask022", 022, kDefaultAcl, 0660,
                                "user::rw-\nuser:daemon:rwx\t#effective:rw-\ngroup::r-x\t#effective:r--\nmask::rw-\nother::---\n"},
                    NewFileMode{"DefaultAclUnderUmask077", 077, kDefaultAcl, 0660,
                                "user::rw-\nuser:daemon:rwx\t#effective:rw-\ngroup::r-x\t#effective:r--\nmask::rw-\nother::---\n"}),
    [](const testing::TestParamInfo<NewFileMode> &info) { return std::string(info.param.name); });

// Another user swaps names in a sticky folder open to all while root
// writes there: a file of theirs and a link of theirs to root's file
// (renameat2 with RENAME_EXCHANGE, in a loop).  Whatever moment the swap
// hits, root's file, in a folder only root may enter, is never touched.
struct SwappedName {
  const char *name;
  const char *swapped;  // in the sticky folder: nobody's file or folder, swapped with `link`
  bool folder;          // `swapped` is a folder (empty)
  bool secondName;      // `swapped` is a file with a second name, written in place
  const char *written;  // the path written, in the sticky folder
};

class SwappedNameTest : public OutputFile, public testing::WithParamInterface<SwappedName> {};

// Exchanges two names in a loop, as nobody, for as long as it lives.
class Swapper {
 public:
  Swapper(const std::string &a, const std::string &b) : child_(fork()) {
    if (child_ != 0) return;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) std::_Exit(100);
    for (;;) renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
  }
  ~Swapper() {
    if (child_ <= 0) return;
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  Swapper(const Swapper &) = delete;
  Swapper &operator=(const Swapper &) = delete;
  bool started() const { return child_ > 0; }

 private:
  pid_t child_;
};

TEST_P(SwappedNameTest, NeverTurnsTheWriteToAnotherFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root and the user nobody";
  constexpr int kTries = 200;
  constexpr int kMostTries = 100000;
  const SwappedName &row = GetParam();
  const fs::path privateFolder = folder / "private";
  const fs::path sticky = folder / "sticky";
  fs::create_directory(privateFolder);
  fs::create_directory(sticky);
  ASSERT_EQ(chmod(privateFolder.c_str(), 0700), 0);
  ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
  const fs::path victim = privateFolder / "victim.json";
  put(victim, "root's\n");
  ASSERT_EQ(chmod(victim.c_str(), 0600), 0);
  const fs::path swapped = sticky / row.swapped;
  if (row.folder) {
    fs::create_directory(swapped);
  } else {
    put(swapped, "nobody's\n");
    if (row.secondName) fs::create_hard_link(swapped, sticky / "second");
  }
  fs::create_symlink(row.folder ? privateFolder : victim, sticky / "link");
  for (const fs::path &path : {swapped, sticky / "link"}) ASSERT_EQ(lchown(path.c_str(), kNobody, kNobody), 0);
  if (row.secondName) {
    ASSERT_EQ(lchown((sticky / "second").c_str(), kNobody, kNobody), 0);
  }
  std::set<std::string> outcomes;
  {
    const Swapper swapper(swapped.string(), (sticky / "link").string());
    ASSERT_TRUE(swapper.started());
    // Under load the swapper may start late: the tries go on until both
    // the planned file and the swapped-in link were met.
    const auto bothMet = [&] { return outcomes.count("written") == 1 && outcomes.size() >= 2; };
    for (int attempt = 0; attempt < kTries || (!bothMet() && attempt < kMostTries); ++attempt) {
      const std::optional<std::string> failure = cli::writeOutput((sticky / row.written).string(), "root's run\n");
      outcomes.insert(failure.value_or("written"));
      ASSERT_EQ(contents(victim), "root's\n") << "attempt " << attempt;
      ASSERT_EQ(namesIn(privateFolder), std::set<std::string>{"victim.json"}) << "attempt " << attempt;
    }
  }
  std::set<std::string> expectedNames{row.swapped, "link"};
  if (row.secondName) expectedNames.insert("second");
  EXPECT_EQ(namesIn(sticky), expectedNames);
  // Both were met: the path as planned, and the link swapped in.
  EXPECT_EQ(outcomes.count("written"), 1u);
  EXPECT_GE(outcomes.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, SwappedNameTest,
    testing::Values(SwappedName{"ReplacedFile", "out.json", false, false, "out.json"},
                    SwappedName{"FileWrittenInPlace", "out.json", false, true, "out.json"},
                    SwappedName{"FolderOnTheWay", "dir", true, false, "dir/victim.json"}),
    [](const testing::TestParamInfo<SwappedName> &info) { return std::string(info.param.name); });

// A disk too full for the new text: a file written in place is refused
// before a byte of it changes (a file system of 1 MiB of the test's own).
TEST_F(OutputFile, AFullDiskFailsBeforeAFileWrittenInPlaceChanges) {
  const fs::path disk = folder / "disk";
  fs::create_directory(disk);
  if (mount("tarvelo-test", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
  const std::string old = "the old text\n";
  put(disk / "one.json", old);
  fs::create_hard_link(disk / "one.json", disk / "two.json");
  const std::optional<std::string> failure = cli::writeOutput((disk / "one.json").string(), std::string(2 << 20, 'n'));
  const std::string left = contents(disk / "two.json");
  const std::set<std::string> names = namesIn(disk);
  umount(disk.c_str());
  EXPECT_EQ(failure, "cannot make room for the new text: No space left on device; the file was left as it is");
  EXPECT_EQ(left, old);
  EXPECT_EQ(names, (std::set<std::string>{"one.json", "two.json"}));
}

// A signal that ends the program at any moment of a write leaves the old
// text whole or the new one, and nothing beside it: a replacement's new
// file is removed, and a file written in place (here one of two names)
// holds the signal until it is written.
struct CutWrite {
  const char *name;
  bool secondName;
  int signal;
};

class CutWriteTest : public OutputFile, public testing::WithParamInterface<CutWrite> {};

TEST_P(CutWriteTest, LeavesTheOldTextOrTheNew) {
  constexpr int kTries = 30;
  constexpr int kMostTries = 300;
  constexpr std::size_t kSize = 4 << 20;
  const CutWrite &row = GetParam();
  const std::string oldText(kSize, 'o');
  const std::string newText(kSize + kSize / 2, 'n');
  std::set<std::string> expectedNames{"out.json"};
  if (row.secondName) expectedNames.insert("second.json");
  std::mt19937 random(12345);
  std::set<std::string> seen;
  // Under load a write may take longer than every delay: the tries go on
  // until a signal has come too late for one, which then holds the new text.
  for (int attempt = 0; attempt < kTries || (seen.count("new") == 0 && attempt < kMostTries); ++attempt) {
    put(at("out.json"), oldText);
    if (row.secondName) fs::create_hard_link(folder / "out.json", folder / "second.json");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const std::optional<std::string> failure = cli::writeOutput(at("out.json"), newText);
      if (failure) std::fprintf(stderr, "the write failed: %s\n", failure->c_str());
      std::_Exit(failure ? 1 : 0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (20000 + 1000 * attempt)));
    kill(child, row.signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                (WIFSIGNALED(status) && WTERMSIG(status) == row.signal))
        << "attempt " << attempt << ": status " << status;
    const std::string text = contents(at("out.json"));
    ASSERT_TRUE(text == oldText || text == newText) << "attempt " << attempt << ": " << text.size() << " bytes, from " << text.front() << " to " << text.back();
    seen.insert(text == oldText ? "old" : "new");
    if (row.secondName) {
      ASSERT_EQ(contents(at("second.json")), text);
    }
    ASSERT_EQ(namesIn(folder), expectedNames) << "attempt " << attempt;
    fs::remove(folder / "second.json");
  }
  EXPECT_EQ(seen.count("new"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Signals, CutWriteTest,
                         testing::Values(CutWrite{"ReplacedByInterrupt", false, SIGINT},
                                         CutWrite{"ReplacedByQuit", false, SIGQUIT},
                                         CutWrite{"InPlaceByInterrupt", true, SIGINT},
                                         CutWrite{"InPlaceByTerminate", true, SIGTERM}),
                         [](const testing::TestParamInfo<CutWrite> &info) { return std::string(info.param.name); });

// An append-only or immutable file (chattr +a, +i) is refused before the
// run, as nothing may rewrite it; in such a folder an existing file is
// written in place and a new one is refused, as no new file could be
// renamed there.
struct Flagged {
  const char *name;
  int flag;
  bool onFolder;
  const char *refusal;  // the target's, or the new file's in the folder
};

class FlaggedTest : public OutputFile, public testing::WithParamInterface<Flagged> {};

TEST_P(FlaggedTest, IsRefusedOrWrittenInPlaceBeforeAnythingChanges) {
  const Flagged &row = GetParam();
  const std::string target = at("out.json");
  put(target, "old\n");
  const fs::path flaggedPath = row.onFolder ? folder : fs::path(target);
  const int code = changeFlags(flaggedPath, row.flag, 0);
  if (code == EPERM) GTEST_SKIP() << "setting the flag needs root (CAP_LINUX_IMMUTABLE)";
  if (code != 0) GTEST_SKIP() << "the file system refuses the flag: " << std::strerror(code);
  flagged.push_back(flaggedPath);
  const ino_t before = inodeOf(target);
  if (row.onFolder) {
    EXPECT_EQ(way(target), Way::InPlace);
    EXPECT_EQ(cli::writeOutput(target, "new\n"), std::nullopt);
    EXPECT_EQ(contents(target), "new\n");
    EXPECT_EQ(refusal(at("new.json")), "cannot make a file in the folder " + folder.string() + ": " + row.refusal);
  } else {
    EXPECT_EQ(refusal(target), row.refusal);
    EXPECT_EQ(cli::writeOutput(target, "new\n"), row.refusal);
    EXPECT_EQ(contents(target), "old\n");
  }
  EXPECT_EQ(inodeOf(target), before);
  EXPECT_EQ(namesIn(folder), std::set<std::string>{"out.json"});
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FlaggedTest,
    testing::Values(
        Flagged{"AppendOnlyFile", FS_APPEND_FL, false,
                "is append-only (chattr +a): it may only grow, not be rewritten; it was not written"},
        Flagged{"ImmutableFile", FS_IMMUTABLE_FL, false, "is immutable (chattr +i): nobody may change it; it was not written"},
        Flagged{"AppendOnlyFolder", FS_APPEND_FL, true, "is append-only (chattr +a): it may only grow, not be rewritten"},
        Flagged{"ImmutableFolder", FS_IMMUTABLE_FL, true, "is immutable (chattr +i): nobody may change it"}),
    [](const testing::TestParamInfo<Flagged> &info) { return std::string(info.param.name); });

// A symbolic link in a sticky folder open to all is followed only when it
// is the writer's own or the folder owner's (the system's protected_symlinks
// rule), wherever on the path it is.  The folder holds sub/target.json,
// root's, of mode 0600, and the link.
struct LinkInFolder {
  const char *name;
  mode_t folderMode;
  uid_t folderOwner;
  uid_t linkOwner;
  const char *link;   // its name in the folder
  const char *to;     // where it leads
  const char *path;   // the path written, in the folder
  const char *lands;  // the file written when the link is followed
  bool refused;
};

class LinkInFolderTest : public OutputFile, public testing::WithParamInterface<LinkInFolder> {};

TEST_P(LinkInFolderTest, IsFollowedOnlyWhenTheSystemWouldFollowIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  const LinkInFolder &row = GetParam();
  fs::create_directory(folder / "sub");
  put(at("sub/target.json"), "old\n");
  ASSERT_EQ(chmod(at("sub/target.json").c_str(), 0600), 0);
  fs::create_symlink(row.to, folder / row.link);
  ASSERT_EQ(lchown(at(row.link).c_str(), row.linkOwner, row.linkOwner), 0);
  ASSERT_EQ(chown(folder.c_str(), row.folderOwner, row.folderOwner), 0);
  ASSERT_EQ(chmod(folder.c_str(), row.folderMode), 0);
  if (row.refused) {
    const std::string reason = "goes through the symbolic link " + at(row.link) + " of user 65534 in " +
                               folder.string() +
                               ", a sticky folder that anyone may write: another user may have planted it there, and "
                               "such a link is not followed (the rule of protected_symlinks, whatever the system's "
                               "setting)";
    EXPECT_EQ(refusal(at(row.path)), reason);
    EXPECT_EQ(cli::writeOutput(at(row.path), "new\n"), reason);
    EXPECT_EQ(contents(at("sub/target.json")), "old\n");
    EXPECT_EQ(namesIn(folder / "sub"), std::set<std::string>{"target.json"});
  } else {
    EXPECT_EQ(cli::writeOutput(at(row.path), "new\n"), std::nullopt);
    EXPECT_EQ(contents(at(row.lands)), "new\n");
  }
  EXPECT_TRUE(S_ISLNK(modeOf(at(row.link))));
  EXPECT_EQ(namesIn(folder), (std::set<std::string>{row.link, "sub"}));
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkInFolderTest,
    testing::Values(
        LinkInFolder{"AnotherUsersLink", 01777, 0, kNobody, "out.json", "sub/target.json", "out.json", "", true},
        LinkInFolder{"AnotherUsersLinkToNothing", 01777, 0, kNobody, "out.json", "sub/new.json", "out.json", "", true},
        LinkInFolder{"AnotherUsersLinkToAFolder", 01777, 0, kNobody, "dir", "sub", "dir/target.json", "", true},
        LinkInFolder{"OwnLink", 01777, 0, 0, "out.json", "sub/target.json", "out.json", "sub/target.json", false},
        LinkInFolder{"FolderOwnersLink", 01777, kNobody, kNobody, "out.json", "sub/target.json", "out.json",
                     "sub/target.json", false},
        LinkInFolder{"NotSticky", 0777, 0, kNobody, "out.json", "sub/target.json", "out.json", "sub/target.json", false},
        LinkInFolder{"NotOpenToAll", 01775, 0, kNobody, "out.json", "sub/target.json", "out.json", "sub/target.json",
                     false}),
    [](const testing::TestParamInfo<LinkInFolder> &info) { return std::string(info.param.name); });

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
