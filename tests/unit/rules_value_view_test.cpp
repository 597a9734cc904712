// The clone rules' views of their values: what each matches, and the JSON
// value a difference keeps of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "rules/rule_value.h"

namespace {

using rules::Carried;
using rules::ValueView;

// With the key at time 0.0 left out and the rest mirrored, -0.25 becomes 0.25 and 0.0 stays 0.0,
// which leaves {1.0, 0.25} and {2.0, 0.0}.
const std::vector<sim::Key> kSource = {{0.0, 0.5}, {1.0, -0.25}, {2.0, 0.0}};
const double kNow = 0.0;

struct MatchRow {
  const char *name;
  Carried how;
  ValueView expected;
  ValueView actual;
  bool matches;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MatchRow; without it a failing row is printed as raw bytes.
void PrintTo(const MatchRow &row, std::ostream *os) { *os << row.name; }

const std::vector<sim::Key> kMirroredBesides = {{1.0, 0.25}, {2.0, 0.0}};
const std::vector<sim::Key> kNegativeZero = {{1.0, 0.25}, {2.0, -0.0}};
const std::vector<sim::Key> kLate = {{1.0, 0.25}, {2.5, 0.0}};
const double kPosition[3] = {1.0, 2.0, 3.0};
// The last number is off by 0.0000005, which kWorldTolerance has to accept, while the 0.000002 in
// kFar has to exceed it.
const double kNear[3] = {1.0, 2.0, 3.0000005};
const double kFar[3] = {1.0, 2.0, 3.000002};

sim::Scene twoOfOneName() {
  sim::Scene scene;
  scene.add(sim::Kind::Object, "Goal_L", 0);
  scene.add(sim::Kind::Object, "Goal_L", 0);
  return scene;
}
const sim::Scene kScene = twoOfOneName();
// Variables of one file are initialized in the order of their definitions, so this has to stay
// below kScene.
const std::string kFirstItemText = ValueView::item(kScene, kScene.items[0].id).owned().get<std::string>();

class ValueViews : public testing::TestWithParam<MatchRow> {};

TEST_P(ValueViews, MatchAsTheirValues) {
  const MatchRow &row = GetParam();
  EXPECT_EQ(rules::matches(row.how, row.expected, row.actual, rules::kWorldTolerance), row.matches);
}

// The last argument turns each row's name into its test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, ValueViews,
    testing::Values(
        // The key at the current time left out, the others negated unless zero.
        MatchRow{"KeysBesidesMirrored", Carried::Exact, ValueView::keys(kSource, &kNow, true),
                 ValueView::keys(kMirroredBesides), true},
        MatchRow{"AZeroKeyStaysPositive", Carried::Exact, ValueView::keys(kSource, &kNow, true),
                 ValueView::keys(kNegativeZero), false},
        MatchRow{"KeyTimesCompared", Carried::Exact, ValueView::keys(kSource, &kNow, true), ValueView::keys(kLate),
                 false},
        MatchRow{"AllKeysAreMore", Carried::Exact, ValueView::keys(kSource), ValueView::keys(kMirroredBesides), false},
        MatchRow{"NumbersWithinTheWorldBound", Carried::World, ValueView::numbers(kPosition), ValueView::numbers(kNear),
                 true},
        MatchRow{"NumbersBeyondIt", Carried::World, ValueView::numbers(kPosition), ValueView::numbers(kFar), false},
        MatchRow{"AWholeNumberAndANumber", Carried::Exact, ValueView(3), ValueView(3.0), true},
        MatchRow{"ASwitchIsNoNumber", Carried::Exact, ValueView(true), ValueView(1), false},
        MatchRow{"NullAndZero", Carried::Exact, ValueView(nullptr), ValueView(0.0), false},
        // Two items of one name differ by their identifiers.
        MatchRow{"ItemsOfOneName", Carried::Exact, ValueView::item(kScene, kScene.items[0].id),
                 ValueView::item(kScene, kScene.items[1].id), false},
        MatchRow{"AnItemAndItsText", Carried::Exact, ValueView::item(kScene, kScene.items[0].id),
                 ValueView::text(kFirstItemText), true}),
    [](const auto &info) { return std::string(info.param.name); });

// A plain TEST can share the fixture's name because the parameterized suite is registered as
// Rows/ValueViews.
TEST(ValueViews, KeepTheirValuesAsJson) {
  EXPECT_EQ(ValueView::keys(kSource, &kNow, true).owned(), rules::Value::parse("[[1.0, 0.25], [2.0, 0.0]]"));
  EXPECT_EQ(ValueView::numbers(kPosition).owned(), rules::Value::parse("[1.0, 2.0, 3.0]"));
  EXPECT_EQ(ValueView(true).owned(), rules::Value(true));
  EXPECT_EQ(ValueView(7u).owned(), rules::Value(7));
  EXPECT_TRUE(ValueView().owned().is_null());
  // Identifier 0 gives null, unlike an identifier the scene doesn't hold, which still gives a text
  // (last check below).
  EXPECT_TRUE(ValueView::item(kScene, 0).owned().is_null());
  const std::uint64_t id = kScene.items[1].id;
  // Room for eight digits and the terminator. The mask keeps the low 32 bits, so a longer
  // identifier can't need more; 0x1A would give 0000001A.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(id & 0xFFFFFFFFu));
  EXPECT_EQ(ValueView::item(kScene, id).owned(), rules::Value(std::string("Goal_L (") + hex + ")"));
  // An empty scene can't supply the name, so "?" takes its place while the digits still come from
  // the identifier.
  EXPECT_EQ(ValueView::item(sim::Scene{}, id).owned(), rules::Value(std::string("? (") + hex + ")"));
}

}  // namespace
