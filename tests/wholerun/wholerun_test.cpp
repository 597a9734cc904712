// The whole-run check: thousands of generated rigs, each run through the
// plug-in and the simulated host, every clone its source's copy or mirror
// image by the rules of rules/clone_rules.cpp.  A failing rig is reported with
// its seed, the smallest rig that still fails the same rule, and what
// differs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "rig_generator.h"
#include "rig_print.h"
#include "rig_run.h"
#include "rig_shrinker.h"
#include "rules/clone_rules.h"
#include "run_check.h"

namespace wholerun {
namespace {

std::uint64_t fromEnvironment(const char *name, std::uint64_t fallback) {
  const char *text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 0);
}

// Failing rigs reported in full (shrunk); the others are listed by seed.
constexpr std::size_t kShrunkReports = 2;

// Enough rigs to meet every rule of the table off its exemption.
constexpr std::uint64_t kRigsThatMeetEveryRule = 200;

bool failsRule(const RigCase &rig, const std::string &rule) {
  for (const Mismatch &m : checkRun(rig, runRig(rig)))
    if (m.rule == rule) return true;
  return false;
}

TEST(WholeRun, EveryCloneIsItsSourcesCopyOrMirrorImage) {
  const std::uint64_t rigs = fromEnvironment("TARVELO_WHOLERUN_RIGS", TARVELO_WHOLERUN_RIGS);
  const std::uint64_t first = fromEnvironment("TARVELO_WHOLERUN_SEED", 1);
  std::vector<std::uint64_t> failed;
  std::map<std::string, std::size_t> byRule;
  std::string reports;
  std::set<std::string> compared;
  std::size_t shrunk = 0;
  for (std::uint64_t seed = first; seed < first + rigs; ++seed) {
    const RigCase rig = generateRig(seed);
    const std::vector<Mismatch> mismatches = checkRun(rig, runRig(rig), &compared);
    if (mismatches.empty()) continue;
    failed.push_back(seed);
    std::set<std::string> failedRules;
    for (const Mismatch &m : mismatches) failedRules.insert(m.rule);
    for (const std::string &rule : failedRules) ++byRule[rule];
    // The rule a report is shrunk for: the first that failed, or the one
    // TARVELO_WHOLERUN_RULE names.
    const char *chosen = std::getenv("TARVELO_WHOLERUN_RULE");
    const std::string rule = chosen != nullptr && *chosen != '\0' ? chosen : mismatches.front().rule;
    if (failedRules.count(rule) == 0 || ++shrunk > kShrunkReports) continue;
    const RigCase smallest = shrinkRig(rig, [&rule](const RigCase &c) { return failsRule(c, rule); });
    reports += "\nseed " + std::to_string(seed) + " fails [" + rule + "]; replay with TARVELO_WHOLERUN_SEED=" +
               std::to_string(seed) + " TARVELO_WHOLERUN_RIGS=1\n" + describe(mismatches, 12) +
               "smallest rig that still fails [" + rule + "]:\n" + describeRig(smallest) +
               describe(checkRun(smallest, runRig(smallest)));
  }
  // A run of many rigs meets every rule off its exemption: the generator
  // reaches every branch of the table.
  if (rigs >= kRigsThatMeetEveryRule) {
    for (std::span<const rules::CloneRule> table : {rules::boneRules(), rules::copyRules()})
      for (const rules::CloneRule &rule : table)
        EXPECT_EQ(compared.count(rule.property), 1u) << "no rig met the rule [" << rule.property << "]";
  }
  if (failed.empty()) return;
  std::string summary = std::to_string(failed.size()) + " of " + std::to_string(rigs) + " rigs failed; by rule:\n";
  for (const auto &[rule, count] : byRule) summary += "  " + rule + ": " + std::to_string(count) + "\n";
  summary += "seeds:";
  for (std::size_t i = 0; i < failed.size() && i < 30; ++i) summary += " " + std::to_string(failed[i]);
  ADD_FAILURE() << summary << "\n" << reports;
}

}  // namespace
}  // namespace wholerun
