// The readers of the codecs whose values are many: lists of any length and
// objects of records.  Each checks a value as it arrives and puts it in
// place, so that a faulty file is refused where the fault stands and a
// long list costs only what the scene keeps of it.
#include <array>
#include <unordered_set>

#include "sim/files/field_codecs.h"
#include "sim/files/field_readers.h"
#include "sim/files/field_tables.h"
#include "sim/files/scene_fields.h"

namespace sim {

namespace {

// The texts of an array, each checked as it arrives.
class TextListReader final : public FieldValueReader<std::vector<std::string>>, private ContainerReader {
 public:
  void aim(const FieldReading &reading, std::vector<std::string> &texts) override {
    reading_ = reading;
    texts_ = &texts;
  }
  void plain(const Json &value, const FieldPath &path) override {
    reading_.expected(path, "an array of texts", value);
  }
  ContainerReader *open(bool isArray, const FieldPath &) override {
    if (!isArray) return nullptr;
    texts_->clear();
    return this;
  }

 private:
  ValueReader &next(std::string_view, const FieldPath &) override { return text_; }

  FieldReading reading_;
  std::vector<std::string> *texts_ = nullptr;
  PlainValueReader text_{
      [this](const Json &value, const FieldPath &path) {
        texts_->push_back(readPlainText(reading_, value, path, "a text"));
      }};
};

// Keys, each an object with a time and a value, in increasing time.  A
// key's members are checked when the key ends, so that a field it does
// not take is named before a bad value.
class KeysReader final : public FieldValueReader<KeyList>, private ContainerReader {
 public:
  void aim(const FieldReading &reading, KeyList &keys) override {
    reading_ = reading;
    keys_ = &keys;
  }
  void plain(const Json &value, const FieldPath &path) override { reading_.expected(path, "an array of keys", value); }
  ContainerReader *open(bool isArray, const FieldPath &) override {
    if (!isArray) return nullptr;
    keys_->clear();
    return this;
  }

 private:
  class KeyValue final : public ValueReader {
   public:
    explicit KeyValue(KeysReader &keys) : keys_(keys) {}
    void plain(const Json &value, const FieldPath &path) override {
      keys_.reading_.expected(path, "a key: an object with \"time\" and \"value\"", value);
    }
    ContainerReader *open(bool isArray, const FieldPath &) override {
      if (isArray) return nullptr;
      keys_.given_ = {};
      return &keys_.key_;
    }

   private:
    KeysReader &keys_;
  };

  class KeyMembers final : public ContainerReader {
   public:
    explicit KeyMembers(KeysReader &keys) : keys_(keys) {}
    ValueReader &next(std::string_view key, const FieldPath &path) override {
      std::size_t i = 0;
      while (i < kKeyFields.size() && kKeyFields[i] != key) ++i;
      if (i == kKeyFields.size()) keys_.reading_.unknownField(path, key, kKeyFields);
      if (keys_.given_[i]) keys_.reading_.givenTwice(path);
      keys_.given_[i] = true;
      member_ = i;
      return slot_;
    }
    void close(const FieldPath &path) override { keys_.addKey(path); }

   private:
    KeysReader &keys_;
    std::size_t member_ = 0;
    PlainValueReader slot_{
        [this](const Json &value, const FieldPath &) { keys_.members_[member_] = value; }};
  };

  ValueReader &next(std::string_view, const FieldPath &) override { return keyValue_; }

  void addKey(const FieldPath &path) {
    for (std::size_t i = 0; i < kKeyFields.size(); ++i) {
      if (!given_[i]) reading_.fail(path.member(kKeyFields[i]), "missing; expected a number");
    }
    const FieldPath timePath = path.member("time");
    const Json &time = members_[0];
    const Key key{TimeCodec::read(reading_, time, timePath),
                  ChannelRealCodec::read(reading_, members_[1], path.member("value"))};
    if (!keys_->empty() && key.time <= keys_->back().time) {
      reading_.expected(timePath, "a time after " + describeJson(lastTime_) + " (keys in increasing time order)",
                        time);
    }
    keys_->push_back(key);
    lastTime_ = time;
  }

  FieldReading reading_;
  KeyList *keys_ = nullptr;
  std::array<bool, kKeyFields.size()> given_{};
  std::array<Json, kKeyFields.size()> members_;  // time, value
  Json lastTime_;                                 // as the file gave it
  KeyValue keyValue_{*this};
  KeyMembers key_{*this};
};

// An object of records, one per name of `Names`: the channels of an item,
// or its axis settings per parameter.  `side` gives the reading of the
// record named by index i (in degrees where it holds angles).
template <class Records, class Record, const auto &Names>
class NamedRecordsReader : public FieldValueReader<Records>, private ContainerReader {
 public:
  NamedRecordsReader(std::span<const FieldRow<Record>> rows, std::string whatObject, std::string whatRecord)
      : whatObject_(std::move(whatObject)), whatRecord_(std::move(whatRecord)), fields_(rows) {}

  void aim(const FieldReading &reading, Records &records) override {
    reading_ = reading;
    records_ = &records;
  }
  void plain(const Json &value, const FieldPath &path) override { reading_.expected(path, whatObject_, value); }
  ContainerReader *open(bool isArray, const FieldPath &) override {
    if (isArray) return nullptr;
    given_ = {};
    return this;
  }

 protected:
  // The reading of the record named Names[index].
  virtual FieldReading side(std::size_t index) const = 0;
  // The member `key`, which names no record.
  [[noreturn]] virtual void unknown(const FieldPath &path, std::string_view key) const {
    reading_.unknownField(path, key, Names);
  }
  // A record given as a plain value; refused unless a subclass takes it.
  virtual void plainRecord(const Json &value, const FieldPath &path, const FieldReading & /*side*/,
                           Record & /*record*/) {
    reading_.expected(path, whatRecord_, value);
  }

  const FieldReading &reading() const { return reading_; }

 private:
  class RecordValue final : public ValueReader {
   public:
    explicit RecordValue(NamedRecordsReader &owner) : owner_(owner) {}
    void plain(const Json &value, const FieldPath &path) override {
      owner_.plainRecord(value, path, owner_.side_, (*owner_.records_)[owner_.index_]);
    }
    ContainerReader *open(bool isArray, const FieldPath &) override {
      if (isArray) return nullptr;
      owner_.fields_.aim(owner_.side_, (*owner_.records_)[owner_.index_]);
      return &owner_.fields_;
    }

   private:
    NamedRecordsReader &owner_;
  };

  ValueReader &next(std::string_view key, const FieldPath &path) override {
    std::size_t i = 0;
    while (i < Names.size() && Names[i] != key) ++i;
    if (i == Names.size()) unknown(path, key);
    if (given_[i]) reading_.givenTwice(path);
    given_[i] = true;
    index_ = i;
    side_ = side(i);
    return value_;
  }

  std::string whatObject_;
  std::string whatRecord_;
  FieldReading reading_;
  FieldReading side_;
  Records *records_ = nullptr;
  std::array<bool, Names.size()> given_{};
  std::size_t index_ = 0;
  RecordReader<Record> fields_;
  RecordValue value_{*this};
};

class ChannelsReader final : public NamedRecordsReader<ChannelsCodec::Value, Channel, kChannelNames> {
 public:
  ChannelsReader()
      : NamedRecordsReader(kChannelFieldRows, "an object with channels named X, Y, Z, H, P, B, SX, SY, SZ",
                           "a number or an object with \"value\" and \"keys\"") {}

 private:
  FieldReading side(std::size_t index) const override {
    return isAngleChannel(index) ? reading().inDegrees() : reading();
  }
  [[noreturn]] void unknown(const FieldPath &path, std::string_view) const override {
    reading().fail(path, "unknown channel; expected one of X, Y, Z, H, P, B, SX, SY, SZ");
  }
  // A channel that holds only its value may be given as that number.
  void plainRecord(const Json &value, const FieldPath &path, const FieldReading &side, Channel &channel) override {
    if (!realOf(value)) NamedRecordsReader::plainRecord(value, path, side, channel);
    channel.value = ChannelRealCodec::read(side, value, path);
  }
};

class AxesReader final : public NamedRecordsReader<AxesCodec::Value, AxisSettings, kParameterNames> {
 public:
  AxesReader()
      : NamedRecordsReader(kAxisFieldRows, "an object with \"position\", \"rotation\" and \"scale\"",
                           "an object with an axis parameter's settings") {}

 private:
  FieldReading side(std::size_t index) const override {
    return index == kRotationParameter ? reading().inDegrees() : reading();
  }
};

class LimitsReader final : public FieldValueReader<Limits> {
 public:
  void aim(const FieldReading &reading, Limits &limits) override {
    reading_ = reading;
    limits_ = &limits;
  }
  void plain(const Json &value, const FieldPath &path) override {
    reading_.expected(path, "an object with \"min\", \"max\" and \"enabled\"", value);
  }
  ContainerReader *open(bool isArray, const FieldPath &) override {
    if (isArray) return nullptr;
    fields_.aim(reading_, *limits_);
    return &fields_;
  }

 private:
  FieldReading reading_;
  Limits *limits_ = nullptr;
  RecordReader<Limits> fields_{kLimitFieldRows};
};

// The selection's names are checked as they arrive and taken for items
// once every item is known, since the selection may stand before them.
class SelectionReader final : public FieldValueReader<std::vector<std::uint64_t>>, private ContainerReader {
 public:
  void aim(const FieldReading &reading, std::vector<std::uint64_t> &ids) override {
    reading_ = reading;
    ids_ = &ids;
  }
  void plain(const Json &value, const FieldPath &path) override {
    reading_.expected(path, "an array of item names", value);
  }
  ContainerReader *open(bool isArray, const FieldPath &path) override {
    if (!isArray) return nullptr;
    path_ = path.text();
    names_.clear();
    given_ = true;
    return this;
  }
  void finish() override {
    if (!given_) return;
    const FieldPath path(path_);
    std::unordered_set<std::uint64_t> seen;
    ids_->clear();
    for (std::size_t i = 0; i < names_.size(); ++i) {
      const FieldPath at = path.element(i);
      const std::uint64_t id = reading_.reference(names_[i], at);
      if (!seen.insert(id).second) reading_.expected(at, "an item not already selected", names_[i]);
      ids_->push_back(id);
    }
  }

 private:
  ValueReader &next(std::string_view, const FieldPath &) override { return name_; }

  FieldReading reading_;
  std::vector<std::uint64_t> *ids_ = nullptr;
  bool given_ = false;
  std::string path_;
  std::vector<Json> names_;
  PlainValueReader name_{
      [this](const Json &value, const FieldPath &path) {
        if (!value.is_string()) reading_.expected(path, "the name of an item", value);
        names_.push_back(value);
      }};
};

}  // namespace

std::unique_ptr<FieldValueReader<TextListCodec::Value>> TextListCodec::reader() {
  return std::make_unique<TextListReader>();
}

std::unique_ptr<FieldValueReader<KeysCodec::Value>> KeysCodec::reader() { return std::make_unique<KeysReader>(); }

std::unique_ptr<FieldValueReader<ChannelsCodec::Value>> ChannelsCodec::reader() {
  return std::make_unique<ChannelsReader>();
}

std::unique_ptr<FieldValueReader<AxesCodec::Value>> AxesCodec::reader() { return std::make_unique<AxesReader>(); }

std::unique_ptr<FieldValueReader<LimitsCodec::Value>> LimitsCodec::reader() {
  return std::make_unique<LimitsReader>();
}

std::unique_ptr<FieldValueReader<SelectionCodec::Value>> SelectionCodec::reader() {
  return std::make_unique<SelectionReader>();
}

}  // namespace sim
