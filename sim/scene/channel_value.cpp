// Channel evaluation and key placement.
#include "sim/scene/channel_value.h"

#include <algorithm>

namespace sim {

namespace {

// Evaluates a channel and finds or places its keys by binary search, so the key list must stay
// sorted by time with at most one key per time. The functions below share this comparison, and
// putKey keeps the order by inserting where the search stops.
bool keyBefore(const Key &key, double time) { return key.time < time; }

}  // namespace

double channelValueAt(const Channel &channel, double time) {
  if (channel.evaluated) return *channel.evaluated;
  const std::vector<Key> &keys = channel.keys;
  if (keys.empty()) return channel.value;
  // Negated so that a NaN time also ends here instead of reaching the search.
  if (!(time > keys.front().time)) return keys.front().value;
  if (!(time < keys.back().time)) return keys.back().value;
  auto after = std::lower_bound(keys.begin(), keys.end(), time, keyBefore);
  if (after->time == time) return after->value;
  auto before = after - 1;
  double fraction = (time - before->time) / (after->time - before->time);
  return before->value + (after->value - before->value) * fraction;
}

Key *keyAt(Channel &channel, double time) {
  auto it = std::lower_bound(channel.keys.begin(), channel.keys.end(), time, keyBefore);
  return it != channel.keys.end() && it->time == time ? &*it : nullptr;
}

Key &putKey(Channel &channel, double time, double value) {
  auto it = std::lower_bound(channel.keys.begin(), channel.keys.end(), time, keyBefore);
  if (it != channel.keys.end() && it->time == time) {
    it->value = value;
    return *it;
  }
  // The insertion may move the other keys, so pointers from an earlier keyAt or putKey no longer
  // hold.
  return *channel.keys.insert(it, Key{time, value});
}

}  // namespace sim
