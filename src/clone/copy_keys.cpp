#include "clone/copy_keys.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "run/heap.h"
#include "transfer/angle_conversion.h"
#include "transfer/channel_values.h"
#include "transfer/world_rotation.h"

namespace tarvelo {
namespace {

// Calls visit with the time of every key on the first nine channels of
// item and of each of its parents.
template <class Visit>
void forEachKeyTime(const RunContext &run, ItemId item, Visit &&visit) noexcept {
  const ChannelService &channels = *run.channels;
  const EnvelopeService &envelopes = *run.envelopes;
  for (; item != nullptr; item = run.itemInfo->parentOf(item)) {
    const ChannelGroupId group = run.itemInfo->channelGroup(item);
    ChannelId channel = nullptr;
    for (int i = 0; i < kChannelCount; ++i) {
      channel = channels.nextChannel(group, channel);
      if (channel == nullptr) break;
      const EnvelopeId envelope = channels.channelEnvelope(channel);
      for (KeyId key = envelopes.nextKey(envelope, nullptr); key != nullptr; key = envelopes.nextKey(envelope, key)) {
        double keyTime = 0.0;
        envelopes.getKeyValue(envelope, key, KEY_TAG_TIME, &keyTime);
        visit(keyTime);
      }
    }
  }
}

// The current time and every key time of the source and its parents, in
// ascending order, each once; no times when no memory is left for them.
struct KeyTimes {
  Owned<double[]> times;
  std::size_t count = 0;
};

KeyTimes keyTimesOf(const RunContext &run, ItemId source, double time) noexcept {
  std::size_t total = 1;
  forEachKeyTime(run, source, [&](double) { ++total; });
  KeyTimes result;
  result.times.reset(static_cast<double *>(allocateBlock(total * sizeof(double))));
  if (!result.times) return result;
  double *times = result.times.get();
  std::size_t filled = 0;
  times[filled++] = time;
  forEachKeyTime(run, source, [&](double keyTime) {
    if (filled < total) times[filled++] = keyTime;
  });
  std::sort(times, times + filled);
  result.count = static_cast<std::size_t>(std::unique(times, times + filled) - times);
  return result;
}

// Angles rounded through float degrees, then mirrored in X Mirror, as keys
// at time.
void writeCopyKeys(const RunContext &run, ChannelGroupId group, double time, ChannelValues &values,
                   int count) noexcept {
  roundRadians(std::span<double, kChannelCount>(values).subspan<kRotationAxes, kAxesPerParameter>());
  if (run.cloneMode == kModeMirror) mirrorChannelValues(values);
  writeChannelKeys(*run.channels, *run.envelopes, time, group, values, count);
}

// The source's world position, world rotation and own scale at time, the
// angles nearest `previous` when there is one.  Gives the angles as read,
// before rounding and mirroring, for the next key.
Angles keyWorldPose(const RunContext &run, ItemId source, ChannelGroupId group, double time,
                    const Angles *previous, int count) noexcept {
  const ItemInfoService &items = *run.itemInfo;
  ChannelValues values{};
  items.itemParam(source, ITEM_PARAM_WORLD_POSITION, time, values.data() + kPositionAxes);
  Angles angles = anglesOfAxes(readWorldAxes(items, source, time));
  if (previous != nullptr) angles = nearestAngles(angles, *previous);
  std::copy(angles.begin(), angles.end(), values.begin() + kRotationAxes);
  items.itemParam(source, ITEM_PARAM_SCALE, time, values.data() + kScaleAxes);
  writeCopyKeys(run, group, time, values, count);
  return angles;
}

}  // namespace

void keyLinkedCopy(const RunContext &run, ItemId source, ItemId copy, double time, int count) noexcept {
  const ItemInfoService &items = *run.itemInfo;
  const ChannelGroupId group = items.channelGroup(copy);
  if (items.parentOf(source) == nullptr) {
    ChannelValues values{};
    items.itemParam(source, ITEM_PARAM_WORLD_POSITION, time, values.data() + kPositionAxes);
    items.itemParam(source, ITEM_PARAM_ROTATION, time, values.data() + kRotationAxes);
    items.itemParam(source, ITEM_PARAM_SCALE, time, values.data() + kScaleAxes);
    writeCopyKeys(run, group, time, values, count);
    if (run.cloneMode == kModeMirror) mirrorKeysBesides(*run.channels, *run.envelopes, time, group);
    return;
  }
  const KeyTimes keyTimes = keyTimesOf(run, source, time);
  if (keyTimes.count == 0) {
    keyWorldPose(run, source, group, time, nullptr, count);
    return;
  }
  Angles previous{};
  for (std::size_t i = 0; i < keyTimes.count; ++i)
    previous = keyWorldPose(run, source, group, keyTimes.times[i], i == 0 ? nullptr : &previous, count);
}

}  // namespace tarvelo
