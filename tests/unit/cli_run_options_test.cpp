// The options of `tarvelo run` as CLI11 reads them: numbers in decimal
// whatever their leading zeros, empty texts refused, and every refusal
// shown without a raw control character.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/options/run_options.h"
#include "cli/options/usage_message.h"

namespace {

// Parses `tarvelo run SCENE ARGS...`; gives what CLI11 printed for a
// refusal (empty when it took the line) and fills `options`.
std::string parseRun(std::vector<std::string> args, cli::RunOptions &options) {
  // A new parser is built for each call, so nothing parsed earlier can carry over. Its options
  // write into the caller's `options`, which a test reads after the call.
  CLI::App app{"test", "tarvelo"};
  // Shapes the text that exit() prints below, so the refusals are seen through the same message
  // function that the tests are about.
  app.failure_message(cli::usageMessage);
  CLI::App *run = app.add_subcommand("run");
  run->add_option("SCENE", options.scenePath)->required();
  cli::addRunOptions(*run, options);
  cli::addOutputOptions(*run, options);
  // CLI11 takes the first argument as the program's name, and SCENE is required; the case's own
  // arguments follow these three.
  args.insert(args.begin(), {"tarvelo", "run", "scene.json"});
  // The pointers refer to the strings in `args`, so they are gathered only after the insert, which
  // may move those strings, and `args` stays untouched until the parse is over.
  std::vector<char *> argv;
  for (std::string &arg : args) argv.push_back(arg.data());
  std::ostringstream out, err;
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError &error) {
    // exit() writes the message to one of the two streams and returns a code without ending the
    // process. Both streams are joined below, so text on either counts as a refusal.
    app.exit(error, out, err);
  }
  return out.str() + err.str();
}

struct Numbers {
  std::vector<std::string> args;
  unsigned build;
  std::vector<std::uint16_t> keys;
};

void PrintTo(const Numbers &n, std::ostream *os) {
  for (const std::string &arg : n.args) *os << arg << ' ';
}

class DecimalNumbers : public testing::TestWithParam<Numbers> {};

// An empty result from parseRun means that the line was accepted. The build is asserted to be
// present before it is dereferenced.
TEST_P(DecimalNumbers, AreReadInDecimal) {
  cli::RunOptions options;
  EXPECT_EQ(parseRun(GetParam().args, options), "");
  ASSERT_TRUE(options.build.has_value());
  EXPECT_EQ(*options.build, GetParam().build);
  EXPECT_EQ(options.keys, GetParam().keys);
}

// Read as octal, 02000 would be 1024 and 015 would be 13; here they are 2000 and 15. A long run of
// zeros before 4095 does not overflow. The last case shows that repeated --keys add up and that
// numbers and names mix: 8, then 9 and q, give 8, 9, 113.
INSTANTIATE_TEST_SUITE_P(
    LeadingZeros, DecimalNumbers,
    testing::Values(Numbers{{"--build", "02000", "--keys", "015"}, 2000, {15}},
                    Numbers{{"--build", "0", "--keys", "0,00,010,0049"}, 0, {0, 0, 10, 49}},
                    Numbers{{"--build", "0000000000000000000000000004095", "--keys", "65535"}, 4095, {65535}},
                    Numbers{{"--build=1540", "--keys", "8", "--keys", "09,q"}, 1540, {8, 9, 113}}));

// Seconds in decimal, leading zeros and all; the words for non-finite
// values pass here and are refused by the run, which names them.
TEST(DecimalSeconds, AreReadAsWritten) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"007.5", 7.5}, {"-0.25", -0.25}, {"+1e2", 100.0}, {".5", 0.5}, {"3.", 3.0}, {"2E-1", 0.2}};
  for (const auto &[text, seconds] : cases) {
    // New options for each text, so a value left by the case before cannot hide one that was not
    // read.
    cli::RunOptions options;
    EXPECT_EQ(parseRun({"--time", text}, options), "") << text;
    ASSERT_TRUE(options.time.has_value()) << text;
    EXPECT_EQ(*options.time, seconds) << text;
  }
  cli::RunOptions options;
  // Only the acceptance is checked; comparing the value would fail in any case, as NaN is not
  // equal to itself.
  EXPECT_EQ(parseRun({"--time", "NaN"}, options), "");
}

struct Refused {
  std::vector<std::string> args;
  const char *message;  // the first line CLI11 prints
};

void PrintTo(const Refused &r, std::ostream *os) { *os << r.message; }

class RefusedOptions : public testing::TestWithParam<Refused> {};

// The second line is the same for every refusal and is added here. The whole output is compared,
// so no raw control character can slip in beside the expected text.
TEST_P(RefusedOptions, AreRefusedWithTheirTextEscaped) {
  cli::RunOptions options;
  EXPECT_EQ(parseRun(GetParam().args, options),
            std::string(GetParam().message) + "\nRun with --help for more information.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedOptions,
    testing::Values(
        Refused{{"--build", "0x10"}, "--build: expected a whole number in decimal digits, got \"0x10\""},
        Refused{{"--build", "-1"}, "--build: expected a whole number in decimal digits, got \"-1\""},
        Refused{{"--build", "+5"}, "--build: expected a whole number in decimal digits, got \"+5\""},
        Refused{{"--build", "04096"}, "--build: Value 4096 not in range 0 to 4095"},
        Refused{{"--build", "\x1b[2J"}, "--build: expected a whole number in decimal digits, got \"\\x1B[2J\""},
        Refused{{"--keys", "1x"}, "--keys: expected a whole number in decimal digits, got \"1x\""},
        Refused{{"--keys", "065536"}, "--keys: Value 65536 not in range 0 to 65535"},
        Refused{{"--keys", "1e3"}, "--keys: expected a whole number in decimal digits, got \"1e3\""},
        Refused{{"--time", ""}, "--time: expected a number of seconds, got an empty text"},
        Refused{{"--time", "0x10"}, "--time: expected a number of seconds in decimal, got \"0x10\""},
        Refused{{"--time", "1 "}, "--time: expected a number of seconds in decimal, got \"1 \""},
        Refused{{"--time", "."}, "--time: expected a number of seconds in decimal, got \".\""},
        Refused{{"--time", "2e"}, "--time: expected a number of seconds in decimal, got \"2e\""},
        Refused{{"--mode", "\x1b[31mred\n"}, "--mode: \\x1B[31mred\\n not in {mirror,clone}"},
        Refused{{"--icon-scale", "\xc2\x9b" "2J"}, "--icon-scale: \\u009B2J not in {default,length}"},
        Refused{{"--plugin", ""}, "--plugin: expected the path of the plug-in library, got an empty text"},
        Refused{{"\x1b]0;title\x07"}, "The following argument was not expected: \\x1B]0;title\\x07"}));

}  // namespace
