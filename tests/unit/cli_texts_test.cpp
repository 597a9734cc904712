// Texts that tarvelo shows: names without terminal controls, and the
// questions with an English line and the answer each gets.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/display_text.h"
#include "cli/host_questions.h"
#include "cli/question_answers.h"
#include "shell/question_texts.h"

namespace {

struct Shown {
  const char *text;
  const char *shown;
};

void PrintTo(const Shown &s, std::ostream *os) { *os << s.shown; }

class DisplayText : public testing::TestWithParam<Shown> {};

TEST_P(DisplayText, ShowsNoControlRaw) { EXPECT_EQ(cli::displayText(GetParam().text), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    Controls, DisplayText,
    testing::Values(Shown{"Arm_L", "Arm_L"}, Shown{"Two\n_L\t\r", "Two\\n_L\\t\\r"},
                    Shown{"\x1b[31mRed", "\\x1B[31mRed"}, Shown{"del\x7f", "del\\x7F"},
                    Shown{"csi\xc2\x9b" "2J", "csi\\u009B2J"},                 // U+009B, the C1 escape
                    Shown{"Arm\xe2\x80\xae" "L_", "Arm\\u202EL_"},             // right-to-left override
                    Shown{"a\xe2\x81\xa6" "b\xe2\x81\xa9", "a\\u2066b\\u2069"},  // an isolate and its end
                    Shown{"\xe2\x80\x8f\xd8\x9c", "\\u200F\\u061C"},           // right-to-left marks
                    Shown{"line\xe2\x80\xa8sep", "line\\u2028sep"},
                    Shown{"\xe8\x85\x95", "\xe8\x85\x95"},                     // a kanji stays as it is
                    Shown{"\xff\xfe", "\\xFF\\xFE"}));

TEST(HostQuestions, AreThePlugInsTextsInBothEncodings) {
  for (const tarvelo::QuestionTexts *texts : {&tarvelo::kQuestionsUtf8, &tarvelo::kQuestionsShiftJis}) {
    sim::Message frame;
    frame.text = texts->frameNotZero;
    ASSERT_NE(cli::findHostQuestion(frame), nullptr);
    EXPECT_EQ(cli::findHostQuestion(frame)->name, "frame");
    sim::Message ik;
    ik.text = texts->ikEnabled;
    ik.second = texts->ikSwitchOff;
    ASSERT_NE(cli::findHostQuestion(ik), nullptr);
    EXPECT_EQ(cli::findHostQuestion(ik)->name, "ik");
    EXPECT_EQ(cli::englishFor(texts->ikSwitchOff), "Switch IK off and go on?");
  }
  sim::Message other;
  other.text = "something else";
  EXPECT_EQ(cli::findHostQuestion(other), nullptr);
}

// Each question gets its own answer from --answer, the others the policy's.
TEST(QuestionAnswers, OneByOneAndTheRestByThePolicy) {
  std::ostringstream out;
  std::istringstream in;
  auto answer = cli::questionAnswerer(cli::AnswerPolicy::Yes, cli::parseAnswers({"ik=no"}), out, in);
  sim::Message frame;
  frame.title = "VX Tarvelo Mirror/Clone";
  frame.text = tarvelo::kQuestionsShiftJis.frameNotZero;
  sim::Message ik = frame;
  ik.text = tarvelo::kQuestionsUtf8.ikEnabled;
  ik.second = tarvelo::kQuestionsUtf8.ikSwitchOff;
  EXPECT_TRUE(answer(frame));
  EXPECT_FALSE(answer(ik));
  EXPECT_EQ(out.str(),
            "question (VX Tarvelo Mirror/Clone): [sent in Shift-JIS] " + std::string(tarvelo::kQuestionsUtf8.frameNotZero) +
                "\n    in English: The current time is not frame 0. Go on?\n"
                "  answered yes (--yes)\n"
                "question (VX Tarvelo Mirror/Clone): " + std::string(tarvelo::kQuestionsUtf8.ikEnabled) +
                "\n    in English: IK is on, so the current rotation values may be undetermined.\n"
                "  " + std::string(tarvelo::kQuestionsUtf8.ikSwitchOff) +
                "\n    in English: Switch IK off and go on?\n"
                "  answered no (--answer ik=no)\n");
}

}  // namespace
