// Targets and goals of a cloned bone: which are copied, what the copy of a
// null object, light or camera gets, and what a copy that cannot be found
// leaves alone.
#include <gtest/gtest.h>

#include <numbers>

#include "clone/linked_item.h"
#include "shell/heap.h"
#include "shell/option_word.h"
#include "transfer/ik_transfer.h"
#include "transfer_support.h"

namespace {

using transfer_test::itemId;
using Lines = std::vector<std::string>;

constexpr std::uint32_t kBothCopies = tarvelo::kOptionCopyTargets | tarvelo::kOptionCopyGoals;

class LinkedItem : public testing::Test {
 protected:
  LinkedItem() {
    mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
    scene.items.back().pointCount = 120;
    source = transfer_test::quiet(scene.add(sim::Kind::Bone, "Arm_L", mesh)).id;
    clone = transfer_test::quiet(scene.add(sim::Kind::Bone, "Arm_R", mesh)).id;
    null = transfer_test::quiet(scene.add(sim::Kind::Object, "Goal_L (2)", source)).id;
    light = transfer_test::quiet(scene.add(sim::Kind::Light, "Lamp_L", 0)).id;
    camera = transfer_test::quiet(scene.add(sim::Kind::Camera, "Cam_L", 0)).id;
    scene.select({clone});
    scene.editMode = sim::EditMode::Bones;
    tarvelo::optionWord = kBothCopies;
  }
  ~LinkedItem() override { tarvelo::optionWord = 0; }

  void start(unsigned build = sim::kNewestBuild) {
    t.reset();  // one simulated host at a time
    t = std::make_unique<transfer_test::TransferHost>(scene, build);
    t->nameEdit(tarvelo::kEditReplace, "_L", "_R");
  }

  ItemId resolve(std::uint64_t linked, std::uint32_t mask) {
    return tarvelo::resolveLinkedItem(t->sink(), t->run, itemId(linked), mask, itemId(clone));
  }

  // The lines of one copy of `item`, with `copy` as the identifier the
  // copy was found under.
  static Lines copyLines(const char *editMode, std::uint64_t item, std::uint64_t copy, const std::string &name,
                         std::uint64_t cloneBone) {
    return {editMode,
            run_test::selectLine(item),
            "Clone 1",
            run_test::selectLine(copy),
            "Rename " + name,
            "ParentItem 0",
            "EditBones",
            run_test::selectLine(cloneBone)};
  }

  sim::Scene scene;
  std::uint64_t mesh = 0, source = 0, clone = 0, null = 0, light = 0, camera = 0;
  std::unique_ptr<transfer_test::TransferHost> t;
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
