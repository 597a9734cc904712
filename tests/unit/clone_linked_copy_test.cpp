// Copies of null objects, lights and cameras made for a cloned bone's
// target or goal: the lines that make, name and free a copy, its keys on 6
// or 9 channels, one copy per link, and the object search that starts at
// the previous copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "clone/linked_item.h"
#include "linked_item_support.h"
#include "run/heap.h"
#include "run/option_word.h"
#include "sim/scene/world_position.h"
#include "transfer/ik_transfer.h"
#include "transfer_support.h"

namespace {

using transfer_test::itemId;
using Lines = std::vector<std::string>;

constexpr double kPi = std::numbers::pi;

// Angles as a copy gets them: through whole float degrees.
constexpr double kRounded30Degrees = 0.5235987755982988;  // pi / 6 comes back as itself
constexpr double kRounded02 = 0.20000000233456094;

// The null object moved, turned and scaled below Arm_L.
class LinkedCopy : public transfer_test::LinkedItemTest {
 protected:
  LinkedCopy() {
    scene.find(source)->channels[0].value = 0.5;  // the goal's parent stands at (0.5, 1, 0)
    scene.find(source)->channels[1].value = 1.0;
    const double values[9] = {0.25, 0.0, 0.5, kPi / 6, kPi / 6, 0.2, 2.0, 1.0, 1.0};
    for (int i = 0; i < 9; ++i) scene.find(null)->channels[i].value = values[i];
  }

  ItemId copyOf(std::uint64_t item, int hostType) {
    return tarvelo::cloneLinkedItem(t->sink(), t->run, itemId(item), itemId(clone), hostType);
  }

  // The item the host added last: the copy.
  const sim::Item &newest() { return t->scene().items.back(); }

  static std::vector<std::size_t> keyCounts(const sim::Item &item) {
    std::vector<std::size_t> counts;
    for (const sim::Channel &channel : item.channels) counts.push_back(channel.keys.size());
    return counts;
  }
};

TEST_F(LinkedCopy, ANullObjectCopyIsFreedNamedMirroredAndKeyedOnNineChannels) {
  scene.find(null)->flags = ITEM_FLAG_ACTIVE;
  scene.find(null)->pivotPosition = {0.0, 0.5, 0.0};
  scene.find(null)->axes[1].limits.enabled = 0x1;
  start();

  const ItemId copy = copyOf(null, ITEM_TYPE_OBJECT);

  const sim::Item &made = newest();
  ASSERT_NE(made.id, null);
  EXPECT_EQ(copy, itemId(made.id));
  EXPECT_EQ(t->lines(), (Lines{"EditObjects", run_test::selectLine(null), "Clone 1", run_test::selectLine(made.id),
                               "Rename Goal_R", "ParentItem 0", "ItemActive 1", "PivotPosition -0 0.5 0", "LimitH",
                               "EditBones", run_test::selectLine(clone)}));
  EXPECT_EQ(made.name, "Goal_R");
  EXPECT_EQ(made.parent, 0u);
  // World position, own rotation (rounded) and scale, mirrored in X.
  const std::vector<double> expected = {-0.75, 1.0, 0.5, -kRounded30Degrees, kRounded30Degrees, -kRounded02,
                                        2.0,   1.0, 1.0};
  for (int i = 0; i < 9; ++i) {
    ASSERT_EQ(made.channels[i].keys.size(), 1u) << "channel " << i;
    EXPECT_EQ(made.channels[i].keys[0], (sim::Key{0.0, expected[i]})) << "channel " << i;
  }
  EXPECT_EQ(t->run.objectSearchStart, copy);
  EXPECT_EQ(t->scene().selection, std::vector<std::uint64_t>{clone});
}

TEST_F(LinkedCopy, AZeroPositionXHeadingAndBankStayPositiveZerosInTheKeys) {
  for (int i : {3, 5}) scene.find(null)->channels[i].value = 0.0;
  scene.find(null)->channels[0].value = -0.5;  // world x = 0
  start();
  copyOf(null, ITEM_TYPE_OBJECT);
  for (int i : {0, 3, 5}) {
    ASSERT_EQ(newest().channels[i].keys.size(), 1u);
    const double key = newest().channels[i].keys[0].value;
    EXPECT_EQ(key, 0.0) << "channel " << i;
    EXPECT_FALSE(std::signbit(key)) << "channel " << i;
  }
}

struct KindRow {
  const char *name;
  sim::Kind kind;
  int lightType;
  int hostType;
  const char *editMode;
  std::vector<std::size_t> keys;  // per channel
};

class LinkedCopyKinds : public LinkedCopy, public testing::WithParamInterface<KindRow> {};

TEST_P(LinkedCopyKinds, KeySixOrNineChannels) {
  const KindRow &row = GetParam();
  sim::Item &item = transfer_test::quiet(scene.add(row.kind, "Item_L", 0));
  item.lightType = row.lightType;
  const std::uint64_t id = item.id;
  start();

  copyOf(id, row.hostType);

  ASSERT_NE(newest().id, id);
  EXPECT_EQ(t->lines().front(), row.editMode);
  EXPECT_EQ(newest().name, "Item_R");
  EXPECT_EQ(keyCounts(newest()), row.keys);
  EXPECT_EQ(t->run.objectSearchStart, nullptr);  // only object copies move it
}

const std::vector<std::size_t> kSix = {1, 1, 1, 1, 1, 1, 0, 0, 0};
const std::vector<std::size_t> kNine = {1, 1, 1, 1, 1, 1, 1, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Kinds, LinkedCopyKinds,
    testing::Values(KindRow{"LightType0", sim::Kind::Light, 0, ITEM_TYPE_LIGHT, "EditLights", kSix},
                    KindRow{"LightType2", sim::Kind::Light, 2, ITEM_TYPE_LIGHT, "EditLights", kSix},
                    KindRow{"LightType3", sim::Kind::Light, 3, ITEM_TYPE_LIGHT, "EditLights", kNine},
                    KindRow{"LightType4", sim::Kind::Light, 4, ITEM_TYPE_LIGHT, "EditLights", kNine},
                    KindRow{"Camera", sim::Kind::Camera, 0, ITEM_TYPE_CAMERA, "EditCameras", kSix}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LinkedCopy, ATargetAndGoalThatAreOneItemGetACopyEach) {
  scene.find(source)->target = null;
  scene.find(source)->goal = null;
  scene.find(source)->flags = ITEM_FLAG_FULL_TIME_IK;
  start();

  tarvelo::copyIkSettings(t->sink(), t->run, itemId(source), itemId(clone));

  const std::vector<sim::Item> &items = t->scene().items;
  ASSERT_EQ(items.size(), scene.items.size() + 2);
  const std::uint64_t first = items[items.size() - 2].id;
  const std::uint64_t second = items.back().id;
  const Lines sent = t->lines();
  const Lines links = {"TargetItem " + run_test::idText(first), "GoalItem " + run_test::idText(second)};
  Lines linkLines;
  for (const std::string &line : sent)
    if (line.rfind("TargetItem ", 0) == 0 || line.rfind("GoalItem ", 0) == 0) linkLines.push_back(line);
  EXPECT_EQ(linkLines, links);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "Clone 1"), 2);
  EXPECT_EQ(t->scene().find(first)->name, "Goal_R");
  EXPECT_EQ(t->scene().find(second)->name, "Goal_R");
}

// Counts the searches that start at the first object.
int gFirstObjectSearches = 0;
ItemId (*gHostFirstItem)(int, ItemId) = nullptr;
ItemId countedFirstItem(int type, ItemId parent) {
  if (type == ITEM_TYPE_OBJECT) ++gFirstObjectSearches;
  return gHostFirstItem(type, parent);
}

TEST_F(LinkedCopy, TheSecondObjectCopyIsSearchedFromTheFirst) {
  const std::uint64_t other = transfer_test::quiet(scene.add(sim::Kind::Object, "Null_L", 0)).id;
  start();
  ItemInfoService items = *t->run.itemInfo;
  gHostFirstItem = items.firstItem;
  gFirstObjectSearches = 0;
  items.firstItem = countedFirstItem;
  t->run.itemInfo = &items;

  const ItemId first = copyOf(null, ITEM_TYPE_OBJECT);
  EXPECT_EQ(t->run.objectSearchStart, first);
  const ItemId second = copyOf(other, ITEM_TYPE_OBJECT);

  EXPECT_EQ(gFirstObjectSearches, 1);
  EXPECT_EQ(second, itemId(newest().id));
  EXPECT_NE(second, first);
  EXPECT_EQ(t->run.objectSearchStart, second);
  EXPECT_EQ(newest().name, "Null_R");
}

TEST_F(LinkedCopy, APrefixStandsBeforeTheNameWithoutItsCopyNumber) {
  start();
  t->nameEdit(tarvelo::kEditPrefix, "R_");
  copyOf(null, ITEM_TYPE_OBJECT);
  EXPECT_EQ(newest().name, "R_Goal_L");
}

// No memory for the copy's name (its copy, or the line that carries it):
// the copy is made and linked and keeps the host's name.
class LinkedCopyNoMemory : public LinkedCopy, public testing::WithParamInterface<long> {};

TEST_P(LinkedCopyNoMemory, LeavesOutOnlyTheRename) {
  start();
  tarvelo::heap_seam::reset();
  tarvelo::heap_seam::failAllocation(GetParam());

  const ItemId copy = copyOf(null, ITEM_TYPE_OBJECT);

  const sim::Item &made = newest();
  EXPECT_EQ(copy, itemId(made.id));
  EXPECT_EQ(t->lines(), (Lines{"EditObjects", run_test::selectLine(null), "Clone 1", run_test::selectLine(made.id),
                               "ParentItem 0", "EditBones", run_test::selectLine(clone)}));
  EXPECT_EQ(made.parent, 0u);
  EXPECT_EQ(keyCounts(made), kNine);
  EXPECT_EQ(tarvelo::heap_seam::liveBlocks(), 0);
}

// Allocation 1 is the name without its copy number, 3 the "Rename " line
// (2 is the replacement, whose failure leaves the name unedited).
INSTANTIATE_TEST_SUITE_P(Allocations, LinkedCopyNoMemory, testing::Values(1L, 3L));

}  // namespace

// The keys a copy took from a source without a parent at other times
// than the current one: it moves in world space, so in X Mirror they
// change sign in position X, heading and bank as the current key does; in
// "StdClone" they stay as they are.
struct OtherKeysRow {
  const char *name;
  std::int32_t mode;
  double x1, heading1, bank1;  // the copy's keys at time 1
};

double keyAt(const sim::Item &item, int channel, double time) {
  for (const sim::Key &key : item.channels[channel].keys)
    if (key.time == time) return key.value;
  ADD_FAILURE() << "no key at " << time << " on channel " << channel;
  return 0.0;
}

class LinkedCopyOtherKeys : public transfer_test::LinkedItemTest,
                            public testing::WithParamInterface<OtherKeysRow> {};

TEST_P(LinkedCopyOtherKeys, AreMirroredInXMirror) {
  const OtherKeysRow &row = GetParam();
  sim::Item &goal = *scene.find(null);
  goal.parent = 0;
  goal.channels[0].keys = {{0.0, 0.6}, {1.0, -0.4}, {2.0, 0.0}};
  goal.channels[1].keys = {{1.0, 0.3}};
  goal.channels[3].keys = {{1.0, 0.5}};
  goal.channels[5].keys = {{1.0, -0.25}};
  start();
  t->run.cloneMode = row.mode;

  tarvelo::cloneLinkedItem(t->sink(), t->run, itemId(null), itemId(clone), ITEM_TYPE_OBJECT);

  const sim::Item &copy = t->scene().items.back();
  EXPECT_EQ(keyAt(copy, 0, 1.0), row.x1);
  EXPECT_EQ(keyAt(copy, 1, 1.0), 0.3);
  EXPECT_EQ(keyAt(copy, 3, 1.0), row.heading1);
  EXPECT_EQ(keyAt(copy, 5, 1.0), row.bank1);
  const double x2 = keyAt(copy, 0, 2.0);
  EXPECT_EQ(x2, 0.0);
  EXPECT_FALSE(std::signbit(x2)) << "a zero key stays a positive zero";
}

INSTANTIATE_TEST_SUITE_P(
    Sources, LinkedCopyOtherKeys,
    testing::Values(OtherKeysRow{"Mirrored", tarvelo::kModeMirror, 0.4, -0.5, 0.25},
                    OtherKeysRow{"Cloned", tarvelo::kModeClone, -0.4, 0.5, -0.25}),
    [](const testing::TestParamInfo<OtherKeysRow> &info) { return std::string(info.param.name); });

// A goal under a control null, turned and keyed, under a keyed master null,
// copied at time 0.75: the copy has keys at every key time of the goal and
// its parents and at 0.75, and there it stands and turns as the goal's
// mirror image in the world (in "StdClone" as the goal itself), with the
// goal's own scale.
constexpr double kDegree = kPi / 180.0;
constexpr double kWorldTolerance = 1e-6;

class LinkedCopyInTheWorld : public transfer_test::LinkedItemTest, public testing::WithParamInterface<std::int32_t> {
 protected:
  LinkedCopyInTheWorld() {
    scene.time = 0.75;
    sim::Item &master = transfer_test::quiet(scene.add(sim::Kind::Object, "Master", 0));
    master.channels[0].keys = {{0.0, 0.0}, {2.0, 1.0}};
    master.channels[3].keys = {{0.0, 0.0}, {3.0, 90 * kDegree}};
    sim::Item &control = transfer_test::quiet(scene.add(sim::Kind::Object, "Control_L", master.id));
    control.channels[0].value = 0.4;
    control.channels[3].value = 20 * kDegree;
    control.channels[1].keys = {{0.5, 1.0}, {1.5, 2.0}};
    control.channels[4].keys = {{1.0, 10 * kDegree}};
    sim::Item &goal = *scene.find(null);
    goal.parent = control.id;
    goal.channels[0].keys = {{0.0, 0.2}, {1.0, 0.3}};
    goal.channels[2].value = 0.5;
    goal.channels[3].value = -5 * kDegree;
    goal.channels[5].keys = {{2.0, 15 * kDegree}};
    goal.channels[6].value = 2.0;
  }

  static sim::Axes mirrored(sim::Axes axes) {
    axes[0][1] = -axes[0][1];
    axes[0][2] = -axes[0][2];
    axes[1][0] = -axes[1][0];
    axes[2][0] = -axes[2][0];
    return axes;
  }
};

TEST_P(LinkedCopyInTheWorld, StandsAndTurnsAsItsSourceAtEveryKeyTime) {
  const bool mirror = GetParam() == tarvelo::kModeMirror;
  start();
  t->run.cloneMode = GetParam();

  tarvelo::cloneLinkedItem(t->sink(), t->run, itemId(null), itemId(clone), ITEM_TYPE_OBJECT);

  const sim::Scene &after = t->scene();
  const sim::Item &copy = after.items.back();
  const sim::Item &goal = *after.find(null);
  ASSERT_EQ(copy.parent, 0u);
  const std::vector<double> times = {0.0, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0};
  for (int channel = 0; channel < 9; ++channel) {
    std::vector<double> keyTimes;
    for (const sim::Key &key : copy.channels[channel].keys) keyTimes.push_back(key.time);
    EXPECT_EQ(keyTimes, times) << "channel " << channel;
  }
  for (double time : times) {
    sim::Vec3 position = sim::worldPosition(after, goal, time);
    if (mirror) position[0] = -position[0];
    const sim::Vec3 copied = sim::worldPosition(after, copy, time);
    const sim::Axes axes = mirror ? mirrored(sim::worldAxes(after, goal, time)) : sim::worldAxes(after, goal, time);
    const sim::Axes copiedAxes = sim::worldAxes(after, copy, time);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(copied[i], position[i], kWorldTolerance) << "position " << i << " at " << time;
      for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(copiedAxes[a][i], axes[a][i], kWorldTolerance) << "axis " << a << " " << i << " at " << time;
      EXPECT_EQ(keyAt(copy, 6 + i, time), i == 0 ? 2.0 : 1.0) << "scale " << i << " at " << time;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, LinkedCopyInTheWorld, testing::Values(tarvelo::kModeMirror, tarvelo::kModeClone),
                         [](const auto &info) { return std::string(info.param == 0 ? "XMirror" : "StdClone"); });

// Under a control turning from 170 to 190 degrees the copy's heading keys
// turn 20 degrees too, not 340; under a control pitched 90 degrees the
// bank is 0 and the heading carries the turn.
TEST_F(LinkedCopyInTheWorld, KeepsItsAnglesNearTheKeyBefore) {
  sim::Item &control = *scene.find(scene.find(null)->parent);
  scene.find(control.parent)->channels[3].keys.clear();
  control.channels[3].keys = {{0.0, 170 * kDegree}, {1.0, 190 * kDegree}};
  scene.find(null)->channels[3].value = 0.0;
  scene.time = 0.0;
  start();
  t->run.cloneMode = tarvelo::kModeClone;

  tarvelo::cloneLinkedItem(t->sink(), t->run, itemId(null), itemId(clone), ITEM_TYPE_OBJECT);

  const sim::Item &copy = t->scene().items.back();
  EXPECT_NEAR(keyAt(copy, 3, 0.0), 170 * kDegree, kWorldTolerance);
  EXPECT_NEAR(keyAt(copy, 3, 1.0), 190 * kDegree, kWorldTolerance);
}

TEST_F(LinkedCopyInTheWorld, UprightHasBankZero) {
  sim::Item &goal = *scene.find(null);
  sim::Item &control = *scene.find(goal.parent);
  scene.find(control.parent)->channels[3].keys.clear();
  goal.channels[3].value = 0.0;
  goal.channels[5].keys.clear();
  control.channels[4].keys.clear();
  control.channels[4].value = 90 * kDegree;
  control.channels[5].value = 30 * kDegree;
  start();
  t->run.cloneMode = tarvelo::kModeClone;

  tarvelo::cloneLinkedItem(t->sink(), t->run, itemId(null), itemId(clone), ITEM_TYPE_OBJECT);

  const sim::Item &copy = t->scene().items.back();
  EXPECT_EQ(keyAt(copy, 5, 0.75), 0.0);
  EXPECT_EQ(keyAt(copy, 4, 0.75), kPi / 2);
}

// No memory for the list of key times: the copy is keyed at the current
// time alone, in world values, and keeps its other keys as Clone 1 gave
// them; nothing is left allocated.
TEST_F(LinkedCopyInTheWorld, WithoutMemoryForTheTimesKeysTheCurrentTimeAlone) {
  start();
  t->run.cloneMode = tarvelo::kModeClone;
  tarvelo::heap_seam::reset();
  tarvelo::heap_seam::failAllocation(4);  // after the name, its replacement and the "Rename " line

  tarvelo::cloneLinkedItem(t->sink(), t->run, itemId(null), itemId(clone), ITEM_TYPE_OBJECT);

  const sim::Item &copy = t->scene().items.back();
  EXPECT_EQ(copy.name, "Goal_R");
  EXPECT_EQ(copy.channels[0].keys, (std::vector<sim::Key>{{0.0, 0.2},
                                                          {0.75, sim::worldPosition(t->scene(), *t->scene().find(null),
                                                                                    0.75)[0]},
                                                          {1.0, 0.3}}));
  EXPECT_EQ(tarvelo::heap_seam::liveBlocks(), 0);
}
