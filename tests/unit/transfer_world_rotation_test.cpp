// Heading, pitch and bank from an item's world axes, and the triple of a
// rotation nearest the key before it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "transfer/world_rotation.h"

namespace {

using tarvelo::Angles;

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;

// The axes of Ry(h) * Rx(p) * Rz(b), written out: its columns.
tarvelo::WorldAxes axesOf(const Angles &a) {
  const double ch = std::cos(a[0]), sh = std::sin(a[0]), cp = std::cos(a[1]), sp = std::sin(a[1]);
  const double cb = std::cos(a[2]), sb = std::sin(a[2]);
  return {{cb * ch + sb * sp * sh, sb * cp, -cb * sh + sb * sp * ch},
          {-sb * ch + cb * sp * sh, cb * cp, sb * sh + cb * sp * ch},
          {cp * sh, -sp, cp * ch}};
}

void expectAngles(const Angles &actual, const Angles &expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << "angle " << i;
}

TEST(WorldRotation, AnglesOfAxesGiveEachAngleBack) {
  expectAngles(tarvelo::anglesOfAxes(axesOf({0.3, -0.4, 0.5})), {0.3, -0.4, 0.5});
}

TEST(WorldRotation, UprightTheBankIsZeroAndTheHeadingTakesTheTurn) {
  // At pitch 90, heading h and bank b turn about one axis: h - b is all.
  const Angles angles = tarvelo::anglesOfAxes(axesOf({0.3, kPi / 2, 0.5}));
  EXPECT_EQ(angles[1], kPi / 2);
  EXPECT_EQ(angles[2], 0.0);
  EXPECT_FALSE(std::signbit(angles[2]));
  EXPECT_NEAR(angles[0], -0.2, 1e-12);
  const Angles down = tarvelo::anglesOfAxes(axesOf({0.3, -kPi / 2, 0.5}));
  EXPECT_EQ(down[1], -kPi / 2);
  EXPECT_EQ(down[2], 0.0);
  EXPECT_NEAR(down[0], 0.8, 1e-12);
}

TEST(WorldRotation, AZeroAngleIsAPositiveZero) {
  const Angles angles = tarvelo::anglesOfAxes({{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}});
  for (double angle : angles) {
    EXPECT_EQ(angle, 0.0);
    EXPECT_FALSE(std::signbit(angle));
  }
}

struct NearestRow {
  const char *name;
  Angles rotation;  // the rotation the axes are made of
  Angles previous;
  Angles expected;
};

class NearestAngles : public testing::TestWithParam<NearestRow> {};

TEST_P(NearestAngles, TakeTheTripleAndTurnsNearestThePreviousKey) {
  const NearestRow &row = GetParam();
  expectAngles(tarvelo::nearestAngles(tarvelo::anglesOfAxes(axesOf(row.rotation)), row.previous), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NearestAngles,
    testing::Values(
        // 190 degrees reads back as -170; after 170 it is 190.
        NearestRow{"HeadingPast180", {190 * kDegree, 0, 0}, {170 * kDegree, 0, 0}, {190 * kDegree, 0, 0}},
        // Whole turns: after 710 degrees, 725 and not 5.
        NearestRow{"ManyTurns", {5 * kDegree, 0, 0}, {710 * kDegree, 0, 0}, {725 * kDegree, 0, 0}},
        // A pitch past 90 reads back as the other triple; after 85 degrees
        // of pitch it stays a pitch of 95.
        NearestRow{"PitchPast90", {0.3, 95 * kDegree, 0.5}, {0.3, 85 * kDegree, 0.5}, {0.3, 95 * kDegree, 0.5}},
        // The first triple where both lie as near.
        NearestRow{"TheFirstOnATie", {0.0, 0.0, 0.0}, {kPi / 2, kPi / 2, kPi / 2}, {0.0, 0.0, 0.0}},
        // Upright the bank stays 0, also after a bank of a whole turn.
        NearestRow{"UprightBankStays", {0.3, kPi / 2, 0.0}, {0.3 + 2 * kPi, kPi / 2, 2 * kPi},
                   {0.3 + 2 * kPi, kPi / 2, 0.0}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
