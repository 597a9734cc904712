// Numbers of a scene file: each is read as the double nearest to it, bit
// for bit on every system, whatever its form; one that no double holds is
// refused, one too small for the least double above zero is a zero.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "sim/files/scene_file.h"

namespace {

struct NumberCase {
  const char *name;
  std::string text;
  double value;
};

std::ostream &operator<<(std::ostream &out, const NumberCase &number) { return out << number.name; }

const NumberCase kNumbers[] = {
    {"Tenth", "0.1", 0x1.999999999999ap-4},
    {"Integer", "30", 30.0},
    {"MinusZeroInteger", "-0", 0.0},
    {"MinusZeroReal", "-0.0", -0.0},
    {"ZeroWithLargeExponent", "0e300", 0.0},
    {"IntegerPastTwoTo53", "9007199254740993", 9007199254740992.0},
    {"IntegerBeyond64Bits", "123456789012345678901234567890", 0x1.8ee90ff6c373ep+96},
    {"NegativeBeyond64Bits", "-9223372036854775809", -0x1p+63},
    {"Largest", "1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"LeastAboveZero", "4.9e-324", std::numeric_limits<double>::denorm_min()},
    // Halfway between zero and the least double, and just past it.
    {"BelowHalfTheLeast", "2.4703282292062327e-324", 0.0},
    {"PastHalfTheLeast", "2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
    {"TooSmall", "1e-400", 0.0},
    {"NegativeTooSmall", "-1e-400", -0.0},
    {"ManyDigitsScaledDown", "0.000000000000000000000000000000001e330", 1e297},
    {"ManyDigitsRoundedUp", "9007199254740993." + std::string(800, '0') + "1", 9007199254740994.0},
    {"ManyDigitsRoundedDown", "9007199254740993." + std::string(800, '0'), 9007199254740992.0},
};

class SceneFileNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(SceneFileNumberTest, IsReadAsTheNearestDouble) {
  const sim::Scene scene = sim::parseScene(R"({"items": [], "time": )" + GetParam().text + "}", "numbers.json").scene;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(scene.time), std::bit_cast<std::uint64_t>(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Numbers, SceneFileNumberTest, testing::ValuesIn(kNumbers),
                         [](const testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

}  // namespace
