// The picture drawn and written.
#include "cli/outputs/picture_file.h"

#include "cli/text/display_text.h"
#include "cli/outputs/output_file.h"

namespace cli {

bool writePicture(const std::string &path, const sim::Scene &scene, const PictureRoles &roles, const PictureView &view,
                  std::ostream &err) {
  const RigPicture picture = drawRig(scene, roles, view);
  // Items left out only cause a warning: the picture is still written, and the result stays true
  // unless the write fails.
  if (picture.leftOut > 0) {
    err << "tarvelo: warning: " << picture.leftOut << (picture.leftOut == 1 ? " item lies" : " items lie")
        << (picture.leftOut == 1 ? " where no finite number places it and is" : " where no finite number places them and are")
        << " left out of the picture\n";
  }
  // A value here means failure, as success gives an empty optional. The reason can name folders or
  // link targets as they are, hence displayText.
  if (auto failure = writeOutput(path, picture.svg)) {
    err << "tarvelo: " << displayText(path) << ": cannot write the picture: " << displayText(*failure) << '\n';
    return false;
  }
  return true;
}

}  // namespace cli
