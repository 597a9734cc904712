// The simulated host's channels and envelopes: the channel walk, channel
// evaluation and key access.
#include <gtest/gtest.h>

#include "host/scene_services.h"
#include "sim/services/handles.h"
#include "sim_rig.h"

namespace {

class Channels : public testing::Test {
 protected:
  Channels() : rig(simtest::makeRig()), host(rig.scene, {}) {}

  // The channel at `index` of an item's group.
  ChannelId channel(std::uint64_t item, int index) {
    ChannelGroupId group = items->channelGroup(sim::toItemId(item));
    ChannelId at = channels->nextChannel(group, nullptr);
    for (int i = 0; i < index; ++i) at = channels->nextChannel(group, at);
    return at;
  }

  sim::KeyList &keys(std::uint64_t item, int index) { return host.scene().find(item)->channels[index].keys; }

  simtest::Rig rig;
  sim::Host host;
  ItemInfoService *items = simtest::service<ItemInfoService>(host, SERVICE_ITEM_INFO_5);
  ChannelService *channels = simtest::service<ChannelService>(host, SERVICE_CHANNELS);
  EnvelopeService *envelopes = simtest::service<EnvelopeService>(host, SERVICE_ENVELOPES);
};

TEST_F(Channels, TheGroupHoldsNineChannelsInValueOrder) {
  sim::Item &arm = *host.scene().find(rig.armL);
  for (int i = 0; i < 9; ++i) arm.channels[i].value = 10.0 + i;
  ChannelGroupId group = items->channelGroup(sim::toItemId(rig.armL));
  std::vector<double> values;
  for (ChannelId c = channels->nextChannel(group, nullptr); c != nullptr; c = channels->nextChannel(group, c))
    values.push_back(channels->evaluateChannel(c, 0.0));
  EXPECT_EQ(values, (std::vector<double>{10, 11, 12, 13, 14, 15, 16, 17, 18}));
  // A channel of another item does not continue this group.
  EXPECT_EQ(channels->nextChannel(group, channel(rig.spine, 0)), nullptr);
}

struct Sample {
  double time;
  double value;
};

void PrintTo(const Sample &s, std::ostream *os) { *os << "t=" << s.time; }

class Evaluation : public Channels, public testing::WithParamInterface<Sample> {};

TEST_P(Evaluation, LinearBetweenKeysConstantBeyond) {
  keys(rig.armL, 4) = {{0.0, 1.0}, {2.0, 3.0}, {3.0, -1.0}};
  EXPECT_DOUBLE_EQ(channels->evaluateChannel(channel(rig.armL, 4), GetParam().time), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Times, Evaluation,
                         testing::Values(Sample{-1.0, 1.0}, Sample{0.0, 1.0}, Sample{0.5, 1.5}, Sample{2.0, 3.0},
                                         Sample{2.25, 2.0}, Sample{3.0, -1.0}, Sample{10.0, -1.0}));

TEST_F(Channels, WithoutKeysTheChannelHoldsItsValue) {
  host.scene().find(rig.armL)->channels[2].value = 0.75;
  EXPECT_EQ(channels->evaluateChannel(channel(rig.armL, 2), -5.0), 0.75);
  EXPECT_EQ(channels->evaluateChannel(channel(rig.armL, 7), 3.0), 1.0);
}

// A channel moved away from its keys (by IK or an expression): evaluation
// gives where it is, the key at a time still its own value, as does the
// item's parameter.
TEST_F(Channels, AnEvaluatedValueDiffersFromTheKey) {
  sim::Channel &heading = host.scene().find(rig.armL)->channels[3];
  heading.keys = {{0.0, 0.5}};
  heading.evaluated = 0.9;
  EXPECT_EQ(channels->evaluateChannel(channel(rig.armL, 3), 0.0), 0.9);
  EnvelopeId envelope = channels->channelEnvelope(channel(rig.armL, 3));
  KeyId key = envelopes->findKey(envelope, 0.0);
  ASSERT_NE(key, nullptr);
  double value = 0.0;
  EXPECT_EQ(envelopes->getKeyValue(envelope, key, KEY_TAG_VALUE, &value), 1);
  EXPECT_EQ(value, 0.5);
  double rotation[3] = {};
  items->itemParam(sim::toItemId(rig.armL), ITEM_PARAM_ROTATION, 0.0, rotation);
  EXPECT_EQ(rotation[0], 0.9);
}

TEST_F(Channels, FindKeyAtExactlyThatTimeAndReadAndWriteItsValue) {
  keys(rig.armL, 3) = {{0.0, 0.5}, {1.0, 0.7}};
  EnvelopeId envelope = channels->channelEnvelope(channel(rig.armL, 3));
  EXPECT_EQ(envelopes->findKey(envelope, 0.5), nullptr);
  KeyId key = envelopes->findKey(envelope, 1.0);
  ASSERT_NE(key, nullptr);
  double value = 0.0;
  EXPECT_EQ(envelopes->getKeyValue(envelope, key, KEY_TAG_VALUE, &value), 1);
  EXPECT_EQ(value, 0.7);
  value = -0.25;
  EXPECT_EQ(envelopes->setKeyValue(envelope, key, KEY_TAG_VALUE, &value), 1);
  EXPECT_EQ(keys(rig.armL, 3), (std::vector<sim::Key>{{0.0, 0.5}, {1.0, -0.25}}));
  EXPECT_EQ(envelopes->getKeyValue(envelope, key, KEY_TAG_TIME, &value), 1);
  EXPECT_EQ(value, 1.0);
  EXPECT_EQ(envelopes->getKeyValue(envelope, key, KEY_TAG_TIME + 1, &value), 0);
  // The key belongs to this envelope only.
  EXPECT_EQ(envelopes->getKeyValue(channels->channelEnvelope(channel(rig.armL, 4)), key, KEY_TAG_VALUE, &value), 0);
}

TEST_F(Channels, CreateKeyKeepsTimeOrderAndOneKeyPerTime) {
  EnvelopeId envelope = channels->channelEnvelope(channel(rig.handL, 0));
  KeyId late = envelopes->createKey(envelope, 2.0, 20.0);
  envelopes->createKey(envelope, 0.0, 0.5);
  envelopes->createKey(envelope, 1.0, 10.0);
  envelopes->createKey(envelope, 0.0, 1.0);
  EXPECT_EQ(keys(rig.handL, 0), (std::vector<sim::Key>{{0.0, 1.0}, {1.0, 10.0}, {2.0, 20.0}}));
  // A handle keeps naming its key while keys are added before it.
  double value = 0.0;
  EXPECT_EQ(envelopes->getKeyValue(envelope, late, KEY_TAG_VALUE, &value), 1);
  EXPECT_EQ(value, 20.0);
}

TEST_F(Channels, HandlesOfTheWrongSortAreRefused) {
  ChannelId c = channel(rig.armL, 0);
  keys(rig.armL, 0) = {{0.0, 1.0}};
  EXPECT_EQ(envelopes->findKey(reinterpret_cast<EnvelopeId>(c), 0.0), nullptr);
  EXPECT_EQ(channels->nextChannel(reinterpret_cast<ChannelGroupId>(sim::toItemId(rig.armL)), nullptr), nullptr);
  EXPECT_EQ(channels->evaluateChannel(reinterpret_cast<ChannelId>(channels->channelEnvelope(c)), 0.0), 0.0);
  EXPECT_EQ(envelopes->createKey(reinterpret_cast<EnvelopeId>(sim::toItemId(rig.armL)), 0.0, 1.0), nullptr);
}

}  // namespace

namespace {

// nextKey walks an envelope's keys in time order from the first; each
// key's time and value are read by tag.
TEST_F(Channels, TheKeyWalkGivesEveryKeyInTimeOrder) {
  keys(rig.armL, 3) = {{-1.0, 0.25}, {0.5, 1.5}, {2.0, -3.0}};
  keys(rig.armL, 4) = {{0.5, 7.0}};
  EnvelopeId envelope = channels->channelEnvelope(channel(rig.armL, 3));
  std::vector<sim::Key> walked;
  for (KeyId key = envelopes->nextKey(envelope, nullptr); key != nullptr; key = envelopes->nextKey(envelope, key)) {
    sim::Key read;
    EXPECT_EQ(envelopes->getKeyValue(envelope, key, KEY_TAG_TIME, &read.time), 1);
    EXPECT_EQ(envelopes->getKeyValue(envelope, key, KEY_TAG_VALUE, &read.value), 1);
    walked.push_back(read);
  }
  EXPECT_EQ(walked, (std::vector<sim::Key>{{-1.0, 0.25}, {0.5, 1.5}, {2.0, -3.0}}));
  // A key of another channel has no successor here, and an envelope
  // without keys has no first one.
  EnvelopeId other = channels->channelEnvelope(channel(rig.armL, 4));
  EXPECT_EQ(envelopes->nextKey(envelope, envelopes->findKey(other, 0.5)), nullptr);
  EXPECT_EQ(envelopes->nextKey(channels->channelEnvelope(channel(rig.armL, 5)), nullptr), nullptr);
}

}  // namespace
