/*
 * Looks at values where they stand, compares two such looks, and turns them into kept JSON or
 * text. The factories here store a pointer, a size and a few settings, so what they point to must
 * outlive the view. matches works on the raw data when both views are of one kind and builds
 * Values through owned only when the kinds differ. KeyWalk gives owned and matches the same
 * sequence of keys, with one time left out and values negated on request.
 */
#include "rules/rule_value.h"

#include <algorithm>
#include <cstdio>

namespace rules {

namespace {

std::string itemText(std::string_view name, std::int64_t low) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex(8, '0');
  // The cast keeps the low 32 bits; the loop then fills the digits from the right, so 0x1A2B gives
  // "00001A2B".
  auto bits = static_cast<std::uint32_t>(low);
  for (int i = 7; i >= 0; --i, bits >>= 4) hex[static_cast<std::size_t>(i)] = kDigits[bits & 0xF];
  return std::string(name) + " (" + hex + ")";
}

// Plain negation would turn 0.0 into -0.0, which %.17g prints as "-0".
double negatedUnlessZero(double value) { return value != 0.0 ? -value : value; }

// The keys a keys view shows, one after another.
class KeyWalk {
 public:
  KeyWalk(std::span<const sim::Key> keys, bool skips, double besides, bool negated)
      : keys_(keys), skips_(skips), besides_(besides), negated_(negated) {
    // The first key may itself be the one left out, so the walk settles before done or key is
    // asked.
    settle();
  }
  bool done() const { return at_ == keys_.size(); }
  sim::Key key() const {
    const sim::Key &key = keys_[at_];
    return {key.time, negated_ ? negatedUnlessZero(key.value) : key.value};
  }
  void next() {
    ++at_;
    settle();
  }

 private:
  // Keeps the rule that at_ is either the end or a key to show. The loop also passes several keys
  // in a row at that time, which must be exactly equal.
  void settle() {
    while (skips_ && at_ < keys_.size() && keys_[at_].time == besides_) ++at_;
  }
  std::span<const sim::Key> keys_;
  bool skips_;
  double besides_;
  bool negated_;
  std::size_t at_ = 0;
};

}  // namespace

ValueView ValueView::text(std::string_view text) {
  ValueView view;
  view.kind_ = Kind::Text;
  view.data_ = text.data();
  view.size_ = text.size();
  return view;
}

ValueView ValueView::keys(std::span<const sim::Key> keys, const double *besides, bool negated) {
  ValueView view;
  view.kind_ = Kind::Keys;
  view.data_ = keys.data();
  view.size_ = keys.size();
  view.skips_ = besides != nullptr;
  // The time is copied, so `besides` need not outlive this call. number_ shares its storage with
  // whole_, which a keys view does not use.
  view.number_ = besides != nullptr ? *besides : 0.0;
  view.negated_ = negated;
  return view;
}

ValueView ValueView::numbers(std::span<const double> numbers) {
  ValueView view;
  view.kind_ = Kind::Numbers;
  view.data_ = numbers.data();
  view.size_ = numbers.size();
  return view;
}

Value ValueView::owned() const {
  switch (kind_) {
    case Kind::Null: return nullptr;
    case Kind::Switch: return whole_ != 0;
    case Kind::Whole: return whole_;
    case Kind::Number: return number_;
    case Kind::Text: return std::string(static_cast<const char *>(data_), size_);
    case Kind::Item: return itemText({static_cast<const char *>(data_), size_}, whole_);
    case Kind::Keys: {
      // A view with no keys is kept as [], not as null.
      Value list = Value::array();
      for (KeyWalk walk({static_cast<const sim::Key *>(data_), size_}, skips_, number_, negated_); !walk.done();
           walk.next())
        list.push_back(Value::array({walk.key().time, walk.key().value}));
      return list;
    }
    case Kind::Numbers: {
      Value list = Value::array();
      for (std::size_t i = 0; i < size_; ++i) list.push_back(static_cast<const double *>(data_)[i]);
      return list;
    }
  }
  return nullptr;
}

bool matches(Carried how, const ValueView &expected, const ValueView &actual, double bound) {
  using Kind = ValueView::Kind;
  const Kind kind = expected.kind_;
  if (kind != actual.kind_) {
    if (kind == Kind::Null || actual.kind_ == Kind::Null) return false;
    // A whole number and a number are equal as numbers; a text and an
    // item as the texts they are.
    return expected.owned() == actual.owned();
  }
  switch (kind) {
    case Kind::Null: return true;
    case Kind::Switch:
    case Kind::Whole: return expected.whole_ == actual.whole_;
    case Kind::Number: return carriedAs(how, expected.number_, actual.number_, bound);
    case Kind::Item:
      if (expected.whole_ != actual.whole_) return false;
      [[fallthrough]];
    case Kind::Text:
      return std::string_view(static_cast<const char *>(expected.data_), expected.size_) ==
             std::string_view(static_cast<const char *>(actual.data_), actual.size_);
    case Kind::Keys: {
      // The stored sizes cannot settle it first, since either side may leave a key out: three keys
      // with one skipped can match two with none.
      KeyWalk e({static_cast<const sim::Key *>(expected.data_), expected.size_}, expected.skips_, expected.number_,
                expected.negated_);
      KeyWalk a({static_cast<const sim::Key *>(actual.data_), actual.size_}, actual.skips_, actual.number_,
                actual.negated_);
      for (; !e.done() && !a.done(); e.next(), a.next()) {
        const sim::Key ek = e.key(), ak = a.key();
        if (!carriedAs(how, ek.time, ak.time, bound) || !carriedAs(how, ek.value, ak.value, bound)) return false;
      }
      return e.done() && a.done();
    }
    case Kind::Numbers: {
      if (expected.size_ != actual.size_) return false;
      const auto *e = static_cast<const double *>(expected.data_);
      const auto *a = static_cast<const double *>(actual.data_);
      for (std::size_t i = 0; i < expected.size_; ++i)
        if (!carriedAs(how, e[i], a[i], bound)) return false;
      return true;
    }
  }
  return false;
}

namespace {

std::string ownedText(const Value &value) {
  if (value.is_null()) return "none";
  if (value.is_boolean()) return value.get<bool>() ? "on" : "off";
  if (value.is_string()) return "\"" + value.get<std::string>() + "\"";
  if (value.is_number_float()) {
    char buffer[40];
    // Seventeen significant digits tell any two different finite doubles apart; the longest such
    // text has 24 characters, which the buffer holds.
    std::snprintf(buffer, sizeof buffer, "%.17g", value.get<double>());
    return buffer;
  }
  if (value.is_array()) {
    std::string text = "[";
    // Lists nest through the recursion: keys come out as [[0, 1.5], [1, 2]].
    for (std::size_t i = 0; i < value.size(); ++i) text += (i == 0 ? "" : ", ") + ownedText(value[i]);
    return text + "]";
  }
  return value.dump();
}

}  // namespace

std::string valueText(const ValueView &value) { return ownedText(value.owned()); }

std::string Label::text() const {
  if (second_.empty()) return std::string(first_);
  std::string joined;
  // Room for both pieces is reserved at once, so the appends do not grow the string again.
  joined.reserve(first_.size() + second_.size());
  joined.append(first_).append(second_);
  return joined;
}

}  // namespace rules
