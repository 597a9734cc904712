// The fixture of the tests of a cloned bone's linked items: the mesh Mesh
// with the bone Arm_L and the bone that plays its clone, Arm_R, and the
// null object "Goal_L (2)" below Arm_L.  The clone is selected in bone
// mode and both copy options are on.  start() makes the host over the
// scene as the test has shaped it, with the name edit Replace _L by _R.
#ifndef TARVELO_TESTS_UNIT_LINKED_ITEM_SUPPORT_H
#define TARVELO_TESTS_UNIT_LINKED_ITEM_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "run/heap.h"
#include "run/option_word.h"
#include "transfer_support.h"

namespace transfer_test {

class LinkedItemTest : public testing::Test {
 protected:
  LinkedItemTest() {
    mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
    scene.items.back().pointCount = 120;
    source = quiet(scene.add(sim::Kind::Bone, "Arm_L", mesh)).id;
    clone = quiet(scene.add(sim::Kind::Bone, "Arm_R", mesh)).id;
    null = quiet(scene.add(sim::Kind::Object, "Goal_L (2)", source)).id;
    scene.select({clone});
    scene.editMode = sim::EditMode::Bones;
    tarvelo::optionWord = tarvelo::kOptionCopyTargets | tarvelo::kOptionCopyGoals;
  }
  ~LinkedItemTest() override {
    tarvelo::optionWord = 0;
    tarvelo::heap_seam::reset();
  }

  void start() {
    t.reset();  // one simulated host at a time
    t = std::make_unique<TransferHost>(scene);
    t->nameEdit(tarvelo::kEditReplace, "_L", "_R");
  }

  sim::Scene scene;
  std::uint64_t mesh = 0, source = 0, clone = 0, null = 0;
  std::unique_ptr<TransferHost> t;
};

}  // namespace transfer_test

#endif
