// The interface record of the simulated host: its data fields follow the
// scene from construction on and after every command; per-item flags.
#include <gtest/gtest.h>

#include "host/scene_services.h"
#include "sim/services/handles.h"
#include "sim_rig.h"

namespace {

using simtest::hex8;

// The list in the record ends with a null entry and carries no count. With nothing selected the
// first entry is already null and the result is empty.
std::vector<std::uint64_t> selectedIds(const InterfaceInfoService &info) {
  std::vector<std::uint64_t> ids;
  for (const ItemId *at = info.selectedItems; *at != nullptr; ++at) ids.push_back(sim::fromItemId(*at));
  return ids;
}

class Interface : public testing::Test {
 protected:
  // Static because it runs while the fixture's members are still being initialized. The scene is
  // filled before the host exists, so the first test sees what construction alone puts into the
  // fields.
  static simtest::Rig prepared() {
    simtest::Rig rig = simtest::makeRig();
    rig.scene.time = 1.5;
    rig.scene.select({rig.handL, rig.spine});
    rig.scene.dynamicUpdate = 2;
    rig.scene.parentInPlace = true;
    rig.scene.ikEnabled = true;
    return rig;
  }

  // rig, host and info depend on each other in this order, which is the order of their
  // declarations. The record is requested once and kept by reference.
  Interface() : rig(prepared()), host(rig.scene, {}), info(*simtest::service<InterfaceInfoService>(host, SERVICE_INTERFACE_INFO_7)) {}

  int send(const std::string &line) { return host.commandSink()->evaluate(host.commandSink()->data, line.c_str()); }

  simtest::Rig rig;
  sim::Host host;
  InterfaceInfoService &info;
};

TEST_F(Interface, FieldsHoldTheSceneFromTheStart) {
  EXPECT_EQ(info.currentTime, 1.5);
  EXPECT_EQ(selectedIds(info), (std::vector<std::uint64_t>{rig.handL, rig.spine}));
  EXPECT_EQ(info.dynamicUpdate, 2);
  EXPECT_EQ(info.generalFlags, unsigned{GENERAL_PARENT_IN_PLACE | GENERAL_IK_ENABLED});
}

TEST_F(Interface, FieldsFollowEveryCommand) {
  // No new request is made between the commands, so the host has to update the record that info
  // already refers to.
  send("SelectItem " + hex8(rig.key));
  EXPECT_EQ(selectedIds(info), std::vector<std::uint64_t>{rig.key});
  send("ParentInPlace");
  EXPECT_EQ(info.generalFlags, unsigned{GENERAL_IK_ENABLED});
  send("EnableIK");
  EXPECT_EQ(info.generalFlags, 0u);
  send("DynamicUpdate 0");
  EXPECT_EQ(info.dynamicUpdate, 0);
  send("SelectItem " + hex8(rig.armL));
  send("AddChildBone Arm_R");
  EXPECT_EQ(selectedIds(info), std::vector<std::uint64_t>{host.scene().items.back().id});
}

TEST_F(Interface, ARequestCatchesUpWithDirectSceneChanges) {
  // These changes bypass the command sink, so no command brings the fields up to date; the new
  // request below does.
  host.scene().time = 0.0;
  host.scene().select({});
  InterfaceInfoService *again = simtest::service<InterfaceInfoService>(host, SERVICE_INTERFACE_INFO_7);
  EXPECT_EQ(again->currentTime, 0.0);
  EXPECT_EQ(again->selectedItems[0], nullptr);
}

TEST_F(Interface, SelectedIdentifiersKeepTheirUpperBits) {
  for (const ItemId *at = info.selectedItems; *at != nullptr; ++at)
    EXPECT_EQ(sim::fromItemId(*at) >> 32, sim::kIdHighBits >> 32);
}

TEST_F(Interface, ItemFlagsTellSelectedAndLocked) {
  // Spine is selected and locked, Hand_L only selected, Prop only locked and Arm_L neither, which
  // covers the four combinations of the two flags.
  host.scene().find(rig.spine)->locked = true;
  host.scene().find(rig.prop)->locked = true;
  EXPECT_EQ(info.itemUiFlags(sim::toItemId(rig.handL)), unsigned{ITEM_UI_SELECTED});
  EXPECT_EQ(info.itemUiFlags(sim::toItemId(rig.spine)), unsigned{ITEM_UI_SELECTED | ITEM_UI_LOCKED});
  EXPECT_EQ(info.itemUiFlags(sim::toItemId(rig.prop)), unsigned{ITEM_UI_LOCKED});
  EXPECT_EQ(info.itemUiFlags(sim::toItemId(rig.armL)), 0u);
  // The low 32 bits alone name no item.
  EXPECT_EQ(info.itemUiFlags(sim::toItemId(rig.handL & 0xFFFFFFFFu)), 0u);
}

TEST_F(Interface, VisibilityAndColour) {
  sim::Item &spine = *host.scene().find(rig.spine);
  spine.visibility = 0;
  spine.color = 5;
  EXPECT_EQ(info.itemVisibility(sim::toItemId(rig.spine)), 0);
  EXPECT_EQ(info.itemVisibility(sim::toItemId(rig.armL)), 1);
  EXPECT_EQ(info.itemColor(sim::toItemId(rig.spine)), 5);
  info.v7.setItemColor(sim::toItemId(rig.armL), 3);
  EXPECT_EQ(host.scene().find(rig.armL)->color, 3);
  // Cut to its low 32 bits, the identifier matches no item, so the call has no effect and the
  // colour stays 3 instead of becoming 7.
  info.v7.setItemColor(sim::toItemId(rig.armL & 0xFFFFFFFFu), 7);
  EXPECT_EQ(host.scene().find(rig.armL)->color, 3);
  // A null item is answered with colour 0.
  EXPECT_EQ(info.itemColor(nullptr), 0);
}

}  // namespace
