#include "rules/rule_value.h"

#include <cstdio>

namespace rules {

bool matches(Carried how, const Value &expected, const Value &actual, double bound) {
  if (expected.is_number_float() && actual.is_number_float())
    return carriedAs(how, expected.get<double>(), actual.get<double>(), bound);
  if (expected.is_array() && actual.is_array()) {
    if (expected.size() != actual.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (!matches(how, expected[i], actual[i], bound)) return false;
    return true;
  }
  return expected == actual;
}

Value keysValue(const std::vector<sim::Key> &keys) {
  Value list = Value::array();
  for (const sim::Key &key : keys) list.push_back(Value::array({key.time, key.value}));
  return list;
}

std::string valueText(const Value &value) {
  if (value.is_null()) return "none";
  if (value.is_boolean()) return value.get<bool>() ? "on" : "off";
  if (value.is_string()) return "\"" + value.get<std::string>() + "\"";
  if (value.is_number_float()) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value.get<double>());
    return buffer;
  }
  if (value.is_array()) {
    std::string text = "[";
    for (std::size_t i = 0; i < value.size(); ++i) text += (i == 0 ? "" : ", ") + valueText(value[i]);
    return text + "]";
  }
  return value.dump();
}

}  // namespace rules
