// Texts made fit for XML (the rig picture's SVG).
#ifndef TARVELO_CLI_XML_TEXT_H
#define TARVELO_CLI_XML_TEXT_H

#include <string>
#include <string_view>

namespace cli {

// A host text (an item's name) as XML character data or attribute text:
// shown as displayText shows it, on one line and in UTF-8, with &, <, >,
// " and ' written as character references, and every byte that XML does
// not take as a character (a malformed or overlong UTF-8 sequence, a
// surrogate, U+FFFE, U+FFFF) written as \xNN.
std::string xmlText(std::string_view text);

}  // namespace cli

#endif
