// Where tarvelo looks for its plug-in: beside itself (a build tree), then
// in ../lib/tarvelo from its folder (an installed tree).
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/program/plugin_path.h"

namespace {

TEST(PluginPath, BesideTheExecutableThenInLibTarvelo) {
  const auto places = cli::pluginSearchPaths("/opt/tools/bin/tarvelo");
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].parent_path().generic_string(), "/opt/tools/bin");
  EXPECT_EQ(places[1].parent_path().generic_string(), "/opt/tools/lib/tarvelo");
  EXPECT_EQ(places[0].filename(), places[1].filename());
  EXPECT_EQ(places[0].stem(), "VX_Tarvelo");
}

TEST(PluginPath, PluginOptionIsTakenAsGiven) {
  const cli::PluginChoice choice = cli::choosePlugin("no-such-folder/VX_Tarvelo.so", "tarvelo");
  EXPECT_EQ(choice.path, std::filesystem::path("no-such-folder/VX_Tarvelo.so"));
  EXPECT_TRUE(choice.notFoundIn.empty());
}

}  // namespace
