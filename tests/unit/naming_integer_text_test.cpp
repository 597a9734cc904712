/*
 * Runs formatInteger over a table of values and flag words, comparing the returned count and the
 * exact bytes left in a marked buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "naming/integer_text.h"

namespace tarvelo {
namespace {

struct IntRow {
  std::int32_t value;
  unsigned flags;
  std::string bytes;  // exactly what is written, NUL included when asked for
  int count;          // the result: characters written, NUL not counted
};

class IntegerTextTable : public ::testing::TestWithParam<IntRow> {};

TEST_P(IntegerTextTable, WritesExactBytesAndCounts) {
  const IntRow &row = GetParam();
  char out[40];
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(formatInteger(row.value, out, row.flags), row.count);
  // Building the string from a length, not up to a NUL, lets the comparison cover the terminator
  // that the s literals carry.
  EXPECT_EQ(std::string(out, row.bytes.size()), row.bytes);
  // The next byte must still hold the fill, so a row without kEnd fails if a NUL is written. The
  // longest row takes 32 bytes, which keeps this index inside out.
  EXPECT_EQ(out[row.bytes.size()], '#');
}

using namespace std::string_literals;

constexpr unsigned kEnd = kIntTerminate;
constexpr unsigned kZeros = kIntZeroFill;

// The low flag bits give a minimum width that includes the sign, and padding goes between sign and
// digits: -5 at width 5 gives -0005 with zero fill. Longer numbers are never cut, as 123456 at
// width 3 shows.
INSTANTIATE_TEST_SUITE_P(
    Decimals, IntegerTextTable,
    ::testing::Values(IntRow{0, kEnd, "0\0"s, 1}, IntRow{7, kEnd, "7\0"s, 1}, IntRow{-7, kEnd, "-7\0"s, 2},
                      IntRow{1000, kEnd, "1000\0"s, 4}, IntRow{2147483647, kEnd, "2147483647\0"s, 10},
                      IntRow{-2147483647 - 1, kEnd, "-2147483648\0"s, 11},
                      IntRow{5, kEnd | kZeros | 5, "00005\0"s, 5}, IntRow{-5, kEnd | kZeros | 5, "-0005\0"s, 5},
                      IntRow{5, kEnd | 5, "    5\0"s, 5}, IntRow{-5, kEnd | 5, "-   5\0"s, 5},
                      IntRow{0, kEnd | kZeros | 3, "000\0"s, 3},
                      IntRow{123456, kEnd | kZeros | 3, "123456\0"s, 6},
                      IntRow{-123456, kEnd | 7, "-123456\0"s, 7},
                      IntRow{10, kEnd | kIntWidthMask, std::string(29, ' ') + "10\0"s, 31},
                      IntRow{42, 0, "42"s, 2}, IntRow{-42, kZeros | 4, "-042"s, 4}));

}  // namespace
}  // namespace tarvelo
