/*
 * Holds the text whole and answers with offsets or views into it, which last as long as the text
 * does. Lookups by index move a cursor from the last line asked for, so neighbouring lines are
 * cheap and distant ones cost a walk; lookups by offset search the text and leave the cursor
 * alone. The cursor changes even in const calls, so threads sharing a document must take turns. An
 * index must be below lineCount().
 */
#include "sim/files/lws_document.h"

#include <cstring>

namespace sim {

LwsDocument::LwsDocument(std::string text) : text_(std::move(text)) {
  const char *begin = text_.data(), *end = begin + text_.size();
  for (const char *at = begin; (at = static_cast<const char *>(std::memchr(at, '\n', end - at))) != nullptr;) {
    // "a\nb\n" counts two lines, and an empty text counts one.
    if (++at == end) break;  // a final line end starts no line
    ++lines_;
  }
  const std::size_t firstEnd = text_.find('\n');
  if (firstEnd != std::string::npos && firstEnd > 0 && text_[firstEnd - 1] == '\r') newLineEnd_ = "\r\n";
}

void LwsDocument::seek(std::size_t index) const {
  while (cursorLine_ < index) {
    cursorStart_ = nextStart();
    cursorNext_ = kUnknown;
    ++cursorLine_;
  }
  while (cursorLine_ > index) {
    // The line end before the cursor's line, then the one before that.
    const std::size_t end = cursorStart_ - 1;
    const std::size_t previous = end == 0 ? std::string::npos : text_.rfind('\n', end - 1);
    cursorNext_ = cursorStart_;
    cursorStart_ = previous == std::string::npos ? 0 : previous + 1;
    --cursorLine_;
  }
}

std::size_t LwsDocument::nextStart() const {
  if (cursorNext_ == kUnknown) cursorNext_ = nextLineAt(cursorStart_);
  return cursorNext_;
}

std::size_t LwsDocument::lineStart(std::size_t index) const {
  seek(index);
  return cursorStart_;
}

std::size_t LwsDocument::lineEndWithBreak(std::size_t index) const {
  if (index + 1 >= lines_) return text_.size();
  seek(index);
  return nextStart();
}

std::string_view LwsDocument::textBeforeLineEnd(std::size_t begin, std::size_t next) const {
  if (next > begin && text_[next - 1] == '\n') --next;
  if (next > begin && text_[next - 1] == '\r') --next;
  return std::string_view(text_).substr(begin, next - begin);
}

std::string_view LwsDocument::line(std::size_t index) const {
  const std::size_t begin = lineStart(index);
  return textBeforeLineEnd(begin, lineEndWithBreak(index));
}

std::size_t LwsDocument::lineBeginAt(std::size_t offset) const {
  const std::string_view text(text_);
  // In "a\nb\n" offset 4 becomes 3, and the line starts at 2.
  if (offset >= text.size() && !text.empty() && text.back() == '\n') offset = text.size() - 1;  // the last line's
  const std::size_t before = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
  return before == std::string_view::npos ? 0 : before + 1;
}

std::size_t LwsDocument::nextLineAt(std::size_t offset) const {
  const std::size_t end = text_.find('\n', offset);
  return end == std::string::npos ? text_.size() : end + 1;
}

std::string_view LwsDocument::lineAt(std::size_t offset) const {
  const std::size_t begin = lineBeginAt(offset);
  return textBeforeLineEnd(begin, nextLineAt(begin));
}

}  // namespace sim
