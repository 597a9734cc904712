/*
 * Builds a warning for a run whose name edit left every clone with its source's name. One pass
 * over the clone pairs looks for a name that did change and gathers the sources on the way; the
 * first such name, or an item that cannot be found, ends it without a warning. For a replacement,
 * the gathered sources are then searched for a reason, which is appended to the warning.
 */
#include "cli/report/name_edit_warning.h"

#include <algorithm>
#include <string_view>

#include "cli/text/display_text.h"
#include "rules/name_rule.h"

namespace cli {

namespace {

// Bytes outside A to Z pass unchanged, so the letters of a UTF-8 name beyond ASCII still have to
// match exactly.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where `text` is in `name` with the case of its ASCII letters set aside.
std::string_view foldedMatch(std::string_view name, std::string_view text) {
  const auto at = std::search(name.begin(), name.end(), text.begin(), text.end(),
                              [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
  // An empty view means no match. Otherwise the view points into `name` and keeps its case: "_l"
  // for the text "_L" in "Arm_l".
  if (at == name.end()) return {};
  return name.substr(static_cast<std::size_t>(at - name.begin()), text.size());
}

std::string quoted(std::string_view text) { return "\"" + displayText(text) + "\""; }

// Why a replacement changed no name, with the suggestion where the names
// hold the text in other case.
std::string whyUnchanged(const rules::RunChoices &chosen, const std::vector<const sim::Item *> &sources) {
  const std::string &text = chosen.editText;
  if (chosen.replaceText == text) return ", since " + quoted(text) + " is replaced with the same text";
  for (const sim::Item *source : sources) {
    // The text does occur, with its case, so its absence is not the reason and none is given.
    if (source->name.find(text) != std::string::npos) return {};
  }
  std::string why = ", since " + quoted(text) + " is in none of the branch's names";
  for (const sim::Item *source : sources) {
    // The loop above found no exact match, so a match here differs from the text in case alone.
    const std::string_view match = foldedMatch(source->name, text);
    if (!match.empty()) {
      return why + "; did you mean " + quoted(match) + ", as in " + displayText(source->name) +
             "? The text is compared with its case";
    }
  }
  return why;
}

}  // namespace

std::optional<std::string> unchangedNamesWarning(const rules::RunChoices &chosen, const sim::Scene &before,
                                                 const sim::Scene &after,
                                                 const std::vector<std::pair<std::uint64_t, std::uint64_t>> &clones) {
  if (chosen.nameEdit == rules::NameEdit::None || clones.empty()) return std::nullopt;
  std::vector<const sim::Item *> sources;
  for (const auto &[sourceId, cloneId] : clones) {
    const sim::Item *source = before.find(sourceId);
    const sim::Item *clone = after.find(cloneId);
    // The source's name is compared without its copy number, so a clone that differs from its
    // source only by that number counts as unchanged.
    if (source == nullptr || clone == nullptr || clone->name != rules::withoutCopyNumber(source->name))
      return std::nullopt;
    sources.push_back(source);
  }
  std::string warning = "the name edit changed no name of the branch: every clone is named as its source";
  if (chosen.nameEdit == rules::NameEdit::Replace) warning += whyUnchanged(chosen, sources);
  return warning;
}

}  // namespace cli
