// The warnings a rigger would otherwise meet later, from real runs of the
// plug-in in the simulated host: a link outside the branch whose edited
// name is taken, a branch under a parent off the mirror plane, a weight
// map that fell back to the source's own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/options/chosen_options.h"
#include "cli/report/clone_differences.h"
#include "cli/report/rig_warnings.h"
#include "cli/report/run_summary.h"
#include "sim/scene/degrees.h"
#include "unit/run_support.h"

namespace {

using sim::Kind;

// Body > Leg_L > FrontFoot_L > Toe_L, Leg_L on the mirror plane; the goal
// FrontFoot_L_Goal stands free, and the mesh has the maps of both sides.
struct Rig {
  sim::Scene scene;
  // Items are remembered by id and looked up with find when a case changes them, so no reference
  // into the scene is held while further items are added.
  std::uint64_t leg = 0, foot = 0, toe = 0, goal = 0;

  Rig() {
    // Body is added first because the weight map case reaches it as items[0].
    sim::Item &body = scene.add(Kind::Object, "Body", 0);
    body.pointCount = 100;
    // With the maps of both sides present, the clones' edited names FrontFoot_R and Toe_R find
    // their maps, so the unchanged rig gives no warning.
    body.weightMaps = {"FrontFoot_L", "FrontFoot_R", "Toe_L", "Toe_R"};
    const std::uint64_t bodyId = body.id;
    // Parent 0 puts the goal at the top of the scene, outside the selected branch. A link to it is
    // therefore one whose edited name may already be taken by another item.
    goal = scene.add(Kind::Object, "FrontFoot_L_Goal", 0).id;
    leg = scene.add(Kind::Bone, "Leg_L", bodyId).id;
    foot = scene.add(Kind::Bone, "FrontFoot_L", leg).id;
    toe = scene.add(Kind::Bone, "Toe_L", foot).id;
    scene.find(foot)->goal = goal;
    scene.find(foot)->weightMap = "FrontFoot_L";
    scene.find(toe)->weightMap = "Toe_L";
    // The bones refer to the mesh by its id, whatever their depth below it; the mesh and the goal
    // are passed over.
    for (sim::Item &item : scene.items)
      if (item.kind == Kind::Bone) item.object = bodyId;
    // The branch starts at FrontFoot_L and takes in Toe_L. Leg_L stays outside it as the parent,
    // whose place decides the warnings about the mirror plane.
    scene.select({foot});
  }
};

// A case changes the rig with `shape` and the panel's choices with `choose`. `choose` may be null,
// but `shape` is called without a check, so a case that changes nothing passes `nothing`.
struct WarningCase {
  const char *name;
  std::function<void(Rig &)> shape;
  std::function<void(run_test::Choices &)> choose;
  std::vector<std::string> warnings;
};

void PrintTo(const WarningCase &c, std::ostream *os) { *os << c.name; }

class RigWarnings : public testing::TestWithParam<WarningCase> {};

TEST_P(RigWarnings, SayWhatTheRiggerWouldFindLater) {
  Rig rig;
  GetParam().shape(rig);
  // The base choice mirrors and renames _L to _R; a case's `choose` then alters only what it is
  // about.
  run_test::Choices choices = run_test::mirrorLeftToRight();
  if (GetParam().choose) GetParam().choose(choices);
  sim::Host host(rig.scene, run_test::hostOptions(choices));
  // Ends the test on a failed run, before the summary and the panel's options are dereferenced
  // below.
  ASSERT_EQ(run_test::runServer(host), 0);
  // rig.scene serves from here on as the scene before the run and host.scene() as the one after
  // it; the warnings need both, since a counterpart counts when it was there before.
  const cli::BranchSummary summary = *cli::summarizeBranch(rig.scene, host.scene(), host.commands());
  // The choices are read back from the panel that the run showed, not taken from the script that
  // was fed to it.
  const rules::RunChoices chosen = *cli::chosenOptions(*host.panels().lastPanel());
  const std::vector<cli::Difference> differences =
      cli::findDifferences(sim::kNewestBuild, chosen, rig.scene, host.scene(), summary.clones);

  // Each warning is flattened to one line: the item's name in front, or "branch" when the warning
  // belongs to no single item. The comparison then covers item, text and order at once.
  std::vector<std::string> texts;
  for (const cli::RigWarning &warning : cli::rigWarnings(chosen, rig.scene, host.scene(), summary, differences))
    texts.push_back((warning.item ? *warning.item + ": " : std::string("branch: ")) + warning.text);
  EXPECT_EQ(texts, GetParam().warnings);
}

void nothing(Rig &) {}
// The name is the goal's own with _L turned into _R. Nothing links to the new object; its name
// alone brings the warning.
void counterpartGoal(Rig &rig) { rig.scene.add(Kind::Object, "FrontFoot_R_Goal", 0); }
// Channel 0 is the X position and 3, 4 and 5 are heading, pitch and bank. Angles go in as radians,
// while the warnings show degrees: 20 degrees set on channel 3 is reported as "heading 20".
void legAt(Rig &rig, int channel, double value) { rig.scene.find(rig.leg)->channels[channel].value = value; }
void copyGoals(run_test::Choices &c) { c.copyGoals = true; }
void stdClone(run_test::Choices &c) { c.actMode = "StdClone"; }

const std::string kKeptGoal =
    "FrontFoot_R: FrontFoot_R's goal is FrontFoot_L_Goal, its source's, while FrontFoot_R_Goal was in the scene "
    "before the run";

// The plane cases move Leg_L by one channel at a time. X 0.3, heading 20 and bank -5 each bring
// the warning; pitch 30 and heading 180 bring none, nor does X 0.3 under StdClone, where nothing
// is mirrored. The last case takes Toe_R from the mesh's maps, so only the toe's clone falls back
// to its source's map.
INSTANTIATE_TEST_SUITE_P(
    Cases, RigWarnings,
    testing::Values(
        WarningCase{"NoneForARigInOrder", nothing, nullptr, {}},
        WarningCase{"AGoalWhoseCounterpartIsThere", counterpartGoal, nullptr, {kKeptGoal}},
        WarningCase{"ACopiedGoalBesideItsCounterpart", counterpartGoal, copyGoals,
                    {"FrontFoot_R: FrontFoot_R's goal is a new copy of FrontFoot_L_Goal, while FrontFoot_R_Goal was "
                     "in the scene before the run"}},
        WarningCase{"ATargetToo",
                    [](Rig &rig) {
                      counterpartGoal(rig);
                      // Foot and toe now both lead to the same outside object, one by goal and one
                      // by target. Each clone gets its own warning, the foot's first.
                      rig.scene.find(rig.toe)->target = rig.goal;
                    },
                    nullptr,
                    {kKeptGoal, "Toe_R: Toe_R's target is FrontFoot_L_Goal, its source's, while FrontFoot_R_Goal was "
                                "in the scene before the run"}},
        // A counterpart of another kind counts too; a copy number is dropped first.
        WarningCase{"ACounterpartOfAnyKindAfterTheCopyNumber",
                    [](Rig &rig) {
                      // Dropping " (2)" leaves FrontFoot_L_Goal, which is edited to
                      // FrontFoot_R_Goal. That name belongs to a light here, and the warning comes
                      // all the same.
                      rig.scene.find(rig.goal)->name = "FrontFoot_L_Goal (2)";
                      rig.scene.add(Kind::Light, "FrontFoot_R_Goal", 0);
                    },
                    nullptr,
                    {"FrontFoot_R: FrontFoot_R's goal is FrontFoot_L_Goal (2), its source's, while FrontFoot_R_Goal "
                     "was in the scene before the run"}},
        // A bone of the branch is left to the links that follow the clones.
        WarningCase{"NoneForABoneOfTheBranch",
                    [](Rig &rig) {
                      // Toe_R is the edited name of the goal Toe_L and is already taken, as in the
                      // cases above. Still no warning is due, because Toe_L is in the branch and
                      // is cloned along with the foot.
                      rig.scene.add(Kind::Bone, "Toe_R", rig.leg);
                      rig.scene.find(rig.foot)->goal = rig.toe;
                    },
                    nullptr, {}},
        WarningCase{"AParentOffTheMirrorPlane", [](Rig &rig) { legAt(rig, 0, 0.3); }, nullptr,
                    {"branch: the branch of FrontFoot_L hangs from Leg_L, which is off the mirror plane (world X 0.3, "
                     "heading 0, bank 0): the clones are mirrored inside Leg_L and stay on its side"}},
        WarningCase{"AParentTurnedOffIt", [](Rig &rig) { legAt(rig, 3, sim::degreesToRadians(20.0)); }, nullptr,
                    {"branch: the branch of FrontFoot_L hangs from Leg_L, which is off the mirror plane (world X 0, "
                     "heading 20, bank 0): the clones are mirrored inside Leg_L and stay on its side"}},
        WarningCase{"AParentBankedOffIt", [](Rig &rig) { legAt(rig, 5, sim::degreesToRadians(-5.0)); }, nullptr,
                    {"branch: the branch of FrontFoot_L hangs from Leg_L, which is off the mirror plane (world X 0, "
                     "heading 0, bank -5): the clones are mirrored inside Leg_L and stay on its side"}},
        // Pitch, and a heading of half a turn, leave a frame its own mirror image.
        WarningCase{"APitchedParentStaysOnIt", [](Rig &rig) { legAt(rig, 4, sim::degreesToRadians(30.0)); },
                    nullptr, {}},
        WarningCase{"AParentTurnedHalfATurnStaysOnIt", [](Rig &rig) { legAt(rig, 3, sim::degreesToRadians(180.0)); },
                    nullptr, {}},
        WarningCase{"NoPlaneInStdClone", [](Rig &rig) { legAt(rig, 0, 0.3); }, stdClone, {}},
        WarningCase{"AWeightMapOfTheSourcesSide",
                    [](Rig &rig) { rig.scene.items[0].weightMaps = {"FrontFoot_L", "FrontFoot_R", "Toe_L"}; },
                    nullptr, {"Toe_R: Toe_R keeps its source's weight map \"Toe_L\": no mesh has a map \"Toe_R\""}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
