/*
 * Works out a clone's name by string work alone: the trailing copy number goes first and the run's
 * edit is applied to what remains, so a suffix follows the bare name and not the number.
 */
#include "rules/name_rule.h"

namespace rules {

std::string withoutCopyNumber(const std::string &name) {
  const std::size_t length = name.size();
  if (length <= 4 || name.back() != ')') return name;
  std::size_t open = length - 1;
  while (open > 0 && name[open - 1] >= '0' && name[open - 1] <= '9') --open;
  // name[open - 1] must be '(' with a blank before it and a character
  // before the blank.
  if (open < 3 || name[open - 1] != '(' || name[open - 2] != ' ') return name;
  // For "Cube (12)" the length is 9 and open stops at 6, so digits is 2 and the cut at open - 2
  // leaves "Cube".
  const std::size_t digits = length - 1 - open;
  if (digits > 0 && name[open] == '0') return name;
  return name.substr(0, open - 2);
}

std::optional<std::string> editedName(const std::string &name, const RunChoices &choices) {
  const std::string &text = choices.editText;
  switch (choices.nameEdit) {
    case NameEdit::None: return name;
    case NameEdit::Prefix: return text + name;
    case NameEdit::Suffix: return name + text;
    case NameEdit::Replace: {
      const std::string &with = choices.replaceText;
      // Keeps the unsigned subtraction below from wrapping, and refuses a removal that would leave
      // an empty name.
      if (name.size() < text.size() || (name.size() == text.size() && with.empty())) return std::nullopt;
      // The end of the name is tried first, then the first occurrence.
      if (name.compare(name.size() - text.size(), text.size(), text) == 0)
        return name.substr(0, name.size() - text.size()) + with;
      const std::size_t at = name.find(text);
      if (at == std::string::npos) return std::nullopt;
      return name.substr(0, at) + with + name.substr(at + text.size());
    }
  }
  return name;
}

std::string cloneName(const std::string &sourceName, const RunChoices &choices) {
  std::string stripped = withoutCopyNumber(sourceName);
  std::optional<std::string> edited = editedName(stripped, choices);
  // Where the edit does not apply, the copy number still stays dropped.
  return edited ? *edited : stripped;
}

}  // namespace rules
