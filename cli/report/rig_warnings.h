// What a rigger would otherwise find later in a run's clones, said as
// warnings beside the differences:
// - a clone linked to an item outside the branch whose name the edit turns
//   into the name of an item that is in the scene (FrontFoot_R keeps
//   FrontFoot_L_Goal although FrontFoot_R_Goal exists; with "make Goal" a
//   second FrontFoot_R_Goal is made);
// - in X Mirror, a branch that hangs from a parent off the mirror plane:
//   the clones are mirrored inside that parent, so they stay on its side;
// - a clone that kept its source's own weight map, no mesh having a map of
//   the derived name.
#ifndef TARVELO_CLI_RIG_WARNINGS_H
#define TARVELO_CLI_RIG_WARNINGS_H

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/report/clone_differences.h"
#include "cli/report/run_summary.h"
#include "rules/run_choices.h"
#include "sim/scene/scene.h"

namespace cli {

struct RigWarning {
  std::optional<std::string> item;  // the clone it is about; none for the branch as a whole
  std::string text;                 // names shown as displayText shows them
};

// A parent whose world position X, or the deviation of whose world axes
// from their mirror image, is beyond this is off the mirror plane.
inline constexpr double kMirrorPlaneTolerance = 1e-6;

// The warnings of a run on `before` that left `after`, in this order: the
// branch's parent; the links, per clone in the order of the walk its
// target, then its goal; the weight maps in the order of the walk.
// `differences` are the run's, as findDifferences gives them.  Names are
// looked up through the scene's index.
std::vector<RigWarning> rigWarnings(const rules::RunChoices &chosen, const sim::Scene &before,
                                    const sim::Scene &after, const BranchSummary &summary,
                                    const std::vector<Difference> &differences);

}  // namespace cli

#endif
