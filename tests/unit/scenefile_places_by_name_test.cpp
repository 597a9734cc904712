// The table of item places by name: every name added is found at its place
// as the table grows, from no room, room for every name or room for fewer,
// a name added again gives the place that has it, and a name never added
// is not found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/files/places_by_name.h"

namespace {

class PlacesByNameRoom : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PlacesByNameRoom, FindsEachNameAtItsPlaceAsItGrows) {
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) names.push_back("Bone_" + std::to_string(i));
  const auto nameAt = [&](std::uint32_t place) -> const std::string & { return names.at(place); };
  sim::PlacesByName places;
  places.reserve(GetParam());
  EXPECT_EQ(places.find("Bone_0", nameAt), sim::PlacesByName::kNone);
  for (std::uint32_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(places.add(names[i], i, nameAt), sim::PlacesByName::kNone) << names[i];
  }
  for (std::uint32_t i = 0; i < names.size(); ++i) EXPECT_EQ(places.find(names[i], nameAt), i) << names[i];
  EXPECT_EQ(places.find("Bone_1000", nameAt), sim::PlacesByName::kNone);
  EXPECT_EQ(places.find("", nameAt), sim::PlacesByName::kNone);
  names.push_back("Bone_7");
  EXPECT_EQ(places.add(names.back(), 1000, nameAt), 7u);
  EXPECT_EQ(places.find("Bone_7", nameAt), 7u);
}

INSTANTIATE_TEST_SUITE_P(Room, PlacesByNameRoom, ::testing::Values(0, 1000, 10));

}  // namespace
