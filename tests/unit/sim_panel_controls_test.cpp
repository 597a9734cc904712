// The panel host's control records: which controls it makes, the
// attributes they keep, the value records and the draw state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sim/panels/panel_host.h"

namespace {

// Makes controls on a panel host the way a client would, then checks what the host keeps of them.
// A description record goes into addControl, and value records travel in and out through the
// functions of the control itself; the small builders below fill both kinds of record. Results are
// read live through getControlAttribute or from the snapshot that exists once the panel is
// destroyed. Calls that the host refuses show up in protocolErrors(), and draw calls in drawLog().
const char *const kModes[] = {"  None", "  Prefix", 0};
const char *const kLines[] = {"   Prefix", 0};

// The record carries no count, so items must end with a null pointer, as kModes does.
ControlDescription choiceDesc(const char *const *items, int32_t vertical = 0) {
  ControlDescription desc;
  desc.choice = {CONTROL_DESC_CHOICE, items, vertical};
  return desc;
}
// The width is in characters, not pixels: 44 gives a control of 352 pixels as long as no other
// width is set.
ControlDescription stringDesc(int32_t width) {
  ControlDescription desc;
  desc.string = {CONTROL_DESC_STRING, width};
  return desc;
}
ControlDescription textDesc(const char *const *lines) {
  ControlDescription desc;
  desc.text = {CONTROL_DESC_TEXT, lines};
  return desc;
}

ControlValue integer(int32_t v) {
  ControlValue value;
  value.integer = {CONTROL_VALUE_INTEGER, v, 0};
  return value;
}
// A pointer travels under the same kind code as an integer; there is no kind of its own for it.
ControlValue pointer(void *p) {
  ControlValue value;
  value.pointer = {CONTROL_VALUE_INTEGER, p};
  return value;
}
// Serves both directions. When a value is read, length leaves out the terminator, so the buffer
// needs room for length + 1 characters.
ControlValue string(char *buffer, int32_t length) {
  ControlValue value;
  value.string = {CONTROL_VALUE_STRING, buffer, length};
  return value;
}

// Gives each test its own host with one panel. The members have to keep their order, since service
// comes from host and panel from service. The script is empty because no test here opens the
// panel.
class PanelControls : public ::testing::Test {
 protected:
  sim::PanelHost host{sim::PanelScript{}};
  PanelService *service = host.service();
  PanelId panel = service->createPanel("Controls", nullptr);

  // desc is a copy that ends with this call, so whatever the host needs from the record it has to
  // take during addControl.
  PanelControl *add(const char *type, ControlDescription desc, const char *label = "") {
    return service->addControl(panel, type, &desc, label);
  }
  void set(PanelControl *control, int code, ControlValue value) {
    control->setControlAttribute(control, code, &value);
  }
  // Starts from -1, so that a getter which writes nothing is not mistaken for one that gives 0.
  int32_t getInt(PanelControl *control, int code) {
    ControlValue value = integer(-1);
    control->getControlAttribute(control, code, &value);
    return value.integer.value;
  }
  void *getPointer(PanelControl *control, int code) {
    ControlValue value = pointer(nullptr);
    control->getControlAttribute(control, code, &value);
    return value.pointer.pointer;
  }
  // Destroying the panel is what fills lastPanel(), so tests call this after their last use of a
  // control. The reference points into the host and needs no copy.
  const sim::PanelSnapshot &destroy() {
    service->destroyPanel(panel);
    return *host.lastPanel();
  }
};

// One pairing of a type name with a description, and whether the host should make a control from
// it.
struct TypeCase {
  const char *type;
  ControlDescription desc;
  bool made;
};

class ControlTypes : public PanelControls, public ::testing::WithParamInterface<TypeCase> {};

// Both parts have to fit: \"ChoiceControl\" with a choice description gives a control, the same
// name with a string description gives null, and so does \"choicecontrol\", since case counts.
TEST_P(ControlTypes, MadeOnlyForAKnownTypeWithItsDescription) {
  ControlDescription desc = GetParam().desc;
  EXPECT_EQ(service->addControl(panel, GetParam().type, &desc, "") != nullptr, GetParam().made);
}

INSTANTIATE_TEST_SUITE_P(
    PanelHost, ControlTypes,
    ::testing::Values(TypeCase{"ChoiceControl", choiceDesc(kModes), true},
                      TypeCase{"InfoControl", stringDesc(44), true},
                      TypeCase{"EditControl", stringDesc(44), true},
                      TypeCase{"TextControl", textDesc(kLines), true},
                      TypeCase{"ChoiceControl", stringDesc(44), false},
                      TypeCase{"EditControl", choiceDesc(kModes), false},
                      TypeCase{"InfoControl", textDesc(kLines), false},
                      TypeCase{"TextControl", stringDesc(44), false},
                      TypeCase{"SliderControl", stringDesc(44), false},
                      TypeCase{"choicecontrol", choiceDesc(kModes), false}));

TEST_F(PanelControls, CopiesTheTextsItIsGiven) {
  char item[] = " Enable";
  char line[] = "        to";
  char label[] = "make Goal";
  const char *items[] = {item, 0};
  const char *lines[] = {line, 0};
  add("ChoiceControl", choiceDesc(items, 1), label);
  add("TextControl", textDesc(lines));
  // The caller's texts are spoilt after the controls are made. Had the host kept pointers, the
  // item would now read \"xxxable\" instead of \" Enable\".
  std::memset(item, 'x', 3);
  std::memset(line, 'x', 3);
  std::memset(label, 'x', 3);
  const sim::PanelSnapshot &snap = destroy();
  ASSERT_EQ(snap.controls.size(), 2u);
  EXPECT_EQ(snap.controls[0].type, "ChoiceControl");
  EXPECT_EQ(snap.controls[0].label, "make Goal");
  EXPECT_EQ(snap.controls[0].items, std::vector<std::string>{" Enable"});
  EXPECT_TRUE(snap.controls[0].vertical);
  EXPECT_EQ(snap.controls[1].items, std::vector<std::string>{"        to"});
}

TEST_F(PanelControls, KeepsPlaceAndWidth) {
  PanelControl *choice = add("ChoiceControl", choiceDesc(kModes));
  set(choice, CONTROL_WIDTH, integer(230));
  set(choice, CONTROL_X, integer(58));
  set(choice, CONTROL_Y, integer(80));
  EXPECT_EQ(getInt(choice, CONTROL_X), 58);
  EXPECT_EQ(getInt(choice, CONTROL_Y), 80);
  EXPECT_EQ(getInt(choice, CONTROL_WIDTH), 230);
}

// Until a width is set, 8 pixels a character: of the label and the string
// width, of the widest line, or of the items with 16 pixels each.
TEST_F(PanelControls, DefaultWidthFollowsTheText) {
  // No label here, so the string width alone counts: 44 * 8 = 352.
  EXPECT_EQ(getInt(add("EditControl", stringDesc(44)), CONTROL_WIDTH), 44 * 8);
  EXPECT_EQ(getInt(add("InfoControl", stringDesc(10), "Name"), CONTROL_WIDTH), (4 + 10) * 8);
  // \"   Prefix\" has 9 characters with its leading blanks, and the label \"1st\" adds nothing.
  EXPECT_EQ(getInt(add("TextControl", textDesc(kLines), "1st"), CONTROL_WIDTH), 9 * 8);
  // Side by side the items add up: \"  None\" takes 64 pixels and \"  Prefix\" 80, together 144.
  EXPECT_EQ(getInt(add("ChoiceControl", choiceDesc(kModes, 0)), CONTROL_WIDTH), (6 * 8 + 16) + (8 * 8 + 16));
  // Stacked items share the width, so the widest one decides: 80.
  EXPECT_EQ(getInt(add("ChoiceControl", choiceDesc(kModes, 1)), CONTROL_WIDTH), 8 * 8 + 16);
}

TEST_F(PanelControls, ChoiceValueIsAnIndex) {
  PanelControl *choice = add("ChoiceControl", choiceDesc(kModes));
  // A choice that was not set yet stands on its first item.
  EXPECT_EQ(getInt(choice, CONTROL_VALUE), 0);
  set(choice, CONTROL_VALUE, integer(1));
  EXPECT_EQ(getInt(choice, CONTROL_VALUE), 1);
  EXPECT_EQ(destroy().controls[0].value, 1);
}

TEST_F(PanelControls, TextValueIsCopiedInAndOutWithinTheAnnouncedLength) {
  PanelControl *field = add("EditControl", stringDesc(44));
  char in[] = "Hand_L";
  set(field, CONTROL_VALUE, string(in, 127));
  // Changes the caller's buffer after the call; the host must go on giving \"Hand_L\". The
  // announced 127 is far more than the text, which therefore has to end at its terminator.
  in[0] = 'x';

  char out[8];
  // The filler shows how far the getter writes.
  std::memset(out, '#', sizeof out);
  ControlValue value = string(out, 3);
  field->getControlAttribute(field, CONTROL_VALUE, &value);
  // With length 3 the getter writes \"Han\" and a terminator, four characters in all, and leaves
  // the other four. The explicit size of 8 is needed because a plain string would end at the
  // terminator.
  EXPECT_EQ(std::string(out, sizeof out), std::string("Han\0####", 8));

  // 7 is the most that can be announced for a buffer of 8.
  value = string(out, 7);
  field->getControlAttribute(field, CONTROL_VALUE, &value);
  EXPECT_STREQ(out, "Hand_L");
  EXPECT_EQ(destroy().controls[0].text, "Hand_L");
}

TEST_F(PanelControls, InfoControlShowsText) {
  PanelControl *info = add("InfoControl", stringDesc(44));
  char name[] = "Arm_L";
  set(info, CONTROL_VALUE, string(name, 5));
  EXPECT_EQ(destroy().controls[0].text, "Arm_L");
}

// Does nothing because it is not called; the test needs just its address.
void handler(PanelControl *, void *) {}

TEST_F(PanelControls, KeepsHandlerAndUserDataAsPointers) {
  PanelControl *choice = add("ChoiceControl", choiceDesc(kModes));
  int data = 0;
  set(choice, CONTROL_EVENT_HANDLER, pointer(reinterpret_cast<void *>(&handler)));
  set(choice, CONTROL_USER_DATA, pointer(&data));
  EXPECT_EQ(getPointer(choice, CONTROL_EVENT_HANDLER), reinterpret_cast<void *>(&handler));
  EXPECT_EQ(getPointer(choice, CONTROL_USER_DATA), &data);
}

TEST_F(PanelControls, ActivateGivesTheFocusToOneEditField) {
  PanelControl *first = add("EditControl", stringDesc(44));
  PanelControl *second = add("EditControl", stringDesc(44));
  set(first, CONTROL_ACTIVATE, integer(0));
  // The focus was given with the value 0 and reads back as 1: setting the attribute is what
  // activates the field, whatever number comes with it.
  EXPECT_EQ(getInt(first, CONTROL_ACTIVATE), 1);
  set(second, CONTROL_ACTIVATE, integer(0));
  // The focus has moved on, so the host has taken it from the first field without being told to.
  EXPECT_EQ(getInt(first, CONTROL_ACTIVATE), 0);
  const sim::PanelSnapshot &snap = destroy();
  EXPECT_FALSE(snap.controls[0].focused);
  EXPECT_TRUE(snap.controls[1].focused);
}

TEST_F(PanelControls, DrawStateStartsRenderedAndIsLogged) {
  PanelControl *field = add("EditControl", stringDesc(44), "first");
  PanelControl *label = add("TextControl", textDesc(kLines));
  field->drawControl(field, DRAW_ERASE);
  label->drawControl(label, DRAW_ERASE);
  label->drawControl(label, DRAW_RENDER);
  ASSERT_EQ(host.drawLog().size(), 3u);
  EXPECT_EQ(host.drawLog()[0].type, "EditControl");
  EXPECT_EQ(host.drawLog()[0].label, "first");
  EXPECT_EQ(host.drawLog()[0].mode, DRAW_ERASE);
  // The log names a control by its position in the order of adding, so the field is 0 and the text
  // control 1.
  EXPECT_EQ(host.drawLog()[0].control, 0u);
  EXPECT_EQ(host.drawLog()[2].control, 1u);
  EXPECT_EQ(host.drawLog()[2].type, "TextControl");
  EXPECT_EQ(host.drawLog()[2].mode, DRAW_RENDER);
  const sim::PanelSnapshot &snap = destroy();
  // The last draw call decides: the field was erased and left so, the text control was erased and
  // rendered again.
  EXPECT_FALSE(snap.controls[0].rendered);
  EXPECT_TRUE(snap.controls[1].rendered);
  EXPECT_TRUE(host.protocolErrors().empty());
}

// Calls a host would not accept leave the control as it was and are reported.
struct MisuseCase {
  const char *type;
  int code;
  ControlValue value;
  // The full text of the report, compared word for word.
  const char *error;
};

class ControlMisuse : public PanelControls, public ::testing::WithParamInterface<MisuseCase> {};

// The cases below keep a pointer into this array, so it has to outlive them. It holds real text,
// so that a value wrongly accepted would show in the snapshot.
char gBuffer[8] = "Arm_L";

TEST_P(ControlMisuse, IsReportedAndChangesNothing) {
  // The description is chosen to suit the type, so that the control is made and the attribute call
  // is the one thing wrong.
  PanelControl *control = std::string(GetParam().type) == "TextControl"
                              ? add("TextControl", textDesc(kLines))
                              : add(GetParam().type, std::string(GetParam().type) == "ChoiceControl"
                                                         ? choiceDesc(kModes)
                                                         : stringDesc(44));
  ControlValue value = GetParam().value;
  control->setControlAttribute(control, GetParam().code, &value);
  // Comparing the whole list also makes sure that one wrong call gives exactly one report.
  EXPECT_EQ(host.protocolErrors(), std::vector<std::string>{GetParam().error});
  const sim::ControlSnapshot &snap = destroy().controls[0];
  EXPECT_EQ(snap.value, 0);
  EXPECT_EQ(snap.text, "");
  EXPECT_FALSE(snap.focused);
}

// In the expected texts, record kind 1 is a string and 2 an integer. Each type is given the kind
// it cannot use, then come a missing buffer, an attribute that suits another type and a code that
// is not known.
INSTANTIATE_TEST_SUITE_P(
    PanelHost, ControlMisuse,
    ::testing::Values(
        MisuseCase{"ChoiceControl", CONTROL_VALUE, string(gBuffer, 5),
                   "setControlAttribute 4 of ChoiceControl: value record of kind 1, expected 2"},
        MisuseCase{"EditControl", CONTROL_VALUE, integer(1),
                   "setControlAttribute 4 of EditControl: value record of kind 2, expected 1"},
        MisuseCase{"EditControl", CONTROL_VALUE, string(nullptr, 5),
                   "setControlAttribute 4 of EditControl: text value without a buffer or with a negative length"},
        MisuseCase{"TextControl", CONTROL_VALUE, integer(1),
                   "setControlAttribute 4 of TextControl: a text control has no value"},
        MisuseCase{"ChoiceControl", CONTROL_ACTIVATE, integer(0),
                   "setControlAttribute 21 of ChoiceControl: only an edit field can be activated"},
        MisuseCase{"EditControl", 3, integer(0), "setControlAttribute 3 of EditControl: unknown attribute code"}));

TEST_F(PanelControls, UnknownDrawModeIsReported) {
  PanelControl *field = add("EditControl", stringDesc(44));
  field->drawControl(field, 2);
  EXPECT_TRUE(host.drawLog().empty());
  EXPECT_EQ(host.protocolErrors(), std::vector<std::string>{"drawControl: unknown draw mode 2"});
  // The refused call is neither logged nor applied, so the field keeps the rendered state it
  // started with.
  EXPECT_TRUE(destroy().controls[0].rendered);
}

}  // namespace
