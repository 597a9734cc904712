// Helpers of the transfer tests: one transfer operation called directly
// on a source bone and a clone bone of a simulated scene, with a run
// context filled from that host's services.
#ifndef TARVELO_TESTS_UNIT_TRANSFER_SUPPORT_H
#define TARVELO_TESTS_UNIT_TRANSFER_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clone/linked_item.h"
#include "naming_test_support.h"
#include "run_support.h"
#include "run/run_context.h"
#include "run/weight_map_list.h"
#include "shell/acquire_services.h"
#include "shell/release_run_state.h"
#include "sim/host.h"
#include "sim/scene/scene.h"
#include "transfer/axis_lock_transfer.h"

namespace transfer_test {

// The object Mesh with the bone Arm_L and, beside it, the bone that plays
// its clone (a new bone, as its creation command leaves it).
struct Pair {
  sim::Scene scene;
  std::uint64_t mesh = 0;
  std::uint64_t source = 0;
  std::uint64_t clone = 0;

  explicit Pair(const std::string &cloneName = "Arm_R") {
    mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
    source = scene.add(sim::Kind::Bone, "Arm_L", mesh).id;
    clone = scene.add(sim::Kind::Bone, cloneName, mesh).id;
    for (std::uint64_t bone : {source, clone}) scene.find(bone)->object = mesh;
    scene.select({clone});
  }
  sim::Item &sourceBone() { return *scene.find(source); }
  sim::Item &cloneBone() { return *scene.find(clone); }
};

// Gives the scene the weight maps of these names, in this order.
inline void setWeightMaps(sim::Scene &scene, const std::vector<std::string> &names) { scene.weightMaps = names; }

// An item whose transfers need no command: a new item's settings, and
// none of the flags that a scene's item has by default (active), so that
// a test sees only the lines of what it sets itself.
inline sim::Item &quiet(sim::Item &item) {
  item.flags = 0;
  return item;
}

// A host over the scene with a run context as activate fills it before
// the first transfer: services, build, clone mode, name edit and the
// weight map list; the axis locks by command whatever the build (a test
// of the other strategy sets it itself) and the linked items of the
// hierarchy cloning.  The context's blocks are
// released on destruction.
class TransferHost {
 public:
  TransferHost(const sim::Scene &scene, unsigned build = sim::kNewestBuild)
      : host_(std::make_unique<sim::Host>(scene, options(build))) {
    EXPECT_EQ(tarvelo::acquireServices(host_->global(), run), 0);
    run.axisLockCopier = tarvelo::copyAxisLocksByCommand;
    run.linkedItemResolver = tarvelo::resolveLinkedItem;
  }
  ~TransferHost() { tarvelo::releaseRunState(run); }
  TransferHost(const TransferHost &) = delete;
  TransferHost &operator=(const TransferHost &) = delete;

  void nameEdit(std::int32_t mode, std::string_view text, std::string_view replacement = "") {
    run.nameEditMode = mode;
    run.editText = tarvelo::naming_test::ownedCopy(text);
    run.editTextLength = static_cast<std::int32_t>(text.size());
    if (!replacement.empty()) {
      run.replaceText = tarvelo::naming_test::ownedCopy(replacement);
      run.replaceTextLength = static_cast<std::int32_t>(replacement.size());
    }
  }
  void collectWeightMaps() { run.weightMaps.build(*run.sceneObjects); }

  const CommandSink &sink() { return *host_->commandSink(); }
  sim::Host &host() { return *host_; }
  sim::Scene &scene() { return host_->scene(); }
  std::vector<std::string> lines() const { return run_test::lines(*host_); }

  tarvelo::RunContext run;

 private:
  static sim::HostOptions options(unsigned build) {
    sim::HostOptions o;
    o.build = build;
    return o;
  }
  std::unique_ptr<sim::Host> host_;
};

inline ItemId itemId(std::uint64_t id) { return reinterpret_cast<ItemId>(static_cast<std::uintptr_t>(id)); }

}  // namespace transfer_test

#endif
