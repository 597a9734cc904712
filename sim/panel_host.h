// The simulated host's panel services ("LWPanelServices") and the scripted
// user who sits in front of them.
//
// The service table carries no context pointer, so createPanel reaches the
// PanelHost through one "current" pointer: one PanelHost at a time may be
// alive.  Panels and controls point back to their PanelHost themselves.
// Everything runs on the caller's thread: openPanel calls the plug-in's
// handlers from inside itself and returns when the script is played.
#ifndef TARVELO_SIM_PANEL_HOST_H
#define TARVELO_SIM_PANEL_HOST_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/panel_services.h"
#include "sim/panel_script.h"

namespace sim {

// A control as it stood when its panel was destroyed.
struct ControlSnapshot {
  std::string type;                // "ChoiceControl", "EditControl", ...
  std::string label;
  std::vector<std::string> items;  // choice items, or text lines
  bool vertical = false;           // choice controls
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t value = 0;          // choice index
  std::string text;                // edit and info controls
  bool rendered = true;
  bool focused = false;
};

struct PanelSnapshot {
  std::string title;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<ControlSnapshot> controls;  // in the order they were added
};

// What became of one scripted action.
struct ActionOutcome {
  enum class Result {
    Done,
    Ignored,     // the control was missing or not shown; `reason` says which
    NotReached   // the panel was closed before the action came up
  };
  PanelAction action;
  Result result = Result::NotReached;
  std::string reason;   // for Ignored, e.g. "typed into a field that is not shown"
  int keyResult = 0;    // Key: what the key handler returned
};

// One openPanel call.
struct PanelSession {
  std::string title;
  int flags = 0;                        // as openPanel was given them
  std::vector<ActionOutcome> outcomes;  // one per scripted action, in order
  bool closedByPlugin = false;          // closePanel was called during the script
  bool accepted = false;                // openPanel returned OK
};

// One drawControl call.
struct DrawRecord {
  std::size_t control = 0;  // its place in the order the controls were added
  std::string type;
  std::string label;
  int mode = DRAW_RENDER;
};

class PanelHost {
 public:
  explicit PanelHost(PanelScript script);
  ~PanelHost();
  PanelHost(const PanelHost &) = delete;
  PanelHost &operator=(const PanelHost &) = delete;

  PanelService *service();  // the "LWPanelServices" table

  // The script that every later openPanel plays.
  void setScript(PanelScript script);

  // When set, createPanel gives 0, as a host without room for a panel would.
  bool failCreate = false;

  const std::vector<PanelSession> &sessions() const;  // every openPanel call, in order
  const std::vector<DrawRecord> &drawLog() const;     // every drawControl call, in order
  const std::optional<PanelSnapshot> &lastPanel() const;  // the last destroyed panel
  int livePanels() const;                             // created and not yet destroyed
  // Calls that no host would accept (an unknown attribute code, a value
  // record of the wrong kind, an unknown panel), each with what was wrong.
  const std::vector<std::string> &protocolErrors() const;

  struct State;  // the records behind the table, private to the panel host

 private:
  std::unique_ptr<State> state_;
};

}  // namespace sim

#endif
