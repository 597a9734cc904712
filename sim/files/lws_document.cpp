#include "sim/files/lws_document.h"

#include <algorithm>
#include <cstring>

namespace sim {

LwsDocument::LwsDocument(std::string text) : text_(std::move(text)) {
  const char *begin = text_.data(), *end = begin + text_.size();
  for (const char *at = begin; (at = static_cast<const char *>(std::memchr(at, '\n', end - at))) != nullptr;) {
    if (++at == end) break;  // a final line end starts no line
    ++lines_;
  }
  const std::size_t firstEnd = text_.find('\n');
  if (firstEnd != std::string::npos && firstEnd > 0 && text_[firstEnd - 1] == '\r') newLineEnd_ = "\r\n";
}

void LwsDocument::seek(std::size_t index) const {
  if (!starts_.empty()) {
    cursorLine_ = index;
    cursorStart_ = starts_[index];
    return;
  }
  while (cursorLine_ < index) {
    cursorStart_ = text_.find('\n', cursorStart_) + 1;
    ++cursorLine_;
  }
  while (cursorLine_ > index) {
    // The line end before the cursor's line, then the one before that.
    const std::size_t end = cursorStart_ - 1;
    const std::size_t previous = end == 0 ? std::string::npos : text_.rfind('\n', end - 1);
    cursorStart_ = previous == std::string::npos ? 0 : previous + 1;
    --cursorLine_;
  }
}

std::size_t LwsDocument::lineStart(std::size_t index) const {
  seek(index);
  return cursorStart_;
}

std::size_t LwsDocument::lineEndWithBreak(std::size_t index) const {
  if (index + 1 >= lines_) return text_.size();
  if (!starts_.empty()) return starts_[index + 1];
  const std::size_t start = lineStart(index);
  return text_.find('\n', start) + 1;
}

std::string_view LwsDocument::line(std::size_t index) const {
  const std::size_t begin = lineStart(index);
  std::size_t end = lineEndWithBreak(index);
  if (end > begin && text_[end - 1] == '\n') --end;
  if (end > begin && text_[end - 1] == '\r') --end;
  return std::string_view(text_).substr(begin, end - begin);
}

void LwsDocument::indexLines() const {
  if (!starts_.empty()) return;
  std::vector<std::uint32_t> starts;
  starts.reserve(lines_);
  for (std::size_t i = 0; i < lines_; ++i) starts.push_back(static_cast<std::uint32_t>(lineStart(i)));
  starts_ = std::move(starts);
}

std::size_t LwsDocument::lineOf(std::size_t offset) const {
  auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

}  // namespace sim
