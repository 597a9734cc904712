// The host services a run asks for, by host build, and a run on a host
// that lacks one.
#include <gtest/gtest.h>

#include "run_support.h"

namespace {

using run_test::Rig;

// Runs the server against a simulated host and checks which host services it asks for and in what
// order. A build case pairs a build number with the interface, item and bone service names
// expected of it; the remaining names are the same for every build. A second group of tests takes
// one service away, or makes panel creation fail, and checks the result code and that no message
// or command went out. Options are filled in before the host is made from them.
struct BuildCase {
  unsigned build;
  const char *interfaceInfo;
  const char *itemInfo;
  const char *boneInfo;
};

class RunServices : public testing::TestWithParam<BuildCase> {};

TEST_P(RunServices, AreRequestedByTheNamesOfTheBuild) {
  const BuildCase &c = GetParam();
  run_test::Choices choices = run_test::mirrorLeftToRight();
  // The panel script may choose an icon scale only where the panel offers one: for build 1291 the
  // choice stays out of the script, for 1292 it goes in.
  choices.iconScale = c.build > 1291;
  sim::Host host(Rig().scene, run_test::hostOptions(choices, c.build));

  EXPECT_EQ(run_test::runServer(host), 0);

  std::vector<std::string> expected = {"Product Info", "Info Messages 2", "Animation Envelopes", "Scene Objects 4",
                                       "Channel Info 2", "LW Object Info 4", "LW Light Info 3", c.interfaceInfo,
                                       c.itemInfo, c.boneInfo, "LWPanelServices"};
#ifndef _WIN32
  expected.push_back("Desktop Rect 1");  // on Windows the window system gives the desktop
#endif
  // Whole lists are compared, so a changed order or a repeated request fails just as a missing one
  // does.
  EXPECT_EQ(host.requestedServices(), expected);
  // Hand_R is the clone of Hand_L, the last bone of the rig's chain, so the run got past the
  // services and down the branch.
  EXPECT_NE(host.scene().findByName("Hand_R"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, RunServices,
    testing::Values(BuildCase{598, "LW Interface Info 3", "LW Item Info 3", "LW Bone Info 3"},
                    BuildCase{599, "LW Interface Info 4", "LW Item Info 3", "LW Bone Info 3"},
                    BuildCase{1291, "LW Interface Info 4", "LW Item Info 3", "LW Bone Info 3"},
                    BuildCase{1292, "LW Interface Info 4", "LW Item Info 5", "LW Bone Info 3"},
                    BuildCase{1446, "LW Interface Info 4", "LW Item Info 5", "LW Bone Info 3"},
                    BuildCase{1447, "LW Interface Info 4", "LW Item Info 5", "LW Bone Info 3"},
                    BuildCase{1448, "LW Interface Info 7", "LW Item Info 5", "LW Bone Info 5"}),
    [](const auto &info) { return "Build" + std::to_string(info.param.build); });

class RunMissingService : public testing::TestWithParam<const char *> {};

TEST_P(RunMissingService, EndsTheRunWithResultTwoAndNothingElse) {
  sim::HostOptions options = run_test::hostOptions(run_test::mirrorLeftToRight());
  options.missingServices = {GetParam()};
  sim::Host host(Rig().scene, options);

  EXPECT_EQ(run_test::runServer(host), 2);

  // The ten run from Product Info to the bone service in the list above; LWPanelServices has not
  // been asked for yet.
  EXPECT_EQ(host.requestedServices().size(), 10u);  // every request made before any is tested
  EXPECT_TRUE(host.messages().empty());
  EXPECT_TRUE(host.commands().empty());
  EXPECT_TRUE(host.panels().sessions().empty());
}

// The options default to the newest build, so the names must be the ones it asks for; taking away
// an older name would leave nothing missing.
INSTANTIATE_TEST_SUITE_P(Services, RunMissingService,
                         testing::Values("Info Messages 2", "Animation Envelopes", "Scene Objects 4", "Channel Info 2",
                                         "LW Object Info 4", "LW Light Info 3", "LW Interface Info 7",
                                         "LW Item Info 5", "LW Bone Info 5"),
                         [](const auto &info) {
                           std::string name = info.param;
                           // Test names take letters, digits and underscores: "LW Bone Info 5"
                           // becomes LW_Bone_Info_5.
                           for (char &ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(RunMissingService, WithoutPanelServicesEndsSilently) {
  sim::HostOptions options = run_test::hostOptions(run_test::mirrorLeftToRight());
  // Unlike the services above, this one gives result 0 when it is missing.
  options.missingServices = {"LWPanelServices"};
  sim::Host host(Rig().scene, options);

  EXPECT_EQ(run_test::runServer(host), 0);

  EXPECT_TRUE(host.messages().empty());
  EXPECT_TRUE(host.commands().empty());
}

TEST(RunMissingService, WithoutAPanelEndsSilently) {
  sim::Host host(Rig().scene, run_test::hostOptions(run_test::mirrorLeftToRight()));
  host.panels().failCreate = true;

  EXPECT_EQ(run_test::runServer(host), 0);

  EXPECT_TRUE(host.messages().empty());
  EXPECT_TRUE(host.commands().empty());
}

}  // namespace
