// Laying out JSON text.
#include "sim/files/json_text.h"

#include <algorithm>

namespace sim {

namespace {

using Json = nlohmann::ordered_json;

// Containers up to this depth (0 is the whole document) are laid out one
// member per line unless they hold only plain values.
constexpr int kAlwaysOpenDepth = 2;
constexpr std::size_t kLineWidth = 100;

// Texts that are not UTF-8 are written with replacement characters rather
// than refused: a name from the host may hold any bytes.
std::string plainText(const Json &value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool isContainer(const Json &value) { return value.is_object() || value.is_array(); }

bool holdsOnlyPlainValues(const Json &value) {
  return std::none_of(value.begin(), value.end(), [](const Json &member) { return isContainer(member); });
}

// The value on one line, with a blank after each comma and colon.
std::string inlineText(const Json &value) {
  if (!isContainer(value)) return plainText(value);
  std::string text = value.is_object() ? "{" : "[";
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) text += ", ";
    first = false;
    if (value.is_object()) text += plainText(Json(it.key())) + ": ";
    text += inlineText(*it);
  }
  return text + (value.is_object() ? "}" : "]");
}

// Ends a container opened at `depth` on a line of its own.
void closeLine(std::string &out, int depth, char bracket) {
  out += '\n';
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += bracket;
}

void layOut(const Json &value, int depth, std::size_t column, std::string &out) {
  if (!isContainer(value) || value.empty()) {
    out += inlineText(value);
    return;
  }
  if (depth > kAlwaysOpenDepth || holdsOnlyPlainValues(value)) {
    std::string text = inlineText(value);
    if (column + text.size() <= kLineWidth) {
      out += text;
      return;
    }
  }
  const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
  if (value.is_array() && holdsOnlyPlainValues(value)) {
    // A long list of plain values fills its lines like a paragraph.
    out += "[\n";
    out += indent;
    std::size_t width = indent.size();
    bool first = true;
    for (const Json &member : value) {
      std::string text = plainText(member);
      if (!first) {
        out += ",";
        if (width + 2 + text.size() + 1 > kLineWidth) {
          out += '\n';
          out += indent;
          width = indent.size();
        } else {
          out += " ";
          width += 2;
        }
      }
      first = false;
      out += text;
      width += text.size();
    }
    closeLine(out, depth, ']');
    return;
  }
  out += value.is_object() ? "{\n" : "[\n";
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    out += indent;
    if (value.is_object()) out += plainText(Json(it.key())) + ": ";
    std::size_t lineStart = out.rfind('\n') + 1;
    layOut(*it, depth + 1, out.size() - lineStart, out);
  }
  closeLine(out, depth, value.is_object() ? '}' : ']');
}

}  // namespace

std::string layOutJson(const nlohmann::ordered_json &value) {
  std::string out;
  layOut(value, 0, 0, out);
  out += '\n';
  return out;
}

}  // namespace sim
