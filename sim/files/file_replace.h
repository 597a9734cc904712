// Replacing a file's contents so that a failed write never loses the file
// that was there: the text goes to a new file beside the target, which is
// then renamed over it.
#ifndef TARVELO_SIM_FILE_REPLACE_H
#define TARVELO_SIM_FILE_REPLACE_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// Makes `path` hold exactly `text`, as a new file in the same folder renamed
// over it.  Gives nothing on success; otherwise what went wrong (without the
// path), with the file at `path` as it was and no new file left behind.
std::optional<std::string> replaceFile(const std::filesystem::path &path, std::string_view text);

}  // namespace sim

#endif
