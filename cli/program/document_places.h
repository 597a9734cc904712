// Where tarvelo's documents and the example rig are, for its help: in
// ../share/doc/tarvelo from the executable's folder, where `cmake
// --install` puts them, or else (a build tree) in the source tree it was
// built from, docs/ and examples/.
#ifndef TARVELO_CLI_DOCUMENT_PLACES_H
#define TARVELO_CLI_DOCUMENT_PLACES_H

#include <filesystem>
#include <string>

namespace cli {

struct DocumentPlaces {
  std::filesystem::path docs;        // the folder of scene-format.md and run-report.md
  std::filesystem::path exampleRig;  // demo-rig.json
};

// The places for the executable at `executable`: the installed ones when
// that folder is there.
DocumentPlaces documentPlaces(const std::filesystem::path &executable);

// A place as the help shows it: UTF-8, with forward slashes on every
// system.
std::string placeText(const std::filesystem::path &place);

}  // namespace cli

#endif
