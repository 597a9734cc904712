// Paths as UTF-8 texts on both systems.  A path that the command line
// gives or a message shows is UTF-8; Linux takes its bytes as they are,
// while Windows names files in UTF-16 and would read a plain char path in
// its ANSI code page, which has no room for most names (a Japanese one
// turns to "?").
#ifndef TARVELO_SIM_FILES_UTF8_PATH_H
#define TARVELO_SIM_FILES_UTF8_PATH_H

#include <filesystem>
#include <string>
#include <string_view>

namespace sim {

// The path that the UTF-8 text names.
std::filesystem::path pathFromUtf8(std::string_view text);

// The path's name as UTF-8, for messages (Linux: its bytes as they are).
std::string utf8Text(const std::filesystem::path &path);

#ifdef _WIN32
// Conversions between UTF-16 and UTF-8; what is not well-formed (a lone
// surrogate, a byte that is no UTF-8) becomes U+FFFD.
std::string utf8FromWide(std::wstring_view text);
std::wstring wideFromUtf8(std::string_view text);
#endif

}  // namespace sim

#endif
