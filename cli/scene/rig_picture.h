// A picture of a rig: an SVG drawing of the scene's bones seen from the
// front (X to the right, Y up) beside a view from the side (seen from +X:
// Z to the right, Y up), both at one scale.  Each bone is a line from its
// base to its tip, placed by the rest positions, rotations and lengths of
// its bones up the hierarchy and the motion of the items above them at the
// scene's time; the mirror plane X = 0 is a dashed line of the front view.
// Bones of the selected branch and the clones a run made have colours of
// their own; the goal and target items of bones are marked (a circle, a
// square) and joined to the tips of their bones.  Bones and marked items
// are named at their places, as tarvelo shows names (past kAllNamesBones
// bones only the branch, its clones and the items they link to, so that a
// dense rig stays readable), and each line carries its bone's name as its
// <title>.  In the side view a name goes left of its place for an item
// behind the mirror plane (X < 0), else right of it, so that a bone's name
// and its mirror's do not land on each other.
#ifndef TARVELO_CLI_RIG_PICTURE_H
#define TARVELO_CLI_RIG_PICTURE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "sim/scene/scene.h"

namespace cli {

struct PictureRoles {
  std::unordered_set<std::uint64_t> branch;  // the selected branch's bones
  std::unordered_set<std::uint64_t> clones;  // the bones a run made
};

// The branch of the scene's current item (the last selected): that item,
// when it is a bone, and every bone below it through bones.
PictureRoles branchRoles(const sim::Scene &scene);

// The branch of `before`, and the bones of `after` that `before` did not
// have.
PictureRoles runRoles(const sim::Scene &before, const sim::Scene &after);

// Which bones and marked items are named in the picture.
enum class PictureNames {
  ByCount,  // all up to kAllNamesBones bones, else as Branch
  All,
  Branch,   // the branch, its clones and the items they link to
  None
};

// The most bones a picture named ByCount names all of.
inline constexpr std::size_t kAllNamesBones = 40;

struct PictureView {
  PictureNames names = PictureNames::ByCount;
  // The views frame the branch, its clones and the items they link to,
  // rather than the whole rig; what lies outside is cut at the views'
  // edges.
  bool fitBranch = false;
};

struct RigPicture {
  std::string svg;
  std::size_t leftOut = 0;  // bones and marked items whose place is not a finite number
};

RigPicture drawRig(const sim::Scene &scene, const PictureRoles &roles, const PictureView &view);

}  // namespace cli

#endif
