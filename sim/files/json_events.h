// Reading a scene file's JSON text as the parser's events (nlohmann's SAX
// interface), each handed at once to the reader of its place, with the
// checks that JSON itself leaves open: a number too large for a double, a
// NUL byte, arrays and objects nested deeper than kMaxSceneFileNesting,
// and a text longer than the most a scene file may hold.  The cost is
// linear in the size of the text and the memory a chunk of it.
#ifndef TARVELO_SIM_JSON_EVENTS_H
#define TARVELO_SIM_JSON_EVENTS_H

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

#include "sim/files/value_reader.h"

namespace sim {

// The text of a scene file, a chunk at a time: a text in memory as one
// chunk, or a stream read in chunks.  Each chunk is checked for a NUL byte
// when it arrives (JSON text never holds one; the parser would take it as
// the end), and a stream for its length.
class JsonSource {
 public:
  JsonSource(std::string_view text, const std::string &fileName);
  // At most `maxBytes` of `in`; `tooLarge` is the message when it holds
  // more.
  JsonSource(std::istream &in, const std::string &fileName, std::size_t maxBytes, std::string tooLarge);

  // The parser's view of the text: an input iterator, compared only with
  // the end, that holds its place in the chunk and asks for the next one
  // when it reaches the chunk's end.
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = const char &;

    explicit Iterator(JsonSource *source) : source_(source) {}
    const char &operator*() const { return *at_; }
    Iterator &operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    // Only ever compared with the end, which has no source.
    bool operator==(const Iterator &) const {
      if (at_ != end_) [[likely]]
        return false;
      return source_ == nullptr || !source_->refill(at_, end_);
    }

   private:
    JsonSource *source_;
    // The rest of the chunk; the end iterator has none and no source.
    mutable const char *at_ = nullptr;
    mutable const char *end_ = nullptr;
  };

  Iterator begin() { return Iterator(this); }
  static Iterator end() { return Iterator(nullptr); }

 private:
  // Sets [at, end) to the next chunk; false at the end of the text.
  bool refill(const char *&at, const char *&end);
  void checkChunk(std::string_view chunk);

  const std::string &fileName_;
  std::istream *in_ = nullptr;
  std::size_t maxBytes_ = 0;
  std::string tooLarge_;
  std::string buffer_;
  std::string_view whole_;    // the text in memory, until it is handed out
  std::size_t bytesRead_ = 0;
  std::size_t lines_ = 0;     // line breaks in the chunks before
  std::size_t lineStart_ = 0;  // offset of the first byte after the last of them
};

// Parses the text of `source`, giving the whole document to `top`; throws
// SceneFileError naming `fileName`, the place (line and column for syntax,
// else a JSON path such as items[3].name) and what was expected there.
void readJsonEvents(JsonSource &source, ValueReader &top, const std::string &fileName);

// The same for a text in memory through the quick scan of plain JSON
// (sim/files/plain_json_scan.h), which costs a third of the parser's time.
// False when the scan gave up, after giving `top` some of the text's
// events: `top` is then to be dropped and the text read again, from the
// start, by readJsonEvents, whose messages are the ones a file gets.  A
// text that holds a NUL byte is left to readJsonEvents at once.
bool readPlainJsonEvents(std::string_view text, ValueReader &top, const std::string &fileName);

}  // namespace sim

#endif
