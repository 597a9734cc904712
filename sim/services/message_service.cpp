// "Info Messages 2": messages are recorded as shown; questions are
// answered by the host's answerQuestion setting, no when it is unset.
#include "sim/services/host_state.h"
#include "sim/services/services.h"
#include "sim/slots/unexpected_call.h"

namespace sim {

namespace {

// A std::string must not be built from a null pointer, so a missing text becomes an empty one.
std::string textOf(const char *text) { return text == nullptr ? std::string() : std::string(text); }

void show(Message message) {
  HostState &host = currentHost();
  host.messages.push_back(std::move(message));
  // Runs after the message is stored and receives the stored element, since the parameter has been
  // moved from by then.
  if (host.events.onMessage) host.events.onMessage(host.messages.back());
}

void showMessage(Message::Type type, const char *text, const char *second) {
  Message message;
  message.type = type;
  message.text = textOf(text);
  message.second = textOf(second);
  show(std::move(message));
}

void showInfo(const char *text, const char *second) { showMessage(Message::Type::Info, text, second); }
void showError(const char *text, const char *second) { showMessage(Message::Type::Error, text, second); }
void showWarning(const char *text, const char *second) { showMessage(Message::Type::Warning, text, second); }

int askYesNo(const char *title, const char *text, const char *second) {
  HostState &host = currentHost();
  Message question;
  question.type = Message::Type::Question;
  question.title = textOf(title);
  question.text = textOf(text);
  question.second = textOf(second);
  // The setting sees the question with its title and texts filled in. Its answer is stored before
  // show runs, so that both the recorded message and onMessage carry it.
  question.answer = host.options.answerQuestion ? host.options.answerQuestion(question) : false;
  // Copied out first because the question is moved into the host's list on the next line.
  bool answer = question.answer;
  show(std::move(question));
  return answer ? 1 : 0;
}

// The slots left to Unexpected report the call and return zero, without adding anything to the
// host's messages.
MessageService gMessages = {
    .showInfo = showInfo,
    .showError = showError,
    .showWarning = showWarning,
    .okCancel = Unexpected<"Info Messages 2: okCancel">{},
    .askYesNo = askYesNo,
    .yesNoCancel = Unexpected<"Info Messages 2: yesNoCan">{},
    .yesNoAll = Unexpected<"Info Messages 2: yesNoAll">{},
};

}  // namespace

MessageService *messageService() { return &gMessages; }

}  // namespace sim
