#include "cli/report/run_report.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "sim/scene/degrees.h"

namespace cli {

namespace {

// Keys in the order the format gives them.
using json = nlohmann::ordered_json;

// A name as it is: the writer's error handler makes each byte that is no
// part of a UTF-8 character U+FFFD.
json text(const std::string &value) { return value; }

json number(double value, bool angle) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return angle ? sim::radiansToFileDegrees(value) : value;
}

// A rule value as the report holds it: angles in degrees, keys as a scene
// file writes them, {"time": seconds, "value": number}.
json shown(const rules::Value &value, bool angle) {
  if (value.is_number_float()) return number(value.get<double>(), angle);
  if (value.is_string()) return text(value.get<std::string>());
  if (value.is_array()) {
    json list = json::array();
    for (const rules::Value &item : value) {
      if (item.is_array() && item.size() == 2 && item[0].is_number_float())
        list.push_back({{"time", number(item[0].get<double>(), false)}, {"value", shown(item[1], angle)}});
      else
        list.push_back(shown(item, angle));
    }
    return list;
  }
  return value;
}

std::string compact(const json &value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// A list with one entry on each line, so that a report of many
// differences stays a file that a reader can page and grep.
void list(std::string &out, const char *name, const json &entries) {
  out += std::string("  \"") + name + "\": [";
  for (std::size_t i = 0; i < entries.size(); ++i) out += (i == 0 ? "\n    " : ",\n    ") + compact(entries[i]);
  out += entries.empty() ? "],\n" : "\n  ],\n";
}

json branchJson(const BranchSummary &summary) {
  return {{"root", text(summary.rootName)}, {"bones", summary.branchBones}, {"cloned", summary.cloned}};
}

}  // namespace

std::string reportJson(const RunReport &report) {
  json missed = json::array();
  json unfinished = json::array();
  if (report.branch) {
    for (const BranchSummary::Missed &bone : report.branch->missed)
      missed.push_back({{"bone", text(bone.name)}, {"reason", text(missedReason(bone))}});
    for (const BranchSummary::Unfinished &bone : report.branch->unfinished)
      unfinished.push_back({{"bone", text(bone.name)}, {"parent", text(bone.parentName)}});
  }
  json warnings = json::array();
  for (const ReportWarning &warning : report.warnings)
    warnings.push_back({{"item", warning.item ? text(*warning.item) : json()}, {"text", text(warning.text)}});
  json differences = json::array();
  for (const Difference &d : report.differences) {
    differences.push_back({{"clone", text(d.clone)},
                           {"source", text(d.source)},
                           {"copy", d.copy},
                           {"property", d.property},
                           {"source_value", shown(d.sourceValue, d.angle)},
                           {"clone_value", shown(d.cloneValue, d.angle)},
                           {"expected_value", shown(d.expected, d.angle)},
                           {"cause", d.cause != nullptr ? json(d.cause->cause) : json()}});
  }
  std::string out = "{\n  \"branch\": " + compact(report.branch ? branchJson(*report.branch) : json()) + ",\n";
  list(out, "missed", missed);
  list(out, "unfinished", unfinished);
  list(out, "warnings", warnings);
  list(out, "differences", differences);
  out += "  \"stopped\": " + compact(report.stopped ? text(*report.stopped) : json()) + ",\n";
  return out + "  \"exit\": " + std::to_string(report.exit) + "\n}\n";
}

}  // namespace cli
