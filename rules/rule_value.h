// The values that the clone rules compare: numbers, switches (true or
// false), whole numbers, names, lists of keys ([time, value] pairs), or
// null where there is none.  JSON values, so that a report can write them
// as they are.
#ifndef TARVELO_RULES_RULE_VALUE_H
#define TARVELO_RULES_RULE_VALUE_H

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/carried_value.h"
#include "sim/scene/scene.h"

namespace rules {

using Value = nlohmann::json;

// Whether `actual` is `expected` as carried that way: numbers (and the
// numbers inside lists) by carriedAs with `bound`, everything else equal.
bool matches(Carried how, const Value &expected, const Value &actual, double bound = 0.0);

// A channel's keys as [[time, value], ...].
Value keysValue(const std::vector<sim::Key> &keys);

// The value in a few words: numbers with 17 digits, switches on or off,
// names in quotes, "none" for null.
std::string valueText(const Value &value);

}  // namespace rules

#endif
