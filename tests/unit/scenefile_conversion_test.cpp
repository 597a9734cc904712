// Converting scene files: a Layout scene into another version, into JSON
// and back, and a JSON scene into a Layout scene, with a warning for what
// the format written cannot hold.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "sim/files/scene_conversion.h"
#include "sim/scene/degrees.h"
#include "support/file_contents.h"

namespace {

std::string fixture(const std::string &name) { return testfiles::contents(std::string(TARVELO_LAYOUT_FIXTURES) + "/" + name); }

std::string lf(std::string text) {
  std::erase(text, '\r');
  return text;
}

struct Converted {
  std::string text;
  std::vector<std::string> warnings;
};

Converted convert(const std::string &text, const std::string &out, int version) {
  const sim::SceneSource source = sim::parseSceneSource(text, "in");
  const sim::ConvertedScene converted(source.scene, source.layout.get(), out, version);
  std::string written;
  sim::StringSink sink(written);
  converted.writeTo(sink);
  return {written, converted.warnings()};
}

std::string crlf(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

struct VersionChange {
  const char *from;  // a fixture
  bool throughJson;  // converted to JSON first, which carries the Layout scene
  int version;       // 0: the file's own
  const char *to;    // the fixture of the same rig in that version
};

std::ostream &operator<<(std::ostream &out, const VersionChange &change) {
  return out << change.from << (change.throughJson ? " as JSON" : "") << " to " << change.version;
}

class LayoutVersions : public ::testing::TestWithParam<VersionChange> {};

// Version 3 names items by number, versions 4 and 5 by identifier on every
// declaration and reference, and version 5 writes "ChangeObject 0" after
// each LoadObjectLayer: the same rig in each version is written as the
// fixture of that version, in the line ends of the file converted.
TEST_P(LayoutVersions, GiveTheRigAsThatVersionHasIt) {
  const VersionChange &change = GetParam();
  std::string in = fixture(change.from);
  if (change.throughJson) in = convert(in, "rig.json", 0).text;
  const Converted out = convert(in, "out.lws", change.version);
  EXPECT_TRUE(out.warnings.empty());
  const std::string to = lf(fixture(change.to));
  EXPECT_EQ(out.text, fixture(change.from).find('\r') != std::string::npos ? crlf(to) : to);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LayoutVersions,
    ::testing::Values(VersionChange{"rig-v3.lws", false, 4, "rig-v4.lws"}, VersionChange{"rig-v3.lws", false, 5, "rig-v5.lws"},
                      VersionChange{"rig-v4.lws", false, 3, "rig-v3.lws"}, VersionChange{"rig-v4.lws", false, 5, "rig-v5.lws"},
                      VersionChange{"rig-v5.lws", false, 3, "rig-v3.lws"}, VersionChange{"rig-v5.lws", false, 4, "rig-v4.lws"},
                      VersionChange{"rig-v5.lws", false, 0, "rig-v5.lws"}, VersionChange{"rig-v5.lws", true, 3, "rig-v3.lws"},
                      VersionChange{"rig-v3.lws", true, 5, "rig-v5.lws"}));

// The fixture with its own line ends, or all of them made LF or CRLF
// (rig-v3.lws has CRLF, the others LF).
enum class LineEnds { Own, Lf, Crlf };

struct RoundTrip {
  const char *fixture;
  LineEnds ends;
};

class LayoutThroughJson : public ::testing::TestWithParam<RoundTrip> {
 protected:
  std::string original() const {
    const std::string text = fixture(GetParam().fixture);
    switch (GetParam().ends) {
      case LineEnds::Own: return text;
      case LineEnds::Lf: return lf(text);
      case LineEnds::Crlf: return crlf(lf(text));
    }
    return text;
  }
};

// The JSON scene carries the Layout scene whole, so that it comes back the
// same file, line ends and all, and the JSON file itself reads back the
// same.
TEST_P(LayoutThroughJson, ComesBackByteForByte) {
  const Converted json = convert(original(), "rig.json", 0);
  EXPECT_TRUE(json.warnings.empty());
  EXPECT_EQ(convert(json.text, "again.json", 0).text, json.text);
  const Converted back = convert(json.text, "rig.lws", 0);
  EXPECT_TRUE(back.warnings.empty());
  EXPECT_EQ(back.text, original());
}

std::string written(const sim::SceneSource &source, const std::string &out) {
  const sim::ConvertedScene converted(source.scene, source.layout.get(), out, 0);
  std::string text;
  sim::StringSink sink(text);
  converted.writeTo(sink);
  return text;
}

// A change, as a run makes one: a bone's rest length and a new key (of the
// shape the host gives a new key).
sim::SceneSource changed(sim::SceneSource source) {
  for (sim::Item &item : source.scene.items) {
    if (item.name != "Elbow_L") continue;
    item.restLength = 0.625;
    sim::Key key;
    key.time = 5.0;
    key.value = 0.25;
    key.span = source.scene.keyTimes.newKeySpan;
    item.channels[0].keys.push_back(key);
  }
  return source;
}

// A change made to the scene read from the JSON file, or made before the
// JSON file was written, rewrites the lines a change to the scene read
// from the Layout file does, and no others.
TEST_P(LayoutThroughJson, AChangeRewritesTheLinesItDoesFromTheLayoutScene) {
  const std::string direct = written(changed(sim::parseSceneSource(original(), "in")), "out.lws");
  EXPECT_NE(direct, original());
  const std::string json = convert(original(), "rig.json", 0).text;
  EXPECT_EQ(written(changed(sim::parseSceneSource(json, "in")), "out.lws"), direct);
  const std::string changedJson = written(changed(sim::parseSceneSource(original(), "in")), "out.json");
  EXPECT_EQ(written(sim::parseSceneSource(changedJson, "in"), "out.lws"), direct);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LayoutThroughJson,
                         ::testing::Values(RoundTrip{"rig-v3.lws", LineEnds::Own}, RoundTrip{"rig-v4.lws", LineEnds::Own},
                                           RoundTrip{"rig-v5.lws", LineEnds::Own}, RoundTrip{"rig-v3.lws", LineEnds::Lf},
                                           RoundTrip{"rig-v4.lws", LineEnds::Crlf},
                                           RoundTrip{"rig-v5.lws", LineEnds::Crlf}));

// Not every number of radians is a number of degrees times the factor:
// the JSON scene holds the nearest, and a key it leaves so keeps the
// Layout scene's text.
TEST(Conversion, AnAngleWithoutItsOwnDegreesComesBackThroughJson) {
  constexpr double kHeading = -2.82991514;
  ASSERT_NE(sim::degreesToRadians(sim::radiansToFileDegrees(kHeading)), kHeading);
  const std::string lws =
      "LWSC\n5\n\nAddNullObject 10000000 Rig\nObjectMotion\nNumChannels 1\nChannel 3\n{ Envelope\n  1\n"
      "  Key -2.82991514 0 0 0 0 0 0 0 0\n  Behaviors 1 1\n}\n";
  EXPECT_EQ(convert(convert(lws, "rig.json", 0).text, "rig.lws", 0).text, lws);
}

// So the scene read from the JSON file is the one read from the Layout
// file, a new item's rotation limit of ±179.9999913485776 degrees too
// (Elbow_L's heading and bank beside its pitch limit).
TEST(Conversion, TheSceneReadThroughJsonIsTheLayoutScenes) {
  const sim::SceneSource lws = sim::parseSceneSource(fixture("rig-v5.lws"), "rig.lws");
  const sim::SceneSource json = sim::parseSceneSource(convert(fixture("rig-v5.lws"), "rig.json", 0).text, "rig.json");
  ASSERT_EQ(json.scene.items.size(), lws.scene.items.size());
  for (std::size_t i = 0; i < lws.scene.items.size(); ++i)
    EXPECT_TRUE(json.scene.items[i] == lws.scene.items[i]) << lws.scene.items[i].name;
}

// A JSON scene numbers its items in file order, which the identifiers of
// the Layout scene it carries need not follow: an item made since takes
// the identifier the host gave it, after the file's, and none of theirs.
TEST(Conversion, AnItemMadeSinceKeepsItsIdentifierThroughJson) {
  sim::SceneSource source =
      sim::parseSceneSource("LWSC\n5\n\nAddNullObject 10000000 Rig\nAddNullObject 10000003 Marker\n", "in");
  const std::uint64_t made = source.scene.add(sim::Kind::Object, "Extra", 0).id;
  const std::string direct = written(source, "out.lws");
  const sim::SceneSource back = sim::parseSceneSource(written(source, "out.json"), "out.json");
  ASSERT_EQ(back.scene.items.size(), 3u);
  EXPECT_EQ(back.scene.items[2].id, made);
  EXPECT_EQ(written(back, "out.lws"), direct);
}

// A JSON text is UTF-8: a byte of the Layout scene that is no part of a
// UTF-8 character (a name in Shift-JIS) cannot go along as it is, and the
// conversion says so.
TEST(Conversion, ALayoutSceneThatIsNotUtf8IsCarriedWithAWarning) {
  const std::string lws = "LWSC\n5\n\nAddNullObject 10000000 Rig\xC3\xA9\n// \x83\x7B\x81\x5B\x83\x93\n";
  const Converted json = convert(lws, "rig.json", 0);
  EXPECT_EQ(json.warnings, (std::vector<std::string>{
                               "rig.json: line 5 of the Layout scene holds a byte that is not UTF-8, which a JSON text "
                               "cannot hold: it is written as a replacement character, and a Layout scene written from "
                               "the JSON file differs there"}));
  EXPECT_TRUE(convert(fixture("rig-v5.lws"), "rig.json", 0).warnings.empty());
}

struct BadCarried {
  const char *json;
  const char *message;
};

class CarriedLayoutScene : public ::testing::TestWithParam<BadCarried> {};

TEST_P(CarriedLayoutScene, IsRefusedWithItsPath) {
  try {
    sim::parseSceneSource(GetParam().json, "in");
    FAIL() << "read";
  } catch (const sim::SceneFileError &error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CarriedLayoutScene,
    ::testing::Values(
        BadCarried{R"({"layoutScene": 5, "items": []})", "in: layoutScene: expected the text of a Layout scene file, beginning \"LWSC\", or null, got 5"},
        BadCarried{R"({"layoutScene": "LWS\n5\n", "items": []})", "in: layoutScene: not the text of a Layout scene file, which begins \"LWSC\""},
        BadCarried{R"({"layoutScene": "LWSC\n9\n", "items": []})", "in: layoutScene: line 2: unknown version 9 of the Layout scene format; expected 3, 4 or 5"},
        BadCarried{R"({"layoutScene": "LWSC\n5\n\nAddNullObject 10000000 Rig\n", "items": []})", "in: items: 0 items, fewer than the 1 of the Layout scene in layoutScene, whose items come first"},
        BadCarried{R"({"layoutScene": "LWSC\n5\n\nAddNullObject 10000000 Rig\n", "items": [{"kind": "light", "name": "Rig"}]})",
                   "in: items[0].kind: not the kind of the Layout scene's item \"Rig\" in layoutScene, which stands there"}));

TEST(Conversion, WhatALayoutSceneCannotHoldIsLeftOutWithAWarning) {
  const std::string json = R"({"time": 0.5, "selection": ["Arm"], "parentInPlace": true, "items": [
    {"kind": "object", "name": "Rig"},
    {"kind": "bone", "name": "Arm", "parent": "Rig", "object": "Rig", "locked": true}]})";
  const Converted out = convert(json, "arm.lws", 3);
  EXPECT_EQ(out.warnings, (std::vector<std::string>{"arm.lws: the selection, which a Layout scene cannot hold, is left out",
                                                    "arm.lws: parent in place, which a Layout scene cannot hold, is left out",
                                                    "arm.lws: the lock of \"Arm\", which a Layout scene cannot hold, is left out"}));
  const std::string start =
      "LWSC\n3\n\nFirstFrame 1\nLastFrame 60\nFrameStep 1\nCurrentFrame 15\nFramesPerSecond 30\n\nAddNullObject Rig\n";
  EXPECT_EQ(out.text.substr(0, start.size()), start);
  EXPECT_NE(out.text.find("\nAddBone\nBoneName Arm\n"), std::string::npos);
}

// A JSON scene that carries a Layout scene may hold what no Layout scene
// can, as any JSON scene may: converting it says so.  The Layout scene it
// came from holds none of it.
TEST(Conversion, WhatACarriedLayoutSceneCannotHoldIsNamed) {
  std::string json = convert(fixture("rig-v5.lws"), "rig.json", 0).text;
  EXPECT_TRUE(sim::layoutLeavesOut(sim::parseSceneSource(json, "rig.json").scene, "out.lws").empty());
  const std::string items = "\"items\": [";
  ASSERT_NE(json.find(items), std::string::npos);
  json.insert(json.find(items), R"("selection": ["Elbow_L"], "ikEnabled": true, )");
  EXPECT_EQ(sim::layoutLeavesOut(sim::parseSceneSource(json, "rig.json").scene, "out.lws"),
            (std::vector<std::string>{"out.lws: the selection, which a Layout scene cannot hold, is left out",
                                      "out.lws: IK switched on, which a Layout scene cannot hold, is left out"}));
}

// An IK anchor is a field of the item: the Layout scene's line becomes the
// JSON scene's field, and the field of a JSON scene without a Layout scene
// becomes the line, among the item's IK lines.
TEST(Conversion, AnIkAnchorGoesBetweenTheFormats) {
  const std::string json = convert(fixture("rig-v5.lws"), "rig.json", 0).text;
  const std::size_t anchor = json.find(R"("controllers": [3, 3, 0]}}, "ikAnchor": true, "color": 8)");
  ASSERT_NE(anchor, std::string::npos) << json;
  EXPECT_EQ(json.rfind(R"("name": )", anchor), json.find(R"("name": "Shoulder_L")"));
  EXPECT_EQ(json.find("ikAnchor", json.find('\n', anchor)), std::string::npos) << "the other items are no anchors";

  const Converted lws = convert(R"({"items": [{"kind": "object", "name": "Rig"},
    {"kind": "bone", "name": "Arm", "parent": "Rig", "goal": "Rig", "ikAnchor": true}]})", "arm.lws", 5);
  EXPECT_TRUE(lws.warnings.empty());
  const std::string end = "Channel 8\n{ Envelope\n  1\n  Key 1 0 0 0 0 0 0 0 0\n  Behaviors 1 1\n}\nGoalObject 10000000\nIKAnchor 1\n";
  ASSERT_GE(lws.text.size(), end.size());
  EXPECT_EQ(lws.text.substr(lws.text.size() - end.size()), end);
}

// A new item's lines follow its sibling's but for a ChangeObject line in a
// version without one.
TEST(Conversion, ANewItemTakesNoChangeObjectLineBelowVersion5) {
  sim::SceneSource source =
      sim::parseSceneSource("LWSC\n5\n\nAddNullObject 10000000 Rig\nChangeObject 0\nShowObject 6 3\n", "in");
  source.scene.add(sim::Kind::Object, "Marker", 0);
  const sim::ConvertedScene converted(source.scene, source.layout.get(), "out.lws", 3);
  std::string text;
  sim::StringSink sink(text);
  converted.writeTo(sink);
  const std::string start = "LWSC\n3\n\nAddNullObject Rig\nShowObject 6 3\nAddNullObject Marker\nShowObject 1 0\nObjectMotion\n";
  EXPECT_EQ(text.substr(0, start.size()), start);
  EXPECT_EQ(text.find("ChangeObject"), std::string::npos);
}

// Nor does a new null whose sibling is a loaded object, after whose
// LoadObjectLayer line alone Layout writes one.
TEST(Conversion, ANewNullTakesNoChangeObjectLineOfALoadedObject) {
  sim::SceneSource source =
      sim::parseSceneSource("LWSC\n5\n\nLoadObjectLayer 1 10000000 body.lwo\nChangeObject 0\nShowObject 6 3\n", "in");
  source.scene.add(sim::Kind::Object, "Marker", 0);
  const std::string start = "LWSC\n5\n\nLoadObjectLayer 1 10000000 body.lwo\nChangeObject 0\nShowObject 6 3\n"
                            "AddNullObject 10000001 Marker\nShowObject 1 0\nObjectMotion\n";
  EXPECT_EQ(written(source, "out.lws").substr(0, start.size()), start);
}

struct RefusedConversion {
  const char *name;
  const char *scene;
  int version;
  const char *message;
};

std::ostream &operator<<(std::ostream &out, const RefusedConversion &refused) { return out << refused.name; }

class RefusedConversions : public ::testing::TestWithParam<RefusedConversion> {};

// Lines whose form in the version written is not known: a morph target,
// named by a relative object number below version 5 and by an identifier
// from it (which object the number counts from is not known), and the old
// LoadObject line, which has a form without an identifier only.
TEST_P(RefusedConversions, SayWhy) {
  try {
    convert(GetParam().scene, "out.lws", GetParam().version);
    FAIL() << "converted";
  } catch (const sim::SceneFileError &error) {
    EXPECT_EQ(error.what(), std::string("cannot write the Layout scene: ") + GetParam().message);
  }
}

constexpr const char *kMorphTargetV4 =
    "LWSC\n4\n\nLoadObjectLayer 1 10000000 base.lwo\nMorphTarget 1\nLoadObjectLayer 1 10000001 smile.lwo\n";
constexpr const char *kMorphTargetMessage =
    "the morph target of \"base\" is named by a relative object number before version 5 and by an identifier from "
    "it, which tarvelo does not convert";
constexpr const char *kLoadObjectMessage =
    "\"body\" is loaded by a LoadObject line, the form of Layout 5 and earlier, which tarvelo does not convert "
    "between version 3 and the versions whose declarations carry identifiers";

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedConversions,
    ::testing::Values(
        RefusedConversion{"MorphTargetUp", kMorphTargetV4, 5, kMorphTargetMessage},
        RefusedConversion{"MorphTargetDown",
                          "LWSC\n5\n\nLoadObjectLayer 1 10000000 base.lwo\nChangeObject 0\nMorphTarget 10000001\n"
                          "LoadObjectLayer 1 10000001 smile.lwo\nChangeObject 0\n",
                          4, kMorphTargetMessage},
        RefusedConversion{"LoadObjectUp", "LWSC\n3\n\nLoadObject body.lwo\n", 4, kLoadObjectMessage},
        RefusedConversion{"LoadObjectDown", "LWSC\n5\n\nLoadObject 10000000 body.lwo\n", 3, kLoadObjectMessage}),
    [](const testing::TestParamInfo<RefusedConversion> &info) { return std::string(info.param.name); });

// Within the notations of one side of version 5 a morph target stays as it
// is.
TEST(Conversion, AMorphTargetStaysBelowVersion5) {
  EXPECT_EQ(convert(kMorphTargetV4, "out.lws", 3).text,
            "LWSC\n3\n\nLoadObjectLayer 1 base.lwo\nMorphTarget 1\nLoadObjectLayer 1 smile.lwo\n");
}

// A Layout scene may give one name to several items, a JSON scene's names
// tell them apart: the second is written as "Rig (2)" for the references,
// with its own name beside, which it takes again when read, so that the
// Layout scene written from the JSON scene has the name Layout gave it.
TEST(Conversion, ItemsOfOneNameKeepItThroughJson) {
  const std::string lws = "LWSC\n5\n\nAddNullObject 10000000 Rig\nAddNullObject 10000001 Rig\nParentItem 10000000\n";
  const std::string json = convert(lws, "rig.json", 0).text;
  EXPECT_EQ(json, R"json({
  "layoutScene": "LWSC\n5\n\nAddNullObject 10000000 Rig\nAddNullObject 10000001 Rig\nParentItem 10000000\n",
  "items": [
    {"kind": "object", "name": "Rig"},
    {"kind": "object", "name": "Rig (2)", "layoutName": "Rig", "parent": "Rig"}
  ]
}
)json");
  const sim::SceneSource back = sim::parseSceneSource(json, "rig.json");
  EXPECT_EQ(back.scene.items.at(1).name, "Rig");
  EXPECT_EQ(back.scene.items.at(1).parent, back.scene.items.at(0).id);
  EXPECT_EQ(convert(json, "again.json", 0).text, json);
  EXPECT_EQ(convert(json, "rig.lws", 0).text, lws);

  // A copy a run makes under its source's name, as "Clone 1" does.
  sim::SceneSource run = sim::parseSceneSource(lws, "rig.lws");
  run.scene.addCopy(run.scene.items.at(1), "Rig");
  const std::string direct = written(run, "out.lws");
  EXPECT_NE(direct.find("\nAddNullObject 10000002 Rig\n"), std::string::npos) << direct;
  EXPECT_EQ(written(sim::parseSceneSource(written(run, "out.json"), "out.json"), "out.lws"), direct);
}

}  // namespace
