// Parsing JSON text into a document through the parser's event interface,
// so that each check costs constant time per event: nlohmann's own
// callback parser took quadratic time on a long array of items.
#include "sim/files/json_parse.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "sim/files/field_context.h"
#include "sim/files/scene_file.h"

namespace sim {

namespace {

using Json = nlohmann::ordered_json;

// The parser's words with the text it last read, which it quotes whole
// (an unterminated string runs to the end of the file), cut as a message
// quotes a value.
std::string withLastReadCut(std::string words) {
  const std::string marker = "; last read: '";
  const std::size_t at = words.rfind(marker);
  if (at == std::string::npos || words.back() != '\'') return words;
  const std::size_t start = at + marker.size();
  return words.substr(0, start) + cutForMessage(words.substr(start, words.size() - 1 - start)) + "'";
}

// Line and column of a syntax error, and the parser's own words for it,
// which say what it expected.
std::string syntaxErrorText(const std::string &what) {
  const std::string marker = "parse error at ";
  std::size_t at = what.find(marker);
  if (at == std::string::npos) return "invalid JSON: " + withLastReadCut(what);
  std::string text = what.substr(at + marker.size());
  std::size_t colon = text.find(": ");
  if (colon == std::string::npos) return "invalid JSON: " + withLastReadCut(text);
  return text.substr(0, colon) + ": invalid JSON: " + withLastReadCut(text.substr(colon + 2));
}

// Builds the document from the parser's events.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(const std::string &fileName) : fileName_(fileName) {}

  Json take() { return std::move(root_); }

  bool null() { return put(Json(nullptr)); }
  bool boolean(bool value) { return put(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return put(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return put(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string &) { return put(Json(value)); }
  bool string(std::string &value) { return put(Json(std::move(value))); }
  bool binary(Json::binary_t &value) { return put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) {
    Json *object = place(Json::object());
    checkNesting();
    frames_.push_back(Frame{object, false, {}, 0, {}});
    return true;
  }

  bool key(std::string &name) {
    Frame &frame = frames_.back();
    frame.key = name;
    if (!isNewKey(frame)) {
      throw SceneFileError(fileName_ + ": " + path() + ": field given twice; expected each field once");
    }
    return true;
  }

  bool end_object() {
    frames_.pop_back();
    return true;
  }

  bool start_array(std::size_t) {
    Json *array = place(Json::array());
    checkNesting();
    frames_.push_back(Frame{array, true, {}, 0, {}});
    return true;
  }

  bool end_array() {
    frames_.pop_back();
    return true;
  }

  bool parse_error(std::size_t, const std::string &token, const nlohmann::detail::exception &error) {
    // 406: a number that a double cannot hold, such as 1e400.  The parser
    // would take it as infinite; the file means something else.
    if (error.id == 406) {
      if (!frames_.empty() && frames_.back().isArray) ++frames_.back().count;
      throw SceneFileError(fileName_ + ": " + pathOrTop() +
                           ": expected a number that a double can hold (at most about 1.8e308 in size), got " +
                           cutForMessage(token));
    }
    throw SceneFileError(fileName_ + ": " + syntaxErrorText(error.what()));
  }

 private:
  struct Frame {
    Json *container;
    bool isArray;
    std::string key;         // objects: the member being read
    std::size_t count;       // arrays: elements begun so far
    std::unordered_set<std::string> keys;  // filled once the object is large
  };

  // Whether the object of `frame` has no member named frame.key yet.  A
  // small object (an item has a dozen fields) is searched, which costs
  // less than a set per object; a large one gets a set of its keys.
  static bool isNewKey(Frame &frame) {
    constexpr std::size_t kSearchedMembers = 16;
    const auto &members = frame.container->get_ref<const Json::object_t &>();
    if (members.size() < kSearchedMembers) {
      return std::none_of(members.begin(), members.end(),
                          [&](const auto &member) { return member.first == frame.key; });
    }
    if (frame.keys.empty()) {
      for (const auto &member : members) frame.keys.insert(member.first);
    }
    return frame.keys.insert(frame.key).second;
  }

  // Called once the container just begun is placed, so that path() names
  // it.
  void checkNesting() const {
    if (frames_.size() < kMaxSceneFileNesting) return;
    throw SceneFileError(fileName_ + ": " + path() + ": expected arrays and objects nested at most " +
                         std::to_string(kMaxSceneFileNesting) + " deep, got one deeper");
  }

  bool put(Json value) {
    place(std::move(value));
    return true;
  }

  // Puts `value` where the parser is and gives its place in the document.
  Json *place(Json value) {
    if (frames_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame &frame = frames_.back();
    if (frame.isArray) {
      ++frame.count;
      auto &list = frame.container->get_ref<Json::array_t &>();
      list.push_back(std::move(value));
      return &list.back();
    }
    // The key is known to be new: append without the object's own linear
    // search for it.
    auto &members = frame.container->get_ref<Json::object_t &>();
    using Members = std::vector<std::pair<const std::string, Json>>;
    Members &list = members;
    list.emplace_back(frame.key, std::move(value));
    return &list.back().second;
  }

  std::string path() const {
    std::string text;
    for (const Frame &frame : frames_) {
      text = frame.isArray ? elementPath(text, frame.count - 1) : memberPath(text, frame.key);
    }
    return text;
  }

  std::string pathOrTop() const {
    std::string text = path();
    return text.empty() ? std::string("top level") : text;
  }

  const std::string &fileName_;
  Json root_;
  std::vector<Frame> frames_;
};

// JSON text never holds a NUL byte; nlohmann's parser would take one as
// the end of the text and pass whatever follows it.
void checkNoNul(std::string_view text, const std::string &fileName) {
  const void *nul = std::memchr(text.data(), 0, text.size());
  if (nul == nullptr) return;
  const std::size_t at = static_cast<std::size_t>(static_cast<const char *>(nul) - text.data());
  const std::string_view before = text.substr(0, at);
  const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
  throw SceneFileError(fileName + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                       ": invalid JSON: a NUL byte; expected JSON text, which never holds one");
}

}  // namespace

std::string memberPath(const std::string &path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string elementPath(const std::string &path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

Json parseJsonDocument(std::string_view text, const std::string &fileName) {
  checkNoNul(text, fileName);
  DocumentBuilder builder(fileName);
  Json::sax_parse(text.begin(), text.end(), &builder);
  return builder.take();
}

}  // namespace sim
