// Handing the parser's events to the readers of their places.  The path of
// each place is kept as a stack of the open containers, made into text only
// for a message; a container that its place does not take is read to its
// end without a reader.
#include "sim/files/json_events.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "sim/files/plain_json_scan.h"
#include "sim/files/scene_file.h"

namespace sim {

namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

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

// The parser's events, handed to the readers.
class EventHandler : private FieldPath::Source {
 public:
  EventHandler(ValueReader &top, const std::string &fileName) : top_(top), fileName_(fileName) {}

  bool null() { return plain(Json(nullptr)); }
  bool boolean(bool value) { return plain(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return plain(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return plain(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string &) { return plain(Json(value)); }
  bool string(std::string &value) {
    text_.get_ref<Json::string_t &>().swap(value);
    return plain(text_);
  }
  bool binary(Json::binary_t &value) { return plain(Json::binary(std::move(value))); }

  bool start_object(std::size_t) { return open(false); }
  bool start_array(std::size_t) { return open(true); }

  bool key(std::string &name) {
    Frame &frame = frames_.back();
    frame.key = std::move(name);
    if (frame.reader != nullptr) frame.member = &frame.reader->next(frame.key, here());
    return true;
  }

  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool parse_error(std::size_t, const std::string &token, const nlohmann::detail::exception &error) {
    // 406: a number that a double cannot hold, such as 1e400.  The parser
    // would take it as infinite; the file means something else.
    if (error.id == 406) {
      if (!frames_.empty() && frames_.back().isArray) ++frames_.back().count;
      const std::string place = pathText();
      throw SceneFileError(fileName_ + ": " + (place.empty() ? std::string("top level") : place) +
                           ": expected a number that a double can hold (at most about 1.8e308 in size), got " +
                           cutForMessage(token));
    }
    throw SceneFileError(fileName_ + ": " + syntaxErrorText(error.what()));
  }

 private:
  struct Frame {
    ContainerReader *reader;  // null while a container no reader takes is read
    ValueReader *owner;       // the reader of the container's own place
    bool isArray;
    std::string key;          // objects: the member being read
    std::size_t count = 0;    // arrays: elements begun so far
    ValueReader *member = nullptr;  // objects: the reader of the member
  };

  FieldPath here() const { return FieldPath(static_cast<const FieldPath::Source &>(*this)); }

  std::string pathText() const override {
    std::string text;
    for (const Frame &frame : frames_) {
      text = frame.isArray ? elementPath(text, frame.count - 1) : memberPath(text, frame.key);
    }
    return text;
  }

  // The reader of the value that begins here, or null inside a container
  // that no reader takes.
  ValueReader *begin() {
    if (frames_.empty()) return &top_;
    Frame &frame = frames_.back();
    if (!frame.isArray) return frame.member;
    ++frame.count;
    return frame.reader == nullptr ? nullptr : &frame.reader->next({}, here());
  }

  bool plain(const Json &value) {
    ValueReader *reader = begin();
    if (reader != nullptr) reader->plain(value, here());
    return true;
  }

  bool open(bool isArray) {
    ValueReader *owner = begin();
    if (frames_.size() >= kMaxSceneFileNesting) {
      throw SceneFileError(fileName_ + ": " + pathText() + ": expected arrays and objects nested at most " +
                           std::to_string(kMaxSceneFileNesting) + " deep, got one deeper");
    }
    ContainerReader *reader = owner == nullptr ? nullptr : owner->open(isArray, here());
    frames_.push_back(Frame{reader, reader == nullptr ? owner : nullptr, isArray, {}});
    return true;
  }

  bool close() {
    Frame &frame = frames_.back();
    ContainerReader *reader = frame.reader;
    ValueReader *owner = frame.owner;
    const bool isArray = frame.isArray;
    frames_.pop_back();
    if (reader != nullptr) {
      reader->close(here());
    } else if (owner != nullptr) {
      owner->plain(isArray ? Json::array() : Json::object(), here());
    }
    return true;
  }

  ValueReader &top_;
  const std::string &fileName_;
  std::vector<Frame> frames_;
  Json text_ = Json::string_t();
};

}  // namespace

JsonSource::JsonSource(std::string_view text, const std::string &fileName) : fileName_(fileName), whole_(text) {}

JsonSource::JsonSource(std::istream &in, const std::string &fileName, std::size_t maxBytes, std::string tooLarge)
    : fileName_(fileName), in_(&in), maxBytes_(maxBytes), tooLarge_(std::move(tooLarge)) {}

bool JsonSource::refill(const char *&at, const char *&end) {
  std::string_view chunk;
  if (in_ == nullptr) {
    chunk = whole_;
    whole_ = {};
  } else {
    // One byte past the bound, so that a longer stream is told apart.
    const std::size_t want = std::min(kChunkBytes, maxBytes_ + 1 - bytesRead_);
    buffer_.resize(want);
    in_->read(buffer_.data(), static_cast<std::streamsize>(want));
    if (in_->bad()) throw SceneFileError(fileName_ + ": cannot read the scene file");
    chunk = std::string_view(buffer_.data(), static_cast<std::size_t>(in_->gcount()));
    if (bytesRead_ + chunk.size() > maxBytes_) throw SceneFileError(tooLarge_);
  }
  if (chunk.empty()) return false;
  checkChunk(chunk);
  at = chunk.data();
  end = chunk.data() + chunk.size();
  return true;
}

// JSON text never holds a NUL byte; nlohmann's parser would take one as
// the end of the text and pass whatever follows it.
void JsonSource::checkChunk(std::string_view chunk) {
  const void *nul = std::memchr(chunk.data(), 0, chunk.size());
  const std::size_t scanned =
      nul == nullptr ? chunk.size() : static_cast<std::size_t>(static_cast<const char *>(nul) - chunk.data());
  const std::string_view before = chunk.substr(0, scanned);
  lines_ += static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lastBreak = before.rfind('\n');
  if (lastBreak != std::string_view::npos) lineStart_ = bytesRead_ + lastBreak + 1;
  if (nul != nullptr) {
    const std::size_t offset = bytesRead_ + scanned;
    throw SceneFileError(fileName_ + ": line " + std::to_string(lines_ + 1) + ", column " +
                         std::to_string(offset - lineStart_ + 1) +
                         ": invalid JSON: a NUL byte; expected JSON text, which never holds one");
  }
  bytesRead_ += chunk.size();
}

void readJsonEvents(JsonSource &source, ValueReader &top, const std::string &fileName) {
  EventHandler handler(top, fileName);
  Json::sax_parse(source.begin(), JsonSource::end(), &handler);
}

bool readPlainJsonEvents(std::string_view text, ValueReader &top, const std::string &fileName) {
  if (std::memchr(text.data(), 0, text.size()) != nullptr) return false;
  EventHandler handler(top, fileName);
  return scanPlainJson(text, handler);
}

}  // namespace sim
