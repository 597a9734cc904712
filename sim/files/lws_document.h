// A Layout scene file's text, kept as it is and seen line by line, so that
// a writer can give back every line it does not change byte for byte: the
// line ends (LF or CRLF, line by line), blanks at the ends of lines, number
// texts and every line the simulated host has no use for.
//
// Lines are found as they are asked for, from the last one found (a reader
// goes through them in order), so that reading a scene costs no table of
// every line's place; a writer finds the line that holds a place in the
// text from the place itself.
#ifndef TARVELO_SIM_LWS_DOCUMENT_H
#define TARVELO_SIM_LWS_DOCUMENT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace sim {

// The longest line a Layout scene file may hold, 1 MiB: Layout's own
// lines are short, and a longer one is no scene.
inline constexpr std::size_t kMaxLayoutLineBytes = std::size_t{1} << 20;

class LwsDocument {
 public:
  // Takes the whole text of the file.
  explicit LwsDocument(std::string text);

  const std::string &text() const { return text_; }
  std::size_t lineCount() const { return lines_; }
  // The line without its line end.
  std::string_view line(std::size_t index) const;
  // Where a line starts in the text, and where the next one does (the
  // text's size after the last line).
  std::size_t lineStart(std::size_t index) const;
  std::size_t lineEndWithBreak(std::size_t index) const;
  // The line end that new lines take: the first line's (LF when the file
  // has a single line without one).
  std::string_view newLineEnd() const { return newLineEnd_; }
  // Of the line that holds the byte at `offset` (the last line for the
  // text's end): where it starts, its text without its line end, and where
  // the next line starts (the text's size after the last line).
  std::size_t lineBeginAt(std::size_t offset) const;
  std::string_view lineAt(std::size_t offset) const;
  std::size_t nextLineAt(std::size_t offset) const;

 private:
  // Moves the cursor to line `index`.
  void seek(std::size_t index) const;
  // Where the line after the cursor's starts, found once per line.
  std::size_t nextStart() const;
  // The line from `begin` to `next`, where the next starts, without its
  // line end (LF or CR LF).
  std::string_view textBeforeLineEnd(std::size_t begin, std::size_t next) const;
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

  std::string text_;
  std::size_t lines_ = 1;
  std::string newLineEnd_ = "\n";
  mutable std::size_t cursorLine_ = 0, cursorStart_ = 0, cursorNext_ = kUnknown;
};

}  // namespace sim

#endif
