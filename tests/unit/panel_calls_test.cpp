// The options panel's calls into the host's panel services, in the order the
// host receives them: how each control is described, how the panel is laid
// out and filled, which attributes are set before it opens and what the
// open handler sets, and the order in which an accepted panel is read back.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "panel/name_edit_fields.h"
#include "panel/panel_keys.h"
#include "panel/panel_placement.h"
#include "run_support.h"

namespace {

using run_test::Rig;
using sim::PanelCall;
using Kind = PanelCall::Kind;
using Items = std::vector<std::string>;

// The places of the controls in the order they are added.
struct Places {
  std::int64_t actMode = 0;
  std::int64_t makeGoal = 1;
  std::int64_t makeTarg = 2;
  std::int64_t nameEdit = 3;
  std::int64_t iconScale = 4;  // with the icon scale choice only
  // No default here, because this place and the ones below shift when the icon scale choice is
  // present; the constructor sets them.
  std::int64_t firstItem;
  std::int64_t editField;
  std::int64_t replaceField;
  std::int64_t rowLabel;       // the first of five
  std::int64_t iconLabel;      // with the icon scale choice only
  std::int64_t modeLabel;      // the first of four: prefix, suffix, replace, "to"

  // The icon scale choice goes in at place 4 and pushes the later controls up by one; its label
  // then comes before the mode labels and pushes those up by two. With it the edit field is 6 and
  // the mode labels start at 14, without it they are 5 and 12. iconLabel is then also 12, so it
  // may be used only when the choice exists.
  explicit Places(bool withIconScale) {
    const std::int64_t icon = withIconScale ? 1 : 0;
    firstItem = 4 + icon;
    editField = 5 + icon;
    replaceField = 6 + icon;
    rowLabel = 7 + icon;
    iconLabel = 12 + icon;
    modeLabel = 12 + 2 * icon;
  }
};

// Members left out of these initialisers keep PanelCall's defaults, so an expected call states
// just what matters for its kind.
PanelCall added(std::int64_t place, const std::string &type, const std::string &label, sim::DescriptionCopy desc) {
  return {.kind = Kind::AddControl, .control = place, .type = type, .label = label, .description = desc};
}

PanelCall choice(std::int64_t place, const Items &items, std::int32_t vertical) {
  return added(place, "ChoiceControl", "", {.kind = 9, .listGiven = true, .list = items, .vertical = vertical});
}

PanelCall string(std::int64_t place, const std::string &type) {
  return added(place, type, "", {.kind = 1, .list = {}, .width = 44});
}

// A row label passes its caption as the label with no lines; a mode label passes an empty label
// and its caption as the single line.
PanelCall text(std::int64_t place, const std::string &label, const Items &lines) {
  return added(place, "TextControl", label, {.kind = 12, .listGiven = true, .list = lines});
}

// The codes used with it are 0 for x, 1 for y, 2 for the width and 4 for the control's value.
PanelCall setInteger(std::int64_t place, int code, std::int32_t value) {
  return {.kind = Kind::SetControlAttribute, .control = place, .code = code, .valueKind = 2, .integer = value};
}

// Has the same value kind as an integer, but the value travels in the pointer member.
PanelCall setPointer(std::int64_t place, int code, const void *pointer) {
  return {.kind = Kind::SetControlAttribute, .control = place, .code = code, .valueKind = 2, .pointer = pointer};
}

// The length leaves out the terminating null: "Arm_L" is sent with 5, an empty field with 0.
PanelCall setText(std::int64_t place, const std::string &value) {
  return {.kind = Kind::SetControlAttribute,
          .control = place,
          .code = 4,
          .valueKind = 1,
          .text = value,
          .length = static_cast<std::int32_t>(value.size())};
}

PanelCall getInteger(std::int64_t place, std::int32_t value) {
  return {.kind = Kind::GetControlAttribute, .control = place, .code = 4, .valueKind = 2, .integer = value};
}

// Unlike in setText, the length does not follow the text: it is 127 even when the text read is
// "_L".
PanelCall getText(std::int64_t place, const std::string &value) {
  return {.kind = Kind::GetControlAttribute, .control = place, .code = 4, .valueKind = 1, .text = value, .length = 127};
}

PanelCall draw(std::int64_t place, int mode) { return {.kind = Kind::DrawControl, .control = place, .code = mode}; }

PanelCall panelInteger(int tag, std::int32_t value) {
  return {.kind = Kind::SetPanelAttribute, .code = tag, .integer = value};
}

// Pointer attributes carry the service and the handlers; as with panelInteger, no control place is
// set.
PanelCall panelPointer(int tag, const void *pointer) {
  return {.kind = Kind::SetPanelAttribute, .code = tag, .pointer = pointer};
}

// The parameter is deduced, so handlers with different signatures can be passed without naming
// their types. The cast turns a function pointer into the object pointer that PanelCall stores.
const void *address(auto function) { return reinterpret_cast<const void *>(function); }

// The choices the first run leaves in the option word, so that each value
// the second panel shows is its own.
run_test::Choices rememberedChoices(bool withIconScale) {
  // The next panel must show these as act mode 1, goal 1, target 0, name edit 2 and, where
  // present, icon scale 1. The goal and target switches differ on purpose, so a swap of the two
  // would be noticed. The edit text is not remembered: the second panel's fields open empty.
  run_test::Choices choices;
  choices.actMode = "StdClone";
  choices.copyGoals = true;
  choices.nameEdit = "  Surfix";
  choices.editText = "_R";
  // iconScale says that the control is there to be set, iconLength that its second item is chosen;
  // both follow the build.
  choices.iconScale = withIconScale;
  choices.iconLength = withIconScale;
  return choices;
}

struct Origin {
  std::int32_t x;
  std::int32_t y;
};

// Where the panel goes: on the simulator's 1920 by 1080 desktop x 800, y 415;
// on Windows the plug-in asks the window system, whose desktop size varies.
Origin panelOrigin() {
#ifdef _WIN32
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  // Centres a 320 by 250 area, the same sum that gives 800 and 415 for 1920 by 1080. The 290 by
  // 140 size set on the panel plays no part in it.
  return {(desktop.right - 320) >> 1, (desktop.bottom - 250) >> 1};
#else
  return {800, 415};
#endif
}

// Every call of a panel opened after rememberedChoices and cancelled at once.
std::vector<PanelCall> expectedCalls(bool withIconScale, sim::PanelHost &panels) {
  const Origin origin = panelOrigin();
  const Places at(withIconScale);
  const Items kSwitch = {" Disable", " Enable"};
  std::vector<PanelCall> calls = {{.kind = Kind::CreatePanel, .text = "VX Tarvelo Mirror/Clone"}};

  // The order of these additions gives each control its place number, by which the later calls
  // name it, so it has to agree with Places.
  calls.push_back(choice(at.actMode, {"X Mirror", "StdClone"}, 0));
  calls.push_back(choice(at.makeGoal, kSwitch, 0));
  calls.push_back(choice(at.makeTarg, kSwitch, 0));
  calls.push_back(choice(at.nameEdit, {"  None", "  Prefix", "  Surfix", "Replace"}, 0));
  // Added between the name edit choice and the first item field, which is why firstItem and the
  // places after it move by one.
  if (withIconScale) calls.push_back(choice(at.iconScale, {" Default", " Length"}, 1));
  calls.push_back(string(at.firstItem, "InfoControl"));
  calls.push_back(string(at.editField, "EditControl"));
  calls.push_back(string(at.replaceField, "EditControl"));
  const char *rowLabels[] = {"1st Item", "Act Mode", "make Goal", "make Targ", "Name edit"};
  for (int row = 0; row < 5; ++row) calls.push_back(text(at.rowLabel + row, rowLabels[row], {}));
  if (withIconScale) calls.push_back(text(at.iconLabel, "IconScale", {}));
  const char *modeLabels[] = {"   Prefix", "   Surfix", "Replace", "        to"};
  for (int label = 0; label < 4; ++label) calls.push_back(text(at.modeLabel + label, "", {modeLabels[label]}));

  calls.push_back(setInteger(at.actMode, 2, 118));
  calls.push_back(setInteger(at.makeGoal, 2, 118));
  calls.push_back(setInteger(at.makeTarg, 2, 118));
  calls.push_back(setInteger(at.nameEdit, 2, 230));
  // One control with its position, kept in a list because the x and y values are sent in two
  // separate passes.
  struct Place {
    std::int64_t control;
    std::int32_t x;
    std::int32_t y;
  };
  std::vector<Place> places;
  // Rows are 20 apart, so the fifth label, "Name edit", is at y 80.
  for (int row = 0; row < 5; ++row) places.push_back({at.rowLabel + row, 0, 20 * row});
  places.push_back({at.firstItem, 52, 0});
  places.push_back({at.actMode, 58, 20});
  places.push_back({at.makeGoal, 58, 40});
  places.push_back({at.makeTarg, 58, 60});
  places.push_back({at.nameEdit, 58, 80});
  // Prefix, suffix and replace labels share one spot; this works because a mode shows at most one
  // of them.
  for (int label = 0; label < 3; ++label) places.push_back({at.modeLabel + label, 12, 100});
  places.push_back({at.editField, 58, 100});
  places.push_back({at.modeLabel + 3, 12, 120});
  places.push_back({at.replaceField, 58, 120});
  // The x of all 16 controls is sent before the first y, so the two loops cannot be merged without
  // changing the expected order.
  for (const Place &place : places) calls.push_back(setInteger(place.control, 0, place.x));
  for (const Place &place : places) calls.push_back(setInteger(place.control, 1, place.y));
  // The icon scale controls are placed after the common ones, with the choice's width first, then
  // both x values, then both y values.
  if (withIconScale) {
    calls.push_back(setInteger(at.iconScale, 2, 62));
    calls.push_back(setInteger(at.iconScale, 0, 226));
    calls.push_back(setInteger(at.iconLabel, 0, 230));
    calls.push_back(setInteger(at.iconScale, 1, 38));
    calls.push_back(setInteger(at.iconLabel, 1, 20));
  }

  // The values are filled in starting with the name edit and ending with the icon scale, which is
  // not the order in which the controls were added.
  calls.push_back(setInteger(at.nameEdit, 4, 2));
  calls.push_back(setInteger(at.makeGoal, 4, 1));
  calls.push_back(setInteger(at.makeTarg, 4, 0));
  calls.push_back(setInteger(at.actMode, 4, 1));
  if (withIconScale) calls.push_back(setInteger(at.iconScale, 4, 1));

  // The first item field shows the name of the rig's arm.
  calls.push_back(setText(at.firstItem, "Arm_L"));
  calls.push_back(setText(at.editField, ""));
  calls.push_back(setText(at.replaceField, ""));

  // The remembered suffix mode: its field and label shown, nothing else.
  calls.push_back(draw(at.editField, 0));
  // Both fields and the four labels are erased first, whatever the mode, so nothing from another
  // mode stays visible.
  calls.push_back(draw(at.replaceField, 0));
  for (int label = 0; label < 4; ++label) calls.push_back(draw(at.modeLabel + label, 0));
  // The mode is read back from the control before anything is drawn again; its value 2 selects the
  // first field and the second mode label.
  calls.push_back(getInteger(at.nameEdit, 2));
  calls.push_back(draw(at.editField, 1));
  calls.push_back(draw(at.modeLabel + 1, 1));

  // The PanelControls record, as the service table pointed at it while the
  // panel was open.
  calls.push_back(setPointer(at.nameEdit, 16, panels.sessions().at(0).serviceUserData));
  calls.push_back(setPointer(at.nameEdit, 14, address(&tarvelo::updateNameEditFields)));

  calls.push_back(panelPointer(12, panels.service()));
  calls.push_back(panelPointer(13, address(&tarvelo::onPanelKey)));
  calls.push_back(panelPointer(9, address(&tarvelo::onPanelOpen)));
  calls.push_back(panelInteger(2, 290));
  calls.push_back(panelInteger(3, 140));
  // Only y is set before the panel opens. The x value follows from inside the open handler,
  // between OpenPanel and OpenHandlerReturned.
  calls.push_back(panelInteger(1, origin.y));

  calls.push_back({.kind = Kind::OpenPanel, .code = 3});
  calls.push_back(panelInteger(0, origin.x));
  calls.push_back({.kind = Kind::OpenHandlerReturned});
  // Zero stands for a cancelled panel, one for an accepted one. The panel is destroyed in both
  // cases.
  calls.push_back({.kind = Kind::OpenPanelReturned, .integer = 0});
  calls.push_back({.kind = Kind::DestroyPanel});
  return calls;
}

// The parameter is the host's build number, which decides whether the icon scale choice exists.
class PanelCalls : public testing::TestWithParam<unsigned> {
 protected:
  bool withIconScale() const { return GetParam() > 1291; }

  // Runs once with rememberedChoices so that the option word holds them.
  void rememberChoices() {
    // This host is gone when the function returns; the option word stays in the loaded library for
    // the next host to find. The function returns void because the ASSERT macros require it.
    sim::Host first(Rig().scene, run_test::hostOptions(rememberedChoices(withIconScale()), GetParam()));
    run_test::runServer(first);
    ASSERT_EQ(first.panels().sessions().size(), 1u);
    ASSERT_TRUE(first.panels().sessions()[0].accepted);
  }
};

TEST_P(PanelCalls, BuildFillAndOpenThePanelInTheirOrder) {
  rememberChoices();
  sim::HostOptions options = run_test::hostOptions(run_test::Choices{}, GetParam());
  // No actions, then Cancel, so the recorded calls come from building, filling and opening the
  // panel alone.
  options.panelScript = {{}, true};
  sim::Host host(Rig().scene, options);

  run_test::runServer(host);

  const std::vector<PanelCall> expected = expectedCalls(withIconScale(), host.panels());
  const std::vector<PanelCall> &calls = host.panels().calls();
  // Compares up to the shorter length so that a missing or extra call is reported where the lists
  // part, instead of merely as a different size. It stops at the first difference, since one
  // shifted call would make the following ones differ too.
  for (std::size_t i = 0; i < std::min(calls.size(), expected.size()); ++i) {
    ASSERT_EQ(calls[i], expected[i]) << "call " << i;
  }
  EXPECT_EQ(calls.size(), expected.size());
  EXPECT_TRUE(host.panels().protocolErrors().empty());
  // The record lived in the panel call; the table no longer points at it.
  EXPECT_NE(host.panels().sessions().at(0).serviceUserData, nullptr);
  EXPECT_EQ(host.panels().service()->userData, nullptr);
}

TEST_P(PanelCalls, ReadAnAcceptedPanelBackInItsOrder) {
  run_test::Choices choices = run_test::mirrorLeftToRight();
  choices.copyTargets = true;
  choices.iconScale = withIconScale();
  choices.iconLength = withIconScale();
  sim::Host host(Rig().scene, run_test::hostOptions(choices, GetParam()));

  run_test::runServer(host);

  const Places at(withIconScale());
  // The name edit mode is read first and the act mode after the two switches. Mode 3 is replace,
  // so both texts are read.
  std::vector<PanelCall> expected = {
      {.kind = Kind::OpenPanelReturned, .integer = 1},
      getInteger(at.nameEdit, 3),
      getText(at.editField, "_L"),
      getText(at.replaceField, "_R"),
      getInteger(at.makeGoal, 0),
      getInteger(at.makeTarg, 1),
      getInteger(at.actMode, 0),
  };
  if (withIconScale()) expected.push_back(getInteger(at.iconScale, 1));
  expected.push_back({.kind = Kind::DestroyPanel});
  const std::vector<PanelCall> &calls = host.panels().calls();
  // Skips the building calls, which the other test covers. If the panel never returned, the range
  // is empty and the comparison fails.
  const auto returned = std::find_if(calls.begin(), calls.end(),
                                     [](const PanelCall &call) { return call.kind == Kind::OpenPanelReturned; });
  EXPECT_EQ(std::vector<PanelCall>(returned, calls.end()), expected);
  EXPECT_EQ(host.panels().service()->userData, nullptr);
}

// The two builds on either side of the limit in withIconScale: 1291 has no icon scale choice, 1292
// has it.
INSTANTIATE_TEST_SUITE_P(Builds, PanelCalls, testing::Values(1291u, 1292u),
                         [](const auto &info) { return "Build" + std::to_string(info.param); });

}  // namespace
