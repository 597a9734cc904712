// Links inside the branch follow the clones: a clone whose source aims at a
// bone of the branch aims at that bone's clone, at once when the clone is
// made, else after the walk; links to anything else are as they were.
#include <gtest/gtest.h>

#include <map>

#include "run_support.h"
#include "run/heap.h"

namespace {

namespace heap_seam = tarvelo::heap_seam;
using Lines = std::vector<std::string>;

// Head > Socket_L (the root source) > Lid_L > LidTip_L, then a null Look
// with the bone UnderNull below it, then Eye_L.
//   Lid_L     target Eye_L (a later sibling), goal LidTip_L (its own child)
//   LidTip_L  target Socket_L (an ancestor), goal LidTip_L (itself)
//   Eye_L     target UnderNull (below a null: not of the branch), goal Lid_L
struct EyeRig {
  sim::Scene scene;
  std::uint64_t head = 0, socket = 0, lid = 0, lidTip = 0, underNull = 0, eye = 0;

  EyeRig() {
    const std::uint64_t mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
    head = bone("Head", mesh, mesh);
    socket = bone("Socket_L", head, mesh);
    lid = bone("Lid_L", socket, mesh);
    lidTip = bone("LidTip_L", lid, mesh);
    const std::uint64_t look = scene.add(sim::Kind::Object, "Look", socket).id;
    underNull = bone("UnderNull", look, mesh);
    eye = bone("Eye_L", socket, mesh);
    link(lid, eye, lidTip);
    link(lidTip, socket, lidTip);
    link(eye, underNull, lid);
    scene.dynamicUpdate = 0;
    scene.select({socket});
  }

  std::uint64_t bone(const char *name, std::uint64_t parent, std::uint64_t mesh) {
    sim::Item &item = scene.add(sim::Kind::Bone, name, parent);
    item.object = mesh;
    return item.id;
  }

  void link(std::uint64_t bone, std::uint64_t target, std::uint64_t goal) {
    scene.find(bone)->target = target;
    scene.find(bone)->goal = goal;
  }
};

// The lines that place and link the clones, and the IK switch that each
// goal brings.
Lines linkLines(const sim::Host &host) {
  Lines lines;
  for (const sim::CommandRecord &record : host.commands()) {
    const std::string &line = record.line;
    if (line.starts_with("SelectItem ") || line.starts_with("AddChildBone ") || line.starts_with("TargetItem ") ||
        line.starts_with("GoalItem ") || line == "FullTimeIK" || line == "RefreshNow")
      lines.push_back(line);
  }
  return lines;
}

std::string linkLine(const char *word, std::uint64_t id) { return std::string(word) + " " + run_test::idText(id); }

struct ModeCase {
  const char *name;
  run_test::Choices choices;
  const char *suffix;  // what the clones' names end in
};

run_test::Choices stdCloneCopyingLinks() {
  run_test::Choices c;
  c.actMode = "StdClone";
  c.copyGoals = true;
  c.copyTargets = true;
  return c;
}

class BranchLinks : public testing::TestWithParam<ModeCase> {};

TEST_P(BranchLinks, FollowTheClonesAndWaitForLaterOnes) {
  const ModeCase &c = GetParam();
  EyeRig rig;
  sim::Host host(rig.scene, run_test::hostOptions(c.choices));

  ASSERT_EQ(run_test::runServer(host), 0);

  const sim::Scene &after = host.scene();
  ASSERT_EQ(after.items.size(), rig.scene.items.size() + 4);  // four clones, no copies
  const std::size_t first = rig.scene.items.size();
  const std::uint64_t socket = after.items[first].id, lid = after.items[first + 1].id,
                      lidTip = after.items[first + 2].id, eye = after.items[first + 3].id;
  const std::string s = c.suffix;
  EXPECT_EQ(linkLines(host), (Lines{run_test::selectLine(rig.head), "AddChildBone Socket" + s,
                                    run_test::selectLine(socket), "AddChildBone Lid" + s,
                                    "FullTimeIK",  // both links wait; the switch goes now
                                    run_test::selectLine(lid), "AddChildBone LidTip" + s,
                                    linkLine("TargetItem", socket), linkLine("GoalItem", lidTip), "FullTimeIK",
                                    run_test::selectLine(socket), "AddChildBone Eye" + s,
                                    linkLine("TargetItem", rig.underNull), linkLine("GoalItem", lid), "FullTimeIK",
                                    // after the walk, each waiting link with its own selection
                                    run_test::selectLine(lid), linkLine("TargetItem", eye),
                                    run_test::selectLine(lid), linkLine("GoalItem", lidTip), "RefreshNow"}));
  EXPECT_EQ(after.find(lid)->target, eye);
  EXPECT_EQ(after.find(lid)->goal, lidTip);
  EXPECT_EQ(after.find(eye)->target, rig.underNull);
  for (const sim::CommandRecord &record : host.commands()) EXPECT_TRUE(record.accepted) << record.line;
  EXPECT_TRUE(host.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, BranchLinks,
                         testing::Values(ModeCase{"MirrorLeftToRight", run_test::mirrorLeftToRight(), "_R"},
                                         ModeCase{"StdCloneCopyingLinks", stdCloneCopyingLinks(), "_L"}),
                         [](const auto &info) { return std::string(info.param.name); });

class BranchLinksWithoutClone : public testing::Test {
 protected:
  Lines runOn(sim::Scene scene, std::uint64_t selected) {
    scene.dynamicUpdate = 0;
    scene.select({selected});
    host = std::make_unique<sim::Host>(std::move(scene), run_test::hostOptions(run_test::Choices{}));
    EXPECT_EQ(run_test::runServer(*host), 0);
    Lines lines = linkLines(*host);
    // What follows the walk.
    return Lines(lines.end() - 3, lines.end());
  }

  static std::uint64_t addBone(sim::Scene &scene, std::string name, std::uint64_t parent, std::uint64_t mesh) {
    sim::Item &bone = scene.add(sim::Kind::Bone, std::move(name), parent);
    bone.object = mesh;
    return bone.id;
  }

  std::unique_ptr<sim::Host> host;
};

TEST_F(BranchLinksWithoutClone, ABoneWhoseSiblingWasNotMadeLinksTheBoneItself) {
  // Root > A (target C), B\n2 (refused), C (skipped with the rest of B's siblings)
  sim::Scene scene;
  const auto mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  const auto root = addBone(scene, "Root", mesh, mesh);
  const auto a = addBone(scene, "A", root, mesh);
  addBone(scene, "B\n2", root, mesh);
  const auto c = addBone(scene, "C", root, mesh);
  scene.find(a)->target = c;
  const Lines after = runOn(scene, root);

  const std::uint64_t aClone = host->scene().items[6].id;
  EXPECT_EQ(host->scene().items[6].name, "A");
  EXPECT_EQ(after, (Lines{run_test::selectLine(aClone), linkLine("TargetItem", c), "RefreshNow"}));
}

TEST_F(BranchLinksWithoutClone, ABoneAfterASkippedSubBranchLinksItsClone) {
  // Root (target Later) > Arm > (B\n2 refused, Hand skipped), then Later
  sim::Scene scene;
  const auto mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  const auto root = addBone(scene, "Root", mesh, mesh);
  const auto arm = addBone(scene, "Arm", root, mesh);
  addBone(scene, "B\n2", arm, mesh);
  addBone(scene, "Hand", arm, mesh);
  const auto later = addBone(scene, "Later", root, mesh);
  scene.find(root)->target = later;
  const Lines after = runOn(scene, root);

  const sim::Item &rootClone = host->scene().items[6];
  const sim::Item &laterClone = host->scene().items[8];
  ASSERT_EQ(rootClone.name, "Root");
  ASSERT_EQ(laterClone.name, "Later");
  EXPECT_EQ(after, (Lines{run_test::selectLine(rootClone.id), linkLine("TargetItem", laterClone.id), "RefreshNow"}));
}

TEST_F(BranchLinksWithoutClone, ABoneBelowTheWalksDepthLinksTheBoneItself) {
  // Root > B1 > ... > B600; Root's goal is B600, 600 levels down.
  sim::Scene scene;
  const auto mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  const auto root = addBone(scene, "Root", mesh, mesh);
  std::uint64_t parent = root;
  for (int i = 1; i <= 600; ++i) parent = addBone(scene, "B" + std::to_string(i), parent, mesh);
  scene.find(root)->goal = parent;
  const std::size_t before = scene.items.size();
  const Lines after = runOn(scene, root);

  EXPECT_EQ(after, (Lines{run_test::selectLine(host->scene().items[before].id), linkLine("GoalItem", parent),
                          "RefreshNow"}));
}

// Every allocation of the eye rig's run failed in turn: nothing leaked; a
// run that stops for memory sends nothing; every clone that was made is
// linked to the clone of a linked bone that got one, else to that bone.
TEST(BranchLinksAllocation, EveryFailedAllocationLeavesLinksThatFollowTheClones) {
  const EyeRig rig;
  for (long n = 1;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight()));
    heap_seam::reset();
    heap_seam::failAllocation(n);

    EXPECT_EQ(run_test::runServer(host), 0);

    EXPECT_EQ(heap_seam::liveBlocks(), 0);
    const Lines messages = run_test::messageTexts(host);
    if (messages == Lines{"memErr"}) {
      EXPECT_TRUE(host.commands().empty());
    }
    const sim::Scene &after = host.scene();
    std::map<std::uint64_t, std::uint64_t> cloneOf;
    for (std::uint64_t source : {rig.socket, rig.lid, rig.lidTip, rig.eye}) {
      const std::string &name = rig.scene.find(source)->name;
      const std::string right = name.substr(0, name.size() - 2) + "_R";
      for (std::size_t i = rig.scene.items.size(); i < after.items.size(); ++i)
        if (after.items[i].name == right || after.items[i].name == name) cloneOf[source] = after.items[i].id;
    }
    for (const auto &[source, clone] : cloneOf) {
      const sim::Item &from = *rig.scene.find(source);
      const auto follow = [&](std::uint64_t linked) { return cloneOf.count(linked) ? cloneOf[linked] : linked; };
      EXPECT_EQ(after.find(clone)->target, follow(from.target)) << from.name;
      EXPECT_EQ(after.find(clone)->goal, follow(from.goal)) << from.name;
    }
    if (heap_seam::allocationCount() < n) {
      EXPECT_EQ(cloneOf.size(), 4u);
      EXPECT_TRUE(messages.empty());
      break;
    }
  }
  heap_seam::reset();
}

}  // namespace
