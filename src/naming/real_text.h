// Real numbers as command lines write them: printf's %g, but with a point
// as the decimal separator whatever the locale, and the same text on
// every platform.
#ifndef TARVELO_NAMING_REAL_TEXT_H
#define TARVELO_NAMING_REAL_TEXT_H

namespace tarvelo {

// Significant digits of %g without a precision, and of %.8g.
inline constexpr int kRealDigitsDefault = 6;
inline constexpr int kRealDigitsMax = 8;

// Longest text of one %.8g field with its leading blank: " -1.2345678e-308".
inline constexpr int kRealFieldMax = 16;

// Appends, for each of count values, a blank and the value written as
// %.<significant>g; then a NUL.  Returns the characters written, NUL not
// counted.  out must hold count * kRealFieldMax + 1 bytes; so that it always
// does, significant is taken into the range 1 to kRealDigitsMax.  Values
// that are not numbers are written as printf does on Linux: "nan", "-nan",
// "inf", "-inf".
int appendRealFields(char *out, const double *values, int count, int significant) noexcept;

}  // namespace tarvelo

#endif
