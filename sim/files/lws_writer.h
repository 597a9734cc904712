// Writing the scene after a run into the Layout scene it was read from:
// every line of what the run did not change stays as it is, the lines of
// what it changed are rewritten, and the lines of what it made are added
// where Layout puts them.
#ifndef TARVELO_SIM_LWS_WRITER_H
#define TARVELO_SIM_LWS_WRITER_H

#include <string>

#include "sim/files/lws_document.h"
#include "sim/files/lws_reader.h"
#include "sim/scene/scene.h"

namespace sim {

// The text of `document` with `after` written into it; `after` is the
// scene read from `document` as a run left it.  Throws a SceneFileError
// saying why when the scene cannot be written as the file's version (a
// version 3 goal that is no object, more bones than an object may hold, a
// name with a line break, an item the run removed).
// `version`, when not 0, is the version to write (3, 4 or 5): the header,
// every declaration and every reference are then written in its notation.
// `read`, when given, is the document as read with its layout (the scene
// as the file has it), which saves reading it again.
std::string formatLayoutScene(const LwsDocument &document, const Scene &after, int version = 0,
                              const LwsRead *read = nullptr);

}  // namespace sim

#endif
