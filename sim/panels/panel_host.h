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
#include <ostream>
#include <string>
#include <vector>

#include "host/panel_services.h"
#include "sim/panels/panel_script.h"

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
  const void *serviceUserData = nullptr; // the service table's userData while the panel was open
};

// One drawControl call.
struct DrawRecord {
  std::size_t control = 0;  // its place in the order the controls were added
  std::string type;
  std::string label;
  int mode = DRAW_RENDER;
};

// A control description as addControl was given it.
struct DescriptionCopy {
  std::int32_t kind = 0;           // CONTROL_DESC_*
  bool listGiven = false;          // choice and text: the list pointer was not null
  std::vector<std::string> list;   // choice items or text lines, without the ending null
  std::int32_t vertical = 0;       // choice: as given
  std::int32_t width = 0;          // string: as given

  friend bool operator==(const DescriptionCopy &, const DescriptionCopy &) = default;
};

// One call of the plug-in into the panel services (or of the host into the
// plug-in's open handler), in the order they happened.  Only the fields
// that the kind names are filled.
struct PanelCall {
  enum class Kind {
    CreatePanel,          // text: the title
    AddControl,           // control: the new control's place (-1 when none was made); type, label, description
    SetControlAttribute,  // control, code, valueKind and the value as given
    GetControlAttribute,  // control, code, valueKind and the value given back (length: as announced)
    DrawControl,          // control, code: the draw mode
    SetPanelAttribute,    // code: the tag; integer (X, Y, width, height) or pointer
    OpenPanel,            // openPanel starts; code: its flags
    OpenHandlerReturned,  // the panel's open handler has returned
    OpenPanelReturned,    // integer: openPanel's result
    DestroyPanel
  };
  Kind kind = Kind::CreatePanel;
  std::int64_t control = -1;   // the control's place in the order the controls were added
  std::string type{};
  std::string label{};
  DescriptionCopy description{};
  int code = 0;
  std::int32_t valueKind = 0;  // CONTROL_VALUE_*
  std::int32_t integer = 0;
  const void *pointer = nullptr;  // user data and handlers
  std::string text{};
  std::int32_t length = 0;     // text values: the length in the value record

  friend bool operator==(const PanelCall &, const PanelCall &) = default;
};

// One line for a call, for test failures and diagnostics.
std::ostream &operator<<(std::ostream &out, const PanelCall &call);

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
  const std::vector<PanelCall> &calls() const;        // every panel service call, in order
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
