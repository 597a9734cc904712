#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "naming/real_text.h"

namespace tarvelo {
namespace {

// One value written alone: the text after its leading blank.
std::string realText(double value, int significant) {
  char out[kRealFieldMax + 1];
  const int length = appendRealFields(out, &value, 1, significant);
  EXPECT_EQ(out[0], ' ');
  EXPECT_EQ(static_cast<int>(std::strlen(out)), length);
  return std::string(out + 1);
}

std::string printfText(double value, int significant) {
  char out[64];
  std::snprintf(out, sizeof out, "%.*g", significant, value);
  return out;
}

struct RealRow {
  double value;
  int significant;
  const char *text;
};

class RealTextTable : public ::testing::TestWithParam<RealRow> {};

// The expected text, which is also what the C library's printf gives.
TEST_P(RealTextTable, MatchesPrintf) {
  const RealRow &row = GetParam();
  EXPECT_EQ(realText(row.value, row.significant), row.text);
  EXPECT_EQ(printfText(row.value, row.significant), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RealTextTable,
    ::testing::Values(
        RealRow{0.0, 8, "0"}, RealRow{-0.0, 8, "-0"}, RealRow{0.0, 6, "0"}, RealRow{-0.0, 6, "-0"},
        RealRow{1.0, 8, "1"}, RealRow{-1.0, 6, "-1"}, RealRow{1.5, 6, "1.5"}, RealRow{-2.5, 8, "-2.5"},
        RealRow{0.1, 8, "0.1"}, RealRow{0.1, 6, "0.1"}, RealRow{0.30000000000000004, 8, "0.3"},
        RealRow{180.00001525878906, 8, "180.00002"}, RealRow{180.00001525878906, 6, "180"},
        RealRow{57.29577951308232, 8, "57.29578"}, RealRow{57.29577951308232, 6, "57.2958"},
        RealRow{1.0 / 3.0, 8, "0.33333333"}, RealRow{2.0 / 3.0, 6, "0.666667"},
        RealRow{123456789.0, 8, "1.2345679e+08"}, RealRow{123456789.0, 6, "1.23457e+08"},
        RealRow{12345678.0, 8, "12345678"}, RealRow{99999999.5, 8, "1e+08"}, RealRow{100000.0, 6, "100000"},
        RealRow{1000000.0, 6, "1e+06"}, RealRow{999999.5, 6, "1e+06"}, RealRow{1e15, 8, "1e+15"},
        RealRow{1.2345678e20, 8, "1.2345678e+20"}, RealRow{1e100, 6, "1e+100"}, RealRow{1e-5, 6, "1e-05"},
        RealRow{1e-5, 8, "1e-05"}, RealRow{0.0001, 6, "0.0001"}, RealRow{0.000123456789, 8, "0.00012345679"},
        RealRow{-0.000012345678, 8, "-1.2345678e-05"}, RealRow{1e-300, 8, "1e-300"},
        RealRow{-1.2345678e-308, 8, "-1.2345678e-308"}, RealRow{DBL_MAX, 8, "1.7976931e+308"},
        RealRow{std::numeric_limits<double>::denorm_min(), 8, "4.9406565e-324"},
        RealRow{0.25, 1, "0.2"}, RealRow{0.35, 1, "0.3"}, RealRow{45.0, 6, "45"}, RealRow{-90.0, 8, "-90"},
        RealRow{99999999.0, 8, "99999999"}, RealRow{-99999999.0, 8, "-99999999"}, RealRow{100000000.0, 8, "1e+08"},
        RealRow{999999.0, 6, "999999"}, RealRow{-1000000.0, 6, "-1e+06"}, RealRow{9.0, 1, "9"},
        RealRow{10.0, 1, "1e+01"}, RealRow{-3.0, 1, "-3"}));

// Whole numbers, which most values of a rig are, on both sides of each
// precision's last whole number without an exponent.
TEST(RealTextWhole, AgreesWithPrintfAroundEveryPowerOfTen) {
  for (int significant = 1; significant <= kRealDigitsMax; ++significant) {
    for (double power = 1.0; power <= 1e9; power *= 10.0) {
      for (double step = -2.0; step <= 2.0; step += 1.0) {
        for (double value : {power + step, -(power + step)}) {
          SCOPED_TRACE(value);
          ASSERT_EQ(realText(value, significant), printfText(value, significant));
        }
      }
    }
    for (double value = -300.0; value <= 300.0; value += 1.0)
      ASSERT_EQ(realText(value, significant), printfText(value, significant)) << value;
  }
}

// Values without digits are written as glibc's printf writes them, on every
// platform.
TEST(RealTextNonFinite, WritesNanAndInf) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(realText(std::copysign(nan, 1.0), 6), "nan");
  EXPECT_EQ(realText(std::copysign(nan, -1.0), 6), "-nan");
  EXPECT_EQ(realText(inf, 8), "inf");
  EXPECT_EQ(realText(-inf, 8), "-inf");
}

// A wide sweep of bit patterns: every finite double is written as printf
// writes it, at both precisions the command lines use, and within the
// field size.
TEST(RealTextSweep, AgreesWithPrintfOnRandomBitPatterns) {
  std::mt19937_64 bits(20240611);
  int checked = 0;
  while (checked < 20000) {
    const std::uint64_t pattern = bits();
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    // Half of the values near the magnitudes of scene data.
    if (checked % 2 == 0) {
      int exponent = 0;
      value = std::ldexp(std::frexp(value, &exponent), static_cast<int>(pattern % 64) - 32);
    }
    for (int significant : {kRealDigitsDefault, kRealDigitsMax}) {
      const std::string text = realText(value, significant);
      ASSERT_EQ(text, printfText(value, significant)) << "value bits " << pattern;
      ASSERT_LE(static_cast<int>(text.size()) + 1, kRealFieldMax);
    }
    ++checked;
  }
}

// Decimals of one to nine digits at every exponent around the ones %g
// writes without one, which is how a rig's values are mostly typed: each
// written as printf writes it, at every precision.
TEST(RealTextSweep, AgreesWithPrintfOnShortDecimals) {
  std::mt19937_64 draw(20270101);
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(draw() % 9);
    std::uint64_t mantissa = draw() % 1000000000u;
    for (int d = digits; d < 9; ++d) mantissa /= 10;
    const int exponent = static_cast<int>(draw() % 41) - 20;
    const std::string decimal = (draw() % 2 ? "-" : "") + std::to_string(mantissa) + "e" + std::to_string(exponent);
    const double value = std::strtod(decimal.c_str(), nullptr);
    for (int significant = 1; significant <= kRealDigitsMax; ++significant)
      ASSERT_EQ(realText(value, significant), printfText(value, significant)) << decimal;
  }
}

TEST(RealTextFields, EachValueAfterOneBlank) {
  const double values[] = {1.0, -0.0, 2.5};
  char out[3 * kRealFieldMax + 1];
  EXPECT_EQ(appendRealFields(out, values, 3, kRealDigitsMax), 9);
  EXPECT_STREQ(out, " 1 -0 2.5");
}

TEST(RealTextFields, NoValuesWritesOnlyTheNul) {
  char out[2] = {'#', '#'};
  EXPECT_EQ(appendRealFields(out, nullptr, 0, kRealDigitsMax), 0);
  EXPECT_EQ(out[0], '\0');
}

// The precision is held to what the field size allows.
TEST(RealTextFields, PrecisionIsClampedToTheFieldSize) {
  EXPECT_EQ(realText(1.0 / 3.0, 17), "0.33333333");
  EXPECT_EQ(realText(-1.2345678901234567e-308, 17), "-1.2345679e-308");
  EXPECT_EQ(realText(1.0 / 3.0, 0), "0.3");
  EXPECT_EQ(realText(1.0 / 3.0, -4), "0.3");
}

}  // namespace
}  // namespace tarvelo
