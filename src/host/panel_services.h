/*
** "LWPanelServices": modal panels with controls (panel API 19 and 20;
** later names only append).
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
#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct HostPanel *PanelId;

/* Type codes of control descriptions and value records. */
enum { CONTROL_DESC_STRING = 1, CONTROL_DESC_CHOICE = 9, CONTROL_DESC_TEXT = 12 };
enum { CONTROL_VALUE_STRING = 1, CONTROL_VALUE_INTEGER = 2 };

/* Control descriptions handed to addControl, by kind.  Every variant
** begins with the same kind field, so a reader may take the kind through
** `header` whichever variant the writer filled (the common initial
** sequence of the union's structs), and then read that variant alone.
** The host's union also holds larger variants, of up to 56 bytes from
** panel API 21 on: `size` makes every description the plug-in hands over
** that large, so that a host copying the whole union stays inside it. */
typedef union ControlDescription {
  struct { int32_t kind; } header;                                  /* CONTROL_DESC_* */
  struct { int32_t kind; const char *const *items; int32_t vertical; } choice; /* items end with 0; vertical 1 = stacked */
  struct { int32_t kind; int32_t width; } string;                   /* width in characters */
  struct { int32_t kind; const char *const *lines; } text;          /* lines end with 0 */
  unsigned char size[56];
} ControlDescription;

HOST_OFFSET(ControlDescription, choice.items, 8);
HOST_OFFSET(ControlDescription, choice.vertical, 16);
HOST_OFFSET(ControlDescription, string.width, 4);
HOST_OFFSET(ControlDescription, text.lines, 8);
HOST_SIZE(ControlDescription, 56);

/* Value records of the control attribute calls, by kind.  As with the
** descriptions, the kind comes first in every variant; no other member is
** read but the one the kind (and, for integer and pointer values, the
** attribute code) names.  Pointers (user data, event handlers) go in
** `pointer` at offset 8 under the integer kind; integers at offset 4. */
typedef union ControlValue {
  struct { int32_t kind; } header;                                  /* CONTROL_VALUE_* */
  struct { int32_t kind; int32_t value; int32_t defaultValue; } integer; /* integer attributes */
  struct { int32_t kind; char *buffer; int32_t length; } string;    /* text; length as the caller announces it */
  struct { int32_t kind; void *pointer; } pointer;                  /* user data and handlers; kind INTEGER */
  struct { int32_t kind; double value; double defaultValue; } real; /* real attributes */
  struct { int32_t kind; int32_t value[3]; int32_t defaultValue; } integers; /* integer vectors */
  struct { int32_t kind; double value[3]; double defaultValue; } reals;      /* real vectors */
  struct { int32_t kind; int32_t value[4]; } custom;                /* custom values */
} ControlValue;

HOST_OFFSET(ControlValue, integer.value, 4);
HOST_OFFSET(ControlValue, integer.defaultValue, 8);
HOST_OFFSET(ControlValue, string.buffer, 8);
HOST_OFFSET(ControlValue, string.length, 16);
HOST_OFFSET(ControlValue, pointer.pointer, 8);
HOST_OFFSET(ControlValue, real.value, 8);
HOST_OFFSET(ControlValue, integers.value, 4);
HOST_OFFSET(ControlValue, reals.value, 8);
HOST_OFFSET(ControlValue, reals.defaultValue, 32);
HOST_OFFSET(ControlValue, custom.value, 4);
HOST_SIZE(ControlValue, 40);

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
typedef struct HostDisplayMetrics DisplayMetrics; /* the display's sizes; never read here */

/* The host's drawing functions for panels; the plug-in draws nothing. */
typedef struct DrawFuncs {
  void (*drawPixel)(PanelId panel, int color, int x, int y);
  void (*drawRGBPixel)(PanelId panel, int r, int g, int b, int x, int y);
  void (*drawLine)(PanelId panel, int color, int x, int y, int x2, int y2);
  void (*drawBox)(PanelId panel, int color, int x, int y, int width, int height);
  void (*drawRGBBox)(PanelId panel, int r, int g, int b, int x, int y, int width, int height);
  void (*drawBorder)(PanelId panel, int indent, int x, int y, int width, int height);
  int (*textWidth)(PanelId panel, char *text);
  void (*drawText)(PanelId panel, char *text, int color, int x, int y);
  const DisplayMetrics *(*dispMetrics)(void);
} DrawFuncs;

HOST_OFFSET(DrawFuncs, drawPixel, 0);
HOST_OFFSET(DrawFuncs, drawRGBPixel, 8);
HOST_OFFSET(DrawFuncs, drawLine, 16);
HOST_OFFSET(DrawFuncs, drawBox, 24);
HOST_OFFSET(DrawFuncs, drawRGBBox, 32);
HOST_OFFSET(DrawFuncs, drawBorder, 40);
HOST_OFFSET(DrawFuncs, textWidth, 48);
HOST_OFFSET(DrawFuncs, drawText, 56);
HOST_OFFSET(DrawFuncs, dispMetrics, 64);
HOST_SIZE(DrawFuncs, 72);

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

HOST_OFFSET(PanelControl, drawControl, 0);
HOST_OFFSET(PanelControl, getControlAttribute, 8);
HOST_OFFSET(PanelControl, setControlAttribute, 16);
HOST_OFFSET(PanelControl, host, 24);
HOST_SIZE(PanelControl, 32);

typedef struct PanelService {
  PanelId (*createPanel)(const char *title, void *reserved); /* 0 when no panel can be made; reserved 0 */
  void (*destroyPanel)(PanelId panel);                     /* frees the panel and its controls */
  int (*openPanel)(PanelId panel, int flags);              /* waits for the user; non-zero = OK */
  int (*handle)(PanelId panel, int mode);                  /* processes events of a panel left open */
  void (*draw)(PanelId panel, int mode);                   /* redraws the panel (DRAW_*) */
  void (*closePanel)(PanelId panel);                       /* closes an open panel as accepted */
  void (*get)(PanelId panel, int tag, void *value);        /* reads a panel attribute */
  void (*setPanelAttribute)(PanelId panel, int tag, void *value); /* PANEL_* tags */
  PanelControl *(*addControl)(PanelId panel, const char *typeName, ControlDescription *desc, const char *label); /* new control, or 0 */
  PanelControl *(*nextControl)(PanelId panel, PanelControl *previous); /* walks the controls; first for 0 */
  DrawFuncs *drawFuncs;                                    /* the host's drawing functions */
  void *userData;                                          /* the caller's, for its handlers */
  GlobalFunc globalFunction;                               /* the caller's global function */
} PanelService;

HOST_OFFSET(PanelService, createPanel, 0);
HOST_OFFSET(PanelService, destroyPanel, 8);
HOST_OFFSET(PanelService, openPanel, 16);
HOST_OFFSET(PanelService, handle, 24);
HOST_OFFSET(PanelService, draw, 32);
HOST_OFFSET(PanelService, closePanel, 40);
HOST_OFFSET(PanelService, get, 48);
HOST_OFFSET(PanelService, setPanelAttribute, 56);
HOST_OFFSET(PanelService, addControl, 64);
HOST_OFFSET(PanelService, nextControl, 72);
HOST_OFFSET(PanelService, drawFuncs, 80);
HOST_OFFSET(PanelService, userData, 88);
HOST_OFFSET(PanelService, globalFunction, 96);
HOST_SIZE(PanelService, 104);

#ifdef __cplusplus
}
#endif

#endif
