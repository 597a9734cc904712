/*
 * Looks up the host's services through its global function and stores the pointers in the run
 * context. The build number is read first, because it decides under which version name the
 * interface, item and bone services are requested. A service that is not there stays null in the
 * run, and the result tells only that at least one is missing.
 */
#include "shell/acquire_services.h"

#include "shell/module_entry.h"

namespace tarvelo {
namespace {

// The cast is unchecked, so Service must match the layout of the table that name asks for.
template <class Service>
const Service *request(GlobalFunc global, const char *name) noexcept {
  return static_cast<const Service *>(global(name, 0));
}

}  // namespace

std::uint32_t buildFromProductInfo(std::uintptr_t productInfo) noexcept {
  // The shift drops bits 0 to 3 and the mask keeps the next twelve: 0x15A73 becomes 0x15A7, then
  // 0x5A7, which is build 1447.
  return static_cast<std::uint32_t>((productInfo >> 4) & 0xFFF);
}

int acquireServices(GlobalFunc global, RunContext &run) noexcept {
  run.buildNumber = buildFromProductInfo(reinterpret_cast<std::uintptr_t>(global(SERVICE_PRODUCT_INFO, 0)));
  const std::uint32_t build = run.buildNumber;

  run.messages = request<MessageService>(global, SERVICE_MESSAGES);
  run.envelopes = request<EnvelopeService>(global, SERVICE_ENVELOPES);
  run.sceneObjects = request<SceneObjectsService>(global, SERVICE_SCENE_OBJECTS);
  run.channels = request<ChannelService>(global, SERVICE_CHANNELS);
  run.objectInfo = request<ObjectInfoService>(global, SERVICE_OBJECT_INFO);
  run.lightInfo = request<LightInfoService>(global, SERVICE_LIGHT_INFO);

  // The tests run in order, so name 4 is left for builds that reach its threshold but not the one
  // for 7.
  const char *interfaceName = build >= kBuildInfo7And5        ? SERVICE_INTERFACE_INFO_7
                              : build >= kBuildInterfaceInfo4 ? SERVICE_INTERFACE_INFO_4
                                                              : SERVICE_INTERFACE_INFO_3;
  run.interfaceInfo = request<InterfaceInfoService>(global, interfaceName);
  run.itemInfo = request<ItemInfoService>(global, build >= kBuildItemInfo5 ? SERVICE_ITEM_INFO_5 : SERVICE_ITEM_INFO_3);
  run.boneInfo = request<BoneInfoService>(global, build >= kBuildInfo7And5 ? SERVICE_BONE_INFO_5 : SERVICE_BONE_INFO_3);

  const bool complete = run.messages && run.envelopes && run.sceneObjects && run.channels && run.objectInfo &&
                        run.lightInfo && run.interfaceInfo && run.itemInfo && run.boneInfo;
  return complete ? 0 : kResultMissingService;
}

}  // namespace tarvelo
