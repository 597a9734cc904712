// Channel evaluation and key placement.
#include "sim/scene/channel_value.h"

#include <algorithm>

#include "sim/scene/envelope_evaluation.h"

namespace sim {

namespace {

// Evaluates a channel and finds or places its keys by binary search, so the key list must stay
// sorted by time with at most one key per time. The functions below share this comparison, and
// putKey keeps the order by inserting where the search stops.
bool keyBefore(const Key &key, double time) { return key.time < time; }

// The first key at or after the earliest time that counts as `time`.
template <class Keys>
auto firstNear(Keys &keys, double time, const KeyTimes &keyTimes) {
  return std::lower_bound(keys.begin(), keys.end(), time - keyTimes.tolerance, keyBefore);
}

template <class Keys, class Iterator>
bool near(const Iterator &it, const Keys &keys, double time, const KeyTimes &keyTimes) {
  return it != keys.end() && keyTimes.same(it->time, time);
}

}  // namespace

double channelValueAt(const Channel &channel, double time) {
  if (channel.evaluated) return *channel.evaluated;
  if (channel.keys.empty()) return channel.value;
  return envelopeValue(channel.keys, channel.pre, channel.post, time);
}

Key *keyAt(Channel &channel, double time, const KeyTimes &keyTimes) {
  auto it = firstNear(channel.keys, time, keyTimes);
  return near(it, channel.keys, time, keyTimes) ? &*it : nullptr;
}

const Key *keyAt(const Channel &channel, double time, const KeyTimes &keyTimes) {
  auto it = firstNear(channel.keys, time, keyTimes);
  return near(it, channel.keys, time, keyTimes) ? &*it : nullptr;
}

Key &putKey(Channel &channel, double time, double value, const KeyTimes &keyTimes) {
  // A channel's first key (a run keys every channel of its clones once)
  // needs no search.
  if (channel.keys.empty()) return channel.keys.emplace_back(Key{time, value, keyTimes.newKeySpan, {}});
  auto it = firstNear(channel.keys, time, keyTimes);
  if (near(it, channel.keys, time, keyTimes)) {
    it->value = value;
    return *it;
  }
  return *channel.keys.insert(it, Key{time, value, keyTimes.newKeySpan, {}});
}

}  // namespace sim
