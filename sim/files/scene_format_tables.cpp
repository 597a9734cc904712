// Making the documentation's field tables.
#include "sim/files/scene_format_tables.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "sim/files/field_tables.h"
#include "sim/files/json_text.h"
#include "sim/files/scene_fields.h"
#include "sim/scene/degrees.h"

namespace sim {

namespace {

// The tables show a new item's values, which name no other item.
const Scene kNoScene;
const std::unordered_map<std::uint64_t, std::string> kNoNames;

// A field's value as the file writes it, on one line with blanks after
// commas.
template <class Record>
std::string inlineCode(const FieldRow<Record> &field, const FieldWriting &writing, const Record &record) {
  // The record is also passed where SceneText::writeTo passes the fresh scene. No `same` test
  // comes first, so a field is shown even though it holds its default.
  JsonLine out;
  out.raw("`");
  field.write(out, writing, record, record);
  out.raw("`");
  return std::string(out.text());
}

// A field's value for each parameter or channel: the name, then the value
// as the file writes it.
using Variants = std::vector<std::pair<std::string, std::string>>;

// Compares each text with the first. An empty list counts as the same, since the lambda that calls
// front() then never runs.
bool allSame(const Variants &variants) {
  return std::all_of(variants.begin(), variants.end(),
                     [&](const auto &variant) { return variant.second == variants.front().second; });
}

// "`v`" when every variant gives the same text, else "a `v`, b `w`".
std::string joinVariants(const Variants &variants) {
  // front() needs at least one variant; axisTable supplies one for each of kParameterNames.
  if (allSame(variants)) return variants.front().second;
  std::string text;
  for (const auto &[name, value] : variants) text += (text.empty() ? "" : ", ") + name + " " + value;
  return text;
}

// `leftOut` is only the fallback: the field's own leftOut text wins when it has one, as typeOf
// wins over type. The texts go into the cells as they are, so a "|" or a line break in one would
// split the table row.
template <class Record>
std::string row(const FieldRow<Record> &field, const std::string &leftOut) {
  const std::string type = field.typeOf != nullptr ? field.typeOf() : std::string(field.type);
  return "| `" + std::string(field.name) + "` | " + type + " | " +
         (field.leftOut.empty() ? leftOut : std::string(field.leftOut)) + " | " + std::string(field.meaning) + " |\n";
}

constexpr std::string_view kHeader = "| Field | Type | New item's value | Meaning |\n|---|---|---|---|\n";

// The variants that give one text grouped by it, in order:
// "X Y Z H P B `0`, SX SY SZ `1`".
std::string joinGrouped(const Variants &variants) {
  std::string text;
  for (std::size_t i = 0; i < variants.size(); ++i) {
    // A name follows a blank while its value equals the one before, else a comma, and the value is
    // added once its run ends. X `0`, Y `0`, Z `1` grows as "X", "X Y `0`", "X Y `0`, Z `1`". Only
    // neighbours are grouped: `0`, `1`, `0` shows `0` twice.
    text += (i == 0 ? "" : variants[i - 1].second == variants[i].second ? " " : ", ") + variants[i].first;
    // The size test must stay first, as it keeps variants[i + 1] from reading past the last
    // variant.
    if (i + 1 == variants.size() || variants[i + 1].second != variants[i].second) text += " " + variants[i].second;
  }
  return text;
}

// The values of the rows of a channel, for each of the nine.
Variants channelVariants(const Item &item, const FieldRow<Channel> &field) {
  Variants variants;
  const FieldWriting writing(kNoScene, kNoNames);
  for (std::size_t i = 0; i < kChannelNames.size(); ++i) {
    const Channel &channel = item.channels[i];
    // Chosen anew for each channel, so that one cell can hold angles in degrees beside values
    // written plainly.
    const FieldWriting side = isAngleChannel(i) ? writing.inDegrees() : writing;
    variants.emplace_back(std::string(kChannelNames[i]), inlineCode(field, side, channel));
  }
  return variants;
}

std::string channelTable() {
  std::string text(kHeader);
  const Item item = leftOutItem();
  for (const FieldRow<Channel> &field : kChannelFieldRows) {
    const Variants variants = channelVariants(item, field);
    // With one value for all nine channels the names say nothing, and joinGrouped would still list
    // them, so the value stands alone.
    text += row(field, allSame(variants) ? variants.front().second : joinGrouped(variants));
  }
  return text;
}

std::string itemTable() {
  std::string text(kHeader);
  const FieldWriting writing(kNoScene, kNoNames);
  const Item item = leftOutItem();
  for (const FieldRow<Item> &field : kItemFieldRows) {
    // The channels cell is built from the first of kChannelFieldRows alone, grouped by channel
    // name. Putting another row first in that table changes what this cell shows.
    const std::string shown = field.name == "channels" ? joinGrouped(channelVariants(item, kChannelFieldRows[0]))
                                                        : inlineCode(field, writing, item);
    text += row(field, shown);
  }
  return text;
}

// `part` gives the record of the rows within one parameter's settings.
template <class Record, class Part>
std::string axisTable(std::span<const FieldRow<Record>> rows, Part part) {
  std::string text(kHeader);
  const FieldWriting writing(kNoScene, kNoNames);
  const Item item = leftOutItem();
  for (const FieldRow<Record> &field : rows) {
    Variants variants;
    for (std::size_t p = 0; p < kParameterNames.size(); ++p) {
      const Record &record = part(item.axes[p]);
      // Only the rotation parameter is written in degrees, so joinVariants compares the texts as a
      // file would hold them, not the stored numbers.
      const FieldWriting side = p == kRotationParameter ? writing.inDegrees() : writing;
      variants.emplace_back(std::string(kParameterNames[p]), inlineCode(field, side, record));
    }
    text += row(field, joinVariants(variants));
  }
  return text;
}

std::string sceneTable() {
  std::string text = "| Field | Type | Left out | Meaning |\n|---|---|---|---|\n";
  const FieldWriting writing(kNoScene, kNoNames);
  const Scene scene;
  for (const FieldRow<Scene> &field : kSceneFieldRows) {
    text += row(field, inlineCode(field, writing, scene));
  }
  // The items field is written apart from kSceneFieldRows, as in SceneText::writeTo, so its row is
  // added by hand after the loop.
  text += "| `" + std::string(kItemsField) +
          "` | array of items | required | the items, in the host's creation order, which is also the order of "
          "children under a parent |\n";
  return text;
}

// The name must match exactly, case and blanks included. An unknown one throws, so a mistyped
// marker stops the run instead of leaving an old table in place.
std::string tableNamed(std::string_view name) {
  if (name == "scene fields") return sceneTable();
  if (name == "item fields") return itemTable();
  if (name == "channel fields") return channelTable();
  if (name == "axis fields") {
    return axisTable<AxisSettings>(kAxisFieldRows, [](const AxisSettings &a) -> const AxisSettings & { return a; });
  }
  if (name == "limit fields") {
    return axisTable<Limits>(kLimitFieldRows, [](const AxisSettings &a) -> const Limits & { return a.limits; });
  }
  throw std::runtime_error("no table is named \"" + std::string(name) + "\"");
}

}  // namespace

// Copies the document through, swapping what lies between the markers for a new table. The markers
// themselves are kept, so the result can be passed in again when the field rows change.
std::string withFieldTables(std::string_view document) {
  constexpr std::string_view kStart = "<!-- table: ";
  constexpr std::string_view kStartEnd = " -->";
  constexpr std::string_view kEnd = "<!-- end of table -->";
  std::string out;
  std::size_t at = 0;
  while (true) {
    const std::size_t start = document.find(kStart, at);
    if (start == std::string_view::npos) break;
    const std::size_t nameEnd = document.find(kStartEnd, start);
    const std::size_t lineEnd = document.find('\n', start);
    // The name has to close before the line does, and a line break must follow, because the table
    // is put in straight after it. A marker on a last line without a line break is refused too.
    if (nameEnd == std::string_view::npos || lineEnd == std::string_view::npos || nameEnd > lineEnd) {
      throw std::runtime_error("a table marker that does not end its line");
    }
    const std::string_view name = document.substr(start + kStart.size(), nameEnd - start - kStart.size());
    const std::size_t end = document.find(kEnd, lineEnd);
    if (end == std::string_view::npos) {
      throw std::runtime_error("the table \"" + std::string(name) + "\" has no end marker");
    }
    out += document.substr(at, lineEnd + 1 - at);
    out += tableNamed(name);
    // Continues at the end marker, not after it: the old table is skipped, while the marker is
    // copied with the next stretch or with the tail after the loop.
    at = end;
  }
  out += document.substr(at);
  return out;
}

}  // namespace sim
