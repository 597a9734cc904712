// Degree and radian conversions of the scene file.
#include "sim/scene/degrees.h"

#include <charconv>
#include <cmath>

namespace sim {

double degreesToRadians(double degrees) { return degrees * kRadiansPerDegree; }

namespace {

// `value` written with `digits` significant digits and read back.
double roundToDigits(double value, int digits) {
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
  double back = value;
  std::from_chars(text, written.ptr, back);
  return back;
}

}  // namespace

double radiansToFileDegrees(double radians) {
  if (!std::isfinite(radians) || radians == 0.0) return radians / kRadiansPerDegree;
  const double estimate = radians / kRadiansPerDegree;
  for (int digits = 1; digits <= 17; ++digits) {
    double candidate = roundToDigits(estimate, digits);
    if (degreesToRadians(candidate) == radians) return candidate;
  }
  // The division may have landed a few steps away from a number of degrees
  // that converts back exactly.
  double below = estimate;
  double above = estimate;
  for (int step = 0; step < 8; ++step) {
    below = std::nextafter(below, -INFINITY);
    above = std::nextafter(above, INFINITY);
    if (degreesToRadians(below) == radians) return below;
    if (degreesToRadians(above) == radians) return above;
  }
  return estimate;
}

}  // namespace sim
