// A field table: one row per field of a record (an item, its axis
// settings, its limits, the scene), naming the field in the file, the
// member it fills, the codec that reads and writes it, and what the
// documentation says of it.  The reader (field_readers.h), the writer and
// the documentation's tables all go through the rows, so that a field is
// listed once.
#ifndef TARVELO_SIM_FIELD_ROWS_H
#define TARVELO_SIM_FIELD_ROWS_H

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "sim/files/field_context.h"
#include "sim/files/json_text.h"
#include "sim/files/value_reader.h"

namespace sim {

// The reader of a field of many values (an object of records, a list of
// any length), made once per reading and aimed at each record's field in
// turn before its value arrives.
template <class Value>
class FieldValueReader : public ValueReader {
 public:
  virtual void aim(const FieldReading &reading, Value &value) = 0;
};

template <class Record>
struct FieldRow {
  std::string_view name;      // in the file
  std::string_view type;      // documentation: the type column, or
  std::string (*typeOf)();    // when not null, the function that makes it
  std::string_view meaning;   // documentation: the meaning column
  std::string_view leftOut;   // documentation: the value a left-out field
                              // takes, when not the written new value
  // A field of one plain value or a short array of them: reads the whole
  // value.  Null for the others.
  void (*read)(const FieldReading &, const Json &, const FieldPath &path, Record &);
  // A field of many values: its reader, and how to aim it at the field of
  // a record.  Null for the others.
  std::unique_ptr<ValueReader> (*makeReader)();
  void (*aim)(ValueReader &, const FieldReading &, Record &);
  bool (*same)(const Record &, const Record &);
  // Writes the field's value; `base` is what the reader takes when it is
  // left out, so that a composite writes only what differs.
  void (*write)(JsonLine &, const FieldWriting &, const Record &, const Record &base);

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
  FieldRow<Record> row{name,
                       Codec::kType,
                       typeOf,
                       meaning,
                       {},
                       nullptr,
                       nullptr,
                       nullptr,
                       [](const Record &a, const Record &b) { return Codec::same(a.*Member, b.*Member); },
                       [](JsonLine &out, const FieldWriting &writing, const Record &record, const Record &base) {
                         Codec::write(out, writing, record.*Member, base.*Member);
                       }};
  if constexpr (requires { Codec::reader(); }) {
    row.makeReader = []() -> std::unique_ptr<ValueReader> { return Codec::reader(); };
    row.aim = [](ValueReader &reader, const FieldReading &reading, Record &record) {
      static_cast<FieldValueReader<typename Codec::Value> &>(reader).aim(reading, record.*Member);
    };
  } else {
    row.read = [](const FieldReading &reading, const Json &value, const FieldPath &path, Record &record) {
      record.*Member = Codec::read(reading, value, path);
    };
  }
  return row;
}

// Whether `a` and `b` are the same in every field of the rows.
template <class Record>
bool sameRows(std::span<const FieldRow<Record>> rows, const Record &a, const Record &b) {
  for (const FieldRow<Record> &row : rows) {
    if (!row.same(a, b)) return false;
  }
  return true;
}

// Writes to `out`, as members of the object being written and in the
// order of the rows, each field in which `record` differs from `base`.
template <class Record>
void writeRows(std::span<const FieldRow<Record>> rows, const FieldWriting &writing, const Record &record,
               const Record &base, JsonLine &out) {
  for (const FieldRow<Record> &row : rows) {
    if (row.same(record, base)) continue;
    out.key(row.name);
    row.write(out, writing, record, base);
  }
}

}  // namespace sim

#endif
