// Readers of the field tables' records as the parser meets them: an
// object whose members are the fields of a record, each looked up among
// the rows as it arrives and read by its row's codec, and the short arrays
// that a codec reads whole.
#ifndef TARVELO_SIM_FIELD_READERS_H
#define TARVELO_SIM_FIELD_READERS_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/files/field_rows.h"
#include "sim/files/value_reader.h"

namespace sim {

// A value that `read` takes whole: a plain one, or a container given to it
// empty (which it refuses).
class PlainValueReader final : public ValueReader {
 public:
  using Read = std::function<void(const Json &, const FieldPath &)>;
  explicit PlainValueReader(Read read) : read_(std::move(read)) {}
  void plain(const Json &value, const FieldPath &path) override { read_(value, path); }

 private:
  Read read_;
};

// Gathers the elements of a short array of plain values (a vector, a pair)
// for a codec that reads it whole, and gives it to the reader of the
// array's place at its end.  An array longer than any such codec takes is
// given as an empty one, and a container inside it as an empty one of its
// kind: what a message says of either is its kind alone.
class ArrayCollector final : public ContainerReader, private ValueReader {
 public:
  ContainerReader *begin(ValueReader &owner);
  ValueReader &next(std::string_view, const FieldPath &) override { return *this; }
  void close(const FieldPath &path) override;

 private:
  void plain(const Json &value, const FieldPath &path) override;

  // The longest array that a codec reads whole: a vector.
  static constexpr std::size_t kMostElements = 3;
  ValueReader *owner_ = nullptr;
  Json elements_ = Json::array();
  bool tooLong_ = false;
};

// The fields of one object into a record.  A field that no row names is
// refused, except those in `others`, which a subclass reads before it
// hands the rest here; a field given twice is refused.
template <class Record>
class RecordReader : public ContainerReader {
 public:
  explicit RecordReader(std::span<const FieldRow<Record>> rows, std::span<const std::string_view> others = {})
      : rows_(rows), names_(others.begin(), others.end()), readers_(rows.size()), leaf_(*this) {
    for (const FieldRow<Record> &row : rows) names_.push_back(row.name);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].makeReader != nullptr) readers_[i] = rows[i].makeReader();
    }
  }
  RecordReader(const RecordReader &) = delete;
  RecordReader &operator=(const RecordReader &) = delete;

  // The fields that follow go to `record`.
  void aim(const FieldReading &reading, Record &record) {
    reading_ = reading;
    record_ = &record;
    seen_.assign(rows_.size(), false);
  }

  ValueReader &next(std::string_view key, const FieldPath &path) override {
    std::size_t i = 0;
    while (i < rows_.size() && rows_[i].name != key) ++i;
    if (i == rows_.size()) reading_.unknownField(path, key, names_);
    if (seen_[i]) reading_.givenTwice(path);
    seen_[i] = true;
    if (readers_[i] == nullptr) {
      leaf_.aim(rows_[i]);
      return leaf_;
    }
    rows_[i].aim(*readers_[i], reading_, *record_);
    return *readers_[i];
  }

  // After the whole file: what the fields' readers left until then.
  void finish() {
    for (const std::unique_ptr<ValueReader> &reader : readers_) {
      if (reader != nullptr) reader->finish();
    }
  }

 protected:
  const FieldReading &reading() const { return reading_; }
  Record &record() { return *record_; }

  // Reads a field of one value; a subclass may note what the reading left.
  virtual void readLeaf(const FieldRow<Record> &row, const Json &value, const FieldPath &path) {
    row.read(reading_, value, path, *record_);
  }

 private:
  class Leaf final : public ValueReader {
   public:
    explicit Leaf(RecordReader &owner) : owner_(owner) {}
    void aim(const FieldRow<Record> &row) { row_ = &row; }
    void plain(const Json &value, const FieldPath &path) override { owner_.readLeaf(*row_, value, path); }
    ContainerReader *open(bool isArray, const FieldPath &) override {
      return isArray ? collector_.begin(*this) : nullptr;
    }

   private:
    RecordReader &owner_;
    const FieldRow<Record> *row_ = nullptr;
    ArrayCollector collector_;
  };

  std::span<const FieldRow<Record>> rows_;
  std::vector<std::string_view> names_;  // every field taken, for the message of an unknown one
  std::vector<std::unique_ptr<ValueReader>> readers_;  // of each row of many values
  Leaf leaf_;
  FieldReading reading_;
  Record *record_ = nullptr;
  std::vector<bool> seen_;
};

}  // namespace sim

#endif
