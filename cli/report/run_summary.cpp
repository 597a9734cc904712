// Matching the branch's bones to their clones.
//
// The plug-in makes the clones depth first, each as the newest child bone
// of its parent's clone, and leaves a group of siblings at the first clone
// it cannot find.  So the new bones under a parent's clone, in the order
// they were made, are the clones of the first of that parent's child bones,
// in child order; the first child without one is the bone whose clone
// failed, and the rest of the group was not reached.
#include "cli/report/run_summary.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "cli/text/display_text.h"
#include "cli/scene/tree_print.h"

namespace cli {

namespace {

using Children = std::unordered_map<std::uint64_t, std::vector<std::uint64_t>>;
using Why = BranchSummary::Why;

class BranchWalk {
 public:
  BranchWalk(const sim::Scene &before, const sim::Scene &after, const std::vector<sim::CommandRecord> &commands)
      : before_(before) {
    std::unordered_set<std::uint64_t> old;
    for (const sim::Item &item : before.items) {
      old.insert(item.id);
      if (item.kind == sim::Kind::Bone) boneChildren_[item.parent].push_back(item.id);
    }
    for (const sim::Item &item : after.items) {
      if (item.kind == sim::Kind::Bone && old.count(item.id) == 0) {
        newBones_[item.parent].push_back(item.id);
        made_.push_back(&item);
      }
    }
    for (const sim::CommandRecord &record : commands) {
      if (!record.accepted && isCreationLine(record.line)) refusedCreations_.push_back(&record);
    }
  }

  BranchSummary run(const sim::Item &root, const sim::Scene &after) {
    summary_.rootName = root.name;
    const std::vector<std::uint64_t> &rootClones = childrenIn(newBones_, root.parent);
    if (!rootClones.empty()) {
      cloned(root.id, rootClones.front());
      walk(root.id, rootClones.front(), 1);
    } else {
      failed(root, std::nullopt);
      leaveBelow(root.id, Why::NotReached);
    }
    summary_.branchBones = summary_.cloned + summary_.missed.size();
    std::unordered_set<std::uint64_t> clones;
    for (const auto &pair : summary_.clones) clones.insert(pair.second);
    for (const sim::Item *item : made_) {
      if (clones.count(item->id) != 0) continue;
      const sim::Item *parent = after.find(item->parent);
      summary_.unfinished.push_back({item->id, item->name, parent != nullptr ? parent->name : std::string()});
    }
    return std::move(summary_);
  }

 private:
  static const std::vector<std::uint64_t> &childrenIn(const Children &children, std::uint64_t parent) {
    static const std::vector<std::uint64_t> kNone;
    auto found = children.find(parent);
    return found == children.end() ? kNone : found->second;
  }

  void cloned(std::uint64_t source, std::uint64_t clone) {
    ++summary_.cloned;
    summary_.clones.emplace_back(source, clone);
  }

  void miss(std::uint64_t id, Why why, std::string detail = {}) {
    const sim::Item *item = before_.find(id);
    summary_.missed.push_back({id, item != nullptr ? item->name : std::string(), why, std::move(detail)});
  }

  // Why the bone's own clone was not made, as far as the log shows.
  void failed(const sim::Item &bone, std::optional<Why> known) {
    if (bone.name.find_first_of("\r\n") != std::string::npos) return miss(bone.id, Why::LineBreak);
    if (known) return miss(bone.id, *known);
    if (nextRefused_ < refusedCreations_.size()) {
      const sim::CommandRecord &record = *refusedCreations_[nextRefused_++];
      return miss(bone.id, Why::Refused, "\"" + displayText(record.line) + "\": " + displayText(record.error));
    }
    miss(bone.id, Why::NotFound);
  }

  // Every bone below `parent` through bones, without its clone.
  void leaveBelow(std::uint64_t parent, Why why) {
    std::vector<std::uint64_t> stack(childrenIn(boneChildren_, parent).rbegin(), childrenIn(boneChildren_, parent).rend());
    while (!stack.empty()) {
      const std::uint64_t id = stack.back();
      stack.pop_back();
      miss(id, why);
      const std::vector<std::uint64_t> &below = childrenIn(boneChildren_, id);
      stack.insert(stack.end(), below.rbegin(), below.rend());
    }
  }

  // The child bones of `source`, at `depth` below the root source, whose
  // clones belong under `clone`.  Recurses only along cloned bones, at
  // most as deep as the plug-in's walk.
  void walk(std::uint64_t source, std::uint64_t clone, std::size_t depth) {
    const std::vector<std::uint64_t> &children = childrenIn(boneChildren_, source);
    const std::vector<std::uint64_t> &clones = childrenIn(newBones_, clone);
    for (std::size_t i = 0; i < children.size(); ++i) {
      const std::uint64_t child = children[i];
      if (depth > kWalkDepthLimit) {
        miss(child, Why::TooDeep);
        leaveBelow(child, Why::TooDeep);
      } else if (i < clones.size()) {
        cloned(child, clones[i]);
        walk(child, clones[i], depth + 1);
      } else {
        if (i == clones.size()) {
          failed(*before_.find(child), std::nullopt);
        } else {
          miss(child, Why::NotReached);
        }
        leaveBelow(child, Why::NotReached);
      }
    }
  }

  const sim::Scene &before_;
  Children boneChildren_;
  Children newBones_;
  std::vector<const sim::Item *> made_;  // the new bones, in the order they were made
  std::vector<const sim::CommandRecord *> refusedCreations_;
  std::size_t nextRefused_ = 0;
  BranchSummary summary_;
};

std::string bones(std::size_t count) { return std::to_string(count) + (count == 1 ? " bone" : " bones"); }

std::string reasonOf(Why why) {
  switch (why) {
    case Why::LineBreak:
      return "its name holds a line break, and the plug-in sends no command line that holds one";
    case Why::Refused:
      return "the host refused its creation line ";
    case Why::NotFound:
      return "no new bone was found as its clone after its creation commands";
    case Why::NotReached:
      return "not reached: the plug-in leaves the rest of a group of siblings when one clone fails, and what lies "
             "below a bone it did not clone";
    case Why::TooDeep:
      break;
  }
  return "more than " + std::to_string(kWalkDepthLimit) + " levels below the root source, deeper than the plug-in's walk goes";
}

// The bones left for one shared reason, a few of them by name.
void printGroup(std::ostream &out, const BranchSummary &summary, Why why) {
  constexpr std::size_t kNamesShown = 5;
  std::size_t count = 0;
  std::string names;
  for (const BranchSummary::Missed &missed : summary.missed) {
    if (missed.why != why) continue;
    if (count < kNamesShown) names += (count == 0 ? "" : ", ") + displayText(missed.name);
    ++count;
  }
  if (count == 0) return;
  out << "  " << bones(count) << ' ' << reasonOf(why) << ": " << names;
  if (count > kNamesShown) out << ", and " << count - kNamesShown << " more";
  out << '\n';
}

// Bones the run made that are no clone: left as the host made them.
void printUnfinished(std::ostream &out, const BranchSummary &summary) {
  for (const BranchSummary::Unfinished &bone : summary.unfinished) {
    out << "  made but not finished: " << displayText(bone.name) << " (" << itemIdText(bone.id) << ") under "
        << displayText(bone.parentName)
        << ": the run made this bone, but it is the clone of no bone of the branch and got no properties\n";
  }
}

}  // namespace

std::string missedReason(const BranchSummary::Missed &missed) { return reasonOf(missed.why) + missed.detail; }

bool isCreationLine(std::string_view line) {
  return line.starts_with("AddBone ") || line.starts_with("AddChildBone ");
}

std::size_t branchBoneCount(const sim::Scene &scene, const sim::Item &root) {
  std::size_t count = 0;
  std::vector<const sim::Item *> pending{&root};
  while (!pending.empty()) {
    const sim::Item *item = pending.back();
    pending.pop_back();
    ++count;
    for (const sim::Item *c = scene.firstChild(*item); c != nullptr; c = scene.nextChild(*item, *c))
      if (c->kind == sim::Kind::Bone) pending.push_back(c);
  }
  return count;
}

std::optional<BranchSummary> summarizeBranch(const sim::Scene &before, const sim::Scene &after,
                                             const std::vector<sim::CommandRecord> &commands) {
  if (before.selection.empty()) return std::nullopt;
  const sim::Item *root = before.find(before.selection.back());
  if (root == nullptr || root->kind != sim::Kind::Bone) return std::nullopt;
  return BranchWalk(before, after, commands).run(*root, after);
}

void printSummary(std::ostream &out, const BranchSummary &summary) {
  const std::string branch = "the branch of " + displayText(summary.rootName);
  if (summary.missed.empty()) {
    out << "summary: " << (summary.cloned == 1 ? "the one bone of " + branch + " was cloned"
                                               : "all " + bones(summary.cloned) + " of " + branch + " were cloned")
        << '\n';
    printUnfinished(out, summary);
    return;
  }
  out << "summary: partial: " << summary.cloned << " of " << bones(summary.branchBones) << " of " << branch
      << (summary.cloned == 1 ? " was" : " were") << " cloned; " << summary.missed.size()
      << (summary.missed.size() == 1 ? " was" : " were") << " not:\n";
  for (const BranchSummary::Missed &missed : summary.missed) {
    if (missed.why == Why::NotReached || missed.why == Why::TooDeep) continue;
    out << "  " << displayText(missed.name) << " (" << itemIdText(missed.id) << "): " << missedReason(missed) << '\n';
  }
  printGroup(out, summary, Why::NotReached);
  printGroup(out, summary, Why::TooDeep);
  printUnfinished(out, summary);
}

}  // namespace cli
