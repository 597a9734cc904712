// The note on a selection of several bones names the one whose branch the
// run clones: the last selected item.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/report/selection_note.h"

namespace {

struct Selection {
  const char *name;
  // Each name must be one that the test body adds to its scene, since the lookup result is
  // dereferenced unchecked.
  std::vector<const char *> selected;  // by name, in selection order
  // Empty when no note is due: objects do not count, so Body with Arm_L is still one bone.
  std::optional<std::string> note;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name rather than the
// struct's raw bytes.
void PrintTo(const Selection &s, std::ostream *os) { *os << s.name; }

class SeveralBones : public testing::TestWithParam<Selection> {};

TEST_P(SeveralBones, NameTheLastSelected) {
  sim::Scene scene;
  const std::uint64_t body = scene.add(sim::Kind::Object, "Body", 0).id;
  const std::uint64_t arm = scene.add(sim::Kind::Bone, "Arm_L", body).id;
  scene.add(sim::Kind::Bone, "Hand_L", arm);
  // The raw escape byte checks that the note shows the name escaped, as Leg\x1B_L.
  scene.add(sim::Kind::Bone, "Leg\x1b_L", body);
  std::vector<std::uint64_t> ids;
  // The order is kept, because the last id decides the bone named: Hand_L, Arm_L, Leg gives a
  // count of 3 and names Leg.
  for (const char *name : GetParam().selected) ids.push_back(scene.findByName(name)->id);
  scene.select(ids);
  EXPECT_EQ(cli::severalBonesNote(scene), GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, SeveralBones,
    testing::Values(
        Selection{"None", {}, std::nullopt}, Selection{"OneBone", {"Arm_L"}, std::nullopt},
        Selection{"OneBoneAndItsObject", {"Body", "Arm_L"}, std::nullopt},
        Selection{"TwoBones", {"Arm_L", "Hand_L"},
                  "2 bones are selected; only the branch of the last selected item, Hand_L, is cloned, as Layout's "
                  "current item is the one selected last"},
        Selection{"ThreeBonesTheLastEscaped", {"Hand_L", "Arm_L", "Leg\x1b_L"},
                  "3 bones are selected; only the branch of the last selected item, Leg\\x1B_L, is cloned, as "
                  "Layout's current item is the one selected last"}),
    [](const testing::TestParamInfo<Selection> &info) { return std::string(info.param.name); });

}  // namespace
