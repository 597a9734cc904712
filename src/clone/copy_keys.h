// The keys of a copied target or goal item, which stands free (no parent)
// and so holds world values.
//
// "Clone 1" gives the copy its source's keys at every time, relative to
// the source's parent.  A source without a parent moves in world space
// already: the copy gets the source's position, rotation and scale at the
// current time as keys, and in X Mirror its other keys change sign in
// position X, heading and bank too.
//
// A source with a parent moves with it.  The copy gets, at every time
// where the source or one of its parents (up to the top) has a key on any
// of its nine channels, and at the current time, the source's world
// position and world rotation at that time and its own scale: each key
// stands where its source stands, also when a parent is turned or keyed.
// The rotations come from the host's world axes, each key's angles nearest
// the key before it.  Between those times the copy follows the host's
// interpolation of its own keys.  Should no memory be left for the list of
// times, the copy is keyed at the current time alone and keeps its other
// keys as "Clone 1" left them.
//
// Every key goes the way of the one at the current time: angles rounded
// through single-precision degrees, position X, heading and bank negated
// in X Mirror unless zero, written on the first `count` channels.
#ifndef TARVELO_CLONE_COPY_KEYS_H
#define TARVELO_CLONE_COPY_KEYS_H

#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

void keyLinkedCopy(const RunContext &run, ItemId source, ItemId copy, double time, int count) noexcept;

}  // namespace tarvelo

#endif
