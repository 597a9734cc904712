// Converting scene files: a Layout scene into another version, into JSON
// and back, and a JSON scene into a Layout scene, with a warning for what
// the format written cannot hold.
#include <gtest/gtest.h>

#include <string>

#include "sim/files/scene_conversion.h"
#include "support/file_contents.h"

namespace {

std::string fixture(const std::string &name) { return testfiles::contents(std::string(TARVELO_LAYOUT_FIXTURES) + "/" + name); }

std::string withoutLine(std::string text, const std::string &line) {
  const std::size_t at = text.find(line);
  if (at != std::string::npos) text.erase(at, line.size());
  return text;
}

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

// Version 3 names items by number, versions 4 and 5 by identifier on every
// declaration and reference: the same rig in each (version 5 adds a line
// of its own after a load, ChangeObject, which stays as it is).
TEST(Conversion, ALayoutSceneIsWrittenInAnotherVersion) {
  const std::string v3 = fixture("rig-v3.lws"), v5 = fixture("rig-v5.lws");
  const Converted up = convert(v3, "out.lws", 5);
  EXPECT_TRUE(up.warnings.empty());
  EXPECT_EQ(lf(up.text), withoutLine(v5, "ChangeObject 0\n"));
  const Converted down = convert(v5, "out.lws", 3);
  EXPECT_EQ(withoutLine(down.text, "ChangeObject 0\n"), lf(v3));
  EXPECT_EQ(convert(v5, "OUT.LWS", 0).text, v5);
}

TEST(Conversion, ALayoutSceneAsJsonSaysWhatItLeavesOut) {
  const Converted json = convert(fixture("rig-v5.lws"), "rig.json", 0);
  EXPECT_EQ(json.warnings,
            (std::vector<std::string>{"rig.json: the Layout scene's lines that the simulated host does not model (its "
                                      "settings, plug-in blocks and the items' other lines) are left out",
                                      "rig.json: the keys' span shapes and the channels' behaviours are left out: a "
                                      "JSON scene's keys are linear"}));
  // Back as a Layout scene: the same items and links, meshes as nulls.
  const Converted back = convert(json.text, "rig.lws", 0);
  EXPECT_EQ(back.warnings,
            (std::vector<std::string>{"rig.lws: \"Body\" is written as a null: a Layout scene loads a mesh from its "
                                      "object file, which the JSON scene does not name"}));
  const sim::Scene original = sim::parseSceneSource(fixture("rig-v5.lws"), "rig").scene;
  const sim::Scene again = sim::parseSceneSource(back.text, "back").scene;
  ASSERT_EQ(again.items.size(), original.items.size());
  for (std::size_t i = 0; i < again.items.size(); ++i) {
    const sim::Item &a = again.items[i], &o = original.items[i];
    EXPECT_EQ(a.name, o.name);
    EXPECT_EQ(a.id, o.id) << a.name;
    EXPECT_EQ(a.parent, o.parent) << a.name;
    EXPECT_EQ(a.goal, o.goal) << a.name;
    EXPECT_EQ(a.target, o.target) << a.name;
    EXPECT_EQ(a.restRotation, o.restRotation) << a.name;
    EXPECT_EQ(a.axes, o.axes) << a.name;
  }
}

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

}  // namespace
