// Whole runs through the simulated host: X Mirror with Replace _L by _R on
// the root of a long chain, of wide branches, of a bushy tree and of trees
// of fan-out 4 at 1k and 100k bones; a 20k tree with and without a weight
// map for every bone and its other side, and a 100k tree whose every bone
// aims at another bone of the branch.  The host answers every query in
// constant time, so the cost per bone stays about the same whatever the
// shape: the plug-in takes each new clone from the selection rather than
// from a walk over its parent's children, looks weight map names up by
// bisection and places each link by one look-up.  Each scene is built
// once; each iteration gives a fresh host a copy of it and times the
// activation alone, on the heap that bench/heap_kept.cpp keeps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "four_way_tree.h"
#include "run_support.h"

namespace {

using bench_support::rigScene;

// 600 bones, each the only child of the one before; the walk stops 512
// levels below the root clone.
const sim::Scene &chainScene() {
  static const sim::Scene scene = rigScene([](auto addBone, std::uint64_t parent) {
    for (int i = 1; i < 600; ++i) parent = addBone("Chain" + std::to_string(i), parent);
  });
  return scene;
}

// A root bone with `width` child bones.
template <int width>
const sim::Scene &wideScene() {
  static const sim::Scene scene = rigScene([](auto addBone, std::uint64_t root) {
    for (int i = 1; i <= width; ++i) addBone("Finger" + std::to_string(i), root);
  });
  return scene;
}

// `count` bones below the root, level by level, four children to each bone
// until the count is reached.
template <int count>
const sim::Scene &fourWayTreeScene() {
  static const sim::Scene scene =
      rigScene([](auto addBone, std::uint64_t root) { bench_support::addFourWayTree(count, root, addBone); });
  return scene;
}

// The tree of fourWayTreeScene, every bone naming the weight map of its
// own name; with maps, the mesh holds that map and its other side for
// every bone, so that each clone finds its map among 2 * (count + 1) names.
template <int count, bool maps>
const sim::Scene &weightMappedTreeScene() {
  static const sim::Scene scene = [] {
    sim::Scene tree = fourWayTreeScene<count>();
    std::vector<std::string> &meshMaps = tree.items.front().weightMaps;  // Mesh
    for (sim::Item &item : tree.items) {
      if (item.kind != sim::Kind::Bone) continue;
      item.weightMap = item.name;
      if (!maps) continue;
      meshMaps.push_back(item.name);
      meshMaps.push_back(item.name.substr(0, item.name.size() - 2) + "_R");
    }
    return tree;
  }();
  return scene;
}

// The tree of fourWayTreeScene, every bone aiming at another bone of the
// branch: bone i at bone (i * 7919) mod the count, earlier or later in the
// walk, so that about half of the links wait for their clones.
template <int count>
const sim::Scene &linkedTreeScene() {
  static const sim::Scene scene = [] {
    sim::Scene tree = fourWayTreeScene<count>();
    std::vector<std::uint64_t> bones;
    for (const sim::Item &item : tree.items)
      if (item.kind == sim::Kind::Bone) bones.push_back(item.id);
    for (std::size_t i = 0; i < bones.size(); ++i) tree.find(bones[i])->target = bones[i * 7919 % bones.size()];
    return tree;
  }();
  return scene;
}

// Four levels of seven children below the root: 2801 bones.
template <class AddBone>
void addFan(AddBone &addBone, std::uint64_t parent, const std::string &name, int levels) {
  if (levels == 0) return;
  for (int i = 1; i <= 7; ++i) {
    const std::string child = name + "." + std::to_string(i);
    addFan(addBone, addBone(child, parent), child, levels - 1);
  }
}

const sim::Scene &bushyScene() {
  static const sim::Scene scene =
      rigScene([](auto addBone, std::uint64_t root) { addFan(addBone, root, "Twig", 4); });
  return scene;
}

void wholeRun(benchmark::State &state, const sim::Scene &(*sceneOf)()) {
  const sim::Scene &scene = sceneOf();
  const sim::HostOptions options = run_test::hostOptions(run_test::mirrorLeftToRight());
  std::int64_t cloned = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<sim::Host> host;
    host.emplace(scene, options);
    state.ResumeTiming();

    const int result = run_test::runServer(*host);

    state.PauseTiming();
    benchmark::DoNotOptimize(result);
    cloned += static_cast<std::int64_t>(host->scene().items.size() - scene.items.size());
    host.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(cloned);
  state.counters["bones"] = static_cast<double>(cloned) / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(wholeRun, chain600, chainScene)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeRun, wide1000, wideScene<1000>)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeRun, wide10000, wideScene<10000>)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeRun, wide100000, wideScene<100000>)
    ->MinWarmUpTime(1)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeRun, bushy7x4, bushyScene)->Unit(benchmark::kMillisecond);
// The pair whose cost per bone is compared: each warms up first, so that
// the heap has grown to a 100k run's size before the timing starts, and
// the large one runs long enough to average over many iterations.
BENCHMARK_CAPTURE(wholeRun, tree4x1k, fourWayTreeScene<1000>)->MinWarmUpTime(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeRun, tree4x100k, fourWayTreeScene<100000>)
    ->MinWarmUpTime(1)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

// The weight map pair: the same 20k tree without maps and with a map for
// every bone and its other side, compared per bone.
BENCHMARK_CAPTURE(wholeRun, tree4x20kNoMaps, weightMappedTreeScene<20000, false>)
    ->MinWarmUpTime(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeRun, tree4x20kMaps, weightMappedTreeScene<20000, true>)
    ->MinWarmUpTime(1)
    ->Unit(benchmark::kMillisecond);
// Compared with tree4x100k: the same tree, every bone linked.
BENCHMARK_CAPTURE(wholeRun, tree4x100kLinked, linkedTreeScene<100000>)
    ->MinWarmUpTime(1)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
