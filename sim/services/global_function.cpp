// Services by name.  A host offers each versioned name from the build that
// introduced it on, so an older host simply lacks the newer names.
#include "sim/services/global_function.h"

#include <string_view>

#include "host/global.h"
#include "sim/services/host_state.h"
#include "sim/services/services.h"

namespace sim {

namespace {

struct ServiceOffer {
  std::string_view name;
  unsigned sinceBuild;
  void *(*get)(HostState &host);
};

constexpr ServiceOffer kOffers[] = {
    {SERVICE_PRODUCT_INFO, 0,
     [](HostState &host) { return reinterpret_cast<void *>(productInfo(host.options.build)); }},
    {SERVICE_MESSAGES, 0, [](HostState &) -> void * { return messageService(); }},
    {SERVICE_ENVELOPES, 0, [](HostState &) -> void * { return envelopeService(); }},
    {SERVICE_SCENE_OBJECTS, 0, [](HostState &) -> void * { return sceneObjectsService(); }},
    {SERVICE_CHANNELS, 0, [](HostState &) -> void * { return channelService(); }},
    {SERVICE_OBJECT_INFO, 0, [](HostState &) -> void * { return objectInfoService(); }},
    {SERVICE_LIGHT_INFO, 0, [](HostState &) -> void * { return lightInfoService(); }},
    {SERVICE_INTERFACE_INFO_3, 0, [](HostState &host) -> void * { return &host.interfaceInfo[0]; }},
    {SERVICE_INTERFACE_INFO_4, 599, [](HostState &host) -> void * { return &host.interfaceInfo[1]; }},
    {SERVICE_INTERFACE_INFO_7, 1448, [](HostState &host) -> void * { return &host.interfaceInfo[2]; }},
    {SERVICE_ITEM_INFO_3, 0, [](HostState &) -> void * { return itemInfo3Service(); }},
    {SERVICE_ITEM_INFO_5, 1292, [](HostState &) -> void * { return itemInfo5Service(); }},
    {SERVICE_BONE_INFO_3, 0, [](HostState &) -> void * { return boneInfoService(); }},
    {SERVICE_BONE_INFO_5, 1448, [](HostState &) -> void * { return boneInfoService(); }},
    {SERVICE_PANELS, 0, [](HostState &host) -> void * { return host.panels.service(); }},
    {SERVICE_DESKTOP, 0, [](HostState &) -> void * { return desktopService(); }},
};

// The service under the name, recorded as asked for.
void *serviceFor(HostState &host, const char *name) {
  if (name == nullptr) {
    host.requested.emplace_back();
    return nullptr;
  }
  host.requested.emplace_back(name);
  if (host.options.missingServices.count(host.requested.back()) != 0) return nullptr;
  for (const ServiceOffer &offer : kOffers) {
    if (offer.name != name || host.options.build < offer.sinceBuild) continue;
    // The interface record may be read at once: bring it up to date with
    // any change made to the scene since the last command.
    refreshInterface(host);
    return offer.get(host);
  }
  return nullptr;
}

}  // namespace

std::uintptr_t productInfo(unsigned build) {
  // Product code 3 below the build, a revision word above it; the plug-in
  // must take bits 4 to 15 alone.
  constexpr std::uintptr_t kProductCode = 0x3;
  constexpr std::uintptr_t kRevision = 0x95ull << 16;
  return kRevision | (static_cast<std::uintptr_t>(build & 0xFFFu) << 4) | kProductCode;
}

void *globalFunction(const char *name, int /*useMode*/) {
  HostState &host = currentHost();
  void *service = serviceFor(host, name);
  reportServiceCall(host, [&] {
    return ServiceCall{.kind = ServiceCall::Kind::Request, .name = host.requested.back(), .given = service != nullptr};
  });
  return service;
}

}  // namespace sim
