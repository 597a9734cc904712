// The trace of a run: every call of the plug-in into the host, in the
// order it was made, the panel's calls among the others.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/session/run_session.h"
#include "cli/report/run_trace.h"
#include "run_support.h"
#include "support/file_contents.h"
#include "support/test_folder.h"

namespace {

std::vector<std::string> traceOf(sim::Scene scene, unsigned build = sim::kNewestBuild) {
  sim::Host host(std::move(scene), run_test::hostOptions(run_test::mirrorLeftToRight(), build));
  cli::RunTrace trace(host.panels(), cli::messageEncoding(build));
  host.onCommand = [&](const sim::CommandRecord &record) { trace.command(record); };
  host.onMessage = [&](const sim::Message &message) { trace.message(message); };
  host.onServiceCall = [&](const sim::ServiceCall &call) { trace.service(call); };
  EXPECT_EQ(run_test::runServer(host), 0);
  trace.finish();
  std::vector<std::string> lines;
  std::istringstream text(trace.text());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

std::size_t indexOf(const std::vector<std::string> &lines, const std::string &line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// The questions read the same in UTF-8 and, sent to a host before build
// 1540, in Shift-JIS.
class RunTraceByBuild : public testing::TestWithParam<unsigned> {};

TEST_P(RunTraceByBuild, ServicesQuestionsCommandsKeysAndColoursInOrder) {
  run_test::Rig rig;
  rig.scene.time = 1.0;
  rig.scene.ikEnabled = true;
  rig.scene.find(rig.arm)->color = 3;
  rig.scene.find(rig.arm)->channels[3].value = 0.5;
  const std::vector<std::string> lines = traceOf(rig.scene, GetParam());
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 13),
            (std::vector<std::string>{
                "service \"Product Info\" given", "service \"Info Messages 2\" given",
                "service \"Animation Envelopes\" given", "service \"Scene Objects 4\" given",
                "service \"Channel Info 2\" given", "service \"LW Object Info 4\" given",
                "service \"LW Light Info 3\" given", "service \"LW Interface Info 7\" given",
                "service \"LW Item Info 5\" given", "service \"LW Bone Info 5\" given",
                "question \"VX Tarvelo Mirror/Clone\" \"Frame 0\xe4\xbb\xa5\xe5\xa4\x96\xe3\x81\xa7\xe3\x81\x99\xe3\x81"
                "\x8c\xe7\xb6\x9a\xe8\xa1\x8c\xe3\x81\x97\xe3\x81\xbe\xe3\x81\x99\xe3\x81\x8b?\" answered yes",
                "question \"VX Tarvelo Mirror/Clone\" \"IK\xe3\x81\x8c\xe6\x9c\x89\xe5\x8a\xb9\xe3\x81\xaa\xe3\x81\xae"
                "\xe3\x81\xa7\xe7\x8f\xbe\xe5\x9c\xa8\xe3\x81\xae\xe5\x9b\x9e\xe8\xbb\xa2\xe5\x80\xa4\xe3\x81\xaf\xe4"
                "\xb8\x8d\xe5\xae\x9a\xe5\x80\xa4\xe3\x81\x8b\xe3\x82\x82\xe3\x81\x97\xe3\x82\x8c\xe3\x81\xbe\xe3\x81"
                "\x9b\xe3\x82\x93\" \"\xe7\x84\xa1\xe5\x8a\xb9\xe3\x81\xab\xe3\x81\x97\xe3\x81\xa6\xe7\xb6\x9a\xe8\xa1"
                "\x8c\xe3\x81\x97\xe3\x81\xbe\xe3\x81\x99\xe3\x81\x8b?\" answered yes",
                "command \"EnableIK\" accepted"}));
  // The panel's calls lie between its service and the first command of the
  // clones, in the order the panel host logged them.
  const std::size_t panels = indexOf(lines, "service \"LWPanelServices\" given");
  const std::size_t created = indexOf(lines, "panel createPanel \"VX Tarvelo Mirror/Clone\"");
  const std::size_t opened = indexOf(lines, "panel openPanel flags 3");
  const std::size_t destroyed = indexOf(lines, "panel destroyPanel");
  const std::size_t firstClone = indexOf(lines, "command \"SelectItem " + run_test::idText(rig.spine) + "\" accepted");
  EXPECT_LT(panels, created);
  EXPECT_LT(created, opened);
  EXPECT_LT(opened, destroyed);
  EXPECT_LT(destroyed, firstClone);
  EXPECT_LT(firstClone, lines.size());
  // The root clone is the scene's fifth item; its heading key is mirrored.
  const std::string clone = run_test::idText(0x40000005);
  EXPECT_NE(indexOf(lines, "createKey " + clone + " H at 1 value -0.5"), lines.size());
  EXPECT_NE(indexOf(lines, "setItemColor " + clone + " 3"), lines.size());
  EXPECT_EQ(lines.back(), "command \"RefreshNow\" accepted");
}

INSTANTIATE_TEST_SUITE_P(Encodings, RunTraceByBuild, testing::Values(1539u, sim::kNewestBuild));

TEST(RunTrace, AMessageAndAServiceTheHostLacks) {
  run_test::Rig rig;
  rig.scene.select({rig.mesh});
  const std::vector<std::string> lines = traceOf(rig.scene, 1000);
  EXPECT_NE(indexOf(lines, "service \"LW Item Info 3\" given"), lines.size());
  EXPECT_EQ(lines.back(), "message information \"only for Bone\"");

  sim::HostOptions options = run_test::hostOptions(run_test::mirrorLeftToRight());
  options.missingServices = {"Scene Objects 4"};
  sim::Host host(rig.scene, options);
  cli::RunTrace trace(host.panels(), cli::TextEncoding::Utf8);
  host.onServiceCall = [&](const sim::ServiceCall &call) { trace.service(call); };
  EXPECT_EQ(run_test::runServer(host), 2);
  EXPECT_NE(trace.text().find("service \"Scene Objects 4\" missing\n"), std::string::npos);
}

}  // namespace

namespace {

// A module that calls a slot of the host's records that no plug-in of its
// kind should call: the trace shows the call and tarvelo ends the run with
// status 1, naming it.
TEST(RunTrace, AnUnexpectedCallIsShownAndFailsTheRun) {
  run_test::Rig rig;
  cli::RunRequest request;
  request.scene = rig.scene;
  request.plugin = TARVELO_LOADER_FAKE_LOADS_A_SCENE;
  const std::filesystem::path trace = testfiles::freshTestFolder("cli_run_trace_") / "unexpected-call-trace.txt";
  request.tracePath = trace.string();
  std::ostringstream out, err;
  int status = 0;
  EXPECT_NONFATAL_FAILURE(status = cli::runSession(std::move(request), out, err),
                          "the plug-in called the host's LayoutGeneric: loadScene");
  EXPECT_EQ(status, 1);
  // Named even though the activation's result fails the run too.
  EXPECT_NE(err.str().find("run failed: the plug-in called the host's LayoutGeneric: loadScene, which it has no "
                           "business calling\nrun failed: the plug-in's activation returned 7\n"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(testfiles::contents(trace), "unexpected call \"LayoutGeneric: loadScene\"\n");
  std::error_code ignored;
  std::filesystem::remove_all(trace.parent_path(), ignored);
}

}  // namespace
