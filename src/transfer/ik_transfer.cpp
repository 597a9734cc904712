#include "transfer/ik_transfer.h"

#include "naming/command_line.h"
#include "naming/real_text.h"
#include "contract/build_thresholds.h"
#include "run/option_word.h"
#include "run/send_command.h"
#include "transfer/controller_transfer.h"

namespace tarvelo {
namespace {

// The goal strength of a new item, which needs no command.
constexpr double kDefaultGoalStrength = 1.0;

// The goal strength is taken at time 0 whatever the run's current time.
constexpr double kGoalStrengthTime = 0.0;

// The IK switches and the goal strength, which mean something only for a
// bone that has a goal.  "FullTimeIK" flips the switch: a new bone has it
// off below kBuildAllAxes and on from there.
void copyGoalSettings(const CommandSink &sink, const RunContext &run, ItemId source) noexcept {
  const ItemInfoService &items = *run.itemInfo;
  const unsigned flags = items.itemFlags(source);
  const bool fullTime = (flags & ITEM_FLAG_FULL_TIME_IK) != 0;
  const bool newBoneFullTime = run.buildNumber >= kBuildAllAxes;
  if (fullTime != newBoneFullTime) sendCommand(sink, "FullTimeIK");
  if (flags & ITEM_FLAG_MATCH_GOAL_ORIENTATION) sendCommand(sink, "MatchGoalOrientation");
  if (flags & ITEM_FLAG_KEEP_GOAL_WITHIN_REACH) sendCommand(sink, "KeepGoalWithinReach");
  // The table asked for below kBuildItemInfo5 gives the strength without a
  // time; version 5 asks for one.
  const double strength = run.buildNumber >= kBuildItemInfo5 ? items.goalStrength.atTime(source, kGoalStrengthTime)
                                                             : items.goalStrength.untimed(source);
  if (!(strength == kDefaultGoalStrength))
    sendCommand(sink, FixedLine("GoalStrength").reals(&strength, 1, kRealDigitsDefault).text());
}

// Links the clone to the source's target or goal `linked`: to the clone of
// a bone of the branch (waiting while it is not made), to anything else as
// the run's resolver gives it.
void linkClone(const CommandSink &sink, RunContext &run, ItemId clone, ItemId linked, LinkKind kind) noexcept {
  if (const BranchBone bone = run.branchClones.find(linked); bone.ofBranch()) {
    if (bone.clone == nullptr) return run.branchClones.wait(clone, linked, bone, kind);
    return sendLinkLine(sink, kind, bone.clone);
  }
  const std::uint32_t option = kind == LinkKind::Target ? kOptionCopyTargets : kOptionCopyGoals;
  sendLinkLine(sink, kind, run.linkedItemResolver(sink, run, linked, option, clone));
}

}  // namespace

void sendLinkLine(const CommandSink &sink, LinkKind kind, ItemId item) noexcept {
  sendCommand(sink, FixedLine(kind == LinkKind::Target ? "TargetItem" : "GoalItem").item(item).text());
}

void copyIkSettings(const CommandSink &sink, RunContext &run, ItemId source, ItemId clone) noexcept {
  const ItemInfoService &items = *run.itemInfo;
  const ItemId target = items.targetOf(source);
  if (target != nullptr) linkClone(sink, run, clone, target, LinkKind::Target);
  const ItemId goal = items.goalOf(source);
  if (goal != nullptr) {
    linkClone(sink, run, clone, goal, LinkKind::Goal);
    copyGoalSettings(sink, run, source);
  }
  copyControllers(sink, items, source, run.buildNumber);
  run.axisLockCopier(sink, items, source, clone);
}

}  // namespace tarvelo
