// The naming hot path of a run: a clone name (copy number dropped, _L
// replaced by _R) for every bone, and real numbers written into command
// lines at 8 and 6 significant digits.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "naming/clone_name.h"
#include "naming/real_text.h"
#include "run/heap.h"
#include "run/run_context.h"

namespace {

using tarvelo::OwnedText;

OwnedText ownedText(std::string_view text) {
  OwnedText copy(static_cast<char *>(tarvelo::allocateBlock(text.size() + 1)));
  std::memcpy(copy.get(), text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

// Names as rigs have them: side markers at the end and inside, copy
// numbers, names the replacement does not touch, one long name.
constexpr std::array<const char *, 10> kNames = {
    "Arm_L",          "Hand_L (2)",       "Finger_L_03",  "UpperArm_L_Twist (12)", "Spine",
    "Thigh_L",        "Toe_L.001 (3)",    "Head",         "Clavicle_L_Helper",
    "Shoulder_Muscle_Deform_Upper_Rear_Left_Side_L"};

void cloneName(benchmark::State &state) {
  tarvelo::RunContext run;
  run.nameEditMode = tarvelo::kEditReplace;
  run.editText = ownedText("_L");
  run.editTextLength = 2;
  run.replaceText = ownedText("_R");
  run.replaceTextLength = 2;
  for (auto _ : state) {
    for (const char *source : kNames) {
      std::int32_t length = 0;
      OwnedText name = tarvelo::stripCopySuffix(source, length);
      name = tarvelo::applyNameEdit(run, std::move(name), length);
      benchmark::DoNotOptimize(name.get());
      benchmark::DoNotOptimize(length);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kNames.size());
}

// 64 values from 1e-12 to 1e12 in both signs, with zero and values that
// round at the last digit among them.
std::array<double, 64> spreadOfValues() {
  std::array<double, 64> values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double magnitude = std::pow(10.0, static_cast<double>(i % 25) - 12.0) * (1.0 + 0.123456789 * (i % 7));
    values[i] = (i % 2 == 0 ? 1.0 : -1.0) * magnitude;
  }
  values[0] = 0.0;
  values[1] = 0.5;
  values[2] = 1.0 / 3.0;
  values[3] = 3.14159265358979;
  values[4] = 99999999.5;
  return values;
}

// Three fields per line, as a position or rotation line carries them.
void realFields(benchmark::State &state) {
  const int significant = static_cast<int>(state.range(0));
  const std::array<double, 64> values = spreadOfValues();
  constexpr int kFields = 3;
  char line[kFields * tarvelo::kRealFieldMax + 1];
  for (auto _ : state) {
    for (std::size_t i = 0; i + kFields <= values.size(); i += kFields) {
      benchmark::DoNotOptimize(tarvelo::appendRealFields(line, &values[i], kFields, significant));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (values.size() / kFields) * kFields);
}

BENCHMARK(cloneName);
BENCHMARK(realFields)->ArgName("digits")->Arg(8)->Arg(6);

}  // namespace
