// tarvelo convert as a user meets it: what it says on standard error, its
// exit status and the file it writes.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/commands/commands.h"
#include "support/file_contents.h"
#include "support/test_folder.h"

namespace {

// What the user gets back from one call: the exit status and the text on standard error.
struct Said {
  int status;
  std::string err;
};

// Catches what the command writes through std::cerr by lending that stream another buffer for the
// length of the call.
Said convert(const cli::ConvertOptions &options) {
  std::ostringstream err;
  std::streambuf *const was = std::cerr.rdbuf(err.rdbuf());
  const int status = cli::convertCommand(options);
  // The old buffer must be back before `err` goes out of scope, or std::cerr would write into a
  // destroyed one.
  std::cerr.rdbuf(was);
  return {status, err.str()};
}

TEST(ConvertCommand, AVersionForJsonIsNotedAndTheFileWritten) {
  const std::filesystem::path folder = testfiles::freshTestFolder("cli_convert_");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // converted.
  std::ofstream(folder / "rig.lws", std::ios::binary) << "LWSC\n5\n\nAddNullObject 10000000 Rig\n";
  cli::ConvertOptions options;
  options.inputPath = (folder / "rig.lws").string();
  options.outputPath = (folder / "rig.json").string();
  options.layoutVersion = 3;
  const Said said = convert(options);
  EXPECT_EQ(said.status, 0);
  EXPECT_EQ(said.err, "tarvelo: note: --lws-version 3 does nothing here: OUT is written as JSON, since its name does not "
                      "end in .lws\n");
  // The Layout text is carried inside the JSON.
  EXPECT_NE(testfiles::contents(folder / "rig.json").find("AddNullObject 10000000 Rig"), std::string::npos);
  std::filesystem::remove_all(folder);
}

// The input is a readable fixture, so the missing output folder alone causes status 2.
TEST(ConvertCommand, AnOutputThatCannotBeWrittenIsNamedOut) {
  cli::ConvertOptions options;
  options.inputPath = std::string(TARVELO_LAYOUT_FIXTURES) + "/rig-v5.lws";
  options.outputPath = "no-such-folder/rig.lws";
  const Said said = convert(options);
  EXPECT_EQ(said.status, 2);
  EXPECT_EQ(said.err, "tarvelo: OUT no-such-folder/rig.lws: its folder no-such-folder does not exist\n");
}

}  // namespace
