// Writing the scene after a run into the Layout scene it was read from:
// every line of what the run did not change stays as it is, the lines of
// what it changed are rewritten, and the lines of what it made are added
// where Layout puts them.
#ifndef TARVELO_SIM_LWS_WRITER_H
#define TARVELO_SIM_LWS_WRITER_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "sim/files/lws_document.h"
#include "sim/files/lws_reader.h"
#include "sim/files/text_sink.h"
#include "sim/scene/scene.h"

namespace sim {

// A Layout document as read: where its lines stand, and the scene it
// gives, whose items are the file's in file order.  The scene may be a
// run's as it began, which differs from the file's only in what no line
// of the file holds (what object files say of the objects, the
// selection) and in the current time (the file's own current frame is in
// the layout): it is what the run's changes are told from.
struct LwsAsRead {
  const LwsLayout &layout;
  const Scene &scene;
};

// The text of `document` with `after` written into it; `after` is the
// scene read from `document` as a run left it.  The text is the file's
// own between the places the run changed, given to a sink as it is asked
// for: it is never held whole.  The constructor throws a SceneFileError
// saying why when the scene cannot be written as the file's version (a
// version 3 goal that is no object, more bones than an object may hold, a
// name with a line break, an item the run removed).  `version`, when not
// 0, is the version to write (3, 4 or 5): the header, every declaration
// and every reference are then written in its notation.  `read`, when
// given, is the document as read, which saves reading it again.
// `document` must outlive this.
class LwsWrittenScene final : public StreamedText {
 public:
  LwsWrittenScene(const LwsDocument &document, const Scene &after, int version = 0,
                  std::optional<LwsAsRead> read = std::nullopt);
  void writeTo(TextSink &sink) const override;

  // A change: the bytes from `begin` to `end` replaced by `text`.
  struct Edit {
    std::size_t begin, end;
    std::string text;
    std::size_t order;  // among edits at one place, the order they were made
  };

 private:
  const LwsDocument &document_;
  std::vector<Edit> edits_;  // in the order of their places
};

// The whole of LwsWrittenScene in a string.
std::string formatLayoutScene(const LwsDocument &document, const Scene &after, int version = 0,
                              std::optional<LwsAsRead> read = std::nullopt);

}  // namespace sim

#endif
