// Host texts made fit for a terminal line.
#ifndef TARVELO_CLI_DISPLAY_TEXT_H
#define TARVELO_CLI_DISPLAY_TEXT_H

#include <string>
#include <string_view>

namespace cli {

// The text as UTF-8 on one line: a text that is not UTF-8 is read as
// Shift-JIS (code page 932, in which older hosts get the plug-in's
// Japanese questions) and converted; control characters are written as
// \n, \r, \t or \xNN, and bytes that neither reading explains as \xNN.
std::string displayText(std::string_view text);

// Whether the text is well-formed UTF-8 (plain 7-bit text is).
bool isUtf8(std::string_view text);

}  // namespace cli

#endif
