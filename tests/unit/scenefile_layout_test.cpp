// Layout scene files: the project's fixtures of each version read into the
// scene and written back byte for byte; a run's changes written as the
// lines of what changed; faulty files refused with their line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sim/files/lws_document.h"
#include "sim/files/lws_reader.h"
#include "sim/files/lws_writer.h"
#include "sim/files/scene_source.h"
#include "sim/scene/degrees.h"
#include "support/file_contents.h"

namespace {

std::string fixture(const std::string &name) { return testfiles::contents(std::string(TARVELO_LAYOUT_FIXTURES) + "/" + name); }

sim::SceneSource read(const std::string &text) { return sim::parseSceneSource(text, "rig.lws"); }

const sim::Item &named(const sim::Scene &scene, const std::string &name) {
  for (const sim::Item &item : scene.items)
    if (item.name == name) return item;
  throw std::runtime_error("no item " + name);
}

sim::Item &named(sim::Scene &scene, const std::string &name) {
  return const_cast<sim::Item &>(named(static_cast<const sim::Scene &>(scene), name));
}

std::string written(const sim::SceneSource &source, const sim::Scene &after) {
  return sim::formatLayoutScene(*source.layout, after);
}

class Fixtures : public testing::TestWithParam<const char *> {};

// CRLF (version 3) and LF, trailing blanks, a // line, plug-in blocks, a
// glued stiffness line and every line the host does not model come back
// as they were.
TEST_P(Fixtures, AnUnchangedSceneIsWrittenByteForByte) {
  const std::string text = fixture(GetParam());
  ASSERT_FALSE(text.empty());
  const sim::SceneSource source = read(text);
  EXPECT_EQ(written(source, source.scene), text);
}

// The same rig in each version: the items, their links and settings.
TEST_P(Fixtures, TheRigIsReadWithEverySetting) {
  const sim::Scene scene = read(fixture(GetParam())).scene;
  ASSERT_EQ(scene.items.size(), 8u);
  const sim::Item &body = named(scene, "Body"), &shoulder = named(scene, "Shoulder_L"),
                  &elbow = named(scene, "Elbow_L"), &hand = named(scene, "Hand_L");
  EXPECT_NE(body.pointCount, 0);
  EXPECT_EQ(shoulder.parent, body.id);
  EXPECT_EQ(shoulder.object, body.id);
  EXPECT_EQ(elbow.parent, shoulder.id);
  EXPECT_EQ(elbow.goal, named(scene, "Hand_L_Goal").id);
  EXPECT_EQ(hand.target, named(scene, "Look_Target").id);
  EXPECT_EQ(named(scene, "Look_Target").parent, hand.id);  // a reference back to a bone
  EXPECT_EQ(scene.time, 10.0 / 25.0);
  // HController 3 and the P line glued to the H stiffness.
  EXPECT_EQ(shoulder.axes[1].controllers, (std::array<int, 3>{3, 3, 0}));
  EXPECT_EQ(shoulder.axes[1].stiffness, (sim::Vec3{0.5, 0.25, 1.0}));
  EXPECT_EQ(shoulder.weightMap, "arm_left");
  EXPECT_EQ(shoulder.restRotation[0], sim::degreesToRadians(90));
  EXPECT_EQ(elbow.axes[1].limits.min[1], sim::degreesToRadians(-90));
  EXPECT_EQ(elbow.axes[1].limits.enabled, 2u);
  EXPECT_EQ(elbow.goalStrength, 20.0);
  EXPECT_EQ(elbow.flags, 0x05u);  // active, full-time IK
  EXPECT_EQ(hand.axes[1].locks, 6u);  // LockedChannels 48: P and B
  EXPECT_TRUE(shoulder.ikAnchor);  // IKAnchor 1
  EXPECT_FALSE(elbow.ikAnchor);
  // The heading's three TCB keys, the middle one at frame 10 as Layout
  // stores it.
  ASSERT_EQ(shoulder.channels[3].keys.size(), 3u);
  EXPECT_EQ(shoulder.channels[3].keys[1].time, 0.40000001);
  EXPECT_EQ(shoulder.channels[3].keys[1].span, sim::Span::Tcb);
  EXPECT_EQ(named(scene, "Camera").channels[6].value, 1.0);  // a camera has no scale channels
}

INSTANTIATE_TEST_SUITE_P(Layout, Fixtures, testing::Values("rig-v3.lws", "rig-v4.lws", "rig-v5.lws"));

TEST(LayoutScene, IdentifiersAreTheFilesFromVersion4AndInFileOrderBefore) {
  EXPECT_EQ(static_cast<std::uint32_t>(named(read(fixture("rig-v5.lws")).scene, "Elbow_L").id), 0x40010000u);
  EXPECT_EQ(static_cast<std::uint32_t>(named(read(fixture("rig-v3.lws")).scene, "Elbow_L").id), 0x40000003u);
}

// A changed value rewrites its line alone; a new key adds its line and
// rewrites the key count; a key whose value changes keeps its other fields.
TEST(LayoutScene, ARunChangesOnlyTheLinesOfWhatItChanged) {
  const std::string text = fixture("rig-v5.lws");
  const sim::SceneSource source = read(text);
  sim::Scene after = source.scene;
  named(after, "Elbow_L").goalStrength = 5;
  named(after, "Hand_L").rangeMax = 0.5;  // not written: the range is not limited
  sim::Channel &heading = named(after, "Shoulder_L").channels[3];
  heading.keys[1].value = 1.25;
  heading.keys.push_back({1.2, 0.5, sim::Span::Tcb, {}});
  std::string expected = text;
  auto replace = [&expected](const std::string &from, const std::string &to) {
    const std::size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  };
  replace("GoalStrength 20\n", "GoalStrength 5\n");
  replace("  3\n  Key 1.5707964 0 0 0 0 0 0 0 0\n  Key 1.2 0.40000001 0 0 0 0 0 0 0\n  Key 1.0 0.8 0 0 0 0 0 0 0\n",
          "  4\n  Key 1.5707964 0 0 0 0 0 0 0 0\n  Key 1.25 0.40000001 0 0 0 0 0 0 0\n  Key 1.0 0.8 0 0 0 0 0 0 0\n"
          "  Key 0.5 1.2 0 0 0 0 0 0 0\n");
  EXPECT_EQ(written(source, after), expected);
}

// A run's changes are told from the scene it began on: a current time
// given to the run is written, while what the object files say of the
// objects and the selection, which no line holds, change no line.
TEST(LayoutScene, ARunsChangesAreToldFromTheSceneItBeganOn) {
  const std::string text = fixture("rig-v5.lws");
  const sim::LwsDocument document{text};
  const sim::LwsRead read = sim::readLayoutScene(document, "rig.lws", true);
  sim::Scene begun = read.contents.scene;
  begun.time = 0.5;
  sim::Item &body = named(begun, "Body");
  body.pointCount = 120;
  body.weightMaps = {"Arm_L", "Arm_R"};
  body.name = "Body:Main";
  begun.reindex();
  begun.select({named(begun, "Elbow_L").id});
  std::string expected = text;
  expected.replace(expected.find("CurrentFrame 10\n"), 15, "CurrentFrame 12.5");
  EXPECT_EQ(sim::formatLayoutScene(document, begun, 0, sim::LwsAsRead{read.layout, begun}), expected);
}

// A new bone goes after its object's last bone, in the lines of a sibling,
// with a new identifier of the object's bones; a new null after the last
// object.
TEST(LayoutScene, NewItemsGoWhereLayoutPutsThem) {
  const std::string text = fixture("rig-v5.lws");
  const sim::SceneSource source = read(text);
  sim::Scene after = source.scene;
  const std::uint64_t body = named(after, "Body").id;
  sim::Item &bone = after.add(sim::Kind::Bone, "Tail", body);
  bone.object = body;
  bone.restLength = 0.5;
  for (sim::Channel &channel : bone.channels) channel.keys = {{0.4, channel.value, sim::Span::Tcb, {}}};
  sim::Item &null = after.add(sim::Kind::Object, "Marker", 0);
  null.pointCount = 0;
  const std::string out = written(source, after);
  const std::size_t tail = out.find("AddBone 40030000\nBoneName Tail\nShowBone 1 0\nBoneActive 1\n"
                                    "BoneRestPosition 0 0 0\nBoneRestDirection 0 0 0\nBoneRestLength 0.5\n"
                                    "BoneStrength 1\nScaleBoneStrength 0\nBoneMotion\nNumChannels 9\nChannel 0\n"
                                    "{ Envelope\n  1\n  Key 0 0.4 0 0 0 0 0 0 0\n  Behaviors 1 1\n}\n");
  ASSERT_NE(tail, std::string::npos) << out;
  EXPECT_EQ(out.find("\nPlugin DisplacementHandler"), out.find("\n\n", tail) + 1) << "before the object's plug-in";
  const std::size_t marker = out.find("AddNullObject 10000003 Marker\nShowObject 1 0\nObjectMotion\n");
  ASSERT_NE(marker, std::string::npos);
  EXPECT_LT(out.find("AddNullObject 10000002 Look_Target"), marker);
  EXPECT_EQ(out.find("AmbientColor 1 1 1"), out.find("ShadowOptions 7\n\nAmbientColor") + 17);
  // Read back, the file holds what was written.
  const sim::Scene back = read(out).scene;
  EXPECT_EQ(named(back, "Tail").parent, body);
  EXPECT_EQ(static_cast<std::uint32_t>(named(back, "Marker").id), 0x10000003u);
}

// A new bone of an object without bones follows the last bone of the
// file, and goes before its object's lines that follow bones.
TEST(LayoutScene, ANewBoneOfAnObjectWithoutBonesFollowsTheFilesLastBone) {
  const std::string text = fixture("rig-v5.lws");
  const sim::SceneSource source = read(text);
  sim::Scene after = source.scene;
  const std::uint64_t look = named(after, "Look_Target").id;
  sim::Item &bone = after.add(sim::Kind::Bone, "Antenna", look);
  bone.object = look;
  bone.restLength = 0.5;
  for (sim::Channel &channel : bone.channels) channel.keys = {{0.4, channel.value, sim::Span::Tcb, {}}};
  std::string lines =
      "AddBone 40000002\nBoneName Antenna\nShowBone 1 0\nBoneActive 1\nBoneRestPosition 0 0 0\n"
      "BoneRestDirection 0 0 0\nBoneRestLength 0.5\nBoneStrength 1\nScaleBoneStrength 0\nBoneMotion\nNumChannels 9\n";
  for (int c = 0; c < 9; ++c)
    lines += "Channel " + std::to_string(c) + "\n{ Envelope\n  1\n  Key " + (c < 6 ? "0" : "1") +
             " 0.4 0 0 0 0 0 0 0\n  Behaviors 1 1\n}\n";
  lines += "\n";
  std::string expected = text;
  expected.insert(expected.find("ShadowOptions 7\n\nAmbientColor"), lines);
  EXPECT_EQ(written(source, after), expected);
}

TEST(LayoutScene, AVersion3GoalNamesAnObjectOnly) {
  const sim::SceneSource source = read(fixture("rig-v3.lws"));
  sim::Scene after = source.scene;
  named(after, "Elbow_L").goal = named(after, "Light").id;
  try {
    written(source, after);
    FAIL() << "written";
  } catch (const sim::SceneFileError &error) {
    EXPECT_STREQ(error.what(),
                 "cannot write the Layout scene: the goal of \"Elbow_L\", \"Light\", is no object, and a version 3 "
                 "scene names only objects as goals");
  }
}

struct BadFile {
  const char *name;
  std::string text;
  std::string message;
};

std::ostream &operator<<(std::ostream &out, const BadFile &bad) { return out << bad.name; }

class BadFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, AreRefusedWithTheirLineAndReason) {
  try {
    read(GetParam().text);
    FAIL() << "read without an error";
  } catch (const sim::SceneFileError &error) {
    EXPECT_EQ(error.what(), GetParam().message);
  }
}

const std::string kHead = "LWSC\n3\n\nLoadObjectLayer 1 body.lwo\n";

INSTANTIATE_TEST_SUITE_P(
    Layout, BadFiles,
    testing::Values(
        BadFile{"Version2", "LWSC\n2\n",
                "rig.lws: line 2: version 2 of the Layout scene format (Layout 5 and earlier) has an older motion "
                "syntax, which tarvelo does not read; save the scene in Layout 6 or later"},
        BadFile{"UnknownVersion", "LWSC\n7\n",
                "rig.lws: line 2: unknown version 7 of the Layout scene format; expected 3, 4 or 5"},
        BadFile{"UnclosedBlock", kHead + "{ Data\n  1\n",
                "rig.lws: line 5: the block \"{ Data\" opened here has no closing }"},
        BadFile{"StrayBrace", kHead + "}\n", "rig.lws: line 5: a } that closes no block"},
        BadFile{"BadNumber", kHead + "AddBone\nBoneName A\nBoneRestLength 0,5\n",
                "rig.lws: line 7: BoneRestLength: expected a rest length (a finite number), got \"0,5\""},
        BadFile{"ShortKeyLine", kHead + "ObjectMotion\nNumChannels 1\nChannel 0\n{ Envelope\n  1\n  Key 0 0 0 0\n}\n",
                "rig.lws: line 10: Key: too few fields; expected the key's six parameters"},
        BadFile{"EnvelopeNotClosed", kHead + "ObjectMotion\nNumChannels 1\nChannel 0\n{ Envelope\n  0\n",
                "rig.lws: line 8: the envelope opened here has no closing }"},
        BadFile{"MissingItem", kHead + "ParentItem 10000004\n",
                "rig.lws: line 5: ParentItem 10000004: the file has no such item"},
        BadFile{"MissingGoal", kHead + "AddBone\nGoalObject 3\n",
                "rig.lws: line 6: GoalObject 3: the file has no object 3 (it has 1, counted from 1)"},
        BadFile{"BoneBeforeObject", "LWSC\n3\n\nAddBone\n",
                "rig.lws: line 4: AddBone: a bone before any object; a bone belongs to the object before it"},
        BadFile{"IdentifierOfAnotherKind", "LWSC\n5\n\nAddNullObject 40000000 N\n",
                "rig.lws: line 4: the identifier 40000000 is not one of an object"},
        BadFile{"ParentLoop", kHead + "ParentItem 10000001\nAddNullObject N\nParentItem 10000000\n",
                "rig.lws: the parents of \"body\" loop back to it (ParentItem)"},
        BadFile{"KeysOutOfOrder", kHead + "ObjectMotion\nNumChannels 1\nChannel 0\n{ Envelope\n  2\n  Key 0 1 0 0 0 0 0 0 0\n"
                                          "  Key 0 0.5 0 0 0 0 0 0 0\n}\n",
                "rig.lws: line 11: Key: expected a time after 1 (keys in increasing time order), got 0.5"},
        BadFile{"LongLine", kHead + "Comment " + std::string(sim::kMaxLayoutLineBytes, 'x') + "\n",
                "rig.lws: line 5: longer than 1048576 bytes, the most a line of a Layout scene may hold"},
        BadFile{"UnnamedLight", "LWSC\n5\n\nAddLight 20000000\nShowLight 1 5\n",
                "rig.lws: line 4: a light declared here without a name (no LightName line names it)"},
        BadFile{"UnnamedBone", kHead + "AddBone\nAddBone\nBoneName B\n",
                "rig.lws: line 5: a bone declared here without a name (no BoneName line names it)"},
        BadFile{"UnnamedBoneBeforeItsObjectsLines", kHead + "AddBone\nShadowOptions 7\n",
                "rig.lws: line 5: a bone declared here without a name (no BoneName line names it)"},
        BadFile{"UnnamedCamera", "LWSC\n5\n\nAddCamera 30000000\nSolidBackdrop 1\n",
                "rig.lws: line 4: a camera declared here without a name (no CameraName line names it)"},
        BadFile{"ObjectFileWithoutName", "LWSC\n3\n\nLoadObjectLayer 1 objects/\n",
                "rig.lws: line 4: LoadObjectLayer: expected the path of an object file, got \"objects/\""},
        BadFile{"NulByte", kHead + "AddBone\nBoneName Arm" + std::string(1, '\0') + "_L\n",
                "rig.lws: line 6: a NUL byte, which no line of a Layout scene holds"},
        BadFile{"TimeBeyondADouble", "LWSC\n3\n\nCurrentFrame 10\nFramesPerSecond 1e-308\n",
                "rig.lws: line 4: CurrentFrame: the current frame over 1e-308 frames per second gives a time beyond a "
                "double's range"}),
    [](const testing::TestParamInfo<BadFile> &info) { return std::string(info.param.name); });

// Layout reads no "nan" or "inf": a scene whose item holds such a number,
// or whose time is a frame beyond a double, is not written.
TEST(LayoutScene, ANumberThatIsNotFiniteIsNotWritten) {
  sim::SceneSource source = read("LWSC\n5\n\nCurrentFrame 0\nFramesPerSecond 1e10\nAddNullObject 10000000 Rig\n");
  sim::Scene after = source.scene;
  after.items.at(0).pivotPosition[0] = std::nan("");
  try {
    written(source, after);
    FAIL() << "written";
  } catch (const sim::SceneFileError &error) {
    EXPECT_STREQ(error.what(),
                 "cannot write the Layout scene: \"Rig\" holds a number that is not finite, which a line of a Layout "
                 "scene cannot hold");
  }
  after = source.scene;
  after.time = 1e300;
  try {
    written(source, after);
    FAIL() << "written";
  } catch (const sim::SceneFileError &error) {
    EXPECT_STREQ(error.what(),
                 "cannot write the Layout scene: the time 1e+300 s at 1e+10 frames per second is a frame beyond a "
                 "double's range");
  }
}

// A loaded object is named after its object file: a new name of its own
// has no line to go to.
TEST(LayoutScene, ALoadedObjectsNewNameIsNotWritten) {
  sim::SceneSource source = read(kHead);
  sim::Scene after = source.scene;
  after.items.at(0).name = "Torso";
  try {
    written(source, after);
    FAIL() << "written";
  } catch (const sim::SceneFileError &error) {
    EXPECT_STREQ(error.what(),
                 "cannot write the Layout scene: the loaded object \"body\" takes its name from its object file, and "
                 "a Layout scene cannot name it \"Torso\"");
  }
}

// A bone's lines stand among its object's: one given to another object
// is not written where the file would still give it to the first.
TEST(LayoutScene, ABoneGivenToAnotherObjectIsNotWritten) {
  sim::SceneSource source = read(kHead + "AddBone\nBoneName Arm\nAddNullObject Marker\n");
  sim::Scene after = source.scene;
  after.items.at(1).object = after.items.at(2).id;
  try {
    written(source, after);
    FAIL() << "written";
  } catch (const sim::SceneFileError &error) {
    EXPECT_STREQ(error.what(),
                 "cannot write the Layout scene: the bone \"Arm\" is given to another object, and its lines stand "
                 "among its object's, where tarvelo leaves them");
  }
}

// An object holds at most 4095 bones, as their identifiers number them.
TEST(LayoutScene, AnObjectOfMoreBonesThanTheNotationHoldsIsRefused) {
  std::string text = kHead;
  for (std::size_t i = 0; i <= sim::kMaxBonesPerObject; ++i) text += "AddBone\n";
  try {
    read(text);
    FAIL() << "read";
  } catch (const sim::SceneFileError &error) {
    EXPECT_STREQ(error.what(),
                 "rig.lws: line 4100: AddBone: the object \"body\" has more than 4095 bones, the most a scene file's "
                 "notation holds");
  }
}

}  // namespace
