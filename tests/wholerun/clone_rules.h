// The rules by which a clone is its source's copy or mirror image: one row
// per property the plug-in copies, saying how it is compared (and with
// what tolerance) and when the clone is instead expected to keep the value
// a new item has, because the plug-in knowingly sends nothing for it.
#ifndef TARVELO_WHOLERUN_CLONE_RULES_H
#define TARVELO_WHOLERUN_CLONE_RULES_H

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "rig_case.h"
#include "sim/scene/scene.h"

namespace wholerun {

struct Mismatch;

// What the rules see of one run.
struct RuleContext {
  const RigCase &rig;
  const sim::Scene &before;
  const sim::Scene &after;
  std::vector<std::string> weightMaps;              // the scene's weight map names, in list order
  std::map<std::uint64_t, std::uint64_t> cloneOf;   // source bone -> its clone
  // Links to copies met while checking bones, checked as copies after them.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> copies;  // (source item, copy)
  // The names under which comparisons were made, exemptions included, so
  // that a long run can show that every rule was met off its exemption.
  std::set<std::string> *compared = nullptr;
};

// One comparison's findings go here; the rule's name is added by the caller.
class Findings {
 public:
  Findings(std::vector<Mismatch> &out, std::set<std::string> *compared, const char *rule, std::string item)
      : out_(out), compared_(compared), rule_(rule), item_(std::move(item)) {}
  // Every comparison says so before it compares.
  void comparing() {
    if (compared_ != nullptr) compared_->insert(rule_);
  }
  void fail(const std::string &detail);
  // The comparisons that follow come under another name, such as an
  // exemption's.
  void rename(const char *rule) { rule_ = rule; }

 private:
  std::vector<Mismatch> &out_;
  std::set<std::string> *compared_;
  const char *rule_;
  std::string item_;
};

using RuleCheck = void (*)(RuleContext &, const sim::Item &source, const sim::Item &clone, Findings &);

struct CloneRule {
  const char *property;    // what is compared
  const char *comparison;  // how, with the tolerance
  const char *newValue;    // when the clone keeps the new item's value, and why ("" never)
  RuleCheck check;
};

// Rules of a clone bone and of a copied target or goal item.
std::span<const CloneRule> boneRules();
std::span<const CloneRule> copyRules();

}  // namespace wholerun

#endif
