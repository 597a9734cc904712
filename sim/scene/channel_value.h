// What a channel holds at a time, and its keys by time.
#ifndef TARVELO_SIM_CHANNEL_VALUE_H
#define TARVELO_SIM_CHANNEL_VALUE_H

#include "sim/scene/scene.h"

namespace sim {

// The channel's value at `time`: its `evaluated` value when it has one,
// else its own value when it has no keys, else linear between the two
// keys around the time and the end key's value beyond either end.
double channelValueAt(const Channel &channel, double time);

// The key standing exactly at `time`, or nullptr.
Key *keyAt(Channel &channel, double time);

// Sets the key at `time` to `value`, adding it in time order when there is
// none yet, and returns it.
Key &putKey(Channel &channel, double time, double value);

}  // namespace sim

#endif
