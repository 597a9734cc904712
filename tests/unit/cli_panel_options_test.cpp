// tarvelo's side of the options panel: its table of keys matches the keys
// the plug-in answers, and options that meet in the panel are refused or
// noted.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/options/option_checks.h"
#include "cli/options/panel_keys.h"
#include "run_support.h"

namespace {

// What the plug-in's key handler gives for the code, pressed in a panel
// that is then cancelled.
int keyResult(std::uint16_t code) {
  // The host starts from a fresh rig with default choices, so a result depends on the code alone
  // and not on keys pressed by an earlier call.
  sim::HostOptions options = run_test::hostOptions(run_test::Choices{});
  // The press goes behind whatever the host options already script, which is why its outcome is
  // read below as the last one.
  options.panelScript.actions.push_back(run_test::press(code));
  options.panelScript.cancel = true;
  sim::Host host(run_test::Rig().scene, options);
  // The exit status is left aside here, since the panel is cancelled and only the key's own
  // outcome counts. The at(0) below throws if the run opened no panel, so a missing panel fails
  // the test instead of passing as result 0.
  run_test::runServer(host);
  return host.panels().sessions().at(0).outcomes.back().keyResult;
}

// Compares the table and the plug-in in both directions: a listed code must give 1 and an unlisted
// one 0. Each code takes a complete run of the plug-in, 301 in all.
TEST(PanelKeyTable, NamesExactlyTheKeysThePlugInAnswers) {
  // Has to reach the highest code in the table. A new row above 300 would not be pressed by the
  // first loop, and the second loop fails in that case to say that this limit must grow.
  constexpr unsigned kHighestCode = 300;
  for (unsigned code = 0; code <= kHighestCode; ++code) {
    const bool listed = cli::findPanelKey(static_cast<std::uint16_t>(code)) != nullptr;
    EXPECT_EQ(keyResult(static_cast<std::uint16_t>(code)), listed ? 1 : 0) << "key code " << code;
  }
  // Every row is found by its code (no code has two rows) and was among
  // the codes pressed above.
  for (const cli::PanelKey &key : cli::panelKeys()) {
    // Compares addresses, so the lookup must return the row inside the table that panelKeys()
    // gives, not a copy of it. With two rows for one code, at least one of them would not be found
    // at its own address.
    EXPECT_EQ(cli::findPanelKey(key.code), &key) << key.code;
    EXPECT_LE(key.code, kHighestCode);
  }
}

TEST(PanelKeyTable, HelpShowsEveryCode) {
  const std::string help = cli::panelKeysHelp();
  // These two literals also pin the columns: the code is padded to five characters and the key's
  // name to eight, as in "13   " and "return  ".
  EXPECT_NE(help.find("\n  13   return  closes the panel (taken as OK)\n"), std::string::npos) << help;
  EXPECT_NE(help.find("\n  113  q       toggles \"Act Mode\" between \"X Mirror\" and \"StdClone\" (--mode)\n"),
            std::string::npos)
      << help;
  // The line break and indent before the code and the space after it make the match a whole
  // number: a search for 10 would not be satisfied by the line of 100.
  for (const cli::PanelKey &key : cli::panelKeys())
    EXPECT_NE(help.find("\n  " + std::to_string(key.code) + ' '), std::string::npos) << key.code;
}

// --keys takes the names that the table writes, as their codes; the digit
// keys go by code only, and names are in lower case.
TEST(PanelKeyTable, NamesAreTheirKeysCodes) {
  for (const cli::PanelKey &key : cli::panelKeys()) {
    // A digit is already a number for --keys: "1" means code 1, while the key 1 has code 49. The
    // lookup by name therefore must give nothing for these rows. front() needs each row to have a
    // name that is not empty.
    if (key.key.front() >= '0' && key.key.front() <= '9') {
      EXPECT_EQ(cli::panelKeyCode(key.key), std::nullopt) << key.key;
    } else {
      EXPECT_EQ(cli::panelKeyCode(key.key), key.code) << key.key;
    }
  }
  EXPECT_EQ(cli::panelKeyCode("Q"), std::nullopt);
  EXPECT_EQ(cli::panelKeyCode("TAB"), std::nullopt);
  EXPECT_EQ(cli::panelKeyCode(""), std::nullopt);
  // The list runs in ascending order of codes and is compared whole, so a new row in the table
  // needs its entry here too.
  EXPECT_EQ(cli::panelKeysList(),
            "9 (tab), 13 (return), 49 (the key 1), 50 (the key 2), 51 (the key 3), 52 (the key 4), 100 (d), 101 (e), "
            "113 (q), 115 (s), 119 (w)");
}

// One set of options with the exact messages it must bring. Refusals and notes are kept apart, and
// an empty list means that no such message may appear.
struct Combination {
  const char *name;
  cli::RunOptions options;
  std::vector<std::string> refusals;
  std::vector<std::string> notes;
};

// googletest finds this by argument lookup and prints the case's name on a failure; without it the
// struct would be shown as raw bytes.
void PrintTo(const Combination &c, std::ostream *os) { *os << c.name; }

// Puts the keys, in the order they are pressed, on top of other options. It replaces keys already
// set in them; with no second argument the keys stand alone.
cli::RunOptions withKeys(std::vector<std::uint16_t> keys, cli::RunOptions options = {}) {
  options.keys = std::move(keys);
  return options;
}

cli::RunOptions cancelled() {
  cli::RunOptions options;
  options.cancel = true;
  return options;
}

// Both halves of a replacement are set, so the note about --replace without --with stays out of
// the cases built on this.
cli::RunOptions replacing() {
  cli::RunOptions options;
  options.replace = "_L";
  options.with = "_R";
  return options;
}

// Leaves `with` unset, which differs from an empty text: unset brings the note that the text is
// removed, empty brings none.
cli::RunOptions removing(std::string text) {
  cli::RunOptions options;
  options.replace = std::move(text);
  return options;
}

// Sets the two rows that keys 113 and 119 toggle, so that each of those presses meets an option.
cli::RunOptions mirroredWithGoals() {
  cli::RunOptions options;
  options.mode = "mirror";
  options.copyGoals = true;
  return options;
}

class Combinations : public testing::TestWithParam<Combination> {};

// Checks the options alone, without a host or a run. The lists are compared whole, so an extra,
// missing or reordered message fails the case.
TEST_P(Combinations, AreRefusedOrNoted) {
  const cli::OptionCheck check = cli::checkPanelOptions(GetParam().options);
  EXPECT_EQ(check.refusals, GetParam().refusals);
  EXPECT_EQ(check.notes, GetParam().notes);
}

// In CancelAndD the refusal names 100 and not 113, because 113 only toggles a row while 100 closes
// the panel. In KeyTurnsTheReplaceIntoAPrefix, 52 brings no note and the note for 50 still names
// --replace as the earlier choice. In the toggles case 101 is silent, as no option there set its
// row.
INSTANTIATE_TEST_SUITE_P(
    Panel, Combinations,
    testing::Values(
        Combination{"CancelAndReturn", withKeys({13}, cancelled()),
                    {"--keys 13 closes the panel, taken as OK, before --cancel could press Cancel"}, {}},
        Combination{"CancelAndD", withKeys({113, 100}, cancelled()),
                    {"--keys 100 closes the panel, taken as OK, before --cancel could press Cancel"}, {}},
        Combination{"KeyDropsTheReplace", withKeys({49}, replacing()), {},
                    {"--keys 49 sets the name edit to \"  None\" after --replace chose \"Replace\"; the clones keep "
                     "their names unedited (keys are pressed after the options)"}},
        Combination{"KeyTurnsTheReplaceIntoAPrefix", withKeys({52, 50}, replacing()), {},
                    {"--keys 50 sets the name edit to \"  Prefix\" after --replace chose \"Replace\" (keys are "
                     "pressed after the options)"}},
        Combination{"SecondKeyNamesTheKeyBefore", withKeys({49, 50}, replacing()), {},
                    {"--keys 49 sets the name edit to \"  None\" after --replace chose \"Replace\"; the clones keep "
                     "their names unedited (keys are pressed after the options)",
                     "--keys 50 sets the name edit to \"  Prefix\" after --keys 49 chose \"  None\" (keys are "
                     "pressed after the options)"}},
        Combination{"TogglesOfRowsTheOptionsSet", withKeys({113, 119, 101}, mirroredWithGoals()), {},
                    {"--keys 113 toggles \"Act Mode\" after --mode mirror set it (keys are pressed after the options)",
                     "--keys 119 toggles \"make Goal\" after --copy-goals set it (keys are pressed after the options)"}},
        Combination{"KeysAloneMeetNoOption", withKeys({113, 49, 13, 9}), {}, {}},
        Combination{"ReplaceWithoutWithRemovesItsText", removing("_L"), {},
                    {"--replace without --with removes \"_L\" from the clones' names; --with TEXT puts another text "
                     "in its place"}},
        Combination{"TheRemovedTextIsShownEscaped", removing("_\x1b[2J"), {},
                    {"--replace without --with removes \"_\\x1B[2J\" from the clones' names; --with TEXT puts another "
                     "text in its place"}},
        Combination{"AnEmptyWithIsMeant", [] {
                      cli::RunOptions options = removing("_L");
                      // An empty text given on purpose counts as an answer to --replace, so
                      // neither a refusal nor a note is expected.
                      options.with = "";
                      return options;
                    }(), {}, {}},
        Combination{"KeyAfterReplaceWithoutWithEditsOtherwise", withKeys({50}, removing("_L")), {},
                    {"--keys 50 sets the name edit to \"  Prefix\" after --replace chose \"Replace\" (keys are "
                     "pressed after the options)"}}),
    [](const testing::TestParamInfo<Combination> &info) { return std::string(info.param.name); });

}  // namespace
