// What tarvelo tells a user who selected several bones: the plug-in, as
// Layout does, works on the current item alone, the one selected last,
// and clones only its branch.
#ifndef TARVELO_CLI_SELECTION_NOTE_H
#define TARVELO_CLI_SELECTION_NOTE_H

#include <optional>
#include <string>

#include "sim/scene/scene.h"

namespace cli {

// The note for a selection that holds two bones or more, naming the item
// whose branch is cloned; nothing for a selection of one bone or none.
std::optional<std::string> severalBonesNote(const sim::Scene &scene);

}  // namespace cli

#endif
