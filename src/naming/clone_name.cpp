#include "naming/clone_name.h"

#include <cstring>
#include <utility>

namespace tarvelo {
namespace {

// Characters of a copy number besides its digits: " (" and ")".
constexpr std::int32_t kCopyMarks = 3;
// Names of this many characters or fewer keep whatever they end with.
constexpr std::int32_t kLongestUnstripped = 4;

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The length of name without a trailing copy number " (n)", or length
// itself when the name does not end in one.  The digits may be absent but
// may not begin with '0', and at least one character must stand before the
// blank, so that a copy number is never all there is.
std::int32_t lengthWithoutCopyNumber(const char *name, std::int32_t length) noexcept {
  if (length <= kLongestUnstripped || name[length - 1] != ')') return length;
  std::int32_t open = length - 2;
  while (open >= 0 && isDigit(name[open])) --open;
  const std::int32_t digits = length - 2 - open;
  // '(' at 2 or later: the blank before it, and a character before that.
  if (open < 2 || name[open] != '(' || name[open - 1] != ' ') return length;
  if (digits > 0 && name[open + 1] == '0') return length;
  return length - digits - kCopyMarks;
}

OwnedText allocateText(std::int32_t length) noexcept {
  return OwnedText(static_cast<char *>(allocateBlock(static_cast<std::size_t>(length) + 1)));
}

// Copies count bytes to out (nothing for an empty or absent piece) and
// returns the position after them.
char *put(char *out, const char *piece, std::size_t count) noexcept {
  if (count > 0) std::memcpy(out, piece, count);
  return out + count;
}

// The length an edit starts from.  The in/out parameter is trusted, except
// when it holds a code left by an earlier failure: then the text is measured.
std::int32_t givenLength(const char *name, std::int32_t length) noexcept {
  return length >= 0 ? length : static_cast<std::int32_t>(std::strlen(name));
}

// A text of the run's edit settings, empty when absent.
std::string_view settingText(const OwnedText &text, std::int32_t length) noexcept {
  if (!text || length <= 0) return std::string_view();
  return std::string_view(text.get(), static_cast<std::size_t>(length));
}

// A new text of the first kept characters of name.
OwnedText copyHead(const char *name, std::int32_t kept, std::int32_t &length) noexcept {
  OwnedText result = allocateText(kept);
  if (!result) {
    length = kNameNoMemory;
    return result;
  }
  *put(result.get(), name, static_cast<std::size_t>(kept)) = '\0';
  length = kept;
  return result;
}

}  // namespace

OwnedText copyName(const char *name, std::int32_t &length) noexcept {
  if (name == nullptr) {
    length = kNameNotFound;
    return OwnedText();
  }
  return copyHead(name, static_cast<std::int32_t>(std::strlen(name)), length);
}

OwnedText stripCopySuffix(const char *name, std::int32_t &length) noexcept {
  if (name == nullptr) {
    length = kNameNotFound;
    return OwnedText();
  }
  return copyHead(name, lengthWithoutCopyNumber(name, static_cast<std::int32_t>(std::strlen(name))), length);
}

OwnedText replaceInName(OwnedText name, std::int32_t &length, std::string_view pattern,
                        std::string_view replacement) noexcept {
  if (!name) {
    length = kNameNotApplicable;
    return name;
  }
  const std::string_view text(name.get(), static_cast<std::size_t>(givenLength(name.get(), length)));
  // Never leave an empty name: the whole name may not be replaced by nothing.
  if (text.size() < pattern.size() || (text.size() == pattern.size() && replacement.empty())) {
    length = kNameNotApplicable;
    return name;
  }
  const std::int32_t resultLength =
      static_cast<std::int32_t>(text.size() - pattern.size() + replacement.size());
  OwnedText result = allocateText(resultLength);
  if (!result) {
    length = kNameNoMemory;
    return name;
  }
  // An occurrence at the very end goes first: a side marker is most often
  // the name's last part, even when the same letters also appear earlier.
  std::size_t at = text.size() - pattern.size();
  if (text.substr(at) != pattern) {
    at = text.find(pattern);
    if (at == std::string_view::npos) {
      length = kNameNotFound;
      return name;  // result is released on the way out
    }
  }
  char *out = put(result.get(), text.data(), at);
  out = put(out, replacement.data(), replacement.size());
  out = put(out, text.data() + at + pattern.size(), text.size() - at - pattern.size());
  *out = '\0';
  length = resultLength;
  return result;
}

OwnedText affixName(OwnedText name, std::int32_t &length, std::string_view text, int position) noexcept {
  if (!name) {
    length = kNameNotFound;
    return name;
  }
  const std::size_t nameLength = static_cast<std::size_t>(givenLength(name.get(), length));
  const std::int32_t resultLength = static_cast<std::int32_t>(nameLength + text.size());
  OwnedText result = allocateText(resultLength);
  if (!result) {
    length = kNameNoMemory;
    return name;
  }
  char *out = result.get();
  if (position == kAffixBefore) {
    out = put(out, text.data(), text.size());
    out = put(out, name.get(), nameLength);
  } else {
    out = put(out, name.get(), nameLength);
    out = put(out, text.data(), text.size());
  }
  *out = '\0';
  length = resultLength;
  return result;
}

OwnedText applyNameEdit(const RunContext &run, OwnedText name, std::int32_t &length) noexcept {
  const std::string_view editText = settingText(run.editText, run.editTextLength);
  switch (run.nameEditMode) {
    case kEditPrefix:
      return affixName(std::move(name), length, editText, kAffixBefore);
    case kEditSuffix:
      return affixName(std::move(name), length, editText, kAffixAfter);
    case kEditReplace:
      return replaceInName(std::move(name), length, editText,
                           settingText(run.replaceText, run.replaceTextLength));
    default:
      return name;
  }
}

OwnedText deriveCloneName(const RunContext &run, ItemId source, std::int32_t &length) noexcept {
  OwnedText name = stripCopySuffix(run.itemInfo->itemName(source), length);
  if (!name) return name;
  return applyNameEdit(run, std::move(name), length);
}

}  // namespace tarvelo
