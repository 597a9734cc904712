// The nine motion channel values of an item at one time, read from its
// channels and written back as keys.
//
// These two routines and the item colour are the only changes the plug-in
// makes to a scene other than by command lines: keys go straight into the
// channels' envelopes through the envelope service.
#ifndef TARVELO_TRANSFER_CHANNEL_VALUES_H
#define TARVELO_TRANSFER_CHANNEL_VALUES_H

#include <array>

#include "host/item_id.h"
#include "host/scene_services.h"
#include "transfer/axis_names.h"
#include "transfer/x_mirror.h"

namespace tarvelo {

// Position X Y Z, heading pitch bank (radians), scale X Y Z.
using ChannelValues = std::array<double, kChannelCount>;

// The values of the group's first nine channels at time.  A key standing
// exactly at time gives its own value, which wins over the channel's
// evaluated value (the two differ where IK or an expression drives the
// channel).  Should the group end early, the remaining values are left as
// they were.
void readChannelValues(const ChannelService &channels, const EnvelopeService &envelopes, double time,
                       ChannelGroupId group, ChannelValues &values) noexcept;

// Writes the first count values (at most nine) as keys at time into the
// group's first count channels: a key already at that time takes the new
// value, otherwise a key is created.  Keys at other times and everything
// else of a key stay as they are.  A count of 0 or less writes nothing.
void writeChannelKeys(const ChannelService &channels, const EnvelopeService &envelopes, double time,
                      ChannelGroupId group, const ChannelValues &values, int count) noexcept;

// Applies the X Mirror key rule (mirroredKeyValue) to every key of the group's position X, heading
// and bank channels that lies at another time than `time`: the keys a
// copy took from its source, which the key at `time` does not replace.
// The keys are walked with the envelope service's own nextKey.
void mirrorKeysBesides(const ChannelService &channels, const EnvelopeService &envelopes, double time,
                       ChannelGroupId group) noexcept;

}  // namespace tarvelo

#endif
