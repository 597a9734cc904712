// What the scripted user does in a panel: the simulator plays it when the
// plug-in opens a panel, in order, as a person would at the screen.
#ifndef TARVELO_SIM_PANEL_SCRIPT_H
#define TARVELO_SIM_PANEL_SCRIPT_H

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct PanelAction {
  enum class Type {
    Choose,  // click `item` of the choice control that lists it (on the row labelled `row`, if given)
    Type,    // type `text` into edit field `field` (0 upper, 1 lower); only a rendered field takes it
    Key      // press `key` through the panel's key handler
  };
  Type type = Type::Choose;
  std::string item;
  std::string row;
  int field = 0;
  std::string text;
  std::uint16_t key = 0;
};

struct PanelScript {
  std::vector<PanelAction> actions;
  bool cancel = false;  // press Cancel at the end instead of OK
};

}  // namespace sim

#endif
