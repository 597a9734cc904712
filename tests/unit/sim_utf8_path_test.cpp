// Paths named by UTF-8 texts: a file made under a non-ASCII name is found
// by the same text, and its path reads back as that text.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "sim/files/scene_file.h"
#include "sim/files/utf8_path.h"
#include "support/test_folder.h"

namespace {

// "場面 é.json" (scene, with an accented letter), written out in UTF-8.
constexpr char kSceneName[] = "\xe5\xa0\xb4\xe9\x9d\xa2 \xc3\xa9.json";

TEST(Utf8Path, NamesTheFileThatTheTextNames) {
  const std::string text = sim::utf8Text(testfiles::freshTestFolder("sim_utf8_path_")) +
                           static_cast<char>(std::filesystem::path::preferred_separator) + kSceneName;
  const std::filesystem::path path = sim::pathFromUtf8(text);
  EXPECT_EQ(sim::utf8Text(path), text);
  EXPECT_EQ(sim::utf8Text(path.filename()), kSceneName);
  std::ofstream(path, std::ios::binary)
      << R"({"items": [{"kind": "object", "name": "Body"}, {"kind": "bone", "name": "Arm", "parent": "Body"}]})";
  EXPECT_EQ(sim::readSceneFile(path).scene.items.size(), 2u);
  std::filesystem::remove(path);
  try {
    sim::readSceneFile(path);
    ADD_FAILURE() << "read a file that is gone";
  } catch (const sim::SceneFileError &error) {
    EXPECT_EQ(std::string(error.what()), text + ": cannot open the scene file: No such file or directory");
  }
  std::filesystem::remove(path.parent_path());
}

#ifdef _WIN32
TEST(Utf8Path, IsUtf16ForWindows) {
  EXPECT_EQ(sim::pathFromUtf8(kSceneName).native(), L"\u5834\u9762 \u00e9.json");
  EXPECT_EQ(sim::utf8FromWide(L"\u5de6\U0001F9B4"), "\xe5\xb7\xa6\xf0\x9f\xa6\xb4");
  EXPECT_EQ(sim::wideFromUtf8("\xe5\xb7\xa6\xf0\x9f\xa6\xb4"), L"\u5de6\U0001F9B4");
  // What has no place in the other form becomes U+FFFD.
  EXPECT_EQ(sim::utf8FromWide(std::wstring(1, wchar_t{0xD800}) + L"a"), "\xef\xbf\xbd" "a");
  EXPECT_EQ(sim::wideFromUtf8("a\xff"), L"a\ufffd");
  EXPECT_EQ(sim::utf8FromWide(L""), "");
  EXPECT_EQ(sim::wideFromUtf8(""), L"");
}
#endif

}  // namespace
