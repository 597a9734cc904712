// A scene written as it is walked reaches an output file whole, however
// the file is written: a new file renamed into place, or, for a file of
// two names, in place after a count of its bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/outputs/output_file.h"
#include "sim/files/scene_file.h"
#include "support/file_contents.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// A scene whose text is longer than the writer's buffer.
sim::Scene largeScene() {
  sim::Scene scene;
  const std::uint64_t body = scene.add(sim::Kind::Object, "Body", 0).id;
  std::uint64_t parent = body;
  for (int i = 0; i < 3000; ++i) parent = scene.add(sim::Kind::Bone, "Bone " + std::to_string(i), parent).id;
  return scene;
}

TEST(StreamedOutput, SceneReachesTheFileWhole) {
  const fs::path folder = testfiles::freshTestFolder("streamed_output_");
  const sim::Scene scene = largeScene();
  const std::string expected = sim::formatScene(scene);
  ASSERT_GT(expected.size(), std::size_t{1} << 16);
  std::ofstream(folder / "old.json") << std::string(expected.size() * 2, 'o');
#ifndef _WIN32
  fs::create_hard_link(folder / "old.json", folder / "second.json");
#endif
  for (const char *name : {"new.json", "old.json"}) {
    EXPECT_EQ(cli::writeOutput((folder / name).string(), sim::SceneText(scene)), std::nullopt) << name;
    EXPECT_EQ(testfiles::contents(folder / name), expected) << name;
  }
#ifndef _WIN32
  EXPECT_EQ(testfiles::contents(folder / "second.json"), expected);
#endif
  fs::remove_all(folder);
}

}  // namespace
