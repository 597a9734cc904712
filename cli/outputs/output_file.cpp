// Planning and writing output files.
#include "cli/outputs/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <system_error>

#include "cli/program/terminal.h"
#include "cli/text/display_text.h"
#include "sim/files/file_replace.h"
#ifndef _WIN32
#include "sim/files/terminating_signals.h"
#endif

#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <windows.h>

#include "sim/files/utf8_path.h"
#include "sim/files/windows_device.h"
#endif

namespace cli {

namespace {

std::string systemError(int code) { return std::strerror(code); }

// The text as a terminal is to show it: each line as the printed command
// lines are shown (displayText: control bytes escaped, no terminal escape
// let through), the line ends kept.
std::string terminalText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    appendDisplayText(shown, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    shown += '\n';
    start = end + 1;
  }
  return shown;
}

// The whole of a text, for a terminal, which is shown it a line at a time.
std::string wholeText(const sim::StreamedText &text) {
  std::string whole;
  sim::StringSink sink(whole);
  text.writeTo(sink);
  return whole;
}

// Writes to a standard stream, through terminalText when it is a terminal.
std::optional<std::string> writeStream(std::ostream &stream, bool terminal, const sim::StreamedText &text,
                                       const char *name) {
  if (terminal) {
    const std::string shown = terminalText(wholeText(text));
    stream.write(shown.data(), static_cast<std::streamsize>(shown.size()));
  } else {
    sim::StreamSink sink(stream);
    text.writeTo(sink);
  }
  stream.flush();
  if (!stream) return std::string("cannot write to the ") + name;
  return std::nullopt;
}

}  // namespace

#ifndef _WIN32

namespace {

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

// The flags of `name` in `folder`, or of the folder itself for an empty
// name; `follow`: the name is a link that the system follows.
FileFlags flagsOf(int folder, const std::string &name, bool follow) {
  constexpr auto kBoth = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
  const int how = name.empty() ? AT_EMPTY_PATH : follow ? 0 : AT_SYMLINK_NOFOLLOW;
  struct statx status {};
  if (statx(folder, name.c_str(), how, STATX_TYPE, &status) == 0 && (status.stx_attributes_mask & kBoth) == kBoth)
    return {(status.stx_attributes & STATX_ATTR_APPEND) != 0, (status.stx_attributes & STATX_ATTR_IMMUTABLE) != 0};
  FileFlags flags;
  if (!S_ISREG(status.stx_mode) && !S_ISDIR(status.stx_mode)) return flags;
  const sim::Descriptor opened(openat(folder, name.empty() ? "." : name.c_str(),
                                      O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW)));
  int bits = 0;
  if (opened.valid() && ioctl(opened.get(), FS_IOC_GETFLAGS, &bits) == 0)
    flags = {(bits & FS_APPEND_FL) != 0, (bits & FS_IMMUTABLE_FL) != 0};
  return flags;
}

std::optional<std::string> flagRefusal(const FileFlags &flags) {
  if (flags.immutable) return std::string("is immutable (chattr +i): nobody may change it");
  if (flags.appendOnly) return std::string("is append-only (chattr +a): it may only grow, not be rewritten");
  return std::nullopt;
}

// Why the user may not make a new file in the folder, and rename it there
// over another, or nothing when they may.
std::optional<std::string> folderRefusal(int folder) {
  if (auto refusal = flagRefusal(flagsOf(folder, "", false))) return refusal;
  if (faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0) return systemError(errno);
  return std::nullopt;
}

// The plan for an existing file.
std::variant<OutputPlan, std::string> planExisting(OutputPlace place) {
  const struct stat &file = place.file;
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
  const int folder = place.folder.get();
  if (auto refusal = flagRefusal(flagsOf(folder, place.name, place.systemLink))) return *refusal + "; it was not written";
  if (faccessat(folder, place.name.c_str(), W_OK, AT_EACCESS) != 0) {
    const int code = errno;
    if ((file.st_mode & 0222) == 0) return std::string("is read-only; it was not written");
    return "cannot be written: " + systemError(code);
  }
  // A device, a FIFO and a file that a link of the system's own leads to
  // (whose name is not in the folder) are written as they are.  A plain
  // file is replaced in the folder where the links lead, so that a link to
  // it stays a link to the new file; only root can give a new file another
  // user's ownership: anyone else writes another user's file in place, so
  // that it stays theirs.
  const bool foreign = file.st_uid != geteuid() && geteuid() != 0;
  if (!S_ISREG(file.st_mode) || place.systemLink || file.st_nlink > 1 || foreign || folderRefusal(folder))
    return OutputPlan{OutputPlan::Way::InPlace, std::move(place)};
  return OutputPlan{OutputPlan::Way::Replace, std::move(place)};
}

// The plan for a file still to be made, in a folder that must take it.
std::variant<OutputPlan, std::string> planNew(OutputPlace place) {
  if (auto refusal = folderRefusal(place.folder.get()))
    return "cannot make a file in the folder " + (place.folderShown.empty() ? std::string(".") : place.folderShown) +
           ": " + *refusal;
  return OutputPlan{OutputPlan::Way::Replace, std::move(place)};
}

// Reserves the disk's room for `size` bytes of the file from its start,
// its length and text as they are (FALLOC_FL_KEEP_SIZE: the blocks are
// taken, the file is not made longer), so that a full disk, or a quota,
// fails before a byte is written; a file system that reserves nothing is
// let be.  The process's size limit (ulimit -f), which a reservation does
// not meet, is checked here.  Gives why there is no room, or nothing.
std::optional<std::string> reserveRoom(int fd, std::size_t size) {
  rlimit limit {};
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur)
    return systemError(EFBIG);
  if (size == 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return std::nullopt;
  if (errno == EOPNOTSUPP) return std::nullopt;
  return systemError(errno);
}

constexpr const char *kSwapped = "was replaced by another file before it was opened; it was left as it is";

// Writes the planned file as it is.  A plain file is given the room for
// the new text first, so that a full disk fails before a byte of the old
// text is lost, and the signals that end the program are held while its
// room is reserved, it is written and cut to its new length: it holds the
// old text or the new, whole (short of SIGKILL or a crash of the system).
std::optional<std::string> writeInPlace(const OutputPlace &place, const sim::StreamedText &text) {
  // Opened without O_CREAT: what is there is written, nothing is made.
  // A FIFO waits here for its reader, as the shell's `>` does.
  const int follow = place.systemLink ? 0 : O_NOFOLLOW;
  sim::Descriptor opened(openat(place.folder.get(), place.name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | follow));
  struct stat file {};
  if (!opened.valid() && errno == ELOOP) return std::string(kSwapped);
  if (!opened.valid()) return "cannot open the file: " + systemError(errno);
  if (fstat(opened.get(), &file) != 0 || !sameFile(file, place.file)) return std::string(kSwapped);
  std::optional<std::string> failure;
  if (!S_ISREG(file.st_mode)) {
    // A device or FIFO has no end to cut, and a reader that may stop; a
    // terminal shows the text as the standard output would.
    failure = isatty(opened.get()) ? sim::writeWhole(opened.get(), terminalText(wholeText(text)))
                                   : sim::writeWhole(opened.get(), text);
  } else {
    const std::size_t size = text.size();
    const sim::TerminatingSignalsHeld held;
    if (auto refusal = reserveRoom(opened.get(), size))
      return "cannot make room for the new text: " + *refusal + "; the file was left as it is";
    failure = sim::writeWhole(opened.get(), text);
    if (!failure && ftruncate(opened.get(), static_cast<off_t>(size)) != 0)
      failure = "cannot cut the file to its new length: " + systemError(errno);
  }
  if (const int code = opened.close(); code != 0 && !failure) failure = "cannot write the file: " + systemError(code);
  return failure;
}

std::optional<std::string> replace(OutputPlace &place, const sim::StreamedText &text) {
  sim::ReplaceResult replaced =
      sim::replaceFile(place.folder.get(), place.name, place.exists ? &place.file : nullptr, text);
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
  return writeInPlace(place, text);
}

}  // namespace

std::variant<OutputPlan, std::string> planOutput(const std::string &path) {
  if (path == "-") return OutputPlan{OutputPlan::Way::StandardOutput, {}};
  if (path.empty()) return std::string("expected a file name, got an empty text");
  std::variant<OutputPlace, std::string> found = findOutputPlace(path);
  if (auto *refusal = std::get_if<std::string>(&found)) return std::move(*refusal);
  OutputPlace &place = std::get<OutputPlace>(found);
  if (place.exists) return planExisting(std::move(place));
  return planNew(std::move(place));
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

// Whether two files still to be made are one: the same name in the same
// folder.
bool samePlace(const OutputPlace &a, const OutputPlace &b) {
  struct stat folderA {}, folderB {};
  return a.name == b.name && fstat(a.folder.get(), &folderA) == 0 && fstat(b.folder.get(), &folderB) == 0 &&
         sameFile(folderA, folderB);
}

}  // namespace

#else  // Windows: no devices, FIFOs or modes to keep; a read-only file is refused.

std::variant<OutputPlan, std::string> planOutput(const std::string &path) {
  if (path == "-") return OutputPlan{OutputPlan::Way::StandardOutput, {}};
  if (path.empty()) return std::string("expected a file name, got an empty text");
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path at = sim::pathFromUtf8(path);
  if (const std::optional<std::string> device = sim::windowsDeviceOf(at)) {
    if (sim::isNullDevice(*device)) return OutputPlan{OutputPlan::Way::InPlace, {at}};
    return "is the Windows device " + *device + ", not a file; of the devices, tarvelo writes only NUL";
  }
  const fs::file_status status = fs::status(at, error);
  if (status.type() == fs::file_type::not_found) {
    fs::path folder = at.parent_path().empty() ? fs::path(".") : at.parent_path();
    if (!fs::is_directory(folder, error)) return "its folder " + sim::utf8Text(folder) + " does not exist";
    return OutputPlan{OutputPlan::Way::Replace, {at}};
  }
  if (error) return "cannot be looked at: " + error.message();
  if (status.type() == fs::file_type::directory) return std::string("is a folder");
  if (status.type() != fs::file_type::regular) return OutputPlan{OutputPlan::Way::InPlace, {at}};
  if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
    return std::string("is read-only; it was not written");
  return OutputPlan{OutputPlan::Way::Replace, {at}};
}

namespace {

// A device such as NUL: written as it is.
std::optional<std::string> writeInPlace(const OutputPlace &place, const sim::StreamedText &text) {
  FILE *file = _wfopen(place.target.c_str(), L"wb");
  if (file == nullptr) return "cannot open the file: " + systemError(errno);
  class FileSink final : public sim::TextSink {
   public:
    explicit FileSink(FILE *file) : file_(file) {}
    void write(std::string_view piece) override {
      written_ = written_ && std::fwrite(piece.data(), 1, piece.size(), file_) == piece.size();
    }
    bool written() const { return written_; }

   private:
    FILE *file_;
    bool written_ = true;
  } sink(file);
  text.writeTo(sink);
  if (std::fclose(file) != 0 || !sink.written()) return std::string("cannot write the file");
  return std::nullopt;
}

// A file's or folder's identity: its volume and its file ID.
struct FileId {
  DWORD volume = 0;
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const FileId &) const = default;
};

std::optional<FileId> fileIdOf(const std::filesystem::path &path) {
  // No access asked for: a file that another program has open, or that
  // the user may not read, is still looked at.
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  CloseHandle(file);
  if (!known) return std::nullopt;
  return FileId{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

// Whether two paths name one existing file, by its file ID (through any
// spelling, letter case or short name); nothing when neither names one.
std::optional<bool> sameExistingFile(const std::string &textA, const std::string &textB) {
  const std::optional<FileId> a = fileIdOf(sim::pathFromUtf8(textA));
  const std::optional<FileId> b = fileIdOf(sim::pathFromUtf8(textB));
  if (!a && !b) return std::nullopt;
  return a && b && *a == *b;
}

// Whether two devices are one (NUL and nul.txt are); nothing when neither
// path names a device.
std::optional<bool> sameDevice(const std::string &textA, const std::string &textB) {
  const std::optional<std::string> a = sim::windowsDeviceOf(sim::pathFromUtf8(textA));
  const std::optional<std::string> b = sim::windowsDeviceOf(sim::pathFromUtf8(textB));
  if (!a && !b) return std::nullopt;
  return a && b && sim::sameNameOnWindows(sim::wideFromUtf8(*a), sim::wideFromUtf8(*b));
}

std::optional<std::string> replace(const OutputPlace &place, const sim::StreamedText &text) {
  sim::ReplaceResult replaced = sim::replaceFile(place.target, text);
  if (replaced.kind == sim::ReplaceResult::Kind::Replaced) return std::nullopt;
  return replaced.reason;
}

// Whether two files still to be made are one: names that the file system
// takes for one (letter case aside; trailing dots and blanks are gone from
// the full path) in the same folder, by its file ID.
bool samePlace(const OutputPlace &a, const OutputPlace &b) {
  std::error_code error;
  const std::filesystem::path fullA = std::filesystem::absolute(a.target, error);
  if (error) return false;
  const std::filesystem::path fullB = std::filesystem::absolute(b.target, error);
  if (error || !sim::sameNameOnWindows(fullA.filename().native(), fullB.filename().native())) return false;
  const std::optional<FileId> folderA = fileIdOf(fullA.parent_path());
  return folderA && folderA == fileIdOf(fullB.parent_path());
}

}  // namespace

#endif

std::optional<std::string> writeOutput(const std::string &path, const sim::StreamedText &text) {
  std::variant<OutputPlan, std::string> planned = planOutput(path);
  if (auto *refusal = std::get_if<std::string>(&planned)) return *refusal;
  OutputPlan &plan = std::get<OutputPlan>(planned);
  switch (plan.way) {
    case OutputPlan::Way::StandardOutput:
      return writeStream(std::cout, standardOutputIsTerminal(), text, "standard output");
    case OutputPlan::Way::StandardError:
      return writeStream(std::cerr, standardErrorIsTerminal(), text, "standard error");
    case OutputPlan::Way::InPlace:
      return writeInPlace(plan.place, text);
    case OutputPlan::Way::Replace:
      break;
  }
  return replace(plan.place, text);
}

bool sameFile(const std::string &a, const std::string &b) {
#ifdef _WIN32
  if (std::optional<bool> same = sameDevice(a, b)) return *same;
#endif
  if (std::optional<bool> same = sameExistingFile(a, b)) return *same;
  // Neither is there yet: the same place once the links are followed.
  const std::variant<OutputPlan, std::string> planA = planOutput(a);
  const std::variant<OutputPlan, std::string> planB = planOutput(b);
  const auto *placeA = std::get_if<OutputPlan>(&planA);
  const auto *placeB = std::get_if<OutputPlan>(&planB);
  return placeA != nullptr && placeB != nullptr && placeA->way == OutputPlan::Way::Replace &&
         placeB->way == OutputPlan::Way::Replace && samePlace(placeA->place, placeB->place);
}

}  // namespace cli
