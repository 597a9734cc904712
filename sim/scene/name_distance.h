// How far apart two names are, for the "did you mean" of a name that is
// not found: the least number of edits (a letter put in, taken out or
// changed, or two neighbouring letters swapped) that make one the other.
#ifndef TARVELO_SIM_SCENE_NAME_DISTANCE_H
#define TARVELO_SIM_SCENE_NAME_DISTANCE_H

#include <cstddef>
#include <string_view>

namespace sim {

// The distance of a and b when it is at most `bound`, else bound + 1.
// Only the cells within `bound` of the table's diagonal can hold so small
// a distance, so only they are worked out, and the work stops at a row
// with none that small: the cost grows with the names' length times the
// bound, however long the names are.
std::size_t nameDistance(std::string_view a, std::string_view b, std::size_t bound);

}  // namespace sim

#endif
