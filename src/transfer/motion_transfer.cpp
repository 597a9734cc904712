/*
 * Carries motion to a clone by two routes: channel values are written directly as keys into the
 * clone's own channels, while switches, pivot and limits go out as command lines that reach
 * whichever item is selected.
 */
#include "transfer/motion_transfer.h"

#include "run/send_command.h"
#include "transfer/channel_values.h"
#include "transfer/limit_transfer.h"
#include "transfer/pivot_transfer.h"

namespace tarvelo {

void copyMotion(const CommandSink &sink, const RunContext &run, ItemId source, ItemId clone) noexcept {
  const ItemInfoService &items = *run.itemInfo;
  const double time = run.interfaceInfo->currentTime;
  // Zeroed because a source group that ends early leaves the later values untouched, and all nine
  // are passed on for writing.
  ChannelValues values{};
  readChannelValues(*run.channels, *run.envelopes, time, items.channelGroup(source), values);
  if (run.cloneMode == kModeMirror) mirrorChannelValues(values);
  writeChannelKeys(*run.channels, *run.envelopes, time, items.channelGroup(clone), values, kChannelCount);

  const unsigned flags = items.itemFlags(source);
  if (flags & ITEM_FLAG_ACTIVE) sendCommand(sink, "ItemActive 1");
  if (flags & ITEM_FLAG_UNAFFECTED_BY_IK) sendCommand(sink, "UnaffectedByIK");
  copyPivot(sink, items, source, run.cloneMode, time);
  copyLimits(sink, items, source, run.cloneMode, run.buildNumber);
}

}  // namespace tarvelo
