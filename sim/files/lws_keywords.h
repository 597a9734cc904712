// The keywords of a Layout scene's item lines that the simulated host
// models: one table that both reads a line into an item and writes the
// line of an item, in the order Layout writes them, so that what is read
// and what is written never drift apart.
#ifndef TARVELO_SIM_LWS_KEYWORDS_H
#define TARVELO_SIM_LWS_KEYWORDS_H

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "sim/files/lws_fields.h"
#include "sim/scene/scene.h"

namespace sim {

// The references an item's lines hold.
enum class LwsReference { Parent, Target, Goal };

// What reading a row needs of the reader: references are settled at the
// end of the file, since they may name an item further on.
class LwsReading {
 public:
  virtual void reference(Item &item, LwsReference which, LwsFields &fields) = 0;

 protected:
  ~LwsReading() = default;
};

// What writing a row needs of the writer: a reference in the notation of
// the file's version.
class LwsWriting {
 public:
  virtual std::string reference(const Item &item, LwsReference which, std::uint64_t id) const = 0;

 protected:
  ~LwsWriting() = default;
};

constexpr unsigned kindBit(Kind kind) { return 1u << static_cast<unsigned>(kind); }
inline constexpr unsigned kAnyKind =
    kindBit(Kind::Object) | kindBit(Kind::Light) | kindBit(Kind::Camera) | kindBit(Kind::Bone);

struct LwsRow {
  std::string_view keyword;
  unsigned kinds;  // kindBit of each kind that has the line
  void (*read)(LwsFields &fields, Item &item, LwsReading &reading);
  // The fields after the keyword.
  std::string (*format)(const Item &item, const LwsWriting &writing);
  // Whether Layout writes the line for the item; nullptr: always.
  bool (*present)(const Item &item);
};

// Every row, in the order Layout writes an item's lines (the motion goes
// after the first lwsRowsBeforeMotion() of them).
std::span<const LwsRow> lwsRows();
std::size_t lwsRowsBeforeMotion();

// The row of `keyword` for items of `kind`, or -1.
int lwsRowOf(std::string_view keyword, Kind kind);

// Whether a row's line is written for `item`.
inline bool lwsRowPresent(const LwsRow &row, const Item &item) { return row.present == nullptr || row.present(item); }

}  // namespace sim

#endif
