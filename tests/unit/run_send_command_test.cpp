// The one way a command line reaches the host, and the dynamic update line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "naming/command_line.h"
#include "shell/dynamic_update.h"
#include "run/send_command.h"

namespace {

// A command sink that keeps every line its evaluator is handed.
class SentLines : public testing::Test {
 protected:
  static int evaluate(void *data, const char *line) {
    static_cast<std::vector<std::string> *>(data)->push_back(line);
    return 1;
  }

  std::vector<std::string> sent;
  CommandSink sink{nullptr, nullptr, &sent, nullptr, nullptr, &evaluate};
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

// An empty line is no command: what a fixed line that overflowed leaves is
// not handed over.
TEST_F(SentLines, AnEmptyLineIsNotSent) {
  const double values[] = {-1.2345678e-308, -2.2250738e-308, -1.7976931e+308};
  tarvelo::sendCommand(sink, tarvelo::FixedLine("BoneRestRotationX").reals(values, 3, 8).reals(values, 1, 8).text());
  tarvelo::sendCommand(sink, "");
  tarvelo::sendCommand(sink, tarvelo::FixedLine("BoneRestRotation").reals(values, 3, 8).text());

  EXPECT_EQ(sent, std::vector<std::string>{"BoneRestRotation -1.2345678e-308 -2.2250738e-308 -1.7976931e+308"});
}

TEST_F(SentLines, DynamicUpdateIsWrittenInDecimal) {
  for (int value : {0, 1, 9, 10, -1}) tarvelo::setDynamicUpdate(sink, value);

  EXPECT_EQ(sent, (std::vector<std::string>{"DynamicUpdate 0", "DynamicUpdate 1", "DynamicUpdate 9",
                                            "DynamicUpdate 10", "DynamicUpdate -1"}));
}

}  // namespace
