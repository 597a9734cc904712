// The simulated host hands out its records as the host lays them out, with
// every slot filled: the functions the plug-in calls answer from the scene,
// every other one records an unexpected call.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "host/message_service.h"
#include "host/panel_services.h"
#include "host/scene_services.h"
#include "sim_rig.h"

namespace {

struct FunctionTable {
  const char *service;
  unsigned build;
  std::size_t size;  // the record's size as the host gives it under that name
};

// Records made of function slots alone, under each name the plug-in asks
// for; every 8-byte word of them must be a function.
const FunctionTable kFunctionTables[] = {
    {SERVICE_MESSAGES, 3000, sizeof(MessageService)},
    {SERVICE_ENVELOPES, 3000, sizeof(EnvelopeService)},
    {SERVICE_SCENE_OBJECTS, 3000, sizeof(SceneObjectsService)},
    {SERVICE_CHANNELS, 3000, sizeof(ChannelService)},
    {SERVICE_OBJECT_INFO, 3000, sizeof(ObjectInfoService)},
    {SERVICE_LIGHT_INFO, 3000, sizeof(LightInfoService)},
    {SERVICE_ITEM_INFO_3, 1291, sizeof(ItemInfoService)},
    {SERVICE_ITEM_INFO_5, 3000, sizeof(ItemInfoService)},
    {SERVICE_BONE_INFO_3, 1447, sizeof(BoneInfoService)},
    {SERVICE_BONE_INFO_5, 3000, sizeof(BoneInfoService)},
};

class FunctionSlots : public testing::TestWithParam<FunctionTable> {};

TEST_P(FunctionSlots, EverySlotHoldsAFunction) {
  const FunctionTable &table = GetParam();
  simtest::Rig rig = simtest::makeRig();
  sim::HostOptions options;
  options.build = table.build;
  sim::Host host(rig.scene, options);
  const auto *record = static_cast<const unsigned char *>(host.global()(table.service, 0));
  ASSERT_NE(record, nullptr);
  for (std::size_t offset = 0; offset < table.size; offset += sizeof(void *)) {
    void *slot = nullptr;
    std::memcpy(&slot, record + offset, sizeof slot);
    EXPECT_NE(slot, nullptr) << table.service << " at offset " << offset;
  }
}

INSTANTIATE_TEST_SUITE_P(Records, FunctionSlots, testing::ValuesIn(kFunctionTables));

// Version 3 of the interface record has alertLevel where version 4 puts
// the colour setter; the function slots of each are filled.
TEST(InterfaceRecords, EachVersionHasItsOwnLayout) {
  simtest::Rig rig = simtest::makeRig();
  sim::Host host(rig.scene, {});
  const auto *v3 = static_cast<const InterfaceInfoService *>(host.global()(SERVICE_INTERFACE_INFO_3, 0));
  const auto *v4 = static_cast<const InterfaceInfoService *>(host.global()(SERVICE_INTERFACE_INFO_4, 0));
  const auto *v7 = static_cast<const InterfaceInfoService *>(host.global()(SERVICE_INTERFACE_INFO_7, 0));
  for (const InterfaceInfoService *record : {v3, v4, v7}) {
    EXPECT_NE(record->itemUiFlags, nullptr);
    EXPECT_NE(record->schemaPos, nullptr);
    EXPECT_NE(record->itemVisibility, nullptr);
    EXPECT_NE(record->itemColor, nullptr);
  }
  EXPECT_EQ(v3->v3.alertLevel, 2);
  EXPECT_NE(v4->v4.setItemColor, nullptr);
  EXPECT_NE(v4->v4.setItemColorCustom, nullptr);
  EXPECT_EQ(v4->v4.alertLevel, 2);
  EXPECT_NE(v7->v7.itemIconScale, nullptr);
}

TEST(PanelRecord, EveryFunctionSlotIsFilled) {
  simtest::Rig rig = simtest::makeRig();
  sim::Host host(rig.scene, {});
  const auto *panels = static_cast<const PanelService *>(host.global()(SERVICE_PANELS, 0));
  ASSERT_NE(panels, nullptr);
  for (std::size_t offset = 0; offset < offsetof(PanelService, userData); offset += sizeof(void *)) {
    void *slot = nullptr;
    std::memcpy(&slot, reinterpret_cast<const unsigned char *>(panels) + offset, sizeof slot);
    EXPECT_NE(slot, nullptr) << "offset " << offset;
  }
  ASSERT_NE(panels->drawFuncs, nullptr);
  EXPECT_NE(panels->drawFuncs->dispMetrics, nullptr);
}

// A call the plug-in has no business making is recorded, shown to the
// service call observer and fails the test that makes it.
TEST(UnexpectedCalls, AreRecordedReportedAndFailTheTest) {
  simtest::Rig rig = simtest::makeRig();
  sim::Host host(rig.scene, {});
  std::vector<sim::ServiceCall> calls;
  host.onServiceCall = [&](const sim::ServiceCall &call) { calls.push_back(call); };
  const auto *items = static_cast<const ItemInfoService *>(host.global()(SERVICE_ITEM_INFO_5, 0));
  const CommandSink &sink = *host.commandSink();
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(items->getTag(nullptr, 1), nullptr),
                          "the plug-in called the host's LW Item Info: getTag");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(sink.loadScene("scene.lws", "scene"), 0),
                          "the plug-in called the host's LayoutGeneric: loadScene");
  EXPECT_EQ(host.unexpectedCalls(), (std::vector<std::string>{"LW Item Info: getTag", "LayoutGeneric: loadScene"}));
  ASSERT_EQ(calls.size(), 3u);  // the request, then the two calls
  EXPECT_EQ(calls[1].kind, sim::ServiceCall::Kind::Unexpected);
  EXPECT_EQ(calls[1].name, "LW Item Info: getTag");
  EXPECT_EQ(calls[2].name, "LayoutGeneric: loadScene");
}

}  // namespace
