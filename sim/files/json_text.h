// JSON text laid out for people: objects and arrays one member per line,
// except short arrays of plain values and short containers deep in the
// tree, which stay on one line.
#ifndef TARVELO_SIM_JSON_TEXT_H
#define TARVELO_SIM_JSON_TEXT_H

#include <string>

#include <nlohmann/json.hpp>

namespace sim {

// The text of `value`, indented by two blanks per level, ending in a line
// break.
std::string layOutJson(const nlohmann::ordered_json &value);

}  // namespace sim

#endif
