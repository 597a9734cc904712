// Host texts made fit for a terminal line.
#ifndef TARVELO_CLI_DISPLAY_TEXT_H
#define TARVELO_CLI_DISPLAY_TEXT_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// How a text's bytes are read.  Names, command lines and every text of
// tarvelo's own are UTF-8; the plug-in's message texts are in the encoding
// that the host's build reads (messageEncoding).
enum class TextEncoding { Utf8, ShiftJis };

// Hosts of this build and later read the plug-in's messages in UTF-8;
// older ones in Shift-JIS (code page 932), in which the plug-in sends
// them its Japanese questions.
inline constexpr unsigned kFirstUtf8MessageBuild = 1540;

TextEncoding messageEncoding(unsigned build);

// The text as UTF-8 on one line: a Shift-JIS text is converted first;
// control characters are written as \n, \r, \t or \xNN, the C1 controls
// and the characters that turn the direction of a line or break it
// (U+061C, U+200E, U+200F, U+2028 to U+202E, U+2066 to U+2069) as \uXXXX,
// and every byte that is not part of a well-formed character as \xNN;
// the rest as it is.  No terminal escape of a name reaches the terminal.
std::string displayText(std::string_view text, TextEncoding encoding = TextEncoding::Utf8);

// displayText of a UTF-8 text, appended to `out`: for a line of many
// names, without a text of its own for each.
void appendDisplayText(std::string &out, std::string_view text);

// The text in UTF-8: as it is when it is UTF-8, converted when it is
// Shift-JIS; nothing when it is not well-formed in its encoding.
std::optional<std::string> asUtf8(std::string_view text, TextEncoding encoding);

// The length of the well-formed UTF-8 sequence at `at`, with its code
// point in `c`; 0 when the byte there starts none.  The second byte's
// range excludes overlong forms, surrogates and code points beyond
// U+10FFFF.
std::size_t utf8SequenceAt(std::string_view text, std::size_t at, char32_t &c);

// Whether the text is well-formed UTF-8 (plain 7-bit text is): no
// overlong form, surrogate or code point beyond U+10FFFF.
bool isUtf8(std::string_view text);

}  // namespace cli

#endif
