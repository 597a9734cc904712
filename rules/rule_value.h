// The values that the clone rules compare: numbers, switches (true or
// false), whole numbers, names, items, lists of keys ([time, value]
// pairs) or of numbers, or null where there is none.
//
// A rule compares a ValueView: a look at a value where it stands (an
// item's property, a channel's keys, a name, a local of the rule), which
// copies nothing, so that comparing a clone with its source allocates
// nothing.  A view lives no longer than the comparison it is made for.
// Only where a clone differs is the value kept, as a JSON Value, which a
// report writes as it is.
#ifndef TARVELO_RULES_RULE_VALUE_H
#define TARVELO_RULES_RULE_VALUE_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "rules/carried_value.h"
#include "sim/scene/scene.h"

namespace rules {

using Value = nlohmann::json;

class ValueView {
 public:
  ValueView() = default;
  ValueView(std::nullptr_t) {}
  ValueView(bool value) : kind_(Kind::Switch), whole_(value ? 1 : 0) {}
  ValueView(int value) : kind_(Kind::Whole), whole_(value) {}
  ValueView(unsigned value) : kind_(Kind::Whole), whole_(value) {}
  ValueView(double value) : kind_(Kind::Number) { number_ = value; }
  ValueView(const char *) = delete;  // a text is named as one: text()

  static ValueView text(std::string_view text);
  // An item by its name and the low 32 bits of its identifier, so that two
  // items of one name differ; null for the identifier 0, "?" for a name
  // when the scene has no such item.  Inline: a clone's links and owner
  // are compared through it.
  static ValueView item(const sim::Scene &scene, std::uint64_t id) {
    if (id == 0) return {};
    const sim::Item *item = scene.find(id);
    const std::string_view name = item != nullptr ? std::string_view(item->name) : kUnknownItem;
    ValueView view;
    view.kind_ = Kind::Item;
    view.data_ = name.data();
    view.size_ = name.size();
    view.whole_ = static_cast<std::uint32_t>(id);
    return view;
  }
  // The keys other than the one at `besides` (all when it is null), their
  // values negated unless zero when `negated`.
  static ValueView keys(std::span<const sim::Key> keys, const double *besides = nullptr, bool negated = false);
  static ValueView numbers(std::span<const double> numbers);

  // The value kept: null, a switch, a whole number, a number, a text
  // (an item as "name (HEX)"), keys as [[time, value], ...], numbers as a
  // list.
  Value owned() const;

  friend bool matches(Carried how, const ValueView &expected, const ValueView &actual, double bound);

 private:
  enum class Kind : std::uint8_t { Null, Switch, Whole, Number, Text, Item, Keys, Numbers };
  static constexpr std::string_view kUnknownItem = "?";

  Kind kind_ = Kind::Null;
  bool negated_ = false;
  bool skips_ = false;
  union {
    std::int64_t whole_ = 0;  // a switch, a whole number, an item's low 32 bits
    double number_;           // a number, or the time of the key left out
  };
  const void *data_ = nullptr;  // the text's characters, the keys or the numbers
  std::size_t size_ = 0;
};

// Whether `actual` is `expected` as carried that way: numbers (and the
// numbers of lists, key times included) by carriedAs with `bound`, texts
// and items as the texts they are, everything else equal.
bool matches(Carried how, const ValueView &expected, const ValueView &actual, double bound = 0.0);

// The value in a few words: numbers with 17 digits, switches on or off,
// names in quotes, "none" for null.
std::string valueText(const ValueView &value);

// A short text of one or two pieces, as they stand: what a comparison is
// filed under, "X limit min".  The pieces are joined only when the text is
// wanted.
class Label {
 public:
  Label(std::string_view first, std::string_view second = {}) : first_(first), second_(second) {}
  Label(const char *text) : first_(text) {}
  Label(const std::string &text) : first_(text) {}

  std::string text() const;

 private:
  std::string_view first_;
  std::string_view second_;
};

}  // namespace rules

#endif
