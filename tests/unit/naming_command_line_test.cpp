#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "naming/clone_name.h"
#include "naming/command_line.h"
#include "naming/real_text.h"
#include "naming_test_support.h"

namespace tarvelo {
namespace {

ItemId idOf(std::uint64_t bits) { return reinterpret_cast<ItemId>(static_cast<std::uintptr_t>(bits)); }

TEST(FixedLine, BareWord) { EXPECT_STREQ(FixedLine("BoneLimitedRange").text(), "BoneLimitedRange"); }

// The identifier is the low 32 bits, whatever the upper half holds.
TEST(FixedLine, ItemIsEightDigitsOfTheLowBits) {
  EXPECT_STREQ(FixedLine("SelectItem").item(idOf(0xDEADBEEF4000001Aull)).text(), "SelectItem 4000001A");
  EXPECT_STREQ(FixedLine("GoalItem").item(nullptr).text(), "GoalItem 00000000");
}

TEST(FixedLine, IntegerInPlainDecimal) {
  EXPECT_STREQ(FixedLine("PathAlignMaxLookSteps").integer(-2147483647 - 1).text(),
               "PathAlignMaxLookSteps -2147483648");
  EXPECT_STREQ(FixedLine("ItemColor").integer(0).text(), "ItemColor 0");
}

// A vector holds all three components, zeros and negative zeros included.
TEST(FixedLine, VectorKeepsEveryComponent) {
  const double rest[] = {0.0, -0.0, 180.00001525878906};
  EXPECT_STREQ(FixedLine("BoneRestPosition").reals(rest, 3, 8).text(), "BoneRestPosition 0 -0 180.00002");
}

TEST(FixedLine, TwoValuesWithSixDigits) {
  const double amounts[] = {1.0 / 3.0, 1e-5};
  EXPECT_STREQ(FixedLine("BoneJointCompAmounts").reals(amounts, 2, kRealDigitsDefault).text(),
               "BoneJointCompAmounts 0.333333 1e-05");
  const double scale = 0.25;
  EXPECT_STREQ(FixedLine("ItemIconScale").reals(&scale, 1, kRealDigitsDefault).text(), "ItemIconScale 0.25");
}

// The longest line: a 16-character word and three of the longest fields.
TEST(FixedLine, LongestLineFitsWhole) {
  const double widest[] = {-1.2345678e-308, -2.2250738e-308, -1.7976931e+308};
  FixedLine line("BoneRestRotation");
  line.reals(widest, 3, 8);
  EXPECT_STREQ(line.text(), "BoneRestRotation -1.2345678e-308 -2.2250738e-308 -1.7976931e+308");
  EXPECT_EQ(std::strlen(line.text()), 16u + 3u * kRealFieldMax);
}

// A line may use every byte but the terminator's.
TEST(FixedLine, FillsTheBufferExactly) {
  const std::string word(kFixedLineSize - 1 - 9, 'W');
  EXPECT_EQ(FixedLine(word).item(idOf(0x1A)).text(), word + " 0000001A");
}

// A piece that would not fit empties the line for good, rather than leave
// a command without its arguments.
TEST(FixedLine, OverlongLineIsEmptied) {
  const std::string word(kFixedLineSize - 9, 'W');
  FixedLine line(word);
  EXPECT_STREQ(line.item(idOf(0x1A)).text(), "");
  EXPECT_STREQ(line.integer(1).text(), "");
  const double small = 0.5;
  EXPECT_STREQ(line.reals(&small, 1, kRealDigitsDefault).text(), "");
  // Also a word that alone is too long.
  EXPECT_STREQ(FixedLine(std::string(kFixedLineSize, 'W')).integer(1).text(), "");
}

class ComposeNameLine : public naming_test::HeapChecked<> {};

TEST_F(ComposeNameLine, WordThenWholeName) {
  OwnedText line = composeNameLine("AddChildBone ", "Hand_R (left) x");
  ASSERT_TRUE(line);
  EXPECT_STREQ(line.get(), "AddChildBone Hand_R (left) x");
  EXPECT_EQ(heap_seam::allocationCount(), 1);
}

// The length the name operations give beside a name sizes the line; a
// negative code (a failed edit) has the name measured.
TEST_F(ComposeNameLine, TakesTheGivenLengthElseMeasures) {
  EXPECT_STREQ(composeNameLine("AddBone ", "Arm_R (2)", 5).get(), "AddBone Arm_R");
  EXPECT_STREQ(composeNameLine("Rename ", "Arm_X", kNameNotFound).get(), "Rename Arm_X");
  EXPECT_STREQ(composeNameLine("Rename ", "Arm_X", kNameNoMemory).get(), "Rename Arm_X");
  EXPECT_STREQ(composeNameLine("Rename ", "", 0).get(), "Rename ");
}

TEST_F(ComposeNameLine, NoMemoryGivesNoLine) {
  heap_seam::failAllocation(1);
  EXPECT_FALSE(composeNameLine("AddBone ", "Arm_R"));
}

TEST_F(ComposeNameLine, NoNameGivesNoLine) {
  EXPECT_FALSE(composeNameLine("Rename ", nullptr));
  EXPECT_EQ(heap_seam::allocationCount(), 0);
}

}  // namespace
}  // namespace tarvelo
