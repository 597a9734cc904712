/*
** "Desktop Rect 1": the desktop's client rectangle, for hosts on systems
** where a plug-in cannot ask the window system itself.  On Windows the
** plug-in asks the window system and never requests this service.
*/
#ifndef TARVELO_HOST_DESKTOP_SERVICE_H
#define TARVELO_HOST_DESKTOP_SERVICE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct DesktopService {
  void (*clientRect)(int32_t *left, int32_t *top, int32_t *right, int32_t *bottom); /* desktop client rectangle */
} DesktopService;

#ifdef __cplusplus
}
#endif

#endif
