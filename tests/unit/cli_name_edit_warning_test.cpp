// The warning on a name edit that changed no name of the branch, and its
// suggestion when the text to replace is in the names in other case.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/report/name_edit_warning.h"

namespace {

// One row: an edit, the names before and after it, and the warning expected. The clones' names are
// written by hand, so no name edit runs here; only the wording and the choice to warn are tested.
struct EditCase {
  // Also the test's name in GoogleTest, so it must be unique and hold only letters and digits.
  const char *name;
  rules::NameEdit edit;
  // For Replace the text looked for; the Suffix row puts its suffix here and leaves `with` empty.
  std::string text;
  std::string with;
  std::vector<std::string> sourceNames;  // a chain of bones, root first
  std::vector<std::string> cloneNames;   // the clones the run made of them, as many or fewer
  std::optional<std::string> warning;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase; without it a failing row is shown as raw bytes.
void PrintTo(const EditCase &c, std::ostream *os) { *os << c.name; }

class UnchangedNames : public testing::TestWithParam<EditCase> {};

TEST_P(UnchangedNames, AreWarnedOfWithTheNamesCase) {
  const EditCase &c = GetParam();
  sim::Scene before;
  std::uint64_t parent = before.add(sim::Kind::Object, "Body", 0).id;
  std::vector<std::uint64_t> sources;
  // Each new bone becomes the parent of the next: {"Arm_L", "Hand_L"} gives Body > Arm_L > Hand_L.
  for (const std::string &name : c.sourceNames) sources.push_back(parent = before.add(sim::Kind::Bone, name, parent).id);
  // Copied once the sources are in, so their identifiers hold in both scenes, and before any
  // clone, so `before` has none.
  sim::Scene after = before;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> clones;
  // The clones' chain starts under Body, beside the first source; a row therefore needs at least
  // one source name.
  parent = before.find(sources.front())->parent;
  // A row with more clones than sources would read past the end of `sources`.
  for (std::size_t i = 0; i < c.cloneNames.size(); ++i) {
    parent = after.add(sim::Kind::Bone, c.cloneNames[i], parent).id;
    clones.emplace_back(sources[i], parent);
  }
  rules::RunChoices chosen;
  chosen.nameEdit = c.edit;
  chosen.editText = c.text;
  chosen.replaceText = c.with;

  EXPECT_EQ(cli::unchangedNamesWarning(chosen, before, after, clones), c.warning);
}

// The start of every warning expected below; the Suffix row expects it alone, as only the Replace
// rows add a reason.
constexpr const char *kUnchanged = "the name edit changed no name of the branch: every clone is named as its source";
using rules::NameEdit;

// A single changed name silences the warning: in OneNameChanged, Hand stays Hand, but Arm_L became
// Arm_R. In CopyNumbersAside, "Arm_L (2)" cloned as "Arm_L" still counts as unchanged.
INSTANTIATE_TEST_SUITE_P(
    Edits, UnchangedNames,
    testing::Values(
        EditCase{"OtherCase", NameEdit::Replace, "_l", "_r", {"Arm_L", "Hand_L"}, {"Arm_L", "Hand_L"},
                 std::string(kUnchanged) + ", since \"_l\" is in none of the branch's names; did you mean \"_L\", as in "
                                           "Arm_L? The text is compared with its case"},
        EditCase{"OtherCaseInALowerBone", NameEdit::Replace, "left", "right", {"Spine", "Hand.LEFT"}, {"Spine", "Hand.LEFT"},
                 std::string(kUnchanged) + ", since \"left\" is in none of the branch's names; did you mean \"LEFT\", "
                                           "as in Hand.LEFT? The text is compared with its case"},
        EditCase{"OtherCaseInANameShownEscaped", NameEdit::Replace, "_l", "_r", {"Arm\x1b_L"}, {"Arm\x1b_L"},
                 std::string(kUnchanged) + ", since \"_l\" is in none of the branch's names; did you mean \"_L\", as in "
                                           "Arm\\x1B_L? The text is compared with its case"},
        EditCase{"InNoCase", NameEdit::Replace, "_x", "_r", {"Arm_L", "Hand_L"}, {"Arm_L", "Hand_L"},
                 std::string(kUnchanged) + ", since \"_x\" is in none of the branch's names"},
        EditCase{"TheSameText", NameEdit::Replace, "_L", "_L", {"Arm_L"}, {"Arm_L"},
                 std::string(kUnchanged) + ", since \"_L\" is replaced with the same text"},
        EditCase{"CopyNumbersAside", NameEdit::Replace, "_l", "_r", {"Arm_L (2)"}, {"Arm_L"},
                 std::string(kUnchanged) + ", since \"_l\" is in none of the branch's names; did you mean \"_L\", as in "
                                           "Arm_L (2)? The text is compared with its case"},
        EditCase{"AnotherEditThatChangedNothing", NameEdit::Suffix, "_R", "", {"Arm"}, {"Arm"}, std::string(kUnchanged)},
        EditCase{"OneNameChanged", NameEdit::Replace, "_L", "_R", {"Arm_L", "Hand"}, {"Arm_R", "Hand"}, std::nullopt},
        EditCase{"NoEditChosen", NameEdit::None, "", "", {"Arm_L"}, {"Arm_L"}, std::nullopt},
        EditCase{"NoClone", NameEdit::Replace, "_l", "_r", {"Arm_L"}, {}, std::nullopt}),
    [](const testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

}  // namespace
