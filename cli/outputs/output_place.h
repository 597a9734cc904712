// Where an output path leads: the folder that holds (or is to hold) the
// file, held open, and the file's name in it.
//
// On POSIX systems the path is walked one name at a time without letting
// the system follow a symbolic link: each link on the way is read and
// followed by hand, after the rule for links in a sticky folder that
// anyone may write (/tmp): such a link is followed only when it is the
// user's own or the folder owner's, whatever the system's own setting
// (protected_symlinks), as any other may have been planted there by one
// user for another to follow.  Each folder is opened as the walk reaches
// it (O_NOFOLLOW), so that everything after is done relative to the open
// folder, and a folder or link that another user swaps in under the same
// path later cannot turn the write elsewhere.  A link of the system's own
// in /proc (/dev/stdout leads to /proc/self/fd/1, whose target names no
// place when it is a pipe) is followed by the system, as open(2) would.
#ifndef TARVELO_CLI_OUTPUT_PLACE_H
#define TARVELO_CLI_OUTPUT_PLACE_H

#include <string>
#include <variant>

#ifdef _WIN32
#include <filesystem>
#else
#include <sys/stat.h>

#include "sim/files/descriptor.h"
#endif

namespace cli {

#ifdef _WIN32

struct OutputPlace {
  std::filesystem::path target;
};

#else

struct OutputPlace {
  sim::Descriptor folder;   // O_PATH
  std::string folderShown;  // the folder as the path and its links name it, for messages
  std::string name;         // the file's name in the folder
  bool systemLink = false;  // the name is a link of the system's own, which the system follows
  bool exists = false;      // something has the name; then `file` is its status
  struct stat file {};
};

// The place, or why the path leads nowhere that can be written: a link
// planted in a sticky folder (said as such), a folder on the way that is
// missing, too many links.
std::variant<OutputPlace, std::string> findOutputPlace(const std::string &path);

#endif

}  // namespace cli

#endif
