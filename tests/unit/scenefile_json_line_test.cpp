// The scene writer's JSON on one line: its numbers and texts are the ones
// nlohmann's JSON writes (so that files written before read and write
// back the same), and its values are separated by a comma and a blank.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/files/json_text.h"

namespace {

struct NumberText {
  const char *name;
  double value;
  const char *text;
};

std::ostream &operator<<(std::ostream &out, const NumberText &number) { return out << number.name; }

const NumberText kNumbers[] = {
    {"Fraction", 0.25, "0.25"},
    {"FewPlaces", 123.5, "123.5"},
    {"Thousandth", 0.001, "0.001"},
    {"SixPlaces", 2.000001, "2.000001"},
    {"SevenPlaces", 1.0000001, "1.0000001"},
    {"ManyPlacesLarge", 123456789.123, "123456789.123"},
    {"Tenth", 0.1, "0.1"},
    {"Degrees", 57.29577951308232, "57.29577951308232"},
    {"MinusZero", -0.0, "-0.0"},
    {"Whole", 30.0, "30.0"},
    {"FifteenPlaces", 1e14, "100000000000000.0"},
    {"SixteenPlaces", 1e15, "1e+15"},
    {"Large", 1.2345678901234568e+29, "1.2345678901234568e+29"},
    {"FourPlacesDown", 0.0001, "0.0001"},
    {"FivePlacesDown", 0.00001, "1e-05"},
    {"SmallFraction", 0.000123, "0.000123"},
    {"Negative", -2.5e-20, "-2.5e-20"},
    {"Largest", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    {"LeastAboveZero", std::numeric_limits<double>::denorm_min(), "5e-324"},
};

class JsonLineNumberTest : public testing::TestWithParam<NumberText> {};

TEST_P(JsonLineNumberTest, IsWrittenAsNlohmannsWriterWritesIt) {
  sim::JsonLine line;
  line.number(GetParam().value);
  EXPECT_EQ(line.text(), GetParam().text);
  EXPECT_EQ(line.text(), nlohmann::json(GetParam().value).dump());
}

INSTANTIATE_TEST_SUITE_P(Numbers, JsonLineNumberTest, testing::ValuesIn(kNumbers),
                         [](const testing::TestParamInfo<NumberText> &info) { return std::string(info.param.name); });

TEST(JsonLine, TextsAreEscapedAsNlohmannsWriterEscapesThem) {
  for (const std::string value : {"Arm_L", "a \"quoted\" \\ name", "line\nbreak\x01", "Ä", "bad \xC3 byte", ""}) {
    sim::JsonLine line;
    line.text(value);
    EXPECT_EQ(line.text(), nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) << value;
  }
}

TEST(JsonLine, ValuesAreSeparatedByACommaAndABlank) {
  sim::JsonLine out;
  out.raw("  ");
  out.beginObject();
  out.key("kind");
  out.text("bone");
  out.key("keys");
  out.beginArray();
  out.beginObject();
  out.key("time");
  out.integer(-3);
  out.key("on");
  out.boolean(true);
  out.endObject();
  out.null();
  out.beginArray();
  out.endArray();
  out.endArray();
  out.key("empty");
  out.beginObject();
  out.endObject();
  out.endObject();
  out.raw(",\n");
  EXPECT_EQ(out.text(), "  " R"({"kind": "bone", "keys": [{"time": -3, "on": true}, null, []], "empty": {}})" ",\n");
}

// A line starts afresh after clear(), in the room the last one grew, and
// the longest integer fits the room asked for it.
TEST(JsonLine, ClearStartsANewLine) {
  sim::JsonLine out;
  out.text(std::string(1000, 'x'));
  out.clear();
  out.integer(std::numeric_limits<std::int64_t>::min());
  out.integer(std::numeric_limits<std::int64_t>::max());
  out.number(-1.7976931348623157e+308);
  EXPECT_EQ(out.text(), "-9223372036854775808, 9223372036854775807, -1.7976931348623157e+308");
}

}  // namespace
