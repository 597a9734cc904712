// The distance of two names in edits, within a bound: a letter put in,
// taken out or changed, and two neighbouring letters swapped, each one.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "sim/scene/name_distance.h"

namespace {

struct DistanceCase {
  std::string a, b;
  std::size_t bound;
  std::size_t distance;  // bound + 1 when beyond it
};

class NameDistance : public testing::TestWithParam<DistanceCase> {};

TEST_P(NameDistance, IsTheLeastNumberOfEditsWithinTheBound) {
  const DistanceCase &c = GetParam();
  EXPECT_EQ(sim::nameDistance(c.a, c.b, c.bound), c.distance);
  EXPECT_EQ(sim::nameDistance(c.b, c.a, c.bound), c.distance);  // the same both ways
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameDistance,
    testing::Values(DistanceCase{"", "", 2, 0}, DistanceCase{"", "ab", 2, 2}, DistanceCase{"", "abc", 2, 3},
                    DistanceCase{"hand", "hand", 0, 0}, DistanceCase{"hand", "band", 0, 1},
                    DistanceCase{"hand", "hnad", 2, 1},            // a swap
                    DistanceCase{"abcd", "badc", 2, 2},            // two swaps
                    DistanceCase{"abc", "ca", 3, 3},               // a swap does not edit its letters again
                    DistanceCase{"restLenght", "restLength", 2, 1},
                    DistanceCase{"kitten", "sitting", 3, 3}, DistanceCase{"kitten", "sitting", 2, 3},
                    DistanceCase{"abcdef", "ab", 2, 3},            // too far apart in length to look
                    DistanceCase{"xxxxabcxxxx", "xxxxbcaxxxx", 2, 2},
                    // The band: a difference at each end of a long name.
                    DistanceCase{"a" + std::string(400, 'x') + "b", "c" + std::string(400, 'x') + "d", 2, 2},
                    DistanceCase{"ab" + std::string(400, 'x'), std::string(400, 'x') + "ab", 2, 3}));

}  // namespace
