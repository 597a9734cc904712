// The checks and questions before a run touches the scene: the selection,
// the current time, IK, and the encoding of the questions by host build.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

#include "run_support.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

using run_test::Rig;

// Plain ASCII, which has the same bytes in CP932 and UTF-8, so the tests compare it without
// convert.
constexpr const char *kTitle = "VX Tarvelo Mirror/Clone";
// These literals have to reach convert as UTF-8, its input encoding, so the file must be compiled
// with UTF-8 as the execution character set.
constexpr const char *kFrameQuestion = "Frame 0以外ですが続行しますか?";
constexpr const char *kIkEnabled = "IKが有効なので現在の回転値は不定値かもしれません";
constexpr const char *kIkSwitchOff = "無効にして続行しますか?";

#ifdef _WIN32
// The text in the encoding `to` ("CP932" or "UTF-8"), as the system's code
// page conversion writes it.
std::string convert(const std::string &text, const char *to) {
  // Names other than CP932 fall through to UTF-8, so a new encoding needs its own case here.
  const UINT codePage = std::string_view(to) == "CP932" ? 932 : CP_UTF8;
  const int length = static_cast<int>(text.size());
  // The first call only measures. MB_ERR_INVALID_CHARS makes it return 0 for malformed input
  // instead of substituting characters, and the explicit length keeps a terminator out of the
  // count.
  const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  // ASSERT macros need a function that returns void, so a failure is recorded here and the
  // conversion carries on.
  EXPECT_GT(wideLength, 0) << "not UTF-8: " << text;
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), wideLength);
  const int outLength = WideCharToMultiByte(codePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  EXPECT_GT(outLength, 0) << "cannot convert to " << to;
  std::string out(static_cast<std::size_t>(outLength), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), wideLength, out.data(), outLength, nullptr, nullptr);
  return out;
}
#else
// The text in the encoding `to`, as the C library's iconv writes it.
std::string convert(const std::string &text, const char *to) {
  // iconv_open takes the target encoding first and the source second.
  iconv_t cd = iconv_open(to, "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv cannot convert to " << to;
  // The expectation above doesn't stop the function, so this return keeps the invalid descriptor
  // away from iconv and iconv_close.
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in = text;
  // iconv can't grow its output, so four bytes are reserved for each input byte. A kana, three
  // bytes in UTF-8 and two in CP932, gets twelve.
  std::string out(in.size() * 4, '\0');
  char *inPtr = in.data();
  char *outPtr = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1));
  iconv_close(cd);
  // outLeft now counts the bytes iconv didn't fill; cutting them off removes the zero padding,
  // which would otherwise break the comparisons.
  out.resize(out.size() - outLeft);
  return out;
}
#endif

// Keeps the order in which the host received the questions and drops other message types, so an
// info or error message doesn't disturb the counts.
std::vector<sim::Message> questions(const sim::Host &host) {
  std::vector<sim::Message> asked;
  for (const sim::Message &message : host.messages())
    if (message.type == sim::Message::Type::Question) asked.push_back(message);
  return asked;
}

struct SelectionCase {
  const char *name;
  // In order of selection. Each name must exist in the scene, since the test dereferences the
  // lookup without a check.
  std::vector<const char *> selected;
  bool refused;             // "only for Bone"
  const char *shownSource;  // the name the panel shows, when it opens
};

class RunSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(RunSelection, TakesBonesFirstAndLastAndTheLastAsRootSource) {
  const SelectionCase &c = GetParam();
  Rig rig;
  // Added before the lookup below, because some rows select these two by name.
  rig.scene.add(sim::Kind::Light, "Lamp", 0);
  rig.scene.add(sim::Kind::Object, "Null", 0);
  std::vector<std::uint64_t> ids;
  for (const char *name : c.selected) ids.push_back(rig.scene.findByName(name)->id);
  rig.scene.select(ids);
  sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight()));

  EXPECT_EQ(run_test::runServer(host), 0);

  // A refusal comes before the panel: one info message, no command and no panel session.
  if (c.refused) {
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].type, sim::Message::Type::Info);
    EXPECT_EQ(host.messages()[0].text, "only for Bone");
    EXPECT_EQ(host.messages()[0].second, "");
    EXPECT_TRUE(host.commands().empty());
    EXPECT_TRUE(host.panels().sessions().empty());
  } else {
    EXPECT_EQ(run_test::shownSource(host), c.shownSource);
  }
}

// Only the ends of the selection decide. Arm_L, Lamp, Hand_L passes with a light in the middle,
// while Mesh, Arm_L is refused although its last item is a bone.
INSTANTIATE_TEST_SUITE_P(
    Selections, RunSelection,
    testing::Values(SelectionCase{"Nothing", {}, true, ""},
                    SelectionCase{"ObjectFirst", {"Mesh", "Arm_L"}, true, ""},
                    SelectionCase{"OneBone", {"Arm_L"}, false, "Arm_L"},
                    SelectionCase{"SeveralBones", {"Hand_L", "Spine", "Arm_L"}, false, "Arm_L"},
                    SelectionCase{"LastAMesh", {"Arm_L", "Mesh"}, true, ""},
                    SelectionCase{"LastALight", {"Arm_L", "Lamp"}, true, ""},
                    SelectionCase{"LastANullAtTheTop", {"Spine", "Null"}, true, ""},
                    SelectionCase{"FirstAndLastBones", {"Arm_L", "Lamp", "Hand_L"}, false, "Hand_L"}),
    [](const auto &info) { return std::string(info.param.name); });

// The arm's parent is the spine, so selecting the spine and then adding Arm_R shows that the arm,
// selected last, is the root source; the hand, selected first, is not.
TEST(RunSelection, SeveralBonesCloneTheLast) {
  Rig rig;
  rig.scene.select({rig.hand, rig.arm});
  sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight()));

  run_test::runServer(host);

  const std::vector<std::string> sent = run_test::lines(host);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], run_test::selectLine(rig.spine));
  EXPECT_EQ(sent[1], "AddChildBone Arm_R");
}

struct FrameCase {
  const char *name;
  double time;
  bool asked;
  // Given to whatever question the run asks. The rows at time zero hold a no and still run, which
  // shows that nothing was asked.
  bool answer;
  bool runs;
};

class RunFrameQuestion : public testing::TestWithParam<FrameCase> {};

TEST_P(RunFrameQuestion, AsksOffFrameZeroAndStopsOnNo) {
  const FrameCase &c = GetParam();
  Rig rig;
  rig.scene.time = c.time;
  sim::HostOptions options = run_test::hostOptions(run_test::mirrorLeftToRight());
  options.answerQuestion = [&c](const sim::Message &) { return c.answer; };
  sim::Host host(rig.scene, options);

  EXPECT_EQ(run_test::runServer(host), 0);

  EXPECT_EQ(questions(host).size(), c.asked ? 1u : 0u);
  EXPECT_EQ(host.panels().sessions().size(), c.runs ? 1u : 0u);
  // A no has to stop the run before its first command, not just before the panel.
  EXPECT_EQ(host.commands().empty(), !c.runs);
}

// Negative zero compares equal to 0.0 and raises no question. NaN equals no number, so it counts
// as off frame zero and is asked about.
INSTANTIATE_TEST_SUITE_P(
    Times, RunFrameQuestion,
    testing::Values(FrameCase{"Zero", 0.0, false, false, true}, FrameCase{"NegativeZero", -0.0, false, false, true},
                    FrameCase{"LaterAnsweredNo", 1.5, true, false, false},
                    FrameCase{"LaterAnsweredYes", 1.5, true, true, true},
                    FrameCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), true, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

struct IkCase {
  const char *name;
  unsigned build;
  bool ikOn;
  bool answer;
  bool asked;
  bool runs;
};

// The plain TEST below reuses this name; the parameterized suite is registered as
// Builds/RunIkQuestion, so the two don't collide.
class RunIkQuestion : public testing::TestWithParam<IkCase> {};

TEST_P(RunIkQuestion, SwitchesIkOffOnceWithConsent) {
  const IkCase &c = GetParam();
  Rig rig;
  rig.scene.ikEnabled = c.ikOn;
  sim::HostOptions options = run_test::hostOptions(run_test::mirrorLeftToRight(), c.build);
  // The lambda is called on the spot, so the script gets a finished set of choices: the usual
  // mirror settings with iconScale off.
  options.panelScript = run_test::script([] {
    run_test::Choices choices = run_test::mirrorLeftToRight();
    choices.iconScale = false;
    return choices;
  }());
  options.answerQuestion = [&c](const sim::Message &) { return c.answer; };
  sim::Host host(rig.scene, options);

  EXPECT_EQ(run_test::runServer(host), 0);

  EXPECT_EQ(questions(host).size(), c.asked ? 1u : 0u);
  const std::vector<std::string> sent = run_test::lines(host);
  // A yes counts only if the question was asked; on build 598 IK stays on and no EnableIK may be
  // sent.
  const bool switched = c.asked && c.answer;
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "EnableIK"), switched ? 1 : 0);
  // The switch has to precede every other command, so that the run doesn't work on rotations that
  // IK still drives.
  if (switched) {
    EXPECT_EQ(sent.front(), "EnableIK");
  }
  EXPECT_EQ(host.panels().sessions().size(), c.runs ? 1u : 0u);
  if (!c.runs) {
    EXPECT_TRUE(sent.empty());
  }
}

// The question starts with build 599: with IK on, 598 runs without asking, and 599 asks and goes
// by the answer.
INSTANTIATE_TEST_SUITE_P(Builds, RunIkQuestion,
                         testing::Values(IkCase{"Build598IkOn", 598, true, false, false, true},
                                         IkCase{"Build599IkOff", 599, false, false, false, true},
                                         IkCase{"Build599AnsweredNo", 599, true, false, true, false},
                                         IkCase{"Build599AnsweredYes", 599, true, true, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The frame question comes first; a no ends the run before IK is asked
// about or switched off.
TEST(RunIkQuestion, IsNotAskedAfterTheFrameQuestionIsAnsweredNo) {
  Rig rig;
  rig.scene.time = 1.0;
  rig.scene.ikEnabled = true;
  sim::HostOptions options = run_test::hostOptions(run_test::mirrorLeftToRight());
  // Both conditions for a question hold, and each would get a no, so the single question below
  // proves which one comes first.
  options.answerQuestion = [](const sim::Message &) { return false; };
  sim::Host host(rig.scene, options);

  EXPECT_EQ(run_test::runServer(host), 0);

  const std::vector<sim::Message> asked = questions(host);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, convert(kFrameQuestion, "UTF-8"));
  EXPECT_TRUE(host.commands().empty());
  EXPECT_TRUE(host.scene().ikEnabled);
}

struct EncodingCase {
  unsigned build;
  const char *encoding;  // iconv's name of the encoding the host reads
};

class RunQuestionTexts : public testing::TestWithParam<EncodingCase> {};

// Time 2.0 and enabled IK raise both questions. No answer is set here, so the second is reached
// only if the default answer lets the run continue.
TEST_P(RunQuestionTexts, AreInTheEncodingOfTheBuild) {
  const EncodingCase &c = GetParam();
  Rig rig;
  rig.scene.time = 2.0;
  rig.scene.ikEnabled = true;
  sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight(), c.build));

  run_test::runServer(host);

  const std::vector<sim::Message> asked = questions(host);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].title, kTitle);
  EXPECT_EQ(asked[0].text, convert(kFrameQuestion, c.encoding));
  EXPECT_EQ(asked[0].second, "");
  EXPECT_EQ(asked[1].title, kTitle);
  EXPECT_EQ(asked[1].text, convert(kIkEnabled, c.encoding));
  // The IK question is split over two fields, and each has to be converted; the frame question
  // leaves its second field empty.
  EXPECT_EQ(asked[1].second, convert(kIkSwitchOff, c.encoding));
}

// The two builds sit on either side of the change: 1539 is the last to get CP932 and 1540 the
// first to get UTF-8.
INSTANTIATE_TEST_SUITE_P(Builds, RunQuestionTexts,
                         testing::Values(EncodingCase{1539, "CP932"}, EncodingCase{1540, "UTF-8"}),
                         [](const auto &info) { return "Build" + std::to_string(info.param.build); });

}  // namespace
