// Carrying a file's group, mode, ACL and extended attributes over to the
// file that replaces it.
#include "sim/files/file_protections.h"

#ifndef _WIN32

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace sim {

namespace {

std::string because(std::string what, int code) { return what + ": " + std::strerror(code); }

// The whole of a list or value that `read(buffer, size)` gives in the way
// of listxattr and getxattr, asked again when it grew in between; nothing
// when the call fails (errno says why).
template <class Read>
std::optional<std::vector<char>> readWhole(Read read) {
  for (;;) {
    const ssize_t needed = read(nullptr, 0);
    if (needed < 0) return std::nullopt;
    std::vector<char> buffer(static_cast<std::size_t>(needed));
    const ssize_t got = read(buffer.data(), buffer.size());
    if (got >= 0) {
      buffer.resize(static_cast<std::size_t>(got));
      return buffer;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

bool unsupported(int code) { return code == ENOTSUP || code == ENOSYS; }

std::optional<std::string> carryOwner(const struct stat &old, int fd) {
  struct stat made {};
  if (fstat(fd, &made) != 0) return because("cannot look at the new file", errno);
  const bool root = geteuid() == 0;
  if (made.st_gid == old.st_gid && (!root || made.st_uid == old.st_uid)) return std::nullopt;
  if (fchown(fd, root ? old.st_uid : static_cast<uid_t>(-1), old.st_gid) == 0) return std::nullopt;
  return because(root ? "cannot give the new file the old one's owner and group"
                      : "cannot give the new file the old one's group (" + std::to_string(old.st_gid) + ")",
                 errno);
}

// The access ACL, also when it holds no more than the mode (which then
// takes away an ACL that the new file got from its folder's default one).
std::optional<std::string> carryAcl(const std::string &old, int fd) {
  acl_t acl = acl_get_file(old.c_str(), ACL_TYPE_ACCESS);
  if (acl == nullptr) return unsupported(errno) ? std::nullopt : std::optional(because("cannot read the old file's ACL", errno));
  const int result = acl_set_fd(fd, acl);
  const int code = errno;
  acl_free(acl);
  if (result == 0) return std::nullopt;
  return because("cannot give the new file the old one's ACL", code);
}

// The extended attributes, the ACL's own excepted (carried above).  One
// that the new file already has with the same value (a security label its
// folder gave it) is left as it is.
std::optional<std::string> carryAttributes(const std::string &old, int fd) {
  const char *path = old.c_str();
  std::optional<std::vector<char>> names =
      readWhole([&](char *buffer, std::size_t size) { return listxattr(path, buffer, size); });
  if (!names) return unsupported(errno) ? std::nullopt : std::optional(because("cannot list the old file's extended attributes", errno));
  for (std::size_t at = 0; at < names->size();) {
    const std::string name(names->data() + at);
    at += name.size() + 1;
    if (name == "system.posix_acl_access" || name == "system.posix_acl_default") continue;
    std::optional<std::vector<char>> value =
        readWhole([&](char *buffer, std::size_t size) { return getxattr(path, name.c_str(), buffer, size); });
    if (!value) {
      if (errno == ENODATA) continue;  // removed since it was listed
      return because("cannot read the old file's extended attribute " + name, errno);
    }
    std::optional<std::vector<char>> current =
        readWhole([&](char *buffer, std::size_t size) { return fgetxattr(fd, name.c_str(), buffer, size); });
    if (current == value) continue;
    if (fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0)
      return because("cannot give the new file the old one's extended attribute " + name, errno);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> carryProtections(const std::string &old, const struct stat &oldStatus, int fd) {
  // The owner first: a change of owner or group takes away the set-user
  // and set-group bits, which the mode then gives back.
  if (auto lost = carryOwner(oldStatus, fd)) return lost;
  if (fchmod(fd, oldStatus.st_mode & 07777) != 0) return because("cannot give the new file the old one's mode", errno);
  if (auto lost = carryAcl(old, fd)) return lost;
  return carryAttributes(old, fd);
}

}  // namespace sim

#endif
