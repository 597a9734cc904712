// The benchmarks' dressed tree: every bone with a value off the default in
// every property that a run copies, so that every transfer and every clone
// rule has work.  The same tree for the run's benchmark and the report's.
#ifndef TARVELO_BENCH_DRESSED_TREE_H
#define TARVELO_BENCH_DRESSED_TREE_H

#include "sim/scene/scene.h"

namespace bench_support {

// The mesh Body with the weight maps of both sides, the null object
// Goal_L, and `count` dressed bones below the root bone Root_L, level by
// level, four children to each bone until the count is reached.  Root_L
// is selected at frame 0.  Every bone has keys off zero, pivot, limits
// enabled and not, a target, controllers, stiffness, path alignment, axis
// locks, every bone setting with its amounts, a joint type with twist, a
// weight map with its other side in the scene, a lock, a hidden state and
// a colour; every sixteenth bone has the null object as its IK goal.
sim::Scene dressedTree(int count);

}  // namespace bench_support

#endif
