// Bone creation and the walk over a branch: where each clone is made, in
// what order, how deep, and what a clone that is not found skips.
#include <gtest/gtest.h>

#include "clone/clone_branch.h"
#include "run_support.h"
#include "transfer_support.h"

namespace {

using run_test::Rig;

// Runs the server on small bone scenes and compares the command lines sent, and the scene left
// behind, with those expected. For CloneBranch, runOn gives a new host the scene and the
// selection, runs it and returns the lines. The host pointer is empty until then, so cloneOf and
// checks on the host's scene must come after runOn. NewBone does without a run: it hands
// findNewBone a parent and a selection and checks which child comes back.
class CloneBranch : public testing::Test {
 protected:
  // A run with no name edit, dynamic update off and one bone selected.
  std::vector<std::string> runOn(sim::Scene scene, std::uint64_t selected) {
    scene.dynamicUpdate = 0;
    scene.select({selected});
    // The scene came in by value, so the test's own rig keeps its state, and its ids still find
    // the sources in the host's scene.
    host = std::make_unique<sim::Host>(std::move(scene), run_test::hostOptions(run_test::Choices{}));
    EXPECT_EQ(run_test::runServer(*host), 0);
    return run_test::sequenceLines(*host);
  }

  // The clone of a source: the second item of that name.
  std::uint64_t cloneOf(const std::string &name) const {
    int seen = 0;
    // This relies on sources standing before clones in the item list and on names staying
    // unedited. The count grows only on a matching name: for Arm_L the source is met at 0 and
    // passed over, the clone at 1 and returned.
    for (const sim::Item &item : host->scene().items)
      if (item.name == name && seen++ == 1) return item.id;
    ADD_FAILURE() << "no clone of " << name;
    return 0;
  }

  // A bone of the object mesh.
  static std::uint64_t addBone(sim::Scene &scene, std::string name, std::uint64_t parent, std::uint64_t mesh) {
    sim::Item &bone = scene.add(sim::Kind::Bone, std::move(name), parent);
    bone.object = mesh;
    return bone.id;
  }

  std::unique_ptr<sim::Host> host;
};

TEST_F(CloneBranch, RootUnderAnObjectIsAddedWithoutSelectItem) {
  Rig rig;
  const auto sent = runOn(rig.scene, rig.spine);

  // Four source items (the mesh and three bones) and three clones.
  ASSERT_EQ(host->scene().items.size(), 7u);
  const std::uint64_t spineClone = cloneOf("Spine");
  const std::uint64_t armClone = cloneOf("Arm_L");
  // Each child's line follows the selection of its parent's clone. Hand_L has no children, so its
  // clone is never selected.
  EXPECT_EQ(sent, (std::vector<std::string>{"EditObjects", "AddBone Spine", run_test::selectLine(spineClone),
                                            "AddChildBone Arm_L", run_test::selectLine(armClone),
                                            "AddChildBone Hand_L", "RefreshNow"}));
  EXPECT_EQ(host->scene().find(spineClone)->parent, rig.mesh);
  EXPECT_EQ(host->scene().find(armClone)->parent, spineClone);
  EXPECT_EQ(host->scene().find(cloneOf("Hand_L"))->parent, armClone);
  EXPECT_TRUE(host->messages().empty());
}

TEST_F(CloneBranch, RootUnderABoneSelectsTheParentFirst) {
  Rig rig;
  const auto sent = runOn(rig.scene, rig.hand);

  EXPECT_EQ(sent, (std::vector<std::string>{run_test::selectLine(rig.arm), "AddChildBone Hand_L", "RefreshNow"}));
}

TEST_F(CloneBranch, SkipsChildrenThatAreNotBones) {
  sim::Scene scene;
  const auto mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  const auto root = addBone(scene, "Root", mesh, mesh);
  addBone(scene, "First", root, mesh);
  // The null sits between two bones, so the test shows both that the walk does not go down to
  // UnderNull and that it goes on to Last.
  const auto null = scene.add(sim::Kind::Object, "Null", root).id;
  addBone(scene, "UnderNull", null, mesh);
  addBone(scene, "Last", root, mesh);
  const auto sent = runOn(scene, root);

  const std::uint64_t rootClone = cloneOf("Root");
  // Root's clone is selected anew before Last, not just once for all its children.
  EXPECT_EQ(sent, (std::vector<std::string>{"EditObjects", "AddBone Root", run_test::selectLine(rootClone),
                                            "AddChildBone First", run_test::selectLine(rootClone),
                                            "AddChildBone Last", "RefreshNow"}));
  EXPECT_EQ(run_test::childNames(host->scene(), rootClone), (std::vector<std::string>{"First", "Last"}));
}

TEST_F(CloneBranch, ClonesAChainOf600BonesDownTo512BelowTheRootClone) {
  sim::Scene scene;
  const auto mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  std::uint64_t parent = addBone(scene, "Root", mesh, mesh);
  const std::uint64_t root = parent;
  for (int i = 1; i <= 600; ++i) parent = addBone(scene, "B" + std::to_string(i), parent, mesh);
  const auto sent = runOn(scene, root);

  // Only the bones below the root count here, since the root clone itself comes from AddBone. B513
  // to B600 get no line.
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string &line) { return line.rfind("AddChildBone ", 0) == 0; }),
            512);
  EXPECT_EQ(sent[sent.size() - 2], "AddChildBone B512");
  EXPECT_EQ(sent.back(), "RefreshNow");
  EXPECT_TRUE(host->messages().empty());
  // The deepest clone hangs 512 levels below the root clone.
  const sim::Scene &after = host->scene();
  const sim::Item *clone = &after.items.back();
  int levels = 0;
  // Source and clone share the name Root, so the climb stops at whichever comes first. The id
  // check after the loop proves that it was the clone and that the chain does not hang from the
  // source.
  while (clone->name != "Root") {
    clone = after.find(clone->parent);
    ++levels;
  }
  EXPECT_EQ(levels, 512);
  EXPECT_NE(clone->id, root);
}

TEST_F(CloneBranch, AMissingCloneSkipsTheRestOfItsSiblings) {
  // Root > A > (B1 > C1, B2 broken > C2, B3), Root > D
  sim::Scene scene;
  const auto mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  const auto root = addBone(scene, "Root", mesh, mesh);
  const auto a = addBone(scene, "A", root, mesh);
  const auto b1 = addBone(scene, "B1", a, mesh);
  addBone(scene, "C1", b1, mesh);
  // The line break in the name keeps this bone from being cloned, while B1 before it and B3 after
  // it have plain names.
  const auto b2 = addBone(scene, "B\n2", a, mesh);
  addBone(scene, "C2", b2, mesh);
  addBone(scene, "B3", a, mesh);
  addBone(scene, "D", root, mesh);
  const auto sent = runOn(scene, root);

  // After the refused B2, neither its child C2 nor its sibling B3 gets a line. The loss stays
  // within A's children: the walk returns to Root's clone and adds D.
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "EditObjects", "AddBone Root",
                      run_test::selectLine(cloneOf("Root")), "AddChildBone A",
                      run_test::selectLine(cloneOf("A")), "AddChildBone B1",
                      run_test::selectLine(cloneOf("B1")), "AddChildBone C1",
                      run_test::selectLine(cloneOf("A")),  // B2: its line is refused, A alone selected
                      run_test::selectLine(cloneOf("Root")), "AddChildBone D",
                      "RefreshNow"}));
  EXPECT_EQ(run_test::childNames(host->scene(), cloneOf("A")), (std::vector<std::string>{"B1"}));
  EXPECT_TRUE(host->messages().empty());
}

TEST_F(CloneBranch, CarriesLongNamesWithBlanksWhole) {
  Rig rig;
  // 317 characters: 10 before the run of x, 300 of x and 7 after it.
  const std::string name = "Upper arm " + std::string(300, 'x') + " (left)";
  rig.scene.find(rig.arm)->name = name;
  const auto sent = runOn(rig.scene, rig.arm);

  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[1], "AddChildBone " + name);
}

TEST_F(CloneBranch, ALineBreakOnTheObjectPathSelectsTheObjectAlone) {
  Rig rig;
  rig.scene.find(rig.spine)->name = "Spi\nne";
  const auto sent = runOn(rig.scene, rig.spine);

  // The run ends after this selection, without even a RefreshNow.
  EXPECT_EQ(sent, (std::vector<std::string>{run_test::selectLine(rig.mesh)}));
  // A root that cannot be cloned is reported, unlike a missing clone further down, which passes
  // without a message. The server still returns 0, as runOn checks.
  ASSERT_EQ(host->messages().size(), 1u);
  EXPECT_EQ(host->messages()[0].text, "err");
  EXPECT_EQ(host->scene().items.size(), 4u);
}

// The bone a command has just added: the selection's only entry when it
// is a selected child of the parent, else the parent's first selected
// child in the host's order.  Mesh > Parent > New, Old; Other under Mesh.
struct NewBoneCase {
  const char *name;
  // Order matters: the ids are selected in the order given here.
  std::vector<const char *> selection;
  const char *found;  // nullptr: none
};

class NewBone : public testing::TestWithParam<NewBoneCase> {};

TEST_P(NewBone, IsTheOnlySelectedWhenItFitsElseTheFirstSelectedChild) {
  const NewBoneCase &c = GetParam();
  sim::Scene scene;
  const auto mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  const auto parent = scene.add(sim::Kind::Bone, "Parent", mesh).id;
  // New is added before Old, so it comes first among the parent's children. The case that selects
  // Old and then New relies on this.
  scene.add(sim::Kind::Bone, "New", parent);
  scene.add(sim::Kind::Bone, "Old", parent);
  scene.add(sim::Kind::Bone, "Other", mesh);
  std::vector<std::uint64_t> selection;
  // The result of findByName is used unchecked, so a case may name only items added above.
  for (const char *name : c.selection) selection.push_back(scene.findByName(name)->id);
  scene.select(selection);
  transfer_test::TransferHost t(scene);

  const ItemId found = tarvelo::findNewBone(t.run, transfer_test::itemId(parent));

  EXPECT_EQ(found, c.found == nullptr ? nullptr : transfer_test::itemId(t.scene().findByName(c.found)->id));
}

// With Other alone, the only entry is no child of Parent and no child is selected, so nothing is
// found. With Other and New, the first entry is passed over for New. With Old and New, the
// children's order wins over the selection's and gives New.
INSTANTIATE_TEST_SUITE_P(
    Selections, NewBone,
    testing::Values(NewBoneCase{"NewAlone", {"New"}, "New"}, NewBoneCase{"OldAlone", {"Old"}, "Old"},
                    NewBoneCase{"ItemOutsideTheParentAlone", {"Other"}, nullptr},
                    NewBoneCase{"ItemOutsideTheParentFirst", {"Other", "New"}, "New"},
                    NewBoneCase{"LaterChildFirst", {"Old", "New"}, "New"},
                    NewBoneCase{"ParentAlone", {"Parent"}, nullptr}, NewBoneCase{"NothingSelected", {}, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
