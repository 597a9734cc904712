// Running the plug-in once and reporting on the run.
#include "cli/session/run_session.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "cli/options/chosen_options.h"
#include "cli/report/clone_differences.h"
#include "cli/text/display_text.h"
#include "cli/program/exit_status.h"
#include "cli/options/host_questions.h"
#include "cli/text/message_kind.h"
#include "cli/report/name_edit_warning.h"
#include "cli/report/rig_warnings.h"
#include "cli/outputs/output_file.h"
#include "cli/outputs/picture_file.h"
#include "cli/report/run_progress.h"
#include "cli/report/run_report.h"
#include "cli/report/run_summary.h"
#include "cli/report/run_trace.h"
#include "cli/program/terminal.h"
#include "cli/scene/tree_print.h"
#include "sim/files/scene_file.h"
#include "sim/files/utf8_path.h"
#include "sim/loader/loader.h"
#include "sim/panels/panel_host.h"

namespace cli {

namespace {

// The plug-in's own messages.
constexpr std::string_view kOnlyForBone = "only for Bone";
constexpr std::string_view kCloneError = "err";
constexpr std::string_view kEmptyEditText = "string was empty";

void printMessage(std::ostream &out, const sim::Message &message, TextEncoding encoding) {
  if (message.type == sim::Message::Type::Question) return;  // the answerer prints questions as they are asked
  out << messageKind(message.type) << ": " << displayText(message.text, encoding) << '\n';
  if (!message.second.empty()) out << "  " << displayText(message.second, encoding) << '\n';
}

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

// What the scripted user meant to do and could not, and texts that the
// plug-in got shorter than they were typed.
std::vector<std::string> panelOutcomes(const sim::HostOptions &options, const sim::PanelHost &panels) {
  std::vector<std::string> notes;
  const auto &script = options.panelScript;
  if (panels.sessions().empty()) {
    if (!script.actions.empty() || script.cancel)
      notes.push_back("the options panel was not opened; the scripted user did nothing");
    return notes;
  }
  for (const sim::PanelSession &session : panels.sessions()) {
    for (const sim::ActionOutcome &outcome : session.outcomes) {
      if (outcome.result == sim::ActionOutcome::Result::Ignored) {
        notes.push_back("could not " + describeAction(outcome.action) + ": " + outcome.reason);
      } else if (outcome.result == sim::ActionOutcome::Result::NotReached) {
        notes.push_back("closed before the scripted user could " + describeAction(outcome.action));
      } else if (outcome.action.type == sim::PanelAction::Type::Key && outcome.keyResult == 0) {
        notes.push_back("key " + std::to_string(outcome.action.key) + " had no effect");
      } else if (outcome.action.type == sim::PanelAction::Type::Type && session.accepted &&
                 outcome.action.text.size() > kFieldTextBytes) {
        notes.push_back("the text typed into edit field " + std::to_string(outcome.action.field) + " (" +
                        std::to_string(outcome.action.text.size()) + " bytes) was cut to its first " +
                        std::to_string(kFieldTextBytes) + " bytes, as many as the field gives the plug-in");
      }
    }
  }
  return notes;
}

bool sentRefresh(const sim::Host &host) {
  for (const sim::CommandRecord &record : host.commands()) {
    if (record.accepted && record.line == "RefreshNow") return true;
  }
  return false;
}

const sim::Message *lastMessage(const sim::Host &host) {
  for (auto it = host.messages().rbegin(); it != host.messages().rend(); ++it) {
    if (it->type != sim::Message::Type::Question) return &*it;
  }
  return nullptr;
}

// Why the run did not reach its end, or nothing when it did: a complete
// run sends RefreshNow last and shows no message.
std::optional<std::string> stopReason(const sim::Host &host, sim::PanelHost &panels, TextEncoding encoding) {
  if (const sim::Message *message = lastMessage(host)) {
    return std::string("the plug-in showed the ") + messageKind(message->type) + " \"" +
           displayText(message->text, encoding) + "\"";
  }
  for (const sim::Message &message : host.messages()) {
    if (message.type == sim::Message::Type::Question && !message.answer) {
      const std::string_view english = englishFor(message.text, encoding);
      return "the question \"" + displayText(message.text, encoding) + "\"" +
             (english.empty() ? std::string() : " (" + std::string(english) + ")") + " was answered no";
    }
  }
  for (const sim::PanelSession &session : panels.sessions()) {
    if (!session.accepted) return std::string("the options panel was cancelled");
  }
  if (!sentRefresh(host)) return std::string("the plug-in ended the run before its end");
  return std::nullopt;
}

const char *kindName(sim::Kind kind) {
  switch (kind) {
    case sim::Kind::Object:
      return "an object";
    case sim::Kind::Light:
      return "a light";
    case sim::Kind::Camera:
      return "a camera";
    case sim::Kind::Bone:
      break;
  }
  return "a bone";
}

// What the user can do about the message that stopped the run.
void printHint(std::ostream &err, const sim::Message &message, const sim::Scene &before) {
  if (message.text == kOnlyForBone) {
    const sim::Item *first = before.selection.empty() ? nullptr : before.find(before.selection.front());
    const sim::Item *last = before.selection.empty() ? nullptr : before.find(before.selection.back());
    if (first == nullptr) {
      err << "hint: nothing is selected; select the bone to clone with --select NAME\n";
    } else if (first->kind == sim::Kind::Bone && last != nullptr) {
      err << "hint: the last selected item, " << displayText(last->name) << ", is " << kindName(last->kind)
          << "; the plug-in clones the branch of the last selected item, which must be a bone too (--select NAME)\n";
    } else {
      err << "hint: the first selected item, " << displayText(first->name) << ", is " << kindName(first->kind)
          << "; the plug-in runs on a selection that starts with a bone (--select NAME)\n";
    }
  } else if (message.text == kEmptyEditText) {
    err << "hint: a name edit was chosen without its text; give it with --prefix, --suffix or --replace TEXT\n";
  } else if (message.text == kCloneError) {
    err << "hint: the plug-in did not find the clone of the root source after making it; the summary says why\n";
  }
}

// Writes one output: gives false, with a message, when it cannot.
bool writeFile(const std::string &path, std::string_view text, const char *what, std::ostream &err) {
  if (auto failure = writeOutput(path, text)) {
    err << "tarvelo: " << displayText(path) << ": cannot write the " << what << ": " << displayText(*failure) << '\n';
    return false;
  }
  return true;
}

// The log holds exactly the command lines sent: none when the plug-in was
// never run.  It is written then too, so that a log of an earlier run does
// not stay in place looking current; the trace likewise.
bool writeLog(const std::string &path, const std::vector<sim::CommandRecord> &commands, std::ostream &err) {
  std::string text;
  for (const sim::CommandRecord &record : commands) text += record.line + '\n';
  return writeFile(path, text, "command log", err);
}

// The first exception of a callback that the plug-in calls through the
// host: it must not unwind through the plug-in's C frames, so it is kept
// and thrown again once the plug-in has returned.
class CallbackFailure {
 public:
  template <class Body>
  void guard(Body &&body) noexcept {
    try {
      body();
    } catch (...) {
      if (!failure_) failure_ = std::current_exception();
    }
  }
  void rethrow() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  std::exception_ptr failure_;
};

std::vector<ReportWarning> sceneWarnings(const RunRequest &request) {
  std::vector<ReportWarning> warnings;
  for (const std::string &warning : request.sceneWarnings) warnings.push_back({std::nullopt, warning});
  return warnings;
}

// Writes the report, when one is asked for, with the run's status, and
// gives that status, or 2 when the report cannot be written.
int finishReport(const RunRequest &request, RunReport &report, int status, std::ostream &err) {
  if (request.reportPath.empty()) return status;
  report.exit = status;
  return writeFile(request.reportPath, reportJson(report), "report", err) ? status : kBadUsage;
}

}  // namespace

int runSession(RunRequest request, std::ostream &out, std::ostream &err) {
  std::unique_ptr<sim::PluginModule> module;
  try {
    module = std::make_unique<sim::PluginModule>(request.plugin);
  } catch (const sim::LoadError &error) {
    err << "tarvelo: " << displayText(error.what()) << '\n';
    if (!request.pluginNotFoundIn.empty()) {
      err << "tarvelo: looked for the plug-in library at ";
      for (std::size_t i = 0; i < request.pluginNotFoundIn.size(); ++i) {
        if (i > 0) err << (i + 1 == request.pluginNotFoundIn.size() ? " and " : ", ");
        err << displayText(sim::utf8Text(request.pluginNotFoundIn[i]));
      }
      err << "; name it with --plugin PATH\n";
    }
    if (!request.logPath.empty()) writeLog(request.logPath, {}, err);
    if (!request.tracePath.empty()) writeFile(request.tracePath, "", "trace", err);
    RunReport report;
    report.warnings = sceneWarnings(request);
    report.stopped = "the plug-in could not be loaded";
    return finishReport(request, report, kPluginFailed, err);
  }
  if (request.printTrees) {
    out << "Hierarchy before the run:\n";
    printTree(out, request.scene);
    out << '\n';
  }

  const sim::Scene before = request.scene;
  CallbackFailure failure;
  sim::HostOptions options = request.host;
  if (options.answerQuestion) {
    options.answerQuestion = [&failure, answer = options.answerQuestion](const sim::Message &question) {
      bool given = false;
      failure.guard([&] { given = answer(question); });
      return given;
    };
  }
  const sim::Item *root = before.selection.empty() ? nullptr : before.find(before.selection.back());
  const bool terminal = standardErrorIsTerminal();
  RunProgress progress(err, terminal, root != nullptr ? branchBoneCount(before, *root) : 0);
  // Command lines printed on the terminal of the progress line go below it.
  const bool linesOnTerminal = terminal && !request.quiet && standardOutputIsTerminal();
  sim::Host host(std::move(request.scene), options);
  const TextEncoding messages = messageEncoding(options.build);
  RunTrace trace(host.panels(), messages);
  const bool tracing = !request.tracePath.empty();
  bool reachedWalk = false;
  host.onCommand = [&](const sim::CommandRecord &record) {
    failure.guard([&] {
      if (isCreationLine(record.line)) {
        reachedWalk = true;
        if (record.accepted) progress.boneCloned();
      }
      if (tracing) trace.command(record);
      if (request.quiet) return;
      if (linesOnTerminal) progress.erase();
      out << "> " << displayText(record.line);
      if (!record.accepted) out << "    [rejected: " << displayText(record.error) << "]";
      out << '\n';
    });
  };
  host.onMessage = [&](const sim::Message &message) {
    failure.guard([&] {
      progress.erase();
      printMessage(err, message, messages);
      if (tracing) trace.message(message);
    });
  };
  if (tracing) {
    host.onServiceCall = [&](const sim::ServiceCall &call) { failure.guard([&] { trace.service(call); }); };
  }

  const std::int32_t result = module->run(host.global(), host.commandSink());
  progress.erase();
  failure.rethrow();
  if (tracing) trace.finish();
  out << std::flush;
  RunReport report;
  report.warnings = sceneWarnings(request);
  for (const sim::Message &message : host.messages())
    if (message.type == sim::Message::Type::Warning) report.warnings.push_back({std::nullopt, message.text});
  for (const std::string &note : panelOutcomes(options, host.panels())) {
    err << "panel: " << note << '\n';
    report.warnings.push_back({std::nullopt, "panel: " + note});
  }
  int status = kRunCompleted;
  // Layout would have run a function the plug-in does not mean to call:
  // said whatever else the run did.
  for (const std::string &slot : host.unexpectedCalls())
    err << "run failed: the plug-in called the host's " << displayText(slot) << ", which it has no business calling\n";
  if (result != 0) {
    err << "run failed: the plug-in's activation returned " << result << '\n';
    report.stopped = "the plug-in's activation returned " + std::to_string(result);
    status = kPluginFailed;
  } else if (!host.unexpectedCalls().empty()) {
    status = kPluginFailed;
  } else if (auto reason = stopReason(host, host.panels(), messages)) {
    err << "run stopped: " << *reason << '\n';
    if (const sim::Message *message = lastMessage(host)) printHint(err, *message, before);
    report.stopped = *reason;
    status = kRunStopped;
  } else {
    out << "run complete: " << host.commands().size() << " command lines sent\n";
  }
  // Every run that sent a creation line reached the walk, and has a summary
  // and, when it made clones, their differences.
  if (reachedWalk || status == kRunCompleted) {
    report.branch = summarizeBranch(before, host.scene(), host.commands());
    const std::optional<sim::PanelSnapshot> &panel = host.panels().lastPanel();
    const std::optional<rules::RunChoices> chosen = panel ? chosenOptions(*panel) : std::nullopt;
    const bool compared = report.branch && !report.branch->clones.empty() && chosen;
    if (compared)
      report.differences = findDifferences(options.build, *chosen, before, host.scene(), report.branch->clones);
    if (report.branch && chosen) {
      if (std::optional<std::string> warning =
              unchangedNamesWarning(*chosen, before, host.scene(), report.branch->clones)) {
        out << "warning: " << *warning << '\n';
        report.warnings.push_back({std::nullopt, *warning});
      }
      for (RigWarning &warning : rigWarnings(*chosen, before, host.scene(), *report.branch, report.differences)) {
        out << "warning: " << warning.text << '\n';
        report.warnings.push_back({std::move(warning.item), std::move(warning.text)});
      }
    }
    if (report.branch) printSummary(out, *report.branch);
    if (compared) printDifferences(out, report.differences);
  }
  if (status == kRunCompleted && request.afterRun) request.afterRun(out, before, host.scene());

  if (request.printTrees) {
    out << "\nHierarchy after the run:\n";
    printTree(out, host.scene());
  }
  out << std::flush;
  if (!request.logPath.empty() && !writeLog(request.logPath, host.commands(), err)) status = kBadUsage;
  else if (tracing && !writeFile(request.tracePath, trace.text(), "trace", err)) status = kBadUsage;
  else if (!request.outputPath.empty() && !writeFile(request.outputPath, sim::formatScene(host.scene()), "scene", err))
    status = kBadUsage;
  else if (!request.svgPath.empty() && !writePicture(request.svgPath, host.scene(), runRoles(before, host.scene()), err))
    status = kBadUsage;
  return finishReport(request, report, status, err);
}

}  // namespace cli
