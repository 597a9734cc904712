/*
 * Moves channel values between an item's envelopes and an array at one time, and mirrors the keys
 * at other times. Each walk over a group starts nextChannel from null, so an array index is the
 * channel's place in the group. A group that ends early ends the walk without an error.
 */
#include "transfer/channel_values.h"

#include <algorithm>

namespace tarvelo {

void readChannelValues(const ChannelService &channels, const EnvelopeService &envelopes, double time,
                       ChannelGroupId group, ChannelValues &values) noexcept {
  ChannelId channel = nullptr;
  for (double &value : values) {
    channel = channels.nextChannel(group, channel);
    if (channel == nullptr) return;
    const EnvelopeId envelope = channels.channelEnvelope(channel);
    const KeyId key = envelopes.findKey(envelope, time);
    if (key != nullptr) {
      envelopes.getKeyValue(envelope, key, KEY_TAG_VALUE, &value);
    } else {
      value = channels.evaluateChannel(channel, time);
    }
  }
}

void writeChannelKeys(const ChannelService &channels, const EnvelopeService &envelopes, double time,
                      ChannelGroupId group, const ChannelValues &values, int count) noexcept {
  // A larger count would read past the end of values; a negative one skips the loop.
  if (count > kChannelCount) count = kChannelCount;
  ChannelId channel = nullptr;
  for (int i = 0; i < count; ++i) {
    channel = channels.nextChannel(group, channel);
    if (channel == nullptr) return;
    const EnvelopeId envelope = channels.channelEnvelope(channel);
    const KeyId key = envelopes.findKey(envelope, time);
    if (key != nullptr) {
      // The host's key field interface takes a writable address.
      double value = values[i];
      envelopes.setKeyValue(envelope, key, KEY_TAG_VALUE, &value);
    } else {
      envelopes.createKey(envelope, time, values[i]);
    }
  }
}

namespace {

void mirrorKeysOf(const EnvelopeService &envelopes, EnvelopeId envelope, double time) noexcept {
  // Only key values change here, never times, so the walk's order is not disturbed.
  for (KeyId key = envelopes.nextKey(envelope, nullptr); key != nullptr; key = envelopes.nextKey(envelope, key)) {
    // Preset to time, so a key whose time is not filled in is skipped below.
    double keyTime = time;
    envelopes.getKeyValue(envelope, key, KEY_TAG_TIME, &keyTime);
    if (keyTime == time) continue;
    double value = 0.0;
    envelopes.getKeyValue(envelope, key, KEY_TAG_VALUE, &value);
    value = mirroredKeyValue(value);
    envelopes.setKeyValue(envelope, key, KEY_TAG_VALUE, &value);
  }
}

}  // namespace

void mirrorKeysBesides(const ChannelService &channels, const EnvelopeService &envelopes, double time,
                       ChannelGroupId group) noexcept {
  ChannelId channel = nullptr;
  // Stops at the last listed channel, which relies on kMirroredChannels ascending: with X 0,
  // heading 3 and bank 5, it passes over 1, 2 and 4 and never reaches scale.
  for (int index = 0; index <= kMirroredChannels.back(); ++index) {
    channel = channels.nextChannel(group, channel);
    if (channel == nullptr) return;
    if (std::ranges::find(kMirroredChannels, index) != kMirroredChannels.end())
      mirrorKeysOf(envelopes, channels.channelEnvelope(channel), time);
  }
}

}  // namespace tarvelo
