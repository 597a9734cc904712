// The outputs of a run checked together before it starts: none may name
// the plug-in library, another output (also through a link to a file not
// made yet), or the pipe the scene is read from; each refusal is said and
// nothing is written or made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "cli/text/display_text.h"
#include "cli/outputs/output_paths.h"
#include "cli/program/plugin_path.h"
#include "sim/files/utf8_path.h"

#include "support/file_contents.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

using testfiles::contents;

std::set<std::string> namesIn(const fs::path &folder) {
  std::set<std::string> names;
  for (const auto &entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The paths of a run (no picture), by member.
cli::OutputPaths runPaths(std::string scene, std::string log, std::string output, std::string trace,
                          std::string plugin) {
  cli::OutputPaths paths;
  paths.scene = std::move(scene);
  paths.log = std::move(log);
  paths.output = std::move(output);
  paths.trace = std::move(trace);
  paths.plugin = std::move(plugin);
  return paths;
}

// The folder holds scene.json and plugin.so (texts of their own); `make`
// adds what the case needs and gives the paths, relative to the folder,
// which is the current one while the case runs.
struct PathsCase {
  const char *name;
  std::function<void()> make;
  cli::OutputPaths paths;
  const char *refusals;  // all that is said, or "" when the paths are usable
};

class OutputPathsTest : public testing::TestWithParam<PathsCase> {
 protected:
  void SetUp() override {
    folder = testfiles::freshTestFolder("output_paths_", GetParam().name);
    before = fs::current_path();
    fs::current_path(folder);
    std::ofstream("scene.json", std::ios::binary) << "{\"items\": []}\n";
    std::ofstream("plugin.so", std::ios::binary) << "the library\n";
  }
  void TearDown() override {
    fs::current_path(before);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
  fs::path before;
};

TEST_P(OutputPathsTest, RefusesWhatWouldHarmTheRunOrAnotherOutput) {
  const PathsCase &row = GetParam();
  row.make();
  const std::set<std::string> made = namesIn(".");
  std::ostringstream err;
  EXPECT_EQ(cli::outputPathsUsable(row.paths, err), std::string(row.refusals).empty());
  EXPECT_EQ(err.str(), row.refusals);
  EXPECT_EQ(namesIn("."), made);
  EXPECT_EQ(contents("scene.json"), "{\"items\": []}\n");
  EXPECT_EQ(contents("plugin.so"), "the library\n");
}

void nothing() {}

// Cases that hold on every system.
INSTANTIATE_TEST_SUITE_P(
    Portable, OutputPathsTest,
    testing::Values(
        PathsCase{"SceneAsOutput", nothing, runPaths("scene.json", "", "scene.json", "", "plugin.so"), ""},
        PathsCase{"PluginAsOutput",
                  nothing,
                  runPaths("scene.json", "", "plugin.so", "", "plugin.so"),
                  "tarvelo: -o plugin.so: names the plug-in library, which the run loads\n"},
        PathsCase{"PluginAsLogAndTrace",
                  nothing,
                  runPaths("scene.json", "./plugin.so", "", "plugin.so", "plugin.so"),
                  "tarvelo: --log ./plugin.so: names the plug-in library, which the run loads\n"
                  "tarvelo: --trace plugin.so: names the plug-in library, which the run loads\n"
                  "tarvelo: --trace plugin.so: names the same file as --log ./plugin.so\n"}),
    [](const testing::TestParamInfo<PathsCase> &info) { return std::string(info.param.name); });

// An output that names the running program itself (here the tests'
// program), which a slip of the typing would replace.
TEST(OutputPathsProgram, TheRunningProgramIsNoOutput) {
  const std::string program = sim::utf8Text(cli::runningProgram());
  ASSERT_FALSE(program.empty());
  const std::string before = contents(sim::pathFromUtf8(program));
  cli::OutputPaths paths;
  paths.svg = program;
  paths.svgOption = "-o";
  std::ostringstream err;
  EXPECT_FALSE(cli::outputPathsUsable(paths, err));
  EXPECT_EQ(err.str(), "tarvelo: -o " + cli::displayText(program) + ": names tarvelo's own program, which is running\n");
  EXPECT_EQ(contents(sim::pathFromUtf8(program)), before);
}

// convert's output is no option but its argument OUT, and messages name it so.
TEST(OutputPathsNames, ConvertsOutputIsOut) {
  cli::OutputPaths paths;
  paths.scene = "scene.json";
  paths.output = "scene.json.d/gone/out.lws";
  paths.outputOption = "OUT";
  std::ostringstream err;
  EXPECT_FALSE(cli::outputPathsUsable(paths, err));
  EXPECT_EQ(err.str(), "tarvelo: OUT scene.json.d/gone/out.lws: its folder scene.json.d/gone does not exist\n");
}

#ifdef _WIN32

cli::OutputPaths pictureAndReport(std::string svg, std::string report) {
  cli::OutputPaths paths = runPaths("scene.json", "", "", "", "plugin.so");
  paths.svg = std::move(svg);
  paths.report = std::move(report);
  return paths;
}

// Files not made yet that Windows takes for one: the same name letter case
// aside, or but for a trailing dot or blank, in the same folder however it
// is spelt; devices by what they are: NUL the sink, the others refused.
INSTANTIATE_TEST_SUITE_P(
    WindowsNames, OutputPathsTest,
    testing::Values(
        PathsCase{"LetterCase", nothing, runPaths("scene.json", "OUT.JSON", "out.json", "", "plugin.so"),
                  "tarvelo: --log OUT.JSON: names the same file as -o out.json\n"},
        PathsCase{"PictureAndReport", nothing, pictureAndReport("REP.JSON", "Rep.json"),
                  "tarvelo: --report Rep.json: names the same file as --svg REP.JSON\n"},
        PathsCase{"TrailingDotAndBlank", nothing, runPaths("scene.json", "out.json.", "", "out.json ", "plugin.so"),
                  "tarvelo: --trace out.json : names the same file as --log out.json.\n"},
        PathsCase{"FolderSpeltOtherwise", [] { fs::create_directory("sub"); },
                  runPaths("scene.json", "SUB\\x.json", "", "./sub/../sub/X.json", "plugin.so"),
                  "tarvelo: --trace ./sub/../sub/X.json: names the same file as --log SUB\\x.json\n"},
        PathsCase{"OtherNames", nothing, runPaths("scene.json", "out.json", "out.jsonx", "", "plugin.so"), ""},
        PathsCase{"NulAsLog", nothing, runPaths("scene.json", "NUL", "", "", "plugin.so"), ""},
        PathsCase{"NulWithAnExtensionAndNul", nothing, runPaths("scene.json", "nul", "", "nul.txt", "plugin.so"),
                  "tarvelo: --trace nul.txt: names the same file as --log nul\n"},
        PathsCase{"Devices", nothing, runPaths("scene.json", "AUX", "com1.json", "", "plugin.so"),
                  "tarvelo: -o com1.json: is the Windows device com1, not a file; of the devices, tarvelo writes only "
                  "NUL\n"
                  "tarvelo: --log AUX: is the Windows device AUX, not a file; of the devices, tarvelo writes only NUL\n"}),
    [](const testing::TestParamInfo<PathsCase> &info) { return std::string(info.param.name); });

#else

INSTANTIATE_TEST_SUITE_P(
    Links, OutputPathsTest,
    testing::Values(
        PathsCase{"HardLinkToThePlugin", [] { fs::create_hard_link("plugin.so", "copy.so"); },
                  runPaths("scene.json", "copy.so", "", "", "plugin.so"),
                  "tarvelo: --log copy.so: names the plug-in library, which the run loads\n"},
        // result.json is not there yet: both would write it.
        PathsCase{"LinkToANewFileAndTheFile", [] { fs::create_symlink("result.json", "link.json"); },
                  runPaths("scene.json", "result.json", "link.json", "", "plugin.so"),
                  "tarvelo: --log result.json: names the same file as -o link.json\n"},
        PathsCase{"TraceAndALinkToANewFile", [] { fs::create_symlink("result.json", "link.json"); },
                  runPaths("scene.json", "", "result.json", "link.json", "plugin.so"),
                  "tarvelo: --trace link.json: names the same file as -o result.json\n"},
        PathsCase{"LinksOfTwoStepsToANewFile",
                  [] {
                    fs::create_directory("sub");
                    fs::create_symlink("sub/result.json", "first.json");
                    fs::create_symlink("../first.json", "sub/second.json");
                  },
                  runPaths("scene.json", "sub/second.json", "", "sub/result.json", "plugin.so"),
                  "tarvelo: --trace sub/result.json: names the same file as --log sub/second.json\n"}),
    [](const testing::TestParamInfo<PathsCase> &info) { return std::string(info.param.name); });

// A scene read from a FIFO: an output there would feed the reader (or
// wait for one forever), whichever option names it, also -o and a hard
// link.  Nothing is opened: the checks look, they do not read.
INSTANTIATE_TEST_SUITE_P(
    Pipes, OutputPathsTest,
    testing::Values(
        PathsCase{"FifoAsLog", [] { mkfifo("pipe", 0600); },
                  runPaths("pipe", "pipe", "", "", "plugin.so"),
                  "tarvelo: --log pipe: names the pipe or device that the scene is read from\n"},
        PathsCase{"FifoAsOutput", [] { mkfifo("pipe", 0600); },
                  runPaths("pipe", "", "./pipe", "", "plugin.so"),
                  "tarvelo: -o ./pipe: names the pipe or device that the scene is read from\n"},
        PathsCase{"HardLinkToTheFifoAsTrace",
                  [] {
                    mkfifo("pipe", 0600);
                    fs::create_hard_link("pipe", "other");
                  },
                  runPaths("pipe", "", "", "other", "plugin.so"),
                  "tarvelo: --trace other: names the pipe or device that the scene is read from\n"}),
    [](const testing::TestParamInfo<PathsCase> &info) { return std::string(info.param.name); });

// `tarvelo run /dev/stdin --log /dev/stdin` with a pipe on the standard
// input, and -o /dev/stdin: refused by the pipe's device and inode.
TEST(OutputPathsStandardInput, AnOutputOnThePipeOfTheSceneIsRefused) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const int saved = dup(STDIN_FILENO);
  dup2(ends[0], STDIN_FILENO);
  std::ostringstream err;
  const bool usable =
      cli::outputPathsUsable(runPaths("/dev/stdin", "/dev/stdin", "/proc/self/fd/0", "", ""), err);
  dup2(saved, STDIN_FILENO);
  close(saved);
  close(ends[0]);
  close(ends[1]);
  EXPECT_FALSE(usable);
  EXPECT_EQ(err.str(),
            "tarvelo: -o /proc/self/fd/0: names the pipe or device that the scene is read from\n"
            "tarvelo: --log /dev/stdin: names the pipe or device that the scene is read from\n"
            "tarvelo: --log /dev/stdin: names the same file as -o /proc/self/fd/0\n");
}

#endif

}  // namespace
