// Running the plug-in once and reporting on the run.
#include "cli/session/run_session.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "cli/options/chosen_options.h"
#include "cli/program/exit_status.h"
#include "cli/program/program_end.h"
#include "cli/report/clone_differences.h"
#include "cli/report/name_edit_warning.h"
#include "cli/report/rig_warnings.h"
#include "cli/report/run_report.h"
#include "cli/report/run_summary.h"
#include "cli/scene/tree_print.h"
#include "cli/session/panel_outcomes.h"
#include "cli/session/run_end.h"
#include "cli/session/run_outputs.h"
#include "cli/session/run_watch.h"
#include "cli/text/display_text.h"
#include "sim/files/utf8_path.h"
#include "sim/loader/loader.h"

namespace cli {

namespace {

// The plug-in library, or none when it cannot be loaded, which is said
// with every place it was looked for in.
std::unique_ptr<sim::PluginModule> loadPlugin(const RunRequest &request, std::ostream &err) {
  try {
    return std::make_unique<sim::PluginModule>(request.plugin);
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
    return nullptr;
  }
}

RunReport reportWithSceneWarnings(const RunRequest &request) {
  RunReport report;
  for (const std::string &warning : request.sceneWarnings) report.warnings.push_back({std::nullopt, warning});
  return report;
}

// The warnings of the run: the scene file's, the plug-in's and what the
// scripted user could not do in the panel, which is said here.
RunReport reportWarnings(const RunRequest &request, sim::Host &host, std::ostream &err) {
  RunReport report = reportWithSceneWarnings(request);
  for (const sim::Message &message : host.messages())
    if (message.type == sim::Message::Type::Warning) report.warnings.push_back({std::nullopt, message.text});
  for (const std::string &note : panelOutcomes(request.host, host.panels())) {
    err << "panel: " << note << '\n';
    report.warnings.push_back({std::nullopt, "panel: " + note});
  }
  return report;
}

// What the run made of the branch, for every run that reached the walk or
// went through: the warnings of a name edit that changed no name and of
// what a rigger would find later, the summary and, when it made clones,
// their differences from their sources.
void reportBranch(const RunEnd &end, const RunEvents &events, unsigned build, const ChildBones &beforeBones,
                  sim::Host &host, RunReport &report, std::ostream &out) {
  if (!events.reachedWalk() && end.status != kRunCompleted) return;
  const sim::Scene &before = beforeBones.scene();
  report.branch = summarizeBranch(beforeBones, host.scene(), host.commands());
  if (!report.branch) return;
  const std::optional<sim::PanelSnapshot> &panel = host.panels().lastPanel();
  const std::optional<rules::RunChoices> chosen = panel ? chosenOptions(*panel) : std::nullopt;
  const bool compared = !report.branch->clones.empty() && chosen;
  if (compared) report.differences = findDifferences(build, *chosen, before, host.scene(), report.branch->clones);
  if (chosen) {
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
  printSummary(out, *report.branch);
  if (compared) printDifferences(out, report.differences);
}

void printHierarchy(std::ostream &out, const char *title, const sim::Scene &scene) {
  out << title << '\n';
  printTree(out, scene);
}

}  // namespace

int runSession(RunRequest request, std::ostream &out, std::ostream &err) {
  // Load.
  const std::unique_ptr<sim::PluginModule> module = loadPlugin(request, err);
  if (!module) {
    RunReport report = reportWithSceneWarnings(request);
    report.stopped = "the plug-in could not be loaded";
    return writeOutputs(request, RunResults{}, report, kPluginFailed, err);
  }
  if (request.printTrees) {
    printHierarchy(out, "Hierarchy before the run:", request.scene);
    out << '\n';
  }

  // Observe.  The scene as read stays for the report; the host runs on a
  // copy with room for a clone of every bone of the branch, so that the
  // run's new items move none of the items that were there.
  auto kept = std::make_unique<const sim::Scene>(std::move(request.scene));
  const sim::Scene &before = *kept;
  const ChildBones beforeBones(before);
  const sim::Item *root = before.selection.empty() ? nullptr : before.find(before.selection.back());
  const std::size_t branchBones = root != nullptr ? branchBoneCount(beforeBones, *root) : 0;
  RunWatch watch(branchBones, request.quiet, !request.tracePath.empty(), request.host.build, out, err);
  auto live = std::make_unique<sim::Host>(copyWithRoom(before, branchBones), watch.guarded(request.host));
  sim::Host &host = *live;
  watch.watch(host);

  // Run.
  const std::int32_t activation = module->run(host.global(), host.commandSink());
  watch.finish();

  // Classify the end, and report.
  RunReport report = reportWarnings(request, host, err);
  const RunEnd end = classifyEnd(activation, host.unexpectedCalls(), watch.events(), host.panels(),
                                 messageEncoding(request.host.build));
  tellEnd(end, host.unexpectedCalls(), host.commands().size(), before, out, err);
  report.stopped = end.stopped;
  reportBranch(end, watch.events(), request.host.build, beforeBones, host, report, out);
  if (end.status == kRunCompleted && request.afterRun) request.afterRun(out, before, host.scene());
  if (request.printTrees) {
    out << '\n';
    printHierarchy(out, "Hierarchy after the run:", host.scene());
  }
  out << std::flush;

  // Write the outputs.
  const int status =
      writeOutputs(request, {&host.commands(), watch.trace(), &before, &host.scene()}, report, end.status, err);
  if (request.endsProgram) {
    leaveToProgramEnd(std::move(live));
    leaveToProgramEnd(std::move(kept));
  }
  return status;
}

}  // namespace cli
