/*
 * Gives each way of carrying a value its bound as fixed text, worded separately from the
 * tolerances carriedAs applies.
 */
#include "rules/carried_value.h"

namespace rules {

const char *carriedBound(Carried how) {
  switch (how) {
    case Carried::Exact: return "bit for bit";
    case Carried::EightDigits: return "|a-e| <= 5e-8|e| (\" %.8g\" text)";
    case Carried::SixDigits: return "|a-e| <= 5e-6|e| (\" %g\" text)";
    case Carried::Degrees: return "|a-e| <= 2^-21|e| + 2^-52 (float degrees, \" %.8g\" text)";
    case Carried::RoundedRadians: return "|a-e| <= 2^-22|e|, exact at or below 2^-52 (float degrees)";
    case Carried::World: return "|a-e| <= 1e-6, an axis 2^-22 of the copy's |h|+|p|+|b| more (float degrees)";
  }
  // Reached only by a value outside the enumeration, as each enumerator returns above.
  return "";
}

}  // namespace rules
