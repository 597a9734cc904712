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
// happens, so that a run whose bones link to none of the branch never
// spends a look-up on it.
//
// The bones are entered before the run changes anything, in one walk over
// the branch: their block grows as they come; the index and the room for
// the waiting links are then sized from their number.  Every block comes
// from the allocation seam; every look-up and insertion afterwards is
// constant time and allocates nothing.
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
  ItemId clone;    // the clone bone to link
  ItemId linked;   // the source's target or goal, a bone of the branch
  LinkKind kind;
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

  // The entry of a bone of the branch: its clone, or nullptr while it has
  // none.  nullptr (no entry) for an item that is not of the branch (also
  // when nothing was sized, which holds no bone).
  const ItemId *entryOf(ItemId item) const noexcept;

  // A link that waits for the clone of `linked`.
  void wait(ItemId clone, ItemId linked, LinkKind kind) noexcept;

  // The waiting links in the order they were met.
  std::span<const WaitingLink> waitingLinks() const noexcept { return {waiting_.get(), waitingCount_}; }

  void release() noexcept;

 private:
  struct Place {
    ItemId bone;
    ItemId clone;  // nullptr while none was made
  };

  // The place of a bone of the branch, or kNoPlace.
  static constexpr std::size_t kNoPlace = SIZE_MAX;
  std::size_t placeOf(ItemId bone) const noexcept;
  std::size_t home(ItemId bone) const noexcept;
  void fillIndex() const noexcept;

  Owned<Place[]> places_;             // the branch's bones in walk order
  std::size_t capacity_ = 0;          // places the block holds
  std::size_t count_ = 0;
  std::size_t nextRecord_ = 0;        // the place after the clone recorded last
  // Open addressing by the bone's item: a slot holds its place + 1, 0 when
  // empty.  Four bytes a slot keep the index of a large branch small.
  // Sized with the bones, filled at the first look-up (which a const
  // look-up may be).
  Owned<std::uint32_t[]> index_;
  mutable bool indexed_ = false;
  std::size_t mask_ = 0;
  unsigned shift_ = 0;
  Owned<WaitingLink[]> waiting_;
  std::size_t waitingCount_ = 0;
};

}  // namespace tarvelo

#endif
