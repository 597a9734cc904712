// The lock, hidden state and colour a clone takes from its source, by
// command below build 599 and the colour through setItemColor from it on.
#include <gtest/gtest.h>

#include "transfer/appearance.h"
#include "transfer_support.h"

namespace {

using transfer_test::Pair;
using transfer_test::TransferHost;
using transfer_test::itemId;
using Lines = std::vector<std::string>;

struct AppearanceCase {
  const char *name;
  unsigned build;
  bool locked;
  int visibility;
  bool selected;  // the source is selected as well as the clone
  Lines lines;
  int cloneColor;  // the clone's colour index afterwards; it starts at 5
};

class Appearance : public testing::TestWithParam<AppearanceCase> {};

TEST_P(Appearance, CopiesLockVisibilityAndColour) {
  const AppearanceCase &c = GetParam();
  Pair pair;
  pair.sourceBone().locked = c.locked;
  pair.sourceBone().visibility = c.visibility;
  pair.sourceBone().color = 3;
  pair.cloneBone().color = 5;
  if (c.selected) pair.scene.select({pair.source, pair.clone});
  TransferHost t(pair.scene, c.build);

  tarvelo::copyAppearance(t.sink(), *t.run.interfaceInfo, itemId(pair.source), itemId(pair.clone), c.build);

  EXPECT_EQ(t.lines(), c.lines);
  EXPECT_EQ(t.scene().find(pair.clone)->color, c.cloneColor);
  EXPECT_EQ(t.scene().find(pair.source)->color, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Appearance,
    testing::Values(
        AppearanceCase{"LockedHiddenBelow599", 598, true, 0, false, {"ItemLock 1", "ItemVisibility 0", "ItemColor 3"}, 3},
        AppearanceCase{"LockedHiddenFrom599", 599, true, 0, false, {"ItemLock 1", "ItemVisibility 0"}, 3},
        AppearanceCase{"ShownUnlockedBelow599", 598, false, 1, false, {"ItemColor 3"}, 3},
        AppearanceCase{"AnyShownState", 599, false, 2, false, {}, 3},
        AppearanceCase{"SelectedIsNotLocked", 598, false, 1, true, {"ItemColor 3"}, 3}),
    [](const testing::TestParamInfo<AppearanceCase> &info) { return std::string(info.param.name); });

// The colour goes out also when the clone has it already, and the index is
// written as the plain decimal number.
TEST(AppearanceColour, IsAlwaysSentBelow599) {
  for (int color : {0, -1, 2147483647}) {
    SCOPED_TRACE(color);
    Pair pair;
    pair.sourceBone().color = color;
    pair.cloneBone().color = color;
    TransferHost t(pair.scene, 598);

    tarvelo::copyAppearance(t.sink(), *t.run.interfaceInfo, itemId(pair.source), itemId(pair.clone), 598);

    EXPECT_EQ(t.lines(), Lines{"ItemColor " + std::to_string(color)});
  }
}

}  // namespace
