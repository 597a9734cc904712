// Helpers of the run tests: a small rig, panel scripts that set every
// choice, and one run of the server through its module descriptor.
#ifndef TARVELO_TESTS_RUN_SUPPORT_H
#define TARVELO_TESTS_RUN_SUPPORT_H

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "host/module.h"
#include "shell/module_entry.h"
#include "sim/host.h"
#include "sim/panels/panel_host.h"
#include "sim/scene/scene.h"

namespace run_test {

// The eight hexadecimal digits that name an item in command lines.
inline std::string idText(std::uint64_t id) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(id & 0xFFFFFFFFu));
  return text;
}

inline std::string selectLine(std::uint64_t id) { return "SelectItem " + idText(id); }

// The object Mesh with the bones Spine, Arm_L (child of Spine) and Hand_L
// (child of Arm_L); Arm_L is selected at frame 0, dynamic update off.
struct Rig {
  sim::Scene scene;
  std::uint64_t mesh = 0;
  std::uint64_t spine = 0;
  std::uint64_t arm = 0;
  std::uint64_t hand = 0;

  Rig() {
    mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
    spine = scene.add(sim::Kind::Bone, "Spine", mesh).id;
    arm = scene.add(sim::Kind::Bone, "Arm_L", spine).id;
    hand = scene.add(sim::Kind::Bone, "Hand_L", arm).id;
    for (std::uint64_t bone : {spine, arm, hand}) scene.find(bone)->object = mesh;
    scene.dynamicUpdate = 0;
    scene.select({arm});
  }
};

// Every choice of the panel, so that a run does not depend on what an
// earlier run left in the option word.
struct Choices {
  std::string actMode = "X Mirror";     // or "StdClone"
  bool copyGoals = false;
  bool copyTargets = false;
  std::string nameEdit = "  None";      // "  Prefix", "  Surfix", "Replace"
  std::string editText;                 // typed into the first field when not empty
  std::string replaceText;              // typed into the second field when not empty
  bool iconScale = true;                // the host shows the icon scale choice
  bool iconLength = false;
};

inline sim::PanelAction choose(const std::string &item, const std::string &row = "") {
  sim::PanelAction action;
  action.type = sim::PanelAction::Type::Choose;
  action.item = item;
  action.row = row;
  return action;
}

inline sim::PanelAction typeText(int field, const std::string &text) {
  sim::PanelAction action;
  action.type = sim::PanelAction::Type::Type;
  action.field = field;
  action.text = text;
  return action;
}

inline sim::PanelAction press(std::uint16_t key) {
  sim::PanelAction action;
  action.type = sim::PanelAction::Type::Key;
  action.key = key;
  return action;
}

inline sim::PanelScript script(const Choices &c) {
  sim::PanelScript s;
  s.actions.push_back(choose(c.actMode));
  s.actions.push_back(choose(c.copyGoals ? " Enable" : " Disable", "make Goal"));
  s.actions.push_back(choose(c.copyTargets ? " Enable" : " Disable", "make Targ"));
  s.actions.push_back(choose(c.nameEdit));
  if (c.iconScale) s.actions.push_back(choose(c.iconLength ? " Length" : " Default"));
  if (!c.editText.empty()) s.actions.push_back(typeText(0, c.editText));
  if (!c.replaceText.empty()) s.actions.push_back(typeText(1, c.replaceText));
  return s;
}

// The choices of the Overview's example: X Mirror, Replace _L by _R.
inline Choices mirrorLeftToRight() {
  Choices c;
  c.nameEdit = "Replace";
  c.editText = "_L";
  c.replaceText = "_R";
  return c;
}

inline sim::HostOptions hostOptions(const Choices &c, unsigned build = sim::kNewestBuild) {
  sim::HostOptions options;
  options.build = build;
  options.panelScript = script(c);
  options.answerQuestion = [](const sim::Message &) { return true; };
  return options;
}

// One activation of the "VX_Tarvelo" server, as the host makes it.
inline int runServer(sim::Host &host) {
  const ServerRecord &server = _mod_descrip.servers[0];
  return server.activate(1, host.global(), host.commandSink(), nullptr);
}

inline std::vector<std::string> lines(const sim::Host &host) {
  std::vector<std::string> sent;
  for (const sim::CommandRecord &record : host.commands()) sent.push_back(record.line);
  return sent;
}

// Whether a line comes from the run driver or from bone creation, not
// from a clone's property transfers.
inline bool isSequenceLine(const std::string &line) {
  static const std::set<std::string> kWords = {"DynamicUpdate", "ParentInPlace", "EnableIK",     "RefreshNow",
                                               "EditObjects",   "AddBone",       "AddChildBone", "SelectItem"};
  return kWords.count(line.substr(0, line.find(' '))) != 0;
}

// The lines of the run driver and of bone creation, in order: what the
// tests of the run's sequence and of the walk look at.
inline std::vector<std::string> sequenceLines(const sim::Host &host) {
  std::vector<std::string> sent;
  for (const sim::CommandRecord &record : host.commands())
    if (isSequenceLine(record.line)) sent.push_back(record.line);
  return sent;
}

inline std::vector<std::string> messageTexts(const sim::Host &host) {
  std::vector<std::string> texts;
  for (const sim::Message &message : host.messages()) texts.push_back(message.text);
  return texts;
}

// The children of an item, by name, in the host's child order.
inline std::vector<std::string> childNames(const sim::Scene &scene, std::uint64_t parent) {
  std::vector<std::string> names;
  for (const sim::Item &item : scene.items)
    if (item.parent == parent) names.push_back(item.name);
  return names;
}

// The nth control of a type (and label) in a panel snapshot, or nullptr.
inline const sim::ControlSnapshot *findControl(const sim::PanelSnapshot &panel, const std::string &type,
                                               const std::string &label = "", int nth = 0) {
  for (const sim::ControlSnapshot &control : panel.controls)
    if (control.type == type && control.label == label && nth-- == 0) return &control;
  return nullptr;
}

// The name the last panel showed for the branch's first bone.
inline std::string shownSource(sim::Host &host) {
  const auto &panel = host.panels().lastPanel();
  if (!panel) return "(no panel)";
  const sim::ControlSnapshot *info = findControl(*panel, "InfoControl");
  return info != nullptr ? info->text : "(no info control)";
}

}  // namespace run_test

#endif
