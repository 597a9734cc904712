// Scene files: the field tables cover every member of an item, so that a
// member added to sim::Item without a row fails here instead of being lost
// at every writing and reading.
#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

#include "sim/files/field_tables.h"

namespace {

// Converts to any member type, so that braces of N of them initialize an
// aggregate of at least N members.
struct AnyMember {
  template <class T>
  operator T() const;
};

template <class Aggregate, std::size_t... I>
constexpr bool initializableFrom(std::index_sequence<I...>) {
  return requires { Aggregate{(void(I), AnyMember{})...}; };
}

// The number of members of an aggregate: the most initializers it takes.
template <class Aggregate, std::size_t N = 0>
constexpr std::size_t memberCount() {
  if constexpr (initializableFrom<Aggregate>(std::make_index_sequence<N + 1>{})) {
    return memberCount<Aggregate, N + 1>();
  } else {
    return N;
  }
}

TEST(SceneFileFields, EveryItemMemberHasARow) {
  // `kind` and `name` are read before the rows; `id` follows from the
  // item's place in the file.
  constexpr std::size_t kNotInRows = sim::kItemIdentityFields.size() + 1;
  EXPECT_EQ(memberCount<sim::Item>(), sim::kItemFieldRows.size() + kNotInRows);
}

// A key's time and value are both required and read apart from the rows.
// The envelope's shape (a channel's behaviours, a key's span and its
// parameters) comes from Layout scene files alone, which keep it in their
// own envelope lines; a JSON scene's keys are linear and its channels
// constant beyond their ends.
TEST(SceneFileFields, EveryChannelMemberHasARow) {
  constexpr std::size_t kLayoutChannelMembers = 2;  // pre, post
  constexpr std::size_t kLayoutKeyMembers = 2;      // span, parameters
  EXPECT_EQ(memberCount<sim::Channel>(), sim::kChannelFieldRows.size() + kLayoutChannelMembers);
  EXPECT_EQ(memberCount<sim::Key>(), 2u + kLayoutKeyMembers);
}

TEST(SceneFileFields, EveryAxisAndLimitMemberHasARow) {
  EXPECT_EQ(memberCount<sim::AxisSettings>(), sim::kAxisFieldRows.size());
  EXPECT_EQ(memberCount<sim::Limits>(), sim::kLimitFieldRows.size());
}

}  // namespace
