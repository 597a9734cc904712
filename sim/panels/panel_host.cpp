// The panel service table: panels, their attributes, their controls, and
// the snapshot of a panel's final state taken when it is destroyed.
#include "sim/panels/panel_host.h"

#include <algorithm>
#include <cassert>

#include "sim/panels/panel_records.h"
#include "sim/slots/unexpected_call.h"

namespace sim {
namespace {

// The drawing functions the table points at; a plug-in that draws nothing
// calls none of them.
DrawFuncs kDrawFuncs = {
    .drawPixel = Unexpected<"LWPanelServices drawFuncs: drawPixel">{},
    .drawRGBPixel = Unexpected<"LWPanelServices drawFuncs: drawRGBPixel">{},
    .drawLine = Unexpected<"LWPanelServices drawFuncs: drawLine">{},
    .drawBox = Unexpected<"LWPanelServices drawFuncs: drawBox">{},
    .drawRGBBox = Unexpected<"LWPanelServices drawFuncs: drawRGBBox">{},
    .drawBorder = Unexpected<"LWPanelServices drawFuncs: drawBorder">{},
    .textWidth = Unexpected<"LWPanelServices drawFuncs: textWidth">{},
    .drawText = Unexpected<"LWPanelServices drawFuncs: drawText">{},
    .dispMetrics = Unexpected<"LWPanelServices drawFuncs: dispMetrics">{},
};

// The table's functions carry no context; createPanel finds its host here.
PanelHost::State *current = nullptr;

// The panel, or null (reported) when the plug-in passed one that is not alive.
HostPanel *livePanel(PanelId panel, const char *call) {
  // The id is compared with the addresses of the living panels and not followed, so the id of a
  // destroyed panel is turned away before its memory is read.
  if (current != nullptr && current->alive(panel)) return panel;
  // Without a living PanelHost there is no list to report into, so the call just gets null.
  if (current != nullptr)
    current->protocolError(std::string(call) + (panel == nullptr ? ": a null panel" : ": an unknown panel"));
  return nullptr;
}

// Copies every value out of the record, because destroyPanel frees the record right after the
// snapshot is taken.
ControlSnapshot snapshotOf(const ControlRecord &control) {
  ControlSnapshot snap;
  snap.type = control.typeName;
  snap.label = control.label;
  snap.items = control.items;
  snap.vertical = control.vertical;
  snap.x = control.x;
  snap.y = control.y;
  // An unset width is resolved here, so the snapshot shows the host's default instead of a missing
  // value.
  snap.width = effectiveWidth(control);
  snap.value = control.value;
  snap.text = control.text;
  snap.rendered = control.rendered;
  // Focus is held once, as a pointer in the panel, so at most one control of a panel compares
  // equal.
  snap.focused = control.panel->focus == &control;
  return snap;
}

PanelSnapshot snapshotOf(const HostPanel &panel) {
  PanelSnapshot snap;
  snap.title = panel.title;
  snap.x = panel.x;
  snap.y = panel.y;
  snap.width = panel.width;
  snap.height = panel.height;
  for (const auto &control : panel.controls) snap.controls.push_back(snapshotOf(*control));
  return snap;
}

// The description is copied by its kind; an unknown kind keeps only that.
PanelCall addControlCall(std::int64_t place, const char *typeName, const ControlDescription *desc, const char *label) {
  // A null type name or label is logged as empty text; the log does not tell the two apart.
  PanelCall call;
  call.kind = PanelCall::Kind::AddControl;
  call.control = place;
  call.type = typeName != nullptr ? typeName : "";
  call.label = label != nullptr ? label : "";
  // A null description keeps the copy's defaults: kind 0, no list, width 0.
  if (desc == nullptr) return call;
  DescriptionCopy &copy = call.description;
  copy.kind = desc->header.kind;
  switch (desc->header.kind) {
    case CONTROL_DESC_CHOICE:
      // copyList gives no strings for a null list and for an empty one; listGiven keeps the two
      // cases apart.
      copy.listGiven = desc->choice.items != nullptr;
      copy.list = copyList(desc->choice.items);
      copy.vertical = desc->choice.vertical;
      break;
    case CONTROL_DESC_STRING: copy.width = desc->string.width; break;
    case CONTROL_DESC_TEXT:
      copy.listGiven = desc->text.lines != nullptr;
      copy.list = copyList(desc->text.lines);
      break;
  }
  return call;
}

PanelId createPanel(const char *title, void *) {
  if (current == nullptr) return nullptr;
  PanelCall call;
  call.kind = PanelCall::Kind::CreatePanel;
  call.text = title != nullptr ? title : "";
  // Logged before failCreate is looked at, so a refused creation shows up in calls() too.
  current->calls.push_back(call);
  if (current->owner->failCreate) return nullptr;
  auto panel = std::make_unique<HostPanel>();
  panel->host = current;
  panel->title = call.text;
  current->panels.push_back(std::move(panel));
  // The id is the address of the heap object, not of the vector's slot, so it stays valid when
  // later panels make the vector grow.
  return current->panels.back().get();
}

void destroyPanel(PanelId id) {
  HostPanel *panel = livePanel(id, "destroyPanel");
  if (panel == nullptr) return;
  current->calls.push_back({.kind = PanelCall::Kind::DestroyPanel});
  // An open panel has to stay alive: playScript further up the stack still holds a reference to
  // it. The attempt is logged and reported, and nothing is freed.
  if (panel->open) {
    current->protocolError("destroyPanel: the panel is open");
    return;
  }
  // Must come before the erase, which frees the panel. Each destruction replaces the snapshot of
  // the one before.
  current->lastPanel = snapshotOf(*panel);
  std::erase_if(current->panels, [panel](const auto &p) { return p.get() == panel; });
}

int openPanel(PanelId id, int flags) {
  HostPanel *panel = livePanel(id, "openPanel");
  if (panel == nullptr) return 0;
  PanelHost::State &state = *current;
  // Modal panels do not nest here: the session being played stays the last one.
  if (std::any_of(state.panels.begin(), state.panels.end(), [](const auto &p) { return p->open; })) {
    state.protocolError("openPanel: a panel is open already");
    return 0;
  }
  // Logged before the script is played, so calls made by the plug-in's handlers land between
  // OpenPanel and OpenPanelReturned.
  state.calls.push_back({.kind = PanelCall::Kind::OpenPanel, .code = flags});
  state.sessions.push_back({});
  // The reference holds while the script plays: sessions grows only in this function, and a nested
  // openPanel is refused above before it gets here.
  PanelSession &session = state.sessions.back();
  session.title = panel->title;
  session.flags = flags;
  session.serviceUserData = state.table.userData;
  panel->open = true;
  // Clears the mark of an earlier closePanel; otherwise a reopened panel would stop before its
  // first action.
  panel->closed = false;
  int result = playScript(state, *panel, session);
  panel->open = false;
  // A panel closed by the plug-in counts as accepted even if the script ends in Cancel, since
  // playScript then returns 1.
  session.accepted = result != 0;
  state.calls.push_back({.kind = PanelCall::Kind::OpenPanelReturned, .integer = result});
  return result;
}

void closePanel(PanelId id) {
  HostPanel *panel = livePanel(id, "closePanel");
  if (panel == nullptr) return;
  if (!panel->open) {
    current->protocolError("closePanel: the panel is not open");
    return;
  }
  // Only leaves a mark, which playScript reads before each action. If the handler of the second of
  // three actions closes the panel, that action still ends as Done and the third stays NotReached.
  panel->closed = true;
}

void setPanelAttribute(PanelId id, int tag, void *value) {
  HostPanel *panel = livePanel(id, "setPanelAttribute");
  if (panel == nullptr) return;
  PanelCall call;
  call.kind = PanelCall::Kind::SetPanelAttribute;
  call.code = tag;
  // For these four tags value is the address of a number; for the others value itself is what gets
  // stored.
  const bool isNumber = tag == PANEL_X || tag == PANEL_Y || tag == PANEL_WIDTH || tag == PANEL_HEIGHT;
  if (!isNumber)
    call.pointer = value;
  else if (value != nullptr)
    call.integer = *static_cast<const std::int32_t *>(value);
  // Logged before the checks, so an unknown tag and a missing number appear in calls() as well as
  // in protocolErrors(). A missing number is logged as integer 0.
  current->calls.push_back(call);
  std::int32_t *number = nullptr;
  switch (tag) {
    case PANEL_X: number = &panel->x; break;
    case PANEL_Y: number = &panel->y; break;
    case PANEL_WIDTH: number = &panel->width; break;
    case PANEL_HEIGHT: number = &panel->height; break;
    // Null is accepted and removes the handler: playScript skips a null open handler, and a key
    // press is then recorded as Ignored.
    case PANEL_OPEN_HANDLER: panel->openHandler = reinterpret_cast<PanelOpenHandler>(value); return;
    case PANEL_USER_DATA: panel->userData = value; return;
    case PANEL_KEY_HANDLER: panel->keyHandler = reinterpret_cast<PanelKeyHandler>(value); return;
    default:
      current->protocolError("setPanelAttribute: unknown tag " + std::to_string(tag));
      return;
  }
  // Reached with the four number tags alone, as the other cases return; number is therefore set
  // here.
  if (value == nullptr) {
    current->protocolError("setPanelAttribute " + std::to_string(tag) + ": no value");
    return;
  }
  *number = *static_cast<const std::int32_t *>(value);
}

PanelControl *addControl(PanelId id, const char *typeName, ControlDescription *desc, const char *label) {
  HostPanel *panel = livePanel(id, "addControl");
  if (panel == nullptr) return nullptr;
  std::unique_ptr<ControlRecord> control = makeControl(panel, typeName, desc, label);
  // The size before the push is the place the new control will take: 0 for the first, 1 for the
  // second. A refused control is logged with -1.
  current->calls.push_back(addControlCall(control != nullptr ? static_cast<std::int64_t>(panel->controls.size()) : -1,
                                          typeName, desc, label));
  if (control == nullptr) return nullptr;
  panel->controls.push_back(std::move(control));
  // The plug-in gets the address of the PanelControl inside the heap record, which does not move
  // when more controls are added.
  return &panel->controls.back()->control;
}

}  // namespace

bool PanelHost::State::alive(const HostPanel *panel) const {
  return std::any_of(panels.begin(), panels.end(), [panel](const auto &p) { return p.get() == panel; });
}

PanelHost::PanelHost(PanelScript script) : state_(std::make_unique<State>()) {
  assert(current == nullptr && "one PanelHost at a time");
  state_->owner = this;
  state_->script = std::move(script);
  state_->table = {
      .createPanel = createPanel,
      .destroyPanel = destroyPanel,
      .openPanel = openPanel,
      .handle = Unexpected<"LWPanelServices: handle">{},
      .draw = Unexpected<"LWPanelServices: draw">{},
      .closePanel = closePanel,
      .get = Unexpected<"LWPanelServices: get">{},
      .setPanelAttribute = setPanelAttribute,
      .addControl = addControl,
      .nextControl = Unexpected<"LWPanelServices: nextControl">{},
      .drawFuncs = &kDrawFuncs,
      .userData = nullptr,
      .globalFunction = nullptr,
  };
  // Set once owner, script and table are filled, since createPanel reads the owner through this
  // pointer.
  current = state_.get();
}

// Runs before state_ is destroyed, so the service functions find null afterwards and not a freed
// State.
PanelHost::~PanelHost() { current = nullptr; }

PanelService *PanelHost::service() { return &state_->table; }
// A script being played is not affected, because playScript works on its own copy; the new one
// counts from the next openPanel.
void PanelHost::setScript(PanelScript script) { state_->script = std::move(script); }
const std::vector<PanelSession> &PanelHost::sessions() const { return state_->sessions; }
const std::vector<DrawRecord> &PanelHost::drawLog() const { return state_->drawLog; }
const std::vector<PanelCall> &PanelHost::calls() const { return state_->calls; }
const std::optional<PanelSnapshot> &PanelHost::lastPanel() const { return state_->lastPanel; }
int PanelHost::livePanels() const { return static_cast<int>(state_->panels.size()); }
const std::vector<std::string> &PanelHost::protocolErrors() const { return state_->protocolErrors; }

}  // namespace sim
