// Scene files: a name with control characters is read as it stands, since
// a Layout scene may hold one, with a warning that names the item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/files/scene_file.h"

namespace {

struct OddName {
  const char *name;
  std::string json;     // the name as the file writes it
  std::string held;     // the name as the scene holds it
  std::string shown;    // the name as the warning shows it
};

std::ostream &operator<<(std::ostream &out, const OddName &odd) { return out << odd.name; }

class ControlCharacterNameTest : public testing::TestWithParam<OddName> {};

TEST_P(ControlCharacterNameTest, IsKeptAndWarnedAbout) {
  const sim::SceneFileContents read = sim::parseScene(
      R"({"items": [{"kind": "object", "name": "Arm_L"}, {"kind": "object", "name": ")" + GetParam().json + R"("}]})",
      "rig.json");
  ASSERT_EQ(read.scene.items.size(), 2u);
  EXPECT_EQ(read.scene.items[1].name, GetParam().held);
  EXPECT_EQ(read.warnings, (std::vector<std::string>{"rig.json: items[1].name: the name " + GetParam().shown +
                                                      " holds control characters; the plug-in gets them as they are"}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, ControlCharacterNameTest,
    testing::Values(OddName{"LineBreak", R"(Two\n_L)", "Two\n_L", R"("Two\n_L")"},
                    OddName{"Escape", R"(\u001b[31mRed)", "\x1b[31mRed", R"("\u001b[31mRed")"},
                    OddName{"Delete", R"(Arm\u007f)", "Arm\x7f", R"("Arm\u007f")"},
                    OddName{"NextLineC1", R"(Arm\u0085)", "Arm\xc2\x85", R"("Arm\u0085")"}),
    [](const testing::TestParamInfo<OddName> &info) { return std::string(info.param.name); });

TEST(SceneFileWarnings, PlainAndNonAsciiNamesGiveNone) {
  const sim::SceneFileContents read =
      sim::parseScene(R"({"items": [{"kind": "object", "name": "Arm L"}, {"kind": "object", "name": "腕_L"}]})",
                      "rig.json");
  EXPECT_EQ(read.scene.items.size(), 2u);
  EXPECT_TRUE(read.warnings.empty());
}

}  // namespace
