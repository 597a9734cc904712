// On Windows the options panel is centred on the desktop rectangle that the
// window system reports (GetDesktopWindow, GetClientRect), whatever the host
// would say: the simulated host here offers a desktop of another size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include "run_support.h"

namespace {

TEST(DesktopPlacement, FollowsTheRectangleOfTheWindowSystem) {
  RECT desktop;
  ASSERT_TRUE(GetClientRect(GetDesktopWindow(), &desktop));
  sim::HostOptions options = run_test::hostOptions(run_test::Choices{});
  options.desktopWidth = desktop.right + 1000;
  options.desktopHeight = desktop.bottom + 600;
  options.panelScript.cancel = true;
  sim::Host host(run_test::Rig().scene, options);

  run_test::runServer(host);

  ASSERT_TRUE(host.panels().lastPanel().has_value());
  EXPECT_EQ(host.panels().lastPanel()->x, (desktop.right - 320) >> 1);
  EXPECT_EQ(host.panels().lastPanel()->y, (desktop.bottom - 250) >> 1);
  EXPECT_THAT(host.requestedServices(), testing::Not(testing::Contains("Desktop Rect 1")));
}

}  // namespace
