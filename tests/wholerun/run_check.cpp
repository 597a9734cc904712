// The run as a whole: which new bones are the clones of which sources (the
// walk), the scene around them, then every rule of every clone and copy.
#include "run_check.h"

#include <set>

#include "rules/clone_rules.h"
#include "contract/build_thresholds.h"

namespace wholerun {

namespace {

using sim::Item;

// Depth of the deepest clones: the walk recurses while the depth is 511 or
// less, so it writes at most level 512.
constexpr int kDeepestLevel = 512;

// The source bones in the order the walk clones them: depth first,
// pre-order, bone children only, nothing below a non-bone child.
void walkBranch(const sim::Scene &scene, const Item &parent, int level, std::vector<const Item *> &out) {
  for (const Item &child : scene.items) {
    if (child.parent != parent.id || child.kind != sim::Kind::Bone) continue;
    out.push_back(&child);
    if (level < kDeepestLevel) walkBranch(scene, child, level + 1, out);
  }
}

// A rule's comparisons held to the rules: the clone keeps the exemption's
// value where one applies, else it holds what the mode makes of its
// source's.  Each comparison notes the name it was made under.
class RuleFindings : public rules::Findings {
 public:
  RuleFindings(std::vector<Mismatch> &out, std::set<std::string> *compared, const char *rule, const std::string &item)
      : Findings(true), out_(out), compared_(compared), rule_(rule), item_(item) {}

  void compare(const rules::Comparison &c) override {
    const char *rule = c.exemption != nullptr ? c.exemption->rule : rule_;
    if (compared_ != nullptr) compared_->insert(rule);
    const std::string what = c.what.text();
    if (c.exemption != nullptr) {
      if (!rules::matches(rules::Carried::Exact, c.kept, c.actual))
        out_.push_back({rule, item_,
                        what + ": expected " + rules::valueText(c.kept) + " (kept, bit for bit), got " +
                            rules::valueText(c.actual)});
    } else if (!rules::matches(c.how, c.expected, c.actual, c.bound)) {
      out_.push_back({rule, item_,
                      what + ": expected " + rules::valueText(c.expected) + " (" + rules::carriedBound(c.how) +
                          "), got " + rules::valueText(c.actual)});
    }
  }

 private:
  std::vector<Mismatch> &out_;
  std::set<std::string> *compared_;
  const char *rule_;
  const std::string &item_;
};

void checkScene(const RigCase &rig, const RunOutcome &outcome, std::vector<Mismatch> &out) {
  const sim::Scene &before = rig.scene;
  const sim::Scene &after = outcome.scene;
  if (outcome.result != 0) out.push_back({"run", "activate", "gave " + std::to_string(outcome.result)});
  for (const sim::Message &message : outcome.messages)
    if (message.type != sim::Message::Type::Question)
      out.push_back({"run", "message", "the run showed \"" + message.text + "\""});
  for (const sim::CommandRecord &record : outcome.commands)
    if (!record.accepted) out.push_back({"commands accepted", record.line, record.error});
  // Every item that was there is as it was: the run only adds items.
  for (std::size_t i = 0; i < before.items.size(); ++i) {
    if (i >= after.items.size() || after.items[i].id != before.items[i].id) {
      out.push_back({"sources unchanged", before.items[i].name, "the item is gone"});
      break;
    }
    if (!(after.items[i] == before.items[i]))
      out.push_back({"sources unchanged", before.items[i].name, "the run changed the item"});
  }
  if (after.dynamicUpdate != before.dynamicUpdate)
    out.push_back({"modes restored", "dynamic update", std::to_string(after.dynamicUpdate)});
  if (after.parentInPlace != before.parentInPlace) out.push_back({"modes restored", "parent in place", ""});
  const bool ikOff = before.ikEnabled && rig.build >= tarvelo::kBuildIkQuestion;
  if (after.ikEnabled != (before.ikEnabled && !ikOff))
    out.push_back({"modes restored", "IK", ikOff ? "the run did not switch IK off" : "IK changed"});
}

void applyRules(std::span<const rules::CloneRule> table, rules::RuleContext &context, const Item &source,
                const Item &clone, const std::string &label, std::set<std::string> *compared,
                std::vector<Mismatch> &out) {
  for (const rules::CloneRule &rule : table) {
    RuleFindings findings(out, compared, rule.property, label);
    rule.check(context, source, clone, findings);
  }
}

}  // namespace

std::vector<Mismatch> checkRun(const RigCase &rig, const RunOutcome &outcome, std::set<std::string> *compared) {
  std::vector<Mismatch> out;
  checkScene(rig, outcome, out);
  const sim::Scene &before = rig.scene;
  const sim::Scene &after = outcome.scene;
  if (before.selection.empty()) return out;
  const Item *root = before.find(before.selection.back());
  if (root == nullptr) return out;

  std::vector<const Item *> sources{root};
  walkBranch(before, *root, 1, sources);
  std::vector<const Item *> clones;
  for (std::size_t i = before.items.size(); i < after.items.size(); ++i)
    if (after.items[i].kind == sim::Kind::Bone) clones.push_back(&after.items[i]);
  if (clones.size() != sources.size()) {
    out.push_back({"walk", root->name,
                   "expected " + std::to_string(sources.size()) + " clones, got " + std::to_string(clones.size())});
    return out;
  }

  std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;  // source bone, its clone
  for (std::size_t i = 0; i < sources.size(); ++i) pairs.emplace_back(sources[i]->id, clones[i]->id);
  rules::RuleContext context(rig.build, rig.choices, before, after, pairs);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const Item &source = *sources[i];
    const Item &clone = *clones[i];
    const std::string label = "clone " + clone.name + " of " + source.name;
    const std::uint64_t parent = i == 0 ? source.parent : context.cloneOf(source.parent);
    if (clone.parent != parent) out.push_back({"parent", label, "not under the clone of the source's parent"});
    applyRules(rules::boneRules(), context, source, clone, label, compared, out);
  }

  // Every new item besides the clones is a copy of a target or goal, made
  // for one link; each is compared with the item it copies.
  std::set<std::uint64_t> linked;
  for (const auto &[source, copy] : context.copies) {
    const Item *from = before.find(source);
    const Item *to = after.find(copy);
    if (!linked.insert(copy).second) {
      out.push_back({"one copy per link", to->name, "linked more than once"});
      continue;
    }
    applyRules(rules::copyRules(), context, *from, *to, "copy " + to->name + " of " + from->name, compared, out);
  }
  for (std::size_t i = before.items.size(); i < after.items.size(); ++i)
    if (after.items[i].kind != sim::Kind::Bone && linked.count(after.items[i].id) == 0)
      out.push_back({"one copy per link", after.items[i].name, "a new item that no clone links to"});
  return out;
}

std::string describe(const std::vector<Mismatch> &mismatches, std::size_t most) {
  std::string text;
  for (std::size_t i = 0; i < mismatches.size() && i < most; ++i)
    text += "  [" + mismatches[i].rule + "] " + mismatches[i].item + ": " + mismatches[i].detail + "\n";
  if (mismatches.size() > most) text += "  ... and " + std::to_string(mismatches.size() - most) + " more\n";
  return text;
}

}  // namespace wholerun
