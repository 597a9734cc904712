// The options panel's keys.  The plug-in's key handler answers these
// codes; a unit test holds this table to it.
#include "cli/options/panel_keys.h"

#include <array>

namespace cli {

namespace {

using Effect = PanelKey::Effect;

constexpr std::array<PanelKey, 11> kKeys = {{
    {9, "tab", Effect::FocusEdit, 0, "", "puts the cursor into the first edit field, when a name edit is chosen"},
    {13, "return", Effect::ClosePanel, 0, "", "closes the panel (taken as OK)"},
    {49, "1", Effect::NameEdit, 0, "Name edit", "name edit \"  None\""},
    {50, "2", Effect::NameEdit, 1, "Name edit", "name edit \"  Prefix\""},
    {51, "3", Effect::NameEdit, 2, "Name edit", "name edit \"  Surfix\""},
    {52, "4", Effect::NameEdit, 3, "Name edit", "name edit \"Replace\""},
    {100, "d", Effect::ClosePanel, 0, "", "closes the panel (taken as OK)"},
    {101, "e", Effect::ToggleRow, 0, "make Targ", "toggles \"make Targ\" (--copy-targets)"},
    {113, "q", Effect::ToggleRow, 0, "Act Mode", "toggles \"Act Mode\" between \"X Mirror\" and \"StdClone\" (--mode)"},
    {115, "s", Effect::ToggleRow, 0, "IconScale", "toggles \"IconScale\" (--icon-scale; hosts of build 1292 and later)"},
    {119, "w", Effect::ToggleRow, 0, "make Goal", "toggles \"make Goal\" (--copy-goals)"},
}};

}  // namespace

std::span<const PanelKey> panelKeys() { return kKeys; }

const PanelKey *findPanelKey(std::uint16_t code) {
  for (const PanelKey &key : kKeys) {
    if (key.code == code) return &key;
  }
  return nullptr;
}

namespace {

bool isCode(std::string_view text) { return !text.empty() && text.front() >= '0' && text.front() <= '9'; }

}  // namespace

std::optional<std::uint16_t> panelKeyCode(std::string_view name) {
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
    text += "  " + code + std::string(5 - code.size(), ' ') + std::string(key.key) +
            std::string(8 - key.key.size(), ' ') + std::string(key.does) + '\n';
  }
  return text;
}

}  // namespace cli
