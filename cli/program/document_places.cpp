/*
 * Chooses between the installed documents and those of the source tree by whether the installed
 * folder exists, and turns a chosen place into text for display.
 */
#include "cli/program/document_places.h"

#include <system_error>

#include "sim/files/utf8_path.h"

namespace cli {

DocumentPlaces documentPlaces(const std::filesystem::path &executable) {
  const std::filesystem::path installed = (executable.parent_path() / TARVELO_DOC_DIR_FROM_BIN).lexically_normal();
  std::error_code error;
  // With the error code, a folder that cannot be looked at counts as absent instead of throwing.
  if (std::filesystem::is_directory(installed, error)) return {installed, installed / TARVELO_EXAMPLE_RIG_NAME};
  return {sim::pathFromUtf8(TARVELO_SOURCE_DOCS_DIR), sim::pathFromUtf8(TARVELO_SOURCE_EXAMPLE_RIG)};
}

std::string placeText(const std::filesystem::path &place) {
  return sim::utf8Text(std::filesystem::path(place.generic_string<std::filesystem::path::value_type>()));
}

}  // namespace cli
