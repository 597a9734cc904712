// Planning and writing output files.
#include "cli/outputs/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <system_error>

#include "sim/files/file_replace.h"

#ifndef _WIN32
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include "sim/files/utf8_path.h"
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

// The flags that forbid what the mode allows (chattr +a, +i): an
// append-only file only grows, so it can neither be cut nor replaced, and
// an immutable one does not change at all, also for root.  statx tells
// them without opening the file; where it does not know them, a plain file
// or a folder is asked with FS_IOC_GETFLAGS.
struct FileFlags {
  bool appendOnly = false;
  bool immutable = false;
};

FileFlags flagsOf(const std::filesystem::path &path) {
  constexpr auto kBoth = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
  struct statx status {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_TYPE, &status) == 0 && (status.stx_attributes_mask & kBoth) == kBoth)
    return {(status.stx_attributes & STATX_ATTR_APPEND) != 0, (status.stx_attributes & STATX_ATTR_IMMUTABLE) != 0};
  FileFlags flags;
  struct stat file {};
  if (stat(path.c_str(), &file) != 0 || (!S_ISREG(file.st_mode) && !S_ISDIR(file.st_mode))) return flags;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  int bits = 0;
  if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &bits) == 0) flags = {(bits & FS_APPEND_FL) != 0, (bits & FS_IMMUTABLE_FL) != 0};
  if (fd >= 0) close(fd);
  return flags;
}

std::optional<std::string> flagRefusal(const FileFlags &flags) {
  if (flags.immutable) return std::string("is immutable (chattr +i): nobody may change it");
  if (flags.appendOnly) return std::string("is append-only (chattr +a): it may only grow, not be rewritten");
  return std::nullopt;
}

// Why the user may not make a new file in the folder, and rename it there
// over another, or nothing when they may.
std::optional<std::string> folderRefusal(const std::filesystem::path &folder) {
  if (auto refusal = flagRefusal(flagsOf(folder))) return refusal;
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return systemError(errno);
  return std::nullopt;
}

// The system's rule for a symbolic link in a sticky folder that anyone may
// write, such as /tmp (fs.protected_symlinks): it is followed only by its
// owner, or when it belongs to the folder's owner.  Any other may have been
// planted there by one user for another to follow, and would aim that
// user's output at a file of the planter's choice.  Applied to each link on
// the way, whatever the system's setting, as tarvelo follows links itself
// (a replaced file is renamed at the place they lead to).  Gives the
// reason to refuse the path, or nothing.
std::optional<std::string> plantedLinkOn(const std::string &path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path at = fs::path(path).is_absolute() ? fs::path("/") : fs::current_path(error);
  if (error) return std::nullopt;
  std::vector<std::string> rest;  // the names still to walk, the next last
  auto walkAfter = [&rest](const fs::path &more) {
    std::vector<std::string> names;
    for (const fs::path &name : more) names.push_back(name.string());
    rest.insert(rest.end(), names.rbegin(), names.rend());
  };
  walkAfter(path);
  for (int links = 0; !rest.empty();) {
    const std::string name = rest.back();
    rest.pop_back();
    if (name.empty() || name == "." || name == "/") continue;
    if (name == "..") {
      at = at.parent_path();
      continue;
    }
    const fs::path next = at / name;
    struct stat entry {};
    // What is not there (or is a link of the system's own, such as
    // /proc/self/fd/1, that names no place) is for the planning to judge.
    if (lstat(next.c_str(), &entry) != 0) return std::nullopt;
    if (!S_ISLNK(entry.st_mode)) {
      at = next;
      continue;
    }
    struct stat folder {};
    constexpr mode_t kOpenToAll = S_ISVTX | S_IWOTH;
    if (stat(at.c_str(), &folder) == 0 && (folder.st_mode & kOpenToAll) == kOpenToAll && entry.st_uid != geteuid() &&
        entry.st_uid != folder.st_uid) {
      return "goes through the symbolic link " + next.string() + " of user " + std::to_string(entry.st_uid) +
             " in " + at.string() +
             ", a sticky folder that anyone may write: another user may have planted it there, and the system "
             "refuses to follow such a link (protected_symlinks)";
    }
    if (++links > kMaxLinks) return std::nullopt;
    const fs::path leadsTo = fs::read_symlink(next, error);
    if (error) return std::nullopt;
    if (leadsTo.is_absolute()) at = "/";
    walkAfter(leadsTo);
  }
  return std::nullopt;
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
  if (auto refusal = flagRefusal(flagsOf(path))) return *refusal + "; it was not written";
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
  if (file.st_nlink > 1 || foreign || folderRefusal(folderOf(target)))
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
  if (auto refusal = folderRefusal(folder)) return "cannot make a file in the folder " + folder.string() + ": " + *refusal;
  return OutputPlan{OutputPlan::Way::Replace, at};
}

std::optional<std::string> writeInPlace(const std::filesystem::path &target, std::string_view text) {
  // Opened without O_CREAT: what is there is written, nothing is made.
  // A FIFO waits here for its reader, as the shell's `>` does.
  int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return "cannot open the file: " + systemError(errno);
  std::optional<std::string> failure = sim::writeWhole(fd, text);
  struct stat file {};
  // A plain file ends where the new text ends; a device or FIFO has no end.
  if (!failure && fstat(fd, &file) == 0 && S_ISREG(file.st_mode) &&
      ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
    failure = "cannot cut the file to its new length: " + systemError(errno);
  }
  if (close(fd) != 0 && !failure) failure = "cannot write the file: " + systemError(errno);
  return failure;
}

}  // namespace

std::variant<OutputPlan, std::string> planOutput(const std::string &path) {
  if (path == "-") return OutputPlan{OutputPlan::Way::StandardOutput, {}};
  if (path.empty()) return std::string("expected a file name, got an empty text");
  if (auto planted = plantedLinkOn(path)) return *planted;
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

namespace {

// Whether two paths name one existing file, by device and inode (which,
// unlike std::filesystem::equivalent, also compares FIFOs and devices);
// nothing when neither names an existing file.
std::optional<bool> sameExistingFile(const std::string &a, const std::string &b) {
  struct stat fileA {}, fileB {};
  const bool existsA = stat(a.c_str(), &fileA) == 0;
  const bool existsB = stat(b.c_str(), &fileB) == 0;
  if (!existsA && !existsB) return std::nullopt;
  return existsA && existsB && sameFile(fileA, fileB);
}

}  // namespace

#else  // Windows: no devices, FIFOs or modes to keep; a read-only file is refused.

std::variant<OutputPlan, std::string> planOutput(const std::string &path) {
  if (path == "-") return OutputPlan{OutputPlan::Way::StandardOutput, {}};
  if (path.empty()) return std::string("expected a file name, got an empty text");
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path at = sim::pathFromUtf8(path);
  const fs::file_status status = fs::status(at, error);
  if (status.type() == fs::file_type::not_found) {
    fs::path folder = at.parent_path().empty() ? fs::path(".") : at.parent_path();
    if (!fs::is_directory(folder, error)) return "its folder " + sim::utf8Text(folder) + " does not exist";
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

std::optional<bool> sameExistingFile(const std::string &textA, const std::string &textB) {
  const std::filesystem::path a = sim::pathFromUtf8(textA);
  const std::filesystem::path b = sim::pathFromUtf8(textB);
  std::error_code error;
  const bool existsA = std::filesystem::exists(a, error);
  const bool existsB = std::filesystem::exists(b, error);
  if (!existsA && !existsB) return std::nullopt;
  return existsA && existsB && std::filesystem::equivalent(a, b, error);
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
  sim::ReplaceResult replaced = sim::replaceFile(plan.target, text);
  switch (replaced.kind) {
    case sim::ReplaceResult::Kind::Replaced:
      return std::nullopt;
    case sim::ReplaceResult::Kind::Failed:
      return replaced.reason;
    case sim::ReplaceResult::Kind::ProtectionsNotKept:
      break;
  }
  // A protection that a new file could not get is kept by the old file
  // itself, at the cost of the safety of a replacement.
  return writeInPlace(plan.target, text);
}

bool sameFile(const std::string &a, const std::string &b) {
  if (std::optional<bool> same = sameExistingFile(a, b)) return *same;
  // Neither is there yet: the same place once the links are followed.
  auto placeOf = [](const std::string &path) -> std::optional<std::filesystem::path> {
    const std::variant<OutputPlan, std::string> planned = planOutput(path);
    const auto *plan = std::get_if<OutputPlan>(&planned);
    if (plan == nullptr || plan->way != OutputPlan::Way::Replace) return std::nullopt;
    std::error_code error;
    std::filesystem::path place = std::filesystem::weakly_canonical(std::filesystem::absolute(plan->target, error), error);
    if (error) return std::nullopt;
    return place;
  };
  const std::optional<std::filesystem::path> placeA = placeOf(a);
  return placeA && placeA == placeOf(b);
}

}  // namespace cli
