// A name edit that was chosen and changed no name of the branch: every
// clone is named as its source, which a new user meets when the case of
// the text to replace is not the names' (`--replace _l` on `Arm_L`).
#ifndef TARVELO_CLI_NAME_EDIT_WARNING_H
#define TARVELO_CLI_NAME_EDIT_WARNING_H

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rules/run_choices.h"
#include "sim/scene/scene.h"

namespace cli {

// The warning's text (names shown as displayText shows them), or nothing
// when no edit was chosen, no clone was made or the edit changed a name.
// A clone is named as its source when its name is the source's without
// the copy number; `clones` are (source, clone) in `before` and `after`.
// When the text to replace is in no name of the branch but one holds it
// in other case, that is the suggestion.
std::optional<std::string> unchangedNamesWarning(const rules::RunChoices &chosen, const sim::Scene &before,
                                                 const sim::Scene &after,
                                                 const std::vector<std::pair<std::uint64_t, std::uint64_t>> &clones);

}  // namespace cli

#endif
