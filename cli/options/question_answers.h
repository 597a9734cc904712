// How the questions of a run are answered: one by one by --answer, all by
// --yes or --no, by the person at the terminal, or, with none of these and
// no terminal, no.
#ifndef TARVELO_CLI_QUESTION_ANSWERS_H
#define TARVELO_CLI_QUESTION_ANSWERS_H

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cli/text/display_text.h"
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

// Answers given by --answer, each for one question ("frame", "ik").
using QuestionAnswers = std::map<std::string, bool, std::less<>>;

// The answers that --answer's texts ("frame=yes") give.
QuestionAnswers parseAnswers(const std::vector<std::string> &answers);

// The host's answerQuestion: prints each question, its texts read in
// `encoding` (the one the host's build reads them in, messageEncoding),
// with an English line beside each Japanese text, and its answer to `out`.
// A question that `answers` names gets that answer; any other is answered
// by the policy, reading the answer from `in` when the policy is to ask.
std::function<bool(const sim::Message &)> questionAnswerer(AnswerPolicy policy, QuestionAnswers answers,
                                                           TextEncoding encoding, std::ostream &out,
                                                           std::istream &in);

}  // namespace cli

#endif
