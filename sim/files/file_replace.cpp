// Writing a file beside the target and renaming it over the target.
#include "sim/files/file_replace.h"

#ifdef _WIN32
#include <system_error>

#include <windows.h>

#include "sim/files/temporary_file.h"
#else
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sim/files/descriptor.h"
#include "sim/files/file_protections.h"
#include "sim/files/temporary_file.h"
#endif

namespace sim {

namespace {

ReplaceResult failed(std::string reason) { return {ReplaceResult::Kind::Failed, std::move(reason)}; }

}  // namespace

#ifdef _WIN32

namespace {

std::string windowsError(unsigned long code) { return std::system_category().message(static_cast<int>(code)); }

}  // namespace

ReplaceResult replaceFile(const std::filesystem::path &path, const StreamedText &text) {
  TemporaryFile file(path);
  if (!file.made()) return failed("cannot make a new file in its folder: " + windowsError(file.error()));
  // The pieces into the new file; after a failed write the rest pass.
  class FileSink final : public TextSink {
   public:
    explicit FileSink(TemporaryFile &file) : file_(file) {}
    void write(std::string_view piece) override {
      if (error_ == 0 && !file_.write(piece)) error_ = GetLastError();
    }
    unsigned long error() const { return error_; }

   private:
    TemporaryFile &file_;
    unsigned long error_ = 0;
  } sink(file);
  text.writeTo(sink);
  if (sink.error() != 0) return failed("cannot write the file: " + windowsError(sink.error()));
  if (const unsigned long code = file.renameOver(path)) return failed("cannot replace the file: " + windowsError(code));
  return {};
}

#else

namespace {

std::string because(std::string what, int code) { return what + ": " + std::strerror(code); }

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The most one write call is given: Linux takes a large text far longer
// in one call than in pieces of this size (80 MB in one call 0.3 s, in
// mebibytes 0.025 s, to an ext4 file), and the pieces cost no copy.
constexpr std::size_t kMostBytesPerWrite = std::size_t{1} << 20;

constexpr std::string_view kChanged = "was replaced by another file while it was being written; it was left as it is";
constexpr std::string_view kAppeared = "was made by another while it was being written; it was left as it is";

// Makes the rename itself last.  A folder that cannot be opened for
// reading, or a file system that cannot flush folders, is let be: there is
// nothing more to do for it.
std::optional<std::string> flushFolder(int folder) {
  const Descriptor opened(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!opened.valid()) return std::nullopt;
  if (fsync(opened.get()) == 0 || errno == EINVAL || errno == ENOTSUP) return std::nullopt;
  return because("the file was replaced, but its folder could not be flushed to the disk", errno);
}

}  // namespace

std::optional<std::string> writeWhole(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t done = write(fd, text.data(), std::min(text.size(), kMostBytesPerWrite));
    if (done < 0) {
      if (errno == EINTR) continue;
      return because("cannot write the file", errno);
    }
    text.remove_prefix(static_cast<std::size_t>(done));
  }
  return std::nullopt;
}

namespace {

// The pieces of a text into a file, a buffer at a time; after a failed
// write the rest pass.
class FileSink final : public TextSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  void write(std::string_view piece) override {
    if (buffer_.size() + piece.size() > kBufferBytes) flush();
    if (piece.size() >= kBufferBytes) {
      if (!failure_) failure_ = writeWhole(fd_, piece);
      return;
    }
    buffer_ += piece;
  }
  std::optional<std::string> finish() {
    flush();
    return failure_;
  }

 private:
  // A buffer is the most one write call is given: a 64 MB scene is 64
  // calls, not the thousand that 64 KiB buffers made.
  static constexpr std::size_t kBufferBytes = kMostBytesPerWrite;
  void flush() {
    if (!failure_ && !buffer_.empty()) failure_ = writeWhole(fd_, buffer_);
    buffer_.clear();
  }
  int fd_;
  std::string buffer_;
  std::optional<std::string> failure_;
};

}  // namespace

std::optional<std::string> writeWhole(int fd, const StreamedText &text) {
  FileSink sink(fd);
  text.writeTo(sink);
  return sink.finish();
}

ReplaceResult replaceFile(int folder, const std::string &name, const struct stat *planned, const StreamedText &text) {
  // The planned file, held by a descriptor that reads nothing, through
  // which its protections are read.
  Descriptor old;
  struct stat oldStatus {};
  if (planned != nullptr) {
    old = Descriptor(openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!old.valid() || fstat(old.get(), &oldStatus) != 0 || !sameFile(oldStatus, *planned))
      return failed(std::string(kChanged));
  }
  // Made 0600 when it is to get another file's protections, so that nobody
  // else reads it before it has them.
  TemporaryFile file(folder, name, planned != nullptr ? 0600 : 0666);
  if (file.fd() < 0) return failed(because("cannot make a new file in its folder", file.error()));
  if (auto failure = writeWhole(file.fd(), text)) return failed(*failure);
  // The protections once the text is in: writing takes some away (the
  // set-user bit, a file capability).
  if (planned != nullptr) {
    const std::string oldPath = "/proc/self/fd/" + std::to_string(old.get());
    if (auto lost = carryProtections(oldPath, oldStatus, file.fd())) return {ReplaceResult::Kind::ProtectionsNotKept, *lost};
  }
  if (fsync(file.fd()) != 0) return failed(because("cannot write the file", errno));
  if (const int code = file.close()) return failed(because("cannot write the file", code));
  if (planned != nullptr) {
    struct stat now {};
    if (fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(now, oldStatus))
      return failed(std::string(kChanged));
  }
  if (const int code = file.renameTo(name, planned != nullptr)) {
    if (planned == nullptr && code == EEXIST) return failed(std::string(kAppeared));
    return failed(because("cannot replace the file", code));
  }
  if (auto failure = flushFolder(folder)) return failed(*failure);
  return {};
}

#endif

}  // namespace sim
