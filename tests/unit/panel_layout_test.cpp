// The options panel as the host is asked to build it: its controls, their
// places, and where the panel appears on the desktop.
#include <gtest/gtest.h>

#include "run_support.h"

namespace {

using run_test::Rig;

// What the host should hold for one control once the panel is built, listed in the order of
// adding.
struct ControlRow {
  std::string type;
  std::string label;
  std::vector<std::string> items;
  bool vertical;
  std::int32_t x;
  std::int32_t y;
  std::int32_t width;  // 0: the host's default, not checked
};

const std::vector<std::string> kSwitch = {" Disable", " Enable"};

std::vector<ControlRow> expectedControls(bool withIconScale) {
  std::vector<ControlRow> rows = {
      {"ChoiceControl", "", {"X Mirror", "StdClone"}, false, 58, 20, 118},
      {"ChoiceControl", "", kSwitch, false, 58, 40, 118},
      {"ChoiceControl", "", kSwitch, false, 58, 60, 118},
      {"ChoiceControl", "", {"  None", "  Prefix", "  Surfix", "Replace"}, false, 58, 80, 230},
      {"ChoiceControl", "", {" Default", " Length"}, true, 226, 38, 62},
      {"InfoControl", "", {}, false, 52, 0, 0},
      {"EditControl", "", {}, false, 58, 100, 0},
      {"EditControl", "", {}, false, 58, 120, 0},
      {"TextControl", "1st Item", {}, false, 0, 0, 0},
      {"TextControl", "Act Mode", {}, false, 0, 20, 0},
      {"TextControl", "make Goal", {}, false, 0, 40, 0},
      {"TextControl", "make Targ", {}, false, 0, 60, 0},
      {"TextControl", "Name edit", {}, false, 0, 80, 0},
      {"TextControl", "IconScale", {}, false, 230, 20, 0},
      {"TextControl", "", {"   Prefix"}, false, 12, 100, 0},
      {"TextControl", "", {"   Surfix"}, false, 12, 100, 0},
      {"TextControl", "", {"Replace"}, false, 12, 100, 0},
      {"TextControl", "", {"        to"}, false, 12, 120, 0},
  };
  if (!withIconScale) {
    // The later row goes first. Removing the icon scale choice at 4 beforehand would move its
    // label from 13 to 12, and the wrong row would be erased. This leaves 16 of the 18 rows.
    rows.erase(rows.begin() + 13);
    rows.erase(rows.begin() + 4);
  }
  return rows;
}

class PanelLayout : public testing::TestWithParam<unsigned> {};

// Checks the finished panel, not the calls that built it, so it holds for any order of setting the
// attributes that ends in the same layout.
TEST_P(PanelLayout, HasTheControlsOfTheBuildInTheirPlaces) {
  const unsigned build = GetParam();
  run_test::Choices choices;
  choices.iconScale = build > 1291;
  sim::Host host(Rig().scene, run_test::hostOptions(choices, build));
  // Replaces the script made from the choices: no actions, then Cancel, so the panel is seen as it
  // was built.
  host.panels().setScript({{}, true});

  run_test::runServer(host);

  ASSERT_TRUE(host.panels().lastPanel().has_value());
  const sim::PanelSnapshot &panel = *host.panels().lastPanel();
  EXPECT_EQ(panel.title, "VX Tarvelo Mirror/Clone");
  ASSERT_EQ(host.panels().sessions().size(), 1u);
  EXPECT_EQ(host.panels().sessions()[0].flags, 3);  // modal, with OK and Cancel
  EXPECT_EQ(panel.width, 290);
  EXPECT_EQ(panel.height, 140);
  const std::vector<ControlRow> expected = expectedControls(build > 1291);
  // The sizes have to agree before the loop, which indexes both lists.
  ASSERT_EQ(panel.controls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Adds the control's number to a failure message, since the checks in the loop are the same
    // for each control.
    SCOPED_TRACE("control " + std::to_string(i));
    const sim::ControlSnapshot &control = panel.controls[i];
    EXPECT_EQ(control.type, expected[i].type);
    EXPECT_EQ(control.label, expected[i].label);
    EXPECT_EQ(control.items, expected[i].items);
    EXPECT_EQ(control.vertical, expected[i].vertical);
    EXPECT_EQ(control.x, expected[i].x);
    EXPECT_EQ(control.y, expected[i].y);
    if (expected[i].width != 0) {
      EXPECT_EQ(control.width, expected[i].width);
    }
  }
  // The panel has to be destroyed after a cancel as well.
  EXPECT_EQ(host.panels().livePanels(), 0);
  EXPECT_TRUE(host.panels().protocolErrors().empty());
}

// The last build without the icon scale choice and the first one with it.
INSTANTIATE_TEST_SUITE_P(Builds, PanelLayout, testing::Values(1291u, 1292u),
                         [](const auto &info) { return "Build" + std::to_string(info.param); });

#ifndef _WIN32
// The simulator's desktop rectangle.  On Windows the plug-in asks the window
// system instead: tests/windows/desktop_placement_test.cpp.
struct PlacementCase {
  const char *name;
  std::int32_t width;
  std::int32_t height;
  // False takes the desktop service away from the host; width and height then have no effect on
  // the position.
  bool withDesktop;
  std::int32_t x;
  std::int32_t y;
};

class PanelPlacement : public testing::TestWithParam<PlacementCase> {};

// Reads the position from the last snapshot, so it covers both y, set before opening, and x, set
// by the open handler.
TEST_P(PanelPlacement, CentresFromTheDesktopRectangle) {
  const PlacementCase &c = GetParam();
  sim::HostOptions options = run_test::hostOptions(run_test::Choices{});
  options.desktopWidth = c.width;
  options.desktopHeight = c.height;
  if (!c.withDesktop) options.missingServices = {"Desktop Rect 1"};
  options.panelScript.cancel = true;
  sim::Host host(Rig().scene, options);

  run_test::runServer(host);

  ASSERT_TRUE(host.panels().lastPanel().has_value());
  EXPECT_EQ(host.panels().lastPanel()->x, c.x);
  EXPECT_EQ(host.panels().lastPanel()->y, c.y);
}

// The position is half of the desktop size less 320 and 250, rounded down. Odd gives 961 / 2 = 480
// and 775 / 2 = 387. For a 99 by 99 desktop -221 and -151 become -111 and -76, where a division
// rounding toward zero would give -110 and -75. Without the desktop service the size counts as 0
// by 0, hence -160 and -125.
INSTANTIATE_TEST_SUITE_P(Desktops, PanelPlacement,
                         testing::Values(PlacementCase{"FullHd", 1920, 1080, true, 800, 415},
                                         PlacementCase{"Odd", 1281, 1025, true, 480, 387},
                                         PlacementCase{"SmallerThanThePanel", 99, 99, true, -111, -76},
                                         PlacementCase{"NoDesktopService", 1920, 1080, false, -160, -125}),
                         [](const auto &info) { return std::string(info.param.name); });
#endif

}  // namespace
