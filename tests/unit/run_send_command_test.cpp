// The one way a command line reaches the host, and the dynamic update line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/dynamic_update.h"
#include "shell/send_command.h"

namespace {

// A command sink that keeps every line its evaluator is handed.
class SentLines : public testing::Test {
 protected:
  static int evaluate(void *data, const char *line) {
    static_cast<std::vector<std::string> *>(data)->push_back(line);
    return 1;
  }

  std::vector<std::string> sent;
  CommandSink sink{&sent, &evaluate};
};

// A line break would make the host read a second command: such a line is
// not handed over at all.
TEST_F(SentLines, ALineWithABreakIsNotSent) {
  tarvelo::sendCommand(sink, "Rename Arm\nRefreshNow");
  tarvelo::sendCommand(sink, "Rename Arm\rRefreshNow");
  tarvelo::sendCommand(sink, "Rename Arm_R\n");
  tarvelo::sendCommand(sink, "Rename Arm_R (left)");

  EXPECT_EQ(sent, std::vector<std::string>{"Rename Arm_R (left)"});
}

TEST_F(SentLines, DynamicUpdateIsWrittenInDecimal) {
  for (int value : {0, 1, 9, 10, -1}) tarvelo::setDynamicUpdate(sink, value);

  EXPECT_EQ(sent, (std::vector<std::string>{"DynamicUpdate 0", "DynamicUpdate 1", "DynamicUpdate 9",
                                            "DynamicUpdate 10", "DynamicUpdate -1"}));
}

}  // namespace
