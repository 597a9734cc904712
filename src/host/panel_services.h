/*
** "LWPanelServices": modal panels with controls.
**
** A panel is created, given controls and attributes, opened (openPanel
** returns when the user closes it) and destroyed.  Controls are records
** that the host owns; their attributes are read and written through value
** records.  The host calls the open, key and event handlers on its own
** thread while openPanel waits.
*/
#ifndef TARVELO_HOST_PANEL_SERVICES_H
#define TARVELO_HOST_PANEL_SERVICES_H

#include <stdint.h>

#include "global.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct HostPanel *PanelId;

/* Control descriptions handed to addControl, by kind. */
enum { CONTROL_DESC_STRING = 1, CONTROL_DESC_CHOICE = 9, CONTROL_DESC_TEXT = 12 };

/* Every variant of the two records below begins with the same kind field,
** so a reader may take the kind through `header` whichever variant the
** writer filled (the common initial sequence of the union's structs), and
** then read that variant alone.  No other member is read but the one the
** kind (and, for integer and pointer values, the attribute code) names. */
typedef union ControlDescription {
  struct { int32_t kind; } header;                                  /* CONTROL_DESC_* */
  struct { int32_t kind; const char *const *items; int32_t vertical; } choice; /* items end with 0; vertical 1 = stacked */
  struct { int32_t kind; int32_t width; } string;                   /* width in characters */
  struct { int32_t kind; const char *const *lines; } text;          /* lines end with 0 */
} ControlDescription;

/* Value records of the control attribute calls, by kind. */
enum { CONTROL_VALUE_STRING = 1, CONTROL_VALUE_INTEGER = 2 };

typedef union ControlValue {
  struct { int32_t kind; } header;                               /* CONTROL_VALUE_* */
  struct { int32_t kind; int32_t value; } integer;               /* integer attributes */
  struct { int32_t kind; char *buffer; int32_t length; } string; /* text; length = buffer size less the NUL */
  struct { int32_t kind; void *pointer; } pointer;               /* user data and handlers; kind INTEGER */
} ControlValue;

/* Control attribute codes. */
enum {
  CONTROL_X = 0,
  CONTROL_Y = 1,
  CONTROL_WIDTH = 2,
  CONTROL_VALUE = 4,
  CONTROL_EVENT_HANDLER = 14,
  CONTROL_USER_DATA = 16,
  CONTROL_ACTIVATE = 21
};

/* Draw modes of drawControl. */
enum { DRAW_ERASE = 0, DRAW_RENDER = 1 };

/* Panel attribute tags; the value is a pointer to an int32_t for
** positions and sizes, the pointer itself for user data and handlers. */
enum {
  PANEL_X = 0,
  PANEL_Y = 1,
  PANEL_WIDTH = 2,
  PANEL_HEIGHT = 3,
  PANEL_OPEN_HANDLER = 9,
  PANEL_USER_DATA = 12,
  PANEL_KEY_HANDLER = 13
};

/* openPanel flags. */
enum { PANEL_MODAL = 1, PANEL_OK_CANCEL = 2 };

typedef struct PanelControl PanelControl;

/* Handlers; userData is what the panel or control was given. */
typedef void (*ControlEventHandler)(PanelControl *control, void *userData);
typedef void (*PanelOpenHandler)(PanelId panel, void *userData);
typedef int (*PanelKeyHandler)(PanelId panel, void *userData, uint16_t key); /* 1 = key used */

struct PanelControl {
  void (*drawControl)(PanelControl *control, int mode);                         /* DRAW_* */
  void (*getControlAttribute)(PanelControl *control, int code, ControlValue *value); /* reads an attribute */
  void (*setControlAttribute)(PanelControl *control, int code, ControlValue *value); /* writes an attribute */
  void *host;                                                                   /* the host's own data */
};

typedef struct PanelService {
  PanelId (*createPanel)(const char *title, void *data);   /* 0 when no panel can be made */
  void (*destroyPanel)(PanelId panel);                     /* frees the panel and its controls */
  int (*openPanel)(PanelId panel, int flags);              /* waits for the user; non-zero = OK */
  void (*closePanel)(PanelId panel);                       /* closes an open panel as accepted */
  void (*setPanelAttribute)(PanelId panel, int tag, void *value); /* PANEL_* tags */
  PanelControl *(*addControl)(PanelId panel, const char *typeName, ControlDescription *desc, const char *label); /* new control, or 0 */
  void *userData;                                          /* the caller's, for its handlers */
  GlobalFunc globalFunction;                               /* the caller's global function */
} PanelService;

#ifdef __cplusplus
}
#endif

#endif
