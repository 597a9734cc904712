// A channel's keys where its single key sits in a slot of the key pool:
// a list that grows past one key, shrinks back to one and is copied keeps
// its keys, a slot given back is the next one taken, and (under the
// address sanitizer) a key read from a slot given back is caught.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "sim/scene/channel_value.h"
#include "sim/scene/scene.h"

namespace {

using sim::Key;

TEST(KeyRoom, AChannelGrowsPastItsSingleKeyAndShrinksBackToOne) {
  sim::Channel channel;
  sim::putKey(channel, 2.0, 0.5, {});
  EXPECT_EQ(channel.keys, (std::vector<Key>{{2.0, 0.5}}));
  sim::putKey(channel, 1.0, -0.25, {});
  sim::putKey(channel, 3.0, 4.0, {});
  sim::putKey(channel, 2.0, 0.75, {});
  EXPECT_EQ(channel.keys, (std::vector<Key>{{1.0, -0.25}, {2.0, 0.75}, {3.0, 4.0}}));
  channel.keys.erase(channel.keys.begin(), channel.keys.begin() + 2);
  channel.keys.shrink_to_fit();
  EXPECT_EQ(channel.keys, (std::vector<Key>{{3.0, 4.0}}));
  sim::putKey(channel, 0.0, 1.5, {});
  EXPECT_EQ(channel.keys, (std::vector<Key>{{0.0, 1.5}, {3.0, 4.0}}));
}

TEST(KeyRoom, ACopyOfASingleKeyHasARoomOfItsOwn) {
  sim::Channel channel;
  sim::putKey(channel, 1.0, 2.0, {});
  sim::Channel copy = channel;
  copy.keys[0].value = -2.0;
  EXPECT_NE(copy.keys.data(), channel.keys.data());
  EXPECT_EQ(channel.keys, (std::vector<Key>{{1.0, 2.0}}));
  EXPECT_EQ(copy.keys, (std::vector<Key>{{1.0, -2.0}}));
}

TEST(KeyRoom, ASlotGivenBackIsTheNextTaken) {
  sim::Channel first;
  sim::putKey(first, 0.0, 1.0, {});
  const Key *slot = first.keys.data();
  first.keys.clear();
  first.keys.shrink_to_fit();
  sim::Channel next;
  sim::putKey(next, 5.0, 6.0, {});
  EXPECT_EQ(next.keys.data(), slot);
  EXPECT_EQ(next.keys, (std::vector<Key>{{5.0, 6.0}}));
}

// More single keys than one batch of slots holds, each keeping its own.
TEST(KeyRoom, ManySingleKeysKeepTheirValues) {
  constexpr std::size_t kChannels = 5000;
  std::vector<sim::Channel> channels(kChannels);
  for (std::size_t i = 0; i < kChannels; ++i) sim::putKey(channels[i], 0.0, static_cast<double>(i), {});
  for (std::size_t i = 0; i < kChannels; ++i)
    ASSERT_EQ(channels[i].keys, (std::vector<Key>{{0.0, static_cast<double>(i)}})) << "channel " << i;
}

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer a slot in the pool is out of bounds, as a
// freed block is.
TEST(KeyRoomDeathTest, AKeyReadAfterItsListLetItGoIsCaught) {
  sim::Channel channel;
  sim::putKey(channel, 0.0, 1.0, {});
  const volatile double *value = &channel.keys.data()->value;
  channel.keys.clear();
  channel.keys.shrink_to_fit();
  EXPECT_DEATH(static_cast<void>(*value), "use-after-poison");
}
#endif

}  // namespace
