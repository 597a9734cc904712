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

#include "cli/text/display_text.h"
#include "cli/scene/tree_print.h"

namespace cli {

namespace {

using Why = BranchSummary::Why;

// The bones among the children of `parent` in `scene`, in child order,
// that `keep` takes: the branch's own bones in the scene before the run,
// the new ones in the scene after it.  Each step costs a look-up in the
// scene's index.
template <class Keep>
class BoneChildren {
 public:
  BoneChildren(const sim::Scene &scene, const sim::Item *parent, Keep keep)
      : scene_(scene), parent_(parent), keep_(keep), at_(parent != nullptr ? scene.firstChild(*parent) : nullptr) {
    settle();
  }
  const sim::Item *current() const { return at_; }
  void next() {
    at_ = scene_.nextChild(*parent_, *at_);
    settle();
  }

 private:
  void settle() {
    while (at_ != nullptr && !(at_->kind == sim::Kind::Bone && keep_(*at_))) at_ = scene_.nextChild(*parent_, *at_);
  }

  const sim::Scene &scene_;
  const sim::Item *parent_;
  Keep keep_;
  const sim::Item *at_;
};

// Every bone, and the bones of the scene after the run that the run made:
// it adds its items after those that were there, from `first` on.
struct AnyBone {
  bool operator()(const sim::Item &) const { return true; }
};
struct NewBone {
  const sim::Item *first;
  bool operator()(const sim::Item &bone) const { return &bone >= first; }
};

class BranchWalk {
 public:
  BranchWalk(const sim::Scene &before, const sim::Scene &after, const std::vector<sim::CommandRecord> &commands)
      : before_(before),
        after_(after),
        firstNew_(after.items.data() + std::min(before.items.size(), after.items.size())) {
    for (const sim::Item *item = firstNew_; item != after.items.data() + after.items.size(); ++item)
      if (item->kind == sim::Kind::Bone) made_.push_back(item);
    for (const sim::CommandRecord &record : commands) {
      if (!record.accepted && isCreationLine(record.line)) refusedCreations_.push_back(&record);
    }
  }

  BranchSummary run(const sim::Item &root) {
    summary_.rootName = root.name;
    // The root's clone is the first new bone beside the root.
    const sim::Item *rootClone = nullptr;
    if (const sim::Item *parent = after_.find(root.parent); parent != nullptr) {
      rootClone = newBones(parent).current();
    } else {
      for (const sim::Item *item : made_)
        if (item->parent == root.parent) {
          rootClone = item;
          break;
        }
    }
    if (rootClone != nullptr) {
      cloned(root.id, rootClone->id);
      walk(root, *rootClone, 1);
    } else {
      failed(root, std::nullopt);
      leaveBelow(root, Why::NotReached);
    }
    summary_.branchBones = summary_.cloned + summary_.missed.size();
    std::vector<bool> isClone(after_.items.size());
    for (const auto &pair : summary_.clones) isClone[placeInAfter(*after_.find(pair.second))] = true;
    for (const sim::Item *item : made_) {
      if (isClone[placeInAfter(*item)]) continue;
      const sim::Item *parent = after_.find(item->parent);
      summary_.unfinished.push_back({item->id, item->name, parent != nullptr ? parent->name : std::string()});
    }
    return std::move(summary_);
  }

 private:
  std::size_t placeInAfter(const sim::Item &item) const { return static_cast<std::size_t>(&item - after_.items.data()); }

  // The branch's bones under a bone of the scene before the run, and the
  // new bones under an item of the scene after it.
  BoneChildren<AnyBone> bonesBelow(const sim::Item &bone) const { return {before_, &bone, AnyBone{}}; }
  BoneChildren<NewBone> newBones(const sim::Item *parent) const { return {after_, parent, NewBone{firstNew_}}; }

  void cloned(std::uint64_t source, std::uint64_t clone) {
    ++summary_.cloned;
    summary_.clones.emplace_back(source, clone);
  }

  void miss(const sim::Item &bone, Why why, std::string detail = {}) {
    summary_.missed.push_back({bone.id, bone.name, why, std::move(detail)});
  }

  // Why the bone's own clone was not made, as far as the log shows.
  void failed(const sim::Item &bone, std::optional<Why> known) {
    if (bone.name.find_first_of("\r\n") != std::string::npos) return miss(bone, Why::LineBreak);
    if (known) return miss(bone, *known);
    if (nextRefused_ < refusedCreations_.size()) {
      const sim::CommandRecord &record = *refusedCreations_[nextRefused_++];
      return miss(bone, Why::Refused, "\"" + displayText(record.line) + "\": " + displayText(record.error));
    }
    miss(bone, Why::NotFound);
  }

  // Every bone below `parent` through bones, without its clone, depth
  // first in child order.
  void leaveBelow(const sim::Item &parent, Why why) {
    std::vector<const sim::Item *> stack;
    const auto pushBelow = [&](const sim::Item &bone) {
      const std::size_t first = stack.size();
      for (auto child = bonesBelow(bone); child.current() != nullptr; child.next()) stack.push_back(child.current());
      std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
    };
    pushBelow(parent);
    while (!stack.empty()) {
      const sim::Item &bone = *stack.back();
      stack.pop_back();
      miss(bone, why);
      pushBelow(bone);
    }
  }

  // The child bones of `source`, at `depth` below the root source, whose
  // clones are the new bones under `clone`, one for one in child order.
  // Recurses only along cloned bones, at most as deep as the plug-in's
  // walk.
  void walk(const sim::Item &source, const sim::Item &clone, std::size_t depth) {
    auto clones = newBones(&clone);
    bool oneFailed = false;
    for (auto children = bonesBelow(source); children.current() != nullptr; children.next()) {
      const sim::Item &child = *children.current();
      if (depth > kWalkDepthLimit) {
        miss(child, Why::TooDeep);
        leaveBelow(child, Why::TooDeep);
      } else if (clones.current() != nullptr) {
        const sim::Item &childClone = *clones.current();
        cloned(child.id, childClone.id);
        walk(child, childClone, depth + 1);
        clones.next();
      } else {
        if (!oneFailed) {
          failed(child, std::nullopt);
          oneFailed = true;
        } else {
          miss(child, Why::NotReached);
        }
        leaveBelow(child, Why::NotReached);
      }
    }
  }

  const sim::Scene &before_;
  const sim::Scene &after_;
  const sim::Item *firstNew_;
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
  return BranchWalk(before, after, commands).run(*root);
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
