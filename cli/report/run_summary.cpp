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

std::size_t placeIn(const sim::Scene &scene, const sim::Item &item) {
  return static_cast<std::size_t>(&item - scene.items.data());
}

class BranchWalk {
 public:
  BranchWalk(const ChildBones &beforeBones, const sim::Scene &after, const std::vector<sim::CommandRecord> &commands)
      : before_(beforeBones.scene()),
        after_(after),
        firstNew_(std::min(before_.items.size(), after.items.size())),
        bonesBelow_(beforeBones),
        newBones_(after, firstNew_),
        isClone_(after.items.size()) {
    made_.reserve(after.items.size() - firstNew_);
    for (std::size_t place = firstNew_; place < after.items.size(); ++place)
      if (after.items[place].kind == sim::Kind::Bone) made_.push_back(&after.items[place]);
    summary_.clones.reserve(made_.size());
    for (const sim::CommandRecord &record : commands) {
      if (!record.accepted && isCreationLine(record.line)) refusedCreations_.push_back(&record);
    }
  }

  BranchSummary run(const sim::Item &root) {
    summary_.rootName = root.name;
    // The root's clone is the first new bone beside the root.
    const sim::Item *rootClone = nullptr;
    if (const sim::Item *parent = after_.find(root.parent); parent != nullptr) {
      if (const std::span<const std::uint32_t> beside = newBones_.of(*parent); !beside.empty())
        rootClone = &after_.items[beside.front()];
    } else {
      for (const sim::Item *item : made_)
        if (item->parent == root.parent) {
          rootClone = item;
          break;
        }
    }
    if (rootClone != nullptr) {
      cloned(root, *rootClone);
      walk(root, *rootClone, 1);
    } else {
      failed(root, std::nullopt);
      leaveBelow(root, Why::NotReached);
    }
    summary_.branchBones = summary_.cloned + summary_.missed.size();
    for (const sim::Item *item : made_) {
      if (isClone_[placeIn(after_, *item)]) continue;
      const sim::Item *parent = after_.find(item->parent);
      summary_.unfinished.push_back({item->id, item->name, parent != nullptr ? parent->name : std::string()});
    }
    return std::move(summary_);
  }

 private:
  void cloned(const sim::Item &source, const sim::Item &clone) {
    ++summary_.cloned;
    summary_.clones.emplace_back(source.id, clone.id);
    isClone_[placeIn(after_, clone)] = true;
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
      const std::span<const std::uint32_t> children = bonesBelow_.of(bone);
      for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(&before_.items[*child]);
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
    const std::span<const std::uint32_t> clones = newBones_.of(clone);
    std::size_t nextClone = 0;
    bool oneFailed = false;
    for (const std::uint32_t place : bonesBelow_.of(source)) {
      const sim::Item &child = before_.items[place];
      if (depth > kWalkDepthLimit) {
        miss(child, Why::TooDeep);
        leaveBelow(child, Why::TooDeep);
      } else if (nextClone < clones.size()) {
        const sim::Item &childClone = after_.items[clones[nextClone++]];
        cloned(child, childClone);
        walk(child, childClone, depth + 1);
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
  // The run adds its items after those that were there, from firstNew_ on.
  std::size_t firstNew_;
  const ChildBones &bonesBelow_;  // the branch's own bones, in the scene before the run
  ChildBones newBones_;           // the bones the run made, in the scene after it
  std::vector<const sim::Item *> made_;  // the new bones, in the order they were made
  std::vector<bool> isClone_;            // by place in after_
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

ChildBones::ChildBones(const sim::Scene &scene, std::size_t first)
    : scene_(scene), start_(scene.items.size() + 1, 0) {
  // Each bone's parent place, then how many children each parent has, then
  // the children in place order, each parent's together.
  constexpr std::uint32_t kNoParent = UINT32_MAX;
  const std::size_t count = scene.items.size() - std::min(first, scene.items.size());
  std::vector<std::uint32_t> parents(count, kNoParent);
  for (std::size_t i = 0; i < count; ++i) {
    const sim::Item &item = scene.items[first + i];
    if (item.kind != sim::Kind::Bone) continue;
    const sim::Item *parent = scene.find(item.parent);
    if (parent == nullptr) continue;
    parents[i] = static_cast<std::uint32_t>(placeIn(scene, *parent));
    ++start_[parents[i] + 1];
  }
  for (std::size_t place = 1; place < start_.size(); ++place) start_[place] += start_[place - 1];
  children_.resize(start_.back());
  std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
  for (std::size_t i = 0; i < count; ++i)
    if (parents[i] != kNoParent) children_[next[parents[i]]++] = static_cast<std::uint32_t>(first + i);
}

std::span<const std::uint32_t> ChildBones::of(const sim::Item &parent) const {
  const sim::Item *const items = scene_.items.data();
  if (&parent < items || &parent >= items + scene_.items.size()) return {};
  const std::size_t place = placeIn(scene_, parent);
  return std::span<const std::uint32_t>(children_).subspan(start_[place], start_[place + 1] - start_[place]);
}

std::size_t branchBoneCount(const ChildBones &bones, const sim::Item &root) {
  std::size_t count = 0;
  std::vector<const sim::Item *> pending{&root};
  while (!pending.empty()) {
    const sim::Item *item = pending.back();
    pending.pop_back();
    ++count;
    for (const std::uint32_t child : bones.of(*item)) pending.push_back(&bones.scene().items[child]);
  }
  return count;
}

std::optional<BranchSummary> summarizeBranch(const sim::Scene &before, const sim::Scene &after,
                                             const std::vector<sim::CommandRecord> &commands) {
  return summarizeBranch(ChildBones(before), after, commands);
}

std::optional<BranchSummary> summarizeBranch(const ChildBones &beforeBones, const sim::Scene &after,
                                             const std::vector<sim::CommandRecord> &commands) {
  const sim::Scene &before = beforeBones.scene();
  if (before.selection.empty()) return std::nullopt;
  const sim::Item *root = before.find(before.selection.back());
  if (root == nullptr || root->kind != sim::Kind::Bone) return std::nullopt;
  return BranchWalk(beforeBones, after, commands).run(*root);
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
