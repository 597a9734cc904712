// The motion controllers and IK stiffness of a source's channels, and the
// path alignment settings that its rotation controllers call for, sent to
// the selected item.
#ifndef TARVELO_TRANSFER_CONTROLLER_TRANSFER_H
#define TARVELO_TRANSFER_CONTROLLER_TRANSFER_H

#include <cstdint>

#include "host/command_sink.h"
#include "host/item_id.h"
#include "host/scene_services.h"

namespace tarvelo {

// Per channel, "<axis>Controller <value>" for a controller other than 0
// and "<axis>Stiffness %g" for a stiffness other than 1; rotation channels
// only below kBuildAllAxes.  Then, when a rotation controller aligns to
// the path, "PathAlignLookAhead", and from kBuildPathAlignSteps on
// "PathAlignMaxLookSteps " (when not 10) and "PathAlignReliableDist".
void copyControllers(const CommandSink &sink, const ItemInfoService &items, ItemId source,
                     std::uint32_t buildNumber) noexcept;

}  // namespace tarvelo

#endif
