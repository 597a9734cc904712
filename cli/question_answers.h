// How the questions of a run are answered: by --yes or --no, by the person
// at the terminal, or, with neither option and no terminal, no.
#ifndef TARVELO_CLI_QUESTION_ANSWERS_H
#define TARVELO_CLI_QUESTION_ANSWERS_H

#include <functional>
#include <istream>
#include <ostream>

#include "sim/host.h"

namespace cli {

enum class AnswerPolicy {
  Yes,          // --yes
  No,           // --no
  AskTerminal,  // neither, and standard input is a terminal
  NoTerminal    // neither, and no terminal to ask: no, with a note on how to answer yes
};

// The policy for the options given; `terminal` says whether standard input
// is a terminal.
AnswerPolicy answerPolicy(bool yes, bool no, bool terminal);

bool standardInputIsTerminal();

// The host's answerQuestion: prints each question and its answer to `out`,
// reading the answer from `in` when the policy is to ask.
std::function<bool(const sim::Message &)> questionAnswerer(AnswerPolicy policy, std::ostream &out, std::istream &in);

}  // namespace cli

#endif
