// An envelope's value at a time, as Layout evaluates its keys: each span
// by the shape of the key that ends it, and the times before the first
// key and after the last by the envelope's pre and post behaviours.  The
// formulas are written down in docs/scene-format.md.
#ifndef TARVELO_SIM_ENVELOPE_EVALUATION_H
#define TARVELO_SIM_ENVELOPE_EVALUATION_H

#include <initializer_list>
#include <span>

#include "sim/scene/scene.h"

namespace sim {

// The value of `keys` (at least one, in increasing time order) at `time`.
// A time that is not a number gives the first key's value, and one that
// is infinite the end key's under any behaviour but reset and linear.
double envelopeValue(std::span<const Key> keys, Behavior pre, Behavior post, double time);
// The same for keys written out in place.
inline double envelopeValue(std::initializer_list<Key> keys, Behavior pre, Behavior post, double time) {
  return envelopeValue(std::span<const Key>(keys.begin(), keys.size()), pre, post, time);
}

}  // namespace sim

#endif
