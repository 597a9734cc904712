// What the codecs of the field tables work with: the reading side names
// the place of every fault and resolves item names; the writing side gives
// the names that items are written under.
#ifndef TARVELO_SIM_FIELD_CONTEXT_H
#define TARVELO_SIM_FIELD_CONTEXT_H

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// `names` quoted and joined: "a", "b" or "c".
std::string joinQuoted(std::span<const std::string_view> names);

class FieldReading {
 public:
  FieldReading(const std::string &fileName, const std::unordered_map<std::string, std::uint64_t> &idByName,
               const Scene &scene)
      : fileName_(fileName), idByName_(idByName), scene_(scene) {}

  // The same, reading values whose angles are in degrees (the rotation
  // parameter's axis settings).
  FieldReading inDegrees() const {
    FieldReading copy = *this;
    copy.degrees_ = true;
    return copy;
  }
  bool degrees() const { return degrees_; }

  [[noreturn]] void fail(const std::string &path, const std::string &what) const;
  [[noreturn]] void expected(const std::string &path, const std::string &what, const Json &got) const;

  // Checks that `value` is an object whose fields are all among `fields`.
  void requireObject(const Json &value, const std::string &path, std::span<const std::string_view> fields,
                     const std::string &what) const;

  // The identifier of the item that `value` names; 0 for null.
  std::uint64_t reference(const Json &value, const std::string &path) const;
  const Item *item(std::uint64_t id) const { return scene_.find(id); }

 private:
  const std::string &fileName_;
  const std::unordered_map<std::string, std::uint64_t> &idByName_;
  const Scene &scene_;
  bool degrees_ = false;
};

class FieldWriting {
 public:
  explicit FieldWriting(const std::unordered_map<std::uint64_t, std::string> &names) : names_(names) {}

  FieldWriting inDegrees() const {
    FieldWriting copy = *this;
    copy.degrees_ = true;
    return copy;
  }
  bool degrees() const { return degrees_; }

  // The name item `id` is written under; null for 0.
  Json reference(std::uint64_t id) const;

 private:
  const std::unordered_map<std::uint64_t, std::string> &names_;
  bool degrees_ = false;
};

}  // namespace sim

#endif
