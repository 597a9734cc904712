// The questions the plug-in asks, as tarvelo knows them: the name that
// --answer gives each, and an English line for each Japanese text.
#ifndef TARVELO_CLI_HOST_QUESTIONS_H
#define TARVELO_CLI_HOST_QUESTIONS_H

#include <span>
#include <string_view>

#include "cli/text/display_text.h"
#include "sim/host.h"

namespace cli {

struct HostQuestion {
  std::string_view name;           // as --answer names it
  std::string_view text;           // the Japanese text, in UTF-8
  std::string_view english;        // what it says
  std::string_view second;         // the second line, in UTF-8, or empty
  std::string_view secondEnglish;  // what that says
};

std::span<const HostQuestion> hostQuestions();

// The question whose text this is, read in the encoding given; nullptr
// for a text tarvelo does not know.
const HostQuestion *findHostQuestion(const sim::Message &question, TextEncoding encoding);

// The English line for one of the Japanese texts of the question (its
// text or its second line), or empty.
std::string_view englishFor(std::string_view text, TextEncoding encoding);

}  // namespace cli

#endif
