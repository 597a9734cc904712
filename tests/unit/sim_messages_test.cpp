// The simulated host's message service: messages are recorded as shown,
// questions answered from the host's settings.
#include <gtest/gtest.h>

#include "host/message_service.h"
#include "sim_rig.h"

namespace {

using Type = sim::Message::Type;

// Sends messages and questions through the host's message service and checks what the host records
// and reports. Both go into one list in the order of the calls, and onMessage gets the same
// record. A question goes first to the answerQuestion setting; its answer is in the record by the
// time onMessage sees it and comes back from askYesNo as 1 or 0.
TEST(Messages, AreRecordedAndReportedInOrder) {
  sim::Host host(sim::Scene{}, {});
  std::vector<std::string> reported;
  host.onMessage = [&](const sim::Message &m) { reported.push_back(m.text); };
  auto *messages = simtest::service<MessageService>(host, SERVICE_MESSAGES);
  messages->showInfo("only for Bone", nullptr);
  messages->showError("memErr", "second line");
  messages->showWarning("string was empty", nullptr);
  ASSERT_EQ(host.messages().size(), 3u);
  EXPECT_EQ(host.messages()[0].type, Type::Info);
  // A null second line is recorded as an empty string, so readers of the record need no null
  // check.
  EXPECT_EQ(host.messages()[0].second, "");
  EXPECT_EQ(host.messages()[1].type, Type::Error);
  EXPECT_EQ(host.messages()[1].second, "second line");
  EXPECT_EQ(host.messages()[2].type, Type::Warning);
  EXPECT_EQ(reported, (std::vector<std::string>{"only for Bone", "memErr", "string was empty"}));
}

TEST(Messages, AQuestionIsAnsweredNoWithoutASetting) {
  sim::Host host(sim::Scene{}, {});
  auto *messages = simtest::service<MessageService>(host, SERVICE_MESSAGES);
  EXPECT_EQ(messages->askYesNo("Title", "Go on?", nullptr), 0);
  // The question is recorded even though nothing was there to answer it.
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].type, Type::Question);
  EXPECT_FALSE(host.messages()[0].answer);
}

TEST(Messages, AQuestionIsAnsweredByTheSettingAndTheAnswerKept) {
  sim::HostOptions options;
  std::vector<std::string> asked;
  options.answerQuestion = [&](const sim::Message &q) {
    asked.push_back(q.title + "|" + q.text + "|" + q.second);
    // The answer depends on the second line, so the two questions below get different answers from
    // one setting. The null passed with the second question arrives here as an empty string.
    return q.second == "yes please";
  };
  sim::Host host(sim::Scene{}, options);
  bool reportedAnswer = false;
  host.onMessage = [&](const sim::Message &m) { reportedAnswer = m.answer; };
  auto *messages = simtest::service<MessageService>(host, SERVICE_MESSAGES);
  EXPECT_EQ(messages->askYesNo("T", "first", "yes please"), 1);
  // Has to be read before the next question, whose answer overwrites it with false.
  EXPECT_TRUE(reportedAnswer);
  EXPECT_EQ(messages->askYesNo("T", "second", nullptr), 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"T|first|yes please", "T|second|"}));
  EXPECT_TRUE(host.messages()[0].answer);
  EXPECT_FALSE(host.messages()[1].answer);
  EXPECT_EQ(host.messages()[0].title, "T");
}

}  // namespace
