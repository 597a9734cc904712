// What an accepted options panel gives the run, and what the option word
// remembers from one run to the next in one loaded library.
#include <gtest/gtest.h>

#include "panel/options_panel.h"
#include "run_support.h"
#include "shell/acquire_services.h"
#include "run/option_word.h"

namespace {

using run_test::Rig;

struct EditCase {
  const char *name;
  run_test::Choices choices;
  std::vector<sim::PanelAction> then;  // played after the choices
  const char *armName;
  const char *shown;                   // what the panel shows for the arm
  const char *armClone;
  const char *handClone;
};

// The act mode stays at the default of Choices, which is the mirror mode; stdClone changes it.
run_test::Choices edit(const char *mode, const char *text, const char *replacement = "") {
  run_test::Choices c;
  c.nameEdit = mode;
  c.editText = text;
  c.replaceText = replacement;
  return c;
}

class PanelNameEdit : public testing::TestWithParam<EditCase> {};

// Follows one name edit from the panel to the commands the host receives, for the arm and for the
// hand below it.
TEST_P(PanelNameEdit, NamesTheClones) {
  const EditCase &c = GetParam();
  Rig rig;
  // The name has to be changed before the host is built from the scene, as the panel shows it and
  // the clone names derive from it.
  rig.scene.find(rig.arm)->name = c.armName;
  sim::HostOptions options = run_test::hostOptions(c.choices);
  // Appended behind the actions that make the choices, so a later action can undo one, as
  // NoneAfterTyping does.
  options.panelScript.actions.insert(options.panelScript.actions.end(), c.then.begin(), c.then.end());
  sim::Host host(rig.scene, options);

  EXPECT_EQ(run_test::runServer(host), 0);

  EXPECT_EQ(run_test::shownSource(host), c.shown);
  const std::vector<std::string> sent = run_test::sequenceLines(host);
  // Stops here on a wrong count, because the lines below index into the list. The arm's clone is
  // the second command and the hand's the fourth.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[1], std::string("AddChildBone ") + c.armClone);
  EXPECT_EQ(sent[3], std::string("AddChildBone ") + c.handClone);
  EXPECT_TRUE(host.messages().empty());
}

// With "_L" replaced by "_R", "Arm_L" becomes "Arm_R"; with no replacement text it becomes "Arm".
// In CopyNumberDropped the arm is called "Arm_L (3)", the panel shows "Arm_L", and the clone is
// "Arm_R" without the number.
INSTANTIATE_TEST_SUITE_P(
    Modes, PanelNameEdit,
    testing::Values(EditCase{"None", edit("  None", ""), {}, "Arm_L", "Arm_L", "Arm_L", "Hand_L"},
                    EditCase{"Prefix", edit("  Prefix", "R_"), {}, "Arm_L", "Arm_L", "R_Arm_L", "R_Hand_L"},
                    EditCase{"Suffix", edit("  Surfix", "_R"), {}, "Arm_L", "Arm_L", "Arm_L_R", "Hand_L_R"},
                    EditCase{"Replace", edit("Replace", "_L", "_R"), {}, "Arm_L", "Arm_L", "Arm_R", "Hand_R"},
                    EditCase{"ReplaceByNothing", edit("Replace", "_L"), {}, "Arm_L", "Arm_L", "Arm", "Hand"},
                    EditCase{"NoneAfterTyping", edit("  Prefix", "X_"), {run_test::choose("  None")}, "Arm_L",
                             "Arm_L", "Arm_L", "Hand_L"},
                    EditCase{"CopyNumberDropped", edit("Replace", "_L", "_R"), {}, "Arm_L (3)", "Arm_L", "Arm_R",
                             "Hand_R"}),
    [](const auto &info) { return std::string(info.param.name); });

struct RunFieldsCase {
  const char *name;
  run_test::Choices choices;
  std::vector<sim::PanelAction> then;  // played after the choices
  int result;                          // nonzero: the run goes on
  std::int32_t cloneMode;
  std::int32_t nameEditMode;
  const char *editText;                // nullptr: none
  const char *replaceText;             // nullptr: none
};

// Calls the panel function directly instead of running the server, so the fields of the run can be
// inspected before anything is cloned.
class PanelRunFields : public testing::TestWithParam<RunFieldsCase> {};

// What an accepted panel writes into the run: the modes and owned copies
// of the typed texts, with their lengths.
TEST_P(PanelRunFields, AreSetFromTheAcceptedPanel) {
  const RunFieldsCase &c = GetParam();
  Rig rig;
  sim::HostOptions options = run_test::hostOptions(c.choices);
  options.panelScript.actions.insert(options.panelScript.actions.end(), c.then.begin(), c.then.end());
  sim::Host host(rig.scene, options);
  tarvelo::RunContext run;
  // The services have to be in the run before the panel can use them. Zero means success here,
  // while runOptionsPanel returns nonzero when the run goes on.
  ASSERT_EQ(tarvelo::acquireServices(host.global(), run), 0);

  // The rig's item number is widened to pointer size before it is turned into an ItemId.
  const int result = tarvelo::runOptionsPanel(host.global(), run, reinterpret_cast<ItemId>(static_cast<std::uintptr_t>(rig.arm)));

  // Compares just zero against nonzero; the exact nonzero value is not part of the contract.
  EXPECT_EQ(result != 0, c.result != 0);
  EXPECT_EQ(run.cloneMode, c.cloneMode);
  EXPECT_EQ(run.nameEditMode, c.nameEditMode);
  // An absent text is a null pointer with length 0, not an empty string. The null check comes
  // before the string comparison, which needs a real pointer; lengths leave out the terminator, so
  // "_L" has 2.
  auto expectText = [](const tarvelo::OwnedText &text, std::int32_t length, const char *expected) {
    if (expected == nullptr) {
      EXPECT_EQ(text.get(), nullptr);
      EXPECT_EQ(length, 0);
    } else {
      ASSERT_NE(text.get(), nullptr);
      EXPECT_STREQ(text.get(), expected);
      EXPECT_EQ(length, static_cast<std::int32_t>(std::string(expected).size()));
    }
  };
  expectText(run.editText, run.editTextLength, c.editText);
  expectText(run.replaceText, run.replaceTextLength, c.replaceText);
}

run_test::Choices stdClone(const char *mode, const char *text, const char *replacement = "") {
  run_test::Choices c = edit(mode, text, replacement);
  c.actMode = "StdClone";
  return c;
}

// An empty text has two outcomes. PrefixWithoutText stops the run with result 0, yet the mode 1 is
// already written. ReplaceByNothing goes on, because just the replacement is empty: it stays null
// with length 0 and the match is deleted from the name.
INSTANTIATE_TEST_SUITE_P(
    Choices, PanelRunFields,
    testing::Values(RunFieldsCase{"MirrorReplace", edit("Replace", "_L", "_R"), {}, 1, 0, 3, "_L", "_R"},
                    RunFieldsCase{"StdCloneSuffix", stdClone("  Surfix", "_R"), {}, 1, 1, 2, "_R", nullptr},
                    RunFieldsCase{"ReplaceByNothing", edit("Replace", "_L"), {}, 1, 0, 3, "_L", nullptr},
                    // Text typed before the mode went back to none is not read.
                    RunFieldsCase{"NoneAfterTyping", stdClone("Replace", "X_", "Y_"), {run_test::choose("  None")},
                                  1, 1, 0, nullptr, nullptr},
                    RunFieldsCase{"PrefixWithoutText", edit("  Prefix", ""), {}, 0, 0, 1, nullptr, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// Each test makes several runs in one process, and the option word carries over between them.
// Every test therefore begins with an accepted panel that sets the word to a known value.
class PanelMemory : public testing::Test {
 protected:
  // One run on a fresh host; the option word lives on in the library.
  void run(const sim::PanelScript &script, unsigned build = sim::kNewestBuild) {
    // The previous host is destroyed before the next one is made, so two never exist side by side.
    host.reset();
    sim::HostOptions options = run_test::hostOptions(run_test::Choices{}, build);
    // Replaces the script built from the default choices; an empty script accepts the panel just
    // as it opened.
    options.panelScript = script;
    host = std::make_unique<sim::Host>(Rig().scene, options);
    result = run_test::runServer(*host);
  }

  // The values the last panel showed: act mode, goal, target, name edit, icon scale.
  std::vector<std::int32_t> shownChoices() const {
    // Values come in the order the controls were added. A build without the icon scale choice
    // gives four values instead of five.
    std::vector<std::int32_t> values;
    for (const sim::ControlSnapshot &control : host->panels().lastPanel()->controls)
      if (control.type == "ChoiceControl") values.push_back(control.value);
    return values;
  }

  std::unique_ptr<sim::Host> host;
  int result = -1;
};

TEST_F(PanelMemory, RemembersAcceptedChoicesAndForgetsCancelledOnes) {
  run_test::Choices chosen;
  chosen.actMode = "StdClone";
  chosen.copyGoals = true;
  chosen.copyTargets = true;
  chosen.nameEdit = "  Surfix";
  chosen.editText = "_R";
  chosen.iconLength = true;
  run(run_test::script(chosen));
  // Goal is 8, target 16 and icon length 64; the standard clone mode and the suffix edit account
  // for 2 and 32. The sum is 122.
  EXPECT_EQ(tarvelo::optionWord, 2u | 8u | 16u | 32u | 64u);
  EXPECT_FALSE(host->commands().empty());

  // The cancelled panel sets other choices than the remembered ones, so a word written in spite of
  // Cancel would show up as a changed value.
  sim::PanelScript cancelled = run_test::script(run_test::Choices{});
  cancelled.cancel = true;
  run(cancelled);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(tarvelo::optionWord, 2u | 8u | 16u | 32u | 64u);
  // Cancelling is silent: the scene gets no commands and the user no message.
  EXPECT_TRUE(host->commands().empty());
  EXPECT_TRUE(host->messages().empty());

  // Accepted as it opens: the remembered suffix mode with its field empty.
  run(sim::PanelScript{});
  // The three choices at 1, name edit 2 for suffix and icon scale 1 are those of the first run,
  // not of the cancelled one.
  EXPECT_EQ(shownChoices(), (std::vector<std::int32_t>{1, 1, 1, 2, 1}));
  const sim::PanelSnapshot &panel = *host->panels().lastPanel();
  EXPECT_EQ(run_test::findControl(panel, "EditControl")->text, "");
  EXPECT_TRUE(run_test::findControl(panel, "EditControl")->rendered);
  EXPECT_TRUE(run_test::findControl(panel, "TextControl", "", 1)->rendered);  // "   Surfix"
  // The suffix mode came back but its text did not, so accepting the panel unchanged ends the run
  // with a warning and without commands.
  EXPECT_EQ(result, 0);
  ASSERT_EQ(host->messages().size(), 1u);
  EXPECT_EQ(host->messages()[0].type, sim::Message::Type::Warning);
  EXPECT_EQ(host->messages()[0].text, "string was empty");
  EXPECT_EQ(host->messages()[0].second, "");
  EXPECT_TRUE(host->commands().empty());
}

TEST_F(PanelMemory, AnEmptyEditTextStillRemembersTheChoices) {
  run_test::Choices chosen;
  chosen.copyTargets = true;
  chosen.nameEdit = "  Prefix";
  run(run_test::script(chosen));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(run_test::messageTexts(*host), std::vector<std::string>{"string was empty"});
  // The word is written even though the run stops: 1 for the prefix edit and 16 for the targets,
  // 17 together.
  EXPECT_EQ(tarvelo::optionWord, 1u | 16u);

  // A panel cancelled at once shows what was remembered without changing it.
  sim::PanelScript look;
  look.cancel = true;
  run(look);
  EXPECT_EQ(shownChoices(), (std::vector<std::int32_t>{0, 0, 1, 1, 0}));
  EXPECT_EQ(run_test::findControl(*host->panels().lastPanel(), "EditControl")->text, "");
}

TEST_F(PanelMemory, AHostWithoutIconScaleClearsItsBit) {
  run_test::Choices chosen;
  chosen.iconLength = true;
  chosen.copyGoals = true;
  run(run_test::script(chosen));
  EXPECT_EQ(tarvelo::optionWord, 8u | 64u);

  // Accepting on a build without the choice writes the word anew without the icon bit: 72 becomes
  // 8, and the goal bit stays.
  run(sim::PanelScript{}, 1291);
  EXPECT_EQ(tarvelo::optionWord, 8u);

  sim::PanelScript look;
  look.cancel = true;
  run(look);
  // Back on the newest build, icon scale is at its first item again while the goal switch is still
  // on.
  EXPECT_EQ(shownChoices(), (std::vector<std::int32_t>{0, 1, 0, 0, 0}));
}

}  // namespace
