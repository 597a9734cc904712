// Counting a streamed text.
#include "sim/files/text_sink.h"

namespace sim {

namespace {

// Adds up the lengths of the pieces and drops their bytes, so size() costs one full run of writeTo
// but stores no text.
class ByteCount final : public TextSink {
 public:
  void write(std::string_view piece) override { bytes_ += piece.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t bytes_ = 0;
};

}  // namespace

std::size_t StreamedText::size() const {
  ByteCount count;
  writeTo(count);
  return count.bytes();
}

}  // namespace sim
