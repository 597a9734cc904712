// What the codecs of the field tables work with: the reading side names
// the place of every fault and resolves item names; the writing side gives
// the names that items are written under.
#ifndef TARVELO_SIM_FIELD_CONTEXT_H
#define TARVELO_SIM_FIELD_CONTEXT_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "sim/scene/scene.h"

namespace sim {

using Json = nlohmann::ordered_json;

// How a value looks, for the "got ..." part of a message: containers by
// their kind, plain values as JSON text cut to a readable length, every
// character outside printable ASCII escaped.
std::string describeJson(const Json &value);

// `text` cut to the length that the "got ..." part of a message quotes
// (before a character that the cut would split), and "..." after it when
// cut.
std::string cutForMessage(std::string text);

// Of `known`, the name nearest to `name` within two edits (a letter
// inserted, dropped or changed, or two neighbours swapped, each one edit),
// the first of the nearest in the order of `known`; empty when none is that
// near.
std::string_view nearestName(std::string_view name, std::span<const std::string_view> known);

// `names` quoted and joined: "a", "b" or "c".
std::string joinQuoted(std::span<const std::string_view> names);

// Paths as the scene file's messages give them: items[3].channels.H.  A NUL in a
// key is written \x00, so that the message holds all of it.
std::string memberPath(const std::string &path, std::string_view key);
std::string elementPath(const std::string &path, std::size_t index);

// A place in the file, such as items[3].channels.H, made into text only
// when a message needs it: reading a field costs no text.  A path made by
// member() or element() refers to the one it was made from, which must
// outlive it.
class FieldPath {
 public:
  // Where the parser stands, which only it can say.
  class Source {
   public:
    virtual std::string pathText() const = 0;

   protected:
    ~Source() = default;
  };

  explicit FieldPath(const Source &source) : source_(&source) {}
  // A place already made into text ("" is the top level); `text` must
  // outlive the path.
  explicit FieldPath(std::string_view text) : text_(text) {}

  FieldPath member(std::string_view key) const { return FieldPath(this, key, 0); }
  FieldPath element(std::size_t index) const { return FieldPath(this, {}, index + 1); }

  std::string text() const;

 private:
  FieldPath(const FieldPath *up, std::string_view key, std::size_t element)
      : up_(up), text_(key), element_(element) {}

  const Source *source_ = nullptr;
  const FieldPath *up_ = nullptr;
  std::string_view text_;     // the whole text, or the member's key below up_
  std::size_t element_ = 0;   // index + 1 of the element below up_; 0 for a member
};

// What a reading knows of the items: which one a name refers to.
class ItemNames {
 public:
  // The identifier of the item named `name`; 0 when no item has it, or
  // kNameReadLater when the reference is to be read again once every item
  // is known (a name that an item further on may have).
  virtual std::uint64_t idOf(const std::string &name) const = 0;
  virtual const Item *item(std::uint64_t id) const = 0;

 protected:
  ~ItemNames() = default;
};

inline constexpr std::uint64_t kNameReadLater = ~std::uint64_t{0};

class FieldReading {
 public:
  // A reading of nothing, until one is assigned.
  FieldReading() = default;
  FieldReading(const std::string &fileName, const ItemNames &names) : fileName_(&fileName), names_(&names) {}

  // The same, reading values whose angles are in degrees (the rotation
  // parameter's axis settings).
  FieldReading inDegrees() const {
    FieldReading copy = *this;
    copy.degrees_ = true;
    return copy;
  }
  bool degrees() const { return degrees_; }

  [[noreturn]] void fail(const FieldPath &path, const std::string &what) const;
  [[noreturn]] void expected(const FieldPath &path, const std::string &what, const Json &got) const;
  // The member `key` at `path` is none of `fields`: the message lists
  // them, and names the nearest (nearestName) as the one perhaps meant.
  [[noreturn]] void unknownField(const FieldPath &path, std::string_view key,
                                 std::span<const std::string_view> fields) const;
  [[noreturn]] void givenTwice(const FieldPath &path) const;

  // The identifier of the item that `value` names; 0 for null, and for
  // now when the item names say the reference is read later.
  std::uint64_t reference(const Json &value, const FieldPath &path) const;
  const Item *item(std::uint64_t id) const { return names_->item(id); }

 private:
  const std::string *fileName_ = nullptr;
  const ItemNames *names_ = nullptr;
  bool degrees_ = false;
};

class FieldWriting {
 public:
  // Items are written under their own names, but those in `renamed`.
  FieldWriting(const Scene &scene, const std::unordered_map<std::uint64_t, std::string> &renamed)
      : scene_(scene), renamed_(renamed) {}

  FieldWriting inDegrees() const {
    FieldWriting copy = *this;
    copy.degrees_ = true;
    return copy;
  }
  bool degrees() const { return degrees_; }

  // The name item `id` is written under; null for 0.
  const std::string *reference(std::uint64_t id) const;

 private:
  const Scene &scene_;
  const std::unordered_map<std::uint64_t, std::string> &renamed_;
  bool degrees_ = false;
};

}  // namespace sim

#endif
