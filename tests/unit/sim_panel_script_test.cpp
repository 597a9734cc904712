// The panel host's panels and its scripted user, driven by a small client
// that builds a panel the way the plug-in does: labelled rows of choices,
// a mode choice that shows and hides two edit fields, a key handler that
// toggles a choice, switches the mode and closes the panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/panels/panel_host.h"

namespace {

using sim::ActionOutcome;
using sim::PanelAction;
using sim::PanelScript;

// Opens a small panel with a scripted user and checks what the host does with each action. The
// constructor of Session builds the client's panel and opens it at once: the host runs the open
// handler, plays the actions in order, then presses OK or Cancel unless a key handler has closed
// the panel. The client's handlers log their calls and change controls while the script runs, so
// an action can depend on those before it. What became of each action is kept in the host's
// sessions(), the final controls in lastPanel() after destruction.
const char *const kActItems[] = {"X Mirror", "StdClone", 0};
const char *const kSwitchItems[] = {" Disable", " Enable", 0};
const char *const kModeItems[] = {"  None", "  Prefix", "Replace", 0};
// Just the closing null: the text controls here show their label and no lines.
const char *const kNoLines[] = {0};

// The handlers reach this object through raw pointers stored in the service and in a control, so
// it must stay where it was constructed and must not be copied for use with the same panel.
struct Client {
  PanelService *service;
  PanelId panel = nullptr;
  PanelControl *actMode = nullptr, *makeGoal = nullptr, *makeTarg = nullptr, *nameEdit = nullptr;
  PanelControl *editField = nullptr, *replaceField = nullptr;
  std::vector<std::string> calls;  // every handler call, in order

  explicit Client(PanelService *s) : service(s) {
    // of() finds the client through this field, so it has to be set before the panel opens and its
    // handlers run.
    service->userData = this;
    panel = service->createPanel("Options", nullptr);
    // The order of adding fixes the positions in the snapshot: choices 0 to 3, the lower field 4,
    // the upper field 5 and the labels 6 to 9.
    actMode = addChoice(kActItems, 20);
    makeGoal = addChoice(kSwitchItems, 40);
    makeTarg = addChoice(kSwitchItems, 60);
    nameEdit = addChoice(kModeItems, 80);
    // The lower field is added first: the user counts fields from the top.
    replaceField = addField(120);
    editField = addField(100);
    const char *labels[] = {"Act Mode", "make Goal", "make Targ", "Name edit"};
    // Gives each label the same height as its choice: \"make Targ\" lands at 60, next to makeTarg.
    // A script names a row by such a label, so a label at another height would break the lookup.
    for (int row = 0; row < 4; ++row) place(addText(labels[row]), 20 * (row + 1));
    setPointer(nameEdit, CONTROL_EVENT_HANDLER, reinterpret_cast<void *>(&onMode));
    setPointer(nameEdit, CONTROL_USER_DATA, this);
    // Called by hand to make the fields match mode 0, since both are rendered when they are made.
    // It also puts \"mode 0\" first in the log of calls.
    onMode(nameEdit, this);
    // The panel hands its handlers the service record, not the client; of() takes the second step
    // from there.
    service->setPanelAttribute(panel, PANEL_USER_DATA, service);
    service->setPanelAttribute(panel, PANEL_KEY_HANDLER, reinterpret_cast<void *>(&onKey));
    service->setPanelAttribute(panel, PANEL_OPEN_HANDLER, reinterpret_cast<void *>(&onOpen));
  }

  PanelControl *addChoice(const char *const *items, int32_t y) {
    ControlDescription desc;
    desc.choice = {CONTROL_DESC_CHOICE, items, 0};
    return place(service->addControl(panel, "ChoiceControl", &desc, ""), y);
  }
  PanelControl *addField(int32_t y) {
    ControlDescription desc;
    desc.string = {CONTROL_DESC_STRING, 44};
    return place(service->addControl(panel, "EditControl", &desc, ""), y);
  }
  PanelControl *addText(const char *label) {
    ControlDescription desc;
    desc.text = {CONTROL_DESC_TEXT, kNoLines};
    return service->addControl(panel, "TextControl", &desc, label);
  }
  // Gives the control back so that adding and placing fit in one expression. The control must not
  // be null.
  static PanelControl *place(PanelControl *control, int32_t y) {
    ControlValue value;
    value.integer = {CONTROL_VALUE_INTEGER, y, 0};
    control->setControlAttribute(control, CONTROL_Y, &value);
    return control;
  }
  static void setPointer(PanelControl *control, int code, void *pointer) {
    ControlValue value;
    value.pointer = {CONTROL_VALUE_INTEGER, pointer};
    control->setControlAttribute(control, code, &value);
  }
  static int32_t value(PanelControl *control) {
    ControlValue value;
    value.integer = {CONTROL_VALUE_INTEGER, -1, 0};
    // The -1 set above remains if the host writes nothing, which no valid index can be confused
    // with.
    control->getControlAttribute(control, CONTROL_VALUE, &value);
    return value.integer.value;
  }
  static void setValue(PanelControl *control, int32_t v) {
    ControlValue value;
    value.integer = {CONTROL_VALUE_INTEGER, v, 0};
    control->setControlAttribute(control, CONTROL_VALUE, &value);
  }
  static std::string text(PanelControl *control) {
    char buffer[128] = {};
    ControlValue value;
    // 127 leaves the last of the 128 characters for the terminator.
    value.string = {CONTROL_VALUE_STRING, buffer, 127};
    control->getControlAttribute(control, CONTROL_VALUE, &value);
    return buffer;
  }
  // The casts are unchecked, so this works just for a handler whose data is the service record
  // with userData already set.
  static Client &of(void *serviceRecord) {
    return *static_cast<Client *>(static_cast<PanelService *>(serviceRecord)->userData);
  }

  // Mode 0 shows no field, 1 the first, 2 both.
  static void onMode(PanelControl *control, void *data) {
    Client &client = *static_cast<Client *>(data);
    client.calls.push_back("mode " + std::to_string(value(control)));
    // Both fields are erased first and the needed ones rendered after, so the result does not
    // depend on the mode before: going from 2 to 1 leaves the lower field hidden.
    client.editField->drawControl(client.editField, DRAW_ERASE);
    client.replaceField->drawControl(client.replaceField, DRAW_ERASE);
    if (value(control) == 0) return;
    client.editField->drawControl(client.editField, DRAW_RENDER);
    if (value(control) == 2) client.replaceField->drawControl(client.replaceField, DRAW_RENDER);
  }
  static void onOpen(PanelId panel, void *data) {
    Client &client = of(data);
    client.calls.push_back(std::string("open ") + (panel == client.panel ? "this panel" : "another panel"));
    // 800 turns up again as x in the snapshot of the destroyed panel, which shows that an open
    // handler can still move the panel.
    int32_t x = 800;
    client.service->setPanelAttribute(panel, PANEL_X, &x);
  }
  // Returns 1 for a key it used and 0 for others; the host keeps this number as keyResult.
  static int onKey(PanelId panel, void *data, uint16_t key) {
    Client &client = of(data);
    client.calls.push_back("key " + std::to_string(key) + (panel == client.panel ? "" : " elsewhere"));
    switch (key) {
      // 13 is the Enter key. The panel is closed from inside its own key handler, and the host
      // ends the script after this action.
      case 13: client.service->closePanel(panel); return 1;
      // The choice has two items, so flipping the lowest bit switches between index 0 and 1.
      // Capital Q is a different key and falls through to the default.
      case 'q': setValue(client.actMode, value(client.actMode) ^ 1); return 1;
      // Calls the mode handler itself after setting the value, so that both fields are shown for
      // mode 2 before the next action.
      case '3': setValue(client.nameEdit, 2); onMode(client.nameEdit, &client); return 1;
      default: return 0;
    }
  }
};

// An empty row leaves the search to the item alone, which fails when several choices list it.
PanelAction choose(std::string item, std::string row = "") {
  PanelAction action;
  action.type = PanelAction::Type::Choose;
  action.item = std::move(item);
  action.row = std::move(row);
  return action;
}
// field counts from the top of the panel starting at 0, whatever the order of adding was.
PanelAction typeInto(int field, std::string text) {
  PanelAction action;
  action.type = PanelAction::Type::Type;
  action.field = field;
  action.text = std::move(text);
  return action;
}
PanelAction key(std::uint16_t code) {
  PanelAction action;
  action.type = PanelAction::Type::Key;
  action.key = code;
  return action;
}

// One panel opened by the client with a script; the result of openPanel.
struct Session {
  // The order of the members matters: the client needs the host's service, and result comes from
  // opening the client's panel. A test therefore finds the script already played when the
  // constructor returns.
  sim::PanelHost host;
  Client client;
  int result;
  explicit Session(std::vector<PanelAction> actions, bool cancel = false)
      : host(PanelScript{std::move(actions), cancel}), client(host.service()), result(client.service->openPanel(client.panel, 3)) {}
  // The outcomes of the first opening, one for each action in script order.
  const std::vector<ActionOutcome> &outcomes() const { return host.sessions().at(0).outcomes; }
};

TEST(PanelSession, OpenHandlerRunsBeforeTheScriptAndOkIsPressedLast) {
  Session s({key('q')});
  EXPECT_EQ(s.result, 1);
  // \"mode 0\" comes from building the client, before the panel opens; 113 is the code of 'q'.
  EXPECT_EQ(s.client.calls, (std::vector<std::string>{"mode 0", "open this panel", "key 113"}));
  ASSERT_EQ(s.host.sessions().size(), 1u);
  EXPECT_EQ(s.host.sessions()[0].title, "Options");
  EXPECT_EQ(s.host.sessions()[0].flags, 3);
  EXPECT_TRUE(s.host.sessions()[0].accepted);
  EXPECT_FALSE(s.host.sessions()[0].closedByPlugin);
}

TEST(PanelSession, CancelGivesZeroAfterTheActions) {
  Session s({key('q')}, true);
  EXPECT_EQ(s.result, 0);
  // Cancel changes the result but undoes nothing: the choice keeps the value that 'q' gave it.
  EXPECT_EQ(Client::value(s.client.actMode), 1);
  EXPECT_FALSE(s.host.sessions()[0].accepted);
}

TEST(PanelSession, ClosePanelEndsTheScriptAsAccepted) {
  // The script asks for Cancel, yet the result is 1, because closing from the handler counts as
  // accepting. The last 'q' would flip the choice back to 0, so the 1 found below proves that it
  // was not played.
  Session s({key('q'), key(13), key('q')}, true);
  EXPECT_EQ(s.result, 1);
  EXPECT_TRUE(s.host.sessions()[0].closedByPlugin);
  EXPECT_TRUE(s.host.sessions()[0].accepted);
  EXPECT_EQ(Client::value(s.client.actMode), 1);
  ASSERT_EQ(s.outcomes().size(), 3u);
  EXPECT_EQ(s.outcomes()[1].result, ActionOutcome::Result::Done);
  EXPECT_EQ(s.outcomes()[2].result, ActionOutcome::Result::NotReached);
}

TEST(PanelSession, KeysGoThroughTheKeyHandlerWithItsResult) {
  Session s({key('q'), key('Q')});
  EXPECT_EQ(s.client.calls.back(), "key 81");
  EXPECT_EQ(s.outcomes()[0].keyResult, 1);
  // The handler did not use this key, but the action counts as done because the key was delivered.
  EXPECT_EQ(s.outcomes()[1].result, ActionOutcome::Result::Done);
  EXPECT_EQ(s.outcomes()[1].keyResult, 0);
}

// A choice is found by the item it lists, on the row of its label.
struct ChooseCase {
  // Used as the name of the test case, so it has to be unique and made of letters and digits.
  const char *name;
  const char *item;
  const char *row;
  int32_t actMode, makeGoal, makeTarg;  // values afterwards
  const char *reason;                   // empty when done
};

class Choosing : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(Choosing, SetsTheValueOfTheChoiceThatListsTheItem) {
  const ChooseCase &c = GetParam();
  Session s({choose(c.item, c.row)});
  // All three choices are checked, so that a change to the wrong one is noticed too.
  EXPECT_EQ(Client::value(s.client.actMode), c.actMode);
  EXPECT_EQ(Client::value(s.client.makeGoal), c.makeGoal);
  EXPECT_EQ(Client::value(s.client.makeTarg), c.makeTarg);
  // An empty reason marks the cases that should succeed, so no separate flag is needed.
  EXPECT_EQ(s.outcomes()[0].result,
            *c.reason ? ActionOutcome::Result::Ignored : ActionOutcome::Result::Done);
  EXPECT_EQ(s.outcomes()[0].reason, c.reason);
}

// Items and row labels are compared exactly. \"Enable\" misses \" Enable\" for want of the blank,
// \"Mirror\" is just a part of \"X Mirror\", and \"Act mode\" differs from \"Act Mode\" in case.
// \" Enable\" stands in two choices, so it needs a row.
INSTANTIATE_TEST_SUITE_P(
    PanelSession, Choosing,
    ::testing::Values(ChooseCase{"Unique", "StdClone", "", 1, 0, 0, ""},
                      ChooseCase{"ByRow", " Enable", "make Targ", 0, 0, 1, ""},
                      ChooseCase{"OtherRow", " Enable", "make Goal", 0, 1, 0, ""},
                      ChooseCase{"Ambiguous", " Enable", "", 0, 0, 0,
                                 "more than one choice lists \" Enable\"; name its row"},
                      ChooseCase{"NotExact", "Enable", "make Goal", 0, 0, 0,
                                 "no choice lists \"Enable\" on the row \"make Goal\""},
                      ChooseCase{"WrongRow", "StdClone", "make Goal", 0, 0, 0,
                                 "no choice lists \"StdClone\" on the row \"make Goal\""},
                      ChooseCase{"NoSuchRow", "StdClone", "Act mode", 0, 0, 0, "no row is labelled \"Act mode\""},
                      ChooseCase{"NoSuchItem", "Mirror", "", 0, 0, 0, "no choice lists \"Mirror\""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PanelSession, ChoosingCallsTheEventHandlerWithTheControlAndItsUserData) {
  Session s({choose("Replace")});
  // \"Replace\" is item 2. The handler logs the value it reads from the control, so \"mode 2\"
  // shows that the host sets the value before it calls the handler.
  EXPECT_EQ(s.client.calls, (std::vector<std::string>{"mode 0", "open this panel", "mode 2"}));
  EXPECT_EQ(Client::value(s.client.nameEdit), 2);
}

TEST(PanelSession, ChoosingInAnErasedChoiceIsIgnored) {
  sim::PanelHost host(PanelScript{{choose("StdClone")}, false});
  Client client(host.service());
  // The choice must be erased before the panel opens, which is why this test does not use Session.
  client.actMode->drawControl(client.actMode, DRAW_ERASE);
  client.service->openPanel(client.panel, 3);
  EXPECT_EQ(Client::value(client.actMode), 0);
  EXPECT_EQ(host.sessions()[0].outcomes[0].reason, "chose \"StdClone\" in a choice that is not shown");
}

TEST(PanelSession, TypingReachesOnlyRenderedFieldsCountedFromTheTop) {
  // In mode 0 typing into field 0 fails. \"  Prefix\" brings mode 1, where field 0 takes \"_L\"
  // but field 1 is still hidden. Key '3' brings mode 2 and field 1 takes \"_R\". Hidden fields
  // keep their number, so index 2 is beyond the two fields there are.
  Session s({typeInto(0, "_L"), choose("  Prefix"), typeInto(0, "_L"), typeInto(1, "_R"), key('3'),
             typeInto(1, "_R"), typeInto(2, "x")});
  EXPECT_EQ(Client::text(s.client.editField), "_L");
  EXPECT_EQ(Client::text(s.client.replaceField), "_R");
  std::vector<std::string> reasons;
  for (const ActionOutcome &outcome : s.outcomes()) reasons.push_back(outcome.reason);
  EXPECT_EQ(reasons, (std::vector<std::string>{"typed into a field that is not shown", "", "",
                                               "typed into a field that is not shown", "", "",
                                               "no edit field 2"}));
}

TEST(PanelSession, TypingReplacesTheFieldsText) {
  // The field has to be shown first. Typing twice would give \"Left_L\" if the text were appended.
  Session s({choose("  Prefix"), typeInto(0, "Left"), typeInto(0, "_L")});
  EXPECT_EQ(Client::text(s.client.editField), "_L");
}

TEST(PanelSession, DestroyKeepsTheFinalState) {
  Session s({choose("  Prefix"), typeInto(0, "_L"), choose(" Enable", "make Goal")});
  // Set after the opening has ended: the panel stays alive and takes attributes until it is
  // destroyed.
  int32_t y = 415, width = 290, height = 140;
  s.client.service->setPanelAttribute(s.client.panel, PANEL_Y, &y);
  s.client.service->setPanelAttribute(s.client.panel, PANEL_WIDTH, &width);
  s.client.service->setPanelAttribute(s.client.panel, PANEL_HEIGHT, &height);
  EXPECT_EQ(s.host.livePanels(), 1);
  // There is no snapshot while the panel still lives.
  EXPECT_FALSE(s.host.lastPanel().has_value());
  s.client.service->destroyPanel(s.client.panel);
  EXPECT_EQ(s.host.livePanels(), 0);
  ASSERT_TRUE(s.host.lastPanel().has_value());
  const sim::PanelSnapshot &snap = *s.host.lastPanel();
  EXPECT_EQ(snap.title, "Options");
  EXPECT_EQ(snap.x, 800);
  EXPECT_EQ(snap.y, 415);
  EXPECT_EQ(snap.width, 290);
  EXPECT_EQ(snap.height, 140);
  // Four choices, two fields and four labels.
  ASSERT_EQ(snap.controls.size(), 10u);
  EXPECT_EQ(snap.controls[1].value, 1);  // make Goal
  EXPECT_EQ(snap.controls[3].value, 1);  // name edit
  EXPECT_EQ(snap.controls[4].type, "EditControl");
  EXPECT_FALSE(snap.controls[4].rendered);  // the lower field
  EXPECT_EQ(snap.controls[5].y, 100);
  EXPECT_EQ(snap.controls[5].text, "_L");
  EXPECT_TRUE(snap.controls[5].rendered);
  EXPECT_EQ(snap.controls[9].label, "Name edit");
  EXPECT_TRUE(s.host.protocolErrors().empty());
}

TEST(PanelSession, EveryOpeningPlaysTheScriptSetLast) {
  Session s({key('q')});
  // Replaces the script for later openings; the session already recorded stays at index 0. This
  // script cancels, hence the 0 from the next opening.
  s.host.setScript(PanelScript{{key('Q')}, true});
  EXPECT_EQ(s.client.service->openPanel(s.client.panel, 3), 0);
  ASSERT_EQ(s.host.sessions().size(), 2u);
  EXPECT_EQ(s.host.sessions()[1].outcomes.at(0).action.key, 'Q');
  EXPECT_EQ(s.client.calls.back(), "key 81");
}

TEST(PanelSession, ScriptWithoutKeyHandlerIgnoresKeys) {
  // Built without the client, which would install a key handler.
  sim::PanelHost host(PanelScript{{key('q')}, false});
  PanelService *service = host.service();
  PanelId panel = service->createPanel("Bare", nullptr);
  // An ignored action does not stop the script or spoil the result: OK is still pressed.
  EXPECT_EQ(service->openPanel(panel, 3), 1);
  EXPECT_EQ(host.sessions()[0].outcomes[0].reason, "the panel takes no keys");
}

TEST(PanelHostPanels, FailCreateGivesNoPanel) {
  sim::PanelHost host(PanelScript{});
  // Has to be set before createPanel is called. The failed attempt is not counted as a live panel.
  host.failCreate = true;
  EXPECT_EQ(host.service()->createPanel("Options", nullptr), nullptr);
  EXPECT_EQ(host.livePanels(), 0);
}

TEST(PanelHostPanels, CallsNoHostWouldAcceptAreReported) {
  sim::PanelHost host(PanelScript{});
  PanelService *service = host.service();
  PanelId panel = service->createPanel("Options", nullptr);
  // The value itself is fine; the tag 4 is what the host does not know.
  int32_t x = 5;
  service->setPanelAttribute(panel, 4, &x);
  // The panel exists but was not opened, so there is nothing to close.
  service->closePanel(panel);
  service->destroyPanel(panel);
  // Uses the panel after its destruction: the host has to recognise that the identifier is no
  // longer known.
  service->openPanel(panel, 3);
  EXPECT_EQ(host.protocolErrors(),
            (std::vector<std::string>{"setPanelAttribute: unknown tag 4", "closePanel: the panel is not open",
                                      "openPanel: an unknown panel"}));
  // A refused opening leaves no session behind, not even an empty one.
  EXPECT_TRUE(host.sessions().empty());
}

}  // namespace
