// Walking an output path a name at a time.
#include "cli/outputs/output_place.h"

#ifndef _WIN32

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace cli {

namespace {

// Symbolic links allowed on the way, as the system allows (SYMLOOP_MAX).
constexpr int kMaxLinks = 40;

std::string systemError(int code) { return std::strerror(code); }

std::string shown(const std::string &folder) { return folder.empty() ? std::string(".") : folder; }

std::string joined(const std::string &folder, const std::string &name) {
  return (std::filesystem::path(folder) / name).string();
}

bool inProc(int folder) {
  struct statfs system {};
  return fstatfs(folder, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

// The rule for a link in a sticky folder that anyone may write: gives the
// reason to refuse the link `name` of status `link` in `folder`, or nothing.
std::optional<std::string> plantedLink(int folder, const std::string &folderShown, const std::string &name,
                                       const struct stat &link) {
  struct stat status {};
  constexpr mode_t kOpenToAll = S_ISVTX | S_IWOTH;
  if (fstat(folder, &status) != 0 || (status.st_mode & kOpenToAll) != kOpenToAll) return std::nullopt;
  if (link.st_uid == geteuid() || link.st_uid == status.st_uid) return std::nullopt;
  return "goes through the symbolic link " + joined(folderShown, name) + " of user " + std::to_string(link.st_uid) +
         " in " + shown(folderShown) +
         ", a sticky folder that anyone may write: another user may have planted it there, and such a "
         "link is not followed (the rule of protected_symlinks, whatever the system's setting)";
}

// The names of a path, in the order of a stack: the next one last.
void pushNames(std::vector<std::string> &rest, const std::filesystem::path &path) {
  std::vector<std::string> names;
  for (const std::filesystem::path &name : path) names.push_back(name.string());
  rest.insert(rest.end(), names.rbegin(), names.rend());
}

// The folder that the names still to walk would lead to, for a message.
std::string folderAhead(const std::string &folderShown, const std::string &name, const std::vector<std::string> &rest) {
  std::filesystem::path folder = std::filesystem::path(folderShown) / name;
  for (std::size_t i = rest.size(); i > 1; --i) folder /= rest[i - 1];
  return folder.string();
}

std::optional<std::string> readLink(int folder, const std::string &name, std::string &target) {
  char buffer[PATH_MAX];
  const ssize_t length = readlinkat(folder, name.c_str(), buffer, sizeof buffer);
  if (length < 0) return "cannot read the symbolic link: " + systemError(errno);
  if (static_cast<std::size_t>(length) == sizeof buffer) return "cannot read the symbolic link: " + systemError(ENAMETOOLONG);
  target.assign(buffer, static_cast<std::size_t>(length));
  return std::nullopt;
}

}  // namespace

std::variant<OutputPlace, std::string> findOutputPlace(const std::string &path) {
  const bool absolute = !path.empty() && path.front() == '/';
  OutputPlace place;
  place.folder = sim::Descriptor(open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!place.folder.valid()) return "cannot be looked at: " + systemError(errno);
  std::vector<std::string> rest;
  pushNames(rest, path);
  int links = 0;
  while (!rest.empty()) {
    std::string name = std::move(rest.back());
    rest.pop_back();
    if (!name.empty() && name.front() == '/') {  // the root, where an absolute path or link starts
      place.folder = sim::Descriptor(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!place.folder.valid()) return "cannot be looked at: " + systemError(errno);
      place.folderShown = "/";
      continue;
    }
    const bool last = rest.empty();
    if (name.empty() || name == "." || name == "..") {
      // The folder itself (a path that ends in "/"), or its parent.
      if (name == "..") {
        place.folder = sim::Descriptor(openat(place.folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!place.folder.valid()) return "cannot be looked at: " + systemError(errno);
        place.folderShown = joined(place.folderShown, "..");
      }
      if (last) return std::string("is a folder");
      continue;
    }
    struct stat entry {};
    if (fstatat(place.folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
      const int code = errno;
      if (code == ENOENT && last) {
        place.name = std::move(name);
        return place;
      }
      if (code == ENOENT) return "its folder " + folderAhead(place.folderShown, name, rest) + " does not exist";
      return "cannot be looked at: " + systemError(code);
    }
    if (S_ISLNK(entry.st_mode) && inProc(place.folder.get())) {
      // The system's own: what it leads to, as the system finds it.
      if (last) {
        if (fstatat(place.folder.get(), name.c_str(), &place.file, 0) != 0) return "cannot be looked at: " + systemError(errno);
        place.name = std::move(name);
        place.systemLink = true;
        place.exists = true;
        return place;
      }
      place.folder = sim::Descriptor(openat(place.folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!place.folder.valid()) return "cannot be looked at: " + systemError(errno);
      place.folderShown = joined(place.folderShown, name);
      continue;
    }
    if (S_ISLNK(entry.st_mode)) {
      if (auto planted = plantedLink(place.folder.get(), place.folderShown, name, entry)) return *planted;
      if (++links > kMaxLinks) return std::string("has too many levels of symbolic links");
      std::string target;
      if (auto failure = readLink(place.folder.get(), name, target)) return *failure;
      // A relative link leads on from the folder that holds it.
      if (place.folderShown.empty()) place.folderShown = ".";
      pushNames(rest, target);
      continue;
    }
    if (last) {
      place.name = std::move(name);
      place.exists = true;
      place.file = entry;
      return place;
    }
    if (!S_ISDIR(entry.st_mode)) return joined(place.folderShown, name) + " is not a folder";
    place.folder = sim::Descriptor(openat(place.folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!place.folder.valid()) return "cannot be looked at: " + systemError(errno);
    place.folderShown = joined(place.folderShown, name);
  }
  return std::string("is a folder");  // the root
}

}  // namespace cli

#endif
