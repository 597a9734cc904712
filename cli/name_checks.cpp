// Checking the names of a scene.
#include "cli/name_checks.h"

#include "cli/display_text.h"

namespace cli {

namespace {

bool holdsControl(const std::string &name) {
  for (char ch : name) {
    // Where char is signed, the bytes of UTF-8 text from 0x80 up are negative and would pass for
    // control characters without this cast.
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

NameCheck checkNames(const sim::Scene &scene, const std::string &file) {
  NameCheck check;
  for (std::size_t i = 0; i < scene.items.size(); ++i) {
    const std::string &name = scene.items[i].name;
    const std::string place = file + ": items[" + std::to_string(i) + "].name \"" + displayText(name) + "\"";
    // Tested before holdsControl, which is also true for NUL, so a name with NUL never gets a
    // warning. Only the first such name fills the refusal, yet the loop goes on to gather the
    // warnings of later items.
    if (name.find('\0') != std::string::npos) {
      if (!check.refusal) {
        check.refusal = place + ": holds a NUL character; the plug-in would see the name end before it";
      }
    } else if (holdsControl(name)) {
      check.warnings.push_back(place + ": holds a control character, which a name in Layout cannot; the plug-in "
                               "gets the name as it is");
    }
  }
  return check;
}

}  // namespace cli
