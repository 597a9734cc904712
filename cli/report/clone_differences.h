// Where a run's clones are not what the run's mode makes of their sources
// (copied as they are, or mirrored across X), by the clone rules of rules/,
// each difference with its cause where an exemption of the rules explains
// the value the clone holds: a pose without the keys at other times, a
// weight map of the source's side, a name the edit left, a setting of a
// new bone, the keys of a copied goal that could not be mirrored.
#ifndef TARVELO_CLI_CLONE_DIFFERENCES_H
#define TARVELO_CLI_CLONE_DIFFERENCES_H

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "rules/clone_rules.h"
#include "rules/run_choices.h"
#include "sim/scene/scene.h"

namespace cli {

struct Difference {
  std::string clone;    // the clone's or copy's name
  std::string source;   // its source's
  bool copy = false;    // a copy of a target or goal item, not a clone bone
  std::string property;
  bool angle = false;   // the numbers are angles, in radians
  rules::Value sourceValue;
  rules::Value expected;  // what the mode makes of the source's value; null where none can be named
  rules::Value cloneValue;
  const rules::Exemption *cause = nullptr;  // null: no known cause
};

// Every difference of the clones, given as (source, clone) in the order of
// the walk, and of the copies of targets and goals they link to, in that
// order.
std::vector<Difference> findDifferences(unsigned build, const rules::RunChoices &choices, const sim::Scene &before,
                                        const sim::Scene &after,
                                        const std::vector<std::pair<std::uint64_t, std::uint64_t>> &clones);

// "differences: ..." and the differences grouped by cause, each group with
// how many clones it concerns and its first differences; the groups in the
// order their first difference was found, the unknown cause last.  The
// differences of one clone stand together, as findDifferences gives them.
void printDifferences(std::ostream &out, const std::vector<Difference> &differences);

// A value in a few words, angles in degrees: "0.25", "-30", "on", "\"Arm_R\"",
// "none", keys as "[1 s: 30, 2 s: -45]".
std::string differenceValueText(const rules::Value &value, bool angle);

}  // namespace cli

#endif
