// Giving the new file that replaces another the old one's protections:
// who owns it, its mode, its POSIX ACL and its extended attributes, so
// that a replaced file is no more open (nor more closed) than it was.
// POSIX systems only.
#ifndef TARVELO_SIM_FILE_PROTECTIONS_H
#define TARVELO_SIM_FILE_PROTECTIONS_H

#ifndef _WIN32

#include <optional>
#include <string>

#include <sys/stat.h>

namespace sim {

// Gives the file open as `fd` the group of the file at `old`, whose status
// is `oldStatus` (and its owner, run as root, the only user who may give
// a file away), then its mode, its ACL and each extended attribute that
// the user can read.  Gives nothing when all of them were carried over;
// else the first that could not be and why, such as a group that the user
// is not a member of, or an attribute of a kind that only a privileged
// user may set.
std::optional<std::string> carryProtections(const std::string &old, const struct stat &oldStatus, int fd);

}  // namespace sim

#endif

#endif
