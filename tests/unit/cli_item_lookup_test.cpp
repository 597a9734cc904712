// --select of a name that the scene does not have: the nearest names, told
// apart by case and separators first, then by an edit or two.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/scene/item_lookup.h"
#include "cli/scene/tree_print.h"

namespace {

sim::Scene namedScene() {
  sim::Scene scene;
  const std::uint64_t body = scene.add(sim::Kind::Object, "Body", 0).id;
  for (const char *name : {"Arm_L", "Hand_R", "Hand_L", "HandL", "Hips", "Hand_L"}) scene.add(sim::Kind::Bone, name, body);
  return scene;
}

struct NearCase {
  std::string name;
  std::vector<std::string> nearest;
};

class NearestNames : public testing::TestWithParam<NearCase> {};

TEST_P(NearestNames, CaseAndSeparatorsFirstThenEdits) {
  EXPECT_EQ(cli::nearestNames(namedScene(), GetParam().name), GetParam().nearest);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NearestNames,
    testing::Values(NearCase{"hand_l", {"Hand_L", "HandL", "Hand_R"}},  // "handr" is one letter off
                    NearCase{"HAND-L", {"Hand_L", "HandL", "Hand_R"}},
                    NearCase{"Hand_L", {"HandL", "Hand_R"}},             // never the name itself
                    NearCase{"hip", {"Hips"}},
                    NearCase{"arm_left", {}},                            // three letters off
                    NearCase{"Spine", {}},
                    NearCase{"_", {}},
                    NearCase{std::string(300, 'h') + "andl", {}},        // 300 letters longer than any
                    NearCase{"hnadl", {"Hand_L", "HandL", "Hand_R"}},      // a swap is one edit
                    NearCase{"andl_", {"Hand_L", "HandL", "Arm_L", "Hand_R"}}));

// Names of any length are measured: one letter changed in the middle of
// a name of 5000 letters.  (Each name is measured in time that grows with
// its length, not with its square.)
TEST(NearestNames, LongNamesAreMeasuredToo) {
  const std::string stem(5000, 'x');
  sim::Scene scene;
  const std::uint64_t body = scene.add(sim::Kind::Object, "Body", 0).id;
  for (const char *end : {"Arm_L", "Arm_R", "Leg_L"}) scene.add(sim::Kind::Bone, stem + end, body);
  std::string wanted = stem + "Arm_L";
  wanted[2500] = 'y';
  std::vector<std::string> ends;
  for (const std::string &name : cli::nearestNames(scene, wanted)) {
    ends.push_back(name.compare(0, stem.size(), stem) == 0 ? name.substr(stem.size()) : "(another name)");
  }
  EXPECT_EQ(ends, (std::vector<std::string>{"Arm_L", "Arm_R"}));
}

TEST(NearestNames, AtMostTheGivenNumber) {
  EXPECT_EQ(cli::nearestNames(namedScene(), "hand_l", 2), (std::vector<std::string>{"Hand_L", "HandL"}));
}

TEST(FindNamedItem, NamesTheNearestWhenTheNameIsMissing) {
  const sim::Scene scene = namedScene();
  std::ostringstream err;
  EXPECT_EQ(cli::findNamedItem(scene, "HandL", "--select", "rig.json", err), &scene.items[4]);
  EXPECT_EQ(cli::findNamedItem(scene, "hip", "--select", "rig.json", err), nullptr);
  EXPECT_EQ(cli::findNamedItem(scene, "hand_l", "--select", "rig.json", err), nullptr);
  EXPECT_EQ(cli::findNamedItem(scene, "Spine\n", "--select", "rig.json", err), nullptr);
  EXPECT_EQ(err.str(),
            "tarvelo: --select hip: rig.json has no item of that name; did you mean Hips?\n"
            "tarvelo: --select hand_l: rig.json has no item of that name; did you mean one of Hand_L, HandL, Hand_R?\n"
            "tarvelo: --select Spine\\n: rig.json has no item of that name\n");
}

// Many names at once: the item of each name, in the order named; a
// missing name or one named twice refuses the lot, saying why.
TEST(FindNamedItems, TheItemOfEachNameInTheOrderNamed) {
  const sim::Scene scene = namedScene();
  std::ostringstream err;
  EXPECT_EQ(cli::findNamedItems(scene, {"HandL", "Body", "Arm_L"}, "--select", "rig.json", err),
            (std::vector<std::uint64_t>{scene.items[4].id, scene.items[0].id, scene.items[1].id}));
  EXPECT_EQ(cli::findNamedItems(scene, {"Hips", "hip"}, "--select", "rig.json", err), std::nullopt);
  EXPECT_EQ(cli::findNamedItems(scene, {"Hips", "Arm_L", "Hips"}, "--select", "rig.json", err), std::nullopt);
  EXPECT_EQ(err.str(),
            "tarvelo: --select hip: rig.json has no item of that name; did you mean Hips?\n"
            "tarvelo: --select Hips: named twice; an item is selected once\n");
}

// A Layout scene may give several items one name: the name selects none
// of them, and the message lists their identifiers, which select one.
TEST(FindNamedItems, ANameOfSeveralItemsIsRefusedAndAnIdentifierSelects) {
  sim::Scene scene = namedScene();
  const sim::Item &twin = scene.add(sim::Kind::Object, "Hips", 0);
  const std::uint64_t hips = scene.findByName("Hips")->id;
  std::ostringstream err;
  EXPECT_EQ(cli::findNamedItems(scene, {"Hips"}, "--select", "rig.lws", err), std::nullopt);
  const std::string twinId = cli::itemIdText(twin.id);
  EXPECT_EQ(cli::findNamedItems(scene, {twinId, cli::itemIdText(hips)}, "--select", "rig.lws", err),
            (std::vector<std::uint64_t>{twin.id, hips}));
  EXPECT_EQ(err.str(), "tarvelo: --select Hips: several items have that name; name one by its identifier: " +
                           cli::itemIdText(hips) + " " + twinId + "\n");
}

}  // namespace
