// The reading and writing sides of the field tables.
#include "sim/files/field_context.h"

#include <algorithm>
#include <vector>

#include "sim/files/scene_file.h"
#include "sim/scene/name_distance.h"

namespace sim {

namespace {

// A "got ..." part longer than this is cut: a message quotes a value to
// show what was found, not to repeat a long text.
constexpr std::size_t kDescribedLength = 80;

// Gives the names bare, in the order of `names`, where joinQuoted puts them in quotes; an empty
// list gives empty text.
std::string joinPlain(std::span<const std::string_view> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

std::string describeJson(const Json &value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  // The replace handler matters here: with the default one, dump() throws on text that is not
  // UTF-8, and that exception would take the place of the message being made.
  return cutForMessage(value.dump(-1, ' ', true, Json::error_handler_t::replace));
}

std::string cutForMessage(std::string text) {
  if (text.size() <= kDescribedLength) return text;
  // Not inside a UTF-8 sequence: a cut character would make the text no
  // longer UTF-8.
  std::size_t end = kDescribedLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  // `end` is the first byte dropped. With a two-byte character at bytes 79 and 80, text[80] is a
  // continuation byte, so `end` steps back to 79 and the whole character goes.
  return text.substr(0, end) + "...";
}

std::string_view nearestName(std::string_view name, std::span<const std::string_view> known) {
  constexpr std::size_t kFarthest = 2;
  std::string_view nearest;
  // One past the limit, so that the first search is bounded by 2 and `nearest` stays empty unless
  // a candidate comes within it.
  std::size_t nearestDistance = kFarthest + 1;
  for (std::string_view candidate : known) {
    // The bound asks only for something strictly nearer, so of equally near names the first stays.
    // The distance is at least 1 here, so the subtraction cannot wrap.
    const std::size_t distance = nameDistance(name, candidate, nearestDistance - 1);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = candidate;
    }
    if (nearestDistance == 0) break;  // none nearer; and no bound below 0 to search with
  }
  return nearest;
}

std::string joinQuoted(std::span<const std::string_view> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += Json(std::string(names[i])).dump();
  }
  return text;
}

std::string memberPath(const std::string &path, std::string_view key) {
  std::string text = path.empty() ? std::string() : path + ".";
  // A NUL would end the message where it is shown as a C string.
  for (std::size_t nul = key.find('\0'); nul != std::string_view::npos; nul = key.find('\0')) {
    // Each pass moves the text before one NUL and leaves `key` at what follows it; the rest,
    // without a NUL, is added by the return.
    text.append(key.substr(0, nul)).append("\\x00");
    key.remove_prefix(nul + 1);
  }
  return text.append(key);
}

std::string elementPath(const std::string &path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// Climbs through up_ to the root, a parser's source or a given text, and adds one step per level
// on the way back.
std::string FieldPath::text() const {
  if (source_ != nullptr) return source_->pathText();
  if (up_ == nullptr) return std::string(text_);
  const std::string above = up_->text();
  // element_ is stored one higher than the index: 4 gives [3], and 0 is left to mark a member.
  return element_ == 0 ? memberPath(above, text_) : elementPath(above, element_ - 1);
}

void FieldReading::fail(const FieldPath &path, const std::string &what) const {
  const std::string place = path.text();
  throw SceneFileError(*fileName_ + ": " + (place.empty() ? std::string("top level") : place) + ": " + what);
}

void FieldReading::expected(const FieldPath &path, const std::string &what, const Json &got) const {
  fail(path, "expected " + what + ", got " + describeJson(got));
}

void FieldReading::unknownField(const FieldPath &path, std::string_view key,
                                std::span<const std::string_view> fields) const {
  const std::string_view nearest = nearestName(key, fields);
  fail(path, "unknown field; expected one of " + joinPlain(fields) +
                 (nearest.empty() ? std::string() : "; did you mean " + std::string(nearest) + "?"));
}

void FieldReading::givenTwice(const FieldPath &path) const { fail(path, "field given twice; expected each field once"); }

std::uint64_t FieldReading::reference(const Json &value, const FieldPath &path) const {
  if (value.is_null()) return 0;
  // expected() throws, so get_ref below only meets a string.
  if (!value.is_string()) expected(path, "the name of an item or null", value);
  const std::uint64_t id = names_->idOf(value.get_ref<const std::string &>());
  // Must be tested before the return: the marker is not 0 and would pass for an identifier.
  if (id == kNameReadLater) return 0;
  if (id == 0) fail(path, "expected the name of an item, got " + describeJson(value) + ", which no item has");
  return id;
}

const std::string *FieldWriting::reference(std::uint64_t id) const {
  if (id == 0) return nullptr;
  // A renamed item is answered from the map alone, before the scene is searched. The pointer
  // returned goes into the map or the item, so it holds only while that entry stays.
  if (auto it = renamed_.find(id); it != renamed_.end()) return &it->second;
  const Item *item = scene_.find(id);
  if (item == nullptr) {
    throw SceneFileError("cannot write the scene: an item refers to the identifier " + std::to_string(id) +
                         ", which no item has");
  }
  return &item->name;
}

}  // namespace sim
