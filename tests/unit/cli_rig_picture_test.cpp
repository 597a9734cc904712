// The rig picture: bones placed through the hierarchy by their rest frames,
// one scale for both views, the mirror plane down the middle of the front
// view, mirrored clones at their sources' mirrored places, names escaped
// for XML, and places that are no finite number left out; which names a
// dense rig shows, the side view's names of mirror images apart, and views
// fitted to the branch.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <regex>
#include <set>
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

// What one view ("front" or "side") draws: up to the next view or the end.
std::string viewPart(const std::string &svg, const std::string &view) {
  const std::size_t begin = svg.find("<g class=\"" + view + "\">");
  return svg.substr(begin, svg.find("<g class=\"", begin + 1) - begin);
}

// The bone lines of one view, by the name in their title.
std::map<std::string, Segment> boneLines(const std::string &svg, const std::string &view) {
  const std::string part = viewPart(svg, view);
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

struct Label {
  double x, y;
  bool toTheLeft;  // text-anchor="end"
};

// The names of one view, by their text.
std::map<std::string, Label> labels(const std::string &svg, const std::string &view) {
  const std::string part = viewPart(svg, view);
  static const std::regex label("<text class=\"label\" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"( text-anchor=\"end\")?>([^<]*)</text>");
  std::map<std::string, Label> found;
  for (std::sregex_iterator at(part.begin(), part.end(), label), done; at != done; ++at) {
    const std::smatch &m = *at;
    found[m[4]] = {std::stod(m[1]), std::stod(m[2]), m[3].matched};
  }
  return found;
}

std::set<std::string> labelTexts(const std::string &svg, const std::string &view) {
  std::set<std::string> texts;
  for (const auto &entry : labels(svg, view)) texts.insert(entry.first);
  return texts;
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

  const cli::RigPicture picture = cli::drawRig(scene, cli::branchRoles(scene), {});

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

  const std::string svg = cli::drawRig(host.scene(), cli::runRoles(before, host.scene()), {}).svg;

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

  const cli::RigPicture picture = cli::drawRig(scene, {}, {});

  EXPECT_EQ(picture.leftOut, 1u);
  const auto front = boneLines(picture.svg, "front");
  ASSERT_EQ(front.size(), 1u);
  EXPECT_EQ(front.begin()->first, "Far");
  EXPECT_NE(picture.svg.find("<title>The rig: 1 bone</title>"), std::string::npos);
  EXPECT_EQ(picture.svg.find("nan"), std::string::npos);
  EXPECT_EQ(picture.svg.find("inf"), std::string::npos);
}

// A branch (Arm_L, Hand_L aiming at the object Goal) beside `others`
// bones in a row, the first of which aims at the object Target.
sim::Scene branchBeside(std::size_t others) {
  sim::Scene scene;
  const std::uint64_t body = scene.add(sim::Kind::Object, "Body", 0).id;
  const std::uint64_t goal = scene.add(sim::Kind::Object, "Goal", 0).id;
  const std::uint64_t target = scene.add(sim::Kind::Object, "Target", 0).id;
  sim::Item &arm = scene.add(sim::Kind::Bone, "Arm_L", body);
  arm.restPosition = {1, 0, 0};
  const std::uint64_t armId = arm.id;
  scene.add(sim::Kind::Bone, "Hand_L", armId).goal = goal;
  for (std::size_t i = 0; i < others; ++i) {
    sim::Item &bone = scene.add(sim::Kind::Bone, "B" + std::to_string(i), body);
    bone.restPosition = {-1, static_cast<double>(i), 0};
    if (i == 0) bone.target = target;
  }
  scene.select({armId});
  return scene;
}

struct NamesCase {
  const char *name;
  cli::PictureNames names;
  std::size_t others;
  bool all;            // every bone and marked item named, else the branch's group alone
  bool none;           // no name at all
  bool noted;          // the note that names were left out by the count
};

void PrintTo(const NamesCase &c, std::ostream *os) { *os << c.name; }

class PictureNames : public testing::TestWithParam<NamesCase> {};

TEST_P(PictureNames, AreTheBranchsGroupPastFortyBones) {
  const NamesCase &c = GetParam();
  const sim::Scene scene = branchBeside(c.others);
  cli::PictureView view;
  view.names = c.names;
  const std::string svg = cli::drawRig(scene, cli::branchRoles(scene), view).svg;

  std::set<std::string> expected;
  if (!c.none) expected = {"Arm_L", "Hand_L", "Goal"};
  if (c.all) {
    expected.insert("Target");
    for (std::size_t i = 0; i < c.others; ++i) expected.insert("B" + std::to_string(i));
  }
  EXPECT_EQ(labelTexts(svg, "front"), expected);
  EXPECT_EQ(labelTexts(svg, "side"), expected);
  EXPECT_EQ(svg.find("<text class=\"names-note\" x=\"570.00\" y=\"52.00\">Past 40 bones only the branch, its "
                     "clones and their links are named</text>\n") != std::string::npos,
            c.noted);
  // Every bone keeps its name as the title of its line.
  EXPECT_EQ(boneLines(svg, "front").size(), c.others + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PictureNames,
    testing::Values(NamesCase{"FortyBonesAllNamed", cli::PictureNames::ByCount, 38, true, false, false},
                    NamesCase{"FortyOneTheBranchsGroup", cli::PictureNames::ByCount, 39, false, false, true},
                    NamesCase{"AllAsked", cli::PictureNames::All, 39, true, false, false},
                    NamesCase{"BranchAsked", cli::PictureNames::Branch, 3, false, false, false},
                    NamesCase{"NoneAsked", cli::PictureNames::None, 3, false, true, false}),
    [](const testing::TestParamInfo<NamesCase> &info) { return std::string(info.param.name); });

// Seen from the side, a mirrored clone's tip lies at its source's: the
// name of the one behind the mirror plane goes left of it, the other's
// right, in the front view both right.
TEST(RigPicture, SideViewNamesOfMirrorImagesArePlacedApart) {
  sim::Scene before = sim::parseScene(cli::demoRigText(), "demo-rig.json").scene;
  sim::Host host(before, run_test::hostOptions(run_test::mirrorLeftToRight()));
  ASSERT_EQ(run_test::runServer(host), 0);

  const std::string svg = cli::drawRig(host.scene(), cli::runRoles(before, host.scene()), {}).svg;

  const auto side = labels(svg, "side");
  const auto sideLines = boneLines(svg, "side");
  constexpr double kWritten = 0.0101;
  for (const char *pair : {"Arm", "Hand", "Thumb"}) {
    const std::string left = std::string(pair) + "_L", right = std::string(pair) + "_R";
    ASSERT_EQ(side.count(left), 1u) << left;
    ASSERT_EQ(side.count(right), 1u) << right;
    EXPECT_NEAR(sideLines.at(left).x2, sideLines.at(right).x2, kWritten) << pair;
    EXPECT_NEAR(side.at(left).x, sideLines.at(left).x2 + 4, kWritten) << left;
    EXPECT_NEAR(side.at(right).x, sideLines.at(right).x2 - 4, kWritten) << right;
    EXPECT_FALSE(side.at(left).toTheLeft) << left;
    EXPECT_TRUE(side.at(right).toTheLeft) << right;
    EXPECT_FALSE(labels(svg, "front").at(right).toTheLeft) << right;
  }
}

// --fit branch: the branch's bones span the views at the scale that its
// own extent gives, the rest falls outside and is cut at the views'
// edges, and the branch is drawn over the other bones.
TEST(RigPicture, FitBranchFramesTheBranchAlone) {
  sim::Scene scene;
  const std::uint64_t mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  sim::Item &arm = scene.add(sim::Kind::Bone, "Arm", mesh);
  arm.restPosition = {10, 0, 0};
  arm.restRotation = {kQuarter, 0, 0};
  arm.restLength = 2;
  const std::uint64_t armId = arm.id;
  scene.add(sim::Kind::Bone, "Spine", mesh);
  scene.select({armId});
  cli::PictureView view;
  view.fitBranch = true;

  const std::string svg = cli::drawRig(scene, cli::branchRoles(scene), view).svg;

  // X from 10 to 12: centre 11, half the span 1, which takes 170 units.
  const Segment armLine = boneLines(svg, "front").at("Arm");
  EXPECT_EQ(armLine.x1, 60.0);
  EXPECT_EQ(armLine.x2, 400.0);
  EXPECT_EQ(boneLines(svg, "front").at("Spine").x1, -1640.0);
  EXPECT_EQ(mirrorPlaneX(svg), -1640.0);
  EXPECT_NE(svg.find("<clipPath id=\"front-view\"><rect x=\"30.00\" y=\"70.00\" width=\"400.00\" height=\"400.00\"/>"
                     "</clipPath>\n<clipPath id=\"side-view\"><rect x=\"490.00\" y=\"70.00\" width=\"400.00\" "
                     "height=\"400.00\"/></clipPath>"),
            std::string::npos);
  // Spine lies outside the front view: its line is cut, and it is not named.
  EXPECT_EQ(labelTexts(svg, "front"), (std::set<std::string>{"Arm"}));
  EXPECT_NE(svg.find("<g clip-path=\"url(#front-view)\">"), std::string::npos);
  EXPECT_NE(svg.find("<g clip-path=\"url(#side-view)\">"), std::string::npos);
  const std::size_t front = svg.find("<g class=\"front\">");
  EXPECT_LT(svg.find("<title>Spine</title>", front), svg.find("<title>Arm</title>", front));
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
