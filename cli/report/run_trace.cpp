// The lines of a trace.  Texts are shown as displayText shows them (message
// texts read in the encoding of the host's build), so that a call stays on
// its line; numbers are the shortest decimal text that reads
// back as the same double; pointers handed over (user data, handlers) are
// shown only as given or null, since their values differ from run to run.
#include "cli/report/run_trace.h"

#include <array>
#include <charconv>
#include <string_view>

#include "cli/text/display_text.h"
#include "contract/channel_axes.h"
#include "cli/text/message_kind.h"
#include "cli/scene/tree_print.h"

namespace cli {

namespace {

// A reference, not a copy, so that the range test and the lookup in axis use one table.
constexpr const auto &kAxes = tarvelo::axisNames;

// The default suits names and command lines; message() passes messages_ instead, as those texts
// come in the host build's encoding.
std::string quoted(std::string_view text, TextEncoding encoding = TextEncoding::Utf8) {
  return "\"" + displayText(text, encoding) + "\"";
}

std::string number(double value) {
  // The longest shortest form of a double, such as -2.2250738585072014e-308, takes 24 characters,
  // so 32 cannot run out and done.ec needs no test. to_chars writes no terminating null, hence the
  // string is built from the two pointers.
  std::array<char, 32> text{};
  auto done = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), done.ptr);
}

std::string axis(int channel) {
  // An index outside the table is written as its number, so that -1 gives "channel -1" instead of
  // reading past the names.
  return channel >= 0 && channel < static_cast<int>(kAxes.size()) ? std::string(kAxes[channel])
                                                                   : "channel " + std::to_string(channel);
}

// A list that was not given and one given empty stay apart: " (no list)" against " []". Two
// entries give ["A", "B"]. The text brings its own leading blank, as do those of describe and
// value, so callers join them directly.
std::string list(const sim::DescriptionCopy &description) {
  if (!description.listGiven) return " (no list)";
  std::string text = " [";
  for (std::size_t i = 0; i < description.list.size(); ++i) text += (i == 0 ? "" : ", ") + quoted(description.list[i]);
  return text + "]";
}

std::string describe(const sim::DescriptionCopy &description) {
  switch (description.kind) {
    case CONTROL_DESC_CHOICE:
      return " choice" + list(description) + " vertical " + std::to_string(description.vertical);
    case CONTROL_DESC_STRING:
      return " string width " + std::to_string(description.width);
    case CONTROL_DESC_TEXT:
      return " text" + list(description);
    default:
      return " description of kind " + std::to_string(description.kind);
  }
}

std::string value(const sim::PanelCall &call) {
  // The kind is tested first, so a string is written as text whatever pointer holds. The length is
  // the one recorded with the call, not counted from the text. Of the other kinds, a null pointer
  // falls through to the integer.
  if (call.valueKind == CONTROL_VALUE_STRING)
    return " text " + quoted(call.text) + " length " + std::to_string(call.length);
  if (call.pointer != nullptr) return " a pointer";
  return " integer " + std::to_string(call.integer);
}

// Gives the bare line; catchUpPanels adds the "panel " prefix and the line end.
std::string panelLine(const sim::PanelCall &call) {
  using Kind = sim::PanelCall::Kind;
  const std::string control = " #" + std::to_string(call.control);
  switch (call.kind) {
    case Kind::CreatePanel:
      return "createPanel " + quoted(call.text);
    case Kind::AddControl:
      return "addControl" + control + ' ' + call.type + " label " + quoted(call.label) + describe(call.description);
    case Kind::SetControlAttribute:
      return "setControlAttribute" + control + " code " + std::to_string(call.code) + value(call);
    case Kind::GetControlAttribute:
      return "getControlAttribute" + control + " code " + std::to_string(call.code) + " gave" + value(call);
    case Kind::DrawControl:
      return "drawControl" + control + " mode " + std::to_string(call.code);
    case Kind::SetPanelAttribute:
      // The parentheses keep the conditional one operand, since + binds tighter than ?:.
      return "setPanelAttribute tag " + std::to_string(call.code) +
             (call.pointer != nullptr ? std::string(" a pointer") : " integer " + std::to_string(call.integer));
    case Kind::OpenPanel:
      return "openPanel flags " + std::to_string(call.code);
    case Kind::OpenHandlerReturned:
      return "the open handler returned";
    case Kind::OpenPanelReturned:
      return "openPanel returned " + std::to_string(call.integer);
    case Kind::DestroyPanel:
      // Leaves the switch for the shared return below. A kind added without a case of its own
      // would also be written as destroyPanel.
      break;
  }
  return "destroyPanel";
}

}  // namespace

void RunTrace::catchUpPanels() {
  const std::vector<sim::PanelCall> &calls = panels_.calls();
  // panelCallsTaken_ is the index of the first call not yet in the trace and outlives this call:
  // with 3 taken and 5 logged, calls 3 and 4 are added. This relies on the log only growing at its
  // end.
  for (; panelCallsTaken_ < calls.size(); ++panelCallsTaken_) text_ += "panel " + panelLine(calls[panelCallsTaken_]) + '\n';
}

void RunTrace::service(const sim::ServiceCall &call) {
  catchUpPanels();
  using Kind = sim::ServiceCall::Kind;
  switch (call.kind) {
    case Kind::Request:
      text_ += "service " + quoted(call.name) + (call.given ? " given" : " missing");
      break;
    case Kind::CreateKey:
    case Kind::SetKeyValue:
      // Both kinds carry the same fields and share one format. A refused write still shows its
      // time and value, so the trace tells what was attempted.
      text_ += std::string(call.kind == Kind::CreateKey ? "createKey " : "setKeyValue ") + itemIdText(call.item) +
               ' ' + axis(call.channel) + " at " + number(call.time) + " value " + number(call.value) +
               (call.given ? "" : " refused");
      break;
    case Kind::SetItemColor:
      text_ += "setItemColor " + itemIdText(call.item) + ' ' + std::to_string(call.color) + (call.given ? "" : " refused");
      break;
    case Kind::Unexpected:
      text_ += "unexpected call " + quoted(call.name);
      break;
  }
  // Ends the line for every kind; the cases above append no line end themselves.
  text_ += '\n';
}

void RunTrace::command(const sim::CommandRecord &record) {
  catchUpPanels();
  text_ += "command " + quoted(record.line) + (record.accepted ? " accepted" : " rejected: " + displayText(record.error)) + '\n';
}

void RunTrace::message(const sim::Message &message) {
  catchUpPanels();
  // Only a question has its title and answer written, so it is finished here and returns before
  // the common form.
  if (message.type == sim::Message::Type::Question) {
    text_ += "question " + quoted(message.title, messages_) + ' ' + quoted(message.text, messages_) +
             (message.second.empty() ? "" : ' ' + quoted(message.second, messages_)) + " answered " +
             (message.answer ? "yes" : "no") + '\n';
    return;
  }
  text_ += std::string("message ") + messageKind(message.type) + ' ' + quoted(message.text, messages_) +
           (message.second.empty() ? "" : ' ' + quoted(message.second, messages_)) + '\n';
}

// Needed before text() is read, since nothing else picks up panel calls that follow the last
// service, command or message. Calling it again without new panel calls adds nothing.
void RunTrace::finish() { catchUpPanels(); }

}  // namespace cli
