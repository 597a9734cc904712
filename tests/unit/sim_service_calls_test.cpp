// The simulated host reports every service request, key write and colour
// change to onServiceCall, in the order they were made, with what the host
// made of each.
#include <gtest/gtest.h>

#include <vector>

#include "host/scene_services.h"
#include "sim/services/handles.h"
#include "sim_rig.h"

namespace {

using Kind = sim::ServiceCall::Kind;

// Makes calls through the records of a simulated host and checks what its callback appended to
// calls. The fixture sets the host up with the rig's scene and an old build, and hooks the
// callback before a test body runs, so even the first request is seen. Tests then compare the
// entries by position, refused calls included.
class ServiceCalls : public testing::Test {
 protected:
  ServiceCalls() : rig(simtest::makeRig()), host(rig.scene, oldHost()) {
    host.onServiceCall = [this](const sim::ServiceCall &call) { calls.push_back(call); };
  }

  // A build before "LW Item Info 5".
  static sim::HostOptions oldHost() {
    sim::HostOptions options;
    options.build = 1291;
    return options;
  }

  // Only the low 32 bits of the item go into the handle, which is why the key test compares the
  // reported item with a masked identifier.
  EnvelopeId envelope(std::uint64_t item, int index) {
    return sim::toEnvelopeId({static_cast<std::uint32_t>(item), index});
  }

  // Must stay above host: members are initialised in declaration order, and host is built from
  // rig.scene.
  simtest::Rig rig;
  sim::Host host;
  std::vector<sim::ServiceCall> calls;
};

TEST_F(ServiceCalls, RequestsSayWhetherTheHostGaveTheService) {
  EXPECT_NE(host.global()(SERVICE_ENVELOPES, 0), nullptr);
  EXPECT_EQ(host.global()(SERVICE_ITEM_INFO_5, 0), nullptr);  // from build 1292 on
  EXPECT_EQ(host.global()(nullptr, 0), nullptr);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, Kind::Request);
  EXPECT_EQ(calls[0].name, SERVICE_ENVELOPES);
  EXPECT_TRUE(calls[0].given);
  EXPECT_EQ(calls[1].name, SERVICE_ITEM_INFO_5);
  EXPECT_FALSE(calls[1].given);
  // A null name is reported as an empty string instead of being left out.
  EXPECT_EQ(calls[2].name, "");
  EXPECT_FALSE(calls[2].given);
}

TEST_F(ServiceCalls, KeyWritesCarryChannelTimeAndValue) {
  auto *envelopes = simtest::service<EnvelopeService>(host, SERVICE_ENVELOPES);
  // Fetching the record was itself reported as a request; clearing it makes createKey entry 0.
  calls.clear();
  KeyId key = envelopes->createKey(envelope(rig.armL, 4), 0.5, -1.25);
  ASSERT_NE(key, nullptr);
  double value = 3.0;
  EXPECT_EQ(envelopes->setKeyValue(envelope(rig.armL, 4), key, KEY_TAG_VALUE, &value), 1);
  EXPECT_EQ(envelopes->setKeyValue(envelope(rig.armL, 5), key, KEY_TAG_VALUE, &value), 0);  // not this envelope's key
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, Kind::CreateKey);
  EXPECT_TRUE(calls[0].given);
  EXPECT_EQ(calls[0].item, rig.armL & 0xFFFFFFFFu);
  EXPECT_EQ(calls[0].channel, 4);
  EXPECT_EQ(calls[0].time, 0.5);
  EXPECT_EQ(calls[0].value, -1.25);
  EXPECT_EQ(calls[1].kind, Kind::SetKeyValue);
  EXPECT_TRUE(calls[1].given);
  EXPECT_EQ(calls[1].channel, 4);
  // setKeyValue is given no time, so the 0.5 reported here is that of the key, set when it was
  // created.
  EXPECT_EQ(calls[1].time, 0.5);
  EXPECT_EQ(calls[1].value, 3.0);
  EXPECT_EQ(calls[2].channel, 5);
  EXPECT_FALSE(calls[2].given);
}

TEST_F(ServiceCalls, ColourChangesNameTheItem) {
  auto *ui = simtest::service<InterfaceInfoService>(host, SERVICE_INTERFACE_INFO_4);
  calls.clear();
  ui->v4.setItemColor(sim::toItemId(rig.handL), 5);
  ui->v4.setItemColor(sim::toItemId(0x40000999), 2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, Kind::SetItemColor);
  EXPECT_EQ(calls[0].item, rig.handL);
  EXPECT_EQ(calls[0].color, 5);
  EXPECT_TRUE(calls[0].given);
  // A change to an item that is not in the scene is still reported, with the identifier as passed
  // and given false.
  EXPECT_EQ(calls[1].item, 0x40000999u);
  EXPECT_FALSE(calls[1].given);
}

}  // namespace
