#include "sim/files/lws_document.h"

#include <algorithm>
#include <cstring>

namespace sim {

LwsDocument::LwsDocument(std::string text) : text_(std::move(text)) {
  const char *begin = text_.data();
  const char *end = begin + text_.size();
  std::size_t lines = 1;
  for (const char *at = begin; (at = static_cast<const char *>(std::memchr(at, '\n', end - at))) != nullptr; ++at)
    ++lines;
  starts_.reserve(lines);
  starts_.push_back(0);
  for (const char *at = begin; (at = static_cast<const char *>(std::memchr(at, '\n', end - at))) != nullptr;) {
    ++at;
    if (at == end) break;  // a final line end starts no line
    starts_.push_back(static_cast<std::uint32_t>(at - begin));
  }
  const std::size_t firstEnd = text_.find('\n');
  if (firstEnd != std::string::npos && firstEnd > 0 && text_[firstEnd - 1] == '\r') newLineEnd_ = "\r\n";
}

std::string_view LwsDocument::line(std::size_t index) const {
  std::size_t begin = starts_[index], end = lineEndWithBreak(index);
  if (end > begin && text_[end - 1] == '\n') --end;
  if (end > begin && text_[end - 1] == '\r') --end;
  return std::string_view(text_).substr(begin, end - begin);
}

std::size_t LwsDocument::lineOf(std::size_t offset) const {
  auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

std::size_t LwsDocument::longLine() const {
  for (std::size_t i = 0; i < starts_.size(); ++i)
    if (line(i).size() > kMaxLayoutLineBytes) return i;
  return starts_.size();
}

}  // namespace sim
