// The bones of the branch a run clones, the clone each of them got, and
// the links that wait for a clone not made yet.
//
// A source bone linked (as target or goal) to a bone of its own branch
// gives its clone a link to that bone's clone: a mirrored eyelid aims at
// the mirrored eye.  When the link is met before that clone is made (a
// later sibling's branch, a child used as goal) it waits, and is sent
// after the walk.  Which bones belong to the branch is known from the
// start, so that a link is placed by one look-up, never by a walk up its
// parents.
//
// The bones are entered in the walk's own order, each at its place, with
// room beside it for its clone: the walk records each clone at the place
// after the last one, so that a 100,000-bone branch writes its clones one
// after the other instead of hashing into a table larger than the cache.
// Only a link, or a walk that skipped a sub-branch, finds a bone's place
// through the index by its item; the index is filled when that first
// happens, so that a run whose bones have no target or goal never spends
// a look-up on it.
//
// The bones are entered before the run changes anything, in one walk over
// the branch: their block grows as they come; the index and the room for
// the waiting links are then sized from their number.  Every block comes
// from the allocation seam; nothing allocates afterwards, and every
// look-up but the first, which fills the index, is constant time.
#ifndef TARVELO_RUN_BRANCH_CLONES_H
#define TARVELO_RUN_BRANCH_CLONES_H

#include <cstddef>
#include <cstdint>
#include <span>

#include "host/item_id.h"
#include "run/heap.h"

namespace tarvelo {

// What a clone is linked to by a link line.
enum class LinkKind : std::uint8_t { Target, Goal };

// A link of a clone to a bone of the branch whose clone was not made when
// the link was met.
struct WaitingLink {
  ItemId clone;       // the clone bone to link
  ItemId linked;      // the bone linked to; its clone once resolved, if it got one
  std::size_t place;  // the linked bone's place in the branch
  LinkKind kind;
};

// An item as a link finds it in the branch: a bone of it with its clone
// (nullptr while none is made), or not of it.
struct BranchBone {
  static constexpr std::size_t kNotOfBranch = SIZE_MAX;
  std::size_t place = kNotOfBranch;
  ItemId clone = nullptr;

  bool ofBranch() const noexcept { return place != kNotOfBranch; }
};

class BranchClones {
 public:
  // A bone of the branch, with no clone yet, at the place after the bone
  // entered last; each bone is entered once.  False, with nothing left
  // allocated, when memory ran out.
  bool addBone(ItemId bone) noexcept;

  // Sizes the index and the waiting links for the bones entered; false,
  // with nothing left allocated, when memory ran out.
  bool completeBones() noexcept;

  // The clone made of a bone of the branch; nothing for another item.
  void recordClone(ItemId source, ItemId clone) noexcept;

  // The item as a link finds it (not of the branch also when nothing was
  // entered).  A bone at a place the walk has not reached has no clone
  // yet, which it tells without reading the place.
  BranchBone find(ItemId item) const noexcept;

  // A link that waits for the clone of `linked`, a bone that find found.
  void wait(ItemId clone, ItemId linked, const BranchBone &found, LinkKind kind) noexcept;

  // After the walk: each waiting link to a bone that got a clone is turned
  // to that clone; the others keep the bone itself.  In one pass, so that
  // the look-ups of a large branch overlap rather than wait for each other
  // between the lines that send the links.
  void resolveWaitingLinks() noexcept;

  // The waiting links in the order they were met.
  std::span<const WaitingLink> waitingLinks() const noexcept { return {waiting_.get(), waitingCount_}; }

  void release() noexcept;

 private:
  struct Place {
    ItemId bone;
    ItemId clone;  // nullptr while none was made
  };

  // Open addressing by the bone's item; a null bone marks an empty slot.
  struct Slot {
    ItemId bone;
    std::size_t place;
  };

  std::size_t placeOf(ItemId bone) const noexcept;  // or BranchBone::kNotOfBranch
  std::size_t home(ItemId bone) const noexcept;
  void fillIndex() const noexcept;

  Owned<Place[]> places_;             // the branch's bones in walk order
  std::size_t capacity_ = 0;          // places the block holds
  std::size_t count_ = 0;
  std::size_t nextRecord_ = 0;        // the place after the clone recorded last
  // Sized with the bones, filled at the first look-up (which a const
  // look-up may be).  A slot holds the bone with its place, so that a
  // look-up reads a place only for the clone of a bone the walk has passed.
  Owned<Slot[]> index_;
  mutable bool indexed_ = false;
  std::size_t mask_ = 0;
  unsigned shift_ = 0;
  Owned<WaitingLink[]> waiting_;
  std::size_t waitingCount_ = 0;
};

}  // namespace tarvelo

#endif
