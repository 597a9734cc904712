#include "cli/report/run_progress.h"

#include <algorithm>

namespace cli {

namespace {

// A run this long shows its progress, redrawn at most this often.
constexpr std::chrono::milliseconds kQuietStart{1000};
constexpr std::chrono::milliseconds kRedraw{100};

// The line for `cloned` of `total` bones in `columns` (0: any width).
std::string progressLine(std::size_t cloned, std::size_t total, unsigned columns) {
  std::string line = "cloning: " + std::to_string(cloned) + " of " + std::to_string(total) + " bones";
  if (columns == 0) return line;
  const std::size_t room = columns - 1;
  if (line.size() <= room) return line;
  line = std::to_string(cloned) + "/" + std::to_string(total);
  if (line.size() > room) line.resize(room);
  return line;
}

}  // namespace

RunProgress::RunProgress(std::ostream &err, bool terminal, std::size_t total, Clock clock, Columns columns)
    : err_(err), terminal_(terminal), total_(total), clock_(std::move(clock)), columns_(std::move(columns)),
      start_(clock_()) {}

void RunProgress::boneCloned() {
  ++cloned_;
  if (!terminal_) return;
  const auto now = clock_();
  if (now - start_ < kQuietStart || (shownWidth_ != 0 && now - drawn_ < kRedraw)) return;
  // The count only grows, so each line covers the one before it, unless
  // the terminal narrowed and the line with it: the rest is blanked.
  const unsigned columns = columns_();
  const std::string line = progressLine(cloned_, total_, columns);
  if (line.empty()) return;  // a terminal one column wide
  const std::size_t blanked = columns == 0 ? shownWidth_ : std::min<std::size_t>(shownWidth_, columns - 1);
  err_ << '\r' << line;
  if (line.size() < blanked) err_ << std::string(blanked - line.size(), ' ') << '\r' << line;
  err_ << std::flush;
  shownWidth_ = line.size();
  drawn_ = now;
}

void RunProgress::erase() {
  if (shownWidth_ == 0) return;
  err_ << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
  shownWidth_ = 0;
}

}  // namespace cli
