// Handing the parser's events to the readers of their places.  The path of
// each place is kept as a stack of the open containers, made into text only
// for a message; a container that its place does not take is read to its
// end without a reader.
//
// The parser is RapidJSON's SAX reader, with its checks for UTF-8 on.  It
// hands numbers on as their text, which is read here as nlohmann's JSON
// reads it (and as the scene's values are kept): an integer that a 64-bit
// integer holds as one, any other number as the double nearest to it,
// correctly rounded by std::from_chars, on every system alike.
#include "sim/files/json_events.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "sim/files/json_parser.h"
#include "sim/files/scene_file.h"

namespace sim {

namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isNumberByte(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// A number's text as a JSON value, or nothing when a double cannot hold
// it.  The text is one that the parser has found well formed.
std::optional<Json> numberValue(std::string_view text) {
  const char *first = text.data();
  const char *last = text.data() + text.size();
  if (text.find_first_of(".eE") == std::string_view::npos) {
    if (text.front() == '-') {
      std::int64_t value = 0;
      if (std::from_chars(first, last, value).ec == std::errc()) return Json(value);
    } else {
      std::uint64_t value = 0;
      if (std::from_chars(first, last, value).ec == std::errc()) return Json(value);
    }
  }
  double value = 0;
  const std::from_chars_result result = std::from_chars(first, last, value);
  if (result.ec == std::errc()) return Json(value);
  // Out of range: too large, or too small for the least double above
  // zero, which reads as a zero of its sign.  The first digit that is
  // not zero tells which: before the point, or with an exponent that
  // lifts it there, the number is at least 1.
  const bool minus = text.front() == '-';
  const std::size_t exponentAt = text.find_first_of("eE");
  const std::string_view digits = text.substr(minus ? 1 : 0, exponentAt - (minus ? 1 : 0));
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::size_t firstDigit = digits.find_first_not_of("0.");
  long long exponent = 0;
  if (exponentAt != std::string_view::npos) {
    std::string_view power = text.substr(exponentAt + 1);
    const bool down = !power.empty() && power.front() == '-';
    if (!power.empty() && (power.front() == '-' || power.front() == '+')) power.remove_prefix(1);
    // Saturates: any exponent past a billion says the same.
    for (char c : power) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
    if (down) exponent = -exponent;
  }
  const long long magnitude = static_cast<long long>(point) - static_cast<long long>(firstDigit) -
                              (firstDigit > point ? 0 : 1) + exponent;
  if (magnitude >= 0) return std::nullopt;
  return Json(minus ? -0.0 : 0.0);
}

// A text that the parser gives may hold a lone low surrogate from an
// escape (\uDC00 with no high one before it), which it writes as the
// bytes ED B0..BF: no UTF-8 text holds them.
bool holdsLoneSurrogate(const char *text, std::size_t length) {
  for (const char *at = static_cast<const char *>(std::memchr(text, '\xED', length)); at != nullptr;) {
    const std::size_t rest = length - static_cast<std::size_t>(at - text);
    if (rest > 1 && (static_cast<unsigned char>(at[1]) & 0xF0) == 0xB0) return true;
    at = rest > 1 ? static_cast<const char *>(std::memchr(at + 1, '\xED', rest - 1)) : nullptr;
  }
  return false;
}

// The parser's events, handed to the readers.
class EventHandler : private FieldPath::Source {
 public:
  EventHandler(ValueReader &top, JsonSource &source, const std::string &fileName)
      : top_(top), source_(source), fileName_(fileName) {}

  bool Null() { return plain(Json(nullptr)); }
  bool Bool(bool value) { return plain(Json(value)); }
  // Numbers come as their text (RawNumber) alone.
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(std::int64_t) { return false; }
  bool Uint64(std::uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char *text, rapidjson::SizeType length, bool) {
    ValueReader *reader = begin();
    const std::string_view number(text, length);
    std::optional<Json> value = numberValue(number);
    if (!value) tooLarge(number);
    if (reader != nullptr) reader->plain(*value, here());
    return true;
  }
  bool String(const char *text, rapidjson::SizeType length, bool) {
    checkText(text, length);
    text_.get_ref<Json::string_t &>().assign(text, length);
    return plain(text_);
  }

  bool StartObject() { return open(false); }
  bool StartArray() { return open(true); }

  bool Key(const char *name, rapidjson::SizeType length, bool) {
    checkText(name, length);
    Frame &frame = frames_.back();
    frame.key.assign(name, length);
    if (frame.reader != nullptr) frame.member = &frame.reader->next(frame.key, here());
    return true;
  }

  bool EndObject(rapidjson::SizeType) { return close(); }
  bool EndArray(rapidjson::SizeType) { return close(); }

  // A number that the parser itself finds too large, at `offset`: the
  // element it would be is counted, as a number the parser gives is.
  [[noreturn]] void numberTooLarge(std::size_t offset) {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().count;
    tooLarge(source_.numberAt(offset));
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

  [[noreturn]] void tooLarge(std::string_view number) const {
    const std::string place = pathText();
    throw SceneFileError(fileName_ + ": " + (place.empty() ? std::string("top level") : place) +
                         ": expected a number that a double can hold (at most about 1.8e308 in size), got " +
                         cutForMessage(std::string(number)));
  }

  void checkText(const char *text, std::size_t length) const {
    if (holdsLoneSurrogate(text, length)) {
      throw JsonSyntaxError(fileName_ + ": " + source_.placeOf(source_.Tell()) +
                           ": invalid JSON: a \\u escape of a low surrogate (U+DC00 to U+DFFF) without a high one "
                           "before it; expected a text of whole characters");
    }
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
  JsonSource &source_;
  const std::string &fileName_;
  std::vector<Frame> frames_;
  Json text_ = Json::string_t();
};

}  // namespace

JsonSource::JsonSource(std::string_view text, const std::string &fileName)
    : fileName_(fileName), text_(text), maxBytes_(text.size()) {
  refill();
  if (std::string_view(at_, static_cast<std::size_t>(end_ - at_)).starts_with(kByteOrderMark)) {
    at_ += kByteOrderMark.size();
    if (at_ == end_) refill();
  }
}

JsonSource::JsonSource(std::istream &in, const std::string &fileName, std::size_t maxBytes, std::string tooLarge)
    : fileName_(fileName), in_(&in), maxBytes_(maxBytes), tooLarge_(std::move(tooLarge)) {
  refill();
  if (std::string_view(at_, static_cast<std::size_t>(end_ - at_)).starts_with(kByteOrderMark)) {
    at_ += kByteOrderMark.size();
    if (at_ == end_) refill();
  }
}

std::size_t JsonSource::readChunk(std::size_t done, std::size_t want) {
  if (in_ == nullptr) {
    const std::size_t got = std::min(want, text_.size() - done);
    std::copy_n(text_.data() + done, got, buffer_.data());
    return got;
  }
  in_->read(buffer_.data(), static_cast<std::streamsize>(want));
  if (in_->bad()) throw SceneFileError(fileName_ + ": cannot read the scene file");
  return static_cast<std::size_t>(in_->gcount());
}

void JsonSource::refill() {
  const std::size_t done = chunkStart_ + static_cast<std::size_t>(end_ - chunk_);
  // Lines are counted up to the start of the new chunk.
  for (const char *at = chunk_; (at = static_cast<const char *>(std::memchr(at, '\n', static_cast<std::size_t>(end_ - at)))) != nullptr; ++at) {
    ++lines_;
    lineStart_ = chunkStart_ + static_cast<std::size_t>(at - chunk_) + 1;
  }
  // The chunk read becomes the one before; its buffer takes the next.
  buffer_.swap(previous_);
  previousStart_ = chunkStart_;
  chunkStart_ = done;
  // One byte past the bound, so that a longer stream is told apart.
  const std::size_t want = std::min(kChunkBytes, maxBytes_ + 1 - done);
  buffer_.resize(want);
  const std::size_t got = readChunk(done, want);
  if (done + got > maxBytes_) throw SceneFileError(tooLarge_);
  buffer_.resize(got);  // and the NUL after it, which std::string keeps
  chunk_ = at_ = buffer_.data();
  end_ = chunk_ + got;
  if (const void *nul = std::memchr(chunk_, 0, got)) {
    const std::size_t offset = chunkStart_ + static_cast<std::size_t>(static_cast<const char *>(nul) - chunk_);
    throw JsonSyntaxError(fileName_ + ": " + placeOf(offset) +
                          ": invalid JSON: a NUL byte; expected JSON text, which never holds one");
  }
}

std::string JsonSource::placeOf(std::size_t offset) const {
  std::size_t lines = lines_;
  std::size_t lineStart = lineStart_;
  if (offset > chunkStart_) {
    const std::string_view before(chunk_, std::min(offset - chunkStart_, static_cast<std::size_t>(end_ - chunk_)));
    lines += static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastBreak = before.rfind('\n');
    if (lastBreak != std::string_view::npos) lineStart = chunkStart_ + lastBreak + 1;
  }
  return "line " + std::to_string(lines + 1) + ", column " + std::to_string(offset - std::min(offset, lineStart) + 1);
}

std::string JsonSource::numberAt(std::size_t offset) const {
  std::string number;
  if (offset < chunkStart_ && offset >= previousStart_) {
    for (std::size_t i = offset - previousStart_; i < previous_.size() && isNumberByte(previous_[i]); ++i) {
      number += previous_[i];
    }
  }
  for (const char *at = chunk_ + (offset > chunkStart_ ? offset - chunkStart_ : 0); at < end_ && isNumberByte(*at);
       ++at) {
    number += *at;
  }
  return number;
}

void readJsonEvents(JsonSource &source, ValueReader &top, const std::string &fileName) {
  EventHandler handler(top, source, fileName);
  JsonParser parser;
  const rapidjson::ParseResult result = parser.Parse<kJsonParseFlags>(source, handler);
  if (result) return;
  if (result.Code() == rapidjson::kParseErrorNumberTooBig) handler.numberTooLarge(result.Offset());
  std::string what = parseErrorText(result.Code());
  // The parser stops before a control character in a text, which it
  // names as a bad escape.
  const auto stoppedAt = static_cast<unsigned char>(source.Peek());
  if (result.Code() == rapidjson::kParseErrorStringEscapeInvalid && stoppedAt < 0x20) {
    char code[8];
    std::snprintf(code, sizeof code, "%04X", stoppedAt);
    what = std::string("a control character in a text; expected it escaped, as \\u") + code;
  }
  throw JsonSyntaxError(fileName + ": " + source.placeOf(result.Offset()) + ": invalid JSON: " + what);
}

}  // namespace sim
