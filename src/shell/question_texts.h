// The three Japanese question texts, in the two encodings a host may
// expect: Shift-JIS (code page 932) before kBuildUtf8Questions, UTF-8 from
// it on.
// The wording is the same in both.
#ifndef TARVELO_SHELL_QUESTION_TEXTS_H
#define TARVELO_SHELL_QUESTION_TEXTS_H

#include <cstdint>

namespace tarvelo {

struct QuestionTexts {
  const char *frameNotZero;  // "go on although the time is not frame 0?"
  const char *ikEnabled;     // "IK is on, so the rotations may be undetermined"
  const char *ikSwitchOff;   // "switch it off and go on?"
};

extern const QuestionTexts kQuestionsUtf8;
extern const QuestionTexts kQuestionsShiftJis;

// The texts for a host build.
const QuestionTexts &questionTexts(std::uint32_t build) noexcept;

}  // namespace tarvelo

#endif
