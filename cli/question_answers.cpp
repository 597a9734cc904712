// Answering the plug-in's questions.
#include "cli/question_answers.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cli/display_text.h"

namespace cli {

// Yes is tested first, so it wins when both options are set; whether there is a terminal counts
// only when neither is.
AnswerPolicy answerPolicy(bool yes, bool no, bool terminal) {
  if (yes) return AnswerPolicy::Yes;
  if (no) return AnswerPolicy::No;
  return terminal ? AnswerPolicy::AskTerminal : AnswerPolicy::NoTerminal;
}

bool standardInputIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stdin)) != 0;
#else
  return isatty(fileno(stdin)) != 0;
#endif
}

namespace {

// Repeats the prompt until a line matches one of the eight spellings exactly: an empty line, "YES"
// or "y " with a trailing space is asked again.
bool askPerson(std::ostream &out, std::istream &in) {
  for (;;) {
    out << "  answer yes or no [y/n]: " << std::flush;
    std::string line;
    // At the end of the input, or on a failed stream, no later read could succeed, so the answer
    // is no; without this return the loop would prompt forever. The newline ends the prompt's
    // line.
    if (!std::getline(in, line)) {
      out << "\n";
      return false;
    }
    if (line == "y" || line == "yes" || line == "Y" || line == "Yes") return true;
    if (line == "n" || line == "no" || line == "N" || line == "No") return false;
  }
}

}  // namespace

// The returned function holds references to both streams, so they must outlive it; the policy is
// copied and stays the same for every question.
std::function<bool(const sim::Message &)> questionAnswerer(AnswerPolicy policy, std::ostream &out, std::istream &in) {
  return [policy, &out, &in](const sim::Message &question) {
    // Older hosts get the Japanese questions in Shift-JIS; say so, since the
    // text is shown converted.
    const bool shiftJis = !isUtf8(question.text) || !isUtf8(question.second);
    out << "question (" << displayText(question.title) << "): " << displayText(question.text)
        << (shiftJis ? "  [sent in Shift-JIS]" : "") << '\n';
    if (!question.second.empty()) out << "  " << displayText(question.second) << '\n';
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
      // Leaves the switch for the note below, the only path that reaches it.
      case AnswerPolicy::NoTerminal:
        break;
    }
    out << "  answered no: there is no terminal to ask; pass --yes to answer yes (or --no)\n";
    return false;
  };
}

}  // namespace cli
