// How each kind of value stands in a scene file: one codec per kind, with
// the text the documentation gives as its type, its reading (which names
// the place and what was expected when the value does not fit), its
// writing, and when two values count as the same for the file.
//
// A codec is a struct of static members:
//   Value                       the Scene's type
//   kType                       the type column of the documentation
//   read(reading, json, path)   the value, or a SceneFileError: for a
//                               value that is plain or a short array,
//                               read whole; or else
//   reader()                    a reader of the value as it arrives, for
//                               a value of many (an object of records, a
//                               list of any length)
//   write(out, writing, value, base)
//                               writes the value to `out`; `base` is what
//                               the reader takes when the field is left
//                               out, so that a composite writes only what
//                               differs
//   same(a, b)                  equal as the file tells
#ifndef TARVELO_SIM_FIELD_CODECS_H
#define TARVELO_SIM_FIELD_CODECS_H

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sim/files/field_context.h"
#include "sim/files/field_rows.h"
#include "sim/files/json_text.h"
#include "sim/files/scene_fields.h"
#include "sim/scene/scene.h"

namespace sim {

// Numbers that are not finite are written as these texts and read from
// them: JSON has no form for them, and a run can make them (an angle that
// overflows in single precision).
inline constexpr std::string_view kNotANumberText = "nan";
inline constexpr std::string_view kInfinityText = "inf";
inline constexpr std::string_view kMinusInfinityText = "-inf";

// The number that `value` gives, counting those texts; nullopt for any
// other value.
std::optional<double> realOf(const Json &value);

// Writes the file's number for `value`: a whole number without a fraction
// (30, not 30.0; a negative zero keeps its sign), else the shortest text
// that reads back as the same double; "nan", "inf" or "-inf" when not
// finite.
void writeReal(JsonLine &out, double value);

// Writes the name that `writing` gives item `id`, or null.
void writeReference(JsonLine &out, const FieldWriting &writing, std::uint64_t id);

// Equal as the file tells: the same bits apart from NaN payloads.  Inline:
// the writer asks it of every number of every item.
inline bool sameReal(double a, double b) {
  return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

// A text that reaches the plug-in as a C string: a NUL inside it would cut
// it short there.
std::string readPlainText(const FieldReading &reading, const Json &value, const FieldPath &path,
                          const std::string &what);

struct RealCodec {
  using Value = double;
  static constexpr std::string_view kType = "number";
  static double read(const FieldReading &reading, const Json &value, const FieldPath &path);
  static void write(JsonLine &out, const FieldWriting &, double value, double) { writeReal(out, value); }
  static bool same(double a, double b) { return sameReal(a, b); }
};

// An angle: degrees in the file, radians in the Scene.
struct AngleCodec {
  using Value = double;
  static constexpr std::string_view kType = "number, *degrees*";
  static double read(const FieldReading &reading, const Json &value, const FieldPath &path);
  static void write(JsonLine &out, const FieldWriting &, double value, double);
  static bool same(double a, double b) { return sameReal(a, b); }
};

// A time in seconds, which must be finite: a channel is evaluated at it.
struct TimeCodec {
  using Value = double;
  static constexpr std::string_view kType = "finite number, seconds";
  static double read(const FieldReading &reading, const Json &value, const FieldPath &path);
  static void write(JsonLine &out, const FieldWriting &, double value, double) { writeReal(out, value); }
  static bool same(double a, double b) { return sameReal(a, b); }
};

// Plain values as JSON holds them.
inline void writePlain(JsonLine &out, long long value) { out.integer(value); }
inline void writePlain(JsonLine &out, int value) { out.integer(value); }
inline void writePlain(JsonLine &out, bool value) { out.boolean(value); }
inline void writePlain(JsonLine &out, const std::string &value) { out.text(value); }
template <class T, std::size_t N>
void writePlain(JsonLine &out, const std::array<T, N> &values) {
  out.beginArray();
  for (const T &value : values) writePlain(out, value);
  out.endArray();
}
template <class T>
void writePlain(JsonLine &out, const std::vector<T> &values) {
  out.beginArray();
  for (const T &value : values) writePlain(out, value);
  out.endArray();
}

// A codec whose value is written as JSON holds it, and is the same as
// another when equal: a codec of such a value gives only kType and read.
template <class T>
struct PlainValueCodec {
  using Value = T;
  static void write(JsonLine &out, const FieldWriting &, const T &value, const T &) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      writePlain(out, static_cast<long long>(value));
    } else {
      writePlain(out, value);
    }
  }
  static bool same(const T &a, const T &b) { return a == b; }
};

// Whole numbers in [min, max].
long long readInteger(const FieldReading &reading, const Json &value, const FieldPath &path, long long min,
                      long long max);

struct IntegerCodec : PlainValueCodec<int> {
  static constexpr std::string_view kType = "integer";
  static int read(const FieldReading &reading, const Json &value, const FieldPath &path);
};

struct BitsCodec : PlainValueCodec<unsigned> {
  static constexpr std::string_view kType = "integer 0 to 2^32-1";
  static unsigned read(const FieldReading &reading, const Json &value, const FieldPath &path);
};

struct SwitchCodec : PlainValueCodec<bool> {
  static constexpr std::string_view kType = "true or false";
  static bool read(const FieldReading &reading, const Json &value, const FieldPath &path);
};

// Another item, by its name; null for none.
struct ReferenceCodec {
  using Value = std::uint64_t;
  static constexpr std::string_view kType = "item name or null";
  static std::uint64_t read(const FieldReading &reading, const Json &value, const FieldPath &path) {
    return reading.reference(value, path);
  }
  static void write(JsonLine &out, const FieldWriting &writing, std::uint64_t id, std::uint64_t) {
    writeReference(out, writing, id);
  }
  static bool same(std::uint64_t a, std::uint64_t b) { return a == b; }
};

// An object item, by its name; null for none.
struct ObjectReferenceCodec : ReferenceCodec {
  static constexpr std::string_view kType = "object name or null";
  static std::uint64_t read(const FieldReading &reading, const Json &value, const FieldPath &path);
};

struct OptionalTextCodec {
  using Value = std::optional<std::string>;
  static constexpr std::string_view kType = "text or null";
  static Value read(const FieldReading &reading, const Json &value, const FieldPath &path);
  static void write(JsonLine &out, const FieldWriting &, const Value &value, const Value &) {
    if (value) {
      out.text(*value);
    } else {
      out.null();
    }
  }
  static bool same(const Value &a, const Value &b) { return a == b; }
};

// The text of a Layout scene file, which begins "LWSC".
struct LayoutSceneCodec : OptionalTextCodec {
  static constexpr std::string_view kType = "text (a Layout scene file's) or null";
  static Value read(const FieldReading &reading, const Json &value, const FieldPath &path);
};

struct TextListCodec : PlainValueCodec<std::vector<std::string>> {
  static constexpr std::string_view kType = "array of texts";
  static std::unique_ptr<FieldValueReader<Value>> reader();
};

// Three numbers: X, Y, Z.  Angles when `Degrees` says so, or, for
// AxisDegrees, when the reading or writing is of the rotation parameter.
enum class VectorUnits { Plain, Degrees, AxisDegrees };

template <VectorUnits Units>
struct VectorCodec {
  using Value = Vec3;
  static constexpr std::string_view kType = Units == VectorUnits::Degrees ? "vector, *degrees*" : "vector";
  static Vec3 read(const FieldReading &reading, const Json &value, const FieldPath &path);
  static void write(JsonLine &out, const FieldWriting &writing, const Vec3 &value, const Vec3 &);
  static bool same(const Vec3 &a, const Vec3 &b) {
    return sameReal(a[0], b[0]) && sameReal(a[1], b[1]) && sameReal(a[2], b[2]);
  }
};

// Own amount, then the parent's.
struct PairCodec {
  using Value = std::array<double, 2>;
  static constexpr std::string_view kType = "pair";
  static Value read(const FieldReading &reading, const Json &value, const FieldPath &path);
  static void write(JsonLine &out, const FieldWriting &, const Value &value, const Value &) {
    out.beginArray();
    writeReal(out, value[0]);
    writeReal(out, value[1]);
    out.endArray();
  }
  static bool same(const Value &a, const Value &b) { return sameReal(a[0], b[0]) && sameReal(a[1], b[1]); }
};

struct IntegerTripleCodec : PlainValueCodec<std::array<int, 3>> {
  static constexpr std::string_view kType = "three integers";
  static Value read(const FieldReading &reading, const Json &value, const FieldPath &path);
};

// Three switches, one per axis, held as the bits 1, 2 and 4.
struct AxisSwitchesCodec {
  using Value = unsigned;
  static constexpr std::string_view kType = "three true or false";
  static unsigned read(const FieldReading &reading, const Json &value, const FieldPath &path);
  static void write(JsonLine &out, const FieldWriting &, unsigned value, unsigned) {
    out.beginArray();
    for (unsigned bit : {1u, 2u, 4u}) out.boolean((value & bit) != 0);
    out.endArray();
  }
  static bool same(unsigned a, unsigned b) { return a == b; }
};

// A channel's number: an angle, degrees in the file, when the reading or
// writing is of heading, pitch or bank.
struct ChannelRealCodec {
  using Value = double;
  static constexpr std::string_view kType = "number; *degrees* for `H`, `P`, `B`";
  static double read(const FieldReading &reading, const Json &value, const FieldPath &path);
  static void write(JsonLine &out, const FieldWriting &writing, double value, double);
  static bool same(double a, double b) { return sameReal(a, b); }
};

// A channel's number that may be absent (null).
struct OptionalChannelRealCodec {
  using Value = std::optional<double>;
  static constexpr std::string_view kType = "number or null; *degrees* for `H`, `P`, `B`";
  static Value read(const FieldReading &reading, const Json &value, const FieldPath &path);
  static void write(JsonLine &out, const FieldWriting &writing, const Value &value, const Value &);
  static bool same(const Value &a, const Value &b) {
    return a.has_value() == b.has_value() && (!a || sameReal(*a, *b));
  }
};

// Keys as objects with a time and a value, in increasing time.
struct KeysCodec {
  using Value = KeyList;
  static constexpr std::string_view kType = "array of `{\"time\": seconds, \"value\": number}`";
  static std::unique_ptr<FieldValueReader<Value>> reader();
  static void write(JsonLine &out, const FieldWriting &writing, const Value &value, const Value &);
  static bool same(const Value &a, const Value &b);
};

struct ChannelsCodec {
  using Value = std::array<Channel, 9>;
  static constexpr std::string_view kType = "object, see below";
  static std::unique_ptr<FieldValueReader<Value>> reader();
  static void write(JsonLine &out, const FieldWriting &writing, const Value &value, const Value &base);
  static bool same(const Value &a, const Value &b);
};

struct AxesCodec {
  using Value = ItemAxes;
  static constexpr std::string_view kType = "object, see below";
  static std::unique_ptr<FieldValueReader<Value>> reader();
  static void write(JsonLine &out, const FieldWriting &writing, const Value &value, const Value &base);
  static bool same(const Value &a, const Value &b);
};

struct LimitsCodec {
  using Value = Limits;
  static constexpr std::string_view kType = "object with `min`, `max` (vectors) and `enabled` (three true or false)";
  static std::unique_ptr<FieldValueReader<Value>> reader();
  static void write(JsonLine &out, const FieldWriting &writing, const Value &value, const Value &base);
  static bool same(const Value &a, const Value &b);
};

struct BuildCodec {
  using Value = std::optional<unsigned>;
  static constexpr std::string_view kType = "integer 0 to 4095";
  static Value read(const FieldReading &reading, const Json &value, const FieldPath &path);
  static void write(JsonLine &out, const FieldWriting &, const Value &value, const Value &) { out.integer(*value); }
  static bool same(const Value &a, const Value &b) { return a == b; }
};

// One of a list of names, standing for the enumerator of that value.
template <class Enum, const auto &Names>
struct NamedCodec {
  using Value = Enum;
  static constexpr std::string_view kType = "";
  static std::string typeText() {
    std::string text;
    for (std::size_t i = 0; i < Names.size(); ++i) {
      if (i > 0) text += i + 1 == Names.size() ? " or " : ", ";
      text += "`\"" + std::string(Names[i]) + "\"`";
    }
    return text;
  }
  static Enum read(const FieldReading &reading, const Json &value, const FieldPath &path) {
    if (value.is_string()) {
      for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == value.get_ref<const std::string &>()) return static_cast<Enum>(i);
      }
    }
    reading.expected(path, joinQuoted(Names), value);
  }
  static void write(JsonLine &out, const FieldWriting &, Enum value, Enum) {
    out.text(Names[static_cast<std::size_t>(value)]);
  }
  static bool same(Enum a, Enum b) { return a == b; }
};

// Item names in selection order, each at most once.
struct SelectionCodec {
  using Value = std::vector<std::uint64_t>;
  static constexpr std::string_view kType = "array of item names";
  // The names are checked as they arrive and taken for items once every
  // item is known: the selection may stand before the items.
  static std::unique_ptr<FieldValueReader<Value>> reader();
  static void write(JsonLine &out, const FieldWriting &writing, const Value &value, const Value &);
  static bool same(const Value &a, const Value &b) { return a == b; }
};

}  // namespace sim

#endif
