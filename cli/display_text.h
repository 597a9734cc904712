// Host texts made fit for a terminal line.
#ifndef TARVELO_CLI_DISPLAY_TEXT_H
#define TARVELO_CLI_DISPLAY_TEXT_H

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The text as UTF-8 on one line: a text that is not UTF-8 is read as
// Shift-JIS (code page 932, in which older hosts get the plug-in's
// Japanese questions) and converted; control characters are written as
// \n, \r, \t or \xNN, the C1 controls and the characters that turn the
// direction of a line or break it (U+061C, U+200E, U+200F, U+2028 to
// U+202E, U+2066 to U+2069) as \uXXXX, and bytes that neither reading
// explains as \xNN.  No terminal escape of a name reaches the terminal.
std::string displayText(std::string_view text);

// The text in UTF-8: as it is when it is UTF-8, else converted from
// Shift-JIS; nothing when it is neither.
std::optional<std::string> asUtf8(std::string_view text);

// Whether the text is well-formed UTF-8 (plain 7-bit text is).
bool isUtf8(std::string_view text);

}  // namespace cli

#endif
