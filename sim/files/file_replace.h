// Replacing a file's contents so that a failed write never loses the file
// that was there: the text goes to a new file beside the target, which is
// then renamed over it.
//
// On POSIX systems the new file gets the old one's protections (its
// group, and run as root its owner; its mode, ACL and extended
// attributes: sim/files/file_protections.h) before it takes the old one's
// place, and it is flushed to the disk before the rename and its folder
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

// Makes `path` hold exactly `text`, as a new file in the same folder renamed
// over it, written as the text is made.  Whatever the outcome, no new file
// is left behind.
ReplaceResult replaceFile(const std::filesystem::path &path, const StreamedText &text);
inline ReplaceResult replaceFile(const std::filesystem::path &path, std::string_view text) {
  return replaceFile(path, WholeText(text));
}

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
