// Reading a scene file's JSON text as the parser's events (RapidJSON's SAX
// reader), each handed at once to the reader of its place, with the checks
// that JSON itself leaves open: a number too large for a double, a NUL
// byte, arrays and objects nested deeper than kMaxSceneFileNesting, and a
// text longer than the most a scene file may hold.  The text is read a
// chunk at a time, so that the cost is linear in its size and the memory
// a chunk of it, however many blanks it holds.
#ifndef TARVELO_SIM_JSON_EVENTS_H
#define TARVELO_SIM_JSON_EVENTS_H

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

#include "sim/files/scene_file.h"
#include "sim/files/value_reader.h"

namespace sim {

// A text that is not JSON at all: its message gives the line and column.
class JsonSyntaxError : public SceneFileError {
 public:
  using SceneFileError::SceneFileError;
};

// The text of a scene file, a chunk at a time, from a text in memory or
// from a stream.  Each chunk is checked for a NUL byte when it arrives
// (JSON text never holds one; the parser would take it as the end), and a
// stream for its length.  A UTF-8 byte order mark at the start is passed
// over.  Its members are the parser's stream interface.
class JsonSource {
 public:
  using Ch = char;

  JsonSource(std::string_view text, const std::string &fileName);
  // At most `maxBytes` of `in`; `tooLarge` is the message when it holds
  // more.
  JsonSource(std::istream &in, const std::string &fileName, std::size_t maxBytes, std::string tooLarge);
  JsonSource(const JsonSource &) = delete;
  JsonSource &operator=(const JsonSource &) = delete;

  // The next byte, '\0' at the end of the text: each chunk ends in a NUL
  // of its own, which the parser takes for the end.
  char Peek() const { return *at_; }
  char Take() {
    const char c = *at_;
    if (at_ != end_ && ++at_ == end_) refill();
    return c;
  }
  // The offset of the next byte in the whole text.
  std::size_t Tell() const { return chunkStart_ + static_cast<std::size_t>(at_ - chunk_); }
  // The parser writes to its input only when it parses in place, which
  // it is never asked to; it names these all the same.
  char *PutBegin() { return nullptr; }
  void Put(char) {}
  std::size_t PutEnd(char *) { return 0; }

  // "line L, column C" of `offset`, a byte of the chunk being read or one
  // before it on the same line.
  std::string placeOf(std::size_t offset) const;
  // The number that begins at `offset` (where the parser stopped it), as
  // much of it as the chunks at hand hold.
  std::string numberAt(std::size_t offset) const;

 private:
  // Moves to the next chunk, leaving at_ == end_ at the end of the text.
  void refill();
  // Up to `want` bytes of the text after `done` into `buffer_`.
  std::size_t readChunk(std::size_t done, std::size_t want);

  const std::string &fileName_;
  std::string_view text_;       // a text in memory
  std::istream *in_ = nullptr;  // or a stream
  std::size_t maxBytes_ = 0;
  std::string tooLarge_;
  std::string buffer_;
  std::string previous_;          // the chunk before, for a number that began in it
  std::size_t previousStart_ = 0;
  const char *chunk_ = "";        // the chunk being read, followed by a NUL
  const char *at_ = chunk_;
  const char *end_ = chunk_;
  std::size_t chunkStart_ = 0;    // offset of the chunk's first byte
  std::size_t lines_ = 0;         // line breaks before the chunk
  std::size_t lineStart_ = 0;     // offset of the first byte after the last of them
};

// Parses the text of `source`, giving the whole document to `top`; throws
// SceneFileError naming `fileName`, the place (line and column for syntax,
// else a JSON path such as items[3].name) and what was expected there.
void readJsonEvents(JsonSource &source, ValueReader &top, const std::string &fileName);

}  // namespace sim

#endif
