// The codecs of the field tables.
#include "sim/files/field_codecs.h"

#include "sim/files/lws_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "sim/files/field_tables.h"
#include "sim/files/lws_reader.h"
#include "sim/files/field_readers.h"
#include "sim/files/scene_fields.h"
#include "sim/scene/degrees.h"

namespace sim {

namespace {

constexpr std::string_view kNumberWhat = "a number";

// Hands back the same `value` it was given, so that a caller can check and name its list in one
// step. No copy is made: the reference lives only as long as the caller's JSON.
const Json &sizedArray(const FieldReading &reading, const Json &value, const FieldPath &path, std::size_t size,
                       const std::string &what) {
  // expected() raises the error and does not return, which the readers below rely on: after the
  // check they index the elements without another test.
  if (!value.is_array() || value.size() != size) reading.expected(path, what, value);
  return value;
}

}  // namespace

// The three texts must match exactly, so "NaN" or "+inf" gives nullopt, as do null, a switch, an
// array or an object. The caller turns nullopt into an error, since no path is known here.
std::optional<double> realOf(const Json &value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string &text = value.get_ref<const std::string &>();
  if (text == kNotANumberText) return std::numeric_limits<double>::quiet_NaN();
  if (text == kInfinityText) return std::numeric_limits<double>::infinity();
  if (text == kMinusInfinityText) return -std::numeric_limits<double>::infinity();
  return std::nullopt;
}

// The order of the tests matters: NaN and the infinities are taken out first, so the later
// branches see only finite values.
void writeReal(JsonLine &out, double value) {
  if (std::isnan(value)) {
    out.text(kNotANumberText);
  } else if (std::isinf(value)) {
    out.text(value > 0 ? kInfinityText : kMinusInfinityText);
  } else if (value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0.0 && std::signbit(value))) {
    // The bound of 1e15 keeps the cast well inside long long and within the whole numbers a double
    // holds exactly. 30.0 goes out here as 30, while 2e15, 0.5 and -0.0 take the branch below; as
    // an integer, -0.0 would lose its sign, which sameReal counts as a difference.
    out.integer(static_cast<long long>(value));
  } else {
    out.number(value);
  }
}

// An id for which `writing` has no name is written as null rather than raising an error.
void writeReference(JsonLine &out, const FieldWriting &writing, std::uint64_t id) {
  if (const std::string *name = writing.reference(id)) {
    out.text(*name);
  } else {
    out.null();
  }
}

std::string readPlainText(const FieldReading &reading, const Json &value, const FieldPath &path,
                          const std::string &what) {
  if (!value.is_string()) reading.expected(path, what, value);
  const std::string &text = value.get_ref<const std::string &>();
  // A JSON text can carry a NUL through an escape, and std::string keeps it. The search covers the
  // whole length, so a NUL at the very end is found too.
  if (text.find('\0') != std::string::npos) {
    reading.expected(path, what + " without a NUL character (the plug-in would see the text cut there)", value);
  }
  return text;
}

// Accepts the non-finite texts as well as numbers, through realOf, so whatever writeReal puts out
// can be read back. The angle, vector, pair and channel codecs get the same by reading through
// here.
double RealCodec::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  auto real = realOf(value);
  if (!real) reading.expected(path, std::string(kNumberWhat), value);
  return *real;
}

// The file's number is checked first and converted after: 180 is held as pi.
double AngleCodec::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  return degreesToRadians(RealCodec::read(reading, value, path));
}

void AngleCodec::write(JsonLine &out, const FieldWriting &, double value, double) {
  writeReal(out, radiansToFileDegrees(value));
}

// Asks for a JSON number directly instead of going through realOf, which would let "nan" and "inf"
// pass as times.
double TimeCodec::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  if (!value.is_number()) reading.expected(path, "a finite number", value);
  return value.get<double>();
}

// Works on the JSON number's own kind, so a number held as floating point, such as 3.0, is refused
// even when it is whole. The codecs here pass a `min` of zero or below.
long long readInteger(const FieldReading &reading, const Json &value, const FieldPath &path, long long min,
                      long long max) {
  // Unsigned values are compared as unsigned, before any cast: one above the range of long long
  // would otherwise wrap to a negative number and could pass as in range. `max` must not be
  // negative, or its own cast would become a huge bound.
  if (value.is_number_unsigned() && value.get<unsigned long long>() <= static_cast<unsigned long long>(max)) {
    return static_cast<long long>(value.get<unsigned long long>());
  }
  // is_number_integer() is true of unsigned values too, so they are excluded here; one that was
  // over `max` above falls through to the error.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const long long n = value.get<long long>();
    if (n >= min && n <= max) return n;
  }
  reading.expected(path, "an integer from " + std::to_string(min) + " to " + std::to_string(max), value);
}

// The limits passed are those of int, so the narrowing cast cannot change the value.
int IntegerCodec::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  return static_cast<int>(readInteger(reading, value, path, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
}

unsigned BitsCodec::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  return static_cast<unsigned>(readInteger(reading, value, path, 0, std::numeric_limits<unsigned>::max()));
}

bool SwitchCodec::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  if (!value.is_boolean()) reading.expected(path, "true or false", value);
  return value.get<bool>();
}

// The name is resolved first, as for any item, and the kind checked after. A null `target` passes,
// so a reference to nothing stays allowed.
std::uint64_t ObjectReferenceCodec::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  std::uint64_t id = reading.reference(value, path);
  const Item *target = reading.item(id);
  if (target != nullptr && target->kind != Kind::Object) reading.expected(path, "the name of an object item", value);
  return id;
}

OptionalTextCodec::Value OptionalTextCodec::read(const FieldReading &reading, const Json &value,
                                                 const FieldPath &path) {
  // Null and the empty text stay distinct: null gives no value, "" gives a value that is an empty
  // string.
  if (value.is_null()) return std::nullopt;
  return readPlainText(reading, value, path, "a text or null");
}

LayoutSceneCodec::Value LayoutSceneCodec::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  constexpr std::string_view kWhat = "the text of a Layout scene file, beginning \"LWSC\", or null";
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) reading.expected(path, std::string(kWhat), value);
  std::string text = readPlainText(reading, value, path, std::string(kWhat));
  if (!isLayoutSceneText(text)) reading.fail(path, "not the text of a Layout scene file, which begins \"LWSC\"");
  return text;
}

// The unit is settled once for all three numbers: fixed by `Units`, except for AxisDegrees, which
// asks `reading`. Each element is read under its own path, so an error names the number at fault
// and not the whole vector.
template <VectorUnits Units>
Vec3 VectorCodec<Units>::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  const Json &list = sizedArray(reading, value, path, 3, "an array of 3 numbers");
  const bool degrees = Units == VectorUnits::Degrees || (Units == VectorUnits::AxisDegrees && reading.degrees());
  Vec3 v{};
  for (std::size_t i = 0; i < 3; ++i) {
    const FieldPath at = path.element(i);
    v[i] = degrees ? AngleCodec::read(reading, list[i], at) : RealCodec::read(reading, list[i], at);
  }
  return v;
}

// Must choose the unit by the same test as read(), or a vector would change on its way through a
// file.
template <VectorUnits Units>
void VectorCodec<Units>::write(JsonLine &out, const FieldWriting &writing, const Vec3 &value, const Vec3 &) {
  const bool degrees = Units == VectorUnits::Degrees || (Units == VectorUnits::AxisDegrees && writing.degrees());
  out.beginArray();
  for (double c : value) writeReal(out, degrees ? radiansToFileDegrees(c) : c);
  out.endArray();
}

// The members are defined in this source file and not in the header, so each unit in use has to be
// instantiated here; a new VectorUnits value without its line would fail to link.
template struct VectorCodec<VectorUnits::Plain>;
template struct VectorCodec<VectorUnits::Degrees>;
template struct VectorCodec<VectorUnits::AxisDegrees>;

PairCodec::Value PairCodec::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  const Json &list = sizedArray(reading, value, path, 2, "an array of 2 numbers (own, parent)");
  // Braces evaluate from left to right, so when both numbers are bad the error is about the first.
  return {RealCodec::read(reading, list[0], path.element(0)),
          RealCodec::read(reading, list[1], path.element(1))};
}

IntegerTripleCodec::Value IntegerTripleCodec::read(const FieldReading &reading, const Json &value,
                                                   const FieldPath &path) {
  const Json &list = sizedArray(reading, value, path, 3, "an array of 3 integers");
  Value v{};
  for (std::size_t i = 0; i < 3; ++i) v[i] = IntegerCodec::read(reading, list[i], path.element(i));
  return v;
}

// The element's index is its bit: [true, false, true] gives 1 | 4 = 5, which write() turns back
// into the same three switches.
unsigned AxisSwitchesCodec::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  const Json &list = sizedArray(reading, value, path, 3, "an array of 3 switches (true or false)");
  unsigned word = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    if (SwitchCodec::read(reading, list[i], path.element(i))) word |= 1u << i;
  }
  return word;
}

// The codec does not know its channel; the unit comes with `reading`. On the writing side
// ChannelsCodec::write sets it, by passing a writing in degrees for the angle channels.
double ChannelRealCodec::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  return reading.degrees() ? AngleCodec::read(reading, value, path) : RealCodec::read(reading, value, path);
}

void ChannelRealCodec::write(JsonLine &out, const FieldWriting &writing, double value, double) {
  writeReal(out, writing.degrees() ? radiansToFileDegrees(value) : value);
}

OptionalChannelRealCodec::Value OptionalChannelRealCodec::read(const FieldReading &reading, const Json &value,
                                                               const FieldPath &path) {
  if (value.is_null()) return std::nullopt;
  return ChannelRealCodec::read(reading, value, path);
}

void OptionalChannelRealCodec::write(JsonLine &out, const FieldWriting &writing, const Value &value, const Value &) {
  if (value) {
    // The 0 stands in for the base, which ChannelRealCodec::write ignores.
    ChannelRealCodec::write(out, writing, *value, 0);
  } else {
    out.null();
  }
}

void KeysCodec::write(JsonLine &out, const FieldWriting &writing, const Value &value, const Value &) {
  out.beginArray();
  for (const Key &key : value) {
    out.beginObject();
    out.key(kKeyFields[0]);
    // Times are written as they are, while the value below goes through the channel's codec and so
    // turns to degrees when `writing` says so.
    writeReal(out, key.time);
    out.key(kKeyFields[1]);
    ChannelRealCodec::write(out, writing, key.value, 0);
    out.endObject();
  }
  out.endArray();
}

bool KeysCodec::same(const Value &a, const Value &b) {
  // The form with both ends makes lists of different lengths unequal, where the three-iterator
  // form would run past the shorter one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Key &x, const Key &y) {
    return sameReal(x.time, y.time) && sameReal(x.value, y.value);
  });
}

void ChannelsCodec::write(JsonLine &out, const FieldWriting &writing, const Value &value, const Value &base) {
  // Which of a channel's fields differ from the left-out channel's, a bit
  // for each row, found once: the writer asks it of nine channels of every
  // item.
  static_assert(kChannelFieldRows.size() <= 32);
  // Depends on the value being row 0 of kChannelFieldRows; moving that row would make the short
  // form below stand for another field.
  constexpr unsigned kValueOnly = 1u;  // the first row: the value
  out.beginObject();
  for (std::size_t i = 0; i < value.size(); ++i) {
    const Channel &channel = value[i];
    unsigned differing = 0;
    for (std::size_t r = 0; r < kChannelFieldRows.size(); ++r) {
      // Compared as the Scene holds them, before any change to degrees, so rounding in the
      // conversion cannot make a field look changed.
      if (!kChannelFieldRows[r].same(channel, base[i])) differing |= 1u << r;
    }
    if (differing == 0) continue;
    const FieldWriting side = isAngleChannel(i) ? writing.inDegrees() : writing;
    out.key(kChannelNames[i]);
    // A mask of 1 gives the bare number. With rows 0 and 2 differing the mask is 5 and an object
    // with those two fields follows; with row 2 alone it is 4, and the object leaves the value
    // out.
    if (differing == kValueOnly) {
      // Only the value: the number alone.
      ChannelRealCodec::write(out, side, channel.value, base[i].value);
      continue;
    }
    out.beginObject();
    for (std::size_t r = 0; r < kChannelFieldRows.size(); ++r) {
      if ((differing & 1u << r) == 0) continue;
      out.key(kChannelFieldRows[r].name);
      kChannelFieldRows[r].write(out, side, channel, base[i]);
    }
    out.endObject();
  }
  out.endObject();
}

bool ChannelsCodec::same(const Value &a, const Value &b) {
  // Both arrays have nine channels by their type, so one end is enough here.
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](const Channel &x, const Channel &y) { return sameRows<Channel>(kChannelFieldRows, x, y); });
}

// A parameter equal to its base is left out altogether, so axes that match the base throughout
// give an empty object.
void AxesCodec::write(JsonLine &out, const FieldWriting &writing, const Value &value, const Value &base) {
  out.beginObject();
  for (std::size_t p = 0; p < kParameterNames.size(); ++p) {
    if (sameRows<AxisSettings>(kAxisFieldRows, value[p], base[p])) continue;
    out.key(kParameterNames[p]);
    out.beginObject();
    // Only the rotation parameter is written in degrees; AxisDegrees vectors learn of it through
    // this `writing`.
    writeRows<AxisSettings>(kAxisFieldRows, p == kRotationParameter ? writing.inDegrees() : writing, value[p],
                            base[p], out);
    out.endObject();
  }
  out.endObject();
}

bool AxesCodec::same(const Value &a, const Value &b) {
  // Equal iterators mean shared storage. The shortcut agrees with the full comparison even for
  // NaN, since sameReal counts two NaNs as the same.
  if (a.begin() == b.begin()) return true;  // both a new item's: the one table of them
  return std::equal(a.begin(), a.end(), b.begin(), [](const AxisSettings &x, const AxisSettings &y) {
    return sameRows<AxisSettings>(kAxisFieldRows, x, y);
  });
}

void LimitsCodec::write(JsonLine &out, const FieldWriting &writing, const Value &value, const Value &base) {
  out.beginObject();
  writeRows<Limits>(kLimitFieldRows, writing, value, base, out);
  out.endObject();
}

// Goes by the same rows as write(), so a field added to the table is both compared and written.
bool LimitsCodec::same(const Value &a, const Value &b) { return sameRows<Limits>(kLimitFieldRows, a, b); }

// Null is refused like any other value that is not an integer, so what is read always holds a
// number although the type is optional.
BuildCodec::Value BuildCodec::read(const FieldReading &reading, const Json &value, const FieldPath &path) {
  return static_cast<unsigned>(readInteger(reading, value, path, 0, 4095));
}

void SelectionCodec::write(JsonLine &out, const FieldWriting &writing, const Value &value, const Value &) {
  out.beginArray();
  // The order of the list is the selection order and is kept as it stands.
  for (std::uint64_t id : value) writeReference(out, writing, id);
  out.endArray();
}

}  // namespace sim
