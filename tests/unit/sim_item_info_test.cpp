// The simulated host's item, bone, vertex map, object and light services:
// lists, hierarchy and properties, and nothing for identifiers that name
// no item.
#include <cmath>

#include <gtest/gtest.h>

#include "host/scene_services.h"
#include "sim/services/handles.h"
#include "sim_rig.h"

namespace {

using sim::toItemId;

// Asks the simulated host about a small rigged scene through its service records and compares the
// answers with values known beforehand. Each test starts with a new rig and host; it writes
// settings straight into the host's items through item(), then reads them back through the item,
// bone, vertex map, object or light service. The identifiers kept in rig tie the two sides
// together: they find an item in the scene and, converted with toItemId, name the same item to a
// service. list() and children() turn the host's step-by-step walks into vectors, so that order
// and completeness are checked in one comparison.
class ItemInfo : public testing::Test {
 protected:
  ItemInfo() : rig(simtest::makeRig()), host(rig.scene, {}) {}

  std::vector<std::uint64_t> list(int type) {
    std::vector<std::uint64_t> ids;
    // The walk ends at the null that follows the last item, so a type without items gives an empty
    // vector. A nextItem that never gave null would keep this loop running for ever.
    for (ItemId at = items->firstItem(type, nullptr); at != nullptr; at = items->nextItem(at))
      ids.push_back(sim::fromItemId(at));
    return ids;
  }

  std::vector<std::uint64_t> children(std::uint64_t parent) {
    std::vector<std::uint64_t> ids;
    ItemId p = toItemId(parent);
    // Siblings are asked for with the parent as well as the current child, so the converted parent
    // is kept for the whole walk.
    for (ItemId at = items->firstChild(p); at != nullptr; at = items->nextChild(p, at))
      ids.push_back(sim::fromItemId(at));
    return ids;
  }

  // The result of find is dereferenced unchecked, so id must name an item of the scene. The
  // reference is to the host's own item: what a test writes through it is what the services read
  // next.
  sim::Item &item(std::uint64_t id) { return *host.scene().find(id); }

  // Has to stay declared before host: members are initialised in this order, and the host is built
  // from rig.scene.
  simtest::Rig rig;
  sim::Host host;
  // Both services are fetched from host, so these members have to stay below it.
  ItemInfoService *items = simtest::service<ItemInfoService>(host, SERVICE_ITEM_INFO_5);
  BoneInfoService *bones = simtest::service<BoneInfoService>(host, SERVICE_BONE_INFO_5);
};

TEST_F(ItemInfo, ListsByTypeHoldNoBones) {
  EXPECT_EQ(list(ITEM_TYPE_OBJECT), (std::vector<std::uint64_t>{rig.rig, rig.goal, rig.prop}));
  EXPECT_EQ(list(ITEM_TYPE_LIGHT), std::vector<std::uint64_t>{rig.key});
  EXPECT_EQ(list(ITEM_TYPE_CAMERA), std::vector<std::uint64_t>{rig.cam});
  // 3 is a type for which the host keeps no list, which gives null just as an empty list would.
  EXPECT_EQ(items->firstItem(3, nullptr), nullptr);
  // The spine is a real item, but as a bone it stands in no type list and so has no successor
  // there.
  EXPECT_EQ(items->nextItem(toItemId(rig.spine)), nullptr);
}

TEST_F(ItemInfo, ChildrenInCreationOrder) {
  // Children of different kinds share one list: the goal is an object, as the object list above
  // shows, and still comes before Hand_L under the arm.
  EXPECT_EQ(children(rig.armL), (std::vector<std::uint64_t>{rig.goal, rig.handL}));
  EXPECT_EQ(children(rig.rig), std::vector<std::uint64_t>{rig.spine});
  EXPECT_EQ(children(rig.handL), std::vector<std::uint64_t>{});
  // Hand_L is a child of the arm, not of the rig. A pair that does not belong together ends the
  // walk instead of going on among the arm's children.
  EXPECT_EQ(items->nextChild(toItemId(rig.rig), toItemId(rig.handL)), nullptr);
}

TEST_F(ItemInfo, LinksAndName) {
  // Target and goal get different items, so that a service mixing up the two links would be
  // noticed.
  item(rig.armL).target = rig.goal;
  item(rig.armL).goal = rig.key;
  EXPECT_EQ(sim::fromItemId(items->parentOf(toItemId(rig.armL))), rig.spine);
  EXPECT_EQ(items->parentOf(toItemId(rig.rig)), nullptr);
  EXPECT_EQ(sim::fromItemId(items->targetOf(toItemId(rig.armL))), rig.goal);
  EXPECT_EQ(sim::fromItemId(items->goalOf(toItemId(rig.armL))), rig.key);
  EXPECT_STREQ(items->itemName(toItemId(rig.handL)), "Hand_L");
}

TEST_F(ItemInfo, IdentifiersCarryTheirUpperBitsAndKind) {
  // The upper 32 bits are the same for all kinds, and the top four bits of the lower half hold the
  // kind. An object's identifier thus has the form 0x5A1D1xxxxxxx and a bone's 0x5A1D4xxxxxxx.
  for (std::uint64_t id : {rig.rig, rig.spine, rig.key, rig.cam}) EXPECT_EQ(id >> 32, 0x5A1Du);
  EXPECT_EQ(static_cast<std::uint32_t>(rig.rig) >> 28, 1u);
  EXPECT_EQ(static_cast<std::uint32_t>(rig.key) >> 28, 2u);
  EXPECT_EQ(static_cast<std::uint32_t>(rig.cam) >> 28, 3u);
  EXPECT_EQ(static_cast<std::uint32_t>(rig.spine) >> 28, 4u);
}

TEST_F(ItemInfo, ParametersAtATime) {
  sim::Item &arm = item(rig.armL);
  // Two keys, 1.0 at time 0 and 3.0 at time 2. Halfway, at time 1.0, the value is 2.0, which the
  // position read below expects in its first component. The channels go in threes: 0 to 2
  // position, 3 to 5 rotation, 6 to 8 scale, so channel 7 is the second scale component.
  arm.channels[0] = sim::Channel{0.0, {{0.0, 1.0}, {2.0, 3.0}}};
  arm.channels[1].value = 0.5;
  arm.channels[3].value = 0.25;
  arm.channels[7].value = 2.0;
  arm.pivotPosition = {0.1, 0.2, 0.3};
  arm.pivotRotation = {0.4, 0.5, 0.6};
  double out[3];
  items->itemParam(toItemId(rig.armL), ITEM_PARAM_POSITION, 1.0, out);
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{2.0, 0.5, 0.0}));
  items->itemParam(toItemId(rig.armL), ITEM_PARAM_ROTATION, 1.0, out);
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{0.25, 0.0, 0.0}));
  items->itemParam(toItemId(rig.armL), ITEM_PARAM_SCALE, 1.0, out);
  // The scale channels that were not set read 1.0, while unset position and rotation channels read
  // 0.0.
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{1.0, 2.0, 1.0}));
  items->itemParam(toItemId(rig.armL), ITEM_PARAM_PIVOT, 1.0, out);
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{0.1, 0.2, 0.3}));
  items->itemParam(toItemId(rig.armL), ITEM_PARAM_PIVOT_ROTATION, 1.0, out);
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{0.4, 0.5, 0.6}));
  // 99 names no parameter. The array still holds the pivot rotation from the read before, so the
  // zeros prove that it is overwritten and not just left alone.
  items->itemParam(toItemId(rig.armL), 99, 1.0, out);
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST_F(ItemInfo, AxisSettingsPerParameter) {
  sim::Item &arm = item(rig.armL);
  for (int p = 0; p < 3; ++p) {
    // The numbers depend on p, so that settings taken from the wrong parameter would differ. For p
    // = 1 the first minimum is -2, the limit flags are 2, the first stiffness is 1.5, the
    // controllers are 2, 0, 2 and the locks are 3.
    arm.axes[p].limits = {{-1.0 - p, -2.0, -3.0}, {1.0 + p, 2.0, 3.0}, 1u + p};
    arm.axes[p].stiffness = {0.5 + p, 1.0, 1.0};
    arm.axes[p].controllers = {p + 1, 0, 2};
    arm.axes[p].locks = 4u - p;
  }
  const int codes[3] = {ITEM_PARAM_POSITION, ITEM_PARAM_ROTATION, ITEM_PARAM_SCALE};
  for (int p = 0; p < 3; ++p) {
    // Adds the parameter code to a failure message, since the checks below are the same for all
    // three rounds.
    SCOPED_TRACE(codes[p]);
    double min[3], max[3], stiffness[3];
    int controllers[3];
    EXPECT_EQ(items->itemLimits(toItemId(rig.armL), codes[p], min, max), 1u + p);
    EXPECT_EQ(min[0], -1.0 - p);
    EXPECT_EQ(max[2], 3.0);
    items->itemStiffness(toItemId(rig.armL), codes[p], stiffness);
    EXPECT_EQ(stiffness[0], 0.5 + p);
    items->itemControllers(toItemId(rig.armL), codes[p], controllers);
    EXPECT_EQ(std::vector<int>(controllers, controllers + 3), (std::vector<int>{p + 1, 0, 2}));
    EXPECT_EQ(items->axisLocks(toItemId(rig.armL), codes[p]), 4u - p);
  }
  // The pivot is a valid parameter for itemParam but has no axis settings, so its locks read as 0.
  EXPECT_EQ(items->axisLocks(toItemId(rig.armL), ITEM_PARAM_PIVOT), 0u);
}

TEST_F(ItemInfo, MotionAndIkValues) {
  sim::Item &arm = item(rig.armL);
  arm.flags = 0x1D;
  arm.lookAhead = 0.5;
  arm.reliableDistance = 0.25;
  arm.goalStrength = 2.5;
  // Chosen to differ from a new item's 10, as the goal strength above differs from its 1.0: a
  // service that gave the defaults would fail.
  arm.maxLookSteps = 20;
  EXPECT_EQ(items->itemFlags(toItemId(rig.armL)), 0x1Du);
  EXPECT_EQ(items->lookAhead(toItemId(rig.armL)), 0.5);
  EXPECT_EQ(items->reliableDistance(toItemId(rig.armL)), 0.25);
  EXPECT_EQ(items->goalStrength.atTime(toItemId(rig.armL), 0.0), 2.5);
  EXPECT_EQ(items->maxLookSteps(toItemId(rig.armL)), 20u);
}

TEST_F(ItemInfo, UnknownIdentifiersGiveNothing) {
  // The low 32 bits alone, and an identifier of no item.
  for (ItemId bad : {toItemId(rig.armL & 0xFFFFFFFFu), toItemId(sim::kIdHighBits | 0x4FFFFFFFu), ItemId{}}) {
    // Filled with 9 so that a zero found later must have been written by the service: output
    // arrays are cleared for an unknown item, not left as the caller had them.
    double v[3] = {9, 9, 9}, w[3] = {9, 9, 9};
    int c[3] = {9, 9, 9};
    EXPECT_EQ(items->nextItem(bad), nullptr);
    EXPECT_EQ(items->firstChild(bad), nullptr);
    // The child is real here and the parent is not, so the parent alone must be enough to end the
    // walk.
    EXPECT_EQ(items->nextChild(bad, toItemId(rig.handL)), nullptr);
    EXPECT_EQ(items->parentOf(bad), nullptr);
    EXPECT_EQ(items->targetOf(bad), nullptr);
    EXPECT_EQ(items->goalOf(bad), nullptr);
    EXPECT_EQ(items->itemName(bad), nullptr);
    items->itemParam(bad, ITEM_PARAM_SCALE, 0.0, v);
    EXPECT_EQ(std::vector<double>(v, v + 3), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(items->itemLimits(bad, ITEM_PARAM_ROTATION, v, w), 0u);
    // w is checked because it still held 9 before the call; v was already cleared by itemParam.
    EXPECT_EQ(std::vector<double>(w, w + 3), (std::vector<double>{0, 0, 0}));
    items->itemControllers(bad, ITEM_PARAM_ROTATION, c);
    EXPECT_EQ(std::vector<int>(c, c + 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(items->axisLocks(bad, ITEM_PARAM_ROTATION), 0u);
    EXPECT_EQ(items->channelGroup(bad), nullptr);
    EXPECT_EQ(items->itemFlags(bad), 0u);
    EXPECT_EQ(items->goalStrength.atTime(bad, 0.0), 0.0);
    EXPECT_EQ(bones->boneFlags(bad), 0u);
    EXPECT_EQ(bones->restLength(bad), 0.0);
    EXPECT_EQ(bones->weightMapName(bad), nullptr);
  }
}

TEST_F(ItemInfo, BoneSettings) {
  sim::Item &arm = item(rig.armL);
  arm.boneFlags = 0x2A2;
  arm.restPosition = {0.0, 1.0, 2.0};
  arm.restRotation = {0.5, 0.0, -0.5};
  arm.restLength = 0.75;
  arm.strength = 3.0;
  arm.twist = 0.1;
  arm.rangeMin = 0.2;
  arm.rangeMax = 4.0;
  arm.weightMap = "Arm_L";
  arm.jointComp = {0.3, 0.4};
  arm.muscleFlex = {0.6, 0.7};
  arm.boneType = 1;
  ItemId b = toItemId(rig.armL);
  double v[3], first, second;
  EXPECT_EQ(bones->boneFlags(b), 0x2A2u);
  bones->restParam(b, ITEM_PARAM_POSITION, v);
  EXPECT_EQ(std::vector<double>(v, v + 3), (std::vector<double>{0.0, 1.0, 2.0}));
  bones->restParam(b, ITEM_PARAM_ROTATION, v);
  EXPECT_EQ(std::vector<double>(v, v + 3), (std::vector<double>{0.5, 0.0, -0.5}));
  EXPECT_EQ(bones->restLength(b), 0.75);
  EXPECT_EQ(bones->boneStrength(b), 3.0);
  EXPECT_EQ(bones->v5.twist(b), 0.1);
  bones->rangeLimits(b, &first, &second);
  // Comparing pairs checks both outputs at once and also catches a swap of minimum and maximum.
  EXPECT_EQ(std::make_pair(first, second), std::make_pair(0.2, 4.0));
  EXPECT_STREQ(bones->weightMapName(b), "Arm_L");
  bones->jointComp(b, &first, &second);
  EXPECT_EQ(std::make_pair(first, second), std::make_pair(0.3, 0.4));
  bones->muscleFlex(b, &first, &second);
  EXPECT_EQ(std::make_pair(first, second), std::make_pair(0.6, 0.7));
  EXPECT_EQ(bones->v5.boneType(b), 1);
  // A bone without a weight map gives null, not an empty string, so a caller has to test the
  // pointer before reading the name.
  EXPECT_EQ(bones->weightMapName(toItemId(rig.handL)), nullptr);
}

TEST_F(ItemInfo, WeightMapsPointCountsAndLightTypes) {
  // Each object's weight maps in object order (Rig, Goal_L, Prop), then
  // the scene's own; a name that two objects have is listed twice.
  host.scene().find(rig.prop)->weightMaps = {"Lid", "Arm_L"};
  // Set after the prop's maps although Rig comes first in the result: the order follows the
  // objects, not the assignments.
  host.scene().find(rig.rig)->weightMaps = {"Arm_L", "Arm_R"};
  host.scene().weightMaps = {"Loose"};
  auto *vmaps = simtest::service<SceneObjectsService>(host, SERVICE_SCENE_OBJECTS);
  // Two maps of Rig, two of Prop and one of the scene make 5. A wrong count has to stop the test
  // here, because the loop below builds strings from the names and a null name must not reach it.
  ASSERT_EQ(vmaps->vmapCount(VMAP_WEIGHT), 5);
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) names.emplace_back(vmaps->vmapName(VMAP_WEIGHT, i));
  EXPECT_EQ(names, (std::vector<std::string>{"Arm_L", "Arm_R", "Lid", "Arm_L", "Loose"}));
  // Valid indices run from 0 to 4; the ones just outside on either side give null.
  EXPECT_EQ(vmaps->vmapName(VMAP_WEIGHT, 5), nullptr);
  EXPECT_EQ(vmaps->vmapName(VMAP_WEIGHT, -1), nullptr);
  // Maps of another type are not counted, even though weight maps exist.
  EXPECT_EQ(vmaps->vmapCount(0x54585556u), 0);  // TXUV
  EXPECT_EQ(vmaps->vmapName(0x54585556u, 0), nullptr);
  auto *objects = simtest::service<ObjectInfoService>(host, SERVICE_OBJECT_INFO);
  auto *lights = simtest::service<LightInfoService>(host, SERVICE_LIGHT_INFO);
  EXPECT_EQ(objects->pointCount(toItemId(rig.rig)), 120);
  EXPECT_EQ(objects->pointCount(toItemId(rig.goal)), 0);
  EXPECT_EQ(lights->lightType(toItemId(rig.key)), 2);
  // An object is no light, and asking for its light type gives 0 instead of failing.
  EXPECT_EQ(lights->lightType(toItemId(rig.rig)), 0);
}

}  // namespace
