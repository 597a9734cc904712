// Parsing a scene file's JSON text into a document, with the checks that
// JSON itself leaves open: a field given twice in one object, a number too
// large for a double, a NUL byte, and arrays and objects nested deeper
// than kMaxSceneFileNesting.  The cost is linear in the size of the text,
// however many members an object or an array holds.
#ifndef TARVELO_SIM_JSON_PARSE_H
#define TARVELO_SIM_JSON_PARSE_H

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sim {

// The document in `text`; throws SceneFileError naming `fileName`, and the
// place (line and column for syntax, else a JSON path such as
// items[3].name), and what was expected there.
nlohmann::ordered_json parseJsonDocument(std::string_view text, const std::string &fileName);

// Paths as the scene file's messages give them: items[3].channels.H.
std::string memberPath(const std::string &path, std::string_view key);
std::string elementPath(const std::string &path, std::size_t index);

}  // namespace sim

#endif
