// Writing the rig picture to the file that --svg (or -o of `tarvelo
// draw`) names.
#ifndef TARVELO_CLI_PICTURE_FILE_H
#define TARVELO_CLI_PICTURE_FILE_H

#include <ostream>
#include <string>

#include "cli/scene/rig_picture.h"
#include "sim/scene/scene.h"

namespace cli {

// Draws the scene and writes the picture to `path` (see writeOutput).
// Says on `err` how many bones and marked items were left out for a place
// that is no finite number, and gives false, with the reason, when the file
// cannot be written.
bool writePicture(const std::string &path, const sim::Scene &scene, const PictureRoles &roles, const PictureView &view,
                  std::ostream &err);

}  // namespace cli

#endif
