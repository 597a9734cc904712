// Reading a value of a scene file as the parser meets it: the parser hands
// each value, and each member of an object or array, to the reader of its
// place, which checks it at once and puts it into the scene.  No document
// is built: what is kept is what the scene keeps.
#ifndef TARVELO_SIM_VALUE_READER_H
#define TARVELO_SIM_VALUE_READER_H

#include <string_view>

#include "sim/files/field_context.h"

namespace sim {

class ContainerReader;

// The reader of the value at one place of the file.
class ValueReader {
 public:
  virtual ~ValueReader() = default;

  // A plain value (null, true or false, a number, a text).
  virtual void plain(const Json &value, const FieldPath &path) = 0;

  // An object (isArray false) or an array begins: the reader of its
  // members, which stays valid until its close(), or null when this place
  // takes no such container.  The parser then reads the container to its
  // end (it may still be faulty JSON, or nested too deep) and gives it to
  // plain() as an empty one of its kind: "an object" or "an array" is all
  // that a message says of it.
  virtual ContainerReader *open(bool /*isArray*/, const FieldPath & /*path*/) { return nullptr; }

  // After the whole file, when every item is known: what the reader had to
  // leave until then.
  virtual void finish() {}
};

// The reader of the members of an object or the elements of an array.
class ContainerReader {
 public:
  virtual ~ContainerReader() = default;

  // The reader of the member `key` (of an object) or of the next element
  // (of an array, with `key` empty) at `path`; throws for a member that
  // the object does not take.  It stays valid until that value is read.
  virtual ValueReader &next(std::string_view key, const FieldPath &path) = 0;

  // After the last member; `path` is the container's own.
  virtual void close(const FieldPath & /*path*/) {}
};

}  // namespace sim

#endif
