// The rig picture: bones placed through the hierarchy by their rest frames,
// one scale for both views, the mirror plane down the middle of the front
// view, mirrored clones at their sources' mirrored places, names escaped
// for XML, and places that are no finite number left out.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <regex>
#include <string>

#include "cli/commands/demo_rig.h"
#include "cli/scene/rig_picture.h"
#include "cli/text/xml_text.h"
#include "run_support.h"
#include "sim/files/scene_file.h"

namespace {

constexpr double kQuarter = std::numbers::pi / 2;

struct Segment {
  double x1, y1, x2, y2;
  std::string role;  // the class after "bone"
};

// The bone lines of one view ("front" or "side"), by the name in their title.
std::map<std::string, Segment> boneLines(const std::string &svg, const std::string &view) {
  const std::size_t begin = svg.find("<g class=\"" + view + "\">");
  const std::size_t end = svg.find("</g>", begin);
  const std::string part = svg.substr(begin, end - begin);
  static const std::regex line(
      "<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\" class=\"bone([a-z ]*)\"[^>]*>"
      "<title>([^<]*)</title></line>");
  std::map<std::string, Segment> lines;
  for (std::sregex_iterator at(part.begin(), part.end(), line), done; at != done; ++at) {
    const std::smatch &m = *at;
    lines[m[6]] = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]};
  }
  return lines;
}

double mirrorPlaneX(const std::string &svg) {
  std::smatch m;
  static const std::regex plane("class=\"mirror-plane\" x1=\"([-0-9.]+)\"");
  EXPECT_TRUE(std::regex_search(svg, m, plane));
  return std::stod(m[1]);
}

// A chain under an object at the origin: A from the origin along +X
// (heading 90), length 2; B from A's tip, pitched up to +Y, length 1.
TEST(RigPicture, PlacesBonesThroughTheirRestFramesAtOneScale) {
  sim::Scene scene;
  const std::uint64_t mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  sim::Item &a = scene.add(sim::Kind::Bone, "A", mesh);
  a.restRotation = {kQuarter, 0, 0};
  a.restLength = 2;
  const std::uint64_t aId = a.id;
  sim::Item &b = scene.add(sim::Kind::Bone, "B", aId);
  b.restPosition = {0, 0, 2};
  b.restRotation = {0, -kQuarter, 0};
  scene.select({aId});

  const cli::RigPicture picture = cli::drawRig(scene, cli::branchRoles(scene));

  EXPECT_EQ(picture.leftOut, 0u);
  const auto front = boneLines(picture.svg, "front");
  const auto side = boneLines(picture.svg, "side");
  ASSERT_EQ(front.size(), 2u);
  ASSERT_EQ(side.size(), 2u);
  // Half the largest span is 2 (X from -2 to 2 about the mirror plane);
  // it takes 170 units either side of a view's middle (230, 270 front;
  // 690, 270 side), Y centred on 0.5.
  EXPECT_EQ(mirrorPlaneX(picture.svg), 230.0);
  const auto expect = [](const Segment &s, double x1, double y1, double x2, double y2, const std::string &role) {
    EXPECT_EQ(s.x1, x1);
    EXPECT_EQ(s.y1, y1);
    EXPECT_EQ(s.x2, x2);
    EXPECT_EQ(s.y2, y2);
    EXPECT_EQ(s.role, role);
  };
  expect(front.at("A"), 230, 312.5, 400, 312.5, " branch");
  expect(front.at("B"), 400, 312.5, 400, 227.5, " branch");
  expect(side.at("A"), 690, 312.5, 690, 312.5, " branch");
  expect(side.at("B"), 690, 312.5, 690, 227.5, " branch");
}

// The demo rig's arm mirrored with "make Goal": each clone's base and tip
// lie at its source's, mirrored across the plane, and the goal's copy at
// the goal's mirrored place.
TEST(RigPicture, MirroredClonesLieAtTheirSourcesMirroredX) {
  sim::Scene before = sim::parseScene(cli::demoRigText(), "demo-rig.json").scene;
  run_test::Choices choices = run_test::mirrorLeftToRight();
  choices.copyGoals = true;
  sim::Host host(before, run_test::hostOptions(choices));
  ASSERT_EQ(run_test::runServer(host), 0);

  const std::string svg = cli::drawRig(host.scene(), cli::runRoles(before, host.scene())).svg;

  const double plane = mirrorPlaneX(svg);
  const auto front = boneLines(svg, "front");
  std::size_t clones = 0;
  // Two decimals each: the mirrored numbers may differ by one in the last.
  constexpr double kWritten = 0.0101;
  for (const auto &[name, clone] : front) {
    if (clone.role != " clone") continue;
    ++clones;
    std::string sourceName = name;
    sourceName.replace(sourceName.rfind("_R"), 2, "_L");
    const Segment &source = front.at(sourceName);
    EXPECT_EQ(source.role, " branch") << sourceName;
    EXPECT_NEAR(clone.x2 - plane, plane - source.x2, kWritten) << name;
    EXPECT_NEAR(clone.x1 - plane, plane - source.x1, kWritten) << name;
    EXPECT_NEAR(clone.y2, source.y2, kWritten) << name;
    EXPECT_NE(clone.x2, source.x2) << name;
  }
  EXPECT_EQ(clones, 3u);  // Arm_R, Hand_R, Thumb_R

  static const std::regex goal("<circle class=\"goal\" cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\"[^>]*><title>goal ([^<]*)</title>");
  std::map<std::string, std::pair<double, double>> goals;
  const std::string frontPart = svg.substr(0, svg.find("<g class=\"side\">"));
  for (std::sregex_iterator at(frontPart.begin(), frontPart.end(), goal), done; at != done; ++at) {
    goals[(*at)[3]] = {std::stod((*at)[1]), std::stod((*at)[2])};
  }
  ASSERT_EQ(goals.count("Hand_L_Goal"), 1u);
  ASSERT_EQ(goals.count("Hand_R_Goal"), 1u);
  EXPECT_NEAR(goals["Hand_R_Goal"].first - plane, plane - goals["Hand_L_Goal"].first, kWritten);
  EXPECT_NEAR(goals["Hand_R_Goal"].second, goals["Hand_L_Goal"].second, kWritten);
}

// A bone whose place overflows is left out, and counted; the rest is drawn.
TEST(RigPicture, LeavesOutWhatNoFiniteNumberPlaces) {
  sim::Scene scene;
  const std::uint64_t mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  sim::Item &far = scene.add(sim::Kind::Bone, "Far", mesh);
  far.restPosition = {1e308, 0, 0};
  const std::uint64_t farId = far.id;
  scene.add(sim::Kind::Bone, "Beyond", farId).restPosition = {1e308, 0, 0};

  const cli::RigPicture picture = cli::drawRig(scene, {});

  EXPECT_EQ(picture.leftOut, 1u);
  const auto front = boneLines(picture.svg, "front");
  ASSERT_EQ(front.size(), 1u);
  EXPECT_EQ(front.begin()->first, "Far");
  EXPECT_NE(picture.svg.find("<title>The rig: 1 bone</title>"), std::string::npos);
  EXPECT_EQ(picture.svg.find("nan"), std::string::npos);
  EXPECT_EQ(picture.svg.find("inf"), std::string::npos);
}

struct XmlCase {
  std::string text;
  std::string written;
};

class XmlText : public testing::TestWithParam<XmlCase> {};

TEST_P(XmlText, IsShownAsTarveloShowsNamesAndEscapedForXml) {
  EXPECT_EQ(cli::xmlText(GetParam().text), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Names, XmlText,
    testing::Values(XmlCase{"Arm_L", "Arm_L"}, XmlCase{"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;"},
                    XmlCase{"line\nbreak\x01", "line\\nbreak\\x01"},
                    XmlCase{"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // UTF-8 stays
                    XmlCase{"\xEF\xBF\xBF", "\\xEF\\xBF\\xBF"},          // U+FFFF is no XML character
                    XmlCase{"\xED\xA0\x80", "\\xED\\xA0\\x80"},          // a surrogate
                    XmlCase{"\xE0\x80\xBC", "\\xE0\\x80\\xBC"}));        // an overlong '<'

}  // namespace
