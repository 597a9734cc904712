// The shape of the benchmarks' trees of fan-out 4, in one place, so that
// the bare trees of run_bench.cpp and report_bench.cpp and the dressed ones
// of transfer_bench.cpp are the same tree; and the rig they hang from.
#ifndef TARVELO_BENCH_FOUR_WAY_TREE_H
#define TARVELO_BENCH_FOUR_WAY_TREE_H

#include <cstdint>
#include <deque>
#include <string>

#include "sim/scene/scene.h"

namespace bench_support {

// Adds `count` bones below `root`, level by level, four children to each
// bone until the count is reached, named Node0, Node1, ... in that order;
// addBone(name, parent) makes one and gives its identifier.
template <class AddBone>
void addFourWayTree(int count, std::uint64_t root, AddBone &&addBone) {
  std::deque<std::uint64_t> parents{root};
  for (int made = 0; made < count; parents.pop_front()) {
    for (int i = 0; i < 4 && made < count; ++i, ++made)
      parents.push_back(addBone("Node" + std::to_string(made), parents.front()));
  }
}

// A scene of the object Mesh and the bones that shape() hangs below it;
// the first bone, the branch's root, is selected at frame 0.
template <class Shape>
sim::Scene rigScene(Shape shape) {
  sim::Scene scene;
  const std::uint64_t mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  auto addBone = [&scene, mesh](const std::string &name, std::uint64_t parent) {
    sim::Item &bone = scene.add(sim::Kind::Bone, name + "_L", parent);
    bone.object = mesh;
    return bone.id;
  };
  const std::uint64_t root = addBone("Root", mesh);
  shape(addBone, root);
  scene.dynamicUpdate = 0;
  scene.select({root});
  return scene;
}

}  // namespace bench_support

#endif
