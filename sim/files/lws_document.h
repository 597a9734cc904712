// A Layout scene file's text, kept as it is and seen line by line, so that
// a writer can give back every line it does not change byte for byte: the
// line ends (LF or CRLF, line by line), blanks at the ends of lines, number
// texts and every line the simulated host has no use for.
#ifndef TARVELO_SIM_LWS_DOCUMENT_H
#define TARVELO_SIM_LWS_DOCUMENT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The longest line a Layout scene file may hold, 1 MiB: Layout's own
// lines are short, and a longer one is no scene.
inline constexpr std::size_t kMaxLayoutLineBytes = std::size_t{1} << 20;

class LwsDocument {
 public:
  // Takes the whole text of the file; a line longer than
  // kMaxLayoutLineBytes is the caller's to refuse (see longLine).
  explicit LwsDocument(std::string text);

  const std::string &text() const { return text_; }
  std::size_t lineCount() const { return starts_.size(); }
  // The line without its line end.
  std::string_view line(std::size_t index) const;
  // Where a line starts in the text, and where the next one does (the
  // text's size after the last line).
  std::size_t lineStart(std::size_t index) const { return starts_[index]; }
  std::size_t lineEndWithBreak(std::size_t index) const {
    return index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
  }
  // The line end that new lines take: the first line's (LF when the file
  // has a single line without one).
  std::string_view newLineEnd() const { return newLineEnd_; }
  // The line that holds the byte at `offset` (the last line for the end).
  std::size_t lineOf(std::size_t offset) const;
  // The first line longer than kMaxLayoutLineBytes, or lineCount().
  std::size_t longLine() const;

 private:
  std::string text_;
  std::vector<std::uint32_t> starts_;  // a file holds at most 1 GiB
  std::string newLineEnd_ = "\n";
};

}  // namespace sim

#endif
