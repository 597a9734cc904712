// A handler of nlohmann's SAX events that writes each event down as a
// line of text, so that two readings of one text can be compared: the
// parser's and the quick scan's (sim/files/plain_json_scan.h).  Real
// numbers are written in hexadecimal, bit for bit, with the text they were
// read from.  A syntax error is the last line, "error", and stops the parse.
#ifndef TARVELO_TESTS_JSON_EVENT_RECORD_H
#define TARVELO_TESTS_JSON_EVENT_RECORD_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarvelo_test {

struct JsonEventRecord {
  std::vector<std::string> events;

  bool add(std::string event) {
    events.push_back(std::move(event));
    return true;
  }
  bool null() { return add("null"); }
  bool boolean(bool value) { return add(value ? "true" : "false"); }
  bool number_integer(std::int64_t value) { return add("integer " + std::to_string(value)); }
  bool number_unsigned(std::uint64_t value) { return add("unsigned " + std::to_string(value)); }
  bool number_float(double value, const std::string &text) {
    char bits[64];
    std::snprintf(bits, sizeof bits, "%a", value);
    return add("real " + std::string(bits) + " " + text);
  }
  bool string(std::string &value) { return add("text " + value); }
  bool binary(nlohmann::json::binary_t &) { return add("binary"); }
  bool start_object(std::size_t) { return add("{"); }
  bool key(std::string &name) { return add("key " + name); }
  bool end_object() { return add("}"); }
  bool start_array(std::size_t) { return add("["); }
  bool end_array() { return add("]"); }
  bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) {
    add("error");
    return false;
  }
};

// The parser's events for `text`.
inline std::vector<std::string> parserEvents(const std::string &text) {
  JsonEventRecord record;
  nlohmann::json::sax_parse(text, &record);
  return record.events;
}

}  // namespace tarvelo_test

#endif
