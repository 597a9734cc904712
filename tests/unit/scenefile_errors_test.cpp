// Bad scene files: each message names the file, the place in it and what
// was expected there.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "sim/files/scene_file.h"
#include "support/test_folder.h"

namespace {

// Feeds faulty scene files to the reader and compares the whole error message with the expected
// one. A table of BadFile rows drives one parameterized test that parses each text under the name
// bad.json; the tests after it cover what needs a real path: a missing file, the size bound,
// endless streams, reading in chunks and a directory. All of them go through errorOf, which turns
// the thrown sim::SceneFileError into its text. The helper oneBone supplies a small scene around
// the fields under test, so that a row shows little more than its fault.
struct BadFile {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest demands.
  const char *name;
  // A std::string rather than a literal, because rows join pieces at run time and one holds a NUL
  // byte, at which a plain C string would end.
  std::string text;
  // The complete message, file name included; it is compared for equality, so a change of wording
  // in the reader has to be made here too.
  std::string message;
};

// GoogleTest prints a parameter through this operator when a test fails or is listed. Without it
// the raw bytes of the struct would be shown.
std::ostream &operator<<(std::ostream &out, const BadFile &bad) { return out << bad.name; }

// The message of the error that reading gives, or a text saying that it
// gave none.
template <class Read>
std::string errorOf(Read read) {
  // Only a SceneFileError is turned into text. An exception of another type passes through and
  // fails the calling test, so the JSON parser's own exceptions cannot pass for a proper message.
  try {
    read();
  } catch (const sim::SceneFileError &error) {
    // The text is copied into the returned string before the exception object, which owns it, goes
    // away.
    return error.what();
  }
  // Reached when the read succeeds. No expected message has this text, so a file accepted by
  // mistake shows up as a plain mismatch.
  return "(read without an error)";
}

// A scene of the object Body and the bone Spine, whose remaining fields
// are `fields`, and the scene fields `scene`.
std::string oneBone(const std::string &fields, const std::string &scene = {}) {
  // `fields` must not be empty, as a comma already stands before it. `scene` follows the closed
  // items array, with a comma only if there is something to add: oneBone(A, B) ends in "name":
  // "Spine", A}], B}. Spine has no parent unless `fields` gives one, which is itself an error, but
  // one that yields to a fault in a field; so most rows leave the parent out, and the TopLevelBone
  // row relies on it.
  return R"({"items": [{"kind": "object", "name": "Body"}, {"kind": "bone", "name": "Spine", )" + fields + "}]" +
         (scene.empty() ? "" : ", " + scene) + "}";
}

// Builds the long place names of deep nesting: repeated("[0]", 2) gives [0][0], and zero times
// gives an empty text.
std::string repeated(const std::string &text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Each row should hold one fault, since reading stops at the first error. Columns count from 1: in
// the second line of SyntaxOnSecondLine the bracket is character 12 and the wrong brace 13. In
// SyntaxInLongText 37 characters precede 200 letters, so the missing quotation mark is told at
// 238, one past the end. A quoted value is cut after 80 characters and gets three dots: an opening
// quotation mark and 79 letters, or 17 digits and 63 zeros. A row added here becomes a test
// without further changes.
const BadFile kBadFiles[] = {
    {"Empty", "", "bad.json: line 1, column 1: invalid JSON: the document is empty"},
    {"SyntaxOnSecondLine", "{\n  \"items\": [}\n", "bad.json: line 2, column 13: invalid JSON: invalid value"},
    {"SyntaxInLongText", R"({"items": [{"kind": "bone", "name": ")" + std::string(200, 'x'),
     "bad.json: line 1, column 238: invalid JSON: missing a closing quotation mark in string"},
    // An escape gives no character that UTF-8 cannot hold.
    {"LoneLowSurrogate", R"({"items": [], "weightMaps": ["a\uDC00"]})",
     "bad.json: line 1, column 39: invalid JSON: a \\u escape of a low surrogate (U+DC00 to U+DFFF) without a "
     "high one before it; expected a text of whole characters"},
    // A member's name is shown whole, a NUL in it escaped.
    {"NulInMemberName", R"({"items": [], "a\u0000b": 1})",
     "bad.json: a\\x00b: unknown field; expected one of items, build, time, dynamicUpdate, parentInPlace, "
     "ikEnabled, editMode, currentTool, selection, weightMaps, layoutScene"},
    {"TopLevelArray", "[]", "bad.json: top level: expected an object with the scene's fields, got an array"},
    {"UnknownTopField", R"({"items": [], "itemz": []})",
     "bad.json: itemz: unknown field; expected one of items, build, time, dynamicUpdate, parentInPlace, "
     "ikEnabled, editMode, currentTool, selection, weightMaps, layoutScene; did you mean items?"},
    {"FieldGivenTwice", R"({"items": [], "time": 1, "time": 2})",
     "bad.json: time: field given twice; expected each field once"},
    {"ItemFieldGivenTwice", R"({"items": [{"kind": "bone", "name": "A"}, {"kind": "bone", "name": "B", "name": "C"}]})",
     "bad.json: items[1].name: field given twice; expected each field once"},
    // An object of many fields is checked through a set of its keys rather
    // than by search.
    {"FieldGivenTwiceAmongMany",
     oneBone(R"("restLength": 1, "strength": 1, "twist": 0, "rangeMin": 0, "rangeMax": 0, "boneType": 0,
                "iconScale": 1, "color": 0, "visibility": 1, "locked": false, "flags": 1, "lookAhead": 0,
                "reliableDistance": 0, "goalStrength": 1, "maxLookSteps": 10, "pointCount": 0, "strength": 2)"),
     "bad.json: items[1].strength: field given twice; expected each field once"},
    {"NoItems", R"({"time": 0})", "bad.json: items: missing; expected the array of the scene's items"},
    {"ItemsNotArray", R"({"items": {}})", "bad.json: items: expected an array of items, got an object"},
    {"ItemNotObject", R"({"items": ["Spine"]})",
     "bad.json: items[0]: expected an object with an item's fields, got \"Spine\""},
    {"NoKind", R"({"items": [{"name": "Spine"}]})",
     "bad.json: items[0].kind: missing; expected \"object\", \"light\", \"camera\" or \"bone\""},
    {"BadKind", R"({"items": [{"kind": "bones", "name": "Spine"}]})",
     "bad.json: items[0].kind: expected \"object\", \"light\", \"camera\" or \"bone\", got \"bones\""},
    {"NoName", R"({"items": [{"kind": "bone"}]})", "bad.json: items[0].name: missing; expected the item's name"},
    {"EmptyName", R"({"items": [{"kind": "bone", "name": ""}]})",
     "bad.json: items[0].name: expected a name that is not empty, got \"\""},
    {"NameNotText", R"({"items": [{"kind": "bone", "name": 7}]})", "bad.json: items[0].name: expected a text, got 7"},
    {"LayoutNameWithoutLayoutScene",
     R"json({"items": [{"kind": "light", "name": "A"}, {"kind": "light", "name": "A (2)", "layoutName": "A"}]})json",
     "bad.json: items[1].layoutName: given in a scene that carries no Layout scene (layoutScene), whose names it keeps"},
    {"LayoutNameEmpty", R"({"items": [{"kind": "light", "name": "A", "layoutName": ""}]})",
     "bad.json: items[0].layoutName: expected a name that is not empty, got \"\""},
    {"SameName", R"({"items": [{"kind": "bone", "name": "A"}, {"kind": "light", "name": "A"}]})",
     "bad.json: items[1].name: expected a name that no other item has (items[0] has it), got \"A\""},
    {"UnknownItemField", oneBone(R"("parnet": "Body")"),
     "bad.json: items[1].parnet: unknown field; expected one of kind, name, layoutName, parent, target, goal, channels, "
     "pivotPosition, pivotRotation, axes, flags, lookAhead, reliableDistance, goalStrength, maxLookSteps, ikAnchor, locked, "
     "visibility, color, pointCount, lightType, weightMaps, object, boneFlags, restPosition, restRotation, "
     "restLength, strength, twist, rangeMin, rangeMax, weightMap, jointComp, muscleFlex, boneType, iconScale; "
     "did you mean parent?"},
    // Two letters swapped are one edit: the nearest field is named.
    {"ItemFieldLettersSwapped", oneBone(R"("restLenght": 0.5)"),
     "bad.json: items[1].restLenght: unknown field; expected one of kind, name, layoutName, parent, target, goal, channels, "
     "pivotPosition, pivotRotation, axes, flags, lookAhead, reliableDistance, goalStrength, maxLookSteps, ikAnchor, locked, "
     "visibility, color, pointCount, lightType, weightMaps, object, boneFlags, restPosition, restRotation, "
     "restLength, strength, twist, rangeMin, rangeMax, weightMap, jointComp, muscleFlex, boneType, iconScale; "
     "did you mean restLength?"},
    {"KeyFieldLettersSwapped", oneBone(R"("channels": {"H": {"keys": [{"tiem": 0}]}})"),
     "bad.json: items[1].channels.H.keys[0].tiem: unknown field; expected one of time, value; did you mean time?"},
    {"NoSuchParent", oneBone(R"("parent": "Bodi")"),
     "bad.json: items[1].parent: expected the name of an item, got \"Bodi\", which no item has"},
    {"ParentNotText", oneBone(R"("parent": 1)"),
     "bad.json: items[1].parent: expected the name of an item or null, got 1"},
    {"OwnParent", oneBone(R"("parent": "Spine")"),
     "bad.json: items[1].parent: expected an item that is not below \"Spine\", got \"Spine\""},
    {"ParentLoop",
     R"({"items": [{"kind": "bone", "name": "A", "parent": "C"}, {"kind": "bone", "name": "B", "parent": "A"},
                   {"kind": "bone", "name": "C", "parent": "B"}]})",
     "bad.json: items[0].parent: expected an item that is not below \"A\", got \"C\""},
    // D hangs from the loop of A, C and B without being on it: the message
    // names the loop's first item in the file.
    {"ParentLoopAboveAnItem",
     R"({"items": [{"kind": "bone", "name": "D", "parent": "A"}, {"kind": "bone", "name": "A", "parent": "C"},
                   {"kind": "bone", "name": "B", "parent": "A"}, {"kind": "bone", "name": "C", "parent": "B"}]})",
     "bad.json: items[1].parent: expected an item that is not below \"A\", got \"C\""},
    {"LongNameOnLoop", R"({"items": [{"kind": "bone", "name": ")" + std::string(100, 'A') + R"(", "parent": ")" +
                           std::string(100, 'A') + R"("}]})",
     "bad.json: items[0].parent: expected an item that is not below \"" + std::string(79, 'A') + "..., got \"" +
         std::string(79, 'A') + "..."},
    // Layout keeps every bone under an object.
    {"TopLevelBone", oneBone(R"("restLength": 1)"),
     "bad.json: items[1]: expected a bone under an object (Layout keeps every bone under one), got \"Spine\" at "
     "the top of the scene"},
    {"BoneUnderNoObject",
     R"({"items": [{"kind": "object", "name": "Body"}, {"kind": "bone", "name": "Hand", "parent": "Arm"},
                   {"kind": "light", "name": "Lamp"}, {"kind": "bone", "name": "Arm", "parent": "Lamp"},
                   {"kind": "bone", "name": "Spine", "parent": "Body"}]})",
     "bad.json: items[1]: expected a bone under an object (Layout keeps every bone under one), got \"Hand\", whose "
     "parents reach the top of the scene without one"},
    {"ObjectNotAnObject", oneBone(R"("object": "Spine")"),
     "bad.json: items[1].object: expected the name of an object item, got \"Spine\""},
    {"NoSuchTarget", oneBone(R"("target": "Goal")"),
     "bad.json: items[1].target: expected the name of an item, got \"Goal\", which no item has"},
    {"ShortVector", oneBone(R"("restPosition": [1, 2])"),
     "bad.json: items[1].restPosition: expected an array of 3 numbers, got an array"},
    {"VectorElement", oneBone(R"("restRotation": [0, "90", 0])"),
     "bad.json: items[1].restRotation[1]: expected a number, got \"90\""},
    {"PairElement", oneBone(R"("jointComp": [1, null])"),
     "bad.json: items[1].jointComp[1]: expected a number, got null"},
    {"PairSize", oneBone(R"("muscleFlex": 1)"),
     "bad.json: items[1].muscleFlex: expected an array of 2 numbers (own, parent), got 1"},
    {"FractionalInteger", oneBone(R"("color": 1.5)"),
     "bad.json: items[1].color: expected an integer from -2147483648 to 2147483647, got 1.5"},
    {"IntegerTooLarge", oneBone(R"("boneType": 2147483648)"),
     "bad.json: items[1].boneType: expected an integer from -2147483648 to 2147483647, got 2147483648"},
    {"NegativeFlags", oneBone(R"("flags": -1)"),
     "bad.json: items[1].flags: expected an integer from 0 to 4294967295, got -1"},
    {"SwitchNotBoolean", oneBone(R"("locked": "yes")"),
     "bad.json: items[1].locked: expected true or false, got \"yes\""},
    {"WeightMapNotText", oneBone(R"("weightMap": 3)"),
     "bad.json: items[1].weightMap: expected a text or null, got 3"},
    {"UnknownChannel", oneBone(R"("channels": {"X": 1, "Q": 2})"),
     "bad.json: items[1].channels.Q: unknown channel; expected one of X, Y, Z, H, P, B, SX, SY, SZ"},
    {"ChannelNotNumber", oneBone(R"("channels": {"H": "90"})"),
     "bad.json: items[1].channels.H: expected a number or an object with \"value\" and \"keys\", got \"90\""},
    {"UnknownChannelField", oneBone(R"("channels": {"H": {"vale": 90}})"),
     "bad.json: items[1].channels.H.vale: unknown field; expected one of value, keys, evaluated; did you mean "
     "value?"},
    {"KeyWithoutValue", oneBone(R"("channels": {"H": {"keys": [{"time": 0}]}})"),
     "bad.json: items[1].channels.H.keys[0].value: missing; expected a number"},
    {"KeysOutOfOrder", oneBone(R"("channels": {"Y": {"keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}})"),
     "bad.json: items[1].channels.Y.keys[1].time: expected a time after 1 (keys in increasing time order), got 0.5"},
    {"TwoKeysAtOneTime", oneBone(R"("channels": {"Y": {"keys": [{"time": 1, "value": 0}, {"time": 1, "value": 1}]}})"),
     "bad.json: items[1].channels.Y.keys[1].time: expected a time after 1 (keys in increasing time order), got 1"},
    // Three edits from rotation: too far to be meant.
    {"UnknownParameter", oneBone(R"("axes": {"rotate": {}})"),
     "bad.json: items[1].axes.rotate: unknown field; expected one of position, rotation, scale"},
    {"UnknownAxisField", oneBone(R"("axes": {"rotation": {"lock": [true, false, false]}})"),
     "bad.json: items[1].axes.rotation.lock: unknown field; expected one of limits, stiffness, controllers, locks; "
     "did you mean locks?"},
    {"SwitchesAsNumbers", oneBone(R"("axes": {"position": {"limits": {"enabled": [1, 0, 0]}}})"),
     "bad.json: items[1].axes.position.limits.enabled[0]: expected true or false, got 1"},
    {"ControllerFraction", oneBone(R"("axes": {"scale": {"controllers": [0, 0.5, 0]}})"),
     "bad.json: items[1].axes.scale.controllers[1]: expected an integer from -2147483648 to 2147483647, got 0.5"},
    {"BuildTooLarge", R"({"items": [], "build": 4096})",
     "bad.json: build: expected an integer from 0 to 4095, got 4096"},
    {"TimeNotNumber", R"({"items": [], "time": "0"})", "bad.json: time: expected a finite number, got \"0\""},
    {"BadTool", R"({"items": [], "currentTool": "MoveTool"})",
     "bad.json: currentTool: expected \"move\", \"rotate\" or \"stretch\", got \"MoveTool\""},
    {"BadEditMode", R"({"items": [], "editMode": "bone"})",
     "bad.json: editMode: expected \"objects\", \"bones\", \"lights\" or \"cameras\", got \"bone\""},
    {"SelectionNotArray", R"({"items": [], "selection": "Spine"})",
     "bad.json: selection: expected an array of item names, got \"Spine\""},
    {"SelectionUnknown", oneBone(R"("parent": "Body")", R"("selection": ["Spine", "Arm"])"),
     "bad.json: selection[1]: expected the name of an item, got \"Arm\", which no item has"},
    {"SelectionTwice", oneBone(R"("parent": "Body")", R"("selection": ["Spine", "Body", "Spine"])"),
     "bad.json: selection[2]: expected an item not already selected, got \"Spine\""},
    {"WeightMapName", R"({"items": [], "weightMaps": ["Arm_L", 2]})",
     "bad.json: weightMaps[1]: expected a text, got 2"},

    // Numbers that a double cannot hold, which the JSON parser reports as
    // an exception of its own, and integers given as other numbers.
    // Beyond a double however it is written, as the parser finds it too.
    {"NumberTooLargeByItsDigits", R"({"items": [], "time": 17976931348623159)" + std::string(292, '0') + "}",
     "bad.json: time: expected a number that a double can hold (at most about 1.8e308 in size), got "
     "17976931348623159" + std::string(63, '0') + "..."},
    // The parser judges a number's size by its digits before the point
    // and by its exponent, each alone: so a zero with such an exponent, or
    // more than 308 digits before the point, is beyond a double too.
    {"ZeroWithExponentPastADouble", R"({"items": [], "time": 0e400})",
     "bad.json: time: expected a number that a double can hold (at most about 1.8e308 in size), got 0e400"},
    {"NumberTooLarge", R"({"items": [{"kind": "object", "name": "O", "pointCount": 1e400}]})",
     "bad.json: items[0].pointCount: expected a number that a double can hold (at most about 1.8e308 in size), "
     "got 1e400"},
    {"NegativeNumberTooLarge", oneBone(R"("restPosition": [0, -1e400, 0])"),
     "bad.json: items[1].restPosition[1]: expected a number that a double can hold (at most about 1.8e308 in "
     "size), got -1e400"},
    {"TimeTooLarge", R"({"items": [], "time": 1e400})",
     "bad.json: time: expected a number that a double can hold (at most about 1.8e308 in size), got 1e400"},
    // A number's text is quoted as far as any value is.
    {"LongNumberTooLarge", R"({"items": [], "time": 1)" + std::string(400, '0') + "}",
     "bad.json: time: expected a number that a double can hold (at most about 1.8e308 in size), got 1" +
         std::string(79, '0') + "..."},
    {"IntegerAsLargeReal", oneBone(R"("color": 1e10)"),
     "bad.json: items[1].color: expected an integer from -2147483648 to 2147483647, got 10000000000.0"},
    {"IntegerBeyondEveryType", oneBone(R"("flags": 123456789012345678901234567890)"),
     "bad.json: items[1].flags: expected an integer from 0 to 4294967295, got 1.2345678901234568e+29"},
    {"IntegerAsFraction", oneBone(R"("maxLookSteps": 2.5)"),
     "bad.json: items[1].maxLookSteps: expected an integer from -2147483648 to 2147483647, got 2.5"},
    {"TimeNotFinite", R"({"items": [], "time": "inf"})", "bad.json: time: expected a finite number, got \"inf\""},
    {"KeyTimeNotFinite", oneBone(R"("channels": {"X": {"keys": [{"time": "nan", "value": 1}]}})"),
     "bad.json: items[1].channels.X.keys[0].time: expected a finite number, got \"nan\""},
    {"NotANumberMisspelt", oneBone(R"("twist": "NaN")"), "bad.json: items[1].twist: expected a number, got \"NaN\""},

    // A NUL would cut the text short where the plug-in reads it.
    {"NulInName", R"({"items": [{"kind": "bone", "name": "Arm\u0000_L"}]})",
     "bad.json: items[0].name: expected a text without a NUL character (the plug-in would see the text cut "
     "there), got \"Arm\\u0000_L\""},
    {"NulInWeightMap", oneBone(R"("weightMap": "Arm\u0000")"),
     "bad.json: items[1].weightMap: expected a text or null without a NUL character (the plug-in would see the "
     "text cut there), got \"Arm\\u0000\""},
    {"NulByte", std::string("{\"items\": []}\n \0 junk", 19),
     "bad.json: line 2, column 2: invalid JSON: a NUL byte; expected JSON text, which never holds one"},

    // Nesting is bounded where the parser meets it: the 33rd level is the
    // 28th bracket after "keys".
    {"NestedTooDeep", oneBone(R"("channels": {"X": {"keys": )" + std::string(40, '[') + std::string(40, ']') + "}}"),
     "bad.json: items[1].channels.X.keys" + repeated("[0]", 27) +
         ": expected arrays and objects nested at most 32 deep, got one deeper"},
};

// Its rows run under the suite name BadFiles/SceneFileErrorTest. The plain tests below are
// therefore a suite of their own, and a filter needs a leading * to choose both.
class SceneFileErrorTest : public testing::TestWithParam<BadFile> {};

TEST_P(SceneFileErrorTest, NamesFilePlaceAndWhatWasExpected) {
  // The lambda captures nothing because GetParam is a static member. The name passed here is the
  // one each expected message starts with, so equality also proves that the reader puts the given
  // name in front.
  EXPECT_EQ(errorOf([] { sim::parseScene(GetParam().text, "bad.json"); }), GetParam().message);
}

// ValuesIn copies the table's rows. The generator takes the row's name in place of the default
// index, so a failing row reads .../ParentLoop and keeps its name when rows are inserted before
// it.
INSTANTIATE_TEST_SUITE_P(BadFiles, SceneFileErrorTest, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile> &info) { return std::string(info.param.name); });

TEST(SceneFileErrorTest, MissingFileIsNamed) {
  // The folder does not exist either, so the file cannot turn up by chance. The end of the message
  // is the system's own text for the failed open, and the path is repeated just as it was given.
  EXPECT_EQ(errorOf([] { sim::readSceneFile("no-such-dir/scene.json"); }),
            "no-such-dir/scene.json: cannot open the scene file: No such file or directory");
}

// A file beyond the bound is refused before it is read.
TEST(SceneFileErrorTest, FileLargerThanTheBoundIsRefused) {
  // A folder made for this test, so that removing the whole of it at the end touches nothing else.
  const std::string path = (testfiles::freshTestFolder("scenefile_errors_") / "large.json").string();
  // Thirteen characters of JSON and eight blanks make 21 bytes. Blanks after the value are valid
  // JSON, so size is the only thing that can be wrong. The unnamed stream is closed at the end of
  // this statement, which puts the text on disk before the file is read.
  std::ofstream(path, std::ios::binary) << R"({"items": []}        )";
  // One byte less than the file holds.
  EXPECT_EQ(errorOf([&] { sim::readSceneFile(path, 20); }),
            path + ": larger than 20 bytes, the most a scene file may hold");
  // The bound is inclusive: a file of exactly 21 bytes is read, and its blanks change nothing in
  // the scene.
  EXPECT_EQ(sim::readSceneFile(path, 21).scene, sim::Scene{});
  // A failed EXPECT does not leave the test, so the folder is removed then too; an ASSERT above
  // would leave it behind.
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

// A stream is read with the bound too; one that never ends is refused
// after it, and one of NUL bytes at once.
TEST(SceneFileErrorTest, EndlessStreamIsRefused) {
#ifdef _WIN32
  GTEST_SKIP() << "no /dev/zero and no POSIX pipes under Windows";
#else
  // The first byte already decides, so this returns without reading up to the default bound. The
  // message blames the NUL byte and not the size.
  EXPECT_EQ(errorOf([] { sim::readSceneFile("/dev/zero"); }),
            "/dev/zero: line 1, column 1: invalid JSON: a NUL byte; expected JSON text, which never holds one");
  // Prints a blank and a newline for ever. Both are white space that JSON allows before a value,
  // so no syntax error can end the reading and only the bound does. The shell drops the complaint
  // that yes may print when its pipe is closed.
  FILE *spaces = popen("yes ' ' 2>/dev/null", "r");
  // Leaves the test before fileno would be given a null pointer.
  ASSERT_NE(spaces, nullptr);
  // Names the pipe's open descriptor as a path, since readSceneFile takes a path and not a stream;
  // descriptor 5 becomes /dev/fd/5.
  const std::string stream = "/dev/fd/" + std::to_string(fileno(spaces));
  // 1 << 20 is the 1048576 of the message. A small bound keeps the test short, as the pipe has to
  // deliver that much before it is refused.
  EXPECT_EQ(errorOf([&] { sim::readSceneFile(stream, 1 << 20); }),
            stream + ": larger than 1048576 bytes, the most a scene file may hold");
  // Closes the reading end first and then waits for the command. Its next write fails for want of
  // a reader, which ends it, so the wait does not last for ever.
  pclose(spaces);
#endif
}

// A file is read in chunks of a mebibyte: a place past the first chunk,
// and a number that begins in one chunk and ends in the next, are told
// as in a text read whole.
TEST(SceneFileErrorTest, PlacesPastTheFirstChunkAreTheWholeTextsPlaces) {
  // One path serves all cases; each write replaces the text of the case before.
  const std::string path = (testfiles::freshTestFolder("scenefile_errors_") / "chunks.json").string();
  // Has to equal the size of the reader's chunks. With another size there, the offsets worked out
  // below would no longer fall on a boundary, and the test would pass without trying one.
  const std::size_t kChunk = std::size_t{1} << 20;
  struct Case {
    std::string text;
    // Without the path and the colon after it, which the loop puts in front.
    std::string message;
  };
  const std::string blanks(kChunk - 30, ' ');
  // In the second text 13 characters, kChunk - 24 blanks and the 8 of "time": put the number at
  // offset kChunk - 3, so -1e ends one chunk and 400 begins the next. Either half read alone would
  // be a different number or none. In the third, a whole chunk of blanks pushes both time fields
  // past the boundary. In the first, the line breaks after the brace and after the blanks, and one
  // more, make the items line the fourth.
  const Case cases[] = {
      {"{\n" + blanks + "\n\n  \"items\": [}\n", "line 4, column 13: invalid JSON: invalid value"},
      {"{\"items\": []," + std::string(kChunk - 24, ' ') + "\"time\": -1e400}",
       "time: expected a number that a double can hold (at most about 1.8e308 in size), got -1e400"},
      {"{\"items\": []," + std::string(kChunk, ' ') + "\n \"time\": 1,\"time\": 2}",
       "time: field given twice; expected each field once"},
  };
  for (const Case &c : cases) {
    // Opening the file for writing empties it first. Binary mode keeps each newline a single byte
    // on every platform, which the offsets counted above depend on.
    std::ofstream(path, std::ios::binary) << c.text;
    // The same text is read twice, here from the file in chunks and on the next line from memory
    // in one piece. Comparing both with one expected message shows that the chunks leave no trace
    // in it.
    EXPECT_EQ(errorOf([&] { sim::readSceneFile(path); }), path + ": " + c.message);
    // The path is only a name here, given so that both messages begin alike.
    EXPECT_EQ(errorOf([&] { sim::parseScene(c.text, path); }), path + ": " + c.message);
  }
  // Taken from the file's path, as the folder itself was not kept in a variable.
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

TEST(SceneFileErrorTest, DirectoryIsNamedAsOne) {
  // The working directory exists wherever the test runs, so nothing has to be created. The message
  // begins with the path as given, here a single dot, and differs from that of a file that cannot
  // be opened.
  EXPECT_EQ(errorOf([] { sim::readSceneFile("."); }), ".: is a directory, not a scene file");
}

}  // namespace
