#include "cli/report/run_progress.h"


namespace cli {

namespace {

// A run this long shows its progress, redrawn at most this often.
constexpr std::chrono::milliseconds kQuietStart{1000};
constexpr std::chrono::milliseconds kRedraw{100};

}  // namespace

RunProgress::RunProgress(std::ostream &err, bool terminal, std::size_t total, Clock clock)
    : err_(err), terminal_(terminal), total_(total), clock_(std::move(clock)), start_(clock_()) {}

void RunProgress::boneCloned() {
  ++cloned_;
  if (!terminal_) return;
  const auto now = clock_();
  if (now - start_ < kQuietStart || (shownWidth_ != 0 && now - drawn_ < kRedraw)) return;
  // The count only grows, so each line covers the one before it.
  const std::string line = "cloning: " + std::to_string(cloned_) + " of " + std::to_string(total_) + " bones";
  err_ << '\r' << line << std::flush;
  shownWidth_ = line.size();
  drawn_ = now;
}

void RunProgress::erase() {
  if (shownWidth_ == 0) return;
  err_ << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
  shownWidth_ = 0;
}

}  // namespace cli
