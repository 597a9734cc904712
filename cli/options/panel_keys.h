// The key codes that the options panel answers, as `tarvelo run --keys`
// documents them and checks them against the other options.
#ifndef TARVELO_CLI_PANEL_KEYS_H
#define TARVELO_CLI_PANEL_KEYS_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

struct PanelKey {
  enum class Effect {
    FocusEdit,    // into the first edit field
    ClosePanel,   // closes the panel, which the simulated host counts as OK
    NameEdit,     // sets the name edit mode to `value`
    ToggleRow     // toggles the choice on the row `row`
  };
  std::uint16_t code;
  std::string_view key;   // the key as it is written on the keyboard
  Effect effect;
  int value;              // NameEdit: the mode 0 to 3
  std::string_view row;   // ToggleRow: the row's label
  std::string_view does;  // what the key does, for --help
};

// Every key the panel uses, by code; any other code is not used.
std::span<const PanelKey> panelKeys();

// The key of that code, or nullptr.
const PanelKey *findPanelKey(std::uint16_t code);

// The code of the key written `name` (tab, return, d, e, q, s, w), or
// nothing.  The digit keys 1 to 4 go by their codes only, since a number
// is a code.
std::optional<std::uint16_t> panelKeyCode(std::string_view name);

// Every key of the panel as a message lists them: "9 (tab), 13 (return),
// 49 (the key 1), ...".
std::string panelKeysList();

// The table as --help shows it, one key a line.
std::string panelKeysHelp();

}  // namespace cli

#endif
