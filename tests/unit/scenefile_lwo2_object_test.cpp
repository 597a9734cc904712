// The object files of a Layout scene: each layer's point count and weight
// maps from a small LWO2 file the test writes, found beside the scene; a
// missing or older object a warning, a bad one refused with the reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "sim/files/lwo2_object.h"
#include "sim/files/scene_source.h"

namespace {

namespace fs = std::filesystem;

// Big-endian, the byte order of IFF files: 400 becomes 00 00 01 90. The braces build the string
// from a list of characters, so zero bytes count towards its length and it holds four bytes for
// each value.
std::string u32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string u16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

// A zero-ended name, padded to an even length.
std::string s0(const std::string &name) {
  // The zero is appended as a character, so it counts in size(): "uv" becomes 3 bytes and is
  // padded to 4, "Body" becomes 5 and is padded to 6.
  std::string text = name + '\0';
  if (text.size() % 2 != 0) text += '\0';
  return text;
}

std::string chunk(const std::string &tag, const std::string &data) {
  // The size field counts the data without the pad byte that follows odd data: 13 bytes of data
  // are written as size 13 and take 14 bytes in the file.
  return tag + u32(static_cast<std::uint32_t>(data.size())) + data + (data.size() % 2 != 0 ? std::string(1, '\0') : "");
}

std::string layer(unsigned number, const std::string &name) {
  // Layer numbers in the file start at 0 while LoadObjectLayer counts from 1, so layer(0, ...) is
  // the one that LoadObjectLayer 1 reads. The twelve zero bytes are the pivot.
  return chunk("LAYR", u16(number) + u16(0) + std::string(12, '\0') + s0(name));
}
// A point is three 4-byte floats, so the chunk's size divided by 12 gives the count.
std::string points(std::size_t count) { return chunk("PNTS", std::string(count * 12, '\0')); }
std::string vmap(const std::string &tag, const std::string &type, const std::string &name) {
  return chunk(tag, type + u16(1) + s0(name) + u16(0) + std::string(4, '\0'));
}

// The size covers the four bytes of the kind and the chunks, but not FORM or the size itself. The
// first chunk therefore starts at byte 12, the position the refusals below name.
std::string form(const std::string &kind, const std::string &chunks) { return "FORM" + u32(static_cast<std::uint32_t>(4 + chunks.size())) + kind + chunks; }

// Two layers: the body with weight maps by VMAP and VMAD (one of them
// twice, one of another type), the second with its own map.
const std::string kTwoLayers =
    form("LWO2", chunk("TAGS", s0("Default")) + layer(0, "Body") + points(8) + vmap("VMAP", "WGHT", "arm_left") +
                     vmap("VMAP", "TXUV", "uv") + vmap("VMAD", "WGHT", "arm_right") + vmap("VMAP", "WGHT", "arm_left") +
                     points(2) + layer(1, "Prop") + points(3) + vmap("VMAP", "WGHT", "prop=weight"));

class ObjectFiles : public testing::Test {
 protected:
  ObjectFiles() : folder(fs::temp_directory_path() / ("tarvelo-lwo2-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // create_directories makes missing parents too, which the BadObjects tests need: the name of a
    // parameterized test holds a slash, as in AreRefusedWithTheReason/NotIff, and so gives a
    // nested folder.
    fs::create_directories(folder / "objects");
  }
  ~ObjectFiles() override { fs::remove_all(folder); }

  // Binary mode keeps a byte 0x0A as it is on every system. The temporary stream closes at the end
  // of the statement, so the bytes are written out before a scene is read. Folders in the name
  // must already exist.
  void put(const fs::path &name, const std::string &bytes) { std::ofstream(folder / name, std::ios::binary) << bytes; }

  sim::SceneSource scene(const std::string &loads) {
    put("rig.lws", "LWSC\n3\n\n" + loads);
    return sim::readSceneSource(folder / "rig.lws");
  }

  // Gives the error's text, or "(read)" when the scene is accepted, so that a missing refusal
  // shows up as a plain mismatch. An exception of another type passes through and fails the test.
  std::string refusal(const std::string &loads) {
    try {
      scene(loads);
    } catch (const sim::SceneFileError &error) {
      return error.what();
    }
    return "(read)";
  }

  fs::path folder;
};

TEST_F(ObjectFiles, EachLayerGivesItsPointsAndWeightMaps) {
  put("objects/body.lwo", kTwoLayers);
  // The second load names the same file with a backslash, as scenes saved on Windows do, and must
  // find it too.
  const sim::SceneSource source = scene("LoadObjectLayer 1 objects/body.lwo\nLoadObjectLayer 2 objects\\body.lwo\n");
  ASSERT_EQ(source.scene.items.size(), 2u);
  EXPECT_TRUE(source.warnings.empty());
  const sim::Item &body = source.scene.items[0], &prop = source.scene.items[1];
  EXPECT_EQ(body.name, "body:Body");
  // The layer's two PNTS chunks add up: 8 + 2.
  EXPECT_EQ(body.pointCount, 10);
  // The TXUV map is left out, the VMAD one counts, and the repeated arm_left is listed once at its
  // first place.
  EXPECT_EQ(body.weightMaps, (std::vector<std::string>{"arm_left", "arm_right"}));
  EXPECT_EQ(prop.name, "body:Prop");
  EXPECT_EQ(prop.pointCount, 3);
  EXPECT_EQ(prop.weightMaps, (std::vector<std::string>{"prop=weight"}));
}

TEST_F(ObjectFiles, AMissingOrOlderObjectIsAWarning) {
  put("old.lwo", form("LWOB", points(4)));
  const sim::SceneSource source = scene("LoadObjectLayer 1 gone.lwo\nLoadObjectLayer 1 old.lwo\n");
  const std::string scenePath = (folder / "rig.lws").string();
  // One warning for each load, in the order of the scene's lines.
  EXPECT_EQ(source.warnings,
            (std::vector<std::string>{
                scenePath + ": the object file gone.lwo: " + (folder / "gone.lwo").string() +
                    ": not found; the object counts as a mesh whose weight maps are unknown",
                scenePath + ": the object file old.lwo: " + (folder / "old.lwo").string() +
                    ": an LWOB object, whose weight maps tarvelo does not read; the object counts as a mesh whose "
                    "weight maps are unknown"}));
  // The missing object keeps a count other than 0, since 0 is what marks a null.
  EXPECT_EQ(source.scene.items[0].pointCount, 1);
  EXPECT_TRUE(source.scene.items[1].weightMaps.empty());
}

struct BadObject {
  const char *name;
  std::string bytes;
  std::string reason;
};

// Lets GoogleTest print a case by its name instead of dumping its bytes. It is found by
// argument-dependent lookup, so it must stay in BadObject's namespace.
std::ostream &operator<<(std::ostream &out, const BadObject &bad) { return out << bad.name; }

// ObjectFiles already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadObjects : public ObjectFiles, public testing::WithParamInterface<BadObject> {};

TEST_P(BadObjects, AreRefusedWithTheReason) {
  put("bad.lwo", GetParam().bytes);
  const std::string message = refusal("LoadObjectLayer 1 bad.lwo\n");
  EXPECT_EQ(message, (folder / "rig.lws").string() + ": the object file of LoadObjectLayer bad.lwo: " +
                         (folder / "bad.lwo").string() + ": " + GetParam().reason);
}

// Each case gets past the checks before the one it is for. NotIff is 12 bytes, long enough for a
// header. FormPastTheEnd claims 400 bytes where 4 follow. ChunkPastTheEnd has a correct form size,
// and only the chunk's 1200 is too large for its 12 bytes. OddPoints has 13 bytes, one more than a
// point. NameWithoutEnd writes its name without s0, so no zero ends it.
INSTANTIATE_TEST_SUITE_P(
    Lwo2, BadObjects,
    testing::Values(BadObject{"NotIff", "JUNKJUNKJUNK", "not an IFF file (it does not begin FORM)"},
                    BadObject{"Truncated", "FORM", "the file header runs past the end of the file"},
                    BadObject{"FormPastTheEnd", "FORM" + u32(400) + "LWO2", "its FORM size runs past the end of the file"},
                    BadObject{"ChunkPastTheEnd", form("LWO2", "PNTS" + u32(1200) + std::string(12, '\0')),
                              "the chunk PNTS at byte 12 runs past the end of the form"},
                    BadObject{"OddPoints", form("LWO2", chunk("PNTS", std::string(13, '\0'))),
                              "the chunk PNTS at byte 12 is not a whole number of points"},
                    BadObject{"NameWithoutEnd", form("LWO2", chunk("VMAP", "WGHT" + u16(1) + "abcd")),
                              "a name in the chunk VMAP has no end within the chunk"}),
    [](const testing::TestParamInfo<BadObject> &info) { return std::string(info.param.name); });

// A folder where a file should be is refused before it is opened.
TEST_F(ObjectFiles, APathToAnythingButARegularFileIsRefused) {
  fs::create_directories(folder / "dir.lwo");
  EXPECT_EQ(refusal("LoadObjectLayer 1 dir.lwo\n"), (folder / "rig.lws").string() +
                                                         ": the object file of LoadObjectLayer dir.lwo: " +
                                                         (folder / "dir.lwo").string() + ": not a regular file");
}

// --content names the folder the scene's relative object paths start from.
TEST_F(ObjectFiles, TheContentFolderIsSearchedWhenGiven) {
  fs::create_directories(folder / "content" / "objects");
  // The object is put only under content, so a search beside the scene would miss it and leave a
  // warning.
  put("content/objects/body.lwo", kTwoLayers);
  put("rig.lws", "LWSC\n3\n\nLoadObjectLayer 2 objects/body.lwo\n");
  // The content folder is the third argument, so the size limit before it has to be spelled out.
  const sim::SceneSource source = sim::readSceneSource(folder / "rig.lws", sim::kMaxSceneFileBytes, folder / "content");
  EXPECT_TRUE(source.warnings.empty());
  // Layer 2 of the load is Prop, whose 3 points show that the file was really read; a missing
  // object would count 1.
  EXPECT_EQ(source.scene.items[0].pointCount, 3);
}

}  // namespace
