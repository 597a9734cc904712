// Clone names: the source's name without Layout's copy number " (n)",
// then the run's prefix, suffix or replacement.
//
// Lengths travel in one signed in/out parameter; on failure it holds a
// negative code instead of a length.  The edits take an owned text and
// give back either a new text (having released the old one) or, on
// failure, the very text they were given.  An edit given no text gives
// back none, so a missing name stays missing.  An edit whose length holds
// the code of an earlier failure measures the text instead.
#ifndef TARVELO_NAMING_CLONE_NAME_H
#define TARVELO_NAMING_CLONE_NAME_H

#include <cstdint>
#include <string_view>

#include "host/item_id.h"
#include "run/heap.h"
#include "run/run_context.h"

namespace tarvelo {

inline constexpr std::int32_t kNameNotFound = -1;      // pattern absent, or no name
inline constexpr std::int32_t kNameNoMemory = -2;      // no memory for the result
inline constexpr std::int32_t kNameNotApplicable = -3; // name too short for the pattern

inline constexpr int kAffixBefore = 0;  // prefix
inline constexpr int kAffixAfter = 1;   // suffix

// A new copy of a borrowed name, whole.  nullptr with kNameNoMemory when
// memory runs out; nullptr with kNameNotFound when name is nullptr.
OwnedText copyName(const char *name, std::int32_t &length) noexcept;

// A new copy of a borrowed name without its copy number.  nullptr with
// kNameNoMemory when memory runs out; nullptr with kNameNotFound when
// name is nullptr.
OwnedText stripCopySuffix(const char *name, std::int32_t &length) noexcept;

// Replaces one occurrence of pattern, the one at the very end first.
// kNameNotFound when the pattern does not occur; kNameNotApplicable when
// the name is shorter than the pattern, as long as it with an empty
// replacement, or absent.
OwnedText replaceInName(OwnedText name, std::int32_t &length, std::string_view pattern,
                        std::string_view replacement) noexcept;

// Puts text before (kAffixBefore) or after (kAffixAfter) the name.
// kNameNotFound when there is no name.
OwnedText affixName(OwnedText name, std::int32_t &length, std::string_view text, int position) noexcept;

// Applies the run's name edit; kEditNone (or any other mode) gives the
// name back as it is, length unchanged.
OwnedText applyNameEdit(const RunContext &run, OwnedText name, std::int32_t &length) noexcept;

// The name of the clone of source: its itemName through stripCopySuffix and
// applyNameEdit.  When the copy fails (no name, no memory) that code comes
// back with no text; when only the edit fails, its code comes back with the
// name as stripped.
OwnedText deriveCloneName(const RunContext &run, ItemId source, std::int32_t &length) noexcept;

}  // namespace tarvelo

#endif
