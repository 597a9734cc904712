// What a channel holds at a time, and its keys by time.
#ifndef TARVELO_SIM_CHANNEL_VALUE_H
#define TARVELO_SIM_CHANNEL_VALUE_H

#include "sim/scene/scene.h"

namespace sim {

// The channel's value at `time`: its `evaluated` value when it has one,
// else its own value when it has no keys, else its envelope's value (see
// sim/scene/envelope_evaluation.h).
double channelValueAt(const Channel &channel, double time);

// The key at `time` under the scene's key times: the first within their
// tolerance of it, or nullptr.
Key *keyAt(Channel &channel, double time, const KeyTimes &keyTimes);
const Key *keyAt(const Channel &channel, double time, const KeyTimes &keyTimes);

// Sets the key at `time` to `value`, adding a key of the new key shape in
// time order when there is none yet, and returns it.  A key that is there
// keeps its time, shape and parameters.
Key &putKey(Channel &channel, double time, double value, const KeyTimes &keyTimes);

}  // namespace sim

#endif
