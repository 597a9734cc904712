// The options panel's handlers: which edit fields and labels each name
// edit mode shows, and the keyboard shortcuts.
#include <gtest/gtest.h>

#include <utility>

#include "run_support.h"

namespace {

using run_test::Rig;

// open runs the whole plug-in with a scripted panel; the accessors below then read the last
// snapshot and the session's outcomes. They need a host whose panel has opened, and their
// references end with that host.
class PanelKeys : public testing::Test {
 protected:
  // Opens the panel of a run at `build`, sets every choice to its first
  // item, then plays `then` and presses Cancel (unless a key closes it).
  void open(std::vector<sim::PanelAction> then, unsigned build = sim::kNewestBuild) {
    run_test::Choices choices;
    // The script may set the icon scale choice only on a build that has it, which is one above
    // 1291.
    choices.iconScale = build > 1291;
    sim::HostOptions options = run_test::hostOptions(choices, build);
    options.panelScript.actions.insert(options.panelScript.actions.end(), then.begin(), then.end());
    // Cancel is the last step of the script, so a key that accepts the panel has to close it
    // earlier.
    options.panelScript.cancel = true;
    host = std::make_unique<sim::Host>(Rig().scene, options);
    result = run_test::runServer(*host);
    ASSERT_TRUE(host->panels().lastPanel().has_value());
    ASSERT_EQ(host->panels().sessions().size(), 1u);
  }

  const sim::PanelSnapshot &panel() const { return *host->panels().lastPanel(); }
  const sim::PanelSession &session() const { return host->panels().sessions()[0]; }

  // Finds a choice by its first item. The goal and target switches have the same items and cannot
  // be told apart this way, so tests pick those by their index among the choices.
  const sim::ControlSnapshot &choice(const std::string &item) const {
    for (const sim::ControlSnapshot &control : panel().controls)
      if (control.type == "ChoiceControl" && !control.items.empty() && control.items[0] == item) return control;
    ADD_FAILURE() << "no choice starting with " << item;
    // Static, so that the returned reference stays valid and the test can go on to report the
    // failure.
    static sim::ControlSnapshot none;
    return none;
  }
  const sim::ControlSnapshot &nameEdit() const { return choice("  None"); }
  const sim::ControlSnapshot &editField(int nth) const { return *run_test::findControl(panel(), "EditControl", "", nth); }
  // Mode labels, in order: prefix, suffix, replace, "to".
  const sim::ControlSnapshot &modeLabel(int nth) const { return *run_test::findControl(panel(), "TextControl", "", nth); }

  // The results the key handler gave, in order.
  std::vector<int> keyResults() const {
    std::vector<int> results;
    // Other actions, such as choosing an item, are skipped, so the list lines up with the keys
    // pressed.
    for (const sim::ActionOutcome &outcome : session().outcomes)
      if (outcome.action.type == sim::PanelAction::Type::Key) results.push_back(outcome.keyResult);
    return results;
  }

  std::unique_ptr<sim::Host> host;
  int result = -1;
};

struct VisibilityCase {
  const char *name;
  std::vector<std::uint16_t> keys;
  std::int32_t mode;
  // The order has to match the list the test builds from the controls.
  std::vector<bool> shown;  // first field, second field, prefix, suffix, replace and "to" labels
};

// PanelKeys is already a test fixture, so the parameter comes from WithParamInterface instead of
// TestWithParam, which would bring in a second fixture base.
class PanelVisibility : public PanelKeys, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(PanelVisibility, ShowsTheFieldsOfTheModeTheDigitChose) {
  const VisibilityCase &c = GetParam();
  std::vector<sim::PanelAction> presses;
  for (std::uint16_t key : c.keys) presses.push_back(run_test::press(key));
  open(presses);

  EXPECT_EQ(nameEdit().value, c.mode);
  const std::vector<bool> shown = {editField(0).rendered, editField(1).rendered, modeLabel(0).rendered,
                                   modeLabel(1).rendered, modeLabel(2).rendered, modeLabel(3).rendered};
  EXPECT_EQ(shown, c.shown);
  // A result of 1 for each key means that the handler took it.
  EXPECT_EQ(keyResults(), std::vector<int>(c.keys.size(), 1));
}

// Digit n chooses mode n - 1, so '4' gives mode 3. The two-key cases start from replace, which
// shows the most controls, to prove that the next mode hides what it does not use.
INSTANTIATE_TEST_SUITE_P(
    Keys, PanelVisibility,
    testing::Values(VisibilityCase{"Key1None", {'1'}, 0, {false, false, false, false, false, false}},
                    VisibilityCase{"Key2Prefix", {'2'}, 1, {true, false, true, false, false, false}},
                    VisibilityCase{"Key3Suffix", {'3'}, 2, {true, false, false, true, false, false}},
                    VisibilityCase{"Key4Replace", {'4'}, 3, {true, true, false, false, true, true}},
                    VisibilityCase{"Key4ThenKey2", {'4', '2'}, 1, {true, false, true, false, false, false}},
                    VisibilityCase{"Key4ThenKey1", {'4', '1'}, 0, {false, false, false, false, false, false}}),
    [](const auto &info) { return std::string(info.param.name); });

// Places of the edit fields and mode labels in the order of adding, on a
// host with the icon scale choice.
constexpr std::size_t kEditField = 6, kReplaceField = 7, kPrefixLabel = 14, kSuffixLabel = 15,
                      kReplaceLabel = 16, kToLabel = 17;

struct DrawCase {
  const char *name;
  std::vector<std::uint16_t> keys;
  std::vector<std::size_t> rendered;  // controls rendered after the six erases, in order
};

class PanelDrawOrder : public PanelKeys, public testing::WithParamInterface<DrawCase> {};

// The last digit erases both fields and the four mode labels, in that
// order, then renders the first field, the mode's labels and, for replace,
// the second field last.
TEST_P(PanelDrawOrder, ErasesAllThenRendersTheMode) {
  const DrawCase &c = GetParam();
  std::vector<sim::PanelAction> presses;
  for (std::uint16_t key : c.keys) presses.push_back(run_test::press(key));
  open(presses);

  // Six erases come first in every case. Key4 adds four renders and so expects ten records;
  // Key4ThenKey1 expects the six erases alone.
  std::vector<std::pair<std::size_t, int>> expected;
  for (std::size_t control : {kEditField, kReplaceField, kPrefixLabel, kSuffixLabel, kReplaceLabel, kToLabel})
    expected.emplace_back(control, DRAW_ERASE);
  for (std::size_t control : c.rendered) expected.emplace_back(control, DRAW_RENDER);
  const std::vector<sim::DrawRecord> &log = host->panels().drawLog();
  // Without this check the subtraction below could wrap around, as sizes are unsigned.
  ASSERT_GE(log.size(), expected.size());
  std::vector<std::pair<std::size_t, int>> last;
  // Looks at the tail of the log, because opening the panel and earlier keys have drawn too.
  for (std::size_t i = log.size() - expected.size(); i < log.size(); ++i) last.emplace_back(log[i].control, log[i].mode);
  EXPECT_EQ(last, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PanelDrawOrder,
    testing::Values(DrawCase{"Key4ThenKey1", {'4', '1'}, {}},
                    DrawCase{"Key2", {'2'}, {kEditField, kPrefixLabel}},
                    DrawCase{"Key3", {'3'}, {kEditField, kSuffixLabel}},
                    DrawCase{"Key4", {'4'}, {kEditField, kReplaceLabel, kToLabel, kReplaceField}}),
    [](const auto &info) { return std::string(info.param.name); });

// A choice made by mouse has to update the fields just as a digit does.
TEST_F(PanelKeys, ReplaceChosenByClickShowsBothFields) {
  open({run_test::choose("Replace")});

  EXPECT_TRUE(editField(0).rendered);
  EXPECT_TRUE(editField(1).rendered);
  EXPECT_TRUE(modeLabel(2).rendered);
  EXPECT_TRUE(modeLabel(3).rendered);
  EXPECT_FALSE(modeLabel(0).rendered);
}

// Going from replace to prefix erases and renders the first field again; its text must survive
// that.
TEST_F(PanelKeys, ADigitKeepsTheTypedText) {
  open({run_test::choose("Replace"), run_test::typeText(0, "X_"), run_test::press('2')});

  EXPECT_EQ(editField(0).text, "X_");
  EXPECT_TRUE(editField(0).rendered);
  EXPECT_EQ(nameEdit().value, 1);
}

struct ToggleCase {
  const char *name;
  std::vector<std::uint16_t> keys;
  unsigned build;
  std::vector<std::int32_t> values;  // act mode, goal, target, icon scale (when present)
};

class PanelToggles : public PanelKeys, public testing::WithParamInterface<ToggleCase> {};

// Starts with each choice at its first item, value 0, so one press gives 1 and a second press
// gives 0 again.
TEST_P(PanelToggles, FlipTheirChoice) {
  const ToggleCase &c = GetParam();
  std::vector<sim::PanelAction> presses;
  for (std::uint16_t key : c.keys) presses.push_back(run_test::press(key));
  open(presses, c.build);

  // Index 1 is the goal switch and index 2 the target switch, counted among the choice controls.
  std::vector<std::int32_t> values = {choice("X Mirror").value, run_test::findControl(panel(), "ChoiceControl", "", 1)->value,
                                      run_test::findControl(panel(), "ChoiceControl", "", 2)->value};
  if (c.build > 1291) values.push_back(choice(" Default").value);
  EXPECT_EQ(values, c.values);
  EXPECT_EQ(nameEdit().value, 0);
  // The key counts as taken even when there is nothing to flip: 's' at build 1291 also gives 1.
  EXPECT_EQ(keyResults(), std::vector<int>(c.keys.size(), 1));
}

INSTANTIATE_TEST_SUITE_P(Keys, PanelToggles,
                         testing::Values(ToggleCase{"Q", {'q'}, sim::kNewestBuild, {1, 0, 0, 0}},
                                         ToggleCase{"QTwice", {'q', 'q'}, sim::kNewestBuild, {0, 0, 0, 0}},
                                         ToggleCase{"W", {'w'}, sim::kNewestBuild, {0, 1, 0, 0}},
                                         ToggleCase{"E", {'e'}, sim::kNewestBuild, {0, 0, 1, 0}},
                                         ToggleCase{"S", {'s'}, sim::kNewestBuild, {0, 0, 0, 1}},
                                         ToggleCase{"SWithoutIconScale", {'s'}, 1291, {0, 0, 0}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PanelKeys, UnusedKeysAreNotTaken) {
  // Upper case letters are included because the shortcuts are case sensitive: 'q' flips the act
  // mode and 'd' accepts the panel, while 'Q' and 'D' do nothing.
  const std::vector<std::uint16_t> unused = {'Q', 'W', 'E', 'S', 'D', '0', '5', '6', '7', '8', '9', 'a', 27, 0xFFFF};
  std::vector<sim::PanelAction> presses;
  for (std::uint16_t key : unused) presses.push_back(run_test::press(key));
  open(presses);

  EXPECT_EQ(keyResults(), std::vector<int>(unused.size(), 0));
  EXPECT_EQ(choice("X Mirror").value, 0);
  EXPECT_EQ(nameEdit().value, 0);
  // The run ended through the script's Cancel; none of these keys accepted the panel.
  EXPECT_EQ(result, 0);
}

// Tab is taken in both cases, but without a name edit the first field is hidden and must not get
// the focus.
TEST_F(PanelKeys, TabFocusesTheFirstFieldOnlyWithANameEdit) {
  open({run_test::press('\t')});
  EXPECT_FALSE(editField(0).focused);
  EXPECT_EQ(keyResults(), std::vector<int>{1});

  // The fixture opens a second panel in this test, so the first host is released beforehand.
  host.reset();
  open({run_test::choose("  Prefix"), run_test::press('\t')});
  EXPECT_TRUE(editField(0).focused);
  EXPECT_FALSE(editField(1).focused);
  EXPECT_EQ(keyResults(), std::vector<int>{1});
}

class PanelClosingKey : public PanelKeys, public testing::WithParamInterface<std::uint16_t> {};

TEST_P(PanelClosingKey, AcceptsThePanel) {
  // The choice after the key must not be played, since the panel is closed by then.
  open({run_test::press(GetParam()), run_test::choose("StdClone")});

  EXPECT_TRUE(session().closedByPlugin);
  // Accepted although the script ends with Cancel: the key closed the panel first.
  EXPECT_TRUE(session().accepted);
  EXPECT_EQ(session().outcomes.back().result, sim::ActionOutcome::Result::NotReached);
  EXPECT_EQ(keyResults(), std::vector<int>{1});
  const std::vector<std::string> sent = run_test::lines(*host);
  // The run went on to make the clones. No name edit was chosen, so the hand's clone keeps the
  // name "Hand_L".
  EXPECT_NE(std::find(sent.begin(), sent.end(), "AddChildBone Hand_L"), sent.end());
  EXPECT_EQ(sent.back(), "RefreshNow");
}

// The keys are numbers to std::to_string, so 'd' gives the test name Key100.
INSTANTIATE_TEST_SUITE_P(Keys, PanelClosingKey, testing::Values(std::uint16_t{13}, std::uint16_t{'d'}),
                         [](const auto &info) { return "Key" + std::to_string(info.param); });

}  // namespace
