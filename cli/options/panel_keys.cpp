// The options panel's keys, by the codes the plug-in's key handler
// answers (contract/panel_keys.h); a unit test holds this table to it.
#include "cli/options/panel_keys.h"

#include <array>

#include "contract/panel_keys.h"
#include "contract/panel_texts.h"

namespace cli {

namespace {

using Effect = PanelKey::Effect;

// Each row ties a code to the name, effect and help text of one key. Lookups walk the table, so
// the order of the rows shows only in the list and in the help. The size is part of the type: a
// row taken out without lowering 11 would leave an entry with code 0 and an empty name.
constexpr std::array<PanelKey, 11> kKeys = {{
    {tarvelo::kKeyTab, "tab", Effect::FocusEdit, 0, "", "puts the cursor into the first edit field, when a name edit is chosen"},
    {tarvelo::kKeyReturn, "return", Effect::ClosePanel, 0, "", "closes the panel (taken as OK)"},
    {tarvelo::kKeyEditNone, "1", Effect::NameEdit, 0, tarvelo::kNameEditRow, "name edit \"  None\""},
    {tarvelo::kKeyEditNone + 1, "2", Effect::NameEdit, 1, tarvelo::kNameEditRow, "name edit \"  Prefix\""},
    {tarvelo::kKeyEditNone + 2, "3", Effect::NameEdit, 2, tarvelo::kNameEditRow, "name edit \"  Surfix\""},
    {tarvelo::kKeyEditReplace, "4", Effect::NameEdit, 3, tarvelo::kNameEditRow, "name edit \"Replace\""},
    {tarvelo::kKeyDone, "d", Effect::ClosePanel, 0, "", "closes the panel (taken as OK)"},
    {tarvelo::kKeyTarget, "e", Effect::ToggleRow, 0, tarvelo::kMakeTargRow, "toggles \"make Targ\" (--copy-targets)"},
    {tarvelo::kKeyActMode, "q", Effect::ToggleRow, 0, tarvelo::kActModeRow, "toggles \"Act Mode\" between \"X Mirror\" and \"StdClone\" (--mode)"},
    {tarvelo::kKeyIconScale, "s", Effect::ToggleRow, 0, tarvelo::kIconScaleRow, "toggles \"IconScale\" (--icon-scale; hosts of build 1292 and later)"},
    {tarvelo::kKeyGoal, "w", Effect::ToggleRow, 0, tarvelo::kMakeGoalRow, "toggles \"make Goal\" (--copy-goals)"},
}};

}  // namespace

std::span<const PanelKey> panelKeys() { return kKeys; }

// The loop takes each row by reference, so the pointer points into the static table and stays
// valid; a copy would be gone on return.
const PanelKey *findPanelKey(std::uint16_t code) {
  for (const PanelKey &key : kKeys) {
    if (key.code == code) return &key;
  }
  return nullptr;
}

namespace {

// Looks at the first character only: "4x" counts as a code, an empty text does not.
bool isCode(std::string_view text) { return !text.empty() && text.front() >= '0' && text.front() <= '9'; }

}  // namespace

std::optional<std::uint16_t> panelKeyCode(std::string_view name) {
  // Must come before the search, because the table also holds "1" to "4" as key names: --keys 1
  // means code 1, not the key 1 with its code 49.
  if (isCode(name)) return std::nullopt;
  for (const PanelKey &key : kKeys) {
    if (key.key == name) return key.code;
  }
  return std::nullopt;
}

std::string panelKeysList() {
  std::string text;
  for (const PanelKey &key : kKeys) {
    if (!text.empty()) text += ", ";
    // A digit key gets the extra words so that its name is not read as a second code.
    text += std::to_string(key.code) + (isCode(key.key) ? " (the key " : " (") + std::string(key.key) + ')';
  }
  return text;
}

std::string panelKeysHelp() {
  std::string text =
      "Keys for --keys, by code or by name (the names in lower case; the keys 1 to 4 by their codes 49 to 52 only); "
      "any other code does nothing:\n";
  for (const PanelKey &key : kKeys) {
    std::string code = std::to_string(key.code);
    // The columns are padded by subtracting unsigned sizes. A 16-bit code has at most five digits,
    // so 5 is enough; a key name must stay within 8 characters, or the count wraps round to a huge
    // one.
    text += "  " + code + std::string(5 - code.size(), ' ') + std::string(key.key) +
            std::string(8 - key.key.size(), ' ') + std::string(key.does) + '\n';
  }
  return text;
}

}  // namespace cli
