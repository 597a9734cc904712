// The comparison of a run's result with its rig: every clone bone against
// its source, every copied target or goal against the item it copies, and
// the scene around them.  The rules, each a property with how it is
// compared and when the clone keeps a new item's value instead, are the
// table in rules/clone_rules.cpp.
#ifndef TARVELO_WHOLERUN_RUN_CHECK_H
#define TARVELO_WHOLERUN_RUN_CHECK_H

#include <set>
#include <string>
#include <vector>

#include "rig_case.h"
#include "rig_run.h"

namespace wholerun {

struct Mismatch {
  std::string rule;    // the rule's property, as the table names it
  std::string item;    // which clone, copy or item
  std::string detail;  // expected and actual values
};

// `compared`, when given, collects the names of the rules (and of their
// exemptions) under which comparisons were made.
std::vector<Mismatch> checkRun(const RigCase &rig, const RunOutcome &outcome,
                               std::set<std::string> *compared = nullptr);

// One line per mismatch.
std::string describe(const std::vector<Mismatch> &mismatches, std::size_t most = 40);

}  // namespace wholerun

#endif
