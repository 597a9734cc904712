/*
 * Turns a three-value vector into one command line, working on the caller's values by copy and
 * leaving out vectors that are all zero.
 */
#include "transfer/vector_lines.h"

#include "naming/command_line.h"
#include "naming/real_text.h"
#include "run/send_command.h"
#include "transfer/angle_conversion.h"
#include "transfer/axis_names.h"
#include "transfer/x_mirror.h"

namespace tarvelo {
namespace {

void sendVector(const CommandSink &sink, std::string_view word, const std::array<double, 3> &vector) noexcept {
  sendCommand(sink, FixedLine(word).reals(vector.data(), 3, kRealDigitsMax).text());
}

}  // namespace

void sendPositionLine(const CommandSink &sink, std::string_view word, std::array<double, 3> position,
                      bool mirror) noexcept {
  if (nonZeroMask(position) == 0) return;
  if (mirror) mirrorPositionVector(position);
  sendVector(sink, word, position);
}

void sendRotationLine(const CommandSink &sink, std::string_view word, std::array<double, 3> rotation,
                      bool mirror) noexcept {
  // Tested before the conversion and the mirror, so an all-zero rotation sends nothing. A bank of
  // pi/2 alone passes and, mirrored, goes out as -0 0 -90.
  if (nonZeroMask(rotation) == 0) return;
  radiansToDegrees(rotation);
  if (mirror) mirrorRotationVector(rotation);
  sendVector(sink, word, rotation);
}

}  // namespace tarvelo
