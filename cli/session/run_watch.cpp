// Watching a run as it goes.
#include "cli/session/run_watch.h"

#include "cli/program/terminal.h"
#include "cli/report/run_summary.h"
#include "cli/text/message_kind.h"

namespace cli {

namespace {

void printMessage(std::ostream &out, const sim::Message &message, TextEncoding encoding) {
  if (message.type == sim::Message::Type::Question) return;  // the answerer prints questions as they are asked
  out << messageKind(message.type) << ": " << displayText(message.text, encoding) << '\n';
  if (!message.second.empty()) out << "  " << displayText(message.second, encoding) << '\n';
}

// trace() returns a reference, so a run without a trace needs a string that outlives the call.
const std::string kNoTrace;

}  // namespace

// Members are initialised in the order the class declares them, so terminal_ is set before
// progress_ and linesOnTerminal_ read it.
RunWatch::RunWatch(std::size_t branchBones, bool quiet, bool tracing, unsigned build, std::ostream &out,
                   std::ostream &err)
    : out_(out),
      err_(err),
      quiet_(quiet),
      tracing_(tracing),
      messages_(messageEncoding(build)),
      terminal_(standardErrorIsTerminal()),
      progress_(err, terminal_, branchBones),
      linesOnTerminal_(terminal_ && !quiet && standardOutputIsTerminal()) {}

sim::HostOptions RunWatch::guarded(sim::HostOptions options) {
  if (options.answerQuestion) {
    // The wrapper keeps its own copy of the answerer and captures this watch, which must outlive
    // the options' use. When the answerer throws, the host gets false and finish() throws the
    // exception later.
    options.answerQuestion = [this, answer = options.answerQuestion](const sim::Message &question) {
      bool given = false;
      guard([&] { given = answer(question); });
      return given;
    };
  }
  return options;
}

void RunWatch::watch(sim::Host &host) {
  if (tracing_) trace_.emplace(host.panels(), messages_);
  host.onCommand = [this](const sim::CommandRecord &record) {
    guard([&] {
      // The event is recorded first, so an exception while drawing, tracing or printing cannot
      // lose it.
      events_.command(record);
      // The progress line is drawn on a terminal only, and counts for it alone.
      if (terminal_ && record.accepted && isCreationLine(record.line)) progress_.boneCloned();
      if (trace_) trace_->command(record);
      // Quiet drops only the printed line; the events, progress and trace above have already been
      // updated.
      if (quiet_) return;
      if (linesOnTerminal_) progress_.erase();
      out_ << "> " << displayText(record.line);
      if (!record.accepted) out_ << "    [rejected: " << displayText(record.error) << "]";
      out_ << '\n';
    });
  };
  host.onMessage = [this](const sim::Message &message) {
    guard([&] {
      events_.message(message);
      progress_.erase();
      printMessage(err_, message, messages_);
      if (trace_) trace_->message(message);
    });
  };
  if (trace_) {
    host.onServiceCall = [this](const sim::ServiceCall &call) { guard([&] { trace_->service(call); }); };
  }
}

void RunWatch::finish() {
  progress_.erase();
  // The progress line is erased before this, so it is gone even when a kept exception leaves here;
  // the trace is then not finished.
  if (failure_) std::rethrow_exception(failure_);
  if (trace_) trace_->finish();
  out_ << std::flush;
}

const std::string &RunWatch::trace() const { return trace_ ? trace_->text() : kNoTrace; }

}  // namespace cli
