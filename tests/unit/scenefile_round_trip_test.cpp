// Scene files: what is written reads back as the same scene, and a file in
// the written layout is written back byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>

#include "sim/scene/degrees.h"
#include "sim/files/scene_file.h"

namespace {

// Checks the scene writer and reader against each other and against a fixed text. One scene built
// in memory is written and read back, and the same scene is compared with a literal file in both
// directions, so an error that writer and reader share still shows. Two further tests cover what a
// plain copy would not: items that share a name, which the file must tell apart because it refers
// to items by name, and numbers that JSON has no notation for. Angles are radians in memory and
// degrees in the file, hence this constant.
constexpr double kPi = std::numbers::pi;

// Every field of every kind away from a new item's value.
sim::Scene everyField() {
  sim::Scene s;
  s.build = 1448;
  s.time = 0.5;
  s.dynamicUpdate = 2;
  s.parentInPlace = true;
  s.ikEnabled = true;
  s.editMode = sim::EditMode::Bones;
  s.currentTool = sim::Tool::Rotate;
  s.weightMaps = {"Arm_L", "Arm_R"};

  sim::Item &body = s.add(sim::Kind::Object, "Body", 0);
  body.pointCount = 2400;
  body.color = 3;
  body.weightMaps = {"Arm_L", "Spine"};
  const std::uint64_t bodyId = body.id;
  sim::Item &lamp = s.add(sim::Kind::Light, "Lamp", 0);
  lamp.lightType = 3;
  lamp.visibility = 0;
  lamp.locked = true;
  const std::uint64_t lampId = lamp.id;
  sim::Item &cam = s.add(sim::Kind::Camera, "Cam", lampId);
  cam.target = bodyId;
  cam.channels[2].value = -4;

  sim::Item &arm = s.add(sim::Kind::Bone, "Arm_L", bodyId);
  arm.object = bodyId;
  arm.goal = lampId;
  arm.target = cam.id;
  arm.channels[0] = sim::Channel{0.18, {{0, 0.18}, {1, 0.25}}};
  arm.channels[3] = sim::Channel{kPi / 2, {{0, kPi / 2}, {2, 1.0}}, kPi / 4};
  arm.channels[1].evaluated = 0.5;
  arm.channels[6].value = 2;
  arm.pivotPosition = {0.1, -0.0, 3};
  arm.pivotRotation = {kPi, 0, -kPi / 4};
  arm.axes[0].limits = {{-1, -2, -3}, {1, 2, 3}, 5};
  arm.axes[1].limits = {{-kPi / 2, 0, 0}, {kPi / 4, 0, 0}, 1};
  arm.axes[1].stiffness = {0.5, 0, 0.25};
  arm.axes[1].controllers = {1, 0, 4};
  arm.axes[2].locks = 6;
  arm.flags = 0x1D;
  arm.lookAhead = 0.25;
  arm.reliableDistance = 0.01;
  arm.goalStrength = 2.5;
  arm.maxLookSteps = 12;
  arm.ikAnchor = true;
  arm.boneFlags = 0x2FE;
  arm.restPosition = {0.18, 0, 0.3};
  arm.restRotation = {kPi / 2, 1.0, 0};
  arm.restLength = 0.3;
  arm.strength = 4;
  arm.twist = 15;
  arm.rangeMin = 0.1;
  arm.rangeMax = 0.9;
  arm.weightMap = "Arm_L";
  arm.jointComp = {0.5, 0.25};
  arm.muscleFlex = {0.75, 1};
  arm.boneType = 1;
  arm.iconScale = 0.3;
  const std::uint64_t armId = arm.id;

  // A bone of its parent's object, and one of no object.
  s.add(sim::Kind::Bone, "Hand_L", armId).object = bodyId;
  s.add(sim::Kind::Bone, "Stray", armId);
  s.select({armId, bodyId});
  return s;
}

TEST(SceneFileRoundTrip, WrittenSceneReadsBackEqual) {
  const sim::Scene scene = everyField();
  const std::string text = sim::formatScene(scene);
  // A member name misspelled alike in writer and reader would pass here; the fixed text below
  // catches that.
  EXPECT_EQ(sim::parseScene(text, "t.json").scene, scene) << text;
}

// The file in the layout that formatScene writes, each item on a line of
// its own; reading and writing it gives the same bytes.
constexpr const char *kEveryFieldText = R"({
  "build": 1448,
  "time": 0.5,
  "dynamicUpdate": 2,
  "parentInPlace": true,
  "ikEnabled": true,
  "editMode": "bones",
  "currentTool": "rotate",
  "selection": ["Arm_L", "Body"],
  "weightMaps": ["Arm_L", "Arm_R"],
  "items": [
    {"kind": "object", "name": "Body", "color": 3, "pointCount": 2400, "weightMaps": ["Arm_L", "Spine"]},
    {"kind": "light", "name": "Lamp", "locked": true, "visibility": 0, "lightType": 3},
    {"kind": "camera", "name": "Cam", "parent": "Lamp", "target": "Body", "channels": {"Z": -4}},
    {"kind": "bone", "name": "Arm_L", "parent": "Body", "target": "Cam", "goal": "Lamp", "channels": {"X": {"value": 0.18, "keys": [{"time": 0, "value": 0.18}, {"time": 1, "value": 0.25}]}, "Y": {"evaluated": 0.5}, "H": {"value": 90, "keys": [{"time": 0, "value": 90}, {"time": 2, "value": 57.29577951308232}], "evaluated": 45}, "SX": 2}, "pivotPosition": [0.1, -0.0, 3], "pivotRotation": [180, 0, -45], "axes": {"position": {"limits": {"min": [-1, -2, -3], "max": [1, 2, 3], "enabled": [true, false, true]}}, "rotation": {"limits": {"min": [-90, 0, 0], "max": [45, 0, 0], "enabled": [true, false, false]}, "stiffness": [0.5, 0, 0.25], "controllers": [1, 0, 4]}, "scale": {"locks": [false, true, true]}}, "flags": 29, "lookAhead": 0.25, "reliableDistance": 0.01, "goalStrength": 2.5, "maxLookSteps": 12, "ikAnchor": true, "boneFlags": 766, "restPosition": [0.18, 0, 0.3], "restRotation": [90, 57.29577951308232, 0], "restLength": 0.3, "strength": 4, "twist": 15, "rangeMin": 0.1, "rangeMax": 0.9, "weightMap": "Arm_L", "jointComp": [0.5, 0.25], "muscleFlex": [0.75, 1], "boneType": 1, "iconScale": 0.3},
    {"kind": "bone", "name": "Hand_L", "parent": "Arm_L"},
    {"kind": "bone", "name": "Stray", "parent": "Arm_L", "object": null}
  ]
}
)";

TEST(SceneFileRoundTrip, FileIsWrittenBackByteForByte) {
  const sim::Scene scene = sim::parseScene(kEveryFieldText, "t.json").scene;
  // Comparing with the built scene first shows whether a failure lies in reading or, if only the
  // next check fails, in writing.
  EXPECT_EQ(scene, everyField());
  EXPECT_EQ(sim::formatScene(scene), kEveryFieldText);
}

// The count of a scene's bytes, for a write that reserves its room
// first, is the length of the text that is written.
TEST(SceneFileRoundTrip, SizePassCountsTheWrittenBytes) {
  const sim::Scene scene = everyField();
  EXPECT_EQ(sim::SceneText(scene).size(), std::string_view(kEveryFieldText).size());
  EXPECT_EQ(sim::SceneText(sim::Scene{}).size(), sim::formatScene(sim::Scene{}).size());
}

TEST(SceneFileRoundTrip, SceneOfNothingIsItsItemsAlone) {
  EXPECT_EQ(sim::formatScene(sim::Scene{}), "{\n  \"items\": []\n}\n");
  EXPECT_EQ(sim::parseScene(sim::formatScene(sim::Scene{}), "t.json").scene, sim::Scene{});
}

// A clone made without a name edit is named like its source; the file
// tells them apart with Layout's copy number, and references follow.
TEST(SceneFileRoundTrip, ItemsOfOneNameGetCopyNumbers) {
  sim::Scene s;
  const std::uint64_t first = s.add(sim::Kind::Object, "Bone", 0).id;
  s.add(sim::Kind::Object, "Bone (2)", 0);
  // "Bone (2)" is already taken by the item before, so this one has to be written as "Bone (3)".
  const std::uint64_t second = s.add(sim::Kind::Object, "Bone", first).id;
  s.add(sim::Kind::Object, "Tip", second);
  const sim::Scene back = sim::parseScene(sim::formatScene(s), "t.json").scene;
  ASSERT_EQ(back.items.size(), 4u);
  EXPECT_EQ(back.items[0].name, "Bone");
  EXPECT_EQ(back.items[1].name, "Bone (2)");
  EXPECT_EQ(back.items[2].name, "Bone (3)");
  EXPECT_EQ(back.items[2].parent, back.items[0].id);
  // Tip refers to the second "Bone"; had the file kept the bare name, it could have come back
  // under the first.
  EXPECT_EQ(back.items[3].parent, back.items[2].id);
}

// A run can leave numbers that are not finite (an angle that overflows in
// single precision); they are written as texts, which read back.
TEST(SceneFileRoundTrip, NumbersThatAreNotFiniteReadBack) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  sim::Scene s;
  const std::uint64_t body = s.add(sim::Kind::Object, "Body", 0).id;
  sim::Item &bone = s.add(sim::Kind::Bone, "Arm_L", body);
  bone.object = body;
  // Channel 3 is an angle, so the infinities and the NaN also pass through the conversion to
  // degrees and back.
  bone.channels[3] = sim::Channel{kInf, {{0, -kInf}, {1, std::nan("")}}};
  bone.restPosition = {std::nan(""), kInf, -kInf};
  bone.jointComp = {-kInf, 0};
  bone.strength = std::nan("");
  const std::string text = sim::formatScene(s);
  EXPECT_NE(text.find(R"("H": {"value": "inf", "keys": [{"time": 0, "value": "-inf"}, {"time": 1, "value": "nan"}]})"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"("restPosition": ["nan", "inf", "-inf"])"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("strength": "nan")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("jointComp": ["-inf", 0])"), std::string::npos) << text;

  // Copies the item, since the parsed contents last only to the end of this statement.
  const sim::Item back = sim::parseScene(text, "t.json").scene.items.at(1);
  EXPECT_EQ(back.channels[3].value, kInf);
  EXPECT_EQ(back.channels[3].keys.at(0).value, -kInf);
  // NaN is unequal even to itself, so these members need isnan, and the scenes cannot be compared
  // as wholes.
  EXPECT_TRUE(std::isnan(back.channels[3].keys.at(1).value));
  EXPECT_TRUE(std::isnan(back.restPosition[0]));
  EXPECT_EQ(back.restPosition[1], kInf);
  EXPECT_EQ(back.restPosition[2], -kInf);
  EXPECT_EQ(back.jointComp[0], -kInf);
  EXPECT_TRUE(std::isnan(back.strength));
  // Comparing texts works where comparing scenes does not, because "nan" equals "nan" as text.
  EXPECT_EQ(sim::formatScene(sim::parseScene(text, "t.json").scene), text);
}

}  // namespace
