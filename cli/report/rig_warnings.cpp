#include "cli/report/rig_warnings.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "cli/text/display_text.h"
#include "cli/text/number_text.h"
#include "rules/clone_rules.h"
#include "rules/name_rule.h"
#include "sim/scene/world_position.h"

namespace cli {

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.141592653589793;

// How far the axes lie from their mirror image across X: M R M with
// M = diag(-1, 1, 1) differs from R in the X axis's y and z and in the x
// of the others.
double mirrorDeviation(const sim::Axes &axes) {
  return std::max({std::fabs(axes[0][1]), std::fabs(axes[0][2]), std::fabs(axes[1][0]), std::fabs(axes[2][0])});
}

// The root source's parent off the mirror plane: its world origin off X = 0,
// or its world axes not their own mirror image (a heading or bank other
// than 0 or 180 degrees).  Its clones are mirrored inside it.
std::optional<RigWarning> planeWarning(const sim::Scene &before, const sim::Item &root) {
  const sim::Item *parent = before.find(root.parent);
  if (parent == nullptr) return std::nullopt;
  const sim::Vec3 position = sim::worldPosition(before, *parent, before.time);
  const sim::Axes axes = sim::worldAxes(before, *parent, before.time);
  if (std::fabs(position[0]) <= kMirrorPlaneTolerance && mirrorDeviation(axes) <= kMirrorPlaneTolerance)
    return std::nullopt;
  const sim::Vec3 angles = sim::anglesOfAxes(axes);
  const std::string name = displayText(parent->name);
  return RigWarning{std::nullopt, "the branch of " + displayText(root.name) + " hangs from " + name +
                                      ", which is off the mirror plane (world X " + numberText(position[0]) +
                                      ", heading " + numberText(angles[0] * kDegreesPerRadian) + ", bank " +
                                      numberText(angles[2] * kDegreesPerRadian) +
                                      "): the clones are mirrored inside " + name + " and stay on its side"};
}

// The bones of the branch, cloned or not, entered when a link first asks,
// so that a branch without links costs none.
class BranchBones {
 public:
  explicit BranchBones(const BranchSummary &summary) : summary_(summary) {}

  bool contains(std::uint64_t id) {
    if (ids_.empty()) {
      ids_.reserve(summary_.clones.size() + summary_.missed.size());
      for (const auto &[source, clone] : summary_.clones) ids_.insert(source);
      for (const BranchSummary::Missed &missed : summary_.missed) ids_.insert(missed.id);
    }
    return ids_.count(id) != 0;
  }

 private:
  const BranchSummary &summary_;
  std::unordered_set<std::uint64_t> ids_;
};

// A link to an item outside the branch whose name the edit turns into the
// name of an item that was in the scene: the rigger meant that one.
std::optional<RigWarning> linkWarning(const rules::RunChoices &chosen, const sim::Scene &before, BranchBones &branch,
                                      const sim::Item &clone, const char *what, std::uint64_t sourceLink,
                                      std::uint64_t cloneLink) {
  if (sourceLink == 0 || branch.contains(sourceLink)) return std::nullopt;
  const sim::Item *linked = before.find(sourceLink);
  if (linked == nullptr) return std::nullopt;
  const std::optional<std::string> counterpart = rules::editedName(rules::withoutCopyNumber(linked->name), chosen);
  if (!counterpart || *counterpart == linked->name || !before.nameTaken(*counterpart)) return std::nullopt;
  const sim::Item *kept = before.find(cloneLink);
  if (kept != nullptr && kept->name == *counterpart) return std::nullopt;
  const bool copied = cloneLink != 0 && kept == nullptr;
  const std::string name = displayText(linked->name);
  return RigWarning{clone.name, displayText(clone.name) + "'s " + what + " is " +
                                    (copied ? "a new copy of " + name : name + ", its source's") + ", while " +
                                    displayText(*counterpart) + " was in the scene before the run"};
}

}  // namespace

std::vector<RigWarning> rigWarnings(const rules::RunChoices &chosen, const sim::Scene &before,
                                    const sim::Scene &after, const BranchSummary &summary,
                                    const std::vector<Difference> &differences) {
  std::vector<RigWarning> warnings;
  if (summary.clones.empty()) return warnings;
  const sim::Item *root = before.find(summary.clones.front().first);
  if (chosen.mirror && root != nullptr)
    if (std::optional<RigWarning> warning = planeWarning(before, *root)) warnings.push_back(std::move(*warning));

  BranchBones branch(summary);
  for (const auto &[sourceId, cloneId] : summary.clones) {
    const sim::Item *source = before.find(sourceId);
    // Most sources link to nothing: their clones are not looked at.
    if (source == nullptr || (source->target == 0 && source->goal == 0)) continue;
    const sim::Item *clone = after.find(cloneId);
    if (clone == nullptr) continue;
    for (const auto &[what, sourceLink, cloneLink] :
         {std::tuple{"target", source->target, clone->target}, std::tuple{"goal", source->goal, clone->goal}})
      if (std::optional<RigWarning> warning = linkWarning(chosen, before, branch, *clone, what, sourceLink, cloneLink))
        warnings.push_back(std::move(*warning));
  }

  for (const Difference &d : differences) {
    if (d.cause != &rules::sourcesOwnMap()) continue;
    warnings.push_back({d.clone, displayText(d.clone) + " keeps its source's weight map " +
                                     differenceValueText(d.cloneValue, false) + ": no mesh has a map " +
                                     differenceValueText(d.expected, false)});
  }
  return warnings;
}

}  // namespace cli
