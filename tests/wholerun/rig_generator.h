// Rigs made from a seed: a bone branch of varied depth and fan-out with
// non-bone children, items of every kind to link to as targets and goals,
// every property the plug-in copies at its new item's value and off it
// (zeros of both signs, tiny and large values), keys at and off the
// current time, weight maps for both sides or neither, names with copy
// numbers, a host build on either side of every threshold, and the panel's
// clone mode, name edit and copy options.
#ifndef TARVELO_WHOLERUN_RIG_GENERATOR_H
#define TARVELO_WHOLERUN_RIG_GENERATOR_H

#include <cstdint>

#include "rig_case.h"

namespace wholerun {

RigCase generateRig(std::uint64_t seed);

}  // namespace wholerun

#endif
