// The float steps of the angle conversions, the all-zero test and the
// mirror rule, bit for bit on the values where a step done in double, or
// fused, or in another order would show.  Each value is checked twice:
// at compile time (the constant evaluation of the same steps) and through
// the library's own compiled code.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <numbers>

#include "transfer/angle_conversion.h"
#include "transfer/channel_values.h"

namespace tarvelo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The single-precision value 180 + 2^-16, and 57.29578399658203 = the
// float nearest 1 radian in degrees, as the nudged conversion gives them.
constexpr double kHalfTurnNudged = 180.00001525878906;
static_assert(kHalfTurnNudged == 180.0 + 0x1p-16);
constexpr double kOneRadianDegrees = 57.29578399658203;

static_assert(degreesOf(kPi) == kHalfTurnNudged);
static_assert(degreesOf(-kPi) == -kHalfTurnNudged);
static_assert(degreesOf(kPi / 6) == 30.0);
static_assert(degreesOf(1.0) == kOneRadianDegrees);
static_assert(degreesOf(1e-17) == 1e-17);
static_assert(roundedRadiansOf(kPi) == kPi);
static_assert(roundedRadiansOf(kPi / 4) == kPi / 4);
static_assert(roundedRadiansOf(1.0) == 0.9999999450937774);

struct DegreesRow {
  double radians;
  double degrees;
};

class RadiansToDegrees : public testing::TestWithParam<DegreesRow> {};

TEST_P(RadiansToDegrees, GivesTheFloatStepsResultBitForBit) {
  const DegreesRow &row = GetParam();
  std::array<double, 3> vector = {row.radians, 0.0, row.radians};
  radiansToDegrees(vector);
  EXPECT_EQ(bits(vector[0]), bits(row.degrees)) << vector[0];
  EXPECT_EQ(bits(vector[1]), bits(0.0));
  EXPECT_EQ(bits(vector[2]), bits(row.degrees));
}

INSTANTIATE_TEST_SUITE_P(
    Values, RadiansToDegrees,
    testing::Values(DegreesRow{kPi, kHalfTurnNudged}, DegreesRow{-kPi, -kHalfTurnNudged}, DegreesRow{kPi / 6, 30.0},
                    DegreesRow{1.0, kOneRadianDegrees}, DegreesRow{kPi / 2, 90.00000762939453},
                    DegreesRow{-kPi / 4, -45.000003814697266},
                    // At and below the threshold, and zeros of both signs, stay;
                    // the next double above it converts.
                    DegreesRow{1e-17, 1e-17}, DegreesRow{0x1p-52, 0x1p-52}, DegreesRow{-0x1p-52, -0x1p-52},
                    DegreesRow{-0.0, -0.0}, DegreesRow{0x1.0000000000001p-52, 1.2722219721390989e-14}));

TEST(RadiansToDegrees, LeavesANaNAsItIs) {
  std::array<double, 3> vector = {kNaN, -kNaN, 1.0};
  radiansToDegrees(vector);
  EXPECT_EQ(bits(vector[0]), bits(kNaN));
  EXPECT_EQ(bits(vector[1]), bits(-kNaN));
  EXPECT_EQ(bits(vector[2]), bits(kOneRadianDegrees));
}

TEST(RoundRadians, ComesBackFromWholeFloatDegrees) {
  std::array<double, 3> vector = {kPi, kPi / 4, 1.0};
  roundRadians(vector);
  EXPECT_EQ(bits(vector[0]), bits(kPi));
  EXPECT_EQ(bits(vector[1]), bits(kPi / 4));
  EXPECT_EQ(bits(vector[2]), bits(0.9999999450937774));

  std::array<double, 3> small = {1e-17, -0.0, kNaN};
  roundRadians(small);
  EXPECT_EQ(bits(small[0]), bits(1e-17));
  EXPECT_EQ(bits(small[1]), bits(-0.0));
  EXPECT_EQ(bits(small[2]), bits(kNaN));
}

TEST(NonZeroMask, CountsNaNButNotNegativeZero) {
  EXPECT_EQ(nonZeroMask(std::array<double, 3>{0.0, -0.0, 0.0}), 0);
  EXPECT_EQ(nonZeroMask(std::array<double, 3>{kNaN, 0.0, 0.0}), 1);
  EXPECT_EQ(nonZeroMask(std::array<double, 3>{0.0, 0.0, 1e-300}), 4);
  EXPECT_EQ(nonZeroMask(std::array<double, 3>{-1.0, 2.0, 0.0}), 3);
}

TEST(MirrorChannelValues, FlipsPositionXHeadingAndBankButNeverAZero) {
  ChannelValues values = {0.0, 1.0, 2.0, 0.0, 0.5, 0.3, 1.0, 1.0, 1.0};
  mirrorChannelValues(values);
  const ChannelValues expected = {0.0, 1.0, 2.0, 0.0, 0.5, -0.3, 1.0, 1.0, 1.0};
  for (int i = 0; i < kChannelCount; ++i) EXPECT_EQ(bits(values[i]), bits(expected[i])) << "channel " << i;

  ChannelValues other = {-0.0, -1.0, -2.0, kNaN, -0.5, -0.0, -1.0, 2.0, 3.0};
  mirrorChannelValues(other);
  EXPECT_EQ(bits(other[0]), bits(-0.0));  // a negative zero stays as it is
  EXPECT_EQ(bits(other[1]), bits(-1.0));
  EXPECT_EQ(bits(other[3]), bits(-kNaN)); // a NaN's sign changes
  EXPECT_EQ(bits(other[4]), bits(-0.5));  // pitch keeps its sign
  EXPECT_EQ(bits(other[5]), bits(-0.0));
  EXPECT_EQ(bits(other[6]), bits(-1.0));  // scale keeps its sign
}

}  // namespace
}  // namespace tarvelo
