// The report's comparison of every clone with its source by the clone
// rules, after a whole run: on the dressed 100k-bone tree of
// transfer_bench.cpp (every rule has work, every sixteenth bone's goal is
// copied) and on the bare tree of run_bench.cpp.  The run is made once,
// outside the timing; each iteration compares its clones afresh.  Set
// beside everyTransfer/tree4x100k and wholeRun/tree4x100k, the runs of
// the same trees: the comparison is to cost at most 15% of the run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "cli/options/chosen_options.h"
#include "cli/report/clone_differences.h"
#include "cli/report/run_summary.h"
#include "dressed_tree.h"
#include "four_way_tree.h"
#include "run_support.h"

namespace {

struct RunResult {
  sim::Scene before;
  sim::Scene after;
  rules::RunChoices chosen;
  cli::BranchSummary summary;
};

RunResult runOnce(sim::Scene scene, const run_test::Choices &choices) {
  sim::Host host(scene, run_test::hostOptions(choices));
  run_test::runServer(host);
  RunResult result{std::move(scene), host.scene(), *cli::chosenOptions(*host.panels().lastPanel()), {}};
  result.summary = *cli::summarizeBranch(result.before, result.after, host.commands());
  return result;
}

const RunResult &dressedRun() {
  static const RunResult result = [] {
    run_test::Choices choices = run_test::mirrorLeftToRight();
    choices.copyGoals = true;
    choices.copyTargets = true;
    choices.iconLength = true;
    return runOnce(bench_support::dressedTree(100000), choices);
  }();
  return result;
}

const RunResult &bareRun() {
  static const RunResult result = [] {
    sim::Scene scene = bench_support::rigScene(
        [](auto addBone, std::uint64_t root) { bench_support::addFourWayTree(100000, root, addBone); });
    return runOnce(std::move(scene), run_test::mirrorLeftToRight());
  }();
  return result;
}

// Each iteration compares fresh copies of the scenes with their indexes
// dropped, so that every index the comparison asks the scenes for (items
// by identifier, names) is built in the time: more than after a run, whose
// host has the identifiers indexed already.
void reportComparison(benchmark::State &state, const RunResult &(*runOf)()) {
  const RunResult &run = runOf();
  std::size_t differences = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<sim::Scene> before(run.before);
    std::optional<sim::Scene> after(run.after);
    before->reindex();
    after->reindex();
    state.ResumeTiming();

    std::vector<cli::Difference> found =
        cli::findDifferences(sim::kNewestBuild, run.chosen, *before, *after, run.summary.clones);

    state.PauseTiming();
    differences = found.size();
    benchmark::DoNotOptimize(found.data());
    found = {};
    before.reset();
    after.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * run.summary.clones.size()));
  state.counters["clones"] = static_cast<double>(run.summary.clones.size());
  state.counters["differences"] = static_cast<double>(differences);
}

BENCHMARK_CAPTURE(reportComparison, tree4x100kDressed, dressedRun)->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reportComparison, tree4x100k, bareRun)->MinTime(3)->Unit(benchmark::kMillisecond);

}  // namespace
