// Targets and goals of a cloned bone: which are copied, and what a copy
// that cannot be found leaves alone.
#include <gtest/gtest.h>

#include "clone/linked_item.h"
#include "linked_item_support.h"
#include "run/option_word.h"
#include "transfer/ik_transfer.h"
#include "transfer_support.h"

namespace {

using transfer_test::itemId;
using Lines = std::vector<std::string>;

// With the light Lamp_L beside the others.
class LinkedItem : public transfer_test::LinkedItemTest {
 protected:
  LinkedItem() { light = transfer_test::quiet(scene.add(sim::Kind::Light, "Lamp_L", 0)).id; }

  ItemId resolve(std::uint64_t linked, std::uint32_t mask) {
    return tarvelo::resolveLinkedItem(t->sink(), t->run, itemId(linked), mask, itemId(clone));
  }

  std::uint64_t light = 0;
};

TEST_F(LinkedItem, WithoutItsOptionTheItemItselfIsLinkedAndNothingSent) {
  tarvelo::optionWord = tarvelo::kOptionCopyGoals;
  start();
  EXPECT_EQ(resolve(null, tarvelo::kOptionCopyTargets), itemId(null));
  tarvelo::optionWord = tarvelo::kOptionCopyTargets;
  EXPECT_EQ(resolve(light, tarvelo::kOptionCopyGoals), itemId(light));
  EXPECT_EQ(t->lines(), Lines{});
}

TEST_F(LinkedItem, AMeshObjectOrABoneIsNeverCopied) {
  start();
  EXPECT_EQ(resolve(mesh, tarvelo::kOptionCopyTargets), itemId(mesh));
  EXPECT_EQ(resolve(source, tarvelo::kOptionCopyGoals), itemId(source));
  EXPECT_EQ(t->lines(), Lines{});
  EXPECT_EQ(t->scene().items.size(), scene.items.size());
}

// Copy not found: what the host left selected is never renamed,
// unparented or given the copy's settings.
class CopyNotFound : public LinkedItem, public testing::WithParamInterface<bool> {};

TEST_P(CopyNotFound, EndsInBoneModeWithTheCloneSelectedAndGivesNull) {
  const bool sourceStaysSelected = GetParam();
  scene.find(null)->flags = ITEM_FLAG_ACTIVE;
  scene.find(null)->pivotPosition = {1.0, 2.0, 3.0};
  start();
  // A host that made no copy: the source, or nothing, stays selected.
  t->host().onCommand = [this, sourceStaysSelected](const sim::CommandRecord &record) {
    if (record.line == "Clone 1") {
      t->scene().select(sourceStaysSelected ? std::vector<std::uint64_t>{null} : std::vector<std::uint64_t>{});
    }
  };
  t->run.objectSearchStart = itemId(mesh);

  EXPECT_EQ(resolve(null, tarvelo::kOptionCopyGoals), nullptr);

  EXPECT_EQ(t->lines(), (Lines{"EditObjects", run_test::selectLine(null), "Clone 1", "EditBones",
                               run_test::selectLine(clone)}));
  EXPECT_EQ(t->run.objectSearchStart, nullptr);  // the next search starts at the first object
  const sim::Item &item = *t->scene().find(null);
  EXPECT_EQ(item.name, "Goal_L (2)");
  EXPECT_EQ(item.parent, source);
  for (const sim::Channel &channel : item.channels) EXPECT_TRUE(channel.keys.empty());
}

INSTANTIATE_TEST_SUITE_P(Host, CopyNotFound, testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SourceStillSelected" : "NothingSelected"; });

TEST_F(LinkedItem, AGoalThatIsNotFoundLinksTheCloneToNoItem) {
  scene.find(source)->goal = null;
  scene.find(source)->flags = ITEM_FLAG_FULL_TIME_IK;
  start();
  t->host().onCommand = [this](const sim::CommandRecord &record) {
    if (record.line == "Clone 1") t->scene().select({});
  };
  tarvelo::copyIkSettings(t->sink(), t->run, itemId(source), itemId(clone));
  const Lines sent = t->lines();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), "GoalItem 00000000");
}

}  // namespace
