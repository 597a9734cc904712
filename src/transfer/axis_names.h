// The channel axes' groups by channel index (their names:
// contract/channel_axes.h), and the per-axis command words made from them.
//
// Layout names a per-axis command by joining an axis name and a word with
// no blank between them ("LimitH", "HLimits", "SXController").  The words
// are made here at compile time, once per family, so that a sender picks a
// word by channel index and no line is ever composed from pieces at run
// time.
#ifndef TARVELO_TRANSFER_AXIS_NAMES_H
#define TARVELO_TRANSFER_AXIS_NAMES_H

#include <array>
#include <cstddef>
#include <string_view>

#include "contract/channel_axes.h"

namespace tarvelo {

// The first channel index of each parameter's three axes.
inline constexpr int kPositionAxes = 0;
inline constexpr int kRotationAxes = 3;
inline constexpr int kScaleAxes = 6;
inline constexpr int kAxesPerParameter = 3;

// The channels that X Mirror changes the sign of.
inline constexpr int kPositionX = kPositionAxes;
inline constexpr int kHeading = kRotationAxes;
inline constexpr int kBank = kRotationAxes + 2;

// Room for the longest per-axis word, "SXController", and its NUL.
inline constexpr std::size_t kAxisWordSize = 16;

// One per-axis command word, NUL-terminated.
struct AxisWord {
  char text[kAxisWordSize] = {};
  std::size_t length = 0;

  constexpr std::string_view view() const noexcept { return {text, length}; }
};

// before + the axis name of index + after, for every channel index.  Only
// evaluated at compile time: a word too long for AxisWord writes past its
// array, which no constant evaluation accepts, so it fails the build.
consteval std::array<AxisWord, kChannelCount> axisWords(std::string_view before, std::string_view after) {
  std::array<AxisWord, kChannelCount> words{};
  for (int i = 0; i < kChannelCount; ++i) {
    AxisWord &word = words[i];
    for (std::string_view piece : {before, axisNames[i], after})
      for (char c : piece) word.text[word.length++] = c;
    word.text[word.length] = '\0';
  }
  return words;
}

}  // namespace tarvelo

#endif
