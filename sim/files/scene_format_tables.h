// The field tables of docs/scene-format.md, made from the rows of
// field_tables.h, so that the documentation lists what the reader reads.
//
// In the document each table stands between a marker line
// "<!-- table: NAME -->" and the line "<!-- end of table -->"; the names are
// "scene fields", "item fields", "channel fields", "axis fields" and
// "limit fields".
#ifndef TARVELO_SIM_SCENE_FORMAT_TABLES_H
#define TARVELO_SIM_SCENE_FORMAT_TABLES_H

#include <string>
#include <string_view>

namespace sim {

// `document` with the lines between each pair of markers replaced by the
// table they name; throws std::runtime_error when a marker is missing or
// unpaired.
std::string withFieldTables(std::string_view document);

}  // namespace sim

#endif
