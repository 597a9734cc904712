// The scene's index: where each item stands, the items of each kind, the
// children of each item and the names in use, so that the host answers
// look-ups, list walks and child walks in constant time however large the
// scene.  Derived from Scene::items alone, it never makes two scenes
// differ.
//
// Identifiers and kinds never change once an item exists, and items are
// only ever appended, so that part grows with the items on its own.
// Parents and names do change: the index learns of it through Scene's
// methods (add, setParent, rename); a direct assignment to them needs
// Scene::reindex() before the next query.
#ifndef TARVELO_SIM_ITEM_INDEX_H
#define TARVELO_SIM_ITEM_INDEX_H

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sim {

struct Scene;

class ItemIndex {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // A copy starts empty and is built from its own items at its first
  // query: derived from the items alone, the index is never worth its
  // copy, and a copy never keeps what the items no longer say.
  ItemIndex() = default;
  ItemIndex(const ItemIndex &) {}
  ItemIndex(ItemIndex &&) noexcept = default;
  ItemIndex &operator=(const ItemIndex &other) {
    if (this != &other) drop();
    return *this;
  }
  ItemIndex &operator=(ItemIndex &&) noexcept = default;

  bool operator==(const ItemIndex &) const { return true; }

  // Forgets everything; the next query rebuilds from the items.
  void drop();

  // The place in items of the item whose low 32 bits are low32, or kNone.
  // Inline, in scene.h: the host's services make a look-up for nearly
  // every call.
  std::uint32_t placeOfLow32(const Scene &scene, std::uint32_t low32);
  // The whole identifier of that item, or 0, without reading the item
  // where the scene numbered it: a command line names an item by its
  // identifier, and a link names any item of the scene.
  std::uint64_t idOfLow32(const Scene &scene, std::uint32_t low32);

  // Items of a kind (its value 1 to 4) in creation order.
  std::uint32_t firstOfKind(const Scene &scene, std::uint32_t kind);
  std::uint32_t nextOfKind(const Scene &scene, std::uint32_t place);

  // Children in creation order.  nextChild expects `child` to be a child
  // of `parent`; it gives kNone when it is not.  Inline, in scene.h, as
  // placeOfLow32: a run walks the children of every bone it clones.
  std::uint32_t firstChild(const Scene &scene, std::uint32_t parent);
  std::uint32_t nextChild(const Scene &scene, std::uint32_t parent, std::uint32_t child);

  bool nameTaken(const Scene &scene, const std::string &name);

  // Told by Scene after the change was made to the item.
  void reparented(const Scene &scene, std::uint32_t place);
  void renamed(const Scene &scene, std::uint32_t place, const std::string &oldName);

 private:
  void catchUpIds(const Scene &scene);
  // The place of the item with that low 32 bits among the entered items
  // by its serial, or kNone (it may be in sparse_).
  std::uint32_t placeBySerial(std::uint32_t low32) const;
  // placeOfLow32 after items were added, or for an identifier outside the
  // serial sequence: out of line, so that the common look-up stays small.
  std::uint32_t placeOfLow32Slowly(const Scene &scene, std::uint32_t low32);
  void enter(const Scene &scene, std::uint32_t place);
  void catchUpLinks(const Scene &scene);
  void catchUpNames(const Scene &scene);
  void link(const Scene &scene, std::uint32_t place);
  void unlink(std::uint32_t place);
  std::uint32_t parentPlace(const Scene &scene, std::uint64_t parent);

  // Identifiers and kinds: items[0, idsIndexed_) are entered.  Serials
  // are dense (the scene hands them out one after the other), so places
  // are kept in a vector by serial, each beside its item's low 32 bits, so
  // that a look-up reads no item; every item there has the identifier
  // kIdHighBits | low32.  An item of another identifier, a serial far
  // beyond the others, or one that two items share, goes to the map
  // instead.
  struct BySerial {
    std::uint32_t low32 = 0;
    std::uint32_t place = kNone;  // kNone where no item has the serial
  };
  std::size_t idsIndexed_ = 0;
  std::vector<BySerial> bySerial_;
  std::unordered_map<std::uint32_t, std::uint32_t> sparse_;  // by low 32 bits
  std::array<std::vector<std::uint32_t>, 5> byKind_;  // by kind value; 0 unused
  std::vector<std::uint32_t> kindRank_;               // place in byKind_ of each item

  // Parents, built at the first query that needs them: items[0,
  // linksIndexed_) are entered.  The children of an item form a list in
  // creation order, linked through their places, so that a step of a
  // child walk reads one small record and a new item joins its parent's
  // list at the end.
  struct Links {
    std::uint32_t parent = kNone;
    std::uint32_t firstChild = kNone;
    std::uint32_t lastChild = kNone;
    std::uint32_t previous = kNone;  // the sibling before, in creation order
    std::uint32_t next = kNone;      // the sibling after
  };
  bool linksBuilt_ = false;
  std::size_t linksIndexed_ = 0;
  std::vector<Links> links_;  // by place

  // Names, the same way: items[0, namesIndexed_) are counted.
  bool namesBuilt_ = false;
  std::size_t namesIndexed_ = 0;
  std::unordered_map<std::string, std::uint32_t> nameUses_;
};

}  // namespace sim

#endif
