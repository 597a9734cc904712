// Planning and writing output files.
#include "cli/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#ifdef _WIN32
#include <system_error>

#include "sim/files/file_replace.h"
#else
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace cli {

namespace {

std::string systemError(int code) { return std::strerror(code); }

std::optional<std::string> writeStream(std::ostream &stream, std::string_view text, const char *name) {
  stream.write(text.data(), static_cast<std::streamsize>(text.size()));
  stream.flush();
  if (!stream) return std::string("cannot write to the ") + name;
  return std::nullopt;
}

}  // namespace

#ifndef _WIN32

namespace {

// Symbolic links allowed on the way, as the system allows (SYMLOOP_MAX).
constexpr int kMaxLinks = 40;

std::filesystem::path folderOf(const std::filesystem::path &path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool isStreamFile(int fd, const struct stat &file) {
  struct stat stream {};
  return fstat(fd, &stream) == 0 && sameFile(stream, file);
}

// Whether the user may make a new file in the folder.
bool folderTakesFiles(const std::filesystem::path &folder) {
  return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The plan for an existing file, reached through `path`, with its status.
std::variant<OutputPlan, std::string> planExisting(const std::string &path, const struct stat &file) {
  // A file that the standard output or error writes to is written through
  // that stream, at its place in it.  A character device (a terminal,
  // /dev/null) has no place to keep and is opened like any other.
  if (!S_ISCHR(file.st_mode)) {
    if (isStreamFile(STDOUT_FILENO, file)) return OutputPlan{OutputPlan::Way::StandardOutput, {}};
    if (isStreamFile(STDERR_FILENO, file)) return OutputPlan{OutputPlan::Way::StandardError, {}};
  }
  if (S_ISDIR(file.st_mode)) return std::string("is a folder");
  if (S_ISBLK(file.st_mode)) return std::string("is a block device; tarvelo writes no disk");
  if (!S_ISREG(file.st_mode) && !S_ISCHR(file.st_mode) && !S_ISFIFO(file.st_mode))
    return std::string("is neither a file, a character device nor a FIFO");
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    const int code = errno;
    if ((file.st_mode & 0222) == 0) return std::string("is read-only; it was not written");
    return "cannot be written: " + systemError(code);
  }
  // Opened through the path as given: open follows every link, also the
  // system's own (/dev/stdout, /proc/self/fd/N), which name no place.
  if (!S_ISREG(file.st_mode)) return OutputPlan{OutputPlan::Way::InPlace, path};
  // A plain file is replaced at its real place, so that a link to it stays
  // a link to the new file.
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error) return "cannot find where its links lead: " + error.message();
  // Only root can give a new file another user's ownership: anyone else
  // writes another user's file in place, so that it stays theirs.
  const bool foreign = file.st_uid != geteuid() && geteuid() != 0;
  if (file.st_nlink > 1 || foreign || !folderTakesFiles(folderOf(target)))
    return OutputPlan{OutputPlan::Way::InPlace, target};
  return OutputPlan{OutputPlan::Way::Replace, target};
}

// The plan for a file still to be made, in a folder that must be there and
// take it.
std::variant<OutputPlan, std::string> planNew(const std::filesystem::path &at) {
  const std::filesystem::path folder = folderOf(at);
  struct stat place {};
  if (stat(folder.c_str(), &place) != 0) return "its folder " + folder.string() + " does not exist";
  if (!S_ISDIR(place.st_mode)) return folder.string() + " is not a folder";
  if (!folderTakesFiles(folder)) return "cannot make a file in the folder " + folder.string() + ": " + systemError(errno);
  return OutputPlan{OutputPlan::Way::Replace, at};
}

std::optional<std::string> writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t done = write(fd, text.data(), text.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return "cannot write the file: " + systemError(errno);
    }
    text.remove_prefix(static_cast<std::size_t>(done));
  }
  return std::nullopt;
}

std::optional<std::string> writeInPlace(const std::filesystem::path &target, std::string_view text) {
  // Opened without O_CREAT: what is there is written, nothing is made.
  // A FIFO waits here for its reader, as the shell's `>` does.
  int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return "cannot open the file: " + systemError(errno);
  std::optional<std::string> failure = writeAll(fd, text);
  struct stat file {};
  // A plain file ends where the new text ends; a device or FIFO has no end.
  if (!failure && fstat(fd, &file) == 0 && S_ISREG(file.st_mode) &&
      ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
    failure = "cannot cut the file to its new length: " + systemError(errno);
  }
  if (close(fd) != 0 && !failure) failure = "cannot write the file: " + systemError(errno);
  return failure;
}

mode_t currentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// The name of the new file beside the target: the target's with a tail
// that mkstemps fills in, the target's part cut where the whole would be
// longer than a name the folder takes, so that a name that is written
// after the run was checked cannot fail for its length alone.
std::string siblingTemplate(const std::filesystem::path &target) {
  constexpr std::string_view kTail = ".XXXXXX.tmp";
  const long longest = pathconf(folderOf(target).c_str(), _PC_NAME_MAX);
  const std::size_t room = static_cast<std::size_t>(longest > 0 ? longest : NAME_MAX) - kTail.size();
  std::string leaf = target.filename().string();
  if (leaf.size() > room) leaf.resize(room);
  return (target.parent_path() / leaf).string() + std::string(kTail);
}

// A new file beside the target, given the target's mode (or a new file's),
// then renamed over it.
std::optional<std::string> replaceAtomically(const std::filesystem::path &target, std::string_view text) {
  struct stat old {};
  const bool existed = stat(target.c_str(), &old) == 0;
  std::string name = siblingTemplate(target);
  // mkstemps makes the file 0600: nobody else reads it before its mode is set.
  int fd = mkstemps(name.data(), 4);
  if (fd < 0) return "cannot make a new file in its folder: " + systemError(errno);
  auto abandon = [&](std::string failure) {
    close(fd);
    unlink(name.c_str());
    return std::optional<std::string>(std::move(failure));
  };
  if (auto failure = writeAll(fd, text)) return abandon(*failure);
  // Root replaces another user's file with one of the same owner and group
  // (planOutput writes it in place for anyone else).
  if (existed && (old.st_uid != geteuid() || old.st_gid != getegid()) && geteuid() == 0 &&
      fchown(fd, old.st_uid, old.st_gid) != 0)
    return abandon("cannot give the new file the owner of the old one: " + systemError(errno));
  const mode_t mode = existed ? (old.st_mode & 07777) : (0666 & ~currentUmask());
  if (fchmod(fd, mode) != 0) return abandon("cannot give the new file its mode: " + systemError(errno));
  if (close(fd) != 0) {
    unlink(name.c_str());
    return "cannot write the file: " + systemError(errno);
  }
  if (rename(name.c_str(), target.c_str()) != 0) {
    const int code = errno;
    unlink(name.c_str());
    return "cannot replace the file: " + systemError(code);
  }
  return std::nullopt;
}

}  // namespace

std::variant<OutputPlan, std::string> planOutput(const std::string &path) {
  if (path == "-") return OutputPlan{OutputPlan::Way::StandardOutput, {}};
  if (path.empty()) return std::string("expected a file name, got an empty text");
  struct stat file {};
  if (stat(path.c_str(), &file) == 0) return planExisting(path, file);
  if (errno != ENOENT) return "cannot be looked at: " + systemError(errno);
  // Nothing there, or a symbolic link to nothing: the new file is made
  // where the last link points.
  std::filesystem::path at = path;
  for (int links = 0; lstat(at.c_str(), &file) == 0; ++links) {
    if (!S_ISLNK(file.st_mode)) return "cannot be looked at: " + systemError(ENOENT);
    if (links == kMaxLinks) return std::string("has too many levels of symbolic links");
    std::error_code error;
    std::filesystem::path next = std::filesystem::read_symlink(at, error);
    if (error) return "cannot read the symbolic link: " + error.message();
    at = next.is_absolute() ? next : folderOf(at) / next;
  }
  return planNew(at);
}

#else  // Windows: no devices, FIFOs or modes to keep; a read-only file is refused.

std::variant<OutputPlan, std::string> planOutput(const std::string &path) {
  if (path == "-") return OutputPlan{OutputPlan::Way::StandardOutput, {}};
  if (path.empty()) return std::string("expected a file name, got an empty text");
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path at = path;
  const fs::file_status status = fs::status(at, error);
  if (status.type() == fs::file_type::not_found) {
    fs::path folder = at.parent_path().empty() ? fs::path(".") : at.parent_path();
    if (!fs::is_directory(folder, error)) return "its folder " + folder.string() + " does not exist";
    return OutputPlan{OutputPlan::Way::Replace, at};
  }
  if (error) return "cannot be looked at: " + error.message();
  if (status.type() == fs::file_type::directory) return std::string("is a folder");
  if (status.type() != fs::file_type::regular) return OutputPlan{OutputPlan::Way::InPlace, at};
  if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
    return std::string("is read-only; it was not written");
  return OutputPlan{OutputPlan::Way::Replace, at};
}

namespace {

// A device such as NUL: written as it is.
std::optional<std::string> writeInPlace(const std::filesystem::path &target, std::string_view text) {
  FILE *file = _wfopen(target.c_str(), L"wb");
  if (file == nullptr) return "cannot open the file: " + systemError(errno);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (std::fclose(file) != 0 || !written) return std::string("cannot write the file");
  return std::nullopt;
}

std::optional<std::string> replaceAtomically(const std::filesystem::path &target, std::string_view text) {
  return sim::replaceFile(target, text);
}

}  // namespace

#endif

std::optional<std::string> writeOutput(const std::string &path, std::string_view text) {
  std::variant<OutputPlan, std::string> planned = planOutput(path);
  if (auto *refusal = std::get_if<std::string>(&planned)) return *refusal;
  const OutputPlan &plan = std::get<OutputPlan>(planned);
  switch (plan.way) {
    case OutputPlan::Way::StandardOutput:
      return writeStream(std::cout, text, "standard output");
    case OutputPlan::Way::StandardError:
      return writeStream(std::cerr, text, "standard error");
    case OutputPlan::Way::InPlace:
      return writeInPlace(plan.target, text);
    case OutputPlan::Way::Replace:
      break;
  }
  return replaceAtomically(plan.target, text);
}

}  // namespace cli
