#include "transfer/channel_values.h"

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

void mirrorChannelValues(ChannelValues &values) noexcept {
  for (int index : {kPositionX, kHeading, kBank}) {
    if (values[index] != 0.0) values[index] = -values[index];
  }
}

}  // namespace tarvelo
