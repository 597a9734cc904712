// Whole runs with every transfer at work, on trees of fan-out 4 with 1k
// and 100k bones below the root: X Mirror, Replace _L by _R, "make Goal",
// "make Targ" and the icon scale from the rest length.  Every bone has
// keys off zero, pivot, limits enabled and not, a target, controllers,
// stiffness, path alignment, axis locks, every bone setting with its
// amounts, a joint type with twist, a weight map with its other side in
// the scene, a lock, a hidden state and a colour; every sixteenth bone has
// a null object as its IK goal, which the run copies and mirrors.
//
// Besides the time (bones per second), each run reports the heap
// allocations per bone cloned: the plug-in's, counted by its heap seam,
// and the whole program's, counted by a global operator new, which are
// the simulated host's (the plug-in never uses operator new).  A run that
// allocated per bone more than a fixed amount, or whose time per bone grew
// with the tree, would show here.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "allocation_count.h"
#include "dressed_tree.h"
#include "run_support.h"
#include "run/heap.h"

namespace {

template <int count>
const sim::Scene &dressedTreeScene() {
  static const sim::Scene scene = bench_support::dressedTree(count);
  return scene;
}

void everyTransfer(benchmark::State &state, const sim::Scene &(*sceneOf)()) {
  const sim::Scene &scene = sceneOf();
  run_test::Choices choices = run_test::mirrorLeftToRight();
  choices.copyGoals = true;
  choices.copyTargets = true;
  choices.iconLength = true;
  const sim::HostOptions options = run_test::hostOptions(choices);

  std::int64_t bones = 0;
  std::int64_t lines = 0;
  std::int64_t pluginAllocations = 0;
  std::int64_t programAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<sim::Host> host;
    host.emplace(scene, options);
    tarvelo::heap_seam::reset();
    const std::int64_t programBefore = bench_support::globalAllocations();
    state.ResumeTiming();

    const int result = run_test::runServer(*host);

    state.PauseTiming();
    programAllocations += bench_support::globalAllocations() - programBefore;
    pluginAllocations += tarvelo::heap_seam::allocationCount();
    benchmark::DoNotOptimize(result);
    lines += static_cast<std::int64_t>(host->commands().size());
    for (const sim::Item &item : host->scene().items) {
      if (item.kind == sim::Kind::Bone && scene.find(item.id) == nullptr) ++bones;
    }
    host.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(bones);
  const double perRun = static_cast<double>(state.iterations());
  state.counters["bones"] = static_cast<double>(bones) / perRun;
  state.counters["lines/bone"] = static_cast<double>(lines) / static_cast<double>(bones);
  state.counters["plugin_allocs/bone"] = static_cast<double>(pluginAllocations) / static_cast<double>(bones);
  state.counters["host_allocs/bone"] = static_cast<double>(programAllocations) / static_cast<double>(bones);
}

// As with the bare trees of run_bench.cpp: each warms up first, so that the
// heap has grown to a 100k run's size before the timing starts, and the
// large one runs long enough to average over several iterations.
BENCHMARK_CAPTURE(everyTransfer, tree4x1k, dressedTreeScene<1000>)->MinWarmUpTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(everyTransfer, tree4x100k, dressedTreeScene<100000>)
    ->MinWarmUpTime(2)
    ->MinTime(6)
    ->Unit(benchmark::kMillisecond);

}  // namespace
