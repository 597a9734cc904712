// "Desktop Rect 1": the desktop's client rectangle, from the host's
// desktop size, with its top left corner at the origin.
#include "sim/services/host_state.h"
#include "sim/services/services.h"

namespace sim {

namespace {

void clientRect(std::int32_t *left, std::int32_t *top, std::int32_t *right, std::int32_t *bottom) {
  const HostOptions &options = currentHost().options;
  if (left != nullptr) *left = 0;
  if (top != nullptr) *top = 0;
  if (right != nullptr) *right = options.desktopWidth;
  if (bottom != nullptr) *bottom = options.desktopHeight;
}

DesktopService gDesktop = {clientRect};

}  // namespace

DesktopService *desktopService() { return &gDesktop; }

}  // namespace sim
