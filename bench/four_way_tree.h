// The shape of the benchmarks' trees of fan-out 4, in one place, so that
// the bare trees of run_bench.cpp and the dressed ones of
// transfer_bench.cpp are the same tree.
#ifndef TARVELO_BENCH_FOUR_WAY_TREE_H
#define TARVELO_BENCH_FOUR_WAY_TREE_H

#include <cstdint>
#include <deque>
#include <string>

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

}  // namespace bench_support

#endif
