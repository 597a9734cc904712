// Scene files: omitted fields take a new item's values, serials follow the
// file, and a bone's object defaults to its parent's.
#include <gtest/gtest.h>

#include <string>

#include "sim/files/scene_file.h"
#include "sim/host.h"

namespace {

// Checks what the scene reader fills in where a JSON text leaves fields out, and that the writer
// leaves such fields out again. Most tests give a literal text to sim::parseScene and compare the
// scene, or single members of it, with expected values; two look at the text from
// sim::formatScene. Expected ids come from idOf, which puts the kind above bit 27 and the serial
// below it, so a serial must stay under 1 << 28. Serials count from 1 in file order.
constexpr std::uint64_t idOf(sim::Kind kind, std::uint32_t serial) {
  return sim::kIdHighBits | static_cast<std::uint64_t>(kind) << 28 | serial;
}

class MinimalItemTest : public testing::TestWithParam<std::pair<const char *, sim::Kind>> {};

// Each under an object, as every bone must be; a bone belongs to it.
TEST_P(MinimalItemTest, TakesTheValuesOfANewItem) {
  const auto [kindName, kind] = GetParam();
  // The first literal stops inside the quotes of the second "kind", so that kindName completes it;
  // "bone" gives {"kind": "bone", "name": "A", "parent": "O"}.
  const std::string text = std::string(R"({"items": [{"kind": "object", "name": "O"}, {"kind": ")") + kindName +
                           R"(", "name": "A", "parent": "O"}]})";
  sim::Scene read = sim::parseScene(text, "t.json").scene;
  sim::Scene made;
  // Added first, as it stands first in the text, so that both scenes number their items alike. A
  // parent of 0 means the top of the scene.
  const std::uint64_t object = made.add(sim::Kind::Object, "O", 0).id;
  // Only a bone belongs to an object; the reader derives it from the parent O, while here it has
  // to be set by hand.
  made.add(kind, "A", object).object = kind == sim::Kind::Bone ? object : 0;
  EXPECT_EQ(read, made);
}

// std::pair deduces const char * from each literal, which matches the fixture's parameter type.
INSTANTIATE_TEST_SUITE_P(Kinds, MinimalItemTest,
                         testing::Values(std::pair{"object", sim::Kind::Object}, std::pair{"light", sim::Kind::Light},
                                         std::pair{"camera", sim::Kind::Camera}, std::pair{"bone", sim::Kind::Bone}));

// A bone that the host's commands add starts inactive; one read from a
// file is active unless its flags say otherwise.
TEST(SceneFileDefaults, BoneFromAFileIsActiveUnlessItsFlagsSayOtherwise) {
  const sim::Scene scene = sim::parseScene(R"({"items": [{"kind": "object", "name": "Body"},
      {"kind": "bone", "name": "A", "parent": "Body"}, {"kind": "bone", "name": "B", "parent": "Body", "flags": 0},
      {"kind": "bone", "name": "C", "parent": "Body", "flags": 4}]})",
                                           "t.json")
                               .scene;
  // Bit 0 is the active flag. C's flags of 4 leave it clear, so C is inactive although its flags
  // are not zero.
  EXPECT_EQ(sim::newBoneFlags(sim::kNewestBuild) & 1u, 0u);
  EXPECT_EQ(scene.items.at(1).flags, 1u);
  EXPECT_EQ(scene.items.at(2).flags, 0u);
  EXPECT_EQ(scene.items.at(3).flags, 4u);
  const std::string text = sim::formatScene(scene);
  // The closing brace right after the parent shows that flags of 1 were left out. B's 0 has to be
  // written, or reading the text back would make B active.
  EXPECT_NE(text.find(R"({"kind": "bone", "name": "A", "parent": "Body"},)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"({"kind": "bone", "name": "B", "parent": "Body", "flags": 0},)"), std::string::npos) << text;
}

TEST(SceneFileDefaults, EmptySceneHasTheInterfaceStateOfANewScene) {
  EXPECT_EQ(sim::parseScene(R"({"items": []})", "t.json").scene, sim::Scene{});
}

TEST(SceneFileDefaults, InterfaceFieldsAreRead) {
  sim::Scene scene = sim::parseScene(R"({"build": 1447, "time": 2.5, "dynamicUpdate": 3, "parentInPlace": true,
      "ikEnabled": true, "editMode": "lights", "weightMaps": ["Arm_L", "Arm_R"],
      "items": [{"kind": "object", "name": "A"}, {"kind": "light", "name": "L"}], "selection": ["L", "A"]})",
                                     "t.json").scene;
  EXPECT_EQ(scene.build, 1447u);
  EXPECT_EQ(scene.time, 2.5);
  EXPECT_EQ(scene.dynamicUpdate, 3);
  EXPECT_TRUE(scene.parentInPlace);
  EXPECT_TRUE(scene.ikEnabled);
  EXPECT_EQ(scene.editMode, sim::EditMode::Lights);
  EXPECT_EQ(scene.weightMaps, (std::vector<std::string>{"Arm_L", "Arm_R"}));
  // The selection keeps the file's order: L, the second item, comes before A, the first.
  EXPECT_EQ(scene.selection, (std::vector<std::uint64_t>{idOf(sim::Kind::Light, 2), idOf(sim::Kind::Object, 1)}));
}

TEST(SceneFileDefaults, SerialsFollowTheFileAndReferencesMayPointForward) {
  sim::Scene scene = sim::parseScene(R"({"items": [
      {"kind": "bone", "name": "Hand", "parent": "Arm", "goal": "Goal"},
      {"kind": "object", "name": "Goal"},
      {"kind": "bone", "name": "Arm", "parent": "Goal", "target": "Goal"}]})",
                                     "t.json").scene;
  // Stops the test here if items are missing, since the lines below index up to 2.
  ASSERT_EQ(scene.items.size(), 3u);
  EXPECT_EQ(scene.items[0].id, idOf(sim::Kind::Bone, 1));
  EXPECT_EQ(scene.items[1].id, idOf(sim::Kind::Object, 2));
  EXPECT_EQ(scene.items[2].id, idOf(sim::Kind::Bone, 3));
  EXPECT_EQ(scene.items[0].parent, scene.items[2].id);
  EXPECT_EQ(scene.items[0].goal, scene.items[1].id);
  EXPECT_EQ(scene.items[2].target, scene.items[1].id);
  // Three items took serials 1 to 3, so the next one added gets 4.
  EXPECT_EQ(scene.nextSerial, 4u);
}

TEST(SceneFileDefaults, BoneBelongsToTheObjectOfItsParentUnlessTheFileSays) {
  sim::Scene scene = sim::parseScene(R"({"items": [
      {"kind": "bone", "name": "Hand", "parent": "Arm"},
      {"kind": "object", "name": "Body"},
      {"kind": "object", "name": "Other"},
      {"kind": "bone", "name": "Arm", "parent": "Body"},
      {"kind": "bone", "name": "Tail", "parent": "Body", "object": "Other"},
      {"kind": "bone", "name": "Tip", "parent": "Tail"},
      {"kind": "bone", "name": "Free", "parent": "Body", "object": null}]})",
                                     "t.json").scene;
  const std::uint64_t body = scene.findByName("Body")->id;
  const std::uint64_t other = scene.findByName("Other")->id;
  EXPECT_EQ(scene.findByName("Arm")->object, body);
  EXPECT_EQ(scene.findByName("Hand")->object, body);  // its parent comes later in the file
  EXPECT_EQ(scene.findByName("Tail")->object, other);
  // Tip takes the object of its parent Tail, not the object Body further up the parents.
  EXPECT_EQ(scene.findByName("Tip")->object, other);
  // An explicit null means no object, unlike a field left out, which would have given Body.
  EXPECT_EQ(scene.findByName("Free")->object, 0u);
}

TEST(SceneFileDefaults, WriterLeavesOutWhatANewItemHas) {
  sim::Scene scene;
  const std::uint64_t body = scene.add(sim::Kind::Object, "Body", 0).id;
  // The same object that the reader would derive from the parent, so the expected text has no
  // "object" field.
  scene.add(sim::Kind::Bone, "Spine", body).object = body;
  scene.items.back().restLength = 0.5;
  scene.select({scene.items.back().id});
  EXPECT_EQ(sim::formatScene(scene),
            "{\n"
            "  \"selection\": [\"Spine\"],\n"
            "  \"items\": [\n"
            "    {\"kind\": \"object\", \"name\": \"Body\"},\n"
            "    {\"kind\": \"bone\", \"name\": \"Spine\", \"parent\": \"Body\", \"restLength\": 0.5}\n"
            "  ]\n"
            "}\n");
}

}  // namespace
