// Vectors sent as command text: a position or a rotation of three values
// on one line, after the command word, each written with " %.8g".
// In X Mirror they take the text form of the mirror (transfer/x_mirror.h).
#ifndef TARVELO_TRANSFER_VECTOR_LINES_H
#define TARVELO_TRANSFER_VECTOR_LINES_H

#include <array>
#include <string_view>

#include "host/command_sink.h"

namespace tarvelo {

// Sends word and the position x y z unless all three are zero; with
// mirror, mirrorPositionVector of it.
void sendPositionLine(const CommandSink &sink, std::string_view word, std::array<double, 3> position,
                      bool mirror) noexcept;

// Sends word and the rotation heading pitch bank in degrees
// (radiansToDegrees) unless all three are zero in radians; with mirror,
// mirrorRotationVector of it after the conversion.
void sendRotationLine(const CommandSink &sink, std::string_view word, std::array<double, 3> rotation,
                      bool mirror) noexcept;

}  // namespace tarvelo

#endif
