// Real numbers as command lines write them: printf's %g, but with a point
// as the decimal separator whatever the locale, and the same text on
// every platform.
#ifndef TARVELO_NAMING_REAL_TEXT_H
#define TARVELO_NAMING_REAL_TEXT_H

namespace tarvelo {

// Longest text of one %.8g field with its leading blank: " -1.2345678e-308".
inline constexpr int kRealFieldMax = 16;

// Appends, for each of count values, a blank and the value written as
// %.<significant>g; then a NUL.  Returns the characters written, NUL not
// counted.  out must hold count * kRealFieldMax + 1 bytes.
int appendRealFields(char *out, const double *values, int count, int significant) noexcept;

}  // namespace tarvelo

#endif
