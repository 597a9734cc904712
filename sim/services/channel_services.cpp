// "Channel Info 2" and "Animation Envelopes": an item's nine motion
// channels, their values and their keys.  A channel and its envelope are
// the same channel of the scene under two handles.
#include <cmath>

#include "sim/scene/channel_value.h"
#include "sim/services/handles.h"
#include "sim/services/host_state.h"
#include "sim/services/services.h"
#include "sim/slots/unexpected_call.h"

namespace sim {

namespace {

// A channel's item found once, for its channel and for its key handles.
struct FoundChannel {
  // Null when no item was found; itemPlace then means nothing, since 0 is also the place of the
  // first item.
  Channel *channel = nullptr;
  std::size_t itemPlace = 0;
};

// Resolves a decoded handle against the live scene on each call, so a handle whose item is gone
// gives a null channel. The pointer goes into the scene's own items and must not be kept past a
// change to that list.
FoundChannel findChannel(std::optional<ChannelRef> ref) {
  if (!ref) return {};
  Scene &scene = currentHost().scene;
  Item *item = scene.findByLow32(ref->itemLow32);
  if (item == nullptr) return {};
  // The index needs no check here, because decoding a handle refuses anything outside 0 to 8. The
  // subtraction turns the item's address into its place in scene.items, which the key registry
  // takes along with the channel.
  return {&item->channels[ref->index], static_cast<std::size_t>(item - scene.items.data())};
}

Channel *channelOf(std::optional<ChannelRef> ref) { return findChannel(ref).channel; }

// The handle of the key at `time` of a channel that findChannel found.
KeyId keyHandle(const FoundChannel &found, ChannelRef ref, double time) {
  return currentHost().keys.handle(found.itemPlace, ref, time);
}

// Walks an item's channels by index without storing any position: null gives index 0, the handle
// of index 7 gives index 8, and after index 8 the sum reaches kChannelCount and null ends the
// walk.
ChannelId nextChannel(ChannelGroupId group, ChannelId previous) {
  std::optional<std::uint32_t> owner = fromGroupId(group);
  // The group must decode and its item must still exist, otherwise even the first channel is
  // refused.
  if (!owner || currentHost().scene.findByLow32(*owner) == nullptr) return nullptr;
  if (previous == nullptr) return toChannelId(ChannelRef{*owner, 0});
  std::optional<ChannelRef> ref = fromChannelId(previous);
  // A previous channel that belongs to another item ends the walk instead of crossing into that
  // item's channels.
  if (!ref || ref->itemLow32 != *owner || ref->index + 1 >= kChannelCount) return nullptr;
  return toChannelId(ChannelRef{*owner, ref->index + 1});
}

// An unknown channel reads as 0.0, which a caller cannot tell from a channel whose value is zero.
double evaluateChannel(ChannelId channel, double time) {
  Channel *found = channelOf(fromChannelId(channel));
  return found == nullptr ? 0.0 : channelValueAt(*found, time);
}

// Only the tag changes between the two handles. For item bits 0x10 and index 2, both carry 0x1003
// in their low bits, under the channel tag in one and the envelope tag in the other.
EnvelopeId channelEnvelope(ChannelId channel) {
  std::optional<ChannelRef> ref = fromChannelId(channel);
  return channelOf(ref) == nullptr ? nullptr : toEnvelopeId(*ref);
}

KeyId findKey(EnvelopeId envelope, double time) {
  std::optional<ChannelRef> ref = fromEnvelopeId(envelope);
  const FoundChannel found = findChannel(ref);
  // Most channels a run asks have no keys: no search for those.
  if (found.channel == nullptr || found.channel->keys.empty() || std::isnan(time)) return nullptr;
  const Key *key = keyAt(*found.channel, time, currentHost().scene.keyTimes);
  // The handle is built from the key's stored time and not from the time asked for, because keyOf
  // later looks the key up by that stored time.
  return key == nullptr ? nullptr : keyHandle(found, *ref, key->time);
}

// The key a handle names, provided it belongs to the envelope.  A handle
// holds its key's own time.
Key *keyOf(EnvelopeId envelope, KeyId key) {
  std::optional<ChannelRef> ref = fromEnvelopeId(envelope);
  std::optional<KeyRef> keyRef = currentHost().keys.resolve(key);
  // Both item and index must match: a key handle used with the envelope of another channel is
  // refused, even on the same item.
  if (!ref || !keyRef || keyRef->channel.itemLow32 != ref->itemLow32 || keyRef->channel.index != ref->index)
    return nullptr;
  Channel *found = channelOf(ref);
  // The scene's keyTimes serve times that a caller supplies; the handle's time was copied from the
  // key itself, so the default KeyTimes is used here.
  return found == nullptr ? nullptr : keyAt(*found, keyRef->time, KeyTimes{});
}

// The key's value or its time, both doubles.
int getKeyValue(EnvelopeId envelope, KeyId key, int tag, void *value) {
  // Returns 1 only when a double was written; an unknown tag, a null destination or a foreign key
  // gives 0 and leaves the destination untouched.
  Key *found = keyOf(envelope, key);
  if (found == nullptr || value == nullptr) return 0;
  switch (tag) {
    case KEY_TAG_VALUE: *static_cast<double *>(value) = found->value; return 1;
    case KEY_TAG_TIME: *static_cast<double *>(value) = found->time; return 1;
    default: return 0;
  }
}

// The envelope's first key for none, else the key after `key` in time; a
// key of another envelope has none after it.
KeyId nextKey(EnvelopeId envelope, KeyId key) {
  std::optional<ChannelRef> ref = fromEnvelopeId(envelope);
  const FoundChannel found = findChannel(ref);
  Channel *channel = found.channel;
  if (channel == nullptr) return nullptr;
  KeyList::const_iterator next = channel->keys.begin();
  if (key != nullptr) {
    const Key *current = keyOf(envelope, key);
    if (current == nullptr) return nullptr;
    // The keys lie in one contiguous block, so the pointer difference is the key's index. With
    // three keys, the last has index 2 and next becomes begin plus 3, which is the end, so null is
    // returned below.
    next = channel->keys.begin() + (current - channel->keys.data()) + 1;
  }
  return next == channel->keys.end() ? nullptr : keyHandle(found, *ref, next->time);
}

// The channel, time and value of a key write, for the trace.
ServiceCall keyWrite(ServiceCall::Kind kind, std::optional<ChannelRef> ref, double time, double value, bool given) {
  // With a handle that did not decode, item and channel keep their defaults of 0, so the trace can
  // show a refused write too.
  ServiceCall call{.kind = kind, .given = given, .time = time, .value = value};
  if (ref) {
    call.item = ref->itemLow32;
    call.channel = ref->index;
  }
  return call;
}

int setKeyValue(EnvelopeId envelope, KeyId key, int tag, void *value) {
  Key *found = keyOf(envelope, key);
  // Only the value can be written: the time tag, which getKeyValue accepts for reading, is refused
  // here.
  const bool given = found != nullptr && tag == KEY_TAG_VALUE && value != nullptr;
  if (given) found->value = *static_cast<const double *>(value);
  // Refused writes are reported as well, with given false. The key handle is resolved again
  // because it may hold a time even where keyOf found no key in this envelope.
  reportServiceCall(currentHost(), [&] {
    std::optional<KeyRef> keyRef = currentHost().keys.resolve(key);
    return keyWrite(ServiceCall::Kind::SetKeyValue, fromEnvelopeId(envelope), keyRef ? keyRef->time : 0.0,
                    value != nullptr ? *static_cast<const double *>(value) : 0.0, given);
  });
  return given ? 1 : 0;
}

KeyId createKey(EnvelopeId envelope, double time, double value) {
  std::optional<ChannelRef> ref = fromEnvelopeId(envelope);
  const FoundChannel found = findChannel(ref);
  // A NaN time is refused before putKey, since it compares false with every time and could not
  // take a place among ordered keys.
  const bool given = found.channel != nullptr && !std::isnan(time);
  // Takes the time from the key that putKey returns, so that the handle made below names the
  // stored time even if it differs from the one asked for. The report carries the requested time
  // instead.
  const double keyTime = given ? putKey(*found.channel, time, value, currentHost().scene.keyTimes).time : time;
  reportServiceCall(currentHost(), [&] { return keyWrite(ServiceCall::Kind::CreateKey, ref, time, value, given); });
  return given ? keyHandle(found, *ref, keyTime) : nullptr;
}

// Three slots are answered: a caller steps through a group with nextChannel, then samples the
// channel with evaluateChannel or passes it to channelEnvelope to reach its keys.
ChannelService gChannels = {
    .nextGroup = Unexpected<"Channel Info 2: nextGroup">{},
    .nextChannel = nextChannel,
    .groupName = Unexpected<"Channel Info 2: groupName">{},
    .channelName = Unexpected<"Channel Info 2: channelName">{},
    .groupParent = Unexpected<"Channel Info 2: groupParent">{},
    .channelParent = Unexpected<"Channel Info 2: channelParent">{},
    .channelType = Unexpected<"Channel Info 2: channelType">{},
    .evaluateChannel = evaluateChannel,
    .channelEnvelope = channelEnvelope,
    .setChannelEvent = Unexpected<"Channel Info 2: setChannelEvent">{},
    .server = Unexpected<"Channel Info 2: server">{},
    .serverFlags = Unexpected<"Channel Info 2: serverFlags">{},
    .serverInstance = Unexpected<"Channel Info 2: serverInstance">{},
    .serverApply = Unexpected<"Channel Info 2: serverApply">{},
    .serverRemove = Unexpected<"Channel Info 2: serverRemove">{},
};

// The key handles that createKey, findKey and nextKey give out are the ones that setKeyValue and
// getKeyValue take back, together with the same envelope.
EnvelopeService gEnvelopes = {
    .create = Unexpected<"Animation Envelopes: create">{},
    .destroy = Unexpected<"Animation Envelopes: destroy">{},
    .createGroup = Unexpected<"Animation Envelopes: createGroup">{},
    .destroyGroup = Unexpected<"Animation Envelopes: destroyGroup">{},
    .copy = Unexpected<"Animation Envelopes: copy">{},
    .load = Unexpected<"Animation Envelopes: load">{},
    .save = Unexpected<"Animation Envelopes: save">{},
    .evaluate = Unexpected<"Animation Envelopes: evaluate">{},
    .edit = Unexpected<"Animation Envelopes: edit">{},
    .envAge = Unexpected<"Animation Envelopes: envAge">{},
    .createKey = createKey,
    .destroyKey = Unexpected<"Animation Envelopes: destroyKey">{},
    .findKey = findKey,
    .nextKey = nextKey,
    .prevKey = Unexpected<"Animation Envelopes: prevKey">{},
    .setKeyValue = setKeyValue,
    .getKeyValue = getKeyValue,
    .setEnvEvent = Unexpected<"Animation Envelopes: setEnvEvent">{},
    .egSet = Unexpected<"Animation Envelopes: egSet">{},
    .egGet = Unexpected<"Animation Envelopes: egGet">{},
};

}  // namespace

ChannelService *channelService() { return &gChannels; }
EnvelopeService *envelopeService() { return &gEnvelopes; }

}  // namespace sim
