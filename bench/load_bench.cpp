// Loading scene files: the text of a rig of N bones read into a scene, for
// a flat rig (every bone under one object) and a chain (each bone the child
// of the one before, the deepest parent chain a rig can have), at 20,000
// and 200,000 items.  Reported in items per second, which stays about the
// same from the small rig to the large one while loading is linear.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "sim/files/scene_file.h"

namespace {

// The file text of the object Body and `bones` bones, each under Body or,
// for a chain, under the bone before it.
std::string rigText(std::int64_t bones, bool chain) {
  sim::Scene scene;
  const std::uint64_t body = scene.add(sim::Kind::Object, "Body", 0).id;
  std::uint64_t parent = body;
  for (std::int64_t i = 0; i < bones; ++i) {
    sim::Item &bone = scene.add(sim::Kind::Bone, "Bone" + std::to_string(i), parent);
    bone.object = body;
    bone.restLength = 0.25;
    bone.channels[2].value = 0.25;
    if (chain) parent = bone.id;
  }
  return sim::formatScene(scene);
}

void load(benchmark::State &state, bool chain) {
  const std::string text = rigText(state.range(0), chain);
  for (auto _ : state) {
    std::optional<sim::SceneFileContents> read = sim::parseScene(text, "rig.json");
    benchmark::DoNotOptimize(read->scene.items.data());
    state.PauseTiming();
    read.reset();  // freeing the scene is no part of loading it
    state.ResumeTiming();
  }
  state.counters["items/s"] =
      benchmark::Counter(static_cast<double>(state.range(0) + 1), benchmark::Counter::kIsIterationInvariantRate);
}

void loadFlatRig(benchmark::State &state) { load(state, false); }
void loadChain(benchmark::State &state) { load(state, true); }

BENCHMARK(loadFlatRig)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(loadChain)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
