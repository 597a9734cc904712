#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "naming/clone_name.h"
#include "naming_test_support.h"

namespace tarvelo {
namespace {

using naming_test::ownedCopy;

// Identifiers with a busy upper half, as a host may hand them out.
ItemId idOf(std::uint64_t bits) { return reinterpret_cast<ItemId>(static_cast<std::uintptr_t>(bits)); }
const ItemId kCopiedArm = idOf(0x7F0000014000000Aull);
const ItemId kOtherArm = idOf(0x7F0000014000000Bull);
const ItemId kNameless = idOf(0x7F0000014000000Cull);

const char *fakeItemName(ItemId item) {
  if (item == kCopiedArm) return "Arm_L (2)";
  if (item == kOtherArm) return "Arm_X";
  return nullptr;
}

class DeriveCloneName : public naming_test::HeapChecked<> {
 protected:
  DeriveCloneName() { items_.itemName = fakeItemName; }

  // A run that replaces _L by _R (or makes no edit), reading names from
  // the fake table.
  RunContext makeRun(std::int32_t mode) const {
    RunContext run;
    run.itemInfo = &items_;
    run.nameEditMode = mode;
    run.editText = ownedCopy("_L");
    run.editTextLength = 2;
    run.replaceText = ownedCopy("_R");
    run.replaceTextLength = 2;
    return run;
  }

  ItemInfoService items_{};
};

// The copy number goes, the edit applies, and only the result is left.
TEST_F(DeriveCloneName, StripsThenEdits) {
  const RunContext run = makeRun(kEditReplace);
  const long runBlocks = heap_seam::liveBlocks();
  std::int32_t length = 0;
  OwnedText name = deriveCloneName(run, kCopiedArm, length);
  EXPECT_STREQ(name.get(), "Arm_R");
  EXPECT_EQ(length, 5);
  EXPECT_EQ(heap_seam::liveBlocks(), runBlocks + 1);
}

TEST_F(DeriveCloneName, WithoutEditOnlyStrips) {
  const RunContext run = makeRun(kEditNone);
  std::int32_t length = 0;
  OwnedText name = deriveCloneName(run, kCopiedArm, length);
  EXPECT_STREQ(name.get(), "Arm_L");
  EXPECT_EQ(length, 5);
}

// A failed edit leaves the stripped name, with the code in place of the
// length.
TEST_F(DeriveCloneName, FailedEditGivesTheStrippedName) {
  const RunContext run = makeRun(kEditReplace);
  std::int32_t length = 0;
  OwnedText name = deriveCloneName(run, kOtherArm, length);
  EXPECT_STREQ(name.get(), "Arm_X");
  EXPECT_EQ(length, kNameNotFound);
}

TEST_F(DeriveCloneName, ItemWithoutNameGivesNoText) {
  const RunContext run = makeRun(kEditReplace);
  std::int32_t length = 0;
  EXPECT_FALSE(deriveCloneName(run, kNameless, length));
  EXPECT_EQ(length, kNameNotFound);
}

// Memory for the copy runs out: no text, the no-memory code.
TEST_F(DeriveCloneName, NoMemoryForTheCopyGivesNoText) {
  const RunContext run = makeRun(kEditReplace);
  const long runBlocks = heap_seam::liveBlocks();
  std::int32_t length = 0;
  heap_seam::failAllocation(1);
  EXPECT_FALSE(deriveCloneName(run, kCopiedArm, length));
  EXPECT_EQ(length, kNameNoMemory);
  EXPECT_EQ(heap_seam::liveBlocks(), runBlocks);
}

// Memory for the edit runs out: the stripped name, the no-memory code.
TEST_F(DeriveCloneName, NoMemoryForTheEditGivesTheStrippedName) {
  const RunContext run = makeRun(kEditReplace);
  const long runBlocks = heap_seam::liveBlocks();
  std::int32_t length = 0;
  heap_seam::failAllocation(2);
  OwnedText name = deriveCloneName(run, kCopiedArm, length);
  EXPECT_STREQ(name.get(), "Arm_L");
  EXPECT_EQ(length, kNameNoMemory);
  EXPECT_EQ(heap_seam::liveBlocks(), runBlocks + 1);
}

}  // namespace
}  // namespace tarvelo
