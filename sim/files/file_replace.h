// Replacing a file's contents so that a failed write never loses the file
// that was there: the text goes to a new file beside the target, which is
// then renamed over it.
//
// On POSIX systems everything is done relative to the folder's open
// descriptor, so that a folder or link swapped in under the same path
// does not turn the write elsewhere.  The new file gets the old one's
// protections (its group, and run as root its owner; its mode, ACL and
// extended attributes: sim/files/file_protections.h) before it takes the
// old one's place, and it is flushed to the disk before the rename and its folder
// after, so that a crash leaves the old text or the new one, never an
// empty file.  It never outlives a failure nor the signals that end a
// program on request (sim/files/temporary_file.h).
#ifndef TARVELO_SIM_FILE_REPLACE_H
#define TARVELO_SIM_FILE_REPLACE_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sim/files/text_sink.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace sim {

struct ReplaceResult {
  enum class Kind {
    Replaced,           // `path` holds the text
    Failed,             // the file at `path` is as it was: `reason` says why
    ProtectionsNotKept  // likewise, because the new file could not be given
                        // one of the old one's protections (`reason`)
  };
  Kind kind = Kind::Replaced;
  std::string reason;  // without the path
};

// The text is written as it is made (sim/files/text_sink.h); the forms
// that take a text whole write it so.
#ifdef _WIN32
// Makes `path` hold exactly `text`, as a new file in the same folder renamed
// over it.  Whatever the outcome, no new file is left behind.
ReplaceResult replaceFile(const std::filesystem::path &path, const StreamedText &text);
inline ReplaceResult replaceFile(const std::filesystem::path &path, std::string_view text) {
  return replaceFile(path, WholeText(text));
}
#else
// Makes the file `name` in the folder open as `folder` (a descriptor that
// may be O_PATH) hold exactly `text`, as a new file in that folder renamed
// over it; whatever the outcome, no new file is left behind.  `planned` is
// the status of the file that is to be replaced, whose protections the new
// one gets, or null when there is none: the new file is then made with the
// mode a shell's `>` gives (0666 less the umask, or as the folder's default
// ACL says).  The name is looked at as it is, not followed, and must lead
// to the planned file (by device and inode), or to nothing, when the new
// file is made and again right before the rename; a new file is never
// renamed over one that appeared meanwhile.  Else the file at the name is
// left as it is and the result says that it changed.
ReplaceResult replaceFile(int folder, const std::string &name, const struct stat *planned, const StreamedText &text);
inline ReplaceResult replaceFile(int folder, const std::string &name, const struct stat *planned,
                                 std::string_view text) {
  return replaceFile(folder, name, planned, WholeText(text));
}
#endif

#ifndef _WIN32
// Writes all of `text` to `fd`, again where a signal cut a write short.
// Gives nothing, or what went wrong (a full disk, a file larger than the
// process may write: EFBIG once SIGXFSZ is ignored, a pipe whose reader
// has gone: EPIPE once SIGPIPE is ignored).
std::optional<std::string> writeWhole(int fd, std::string_view text);
// The same for a text written as it is made, through a buffer.
std::optional<std::string> writeWhole(int fd, const StreamedText &text);
#endif

}  // namespace sim

#endif
