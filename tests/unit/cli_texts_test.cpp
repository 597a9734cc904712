// Texts that tarvelo shows: names without terminal controls, and the
// questions with an English line and the answer each gets.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/text/display_text.h"
#include "cli/options/host_questions.h"
#include "cli/options/question_answers.h"
#include "shell/question_texts.h"

namespace {

struct Shown {
  std::string text;
  std::string shown;
};

void PrintTo(const Shown &s, std::ostream *os) { *os << s.shown; }

std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// U+5DE6 and U+624B in UTF-8; a 127-byte cut of 60 of the first ends in the
// first byte of the 43rd.
constexpr std::string_view kLeft = "\xe5\xb7\xa6";
constexpr std::string_view kHand = "\xe6\x89\x8b";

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

// Bytes that are no part of a well-formed character are escaped one by
// one; every character around them stays as it is.
INSTANTIATE_TEST_SUITE_P(
    IllFormedUtf8, DisplayText,
    testing::Values(Shown{repeated(kLeft, 60).substr(0, 127) + std::string(kHand) + "_" + std::string(kLeft),
                          repeated(kLeft, 42) + "\\xE5" + std::string(kHand) + "_" + std::string(kLeft)},
                    Shown{"\xed\xa0", "\\xED\\xA0"},                              // a surrogate's start
                    Shown{"a\xed\xa0\x80z", "a\\xED\\xA0\\x80z"},                 // a surrogate, U+D800
                    Shown{"\xc0\xaf\xe0\x80\xaf", "\\xC0\\xAF\\xE0\\x80\\xAF"},  // overlong slashes
                    Shown{"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},           // beyond U+10FFFF
                    Shown{"\xf0\x9f\xa6\xb4\xf4\x8f\xbf\xbf", "\xf0\x9f\xa6\xb4\xf4\x8f\xbf\xbf"},  // four bytes
                    Shown{"\x98r_L", "\\x98r_L"},  // U+8155 in Shift-JIS: not read so in a name
                    Shown{"Arm_\xe5", "Arm_\\xE5"}));

// A message text sent in Shift-JIS, to a host before build 1540, is
// converted; one that is not Shift-JIS after all is shown as any text.
class ShiftJisText : public testing::TestWithParam<Shown> {};

TEST_P(ShiftJisText, IsConvertedThenShown) {
  EXPECT_EQ(cli::displayText(GetParam().text, cli::TextEncoding::ShiftJis), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ShiftJisText,
    testing::Values(Shown{tarvelo::kQuestionsShiftJis.ikSwitchOff, tarvelo::kQuestionsUtf8.ikSwitchOff},
                    Shown{"only for Bone", "only for Bone"}, Shown{"\x98r\x1b[2J", "\xe8\x85\x95\\x1B[2J"},
                    Shown{"cut \x98", "cut \\x98"}));

TEST(MessageEncoding, ShiftJisBeforeBuild1540) {
  EXPECT_EQ(cli::messageEncoding(0), cli::TextEncoding::ShiftJis);
  EXPECT_EQ(cli::messageEncoding(1539), cli::TextEncoding::ShiftJis);
  EXPECT_EQ(cli::messageEncoding(1540), cli::TextEncoding::Utf8);
  EXPECT_EQ(cli::messageEncoding(4095), cli::TextEncoding::Utf8);
}

TEST(HostQuestions, AreThePlugInsTextsInBothEncodings) {
  const std::pair<const tarvelo::QuestionTexts *, cli::TextEncoding> sent[] = {
      {&tarvelo::kQuestionsUtf8, cli::TextEncoding::Utf8}, {&tarvelo::kQuestionsShiftJis, cli::TextEncoding::ShiftJis}};
  for (auto [texts, encoding] : sent) {
    sim::Message frame;
    frame.text = texts->frameNotZero;
    ASSERT_NE(cli::findHostQuestion(frame, encoding), nullptr);
    EXPECT_EQ(cli::findHostQuestion(frame, encoding)->name, "frame");
    sim::Message ik;
    ik.text = texts->ikEnabled;
    ik.second = texts->ikSwitchOff;
    ASSERT_NE(cli::findHostQuestion(ik, encoding), nullptr);
    EXPECT_EQ(cli::findHostQuestion(ik, encoding)->name, "ik");
    EXPECT_EQ(cli::englishFor(texts->ikSwitchOff, encoding), "Switch IK off and go on?");
  }
  // Shift-JIS is not guessed: a host that reads UTF-8 sees no known text.
  sim::Message frame;
  frame.text = tarvelo::kQuestionsShiftJis.frameNotZero;
  EXPECT_EQ(cli::findHostQuestion(frame, cli::TextEncoding::Utf8), nullptr);
  EXPECT_EQ(cli::englishFor(tarvelo::kQuestionsShiftJis.ikSwitchOff, cli::TextEncoding::Utf8), "");
  sim::Message other;
  other.text = "something else";
  EXPECT_EQ(cli::findHostQuestion(other, cli::TextEncoding::Utf8), nullptr);
}

// Each question gets its own answer from --answer, the others the policy's.
TEST(QuestionAnswers, OneByOneAndTheRestByThePolicy) {
  std::ostringstream out;
  std::istringstream in;
  auto oldHost = cli::questionAnswerer(cli::AnswerPolicy::Yes, cli::parseAnswers({"ik=no"}),
                                       cli::TextEncoding::ShiftJis, out, in);
  auto newHost = cli::questionAnswerer(cli::AnswerPolicy::Yes, cli::parseAnswers({"ik=no"}),
                                       cli::TextEncoding::Utf8, out, in);
  sim::Message frame;
  frame.title = "VX Tarvelo Mirror/Clone";
  frame.text = tarvelo::kQuestionsShiftJis.frameNotZero;
  sim::Message ik = frame;
  ik.text = tarvelo::kQuestionsUtf8.ikEnabled;
  ik.second = tarvelo::kQuestionsUtf8.ikSwitchOff;
  EXPECT_TRUE(oldHost(frame));
  EXPECT_FALSE(newHost(ik));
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
