// The outputs of a run: each that the command line names is attempted,
// and each that cannot be written is said, so that one failure (a --log
// in a folder that went away during the run) leaves none of the others
// unwritten; the exit status is then 2, in the report too.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "cli/scene/rig_picture.h"
#include "cli/session/run_session.h"
#include "run_support.h"
#include "sim/files/scene_file.h"
#include "support/file_contents.h"
#include "support/test_folder.h"

namespace {

struct FailingOutput {
  const char *name;
  const char *what;  // as the message names it
  std::string cli::RunRequest::*path;
};

class RunOutputs : public testing::TestWithParam<FailingOutput> {};

TEST_P(RunOutputs, OneThatCannotBeWrittenIsSaidAndTheOthersAreWritten) {
  const std::filesystem::path folder = testfiles::freshTestFolder("run_outputs_", GetParam().name);
  run_test::Rig rig;
  cli::RunRequest request;
  request.scene = rig.scene;
  request.plugin = TARVELO_LOADER_FAKE_GOOD;  // runs, sends nothing and returns 7
  request.logPath = (folder / "command.log").string();
  request.tracePath = (folder / "trace.txt").string();
  request.outputPath = (folder / "scene-out.json").string();
  request.svgPath = (folder / "picture.svg").string();
  request.reportPath = (folder / "report.json").string();
  const std::string missing = (folder / "gone" / "file").string();
  request.*GetParam().path = missing;
  const cli::RunRequest asked = request;
  std::ostringstream out, err;

  EXPECT_EQ(cli::runSession(std::move(request), out, err), 2);

  const std::string said = "tarvelo: " + missing + ": cannot write the " + GetParam().what + ": ";
  EXPECT_NE(err.str().find(said), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("cannot write"), err.str().rfind("cannot write")) << err.str();
  EXPECT_EQ(err.str().rfind("run failed: the plug-in's activation returned 7\n", 0), 0u) << err.str();
  if (asked.logPath != missing) {
    EXPECT_EQ(testfiles::contents(asked.logPath), "");
  }
  if (asked.tracePath != missing) {
    EXPECT_TRUE(std::filesystem::exists(asked.tracePath));
  }
  if (asked.outputPath != missing) {
    EXPECT_EQ(testfiles::contents(asked.outputPath), sim::formatScene(rig.scene));
  }
  if (asked.svgPath != missing) {
    EXPECT_EQ(testfiles::contents(asked.svgPath), cli::drawRig(rig.scene, cli::runRoles(rig.scene, rig.scene), {}).svg);
  }
  EXPECT_NE(testfiles::contents(asked.reportPath).find("\"exit\": 2"), std::string::npos)
      << testfiles::contents(asked.reportPath);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    EachOutput, RunOutputs,
    testing::Values(FailingOutput{"log", "command log", &cli::RunRequest::logPath},
                    FailingOutput{"trace", "trace", &cli::RunRequest::tracePath},
                    FailingOutput{"scene", "scene", &cli::RunRequest::outputPath},
                    FailingOutput{"picture", "picture", &cli::RunRequest::svgPath}),
    [](const testing::TestParamInfo<FailingOutput> &info) { return std::string(info.param.name); });

}  // namespace
