#include "run/branch_clones.h"

#include <algorithm>
#include <bit>

namespace tarvelo {
namespace {

// Keys fill at most half of a table's slots, so that a search ends soon at
// an empty one.
constexpr std::size_t kSlotsPerEntry = 2;

// Each bone's transfers meet at most a target and a goal link, once.
constexpr std::size_t kLinksPerBone = 2;

// Fibonacci hashing: the product's high bits spread identifiers that
// differ in few low bits over the whole table.
constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15u;

}  // namespace

bool ItemTable::allocate(std::size_t entries) noexcept {
  const std::size_t slots = std::bit_ceil(std::max<std::size_t>(entries, 1) * kSlotsPerEntry);
  slots_.reset(static_cast<Slot *>(allocateZeroed(slots, sizeof(Slot))));
  if (!slots_) return false;
  mask_ = slots - 1;
  shift_ = 64u - static_cast<unsigned>(std::countr_zero(slots));
  return true;
}

std::size_t ItemTable::home(ItemId key) const noexcept {
  const std::uint64_t bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
  return static_cast<std::size_t>((bits * kHashFactor) >> shift_);
}

void ItemTable::set(ItemId key, ItemId value) noexcept {
  std::size_t at = home(key);
  while (slots_[at].key != nullptr && slots_[at].key != key) at = (at + 1) & mask_;
  slots_[at] = {key, value};
}

const ItemId *ItemTable::find(ItemId key) const noexcept {
  if (!slots_) return nullptr;  // not sized: holds nothing
  for (std::size_t at = home(key); slots_[at].key != nullptr; at = (at + 1) & mask_)
    if (slots_[at].key == key) return &slots_[at].value;
  return nullptr;
}

bool BranchClones::allocate(std::size_t bones) noexcept {
  waiting_.reset(static_cast<WaitingLink *>(allocateBlock(bones * kLinksPerBone * sizeof(WaitingLink))));
  if (!waiting_ || !clones_.allocate(bones) || !sources_.allocate(bones)) {
    release();
    return false;
  }
  return true;
}

void BranchClones::recordClone(ItemId source, ItemId clone) noexcept {
  clones_.set(source, clone);
  sources_.set(clone, source);
}

void BranchClones::wait(ItemId clone, ItemId linked, LinkKind kind) noexcept {
  waiting_[waitingCount_++] = {clone, linked, kind};
}

void BranchClones::release() noexcept {
  waiting_.reset();
  waitingCount_ = 0;
  clones_.release();
  sources_.release();
}

}  // namespace tarvelo
