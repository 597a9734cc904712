// Scene files: angles are degrees in the file and radians in the scene;
// every other number passes unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "sim/scene/degrees.h"
#include "sim/files/scene_file.h"

namespace {

// Checks the conversion between the degrees of a scene file and the radians of a scene, in both
// directions. One test reads the same number into many fields and sees which of them were
// converted. The other writes a heading, looks for its exact text and reads it back. Comparisons
// are exact, with no tolerance, so a rounding difference in the last bit fails.
constexpr double kPi = std::numbers::pi;

constexpr double kNinetyDegrees = 90 * sim::kRadiansPerDegree;

// Since every number in the file is 90, a field holds either 90 or about 1.5708, and that alone
// tells whether it was converted.
TEST(SceneFileDegrees, EveryAngleFieldIsReadAsDegrees) {
  const sim::Scene scene = sim::parseScene(R"({"items": [{"kind": "object", "name": "Body"}, {"kind": "bone", "name": "A", "parent": "Body",
      "channels": {"X": 90, "SZ": 90, "H": 90, "P": {"value": 90, "keys": [{"time": 90, "value": 90}]}, "B": 90},
      "pivotPosition": [90, 90, 90], "pivotRotation": [90, 90, 90],
      "restPosition": [90, 90, 90], "restRotation": [90, 90, 90],
      "axes": {"position": {"limits": {"min": [90, 90, 90], "max": [90, 90, 90]}},
               "rotation": {"limits": {"min": [90, 90, 90], "max": [90, 90, 90]}, "stiffness": [90, 90, 90]}},
      "twist": 90, "rangeMin": 90, "rangeMax": 90}]})",
                                           "t.json").scene;
  const sim::Item &item = scene.items.at(1);
  // Channels are indexed in the order X, Y, Z, H, P, B, SX, SY, SZ, so 3 to 5 are the angles and 8
  // is SZ.
  EXPECT_EQ(item.channels[3].value, kNinetyDegrees);
  EXPECT_EQ(item.channels[4].value, kNinetyDegrees);
  EXPECT_EQ(item.channels[4].keys.at(0).value, kNinetyDegrees);
  // A key of an angle channel has its value converted but not its time.
  EXPECT_EQ(item.channels[4].keys.at(0).time, 90.0);
  EXPECT_EQ(item.channels[5].value, kNinetyDegrees);
  EXPECT_EQ(item.pivotRotation, (sim::Vec3{kNinetyDegrees, kNinetyDegrees, kNinetyDegrees}));
  EXPECT_EQ(item.restRotation, (sim::Vec3{kNinetyDegrees, kNinetyDegrees, kNinetyDegrees}));
  EXPECT_EQ(item.axes[1].limits.min, (sim::Vec3{kNinetyDegrees, kNinetyDegrees, kNinetyDegrees}));
  EXPECT_EQ(item.axes[1].limits.max, (sim::Vec3{kNinetyDegrees, kNinetyDegrees, kNinetyDegrees}));

  EXPECT_EQ(item.channels[0].value, 90.0);
  EXPECT_EQ(item.channels[8].value, 90.0);
  EXPECT_EQ(item.pivotPosition, (sim::Vec3{90, 90, 90}));
  EXPECT_EQ(item.restPosition, (sim::Vec3{90, 90, 90}));
  EXPECT_EQ(item.axes[0].limits.min, (sim::Vec3{90, 90, 90}));
  // Within the rotation axes the limits are angles, but the stiffness is a plain number.
  EXPECT_EQ(item.axes[1].stiffness, (sim::Vec3{90, 90, 90}));
  EXPECT_EQ(item.twist, 90.0);
  EXPECT_EQ(item.rangeMin, 90.0);
  EXPECT_EQ(item.rangeMax, 90.0);
}

struct WrittenAngle {
  double radians;
  const char *degrees;  // as the file shows it
};

std::ostream &operator<<(std::ostream &out, const WrittenAngle &angle) { return out << angle.degrees; }

class WrittenAngleTest : public testing::TestWithParam<WrittenAngle> {};

// A heading is written as the shortest number of degrees that reads back
// as exactly the same radians.
TEST_P(WrittenAngleTest, ShortestDegreesThatReadBackExactly) {
  sim::Scene scene;
  scene.add(sim::Kind::Object, "A", 0).channels[3].value = GetParam().radians;
  const std::string text = sim::formatScene(scene);
  // The closing brace is part of the search, so "30" does not match a longer number such as
  // 30.000000000000004.
  EXPECT_NE(text.find(std::string("\"channels\": {\"H\": ") + GetParam().degrees + "}"), std::string::npos) << text;
  const double back = sim::parseScene(text, "t.json").scene.items.at(0).channels[3].value;
  EXPECT_EQ(back, GetParam().radians);
  // Negative zero compares equal to zero, so the check above would not notice a lost sign.
  EXPECT_EQ(std::signbit(back), std::signbit(GetParam().radians));
}

INSTANTIATE_TEST_SUITE_P(Angles, WrittenAngleTest,
                         testing::Values(WrittenAngle{kPi, "180"}, WrittenAngle{-kPi / 2, "-90"},
                                         WrittenAngle{30 * sim::kRadiansPerDegree, "30"},
                                         WrittenAngle{1.0, "57.29577951308232"},
                                         WrittenAngle{0.9999999450937774, "57.2957763671875"},
                                         WrittenAngle{-0.0, "-0.0"},
                                         WrittenAngle{1e-300, "5.729577951308232e-299"}));

}  // namespace
