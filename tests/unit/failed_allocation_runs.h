// Runs of the server on the run tests' rig with one allocation failed, for
// every allocation the run makes in turn, and the lines such a run must
// send, written with stand-ins for the selections whose identifiers only
// the run decides.
#ifndef TARVELO_TESTS_UNIT_FAILED_ALLOCATION_RUNS_H
#define TARVELO_TESTS_UNIT_FAILED_ALLOCATION_RUNS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_support.h"
#include "run/heap.h"

namespace run_test {

// Stand-ins in expected lines: the selection of the rig's Spine, and that
// of the arm's clone, the first item the run adds.
inline constexpr const char *kSelectSpine = "<spine>";
inline constexpr const char *kSelectArmClone = "<arm clone>";

// The expected lines with the stand-ins replaced by the selection lines of
// this run ("(no arm clone)" when the run added no item).
inline std::vector<std::string> withSelections(const std::vector<std::string> &expected, const Rig &rig,
                                               sim::Host &host) {
  const std::size_t armCloneIndex = 4;  // the first item the run adds
  std::vector<std::string> lines;
  for (const std::string &line : expected) {
    if (line == kSelectSpine) {
      lines.push_back(selectLine(rig.spine));
    } else if (line == kSelectArmClone) {
      lines.push_back(host.scene().items.size() > armCloneIndex
                          ? selectLine(host.scene().items[armCloneIndex].id)
                          : "(no arm clone)");
    } else {
      lines.push_back(line);
    }
  }
  return lines;
}

// Calls run(n) for n = 1, 2, ...: it makes its host, fails allocation n
// (heap_seam::failAllocation after its own setup) and runs the server.  The
// sweep ends with the first run that made fewer than n allocations, which
// must be the last of the `listed` outcomes, and leaves the seam reset.
template <class Run>
void failEachAllocationInTurn(std::size_t listed, Run run) {
  namespace heap_seam = tarvelo::heap_seam;
  for (long n = 1;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    ASSERT_LE(static_cast<std::size_t>(n), listed) << "the run makes more allocations than listed";
    run(n);
    if (heap_seam::allocationCount() < n) {
      EXPECT_EQ(static_cast<std::size_t>(n), listed) << "the run makes fewer allocations than listed";
      break;
    }
  }
  heap_seam::reset();
}

}  // namespace run_test

#endif
