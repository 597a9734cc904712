// What a run made of the selected branch, told from the scene before and
// after the run and the command lines sent.  The plug-in says nothing when
// a bone of the branch is not cloned (a clone it cannot find ends the rest
// of its group of siblings; bones deeper than its walk goes are left), so
// a run can end "complete" with part of the branch cloned; the summary
// says so, and why, as far as the scene and the log show.
#ifndef TARVELO_CLI_RUN_SUMMARY_H
#define TARVELO_CLI_RUN_SUMMARY_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/host.h"
#include "sim/scene/scene.h"

namespace cli {

// How deep below the root source the plug-in's walk clones bones.
inline constexpr std::size_t kWalkDepthLimit = 512;

struct BranchSummary {
  enum class Why {
    LineBreak,    // the name holds a line break: the plug-in sends no such line
    Refused,      // the host refused the creation line (`detail`)
    NotFound,     // no new clone was found after the creation commands
    NotReached,   // left with the rest of a sibling group, or below a bone not cloned
    TooDeep       // below the depth limit
  };
  struct Missed {
    std::uint64_t id = 0;
    std::string name;
    Why why = Why::NotReached;
    std::string detail;
  };
  // A bone the run made that is the clone of no bone of the branch: one
  // made before the plug-in stopped with "err", left without properties.
  struct Unfinished {
    std::uint64_t id = 0;
    std::string name;
    std::string parentName;
  };
  std::string rootName;
  std::size_t branchBones = 0;  // the root source and every bone below it through bones
  std::size_t cloned = 0;
  std::vector<Missed> missed;   // in the order of the walk
  std::vector<std::pair<std::uint64_t, std::uint64_t>> clones;  // (source, clone), in the order of the walk
  std::vector<Unfinished> unfinished;  // in the order they were made
};

// Whether the command line creates a bone ("AddBone ", "AddChildBone ").
bool isCreationLine(std::string_view line);

// The bones among a scene's items from `first` on, each listed under its
// parent in child order (the order of the scene's items), found in one
// pass over them.  The walks of a branch look their children up here, in
// one flat table, rather than through the scene's index, whose links a
// scene kept for the report would otherwise build for them alone.
class ChildBones {
 public:
  explicit ChildBones(const sim::Scene &scene, std::size_t first = 0);

  const sim::Scene &scene() const { return scene_; }
  // The places in the scene of the child bones of `parent`, an item of the
  // scene; none for an item of another scene.
  std::span<const std::uint32_t> of(const sim::Item &parent) const;

 private:
  const sim::Scene &scene_;
  std::vector<std::uint32_t> start_;     // by parent place: where its children begin in children_
  std::vector<std::uint32_t> children_;  // the children of each parent together
};

// The bones of the branch of `root`, an item of `bones`' scene: the root
// and every bone below it through bones.
std::size_t branchBoneCount(const ChildBones &bones, const sim::Item &root);

// The summary of a run on `before`, whose selection's last item is the root
// source; nothing when that is not a bone.  `beforeBones`: those of the
// scene before the run, when they are listed already.
std::optional<BranchSummary> summarizeBranch(const sim::Scene &before, const sim::Scene &after,
                                             const std::vector<sim::CommandRecord> &commands);
std::optional<BranchSummary> summarizeBranch(const ChildBones &beforeBones, const sim::Scene &after,
                                             const std::vector<sim::CommandRecord> &commands);

// Why the bone was not cloned, in words.
std::string missedReason(const BranchSummary::Missed &missed);

// "summary: all 4 bones ..." or "summary: partial: 2 of 4 bones ...", then
// one line for each bone whose own clone failed and one for each group of
// bones left for the same reason, and one for each bone the run made but
// did not finish.
void printSummary(std::ostream &out, const BranchSummary &summary);

}  // namespace cli

#endif
