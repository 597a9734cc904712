/*
 * Works out a centred position before the panel opens and applies the horizontal half of it from
 * the open handler. The two steps share the PanelControls record, so centerOnDesktop must have
 * filled it first.
 */
#include "panel/panel_placement.h"

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include "host/desktop_service.h"
#endif

namespace tarvelo {
namespace {

// The placement constants are not the panel's own size (290 by 140).
constexpr std::int32_t kPlacementWidth = 320;
constexpr std::int32_t kPlacementHeight = 250;

struct DesktopCorner {
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// A failed query leaves both values at 0, so the caller needs no error path.
DesktopCorner desktopCorner([[maybe_unused]] GlobalFunc global) noexcept {
  DesktopCorner corner;
#ifdef _WIN32
  RECT rect;
  if (GetClientRect(GetDesktopWindow(), &rect)) {
    corner.right = rect.right;
    corner.bottom = rect.bottom;
  }
#else
  const auto *desktop = static_cast<const DesktopService *>(global(SERVICE_DESKTOP, 0));
  if (desktop != nullptr) {
    // The service also reports left and top, which are dropped.
    std::int32_t left = 0;
    std::int32_t top = 0;
    desktop->clientRect(&left, &top, &corner.right, &corner.bottom);
  }
#endif
  return corner;
}

}  // namespace

void centerOnDesktop(GlobalFunc global, PanelControls &controls) noexcept {
  const DesktopCorner corner = desktopCorner(global);
  // A desktop 1920 wide gives (1920 - 320) / 2 = 800.
  controls.originX = (corner.right - kPlacementWidth) >> 1;
  controls.originY = (corner.bottom - kPlacementHeight) >> 1;
}

void onPanelOpen(PanelId panel, void *userData) noexcept {
  const PanelService &service = *static_cast<const PanelService *>(userData);
  auto &controls = *static_cast<PanelControls *>(service.userData);
  // The host gets the address of originX, not its value.
  service.setPanelAttribute(panel, PANEL_X, &controls.originX);
}

}  // namespace tarvelo
