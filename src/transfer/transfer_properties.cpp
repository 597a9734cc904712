#include "transfer/transfer_properties.h"

#include "transfer/motion_transfer.h"

namespace tarvelo {

void transferProperties(const CommandSink &sink, RunContext &run, ItemId source, ItemId clone) noexcept {
  copyMotion(sink, run, source, clone);
}

}  // namespace tarvelo
