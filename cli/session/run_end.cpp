// The end of a run, made from what it showed, and said.
#include "cli/session/run_end.h"

#include <string_view>

#include "cli/options/host_questions.h"
#include "cli/report/run_summary.h"
#include "cli/text/message_kind.h"
#include "contract/message_texts.h"

namespace cli {

namespace {

// Why the run did not reach its end, or nothing when it did.
std::optional<std::string> stopReason(const RunEvents &events, const sim::PanelHost &panels, TextEncoding encoding) {
  // The first cause that applies is the one reported, so the order matters: a shown message
  // outranks a refused question, then a cancelled panel, then a missing RefreshNow.
  if (const std::optional<sim::Message> &message = events.lastShown()) {
    return std::string("the plug-in showed the ") + messageKind(message->type) + " \"" +
           displayText(message->text, encoding) + "\"";
  }
  if (const std::optional<sim::Message> &question = events.firstRefused()) {
    const std::string_view english = englishFor(question->text, encoding);
    return "the question \"" + displayText(question->text, encoding) + "\"" +
           (english.empty() ? std::string() : " (" + std::string(english) + ")") + " was answered no";
  }
  // One session that was not accepted is enough, even when others were.
  for (const sim::PanelSession &session : panels.sessions()) {
    if (!session.accepted) return std::string("the options panel was cancelled");
  }
  // Tested last because it is the least specific: placed earlier, it would hide the actual cause
  // whenever a message, a refusal or a cancelled panel also left the run without its RefreshNow.
  if (!events.sentRefresh()) return std::string("the plug-in ended the run before its end");
  return std::nullopt;
}

// Bone leaves the switch and shares the final return with any value outside the enumerators, so
// the result is never null.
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
  // Hints are chosen by comparing the whole text with the contract's constants; a message with any
  // other text gets no hint. For kOnlyForBone both ends of the selection matter: with a bone first
  // and a light last, the hint names the light as the last item; with a light first, it names that
  // light, whatever comes last.
  if (message.text == tarvelo::kOnlyForBone) {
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
  } else if (message.text == tarvelo::kEmptyEditText) {
    err << "hint: a name edit was chosen without its text; give it with --prefix, --suffix or --replace TEXT\n";
  } else if (message.text == tarvelo::kCloneError) {
    err << "hint: the plug-in did not find the clone of the root source after making it; the summary says why\n";
  }
}

}  // namespace

void RunEvents::command(const sim::CommandRecord &record) {
  // Both flags stay set once set, but they differ in what they need: a creation line counts even
  // when it was not accepted, while RefreshNow counts only when it was.
  if (!reachedWalk_ && isCreationLine(record.line)) reachedWalk_ = true;
  if (record.accepted && std::string_view(record.line) == "RefreshNow") sentRefresh_ = true;
}

void RunEvents::message(const sim::Message &message) {
  if (message.type != sim::Message::Type::Question) {
    // Each shown message replaces the one before, whereas a refused question is kept from the
    // first on.
    lastShown_ = message;
  } else if (!message.answer && !firstRefused_) {
    firstRefused_ = message;
  }
}

RunEnd classifyEnd(std::int32_t activation, const std::vector<std::string> &unexpectedCalls, const RunEvents &events,
                   const sim::PanelHost &panels, TextEncoding encoding) {
  // Failures are decided before stops, so a nonzero activation is reported as such even when a
  // message was also shown.
  if (activation != 0) return {kPluginFailed, "the plug-in's activation returned " + std::to_string(activation), {}};
  // No reason is stored here, since tellEnd prints a line for each unexpected call itself.
  if (!unexpectedCalls.empty()) return {kPluginFailed, std::nullopt, {}};
  // The message stays empty when a question, the panel or a missing RefreshNow stopped the run,
  // and then no hint follows. When it is set, it is also the reason, as stopReason looks at it
  // first.
  if (std::optional<std::string> reason = stopReason(events, panels, encoding))
    return {kRunStopped, std::move(reason), events.lastShown()};
  return {};
}

void tellEnd(const RunEnd &end, const std::vector<std::string> &unexpectedCalls, std::size_t commandLines,
             const sim::Scene &before, std::ostream &out, std::ostream &err) {
  // Layout would have run a function the plug-in does not mean to call:
  // said whatever else the run did.
  for (const std::string &slot : unexpectedCalls)
    err << "run failed: the plug-in called the host's " << displayText(slot) << ", which it has no business calling\n";
  switch (end.status) {
    case kPluginFailed:
      // Empty when unexpected calls alone made the run fail; the loop above has then already said
      // why.
      if (end.stopped) err << "run failed: " << *end.stopped << '\n';
      break;
    case kRunStopped:
      err << "run stopped: " << end.stopped.value_or("") << '\n';
      if (end.message) printHint(err, *end.message, before);
      break;
    case kRunCompleted:
      out << "run complete: " << commandLines << " command lines sent\n";
      break;
    // classifyEnd does not give this status; the case keeps the switch complete, and nothing is
    // printed for it.
    case kBadUsage:
      break;
  }
}

}  // namespace cli
