// Writing a file beside the target and renaming it over the target.
#include "sim/files/file_replace.h"

#ifdef _WIN32
#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>
#else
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

// A name in the target's folder that no file has yet: the target's name
// with a random tail, so that two writers of one target do not meet.
std::optional<std::filesystem::path> freshSibling(const std::filesystem::path &path) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string tail = ".";
    std::uint64_t bits = random();
    for (int i = 0; i < 12; ++i, bits >>= 4) tail += kDigits[bits & 0xF];
    std::filesystem::path candidate = path;
    candidate += tail + ".tmp";
    std::error_code error;
    if (!std::filesystem::exists(candidate, error) && !error) return candidate;
  }
  return std::nullopt;
}

}  // namespace

ReplaceResult replaceFile(const std::filesystem::path &path, std::string_view text) {
  const std::optional<std::filesystem::path> temporary = freshSibling(path);
  if (!temporary) return failed("cannot find a free name for a new file in its folder");
  std::error_code ignored;
  {
    std::ofstream out(*temporary, std::ios::binary | std::ios::trunc);
    if (!out) return failed("cannot make a new file in its folder");
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(*temporary, ignored);
      return failed("cannot write the file");
    }
  }
  // Replaces an existing file on Windows as well, where libstdc++ renames
  // with MoveFileExW told to replace an existing file.
  std::error_code error;
  std::filesystem::rename(*temporary, path, error);
  if (error) {
    std::filesystem::remove(*temporary, ignored);
    return failed("cannot replace the file: " + error.message());
  }
  return {};
}

#else

namespace {

std::string because(std::string what, int code) { return what + ": " + std::strerror(code); }

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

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
    const ssize_t done = write(fd, text.data(), text.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return because("cannot write the file", errno);
    }
    text.remove_prefix(static_cast<std::size_t>(done));
  }
  return std::nullopt;
}

ReplaceResult replaceFile(int folder, const std::string &name, const struct stat *planned, std::string_view text) {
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
