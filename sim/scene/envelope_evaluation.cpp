// Envelope evaluation: Kochanek-Bartels for TCB spans (with the tangents
// scaled for unevenly spaced keys), the keys' own tangents for Hermite and
// 1-D Bézier spans, a cubic Bézier curve solved for its parameter at the
// time for 2-D Bézier spans, straight lines and steps; and the behaviours
// beyond the ends.
#include "sim/scene/envelope_evaluation.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

// Halvings of the curve parameter that place a 2-D Bézier span's time:
// past 60 the interval is below a double's resolution on [0, 1].
constexpr int kBezierHalvings = 64;

bool keyBefore(const Key &key, double time) { return key.time < time; }

bool hermiteShaped(Span span) { return span == Span::Hermite || span == Span::Bezier1D; }

// The tension, continuity and bias a key lends the tangents at it: its own
// when it is a TCB key, else none (a Catmull-Rom tangent).
struct Tcb {
  double tension = 0.0, continuity = 0.0, bias = 0.0;
};

Tcb tcbOf(const Key &key) {
  if (key.span != Span::Tcb) return {};
  return {key.parameters[kTension], key.parameters[kContinuity], key.parameters[kBias]};
}

// Kochanek-Bartels tangents at key k, as value change over the span they
// leave (outgoing) or reach (incoming).  An end key takes the one
// neighbouring difference for both; between unevenly spaced keys each
// tangent is scaled by its span's share of the two.
struct Tangents {
  double incoming = 0.0, outgoing = 0.0;
};

Tangents tcbTangents(std::span<const Key> keys, std::size_t k) {
  const Tcb p = tcbOf(keys[k]);
  const bool hasPrevious = k > 0, hasNext = k + 1 < keys.size();
  double previous = hasPrevious ? keys[k].value - keys[k - 1].value : 0.0;
  double next = hasNext ? keys[k + 1].value - keys[k].value : 0.0;
  if (!hasPrevious) previous = next;
  if (!hasNext) next = previous;
  const double t = 1.0 - p.tension;
  Tangents tangents{
      t * (1.0 - p.continuity) * (1.0 + p.bias) / 2.0 * previous + t * (1.0 + p.continuity) * (1.0 - p.bias) / 2.0 * next,
      t * (1.0 + p.continuity) * (1.0 + p.bias) / 2.0 * previous + t * (1.0 - p.continuity) * (1.0 - p.bias) / 2.0 * next};
  if (hasPrevious && hasNext) {
    const double before = keys[k].time - keys[k - 1].time, after = keys[k + 1].time - keys[k].time;
    tangents.incoming *= 2.0 * before / (before + after);
    tangents.outgoing *= 2.0 * after / (before + after);
  }
  return tangents;
}

// The tangent leaving key i into the span that key i + 1 ends, and the one
// reaching key i + 1, for a span of TCB or Hermite shape.
double outgoingTangent(std::span<const Key> keys, std::size_t i) {
  if (hermiteShaped(keys[i + 1].span)) return keys[i].parameters[kOutgoingTangent];
  return tcbTangents(keys, i).outgoing;
}

double incomingTangent(std::span<const Key> keys, std::size_t i) {
  if (hermiteShaped(keys[i + 1].span)) return keys[i + 1].parameters[kIncomingTangent];
  return tcbTangents(keys, i + 1).incoming;
}

double hermite(double from, double to, double outgoing, double incoming, double s) {
  const double s2 = s * s, s3 = s2 * s;
  return (2.0 * s3 - 3.0 * s2 + 1.0) * from + (-2.0 * s3 + 3.0 * s2) * to + (s3 - 2.0 * s2 + s) * outgoing +
         (s3 - s2) * incoming;
}

double bezier(double p0, double p1, double p2, double p3, double s) {
  const double r = 1.0 - s;
  return r * r * r * p0 + 3.0 * r * r * s * p1 + 3.0 * r * s * s * p2 + s * s * s * p3;
}

// The control points of the 2-D Bézier span from key i to key i + 1: the
// keys, key i's outgoing handle (when key i is a 2-D Bézier key; else a
// third of the way along the chord) and key i + 1's incoming handle, their
// times held within the span.
struct BezierSpan {
  double time[4], value[4];
};

BezierSpan bezierSpan(const Key &from, const Key &to) {
  BezierSpan span{{from.time, 0.0, 0.0, to.time}, {from.value, 0.0, 0.0, to.value}};
  if (from.span == Span::Bezier2D) {
    span.time[1] = from.time + from.parameters[kOutgoingHandleTime];
    span.value[1] = from.value + from.parameters[kOutgoingHandleValue];
  } else {
    span.time[1] = from.time + (to.time - from.time) / 3.0;
    span.value[1] = from.value + (to.value - from.value) / 3.0;
  }
  span.time[2] = to.time + to.parameters[kIncomingHandleTime];
  span.value[2] = to.value + to.parameters[kIncomingHandleValue];
  for (int c = 1; c < 3; ++c) span.time[c] = std::clamp(span.time[c], from.time, to.time);
  return span;
}

double bezier2D(const Key &from, const Key &to, double time) {
  const BezierSpan span = bezierSpan(from, to);
  double low = 0.0, high = 1.0;
  for (int i = 0; i < kBezierHalvings; ++i) {
    const double middle = (low + high) / 2.0;
    if (bezier(span.time[0], span.time[1], span.time[2], span.time[3], middle) < time)
      low = middle;
    else
      high = middle;
  }
  return bezier(span.value[0], span.value[1], span.value[2], span.value[3], (low + high) / 2.0);
}

// The value between the first and the last key (inclusive).
double within(std::span<const Key> keys, double time) {
  auto after = std::lower_bound(keys.begin(), keys.end(), time, keyBefore);
  if (after == keys.end()) return keys.back().value;
  if (after->time == time || after == keys.begin()) return after->value;
  const std::size_t i = static_cast<std::size_t>(after - keys.begin()) - 1;
  const Key &from = keys[i], &to = *after;
  const double fraction = (time - from.time) / (to.time - from.time);
  switch (to.span) {
    case Span::Linear: return from.value + (to.value - from.value) * fraction;
    case Span::Stepped: return from.value;
    case Span::Bezier2D: return bezier2D(from, to, time);
    case Span::Tcb:
    case Span::Hermite:
    case Span::Bezier1D:
      return hermite(from.value, to.value, outgoingTangent(keys, i), incomingTangent(keys, i), fraction);
  }
  return from.value;
}

// The slope (value per second) of the curve at its first key, leaving it,
// or at its last, reaching it: what a linear behaviour extends.
double endSlope(std::span<const Key> keys, bool atStart) {
  if (keys.size() < 2) return 0.0;
  const std::size_t i = atStart ? 0 : keys.size() - 2;
  const Key &from = keys[i], &to = keys[i + 1];
  const double length = to.time - from.time;
  const double chord = (to.value - from.value) / length;
  switch (to.span) {
    case Span::Linear: return chord;
    case Span::Stepped: return 0.0;
    case Span::Bezier2D: {
      const BezierSpan span = bezierSpan(from, to);
      const int end = atStart ? 0 : 2;
      const double run = span.time[end + 1] - span.time[end];
      return run > 0.0 ? (span.value[end + 1] - span.value[end]) / run : chord;
    }
    case Span::Tcb:
    case Span::Hermite:
    case Span::Bezier1D: return (atStart ? outgoingTangent(keys, i) : incomingTangent(keys, i)) / length;
  }
  return chord;
}

double beyond(std::span<const Key> keys, Behavior behavior, bool before, double time) {
  const Key &first = keys.front(), &last = keys.back();
  const Key &end = before ? first : last;
  const double length = last.time - first.time;
  switch (behavior) {
    case Behavior::Reset: return 0.0;
    case Behavior::Constant: return end.value;
    case Behavior::Linear: {
      const double slope = endSlope(keys, before);
      return slope == 0.0 ? end.value : end.value + slope * (time - end.time);
    }
    case Behavior::Repeat:
    case Behavior::Oscillate:
    case Behavior::OffsetRepeat: break;
  }
  if (!(length > 0.0) || !std::isfinite(time)) return end.value;
  const double cycles = std::floor((time - first.time) / length);
  double local = std::clamp(time - cycles * length, first.time, last.time);
  if (behavior == Behavior::Oscillate && std::fmod(cycles, 2.0) != 0.0) local = first.time + last.time - local;
  const double value = within(keys, local);
  return behavior == Behavior::OffsetRepeat ? value + cycles * (last.value - first.value) : value;
}

}  // namespace

double envelopeValue(std::span<const Key> keys, Behavior pre, Behavior post, double time) {
  if (std::isnan(time)) return keys.front().value;
  if (time < keys.front().time) return beyond(keys, pre, true, time);
  if (time > keys.back().time) return beyond(keys, post, false, time);
  return within(keys, time);
}

}  // namespace sim
