#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "naming/item_id_text.h"

namespace tarvelo {
namespace {

struct IdRow {
  std::uint32_t value;
  unsigned flags;
  std::string bytes;  // exactly what is written, NUL included when asked for
};

class ItemIdTextTable : public ::testing::TestWithParam<IdRow> {};

// The bytes written, and nothing after them: a NUL appears only when asked.
TEST_P(ItemIdTextTable, WritesExactBytes) {
  const IdRow &row = GetParam();
  char out[16];
  std::memset(out, '#', sizeof out);
  formatItemId(row.value, out, row.flags);
  EXPECT_EQ(std::string(out, row.bytes.size()), row.bytes);
  EXPECT_EQ(out[row.bytes.size()], '#');
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Identifiers, ItemIdTextTable,
    ::testing::Values(IdRow{0x0, kIdTerminate, "00000000\0"s}, IdRow{0x1A, kIdTerminate, "0000001A\0"s},
                      IdRow{0xB2F, kIdTerminate, "00000B2F\0"s},
                      IdRow{0x4000001A, kIdTerminate, "4000001A\0"s},
                      IdRow{0xFFFFFFFF, kIdTerminate, "FFFFFFFF\0"s},
                      IdRow{0x89ABCDEF, kIdTerminate, "89ABCDEF\0"s}, IdRow{0x1A, 0, "0000001A"s},
                      IdRow{0x1A, kIdPrefix | kIdTerminate, "0X0000001A\0"s},
                      IdRow{0x1A, kIdPrefix | kIdLowerX | kIdTerminate, "0x0000001A\0"s},
                      IdRow{0x1A, kIdLowerX | kIdTerminate, "0000001A\0"s},
                      IdRow{0xABCDEF01, kIdPrefix, "0XABCDEF01"s}));

// Only the low 32 bits name an item; the kind is their top nibble.
TEST(ItemIdParts, LowBitsAndKind) {
  const auto id = reinterpret_cast<ItemId>(static_cast<std::uintptr_t>(0xDEADBEEF4000001Aull));
  EXPECT_EQ(itemIdLow(id), 0x4000001Au);
  EXPECT_EQ(itemKind(id), ITEM_KIND_BONE);
  EXPECT_EQ(itemKind(reinterpret_cast<ItemId>(static_cast<std::uintptr_t>(0x30000002u))), ITEM_KIND_CAMERA);
}

// The nibble is read as an unsigned value: a kind of 8 or more is not
// taken for a negative number.
TEST(ItemIdParts, KindIsTheWholeTopNibble) {
  EXPECT_EQ(itemKind(reinterpret_cast<ItemId>(static_cast<std::uintptr_t>(0x80000001u))), 8);
  EXPECT_EQ(itemKind(reinterpret_cast<ItemId>(static_cast<std::uintptr_t>(0xDEADBEEFF0000000ull))), 15);
}

}  // namespace
}  // namespace tarvelo
