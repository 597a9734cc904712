// Envelope evaluation as Layout does it: each span shape and each
// behaviour beyond the ends, against values worked out by hand; and the
// keys of a scene read from a Layout file, met within a tolerance and made
// as TCB keys.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "sim/scene/channel_value.h"
#include "sim/scene/envelope_evaluation.h"

namespace {

using sim::Behavior;
using sim::Key;
using sim::Span;

Key key(double time, double value, Span span, std::array<double, 6> parameters = {}) {
  return Key{time, value, span, parameters};
}

struct SpanCase {
  std::string name;
  std::vector<Key> keys;
  double time;
  double value;
};

class SpanShapes : public testing::TestWithParam<SpanCase> {};

TEST_P(SpanShapes, GiveTheHandWorkedValue) {
  const SpanCase &c = GetParam();
  EXPECT_NEAR(sim::envelopeValue(c.keys, Behavior::Constant, Behavior::Constant, c.time), c.value, 1e-12);
}

// Four evenly spaced TCB keys 0 1 0 1 with no tension, continuity or bias:
// a Catmull-Rom spline.  The tangent at a middle key is half the
// difference of its neighbours (0 at both 1 and 2), at an end key the
// difference to its one neighbour (1 at 0); Hermite's basis at s = 0.5 is
// 0.5, 0.5, 0.125, -0.125 and at s = 0.25 is 0.84375, 0.15625, ...
const std::vector<Key> kCatmullRom{key(0, 0, Span::Tcb), key(1, 1, Span::Tcb), key(2, 0, Span::Tcb),
                                   key(3, 1, Span::Tcb)};

// Keys on the line v = t at times 0, 1 and 3: without the scaling of the
// tangents for uneven spacing, key 1's tangent of 1.5 would bend the first
// span below the line (0.4375 at 0.5); scaled (1 into the short span, 2
// into the long one) the curve is the line itself.
const std::vector<Key> kUneven{key(0, 0, Span::Tcb), key(1, 1, Span::Tcb), key(3, 3, Span::Tcb)};

INSTANTIATE_TEST_SUITE_P(
    Envelopes, SpanShapes,
    testing::Values(
        SpanCase{"CatmullRomFirstSpan", kCatmullRom, 0.5, 0.625},
        SpanCase{"CatmullRomMiddleSpan", kCatmullRom, 1.25, 0.84375},
        SpanCase{"CatmullRomAtAKey", kCatmullRom, 2.0, 0.0},
        SpanCase{"UnevenSpacingShortSpan", kUneven, 0.5, 0.5},
        SpanCase{"UnevenSpacingLongSpan", kUneven, 2.0, 2.0},
        // Full tension flattens both tangents: 0.15625 of the rise at s = 0.25.
        SpanCase{"TcbFullTension", {key(0, 0, Span::Tcb, {1}), key(1, 1, Span::Tcb, {1})}, 0.25, 0.15625},
        // Bias 1 at key 1 of 0 1 0: all of the tangent from the rise before
        // it, outgoing (1 - 0) * 2 / 2 * 1 = 1; the span to 2 starts at 1
        // with tangent 1 and reaches 0 with tangent -1: at 0.5,
        // 0.5 * 1 + 0.125 * 1 - 0.125 * -1 = 0.75.
        SpanCase{"TcbBias", {key(0, 0, Span::Tcb), key(1, 1, Span::Tcb, {0, 0, 1}), key(2, 0, Span::Tcb)}, 1.5, 0.75},
        // Hermite: the keys' own tangents, 2 leaving key 0 and 0 reaching 1.
        SpanCase{"Hermite", {key(0, 0, Span::Hermite, {0, 0, 0, 0, 2}), key(1, 1, Span::Hermite)}, 0.5, 0.75},
        SpanCase{"Bezier1D", {key(0, 0, Span::Bezier1D, {0, 0, 0, 0, 2}), key(1, 1, Span::Bezier1D)}, 0.5, 0.75},
        SpanCase{"Linear", {key(0, 1, Span::Linear), key(4, 3, Span::Linear)}, 1.0, 1.5},
        SpanCase{"SteppedHoldsUntilTheKey", {key(0, 1, Span::Linear), key(1, 3, Span::Stepped)}, 0.999, 1.0},
        SpanCase{"SteppedAtTheKey", {key(0, 1, Span::Linear), key(1, 3, Span::Stepped)}, 1.0, 3.0},
        // Flat handles a third of the span long: time runs evenly along
        // the curve and the value is 3s^2 - 2s^3, 0.15625 at s = 0.25.
        SpanCase{"Bezier2D",
                 {key(0, 0, Span::Bezier2D, {0, 0, 1.0 / 3, 0}), key(1, 1, Span::Bezier2D, {-1.0 / 3, 0})},
                 0.25,
                 0.15625},
        // Handles of uneven length, (0.5, 0) leaving key 0 and none at key
        // 1: the curve's time 1.5 (1-s)^2 s + 3 (1-s) s^2 + s^3 is 0.6875
        // at s = 0.5, where the value 3 (1-s) s^2 + s^3 is 0.5.
        SpanCase{"Bezier2DSolvedForItsParameter",
                 {key(0, 0, Span::Bezier2D, {0, 0, 0.5, 0}), key(1, 1, Span::Bezier2D, {0, 0})},
                 0.6875,
                 0.5}),
    [](const testing::TestParamInfo<SpanCase> &info) { return info.param.name; });

struct BehaviorCase {
  std::string name;
  Behavior pre;
  Behavior post;
  double time;
  double value;
};

class Behaviors : public testing::TestWithParam<BehaviorCase> {};

// Linear keys 1 at 1 s and 2 at 3 s: a cycle of 2 s rising by 1 at 0.5 a
// second.
TEST_P(Behaviors, GiveTheHandWorkedValue) {
  const BehaviorCase &c = GetParam();
  const std::vector<Key> keys{key(1, 1, Span::Linear), key(3, 2, Span::Linear)};
  EXPECT_EQ(sim::envelopeValue(keys, c.pre, c.post, c.time), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Envelopes, Behaviors,
    testing::Values(BehaviorCase{"PreReset", Behavior::Reset, Behavior::Constant, 0.5, 0.0},
                    BehaviorCase{"PreConstant", Behavior::Constant, Behavior::Constant, 0.5, 1.0},
                    BehaviorCase{"PreRepeat", Behavior::Repeat, Behavior::Constant, 0.5, 1.75},
                    BehaviorCase{"PreOscillate", Behavior::Oscillate, Behavior::Constant, 0.5, 1.25},
                    BehaviorCase{"PreOffsetRepeat", Behavior::OffsetRepeat, Behavior::Constant, 0.5, 0.75},
                    BehaviorCase{"PreLinear", Behavior::Linear, Behavior::Constant, 0.0, 0.5},
                    BehaviorCase{"PostReset", Behavior::Constant, Behavior::Reset, 4.5, 0.0},
                    BehaviorCase{"PostConstant", Behavior::Constant, Behavior::Constant, 4.5, 2.0},
                    BehaviorCase{"PostRepeat", Behavior::Constant, Behavior::Repeat, 4.5, 1.75},
                    BehaviorCase{"PostOscillateMirrorsOddCycles", Behavior::Constant, Behavior::Oscillate, 4.5, 1.25},
                    BehaviorCase{"PostOscillateEvenCycles", Behavior::Constant, Behavior::Oscillate, 5.5, 1.25},
                    BehaviorCase{"PostOffsetRepeat", Behavior::Constant, Behavior::OffsetRepeat, 5.5, 3.25},
                    BehaviorCase{"PostLinear", Behavior::Constant, Behavior::Linear, 7.0, 4.0}),
    [](const testing::TestParamInfo<BehaviorCase> &info) { return info.param.name; });

// The linear behaviour extends a curved end by its tangent: the Hermite
// key 0 leaves with tangent 2 over a span of 2 s, a slope of 1.
TEST(Envelopes, LinearBehaviourFollowsTheEndTangent) {
  const std::vector<Key> keys{key(0, 0, Span::Hermite, {0, 0, 0, 0, 2}), key(2, 1, Span::Hermite)};
  EXPECT_EQ(sim::envelopeValue(keys, Behavior::Linear, Behavior::Constant, -3.0), -3.0);
}

// A time that is no number, or endless, cannot loop a cycle: the end key's value.
TEST(Envelopes, TimesWithoutACycleGiveTheEndValue) {
  const std::vector<Key> keys{key(1, 1, Span::Linear), key(3, 2, Span::Linear)};
  EXPECT_EQ(sim::envelopeValue(keys, Behavior::Repeat, Behavior::Repeat, std::nan("")), 1.0);
  EXPECT_EQ(sim::envelopeValue(keys, Behavior::Repeat, Behavior::OffsetRepeat, INFINITY), 2.0);
  EXPECT_EQ(sim::envelopeValue({key(1, 5, Span::Tcb)}, Behavior::Oscillate, Behavior::Linear, 9.0), 5.0);
}

// Layout's key times are rounded: frame 10 at 25 frames a second is
// stored as 0.40000001 s, and is the key at the current time 10 / 25.
TEST(LayoutKeys, AKeyWithinTheToleranceIsTheKeyAtThatTime) {
  sim::Channel channel;
  channel.keys = {key(0.40000001, 1.5, Span::Hermite, {0, 0, 0, 0.25, 0.5})};
  ASSERT_EQ(sim::keyAt(channel, 10.0 / 25.0, sim::kLayoutKeyTimes), &channel.keys[0]);
  EXPECT_EQ(sim::keyAt(channel, 10.0 / 25.0, sim::KeyTimes{}), nullptr);
  EXPECT_EQ(sim::keyAt(channel, 0.400002, sim::kLayoutKeyTimes), nullptr);
  // Setting it keeps its time, shape and parameters.
  sim::putKey(channel, 0.4, -2.0, sim::kLayoutKeyTimes);
  EXPECT_EQ(channel.keys, (std::vector<Key>{key(0.40000001, -2.0, Span::Hermite, {0, 0, 0, 0.25, 0.5})}));
}

TEST(LayoutKeys, ANewKeyIsTcbWithZerosAndAJsonSceneKeyLinear) {
  sim::Channel channel;
  sim::putKey(channel, 1.0, 3.0, sim::kLayoutKeyTimes);
  sim::putKey(channel, 2.0, 4.0, sim::KeyTimes{});
  EXPECT_EQ(channel.keys, (std::vector<Key>{key(1.0, 3.0, Span::Tcb), key(2.0, 4.0, Span::Linear)}));
}

}  // namespace
