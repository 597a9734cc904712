// Running the plug-in once and reporting on the run.
#include "cli/run_session.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "cli/display_text.h"
#include "cli/exit_status.h"
#include "cli/tree_print.h"
#include "sim/files/file_replace.h"
#include "sim/loader/loader.h"
#include "sim/panels/panel_host.h"
#include "sim/files/scene_file.h"

namespace cli {

namespace {

const char *messageKind(sim::Message::Type type) {
  switch (type) {
    case sim::Message::Type::Info:
      return "information";
    case sim::Message::Type::Error:
      return "error";
    case sim::Message::Type::Warning:
      return "warning";
    case sim::Message::Type::Question:
      break;
  }
  return "question";
}

void printMessage(std::ostream &out, const sim::Message &message) {
  if (message.type == sim::Message::Type::Question) return;  // the answerer prints questions as they are asked
  out << messageKind(message.type) << ": " << displayText(message.text) << '\n';
  if (!message.second.empty()) out << "  " << displayText(message.second) << '\n';
}

// Gives a phrase without a subject, to be put after "could not" or "could" in the notes of
// panelOutcomes.
std::string describeAction(const sim::PanelAction &action) {
  switch (action.type) {
    case sim::PanelAction::Type::Choose:
      return "choose \"" + action.item + "\"" + (action.row.empty() ? "" : " on the row \"" + action.row + "\"");
    case sim::PanelAction::Type::Type:
      return "type \"" + displayText(action.text) + "\" into edit field " + std::to_string(action.field);
    case sim::PanelAction::Type::Key:
      return "press key " + std::to_string(action.key);
  }
  return {};
}

// The plug-in reads an edit field into 128 bytes, telling the host one
// less: a longer text reaches it cut to this many bytes.
constexpr std::size_t kFieldTextBytes = 127;

// What the scripted user meant to do and could not, and texts that the
// plug-in got shorter than they were typed.
void reportPanelOutcomes(std::ostream &out, const sim::HostOptions &options, const sim::PanelHost &panels) {
  const auto &script = options.panelScript;
  if (panels.sessions().empty()) {
    if (!script.actions.empty() || script.cancel) {
      out << "panel: the options panel was not opened; the scripted user did nothing\n";
    }
    return;
  }
  for (const sim::PanelSession &session : panels.sessions()) {
    for (const sim::ActionOutcome &outcome : session.outcomes) {
      if (outcome.result == sim::ActionOutcome::Result::Ignored) {
        out << "panel: could not " << describeAction(outcome.action) << ": " << outcome.reason << '\n';
      } else if (outcome.result == sim::ActionOutcome::Result::NotReached) {
        out << "panel: closed before the scripted user could " << describeAction(outcome.action) << '\n';
      } else if (outcome.action.type == sim::PanelAction::Type::Key && outcome.keyResult == 0) {
        out << "panel: key " << outcome.action.key << " had no effect\n";
      } else if (outcome.action.type == sim::PanelAction::Type::Type && session.accepted &&
                 outcome.action.text.size() > kFieldTextBytes) {
        out << "panel: the text typed into edit field " << outcome.action.field << " ("
            << outcome.action.text.size() << " bytes) was cut to its first " << kFieldTextBytes
            << " bytes, as many as the field gives the plug-in\n";
      }
    }
  }
}

// A rejected RefreshNow does not count. stopReason takes an accepted one as the sign that the
// plug-in got to its end.
bool sentRefresh(const sim::Host &host) {
  for (const sim::CommandRecord &record : host.commands()) {
    if (record.accepted && record.line == "RefreshNow") return true;
  }
  return false;
}

// Why the run did not reach its end, or nothing when it did: a complete
// run sends RefreshNow last and shows no message.
std::optional<std::string> stopReason(const sim::Host &host, sim::PanelHost &panels) {
  for (auto it = host.messages().rbegin(); it != host.messages().rend(); ++it) {
    if (it->type != sim::Message::Type::Question) {
      return std::string("the plug-in showed the ") + messageKind(it->type) + " \"" + displayText(it->text) + "\"";
    }
  }
  for (const sim::Message &message : host.messages()) {
    if (message.type == sim::Message::Type::Question && !message.answer) return "the question \"" + displayText(message.text) + "\" was answered no";
  }
  for (const sim::PanelSession &session : panels.sessions()) {
    if (!session.accepted) return std::string("the options panel was cancelled");
  }
  if (!sentRefresh(host)) return std::string("the plug-in ended the run before its end");
  return std::nullopt;
}

// The log holds exactly the command lines sent: none when the plug-in was
// never run.  It is written then too, so that a log of an earlier run does
// not stay in place looking current.
// A failed write leaves the file that was there (see replaceFile).
bool writeLog(const std::string &path, const std::vector<sim::CommandRecord> &commands, std::ostream &err) {
  std::string text;
  for (const sim::CommandRecord &record : commands) text += record.line + '\n';
  if (auto failure = sim::replaceFile(path, text)) {
    err << "tarvelo: " << path << ": cannot write the command log: " << *failure << '\n';
    return false;
  }
  return true;
}

}  // namespace

int runSession(RunRequest request, std::ostream &out, std::ostream &err) {
  std::unique_ptr<sim::PluginModule> module;
  try {
    module = std::make_unique<sim::PluginModule>(request.plugin);
  } catch (const sim::LoadError &error) {
    err << "tarvelo: " << error.what() << '\n';
    if (!request.logPath.empty()) writeLog(request.logPath, {}, err);
    return kPluginFailed;
  }
  if (request.printTrees) {
    out << "Hierarchy before the run:\n";
    printTree(out, request.scene);
    out << '\n';
  }

  const sim::HostOptions options = request.host;
  sim::Host host(std::move(request.scene), request.host);
  host.onCommand = [&out](const sim::CommandRecord &record) {
    out << "> " << displayText(record.line);
    if (!record.accepted) out << "    [rejected: " << record.error << "]";
    out << '\n';
  };
  host.onMessage = [&out](const sim::Message &message) { printMessage(out, message); };

  const std::int32_t result = module->run(host.global(), host.commandSink());
  out << std::flush;
  reportPanelOutcomes(out, options, host.panels());

  int status = kRunCompleted;
  if (result != 0) {
    out << "run failed: the plug-in's activation returned " << result << '\n';
    status = kPluginFailed;
  } else if (auto reason = stopReason(host, host.panels())) {
    out << "run stopped: " << *reason << '\n';
    status = kRunStopped;
  } else {
    out << "run complete: " << host.commands().size() << " command lines sent\n";
  }

  if (request.printTrees) {
    out << "\nHierarchy after the run:\n";
    printTree(out, host.scene());
  }
  if (!request.logPath.empty() && !writeLog(request.logPath, host.commands(), err)) return kBadUsage;
  if (!request.outputPath.empty()) {
    try {
      sim::writeSceneFile(host.scene(), request.outputPath);
    } catch (const sim::SceneFileError &error) {
      err << "tarvelo: " << error.what() << '\n';
      return kBadUsage;
    }
  }
  return status;
}

}  // namespace cli
