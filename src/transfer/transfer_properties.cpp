/*
 * Runs the four transfers on the selected clone in a fixed order.
 */
#include "transfer/transfer_properties.h"

#include "transfer/appearance.h"
#include "transfer/bone_settings.h"
#include "transfer/ik_transfer.h"
#include "transfer/motion_transfer.h"

namespace tarvelo {

void transferProperties(const CommandSink &sink, RunContext &run, ItemId source, ItemId clone) noexcept {
  copyMotion(sink, run, source, clone);
  // May copy linked items, but returns with the clone selected, as the steps below need.
  copyIkSettings(sink, run, source, clone);
  copyBoneSettings(sink, run, source, clone);
  copyAppearance(sink, *run.interfaceInfo, source, clone, run.buildNumber);
}

}  // namespace tarvelo
