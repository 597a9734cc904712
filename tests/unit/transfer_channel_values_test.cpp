// Reading an item's nine channel values (a key at the time wins over the
// channel's evaluation) and writing values as keys (a key at the time is
// replaced, otherwise one is created).
#include <gtest/gtest.h>

#include "transfer/channel_values.h"
#include "transfer_support.h"

namespace {

using tarvelo::ChannelValues;
using transfer_test::itemId;

// What IK or an expression would make of a channel: not its keys.
constexpr double kDrivenValue = 7.5;
// Ignores the channel and the time, so a channel that is evaluated reads 7.5 and cannot be
// mistaken for one read from its key.
double drivenEvaluation(ChannelId, double) { return kDrivenValue; }

class ChannelValuesTest : public testing::Test {
 protected:
  // Static because the constructor calls it to initialise t, before the fixture's own members
  // exist.
  static sim::Scene oneBone() {
    sim::Scene s;
    s.add(sim::Kind::Bone, "Bone", 0);
    return s;
  }
  // The id is read out of the host's scene, so t must be declared ahead of bone: members are
  // initialised in the order of their declaration.
  ChannelValuesTest() : t(oneBone()), bone(t.scene().items.front().id) {}

  sim::Item &item() { return *t.scene().find(bone); }
  ChannelGroupId group() { return t.run.itemInfo->channelGroup(itemId(bone)); }

  transfer_test::TransferHost t;
  std::uint64_t bone;
};

// Read at time 2, channel 3 gives its key there, 0.25, and neither neighbour. Channel 7 has a key
// only at time 1 and so falls back to the evaluation.
TEST_F(ChannelValuesTest, AKeyAtTheTimeWinsOverTheEvaluatedValue) {
  item().channels[3].keys = {{0.0, -1.0}, {2.0, 0.25}, {4.0, 3.0}};
  item().channels[7].keys = {{1.0, 9.0}};  // a key at another time does not count
  // A copy of the service table, so that replacing the evaluation leaves the host's own table as
  // it was.
  ChannelService driven = *t.run.channels;
  driven.evaluateChannel = drivenEvaluation;

  ChannelValues values{};
  tarvelo::readChannelValues(driven, *t.run.envelopes, 2.0, group(), values);

  const ChannelValues expected = {kDrivenValue, kDrivenValue, kDrivenValue, 0.25,        kDrivenValue,
                                  kDrivenValue, kDrivenValue, kDrivenValue, kDrivenValue};
  EXPECT_EQ(values, expected);
}

// At time 1 channel 0 lies halfway between its keys 0 and 4 and reads 2. The others read 0.5 plus
// their index, so two channels in the wrong order would show.
TEST_F(ChannelValuesTest, WithoutKeysTheValuesAreTheChannelsEvaluatedInGroupOrder) {
  for (int i = 0; i < 9; ++i) item().channels[i].value = 0.5 + i;
  item().channels[0].keys = {{0.0, 0.0}, {2.0, 4.0}};  // evaluates to 2 halfway

  ChannelValues values{};
  tarvelo::readChannelValues(*t.run.channels, *t.run.envelopes, 1.0, group(), values);

  EXPECT_EQ(values, (ChannelValues{2.0, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5}));
}

// Channel 0 keeps its key at time 0 and only the one at time 3 changes, from 5 to -0.5. Comparing
// the whole key lists also catches a second key at the same time.
TEST_F(ChannelValuesTest, AKeyAtTheTimeIsReplacedAndTheOthersAreCreated) {
  item().channels[0].keys = {{0.0, 1.0}, {3.0, 5.0}};
  item().channels[4].keys = {{3.0, 6.0}};
  const ChannelValues values = {-0.5, 1, 2, 3, 4, 5, 6, 7, 8};

  tarvelo::writeChannelKeys(*t.run.channels, *t.run.envelopes, 3.0, group(), values, 9);

  EXPECT_EQ(item().channels[0].keys, (std::vector<sim::Key>{{0.0, 1.0}, {3.0, -0.5}}));
  EXPECT_EQ(item().channels[4].keys, (std::vector<sim::Key>{{3.0, 4.0}}));
  for (int i : {1, 2, 3, 5, 6, 7, 8})
    EXPECT_EQ(item().channels[i].keys, (std::vector<sim::Key>{{3.0, values[i]}})) << "channel " << i;
}

// The zero count comes first, while all channels are still without keys; after the call with six,
// a stray write could go unnoticed.
TEST_F(ChannelValuesTest, ACountOfSixLeavesTheScaleAloneAndZeroWritesNothing) {
  const ChannelValues values = {1, 2, 3, 4, 5, 6, 7, 8, 9};

  tarvelo::writeChannelKeys(*t.run.channels, *t.run.envelopes, 0.0, group(), values, 0);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(item().channels[i].keys.empty()) << "channel " << i;

  tarvelo::writeChannelKeys(*t.run.channels, *t.run.envelopes, 0.0, group(), values, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(item().channels[i].keys.size(), 1u) << "channel " << i;
  for (int i = 6; i < 9; ++i) EXPECT_TRUE(item().channels[i].keys.empty()) << "channel " << i;
}

}  // namespace
