// The quick scan of plain JSON against nlohmann's parser: for each text it
// either reads the whole text, with exactly the parser's events, or gives
// up, having given only events that the parser gives first.  The table
// also pins which texts it reads and which it leaves to the parser.
#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "sim/files/plain_json_scan.h"
#include "sim/files/scene_file.h"
#include "support/json_event_record.h"

namespace {

// Runs each text of a table through the quick scan and through the parser and compares the two
// lists of events. A row holds a label, the text and the expected outcome; the parameterized test
// takes one row at a time and is named after the label. A scan that succeeds must match the
// parser's list in full, one that gives up only its beginning. The last test goes through
// parseScene, where a text that the scan leaves must still give the right scene.
struct ScanCase {
  const char *what;
  std::string text;
  bool read;  // whether the scan reads it to the end
};

// The integer rows pin a limit on digits that depends on the sign: 9223372036854775807 has 19 and
// is read, while -1234567890123456789, also 19 and within 64 bits, is left to the parser. The rows
// with a NUL give std::string a length, since the text would otherwise end at the NUL.
const ScanCase kScanCases[] = {
    {"scene", R"({"time": 0, "items": [{"kind": "bone", "name": "B", "restPosition": [0, 0.25, 0.5]}]})", true},
    {"every blank", " \t\r\n{ \t\r\n\"a\" \t\r\n: \t\r\n[ 1 \t\r\n, 2 ] \t\r\n} \t\r\n", true},
    {"empty containers", R"([[], {}, [[]], {"a": {}}])", true},
    {"literals", "[true, false, null]", true},
    {"top-level number", "5", true},
    {"top-level text", R"("x")", true},
    {"integers", "[0, -0, 7, 1234567890123456789, -123456789012345678, 9223372036854775807]", true},
    {"reals", "[0.1, 1e5, 1E-5, -2.5e+300, 0.30000000000000004, 2.2250738585072014e-308, -0.0, 1.7976931348623157e308]",
     true},
    {"reals halfway between doubles", "[9007199254740993, 9007199254740993.0, 0.1e1, 2.5000000000000000001]", true},
    {"simple escapes", R"(["a\"b\\c\/d\b\f\n\r\te"])", true},
    {"UTF-8 of every length", "[\"\xC3\xA9\", \"\xE6\x97\xA5\", \"\xF0\x9F\x98\x80\", \"\xEF\xBF\xBF\", \"\xF4\x8F\xBF\xBF\"]",
     true},
    {"DEL", "[\"\x7F\"]", true},
    {"member names escaped", R"({"k\ney": 1, "k\ney": 2})", true},
    {"20 digits", "[18446744073709551615]", false},
    {"19 digits below zero", "[-1234567890123456789]", false},
    {"too large for a double", "[1e400]", false},
    {"\\u escape", R"(["\u0041"])", false},
    {"unknown escape", R"(["\x"])", false},
    {"overlong UTF-8", "[\"\xC0\x80\"]", false},
    {"UTF-8 surrogate", "[\"\xED\xA0\x80\"]", false},
    {"UTF-8 past U+10FFFF", "[\"\xF4\x90\x80\x80\"]", false},
    {"UTF-8 cut short", "[\"\xE6\x97\"]", false},
    {"UTF-8 lone continuation", "[\"\x80\"]", false},
    {"control character in a text", "[\"a\tb\"]", false},
    {"NUL after the value", std::string("[1]\0", 4), false},
    {"NUL in a text", std::string("[\"a\0\"]", 6), false},
    {"unterminated text", R"(["abc)", false},
    {"trailing comma", "[1, 2,]", false},
    {"trailing comma in an object", R"({"a": 1,})", false},
    {"missing colon", R"({"a" 1})", false},
    {"member name not a text", "{1: 2}", false},
    {"leading zero", "[01]", false},
    {"no digit after the point", "[1.]", false},
    {"no digit in the exponent", "[1e+]", false},
    {"minus alone", "[-]", false},
    {"point first", "[.5]", false},
    {"plus sign", "[+1]", false},
    {"cut literal", "[tru]", false},
    {"unclosed array", "[1", false},
    {"unclosed object", R"({"a":)", false},
    {"text after the value", "[1] x", false},
    {"two values", "1 2", false},
    {"empty", "", false},
    {"only blanks", "  \n ", false},
    {"comment", "/* c */ []", false},
    {"byte order mark", "\xEF\xBB\xBF[]", false},
    {"mismatched close", "[1}", false},
};

class PlainJsonScanTest : public testing::TestWithParam<ScanCase> {};

TEST_P(PlainJsonScanTest, GivesTheParsersEventsOrGivesUp) {
  const ScanCase &scan = GetParam();
  tarvelo_test::JsonEventRecord quick;
  const bool read = sim::scanPlainJson(scan.text, quick);
  const std::vector<std::string> parser = tarvelo_test::parserEvents(scan.text);
  EXPECT_EQ(read, scan.read);
  if (read) {
    EXPECT_EQ(quick.events, parser);
  } else {
    // Stops the test if the scan gave more events than the parser, because the range built below
    // would then run past the end of the parser's list.
    ASSERT_LE(quick.events.size(), parser.size());
    EXPECT_EQ(quick.events, std::vector<std::string>(parser.begin(), parser.begin() + static_cast<std::ptrdiff_t>(quick.events.size())));
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, PlainJsonScanTest, testing::ValuesIn(kScanCases),
                         [](const testing::TestParamInfo<ScanCase> &info) {
                           std::string name;
                           for (const char *c = info.param.what; *c != '\0'; ++c) {
                             // GoogleTest takes only letters, digits and underscores here, so
                             // "[1.]" runs as "nodigitafterthepoint". Labels that differ only in
                             // blanks or signs would collide. The cast keeps isalnum defined for
                             // negative chars.
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

// Where the scan gives up in the middle of a scene, the parser reads the
// whole text again into a new scene: nothing of the first reading stays.
TEST(PlainJsonScan, SceneThatTheScanLeavesIsReadWholeByTheParser) {
  const sim::SceneFileContents contents = sim::parseScene(
      R"({"items": [{"kind": "object", "name": "Rig"}, {"kind": "bone", "name": "\u0042one", "parent": "Rig"}]})",
      "scene.json");
  ASSERT_EQ(contents.scene.items.size(), 2u);
  EXPECT_EQ(contents.scene.items[0].name, "Rig");
  EXPECT_EQ(contents.scene.items[1].name, "Bone");
  EXPECT_EQ(contents.scene.items[1].parent, contents.scene.items[0].id);
  EXPECT_TRUE(contents.warnings.empty());
}

}  // namespace
