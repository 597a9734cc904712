// Declaring the run options to CLI11: their names, checks and exclusions.
#include "cli/options/run_options.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "cli/options/panel_keys.h"
#include "sim/host.h"

namespace cli {

namespace {

// A key name (tab, q) becomes its code; a number is left to the checks of
// numbers; anything else is refused with the keys the panel answers.
CLI::Validator keyNames() {
  // CLI11 takes an empty result as acceptance and any other text as the error message. The text
  // comes by reference, so a validator added with transform can also rewrite the value that later
  // checks and the conversion see.
  return CLI::Validator(
      [](std::string &text) -> std::string {
        // A text like "12x" passes here as well and is refused by decimalDigits. "1" stays code 1
        // and does not become the key 1.
        if (!text.empty() && text.front() >= '0' && text.front() <= '9') return {};
        if (const std::optional<std::uint16_t> code = panelKeyCode(text)) {
          // The code is written back as text, since the validators that follow and CLI11's
          // conversion expect digits: tab becomes "9".
          text = std::to_string(*code);
          return {};
        }
        return "expected a key code from 0 to 65535 or a key name, got " + text +
               "; the panel answers " + panelKeysList();
      },
      "", "key name");
}

// CLI11 reads a number with a leading 0 as octal and one with 0x as
// hexadecimal (--build 02000 would be 1024): a whole number here is
// decimal digits alone, given to CLI11 without its leading zeros.
CLI::Validator decimalDigits() {
  return CLI::Validator(
      [](std::string &text) -> std::string {
        // Signs, blanks, points and the x of 0x are all refused here. The test for an empty text
        // also keeps size() - 1 below from wrapping round.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
          return "expected a whole number in decimal digits, got \"" + text + "\"";
        // The last digit is always kept. In "007" the first other digit is at 2, so two characters
        // go and "7" is left; in "000" none is found, the limit size() - 1 is 2, and "0" is left.
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        return {};
      },
      "", "decimal digits");
}

// CLI11 hands a real number to the C library, which also reads 0x10 as
// sixteen and stops at a trailing blank: seconds are a decimal number
// (sign, digits with an optional fraction, an optional exponent) or one
// of the words for a non-finite value, which the run refuses by name.
CLI::Validator decimalSeconds() {
  return CLI::Validator(
      [](std::string &text) -> std::string {
        // Must come first, as front() below needs at least one character.
        if (text.empty()) return "expected a number of seconds, got an empty text";
        // The checks consume this view from the front, while the text itself stays whole for the
        // message and for CLI11.
        std::string_view rest = text;
        if (rest.front() == '+' || rest.front() == '-') rest.remove_prefix(1);
        std::string word(rest);
        // The lower-case copy lets "NaN" and "-INF" through too. The parameter is an unsigned char
        // because tolower is undefined for negative values other than EOF.
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
        if (word == "nan" || word == "inf" || word == "infinity") return {};
        // Drops the leading digits from the view and returns how many there were. When only digits
        // are left the search finds nothing, and the minimum turns that into the whole length.
        const auto digits = [&rest] {
          const std::size_t count = std::min(rest.find_first_not_of("0123456789"), rest.size());
          rest.remove_prefix(count);
          return count;
        };
        // Digits on both sides of the point are counted together, so "5." and ".5" are numbers and
        // "." alone is not.
        std::size_t mantissa = digits();
        if (!rest.empty() && rest.front() == '.') {
          rest.remove_prefix(1);
          mantissa += digits();
        }
        bool valid = mantissa > 0;
        // An exponent is looked for only after a mantissa and needs a digit of its own. In "1e-3"
        // the mantissa counts 1, the e and the minus are dropped, and one digit makes it valid;
        // "1e" and "1e-" fail.
        if (valid && !rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
          rest.remove_prefix(1);
          if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
          valid = digits() > 0;
        }
        // Whatever is left over makes the text invalid: "0x10" stops after its 0 with "x10"
        // remaining, and "1 " with the blank.
        if (valid && rest.empty()) return {};
        return "expected a number of seconds in decimal, got \"" + text + "\"";
      },
      "", "decimal seconds");
}

// --labels: which names the picture shows.
CLI::Option *addLabelsOption(CLI::App &command, std::string &labels) {
  // The option is returned so that the caller can add conditions to it. When it is not given, the
  // string stays empty and the picture's own default decides.
  return command
      .add_option("--labels", labels,
                  "Which names the picture shows: all, branch (the selected branch, its clones and the goals and "
                  "targets they link to) or none; default: all up to " +
                      std::to_string(kAllNamesBones) + " bones, else branch")
      ->check(CLI::IsMember({"all", "branch", "none"}));
}

// An empty text would silently mean "none" (or zero).
CLI::Validator notEmpty(const char *what) {
  // The lambda keeps the pointer, not a copy of the text, so `what` must live as long as the
  // option; the callers pass string literals.
  return CLI::Validator(
      [what](std::string &text) -> std::string {
        return text.empty() ? std::string("expected ") + what + ", got an empty text" : std::string();
      },
      "", "not empty");
}

}  // namespace

void addContentOption(CLI::App &command, std::string &folder) {
  // CLI11 keeps a reference to the string and fills it when the command line is parsed, so the
  // string must outlive that. The same holds for the option structs below.
  command.add_option("--content", folder,
                     "Find a Layout scene's object files in DIR, Layout's content folder (default: the scene's "
                     "folder, then the folder above it)")
      ->type_name("DIR")
      ->check(notEmpty("a folder"));
}

void addRunOptions(CLI::App &command, RunOptions &options) {
  addContentOption(command, options.contentFolder);
  // A vector option of CLI11 would otherwise take all the plain arguments after it, the scene file
  // among them. With one value for each --select, the option has to be repeated.
  command.add_option("--select", options.select,
                     "Select the item NAME; repeat in selection order (default: the scene's selection)")
      ->type_name("NAME")
      ->allow_extra_args(false);
  // The match is exact, and panelScriptFor compares with the same two words. A new mode needs a
  // change in both places, or it would be accepted and add no action.
  command.add_option("--mode", options.mode,
                     "Clone mode chosen in the panel: mirror (\"X Mirror\") or clone (\"StdClone\"); default: the "
                     "panel's first choice, mirror")
      ->check(CLI::IsMember({"mirror", "clone"}));
  auto *prefix = command.add_option("--prefix", options.prefix, "Name edit: put TEXT before each clone's name")
                     ->type_name("TEXT");
  auto *suffix = command.add_option("--suffix", options.suffix, "Name edit: put TEXT after each clone's name")
                     ->type_name("TEXT");
  auto *replace = command.add_option("--replace", options.replace, "Name edit: replace TEXT (use with --with)")
                      ->type_name("TEXT");
  auto *with = command.add_option("--with", options.with, "The replacement text for --replace (default: empty)")
                   ->type_name("TEXT");
  // An exclusion in CLI11 works both ways, so these two lines cover all three pairs.
  // panelScriptFor relies on it: its else-if chain would drop the second of two name edits without
  // a word.
  prefix->excludes(suffix)->excludes(replace);
  suffix->excludes(replace);
  // The need runs one way only: --replace may stand alone, but --with has nothing to act on
  // without it.
  with->needs(replace);
  command.add_flag("--copy-targets", options.copyTargets,
                   "Give a clone whose source aims at a null object, a light or a camera a copy of that target item: a "
                   "free item at its place (mirrored with X Mirror), named by the name edit; without it the clone aims "
                   "at its source's own target (\"make Targ\" set to \" Enable\")");
  command.add_flag("--copy-goals", options.copyGoals,
                   "Give a clone whose source's IK goal is a null object, a light or a camera a copy of that goal item, "
                   "made as --copy-targets makes a target's; without it the clone's goal is its source's own "
                   "(\"make Goal\" set to \" Enable\")");
  command.add_option("--icon-scale", options.iconScale,
                     "How big the clones' bone icons are drawn: length makes each clone's icon scale its rest length, "
                     "default leaves the icon scale a new bone has (\"IconScale\" set to \" Length\" or \" Default\"; "
                     "the panel offers the choice from build 1292, and hosts before build 1447 ignore it)")
      ->check(CLI::IsMember({"default", "length"}));
  // A transform goes to the front of CLI11's validators and a check to the back, so the last one
  // written here runs first: names to codes, then the digits, then the range. "tab,0065" is split
  // at the comma; "tab" becomes "9" and "0065" becomes "65", and both are in range. In the other
  // order decimalDigits would refuse "tab".
  command.add_option("--keys", options.keys,
                     "Press these keys in the panel after the options, in order: codes or names (tab, return, q, ...), "
                     "repeatable or a comma list; the keys are listed below")
      ->type_name("KEY")
      ->allow_extra_args(false)
      ->delimiter(',')
      ->check(CLI::Range(0, 65535))
      ->transform(decimalDigits())
      ->transform(keyNames());
  command.add_flag("--cancel", options.cancel, "Press Cancel instead of OK in the panel");
  // Both ends of the range are allowed. The field is an optional, so a given 0 differs from no
  // --build at all. The digits are cleaned before the conversion: 01447 is read as 1447.
  command.add_option("--build", options.build,
                     "Host build number (default: the scene's, else " + std::to_string(sim::kNewestBuild) +
                         ", where every newest behaviour applies)")
      ->type_name("N")
      ->transform(decimalDigits())
      ->check(CLI::Range(0u, 4095u));
  // No range is checked here, so negative times and the non-finite words get past the parser.
  command.add_option("--time", options.time, "Current time in seconds (default: the scene's)")
      ->type_name("SECONDS")
      ->transform(decimalSeconds());
  auto *yes = command.add_flag("--yes", options.yes, "Answer yes to every question that --answer does not name");
  auto *no = command.add_flag("--no", options.no, "Answer no to every question that --answer does not name");
  // With both flags refused together, the order of the tests in answerPolicy never decides.
  yes->excludes(no);
  command.add_option("--answer", options.answers,
                     "Answer one question: frame=yes|no (the time is not frame 0), ik=yes|no (IK is on); "
                     "repeatable or a comma list")
      ->type_name("QUESTION=ANSWER")
      ->allow_extra_args(false)
      ->delimiter(',')
      ->check(CLI::Validator(
          [](std::string &answer) -> std::string {
            // parseAnswers takes every value but "yes" as no, so a misspelt one has to be stopped
            // here. Naming a question twice is not refused; the last answer counts.
            if (answer == "frame=yes" || answer == "frame=no" || answer == "ik=yes" || answer == "ik=no") return {};
            return "expected frame=yes, frame=no, ik=yes or ik=no, got " + answer;
          },
          "", "answer"));
}

void addOutputOptions(CLI::App &command, RunOptions &options) {
  // An empty path stands for an option that was not given, which is why each file option here
  // refuses an empty text.
  command.add_option("--log", options.logPath, "Write the command lines sent, one per line, to FILE (- for the standard output)")
      ->type_name("FILE")
      ->check(notEmpty("a file name"));
  command.add_option("-o,--output", options.outputPath, "Write the resulting scene to FILE (- for the standard output)")
      ->type_name("FILE")
      ->check(notEmpty("a file name"));
  command.add_option("--svg", options.svgPath,
                     "Write a picture of the rig after the run to FILE (SVG: the bones from the front and the side, "
                     "the selected branch and its clones in colours of their own; - for the standard output)")
      ->type_name("FILE")
      ->check(notEmpty("a file name"));
  // CLI11 looks up "--svg" by name at once and throws when it is not declared yet, so this line
  // must stay below that option.
  addLabelsOption(command, options.labels)->needs("--svg");
  command.add_option("--plugin", options.pluginPath, "The plug-in library (default: the one beside tarvelo, else the one in ../lib/tarvelo from its folder)")
      ->type_name("PATH")
      ->check(notEmpty("the path of the plug-in library"));
}

void addTraceOption(CLI::App &command, RunOptions &options) {
  command.add_option("--trace", options.tracePath,
                     "Write every call of the plug-in into the host to FILE, in order (- for the standard output)")
      ->type_name("FILE")
      ->check(notEmpty("a file name"));
}

void addReportOptions(CLI::App &command, RunOptions &options, const DocumentPlaces &documents) {
  command.add_flag("-q,--quiet", options.quiet,
                   "Print no command lines: only the outcome, the summary, warnings and errors");
  command.add_flag("--table", options.table,
                   "After a run that went through, show each clone's main properties beside its source's");
  // The help text is put together here, once, so `documents` is needed only during this call,
  // unlike `options`.
  command.add_option("--report", options.reportPath,
                     "Write the run's report as JSON to FILE (- for the standard output): the branch, the bones not "
                     "cloned, warnings, every difference of the clones from their sources, the exit status (" +
                         placeText(documents.docs / "run-report.md") + ")")
      ->type_name("FILE")
      ->check(notEmpty("a file name"));
}

void addConvertOptions(CLI::App &command, ConvertOptions &options) {
  // Arguments without dashes are filled in the order of their declaration, so IN must be declared
  // before OUT.
  command.add_option("IN", options.inputPath, "The scene file to convert (JSON or a Layout scene)")->required();
  command.add_option("OUT", options.outputPath,
                     "The file to write: a Layout scene when its name ends in .lws, else JSON (- for the standard "
                     "output, as JSON)")
      ->required()
      ->check(notEmpty("a file name"));
  addContentOption(command, options.contentFolder);
  // 0 is not among the allowed versions, so a 0 left in the field can only mean that the option
  // was not given.
  command.add_option("--lws-version", options.layoutVersion,
                     "The Layout scene version to write: 3, 4 or 5 (default: the input's, or 5 from JSON)")
      ->check(CLI::IsMember({3, 4, 5}));
}

void addDrawOptions(CLI::App &command, DrawOptions &options) {
  command.add_option("SCENE", options.scenePath, "The scene file")->required();
  addContentOption(command, options.contentFolder);
  command.add_option("-o,--output", options.outputPath, "Write the picture to FILE (- for the standard output)")
      ->type_name("FILE")
      ->required()
      ->check(notEmpty("a file name"));
  // The callback runs when a value is parsed and records that there was one, so an empty NAME
  // differs from no --select. It holds `options` by reference until then.
  command.add_option("--select", options.select,
                     "Show the branch of the bone NAME in its colour (default: the branch of the scene's current item)")
      ->type_name("NAME")
      ->each([&options](const std::string &) { options.selectGiven = true; });
  addLabelsOption(command, options.labels);
  command.add_option("--fit", options.fit,
                     "What the views frame: rig (all of it) or branch (the selected branch and the goals and targets "
                     "it links to, the rest cut at the views' edges); default: rig")
      ->check(CLI::IsMember({"rig", "branch"}));
}

// An empty `labels` matches none of the tests and leaves the names at PictureView's default. For
// `fit`, empty and "rig" come to the same: the whole rig is framed.
PictureView pictureViewOf(const std::string &labels, const std::string &fit) {
  PictureView view;
  if (labels == "all") view.names = PictureNames::All;
  if (labels == "branch") view.names = PictureNames::Branch;
  if (labels == "none") view.names = PictureNames::None;
  view.fitBranch = fit == "branch";
  return view;
}

// Paths are copied as they are, empty ones included. The plug-in's comes from the parameter,
// because options.pluginPath is empty when the default library is used. A new file option has to
// be added here too, or the checks made on these paths will not see it.
OutputPaths outputPathsOf(const RunOptions &options, const std::string &plugin) {
  OutputPaths paths;
  paths.scene = options.scenePath;
  paths.log = options.logPath;
  paths.output = options.outputPath;
  paths.trace = options.tracePath;
  paths.svg = options.svgPath;
  paths.report = options.reportPath;
  paths.plugin = plugin;
  return paths;
}

}  // namespace cli
