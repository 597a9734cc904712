// The simulated host's global function: which names a build offers, the
// record of requested names, "Product Info" and "Desktop Rect 1".
#include <gtest/gtest.h>

#include "host/desktop_service.h"
#include "sim/services/global_function.h"
#include "sim_rig.h"

namespace {

// Each test builds a simulated host over the rig scene and asks its global function for services
// by name. The options go in through the host's constructor, so a test fills in the build, the
// missing services or the desktop size first. A null answer means the name is refused. Since a
// second host cannot be built while one lives, each test keeps its host as a local that ends with
// the test.
struct Offer {
  unsigned build;
  const char *name;
  bool offered;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Offer.
// The flag prints as 0 or 1.
void PrintTo(const Offer &o, std::ostream *os) { *os << o.build << " \"" << o.name << "\" " << o.offered; }

class ServiceByBuild : public testing::TestWithParam<Offer> {};

TEST_P(ServiceByBuild, OfferedFromTheBuildThatIntroducedIt) {
  sim::HostOptions options;
  options.build = GetParam().build;
  sim::Host host(simtest::makeRig().scene, options);
  EXPECT_EQ(host.global()(GetParam().name, 0) != nullptr, GetParam().offered);
}

// Thresholds are tested from both sides, as 598 and 599 for SERVICE_INTERFACE_INFO_4. Rows such as
// SERVICE_INTERFACE_INFO_3 at 599 check that an older name stays on offer beside its successor.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ServiceByBuild,
    testing::Values(Offer{0, SERVICE_INTERFACE_INFO_3, true}, Offer{598, SERVICE_INTERFACE_INFO_4, false},
                    Offer{599, SERVICE_INTERFACE_INFO_4, true}, Offer{599, SERVICE_INTERFACE_INFO_3, true},
                    Offer{1447, SERVICE_INTERFACE_INFO_7, false}, Offer{1448, SERVICE_INTERFACE_INFO_7, true},
                    Offer{1448, SERVICE_INTERFACE_INFO_4, true}, Offer{0, SERVICE_ITEM_INFO_3, true},
                    Offer{1291, SERVICE_ITEM_INFO_5, false}, Offer{1292, SERVICE_ITEM_INFO_5, true},
                    Offer{1292, SERVICE_ITEM_INFO_3, true}, Offer{0, SERVICE_BONE_INFO_3, true},
                    Offer{1447, SERVICE_BONE_INFO_5, false}, Offer{1448, SERVICE_BONE_INFO_5, true},
                    Offer{1448, SERVICE_BONE_INFO_3, true}, Offer{0, SERVICE_MESSAGES, true},
                    Offer{0, SERVICE_ENVELOPES, true}, Offer{0, SERVICE_SCENE_OBJECTS, true},
                    Offer{0, SERVICE_CHANNELS, true}, Offer{0, SERVICE_OBJECT_INFO, true},
                    Offer{0, SERVICE_LIGHT_INFO, true}, Offer{0, SERVICE_PANELS, true},
                    Offer{0, SERVICE_DESKTOP, true}, Offer{3000, "LW Item Info 4", false},
                    Offer{3000, "Channel Info", false}, Offer{3000, "", false}));

TEST(ServiceNames, AMissingServiceIsRefusedAndTheOthersStay) {
  sim::HostOptions options;
  options.missingServices = {SERVICE_CHANNELS, SERVICE_INTERFACE_INFO_7};
  sim::Host host(simtest::makeRig().scene, options);
  EXPECT_EQ(host.global()(SERVICE_CHANNELS, 0), nullptr);
  EXPECT_EQ(host.global()(SERVICE_INTERFACE_INFO_7, 0), nullptr);
  EXPECT_NE(host.global()(SERVICE_INTERFACE_INFO_4, 0), nullptr);
  EXPECT_NE(host.global()(SERVICE_ENVELOPES, 0), nullptr);
}

TEST(ServiceNames, EveryRequestIsRecordedInOrder) {
  sim::HostOptions options;
  options.build = 598;
  // Build 598 is one short of SERVICE_INTERFACE_INFO_4, so the list mixes answered names with ones
  // refused for different reasons.
  options.missingServices = {SERVICE_MESSAGES};
  sim::Host host(simtest::makeRig().scene, options);
  for (const char *name : {SERVICE_PRODUCT_INFO, SERVICE_MESSAGES, SERVICE_INTERFACE_INFO_4, "Nonsense", ""})
    host.global()(name, 0);
  // A null name is recorded as an empty string, which accounts for the second "" at the end of the
  // expected list.
  host.global()(nullptr, 0);
  EXPECT_EQ(host.requestedServices(), (std::vector<std::string>{SERVICE_PRODUCT_INFO, SERVICE_MESSAGES,
                                                                  SERVICE_INTERFACE_INFO_4, "Nonsense", "", ""}));
}

class ProductInfo : public testing::TestWithParam<unsigned> {};

TEST_P(ProductInfo, CarriesTheBuildInBits4To15AndOtherBitsBesides) {
  unsigned build = GetParam();
  std::uintptr_t value = sim::productInfo(build);
  EXPECT_EQ((value >> 4) & 0xFFF, build);
  // Bits set on both sides of the field make a reader shift and mask: build 598 is 0x256 and sits
  // in the value as 0x2560 plus the other bits.
  EXPECT_NE(value & 0xF, 0u);
  EXPECT_NE(value >> 16, 0u);
  sim::HostOptions options;
  options.build = build;
  sim::Host host(simtest::makeRig().scene, options);
  // The returned pointer is the number itself, not an address to read through.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(host.global()(SERVICE_PRODUCT_INFO, 0)), value);
}

// 0 and 4095 are the ends of the 12-bit field; a larger build would fail the masked comparison.
INSTANTIATE_TEST_SUITE_P(Builds, ProductInfo, testing::Values(0u, 598u, 1292u, 1539u, sim::kNewestBuild, 4095u));

TEST(ServiceNames, DesktopRectangleHasTheConfiguredSize) {
  sim::HostOptions options;
  options.desktopWidth = 1280;
  options.desktopHeight = 720;
  sim::Host host(simtest::makeRig().scene, options);
  auto *desktop = simtest::service<DesktopService>(host, SERVICE_DESKTOP);
  // Starting from -1 proves that the call writes the zeros of left and top.
  std::int32_t left = -1, top = -1, right = -1, bottom = -1;
  desktop->clientRect(&left, &top, &right, &bottom);
  EXPECT_EQ(std::vector<std::int32_t>({left, top, right, bottom}), std::vector<std::int32_t>({0, 0, 1280, 720}));
}

TEST(ServiceNames, OnlyOneHostLivesAtATime) {
  sim::Host host(simtest::makeRig().scene, {});
  EXPECT_THROW(sim::Host(sim::Scene{}, {}), std::logic_error);
  // The failed construction must leave the first host answering.
  EXPECT_EQ(host.global()(SERVICE_PRODUCT_INFO, 0) != nullptr, true);
}

}  // namespace
