#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "naming/clone_name.h"
#include "naming_test_support.h"

namespace tarvelo {
namespace {

using naming_test::ownedCopy;

// A run whose only settings are the name edit's.
RunContext editRun(std::int32_t mode, const char *editText, const char *replaceText) {
  RunContext run;
  run.nameEditMode = mode;
  if (editText != nullptr) {
    run.editText = ownedCopy(editText);
    run.editTextLength = static_cast<std::int32_t>(std::string_view(editText).size());
  }
  if (replaceText != nullptr) {
    run.replaceText = ownedCopy(replaceText);
    run.replaceTextLength = static_cast<std::int32_t>(std::string_view(replaceText).size());
  }
  return run;
}

struct EditRow {
  std::int32_t mode;
  const char *editText;
  const char *replaceText;  // nullptr: left empty in the panel
  const char *name;
  const char *result;
  std::int32_t length;      // of the result, or the code
};

class NameEditTable : public naming_test::HeapChecked<::testing::TestWithParam<EditRow>> {};

// A success gives a new text and releases the old one; a failure (or no
// edit) gives back the very text it was given.
TEST_P(NameEditTable, EditsOrGivesBackTheInput) {
  const EditRow &row = GetParam();
  const RunContext run = editRun(row.mode, row.editText, row.replaceText);
  const long runBlocks = heap_seam::liveBlocks();
  OwnedText name = ownedCopy(row.name);
  const char *given = name.get();
  std::int32_t length = static_cast<std::int32_t>(std::string_view(row.name).size());

  OwnedText result = applyNameEdit(run, std::move(name), length);
  ASSERT_TRUE(result);
  EXPECT_STREQ(result.get(), row.result);
  EXPECT_EQ(length, row.length);
  const bool edited = row.length >= 0 && row.mode != kEditNone;
  EXPECT_EQ(result.get() == given, !edited);
  EXPECT_EQ(heap_seam::liveBlocks(), runBlocks + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, NameEditTable,
    ::testing::Values(
        EditRow{kEditPrefix, "R_", nullptr, "Bone", "R_Bone", 6},
        EditRow{kEditSuffix, "_R", nullptr, "Bone", "Bone_R", 6},
        EditRow{kEditReplace, "_L", "_R", "Arm_L", "Arm_R", 5},
        EditRow{kEditReplace, "_L", "_R", "Arm_L_Tip", "Arm_R_Tip", 9},
        EditRow{kEditReplace, "_L", "_R", "Arm_L_L", "Arm_L_R", 7},
        EditRow{kEditReplace, "L", "R", "L_Arm_L", "L_Arm_R", 7},
        EditRow{kEditReplace, "_L", nullptr, "Arm_L", "Arm", 3},
        EditRow{kEditReplace, "_L", "_R", "Arm_X", "Arm_X", kNameNotFound},
        EditRow{kEditReplace, "Arm_L", nullptr, "Arm_L", "Arm_L", kNameNotApplicable},
        EditRow{kEditReplace, "Arm_L", nullptr, "Leg_R", "Leg_R", kNameNotApplicable},
        EditRow{kEditReplace, "Forearm", "X", "Arm", "Arm", kNameNotApplicable},
        EditRow{kEditReplace, "Arm", "Leg", "Arm", "Leg", 3},
        // Beyond the usual cases: the first occurrence when the end does
        // not match, a longer replacement, a case-sensitive miss.
        EditRow{kEditReplace, "L_", "Right_", "L_Arm_L_x", "Right_Arm_L_x", 13},
        EditRow{kEditReplace, "_l", "_R", "Arm_L", "Arm_L", kNameNotFound},
        EditRow{kEditReplace, "_L", nullptr, "_L_L", "_L", 2},
        // The edit alone keeps a copy number; no edit keeps everything.
        EditRow{kEditPrefix, "R_", nullptr, "Bone (1)", "R_Bone (1)", 10},
        EditRow{kEditNone, nullptr, nullptr, "Bone (1)", "Bone (1)", 8}));

struct ModeRow {
  std::int32_t mode;
  std::int32_t code;  // for a missing name
};

class NameEditModes : public naming_test::HeapChecked<::testing::TestWithParam<ModeRow>> {};

TEST_P(NameEditModes, NoMemoryGivesBackTheInput) {
  const RunContext run = editRun(GetParam().mode, "_L", "_R");
  OwnedText name = ownedCopy("Arm_L");
  const char *given = name.get();
  std::int32_t length = 5;
  heap_seam::failAllocation(1);
  OwnedText result = applyNameEdit(run, std::move(name), length);
  EXPECT_EQ(result.get(), given);
  EXPECT_STREQ(result.get(), "Arm_L");
  EXPECT_EQ(length, kNameNoMemory);
}

// A missing name stays missing, and nothing is allocated for it.
TEST_P(NameEditModes, MissingNameStaysMissing) {
  const RunContext run = editRun(GetParam().mode, "_L", "_R");
  const long allocations = heap_seam::allocationCount();
  std::int32_t length = kNameNoMemory;
  EXPECT_FALSE(applyNameEdit(run, OwnedText(), length));
  EXPECT_EQ(length, GetParam().code);
  EXPECT_EQ(heap_seam::allocationCount(), allocations);
}

INSTANTIATE_TEST_SUITE_P(Modes, NameEditModes,
                         ::testing::Values(ModeRow{kEditPrefix, kNameNotFound}, ModeRow{kEditSuffix, kNameNotFound},
                                           ModeRow{kEditReplace, kNameNotApplicable}));

class NameEdit : public naming_test::HeapChecked<> {};

TEST_F(NameEdit, NoneLeavesNameAndLengthAlone) {
  const RunContext run = editRun(kEditNone, nullptr, nullptr);
  std::int32_t length = kNameNotFound;
  EXPECT_FALSE(applyNameEdit(run, OwnedText(), length));
  EXPECT_EQ(length, kNameNotFound);
}

// The edit texts are taken by their lengths, not up to their NULs.
TEST_F(NameEdit, SettingsAreTakenByLength) {
  RunContext run = editRun(kEditReplace, "_Lxx", "_Ryy");
  run.editTextLength = 2;
  run.replaceTextLength = 2;
  OwnedText name = ownedCopy("Arm_L");
  std::int32_t length = 5;
  OwnedText result = applyNameEdit(run, std::move(name), length);
  EXPECT_STREQ(result.get(), "Arm_R");
  EXPECT_EQ(length, 5);
}

// A length that holds the code of an earlier failure is not a length: the
// text is measured.
TEST_F(NameEdit, CodeInPlaceOfLengthMeasuresTheText) {
  std::int32_t length = kNameNotFound;
  OwnedText affixed = affixName(ownedCopy("Bone"), length, "R_", kAffixBefore);
  EXPECT_STREQ(affixed.get(), "R_Bone");
  EXPECT_EQ(length, 6);

  length = kNameNotApplicable;
  OwnedText replaced = replaceInName(ownedCopy("Arm_L"), length, "_L", "_R");
  EXPECT_STREQ(replaced.get(), "Arm_R");
  EXPECT_EQ(length, 5);
}

}  // namespace
}  // namespace tarvelo
