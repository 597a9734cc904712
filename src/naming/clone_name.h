// Clone names: the source's name without Layout's copy number " (n)",
// then the run's prefix, suffix or replacement.
//
// Lengths travel in one signed in/out parameter; on failure it holds a
// negative code instead of a length.  The edits take an owned text and
// give back either a new text (having released the old one) or, on
// failure, the very text they were given.
#ifndef TARVELO_NAMING_CLONE_NAME_H
#define TARVELO_NAMING_CLONE_NAME_H

#include <cstdint>
#include <string_view>

#include "host/item_id.h"
#include "shell/heap.h"
#include "shell/run_context.h"

namespace tarvelo {

inline constexpr std::int32_t kNameNotFound = -1;      // pattern absent, or no name
inline constexpr std::int32_t kNameNoMemory = -2;      // no memory for the result
inline constexpr std::int32_t kNameNotApplicable = -3; // name too short for the pattern

inline constexpr int kAffixBefore = 0;  // prefix
inline constexpr int kAffixAfter = 1;   // suffix

// A new copy of a borrowed name without its copy number.  nullptr with
// kNameNoMemory when memory runs out; nullptr with kNameNotFound when
// name is nullptr.
OwnedText stripCopySuffix(const char *name, std::int32_t &length) noexcept;

// Replaces one occurrence of pattern, the one at the very end first.
OwnedText replaceInName(OwnedText name, std::int32_t &length, std::string_view pattern,
                        std::string_view replacement) noexcept;

// Puts text before (kAffixBefore) or after (kAffixAfter) the name.
OwnedText affixName(OwnedText name, std::int32_t &length, std::string_view text, int position) noexcept;

// Applies the run's name edit.
OwnedText applyNameEdit(const RunContext &run, OwnedText name, std::int32_t &length) noexcept;

// The name of the clone of source: its itemName through stripCopySuffix and
// applyNameEdit.
OwnedText deriveCloneName(const RunContext &run, ItemId source, std::int32_t &length) noexcept;

}  // namespace tarvelo

#endif
