#include "run/branch_clones.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace tarvelo {
namespace {

// Bones fill at most half of the index's slots, so that a search ends soon
// at an empty one.
constexpr std::size_t kSlotsPerBone = 2;

// Each bone's transfers meet at most a target and a goal link, once.
constexpr std::size_t kLinksPerBone = 2;

// Places the bones' block holds at first; it doubles when full.
constexpr std::size_t kFirstPlaces = 64;

// Fibonacci hashing: the product's high bits spread identifiers that
// differ in few low bits over the whole index.
constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15u;

}  // namespace

bool BranchClones::addBone(ItemId bone) noexcept {
  if (count_ == capacity_) {
    const std::size_t capacity = capacity_ == 0 ? kFirstPlaces : capacity_ * 2;
    Owned<Place[]> grown(static_cast<Place *>(allocateBlock(capacity * sizeof(Place))));
    if (!grown) {
      release();
      return false;
    }
    if (count_ > 0) std::memcpy(grown.get(), places_.get(), count_ * sizeof(Place));
    places_ = std::move(grown);
    capacity_ = capacity;
  }
  places_[count_++] = {bone, nullptr};
  return true;
}

bool BranchClones::completeBones() noexcept {
  const std::size_t slots = std::bit_ceil(std::max<std::size_t>(count_, 1) * kSlotsPerBone);
  index_.reset(static_cast<Slot *>(allocateZeroed(slots, sizeof(Slot))));
  if (index_) waiting_.reset(static_cast<WaitingLink *>(allocateBlock(count_ * kLinksPerBone * sizeof(WaitingLink))));
  if (!waiting_) {
    release();
    return false;
  }
  mask_ = slots - 1;
  shift_ = 64u - static_cast<unsigned>(std::countr_zero(slots));
  return true;
}

std::size_t BranchClones::home(ItemId bone) const noexcept {
  const std::uint64_t bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(bone));
  return static_cast<std::size_t>((bits * kHashFactor) >> shift_);
}

void BranchClones::fillIndex() const noexcept {
  // Each bone of the branch is entered once, so a free slot is all it needs.
  for (std::size_t place = 0; place < count_; ++place) {
    std::size_t at = home(places_[place].bone);
    while (index_[at].bone != nullptr) at = (at + 1) & mask_;
    index_[at] = {places_[place].bone, place};
  }
  indexed_ = true;
}

std::size_t BranchClones::placeOf(ItemId bone) const noexcept {
  if (!index_) return BranchBone::kNotOfBranch;  // not sized: holds nothing
  if (!indexed_) fillIndex();
  for (std::size_t at = home(bone); index_[at].bone != nullptr; at = (at + 1) & mask_)
    if (index_[at].bone == bone) return index_[at].place;
  return BranchBone::kNotOfBranch;
}

void BranchClones::recordClone(ItemId source, ItemId clone) noexcept {
  // The walk meets the bones in the order they were entered, so the place
  // after the last clone is the one to try first.
  std::size_t place = nextRecord_;
  if (place >= count_ || places_[place].bone != source) place = placeOf(source);
  if (place == BranchBone::kNotOfBranch) return;
  places_[place].clone = clone;
  nextRecord_ = place + 1;
}

BranchBone BranchClones::find(ItemId item) const noexcept {
  const std::size_t place = placeOf(item);
  if (place == BranchBone::kNotOfBranch) return {};
  // The walk records in the order of the places: none at or after the next.
  return {place, place < nextRecord_ ? places_[place].clone : nullptr};
}

void BranchClones::wait(ItemId clone, ItemId linked, const BranchBone &found, LinkKind kind) noexcept {
  waiting_[waitingCount_++] = {clone, linked, found.place, kind};
}

void BranchClones::resolveWaitingLinks() noexcept {
  for (std::size_t i = 0; i < waitingCount_; ++i) {
    WaitingLink &link = waiting_[i];
    if (const ItemId made = places_[link.place].clone) link.linked = made;
  }
}

void BranchClones::release() noexcept {
  waiting_.reset();
  waitingCount_ = 0;
  places_.reset();
  index_.reset();
  indexed_ = false;
  capacity_ = 0;
  count_ = 0;
  nextRecord_ = 0;
}

}  // namespace tarvelo
