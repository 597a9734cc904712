// A field table: one row per field of a record (an item, its axis
// settings, its limits, the scene), naming the field in the file, the
// member it fills, the codec that reads and writes it, and what the
// documentation says of it.  The reader, the writer and the documentation's
// tables all go through the rows, so that a field is listed once.
#ifndef TARVELO_SIM_FIELD_ROWS_H
#define TARVELO_SIM_FIELD_ROWS_H

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "sim/files/field_context.h"
#include "sim/files/json_parse.h"

namespace sim {

template <class Record>
struct FieldRow {
  std::string_view name;      // in the file
  std::string_view type;      // documentation: the type column, or
  std::string (*typeOf)();    // when not null, the function that makes it
  std::string_view meaning;   // documentation: the meaning column
  std::string_view leftOut;   // documentation: the value a left-out field
                              // takes, when not the written new value
  void (*read)(const FieldReading &, const Json &, const std::string &path, Record &);
  bool (*same)(const Record &, const Record &);
  Json (*write)(const FieldWriting &, const Record &, const Record &base);
  // Written only when it differs from the left-out value, where the other
  // rows of its table are written always (the scene's optional build).
  bool writtenWhenSet = false;

  constexpr FieldRow withType(std::string_view text) const {
    FieldRow row = *this;
    row.type = text;
    row.typeOf = nullptr;
    return row;
  }
  constexpr FieldRow withLeftOut(std::string_view text) const {
    FieldRow row = *this;
    row.leftOut = text;
    return row;
  }
  constexpr FieldRow withWrittenWhenSet() const {
    FieldRow row = *this;
    row.writtenWhenSet = true;
    return row;
  }
};

template <class T>
struct MemberPointer;
template <class Member, class Record>
struct MemberPointer<Member Record::*> {
  using RecordType = Record;
};

// The row of the field `name` that fills `Member` through `Codec`.
template <auto Member, class Codec>
constexpr FieldRow<typename MemberPointer<decltype(Member)>::RecordType> field(std::string_view name,
                                                                                std::string_view meaning) {
  using Record = typename MemberPointer<decltype(Member)>::RecordType;
  std::string (*typeOf)() = nullptr;
  if constexpr (requires { Codec::typeText(); }) typeOf = &Codec::typeText;
  return FieldRow<Record>{
      name,
      Codec::kType,
      typeOf,
      meaning,
      {},
      [](const FieldReading &reading, const Json &value, const std::string &path, Record &record) {
        if constexpr (requires { Codec::read(reading, value, path, record.*Member); }) {
          record.*Member = Codec::read(reading, value, path, record.*Member);
        } else {
          record.*Member = Codec::read(reading, value, path);
        }
      },
      [](const Record &a, const Record &b) { return Codec::same(a.*Member, b.*Member); },
      [](const FieldWriting &writing, const Record &record, const Record &base) {
        return Codec::write(writing, record.*Member, base.*Member);
      }};
}

// The name in the file of every row, joined by commas.
template <class Record>
std::string rowNames(std::span<const FieldRow<Record>> rows) {
  std::string text;
  for (const FieldRow<Record> &row : rows) {
    if (!text.empty()) text += ", ";
    text += row.name;
  }
  return text;
}

// Reads the fields of `object` into `record`; a field that no row names is
// an error, except those in `others`, which the caller reads.
template <class Record>
void readRows(std::span<const FieldRow<Record>> rows, const FieldReading &reading, const Json &object,
              const std::string &path, Record &record, std::span<const std::string_view> others = {}) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string &key = it.key();
    auto found = std::find_if(rows.begin(), rows.end(), [&](const FieldRow<Record> &row) { return row.name == key; });
    if (found != rows.end()) {
      found->read(reading, *it, memberPath(path, key), record);
      continue;
    }
    if (std::find(others.begin(), others.end(), key) == others.end()) {
      std::string names;
      for (std::string_view name : others) names += std::string(name) + ", ";
      reading.fail(memberPath(path, key), "unknown field; expected one of " + names + rowNames(rows));
    }
  }
}

// Whether `a` and `b` are the same in every field of the rows.
template <class Record>
bool sameRows(std::span<const FieldRow<Record>> rows, const Record &a, const Record &b) {
  for (const FieldRow<Record> &row : rows) {
    if (!row.same(a, b)) return false;
  }
  return true;
}

// Adds to `out`, in the order of the rows, each field in which `record`
// differs from `base`, or, with `always`, every field but those written
// only when set.
template <class Record>
void writeRows(std::span<const FieldRow<Record>> rows, const FieldWriting &writing, const Record &record,
               const Record &base, Json &out, bool always = false) {
  for (const FieldRow<Record> &row : rows) {
    if ((always && !row.writtenWhenSet) || !row.same(record, base)) {
      out[std::string(row.name)] = row.write(writing, record, base);
    }
  }
}

}  // namespace sim

#endif
