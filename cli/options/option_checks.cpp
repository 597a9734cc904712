// Refusals and notes for options that meet in the panel.
#include "cli/options/option_checks.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cli/text/display_text.h"
#include "cli/options/panel_keys.h"
#include "contract/panel_texts.h"
#include "rules/run_choices.h"

namespace cli {

namespace {

// Indexed by the number of the name edit mode, so the order must follow rules::NameEdit: 0 is no
// edit and the last entry, 3, is Replace.
constexpr std::array<std::string_view, 4> kNameEditItems = {tarvelo::kNoEditItem, tarvelo::kPrefixItem,
                                                             tarvelo::kSuffixItem, tarvelo::kReplaceItem};

constexpr int kReplaceMode = static_cast<int>(rules::NameEdit::Replace);

// The name edit mode the options chose and the option that chose it.
struct NameEdit {
  int mode;
  std::string option;  // its own text: a key's is made afresh for each key
};

// The first of the three options present decides, in this order. --with alone chooses no mode.
std::optional<NameEdit> nameEditOf(const RunOptions &options) {
  if (options.prefix) return NameEdit{static_cast<int>(rules::NameEdit::Prefix), "--prefix"};
  if (options.suffix) return NameEdit{static_cast<int>(rules::NameEdit::Suffix), "--suffix"};
  if (options.replace) return NameEdit{kReplaceMode, "--replace"};
  return std::nullopt;
}

// The option that set the row a key toggles, or nothing.
std::optional<std::string> optionOfRow(const RunOptions &options, std::string_view row) {
  // A row counts as set only when its option was given; toggling a row left at its default yields
  // nothing and so no note.
  if (row == tarvelo::kActModeRow && !options.mode.empty()) return "--mode " + options.mode;
  if (row == tarvelo::kMakeGoalRow && options.copyGoals) return "--copy-goals";
  if (row == tarvelo::kMakeTargRow && options.copyTargets) return "--copy-targets";
  if (row == tarvelo::kIconScaleRow && !options.iconScale.empty()) return "--icon-scale " + options.iconScale;
  return std::nullopt;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// Plays the keys in their given order against the modes the options chose and collects what to
// say. Nothing is printed here: the caller prints the texts and stops if there are refusals.
OptionCheck checkPanelOptions(const RunOptions &options) {
  OptionCheck check;
  std::optional<NameEdit> nameEdit = nameEditOf(options);
  for (std::uint16_t code : options.keys) {
    const PanelKey *key = findPanelKey(code);
    // A code that findPanelKey does not know is passed over without a note.
    if (key == nullptr) continue;
    const std::string pressed = "--keys " + std::to_string(code);
    switch (key->effect) {
      case PanelKey::Effect::ClosePanel:
        // Only --cancel conflicts with a key that closes the panel; without it there is nothing to
        // report. The loop goes on, so later keys are checked too.
        if (options.cancel) {
          check.refusals.push_back(pressed + " closes the panel, taken as OK, before --cancel could press Cancel");
        }
        break;
      case PanelKey::Effect::NameEdit:
        // Silent when the key picks the mode already chosen. With no name edit option nameEdit
        // stays empty throughout, so keys alone never give this note.
        if (nameEdit && nameEdit->mode != key->value) {
          check.notes.push_back(pressed + " sets the name edit to " + quoted(kNameEditItems[key->value]) + " after " +
                                nameEdit->option + " chose " + quoted(kNameEditItems[nameEdit->mode]) +
                                (key->value == 0 ? "; the clones keep their names unedited" : "") +
                                " (keys are pressed after the options)");
          // The key becomes the latest chooser, so the next one is compared with it: after
          // --prefix, a key for Replace and then one for Suffix give two notes, the second naming
          // the first key instead of --prefix.
          nameEdit = NameEdit{key->value, pressed};
        }
        break;
      case PanelKey::Effect::ToggleRow:
        if (std::optional<std::string> option = optionOfRow(options, key->row)) {
          check.notes.push_back(pressed + " toggles " + quoted(key->row) + " after " + *option +
                                " set it (keys are pressed after the options)");
        }
        break;
      // Moving the focus changes no choice, so no option can clash with it.
      case PanelKey::Effect::FocusEdit:
        break;
    }
  }
  // Leaving out --with means an empty replacement, and is easily a slip.
  if (options.replace && !options.with && nameEdit && nameEdit->mode == kReplaceMode) {
    check.notes.push_back("--replace without --with removes \"" + displayText(*options.replace) + "\"" +
                          " from the clones' names; --with TEXT puts another text in its place");
  }
  return check;
}

}  // namespace cli
