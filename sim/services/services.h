// The simulated host's service tables, one per service name.  The tables
// are fixed; the functions in them answer from the live Host's scene.
#ifndef TARVELO_SIM_SERVICES_H
#define TARVELO_SIM_SERVICES_H

#include "host/desktop_service.h"
#include "host/message_service.h"
#include "host/scene_services.h"

namespace sim {

struct HostState;

ItemInfoService *itemInfoService();
BoneInfoService *boneInfoService();
ChannelService *channelService();
EnvelopeService *envelopeService();
SceneObjectsService *sceneObjectsService();
ObjectInfoService *objectInfoService();
LightInfoService *lightInfoService();
MessageService *messageService();
DesktopService *desktopService();

// The interface record's functions; its data fields are the host's own.
void bindInterfaceFunctions(InterfaceInfoService &record);

}  // namespace sim

#endif
