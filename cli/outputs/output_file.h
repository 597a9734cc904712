// Writing a file that the command line names (-o, --log, --trace) without
// harm to what the path names.
//
// The safe way for a file is a new file beside it, renamed over it, so that
// a failed write never loses the file that was there.  That is wrong for
// anything that is not a plain file of one name: renaming over a device or
// a FIFO would put a plain file in its place (run as root, --log /dev/null
// would break /dev/null for every program), renaming over a symbolic link
// would replace the link and leave its target stale, and renaming over a
// file with several names (hard links) would split it.  Hence:
//
// - "-" is the standard output; a path that names the file the standard
//   output or error already writes to (/dev/stdout, /proc/self/fd/1, a file
//   the shell redirected to) is written through that stream;
// - a character device or a FIFO is opened and written in place;
// - a symbolic link is followed, and its final target is treated as below;
// - a plain file of one name is replaced by a new file that gets its
//   protections (sim::replaceFile: group, mode, ACL, extended attributes,
//   and, run as root, owner); a plain file with several names, one of
//   another user's, one in a folder that takes no new file, or one whose
//   protections a new file cannot get, is rewritten in place, which keeps
//   every name and protection but can leave it half written when the
//   write fails;
// - a file that the user may not write is refused, as the shell's `>`
//   would refuse it.  The system decides: root may write a file of mode
//   0444, and it then keeps that mode; an append-only or immutable file
//   (chattr +a, +i) is refused, also for root;
// - a path through a symbolic link that another user may have planted in
//   a sticky folder open to all (/tmp) is refused, by the rule the system
//   applies to the shell's `>` (protected_symlinks), whatever the system's
//   setting (cli/output_place.h);
// - a folder, a block device, a socket, a path whose folder is missing or
//   takes no new file, or one that cannot be looked at, is refused.
#ifndef TARVELO_CLI_OUTPUT_FILE_H
#define TARVELO_CLI_OUTPUT_FILE_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sim/files/text_sink.h"

#include "cli/outputs/output_place.h"

namespace cli {

struct OutputPlan {
  enum class Way {
    StandardOutput,  // through std::cout
    StandardError,   // through std::cerr
    InPlace,         // opened as it is and written over
    Replace          // a new file beside it renamed over it
  };
  Way way = Way::Replace;
  OutputPlace place;  // where the file is written (nothing for the two streams)
};

// How `path` would be written at this moment, or why it cannot be (a text
// without the path, but which can name its folder or where its links lead,
// as they are: shown through displayText).
std::variant<OutputPlan, std::string> planOutput(const std::string &path);

// Writes exactly `text` to `path` as planOutput plans it now, relative to
// the folder that the plan holds open: the file written is the one planned
// (by device and inode), and one that another user swaps in meanwhile is
// left as it is, with a message.  Gives nothing on success, else what went
// wrong (without the path).  The text is written as it is made; an
// in-place write counts its bytes first, to reserve their room.
std::optional<std::string> writeOutput(const std::string &path, const sim::StreamedText &text);
inline std::optional<std::string> writeOutput(const std::string &path, std::string_view text) {
  return writeOutput(path, sim::WholeText(text));
}

// Whether two paths name one file: the same existing file, by device and
// inode (also a FIFO or a device, through any links and spellings), or,
// when neither is there yet, the place where both would be made (also
// through a link to nothing).
bool sameFile(const std::string &a, const std::string &b);

}  // namespace cli

#endif
