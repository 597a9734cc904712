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
// The tables are sized once, before the run changes anything, from the
// number of the branch's bones, and come from the allocation seam; every
// look-up and insertion afterwards is constant time and allocates nothing.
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

// A fixed-size table from items to items, by open addressing.  It holds at
// most the number of entries it was sized for; null is no key.
class ItemTable {
 public:
  // Sizes the table, empty, for `entries` keys; false when memory ran out.
  bool allocate(std::size_t entries) noexcept;

  // Sets the value of key, adding the key when it is not there yet.
  void set(ItemId key, ItemId value) noexcept;

  // The value of key, or nullptr when the key is not there (also in a
  // table never sized, which holds nothing).
  const ItemId *find(ItemId key) const noexcept;

  void release() noexcept { slots_.reset(); }

 private:
  struct Slot {
    ItemId key;
    ItemId value;
  };

  std::size_t home(ItemId key) const noexcept;

  Owned<Slot[]> slots_;
  std::size_t mask_ = 0;
  unsigned shift_ = 0;
};

class BranchClones {
 public:
  // Sizes the tables for a branch of `bones` bones; false, with nothing
  // left allocated, when memory ran out.
  bool allocate(std::size_t bones) noexcept;

  // A bone of the branch, with no clone yet.
  void addBone(ItemId bone) noexcept { clones_.set(bone, nullptr); }

  // The clone made of a bone of the branch.
  void recordClone(ItemId source, ItemId clone) noexcept;

  // The entry of a bone of the branch: its clone, or nullptr while it has
  // none.  nullptr (no entry) for an item that is not of the branch.
  const ItemId *entryOf(ItemId item) const noexcept { return clones_.find(item); }

  // Whether the item is a clone made in this run.
  bool isClone(ItemId item) const noexcept { return sources_.find(item) != nullptr; }

  // A link that waits for the clone of `linked`.
  void wait(ItemId clone, ItemId linked, LinkKind kind) noexcept;

  // The waiting links in the order they were met.
  std::span<const WaitingLink> waitingLinks() const noexcept { return {waiting_.get(), waitingCount_}; }

  void release() noexcept;

 private:
  ItemTable clones_;   // bone of the branch -> its clone
  ItemTable sources_;  // clone -> its source
  Owned<WaitingLink[]> waiting_;
  std::size_t waitingCount_ = 0;
};

}  // namespace tarvelo

#endif
