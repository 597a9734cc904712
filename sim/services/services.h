// The simulated host's service tables, one per service name.  The tables
// are fixed; the functions in them answer from the live Host's scene.
#ifndef TARVELO_SIM_SERVICES_H
#define TARVELO_SIM_SERVICES_H

#include "host/desktop_service.h"
#include "host/message_service.h"
#include "host/scene_services.h"

namespace sim {

struct HostState;

ItemInfoService *itemInfo3Service();
ItemInfoService *itemInfo5Service();
// One record serves "LW Bone Info 3" and 5: the plug-in reads the bone
// type and twist from build 1447 on, and a host of build 1447 gives them
// at version 5's offsets under the name of version 3.
BoneInfoService *boneInfoService();
ChannelService *channelService();
EnvelopeService *envelopeService();
SceneObjectsService *sceneObjectsService();
ObjectInfoService *objectInfoService();
LightInfoService *lightInfoService();
MessageService *messageService();
DesktopService *desktopService();

// The interface record of version 3, 4 or 7 with its functions; its data
// fields are the host's own, kept current by refreshInterface.
InterfaceInfoService interfaceRecord(int version);

}  // namespace sim

#endif
