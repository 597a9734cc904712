// The panel host's own records of panels and controls, shared by the files
// that implement the service table, the control records and the scripted
// user.  Not part of the simulator's interface.
#ifndef TARVELO_SIM_PANEL_RECORDS_H
#define TARVELO_SIM_PANEL_RECORDS_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/panels/panel_host.h"

namespace sim {

enum class ControlType { Choice, Info, Edit, Text };

struct ControlRecord {
  PanelControl control{};  // what the plug-in holds; control.host points back here
  HostPanel *panel = nullptr;
  ControlType type = ControlType::Text;
  std::string typeName;
  std::string label;
  std::vector<std::string> items;  // choice items, or text lines
  bool vertical = false;
  std::int32_t characters = 0;     // string controls: the width the description asked for
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::optional<std::int32_t> width;  // unset: the host's default
  std::int32_t value = 0;
  std::string text;
  bool rendered = true;            // a new control is drawn with its panel
  ControlEventHandler eventHandler = nullptr;
  void *userData = nullptr;
};

// Makes a control of `typeName` from its description, or gives null for an
// unknown type or a description of another kind.
std::unique_ptr<ControlRecord> makeControl(HostPanel *panel, const char *typeName,
                                           const ControlDescription *desc, const char *label);

// The control's width in pixels: the one set, else the host's default.
std::int32_t effectiveWidth(const ControlRecord &control);

struct PanelHost::State {
  PanelHost *owner = nullptr;
  PanelService table{};
  PanelScript script;
  std::vector<std::unique_ptr<HostPanel>> panels;  // alive, in creation order
  std::vector<PanelSession> sessions;
  std::vector<DrawRecord> drawLog;
  std::vector<PanelCall> calls;
  std::optional<PanelSnapshot> lastPanel;
  std::vector<std::string> protocolErrors;

  void protocolError(std::string what) { protocolErrors.push_back(std::move(what)); }
  bool alive(const HostPanel *panel) const;
};

// The strings of a list that ends with a null pointer; none for a null list.
std::vector<std::string> copyList(const char *const *list);

// The control's place in the order its panel's controls were added.
std::int64_t placeOf(const ControlRecord &control);

// Plays the script in an open panel: what openPanel does once the open
// handler has returned.  Gives openPanel's result.
int playScript(PanelHost::State &state, HostPanel &panel, PanelSession &session);

}  // namespace sim

// A panel, as the plug-in's PanelId points at it.
struct HostPanel {
  sim::PanelHost::State *host = nullptr;
  std::string title;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  PanelOpenHandler openHandler = nullptr;
  PanelKeyHandler keyHandler = nullptr;
  void *userData = nullptr;
  std::vector<std::unique_ptr<sim::ControlRecord>> controls;  // in the order added
  sim::ControlRecord *focus = nullptr;  // the edit field last activated
  bool open = false;                    // inside openPanel
  bool closed = false;                  // closePanel was called while open
};

#endif
