// Prints a libFuzzer dictionary of the scene file's words, made from its
// field tables and names: every field, kind, channel, parameter, mode and
// tool name, and the texts of the numbers that are not finite.  With it
// the fuzzer builds files that reach every field's reading instead of
// guessing the names byte by byte.
#include <iostream>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "sim/files/field_tables.h"
#include "sim/files/lws_keywords.h"
#include "sim/files/scene_fields.h"

namespace {

std::set<std::string> words;

void add(std::string_view word) { words.insert("\"" + std::string(word) + "\""); }

template <class Record>
void addRows(std::span<const sim::FieldRow<Record>> rows) {
  for (const auto &row : rows) add(row.name);
}

// A Layout scene's keywords stand bare at the start of a line.
void addBare(std::string_view word) { words.insert("\n" + std::string(word) + " "); }

void addNames(std::span<const std::string_view> names) {
  for (std::string_view name : names) add(name);
}

}  // namespace

int main() {
  addRows<sim::Scene>(sim::kSceneFieldRows);
  addRows<sim::Item>(sim::kItemFieldRows);
  addRows<sim::Channel>(sim::kChannelFieldRows);
  addRows<sim::AxisSettings>(sim::kAxisFieldRows);
  addRows<sim::Limits>(sim::kLimitFieldRows);
  add(sim::kItemsField);
  addNames(sim::kItemFieldsBesideRows);
  addNames(sim::kKindNames);
  addNames(sim::kEditModeNames);
  addNames(sim::kToolNames);
  addNames(sim::kChannelNames);
  addNames(sim::kKeyFields);
  addNames(sim::kParameterNames);
  add(sim::kNotANumberText);
  add(sim::kInfinityText);
  add(sim::kMinusInfinityText);
  for (const sim::LwsRow &row : sim::lwsRows()) addBare(row.keyword);
  for (std::string_view word : {"LWSC", "LoadObjectLayer", "AddNullObject", "AddBone", "AddLight", "AddCamera",
                                "BoneMotion", "ObjectMotion", "NumChannels", "Channel", "{ Envelope", "Key", "Behaviors",
                                "Plugin", "EndPlugin", "FramesPerSecond", "CurrentFrame"})
    addBare(word);
  // Dictionary entries are C-escaped strings: a word "x" is written "\"x\"".
  for (const std::string &word : words) {
    std::string escaped;
    for (char c : word) escaped += c == '"' ? std::string("\\\"") : c == '\n' ? std::string("\\x0A") : std::string(1, c);
    std::cout << '"' << escaped << "\"\n";
  }
}
