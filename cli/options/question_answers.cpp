// Answering the plug-in's questions.
#include "cli/options/question_answers.h"

#include <algorithm>
#include <string>

#include "cli/text/display_text.h"
#include "cli/options/host_questions.h"

namespace cli {

// Shows each question of the host and settles it with yes or no. The texts of --answer become a
// map, and the flags and the terminal become one fallback policy, in which yes is tested before
// no. The function built from both prints a question, looks for an answer given by name and only
// then turns to the policy. Where no answer can be had, the result is no.
AnswerPolicy answerPolicy(bool yes, bool no, bool terminal) {
  if (yes) return AnswerPolicy::Yes;
  if (no) return AnswerPolicy::No;
  return terminal ? AnswerPolicy::AskTerminal : AnswerPolicy::NoTerminal;
}

namespace {

bool askPerson(std::ostream &out, std::istream &in) {
  for (;;) {
    // The prompt ends without a line break, so it is flushed to be seen before the read waits.
    out << "  answer yes or no [y/n]: " << std::flush;
    std::string line;
    // At the end of the input the answer is no; without this test the loop would never end.
    if (!std::getline(in, line)) {
      out << "\n";
      return false;
    }
    // The whole line must match: "YES" or "y " with a blank brings the prompt again.
    if (line == "y" || line == "yes" || line == "Y" || line == "Yes") return true;
    if (line == "n" || line == "no" || line == "N" || line == "No") return false;
  }
}

}  // namespace

QuestionAnswers parseAnswers(const std::vector<std::string> &answers) {
  QuestionAnswers parsed;
  for (const std::string &answer : answers) {
    const std::size_t equals = answer.find('=');
    if (equals == std::string::npos) continue;  // refused by the option's check
    // For "ik=no" the name is "ik" and the value false. A value other than "yes" counts as no, and
    // a later answer to the same question replaces the earlier one.
    parsed[answer.substr(0, equals)] = answer.substr(equals + 1) == "yes";
  }
  return parsed;
}

namespace {

void printLine(std::ostream &out, std::string_view text, TextEncoding encoding) {
  out << displayText(text, encoding);
  if (std::string_view english = englishFor(text, encoding); !english.empty()) out << "\n    in English: " << english;
}

bool isAscii(std::string_view text) {
  // Without the cast, a signed char of 0x80 or above would be negative and pass as ASCII.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::function<bool(const sim::Message &)> questionAnswerer(AnswerPolicy policy, QuestionAnswers answers,
                                                           TextEncoding encoding, std::ostream &out,
                                                           std::istream &in) {
  // The answers move into the returned function, but the two streams are held by reference and
  // must outlive it.
  return [policy, answers = std::move(answers), encoding, &out, &in](const sim::Message &question) {
    // Older hosts get the Japanese questions in Shift-JIS; say so, since the
    // text is shown converted.
    const bool shiftJis =
        encoding == TextEncoding::ShiftJis && (!isAscii(question.text) || !isAscii(question.second));
    out << "question (" << displayText(question.title, encoding) << "): " << (shiftJis ? "[sent in Shift-JIS] " : "");
    printLine(out, question.text, encoding);
    out << '\n';
    if (!question.second.empty()) {
      out << "  ";
      printLine(out, question.second, encoding);
      out << '\n';
    }
    // An answer by name goes before the policy: with --yes and ik=no, the question named ik gets
    // no and the others yes. A question that is not recognised goes to the policy.
    if (const HostQuestion *known = findHostQuestion(question, encoding)) {
      if (auto given = answers.find(known->name); given != answers.end()) {
        out << "  answered " << (given->second ? "yes" : "no") << " (--answer " << known->name << '='
            << (given->second ? "yes" : "no") << ")\n";
        return given->second;
      }
    }
    switch (policy) {
      case AnswerPolicy::Yes:
        out << "  answered yes (--yes)\n";
        return true;
      case AnswerPolicy::No:
        out << "  answered no (--no)\n";
        return false;
      case AnswerPolicy::AskTerminal: {
        bool answer = askPerson(out, in);
        out << "  answered " << (answer ? "yes" : "no") << '\n';
        return answer;
      }
      case AnswerPolicy::NoTerminal:
        // Leaves the switch for the shared ending below, which answers no and tells how to change
        // that.
        break;
    }
    out << "  answered no: there is no terminal to ask; pass --yes to answer yes (or --no, or --answer)\n";
    return false;
  };
}

}  // namespace cli
