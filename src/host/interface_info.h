/*
** "LW Interface Info 3", 4 and 7: the interface state and per-item
** interface flags and colours.
**
** Hosts below build 599 are asked for version 3, builds 599 to 1447 for
** version 4 and later ones for version 7.  The three agree up to itemColor
** (72); version 4 then inserts the colour setters before alertLevel, which
** so moves from 80 to 96, and version 7 appends to version 4.  What
** follows itemColor is therefore a union of the versions' own members:
** setItemColor is reached as `v4.setItemColor`, on version 4 and 7 tables
** alike (version 7 begins with version 4's members).
**
** The data fields are kept current by the host: read them afresh whenever
** the scene may have changed.
*/
#ifndef TARVELO_HOST_INTERFACE_INFO_H
#define TARVELO_HOST_INTERFACE_INFO_H

#include "item_id.h"
#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Bits of InterfaceInfoService.itemUiFlags. */
enum { ITEM_UI_SELECTED = 0x01, ITEM_UI_LOCKED = 0x08 };

/* Bits of InterfaceInfoService.generalFlags. */
enum { GENERAL_PARENT_IN_PLACE = 0x04, GENERAL_IK_ENABLED = 0x80 };

typedef struct InterfaceInfo3Members {
  int alertLevel;                                         /* beginner 0, intermediate 1, expert 2 */
} InterfaceInfo3Members;

typedef struct InterfaceInfo4Members {
  void (*setItemColor)(ItemId item, int color);           /* sets the colour index */
  void (*setItemColorCustom)(ItemId item, double *color); /* sets a colour of its own */
  int alertLevel;                                         /* beginner 0, intermediate 1, expert 2 */
  int autoKeyCreate;                                      /* automatic key creation mode */
} InterfaceInfo4Members;

typedef struct InterfaceInfo7Members {
  void (*setItemColor)(ItemId item, int color);           /* as in version 4 */
  void (*setItemColorCustom)(ItemId item, double *color);
  int alertLevel;
  int autoKeyCreate;
  void (*defaultItemTypeColor)(int itemType, float *color, int set); /* a type's default colour */
  void (*itemColorRgba)(ItemId item, unsigned state, float rgba[4]);  /* an item's colour in a state */
  float (*itemIconScale)(ItemId item);                    /* an item's icon scale */
} InterfaceInfo7Members;

typedef struct InterfaceInfoService {
  double currentTime;                                     /* current time in seconds */
  const ItemId *selectedItems;                            /* selection in selection order, ended by 0 */
  unsigned (*itemUiFlags)(ItemId item);                   /* ITEM_UI_* bits */
  int previewStart;                                       /* preview range: first frame */
  int previewEnd;                                         /* last frame */
  int previewStep;                                        /* frame step */
  int dynamicUpdate;                                      /* dynamic update: 0 off, 1 delayed, 2 interactive */
  void (*schemaPos)(ItemId item, double *x, double *y);   /* place in the schematic view */
  int (*itemVisibility)(ItemId item);                     /* 0 when hidden */
  unsigned displayFlags;                                  /* what the views draw */
  unsigned generalFlags;                                  /* GENERAL_* bits */
  int boxThreshold;                                       /* bounding box threshold */
  int (*itemColor)(ItemId item);                          /* colour index */
  union {
    InterfaceInfo3Members v3;
    InterfaceInfo4Members v4;
    InterfaceInfo7Members v7;
  };
} InterfaceInfoService;

HOST_OFFSET(InterfaceInfoService, currentTime, 0);
HOST_OFFSET(InterfaceInfoService, selectedItems, 8);
HOST_OFFSET(InterfaceInfoService, itemUiFlags, 16);
HOST_OFFSET(InterfaceInfoService, previewStart, 24);
HOST_OFFSET(InterfaceInfoService, previewEnd, 28);
HOST_OFFSET(InterfaceInfoService, previewStep, 32);
HOST_OFFSET(InterfaceInfoService, dynamicUpdate, 36);
HOST_OFFSET(InterfaceInfoService, schemaPos, 40);
HOST_OFFSET(InterfaceInfoService, itemVisibility, 48);
HOST_OFFSET(InterfaceInfoService, displayFlags, 56);
HOST_OFFSET(InterfaceInfoService, generalFlags, 60);
HOST_OFFSET(InterfaceInfoService, boxThreshold, 64);
HOST_OFFSET(InterfaceInfoService, itemColor, 72);
HOST_OFFSET(InterfaceInfoService, v3.alertLevel, 80);
HOST_OFFSET(InterfaceInfoService, v4.setItemColor, 80);
HOST_OFFSET(InterfaceInfoService, v4.setItemColorCustom, 88);
HOST_OFFSET(InterfaceInfoService, v4.alertLevel, 96);
HOST_OFFSET(InterfaceInfoService, v4.autoKeyCreate, 100);
HOST_OFFSET(InterfaceInfoService, v7.setItemColor, 80);
HOST_OFFSET(InterfaceInfoService, v7.alertLevel, 96);
HOST_OFFSET(InterfaceInfoService, v7.defaultItemTypeColor, 104);
HOST_OFFSET(InterfaceInfoService, v7.itemColorRgba, 112);
HOST_OFFSET(InterfaceInfoService, v7.itemIconScale, 120);
HOST_SIZE(InterfaceInfoService, 128); /* version 7 */
HOST_VERSION_SIZE(InterfaceInfoService, v3, 88);
HOST_VERSION_SIZE(InterfaceInfoService, v4, 104);

#ifdef __cplusplus
}
#endif

#endif
