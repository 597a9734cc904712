/*
 * Works out a clone's name from its source's name. cloneName first takes off a trailing copy
 * number, then passes the rest to editName, which writes the run's edit into the caller's string
 * and says whether it applied. The other two functions offer the same steps singly, with results
 * that own their text.
 */
#include "rules/name_rule.h"

namespace rules {

std::string_view copyNumberDropped(std::string_view name) {
  const std::size_t length = name.size();
  if (length <= 4 || name.back() != ')') return name;
  std::size_t open = length - 1;
  while (open > 0 && name[open - 1] >= '0' && name[open - 1] <= '9') --open;
  // name[open - 1] must be '(' with a blank before it and a character
  // before the blank.
  if (open < 3 || name[open - 1] != '(' || name[open - 2] != ' ') return name;
  const std::size_t digits = length - 1 - open;
  if (digits > 0 && name[open] == '0') return name;
  // For "Bone (12)" open stops at 6, so the first 4 characters are kept: "Bone".
  return name.substr(0, open - 2);
}

// `name` must not point into `out`: the prefix case overwrites `out` before it reads the name.
bool editName(std::string_view name, const RunChoices &choices, std::string &out) {
  const std::string_view text = choices.editText;
  switch (choices.nameEdit) {
    case NameEdit::None: out.assign(name); return true;
    case NameEdit::Prefix: out.assign(text).append(name); return true;
    case NameEdit::Suffix: out.assign(name).append(text); return true;
    case NameEdit::Replace: {
      const std::string_view with = choices.replaceText;
      // The length test keeps the subtraction below from wrapping round; the other refuses an edit
      // that could leave an empty name.
      if (name.size() < text.size() || (name.size() == text.size() && with.empty())) return false;
      // The end of the name is tried first, then the first occurrence.
      if (name.substr(name.size() - text.size()) == text) {
        out.assign(name.substr(0, name.size() - text.size())).append(with);
        return true;
      }
      const std::size_t at = name.find(text);
      if (at == std::string_view::npos) return false;
      out.assign(name.substr(0, at)).append(with).append(name.substr(at + text.size()));
      return true;
    }
  }
  out.assign(name);
  return true;
}

std::string withoutCopyNumber(const std::string &name) { return std::string(copyNumberDropped(name)); }

std::optional<std::string> editedName(const std::string &name, const RunChoices &choices) {
  std::string edited;
  if (!editName(name, choices, edited)) return std::nullopt;
  return edited;
}

std::string cloneName(const std::string &sourceName, const RunChoices &choices) {
  const std::string_view stripped = copyNumberDropped(sourceName);
  std::string edited;
  return editName(stripped, choices, edited) ? edited : std::string(stripped);
}

}  // namespace rules
