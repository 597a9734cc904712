// The names a run gives, worked out here on their own from the naming rule
// (not through the plug-in's code): Layout's copy number " (n)" dropped,
// then the prefix, suffix or one replacement of the run.
#ifndef TARVELO_RULES_NAME_RULE_H
#define TARVELO_RULES_NAME_RULE_H

#include <optional>
#include <string>
#include <string_view>

#include "rules/run_choices.h"

namespace rules {

// The name without a trailing " (digits)" whose digits do not begin with 0,
// when a character stands before the blank: a part of `name`.
std::string_view copyNumberDropped(std::string_view name);
std::string withoutCopyNumber(const std::string &name);

// The run's edit of a name into `out`, which keeps its storage from one
// name to the next; false, with `out` as it was, when the edit does not
// apply (the pattern is absent, or the name too short for it).
bool editName(std::string_view name, const RunChoices &choices, std::string &out);

// The run's edit of a name, or nothing when the edit does not apply (the
// pattern is absent, or the name too short for it).
std::optional<std::string> editedName(const std::string &name, const RunChoices &choices);

// A clone's name: the copy number dropped, then edited where the edit applies.
std::string cloneName(const std::string &sourceName, const RunChoices &choices);

}  // namespace rules

#endif
