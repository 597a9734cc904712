// Texts written as they are made, a piece at a time, so that a large one
// (a scene file of 100,000 bones) is never held whole: the writer of the
// text hands each piece to a sink, which puts it where it goes (a file, a
// stream, a string) or only counts it.
#ifndef TARVELO_SIM_TEXT_SINK_H
#define TARVELO_SIM_TEXT_SINK_H

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace sim {

// Where the pieces of a text go.  A sink that fails (a full disk) keeps
// its failure and lets the later pieces pass: the writer of the text need
// not stop.
class TextSink {
 public:
  virtual void write(std::string_view piece) = 0;

 protected:
  ~TextSink() = default;
};

// A text made as it is written: writeTo gives the whole of it to a sink,
// the same each time it is asked; size() counts its bytes by a pass that
// writes nothing, for a write that must reserve its room first.
class StreamedText {
 public:
  virtual void writeTo(TextSink &sink) const = 0;
  std::size_t size() const;

 protected:
  ~StreamedText() = default;
};

// A text held whole already.
class WholeText final : public StreamedText {
 public:
  explicit WholeText(std::string_view text) : text_(text) {}
  void writeTo(TextSink &sink) const override { sink.write(text_); }

 private:
  std::string_view text_;
};

// The pieces into a string.
class StringSink final : public TextSink {
 public:
  explicit StringSink(std::string &out) : out_(out) {}
  void write(std::string_view piece) override { out_ += piece; }

 private:
  std::string &out_;
};

// The pieces through a stream, which buffers them and keeps its failure.
class StreamSink final : public TextSink {
 public:
  explicit StreamSink(std::ostream &out) : out_(out) {}
  void write(std::string_view piece) override { out_.write(piece.data(), static_cast<std::streamsize>(piece.size())); }

 private:
  std::ostream &out_;
};

}  // namespace sim

#endif
