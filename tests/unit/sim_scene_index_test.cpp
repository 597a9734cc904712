// The scene's index: children, kind lists, names and look-ups stay right
// through additions, reparenting, renaming and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/scene/scene.h"

namespace {

// Builds small scenes through add, setParent, addCopy and rename, then reads them back by walking
// children and kind lists or by looking up identifiers and names. childNames and kindNames turn a
// walk into a list of names, so one comparison checks both membership and order. Several tests
// walk a list before changing the scene, so a change is checked against lists already read, not
// just against a first reading. Items are kept by identifier across additions and found again, so
// no test needs a reference to outlive an add. The parent passed to childNames must be in the
// scene, as the result of find is dereferenced unchecked.
std::vector<std::string> childNames(const sim::Scene &scene, std::uint64_t parent) {
  std::vector<std::string> names;
  const sim::Item &p = *scene.find(parent);
  for (const sim::Item *c = scene.firstChild(p); c != nullptr; c = scene.nextChild(p, *c)) names.push_back(c->name);
  return names;
}

// A kind with no items gives an empty list, because firstOfKind returns null and the loop never
// runs.
std::vector<std::string> kindNames(const sim::Scene &scene, sim::Kind kind) {
  std::vector<std::string> names;
  for (const sim::Item *i = scene.firstOfKind(kind); i != nullptr; i = scene.nextOfKind(*i)) names.push_back(i->name);
  return names;
}

using Names = std::vector<std::string>;

TEST(SceneIndex, ChildrenAndKindListsFollowCreationOrderThroughChanges) {
  sim::Scene scene;
  const std::uint64_t mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  const std::uint64_t a = scene.add(sim::Kind::Bone, "A", mesh).id;
  scene.add(sim::Kind::Object, "Null", a);
  const std::uint64_t b = scene.add(sim::Kind::Bone, "B", mesh).id;
  // Null was added between A and B but hangs below A, so it must not show up among Mesh's
  // children.
  EXPECT_EQ(childNames(scene, mesh), (Names{"A", "B"}));
  EXPECT_EQ(childNames(scene, a), (Names{"Null"}));

  // Added after the index was built.
  const std::uint64_t c = scene.add(sim::Kind::Bone, "C", mesh).id;
  EXPECT_EQ(childNames(scene, mesh), (Names{"A", "B", "C"}));

  // B moves below A, behind the older Null; then to the top level.
  ASSERT_TRUE(scene.setParent(*scene.find(b), a));
  EXPECT_EQ(childNames(scene, mesh), (Names{"A", "C"}));
  EXPECT_EQ(childNames(scene, a), (Names{"Null", "B"}));
  ASSERT_TRUE(scene.setParent(*scene.find(b), 0));
  EXPECT_EQ(childNames(scene, a), (Names{"Null"}));

  // A copy joins its source's parent and the end of its kind's list.
  scene.addCopy(*scene.find(c), "C (1)");
  EXPECT_EQ(childNames(scene, mesh), (Names{"A", "C", "C (1)"}));
  // B was reparented twice and still stands second: moving an item changes child lists but not its
  // place in the kind list.
  EXPECT_EQ(kindNames(scene, sim::Kind::Bone), (Names{"A", "B", "C", "C (1)"}));
  EXPECT_EQ(kindNames(scene, sim::Kind::Object), (Names{"Mesh", "Null"}));
  EXPECT_EQ(kindNames(scene, sim::Kind::Light), Names{});
}

// An item older than some of its new siblings stands among them by
// creation order, and so does one whose parent stands after it.
TEST(SceneIndex, AnOlderItemGivenAParentStandsAmongItsChildrenInCreationOrder) {
  sim::Scene scene;
  const std::uint64_t p = scene.add(sim::Kind::Object, "P", 0).id;
  const std::uint64_t a = scene.add(sim::Kind::Bone, "A", p).id;
  const std::uint64_t x = scene.add(sim::Kind::Object, "X", 0).id;
  scene.add(sim::Kind::Bone, "B", p);
  scene.add(sim::Kind::Bone, "C", p);
  EXPECT_EQ(childNames(scene, p), (Names{"A", "B", "C"}));
  ASSERT_TRUE(scene.setParent(*scene.find(x), p));
  EXPECT_EQ(childNames(scene, p), (Names{"A", "X", "B", "C"}));
  ASSERT_TRUE(scene.setParent(*scene.find(a), x));
  EXPECT_EQ(childNames(scene, p), (Names{"X", "B", "C"}));
  EXPECT_EQ(childNames(scene, x), (Names{"A"}));
  ASSERT_TRUE(scene.setParent(*scene.find(a), p));
  EXPECT_EQ(childNames(scene, p), (Names{"A", "X", "B", "C"}));
  EXPECT_EQ(childNames(scene, x), Names{});

  const std::uint64_t late = scene.add(sim::Kind::Object, "Late", 0).id;
  scene.find(a)->parent = late;
  scene.find(p)->parent = late;
  scene.reindex();
  EXPECT_EQ(childNames(scene, late), (Names{"P", "A"}));
  EXPECT_EQ(childNames(scene, p), (Names{"X", "B", "C"}));
}

TEST(SceneIndex, NextChildOfAnItemThatIsNotAChildIsNone) {
  sim::Scene scene;
  const sim::Item &mesh = scene.add(sim::Kind::Object, "Mesh", 0);
  const std::uint64_t meshId = mesh.id;
  const std::uint64_t loose = scene.add(sim::Kind::Bone, "Loose", 0).id;
  scene.add(sim::Kind::Bone, "A", meshId);
  // Mesh does have a child, A; a walk that fell back to the first child, or carried on from
  // Loose's own place, would return something here.
  EXPECT_EQ(scene.nextChild(*scene.find(meshId), *scene.find(loose)), nullptr);
}

TEST(SceneIndex, SetParentRefusesALoopAndAnUnknownParent) {
  sim::Scene scene;
  const std::uint64_t a = scene.add(sim::Kind::Bone, "A", 0).id;
  const std::uint64_t b = scene.add(sim::Kind::Bone, "B", a).id;
  const std::uint64_t c = scene.add(sim::Kind::Bone, "C", b).id;
  // The chain is A, B, C from the top, so putting A below C would close a ring and a walk up the
  // parents would never end. A as its own parent is the shortest such ring.
  EXPECT_FALSE(scene.setParent(*scene.find(a), c));
  EXPECT_FALSE(scene.setParent(*scene.find(a), a));
  EXPECT_FALSE(scene.setParent(*scene.find(a), sim::kIdHighBits | 0x4000FFFFu));
  // A refused call must leave everything as it was, both the parent field and the child lists.
  EXPECT_EQ(scene.find(a)->parent, 0u);
  EXPECT_EQ(childNames(scene, a), (Names{"B"}));
}

TEST(SceneIndex, NamesInUseFollowRenames) {
  sim::Scene scene;
  sim::Item &a = scene.add(sim::Kind::Object, "Null", 0);
  EXPECT_TRUE(scene.nameTaken("Null"));
  scene.rename(a, "Goal");
  EXPECT_FALSE(scene.nameTaken("Null"));
  EXPECT_TRUE(scene.nameTaken("Goal"));
  scene.add(sim::Kind::Object, "Goal", 0);
  // Two items are called "Goal" at this point. Dropping the name from the names in use as soon as
  // one of them is renamed would fail the next check.
  scene.rename(scene.items[0], "Other");
  EXPECT_TRUE(scene.nameTaken("Goal"));  // the second item still has it
}

TEST(SceneIndex, FieldsAssignedDirectlyAreSeenAfterReindex) {
  sim::Scene scene;
  const std::uint64_t a = scene.add(sim::Kind::Bone, "A", 0).id;
  scene.add(sim::Kind::Bone, "B", 0);
  // Reading the children first makes the scene answer once with B at the top level. The direct
  // assignment below bypasses setParent, and reindex makes the scene take it in.
  EXPECT_EQ(childNames(scene, a), Names{});
  scene.items[1].parent = a;
  scene.reindex();
  EXPECT_EQ(childNames(scene, a), (Names{"B"}));
}

// A copy of a scene builds its own index, from the items it has.
TEST(SceneIndex, ACopyIndexesItsOwnItems) {
  sim::Scene scene;
  const std::uint64_t a = scene.add(sim::Kind::Bone, "A", 0).id;
  scene.add(sim::Kind::Bone, "B", 0);
  ASSERT_EQ(childNames(scene, a), Names{});
  scene.items[1].parent = a;  // unseen by the source's index until reindex
  const sim::Scene copy = scene;
  EXPECT_EQ(childNames(copy, a), (Names{"B"}));
  sim::Scene assigned;
  assigned.add(sim::Kind::Bone, "Z", 0);
  ASSERT_EQ(childNames(assigned, assigned.items[0].id), Names{});
  assigned = scene;
  EXPECT_EQ(childNames(assigned, a), (Names{"B"}));
}

TEST(SceneIndex, LookUpsAnswerForEveryItem) {
  sim::Scene scene;
  for (int i = 0; i < 1000; ++i) scene.add(i % 2 ? sim::Kind::Bone : sim::Kind::Light, std::to_string(i), 0);
  for (const sim::Item &item : scene.items) {
    ASSERT_EQ(scene.find(item.id), &item);
    ASSERT_EQ(scene.findByLow32(static_cast<std::uint32_t>(item.id)), &item);
    ASSERT_EQ(scene.idOfLow32(static_cast<std::uint32_t>(item.id)), item.id);
  }
  EXPECT_EQ(scene.find(scene.items[0].id & 0xFFFFFFFFu), nullptr);  // the upper half matters
  EXPECT_EQ(scene.find(0), nullptr);
}

// Identifiers that the scene did not hand out (a far serial, a serial that
// another kind uses too, another upper half) are found as well, and give
// their whole identifier back.
TEST(SceneIndex, FindsIdentifiersOutsideTheSerialSequence) {
  sim::Scene scene;
  const std::uint64_t first = scene.add(sim::Kind::Bone, "A", 0).id;
  sim::Item far;
  far.id = sim::kIdHighBits | 0x4FFFFFF0u;
  sim::Item twin;
  twin.kind = sim::Kind::Light;
  twin.id = sim::kIdHighBits | 0x20000001u;  // serial 1, as A's
  sim::Item other;
  other.id = 0x0000123400000000ull | 0x40000002u;  // serial 2, the next one, under another upper half
  scene.items.push_back(far);
  scene.items.push_back(twin);
  scene.items.push_back(other);
  EXPECT_EQ(scene.find(first), &scene.items[0]);
  EXPECT_EQ(scene.find(far.id), &scene.items[1]);
  EXPECT_EQ(scene.find(twin.id), &scene.items[2]);
  EXPECT_EQ(scene.find(other.id), &scene.items[3]);
  EXPECT_EQ(scene.find(sim::kIdHighBits | 0x30000001u), nullptr);
  EXPECT_EQ(scene.find(sim::kIdHighBits | 0x40000002u), nullptr);
  for (const sim::Item &item : scene.items)
    EXPECT_EQ(scene.idOfLow32(static_cast<std::uint32_t>(item.id)), item.id);
  EXPECT_EQ(scene.idOfLow32(0x30000001u), 0u);
}

// A copy with room: the same scene, whose new items move none of those
// that were there, and whose index answers for both.
TEST(SceneIndex, CopyWithRoomTakesItsNewItemsWithoutMovingTheOthers) {
  sim::Scene scene;
  const std::uint64_t mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  scene.add(sim::Kind::Bone, "A", mesh);
  scene.select({mesh});
  ASSERT_EQ(childNames(scene, mesh), (Names{"A"}));  // the index built before the copy

  sim::Scene copy = sim::copyWithRoom(scene, 3);
  EXPECT_EQ(copy, scene);
  const sim::Item *first = copy.items.data();
  for (const char *name : {"B", "C", "D"}) copy.add(sim::Kind::Bone, name, mesh);
  EXPECT_EQ(copy.items.data(), first);
  EXPECT_EQ(childNames(copy, mesh), (Names{"A", "B", "C", "D"}));
  EXPECT_EQ(childNames(scene, mesh), (Names{"A"}));
}

}  // namespace
