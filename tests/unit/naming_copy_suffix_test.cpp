#include <gtest/gtest.h>

#include <string>

#include "naming/clone_name.h"
#include "naming_test_support.h"

namespace tarvelo {
namespace {

struct SuffixRow {
  const char *name;
  const char *result;
};

class StripCopySuffixTable : public naming_test::HeapChecked<::testing::TestWithParam<SuffixRow>> {};

// A new text of exactly the result, its length beside it; the host's text
// is left as it was.
TEST_P(StripCopySuffixTable, DropsOneCopyNumber) {
  const SuffixRow &row = GetParam();
  const std::string before = row.name;
  std::int32_t length = 99;
  OwnedText result = stripCopySuffix(row.name, length);
  ASSERT_TRUE(result);
  EXPECT_STREQ(result.get(), row.result);
  EXPECT_EQ(length, static_cast<std::int32_t>(std::string(row.result).size()));
  EXPECT_NE(result.get(), row.name);
  EXPECT_EQ(row.name, before);
  EXPECT_EQ(heap_seam::liveBlocks(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Names, StripCopySuffixTable,
    ::testing::Values(SuffixRow{"Bone (12)", "Bone"}, SuffixRow{"Bone (10)", "Bone"},
                      SuffixRow{"Bone (0)", "Bone (0)"}, SuffixRow{"Bone (01)", "Bone (01)"},
                      SuffixRow{"Bone(1)", "Bone(1)"}, SuffixRow{"Bone (x)", "Bone (x)"},
                      SuffixRow{"Bone (1) (2)", "Bone (1)"}, SuffixRow{"a (1)", "a"}, SuffixRow{"1 (23)", "1"},
                      SuffixRow{"ab ()", "ab"}, SuffixRow{"a ()", "a ()"},
                      // Nothing before the blank, then two blanks.
                      SuffixRow{" (1)", " (1)"}, SuffixRow{"  (1)", " "},
                      // Only the blank next to the parenthesis goes.
                      SuffixRow{"Bone  (3)", "Bone "},
                      // Four characters or fewer never change.
                      SuffixRow{"(1))", "(1))"}, SuffixRow{"a 1)", "a 1)"}, SuffixRow{"", ""},
                      SuffixRow{"Bone", "Bone"},
                      // The group must be the very end, digits only, opened by " (".
                      SuffixRow{"Arm_L (2)", "Arm_L"}, SuffixRow{"Bone (9)", "Bone"},
                      SuffixRow{"Bone (1)x", "Bone (1)x"}, SuffixRow{"Bone (1a)", "Bone (1a)"},
                      SuffixRow{"Bone (-1)", "Bone (-1)"}, SuffixRow{"Bone 12)", "Bone 12)"},
                      SuffixRow{"123456)", "123456)"}, SuffixRow{"x(12)", "x(12)"},
                      SuffixRow{"Bone (2147483648)", "Bone"}, SuffixRow{"B\xc3\xa9n (3)", "B\xc3\xa9n"}));

class StripCopySuffix : public naming_test::HeapChecked<> {};

TEST_F(StripCopySuffix, NoMemoryGivesNoText) {
  heap_seam::failAllocation(1);
  std::int32_t length = 0;
  EXPECT_FALSE(stripCopySuffix("Bone (1)", length));
  EXPECT_EQ(length, kNameNoMemory);
}

TEST_F(StripCopySuffix, NoNameGivesNoText) {
  std::int32_t length = 0;
  EXPECT_FALSE(stripCopySuffix(nullptr, length));
  EXPECT_EQ(length, kNameNotFound);
  EXPECT_EQ(heap_seam::allocationCount(), 0);
}

class CopyName : public naming_test::HeapChecked<> {};

// The whole name, copy number included, in a text of its own.
TEST_F(CopyName, KeepsTheCopyNumber) {
  const char name[] = "Arm_L (2)";
  std::int32_t length = 99;
  OwnedText copy = copyName(name, length);
  ASSERT_TRUE(copy);
  EXPECT_STREQ(copy.get(), "Arm_L (2)");
  EXPECT_EQ(length, 9);
  EXPECT_NE(copy.get(), name);
  EXPECT_EQ(heap_seam::liveBlocks(), 1);
}

TEST_F(CopyName, NoMemoryOrNoNameGivesNoText) {
  heap_seam::failAllocation(1);
  std::int32_t length = 0;
  EXPECT_FALSE(copyName("Bone", length));
  EXPECT_EQ(length, kNameNoMemory);
  EXPECT_FALSE(copyName(nullptr, length));
  EXPECT_EQ(length, kNameNotFound);
  EXPECT_EQ(heap_seam::allocationCount(), 1);
}

}  // namespace
}  // namespace tarvelo
