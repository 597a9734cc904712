/*
** "LW Item Info 3" and "LW Item Info 5": the item lists, the hierarchy and
** the items' motion and IK properties.
**
** Hosts below build 1292 are asked for version 3, later ones for version
** 5.  Both lay out members 0 to 21 (up to axisLocks at 168) alike, but for
** goalStrength: version 3 takes the item alone, version 5 the item and a
** time, so the slot is a union and every caller names the form its
** version has.
**
** maxLookSteps and reliableDistance (176, 184) are version 5's in the
** headers, and the oldest version 3 headers end even before axisLocks.
** The plug-in reads axisLocks on every host, and the other two from build
** 832, also from the table asked for as version 3: the hosts of those
** builds give them there, at version 5's offsets, under the old name.  The
** members from 192 on are version 5's alone and sit in `v5`, so that no
** caller reaches them without saying so.
*/
#ifndef TARVELO_HOST_ITEM_INFO_H
#define TARVELO_HOST_ITEM_INFO_H

#include "item_id.h"
#include "item_params.h"
#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Bits of ItemInfoService.itemFlags. */
enum {
  ITEM_FLAG_ACTIVE = 0x01,
  ITEM_FLAG_UNAFFECTED_BY_IK = 0x02,
  ITEM_FLAG_FULL_TIME_IK = 0x04,
  ITEM_FLAG_MATCH_GOAL_ORIENTATION = 0x08,
  ITEM_FLAG_KEEP_GOAL_WITHIN_REACH = 0x10
};

/* Members of "LW Item Info 5" beyond those that version 3 hosts give. */
typedef struct ItemInfo5Members {
  unsigned (*goalObjective)(ItemId item);                 /* what the goal aims at */
  double (*ikfkBlending)(ItemId item, double time);       /* IK/FK blend at a time */
  unsigned (*ikInitialState)(ItemId item);                /* where IK starts from */
  int (*ikInitialStateFrame)(ItemId item, double time);   /* its frame */
  unsigned (*ikSoft)(ItemId item, double time, unsigned *distanceType, double *min, double *max); /* soft IK */
  ItemId (*pole)(ItemId item);                            /* pole item, or 0 */
  ItemId (*sameItem)(ItemId item, int code);              /* "same as item" source of a parameter */
  double (*sameItemBlend)(ItemId item, int code, double time); /* its blend at a time */
  unsigned (*sameItemBlendMethod)(ItemId item, int code); /* its blend method */
  unsigned (*sameItemFlags)(ItemId item, int code);       /* its flags */
} ItemInfo5Members;

typedef struct ItemInfoService {
  ItemId (*firstItem)(int type, ItemId parent);           /* first item of a type (ITEM_TYPE_*); parent 0 */
  ItemId (*nextItem)(ItemId item);                        /* next item of the same type, or 0 */
  ItemId (*firstChild)(ItemId item);                      /* first child, or 0 */
  ItemId (*nextChild)(ItemId parent, ItemId child);       /* child after child, or 0 */
  ItemId (*parentOf)(ItemId item);                        /* parent, or 0 at the top */
  ItemId (*targetOf)(ItemId item);                        /* target item, or 0 */
  ItemId (*goalOf)(ItemId item);                          /* IK goal item, or 0 */
  int (*type)(ItemId item);                               /* item type (ITEM_TYPE_*) */
  const char *(*itemName)(ItemId item);                   /* borrowed name text */
  void (*itemParam)(ItemId item, int code, double time, double out[3]); /* vector parameter at a time */
  unsigned (*itemLimits)(ItemId item, int code, double min[3], double max[3]); /* limits; VECTOR_BIT_* enabled */
  const char *(*getTag)(ItemId item, int tagIndex);       /* one of the item's tags */
  void (*setTag)(ItemId item, int tagIndex, const char *tag); /* sets one */
  ChannelGroupId (*channelGroup)(ItemId item);            /* the item's motion channels */
  const char *(*server)(ItemId item, const char *serverClass, int index); /* a plug-in server's name */
  unsigned (*serverFlags)(ItemId item, const char *serverClass, int index); /* its flags */
  void (*itemControllers)(ItemId item, int code, int out[3]); /* motion controller per axis */
  unsigned (*itemFlags)(ItemId item);                     /* ITEM_FLAG_* bits */
  double (*lookAhead)(ItemId item);                       /* path alignment look-ahead, seconds */
  union {
    double (*untimed)(ItemId item);                       /* version 3: the goal strength */
    double (*atTime)(ItemId item, double time);           /* version 5: the goal strength at a time */
  } goalStrength;
  void (*itemStiffness)(ItemId item, int code, double out[3]); /* IK stiffness per axis */
  unsigned (*axisLocks)(ItemId item, int code);           /* VECTOR_BIT_* locks of one parameter */
  unsigned (*maxLookSteps)(ItemId item);                  /* path alignment maximum look steps */
  double (*reliableDistance)(ItemId item);                /* path alignment reliable distance */
  ItemInfo5Members v5;                                    /* version 5 alone */
} ItemInfoService;

HOST_OFFSET(ItemInfoService, firstItem, 0);
HOST_OFFSET(ItemInfoService, nextItem, 8);
HOST_OFFSET(ItemInfoService, firstChild, 16);
HOST_OFFSET(ItemInfoService, nextChild, 24);
HOST_OFFSET(ItemInfoService, parentOf, 32);
HOST_OFFSET(ItemInfoService, targetOf, 40);
HOST_OFFSET(ItemInfoService, goalOf, 48);
HOST_OFFSET(ItemInfoService, type, 56);
HOST_OFFSET(ItemInfoService, itemName, 64);
HOST_OFFSET(ItemInfoService, itemParam, 72);
HOST_OFFSET(ItemInfoService, itemLimits, 80);
HOST_OFFSET(ItemInfoService, getTag, 88);
HOST_OFFSET(ItemInfoService, setTag, 96);
HOST_OFFSET(ItemInfoService, channelGroup, 104);
HOST_OFFSET(ItemInfoService, server, 112);
HOST_OFFSET(ItemInfoService, serverFlags, 120);
HOST_OFFSET(ItemInfoService, itemControllers, 128);
HOST_OFFSET(ItemInfoService, itemFlags, 136);
HOST_OFFSET(ItemInfoService, lookAhead, 144);
HOST_OFFSET(ItemInfoService, goalStrength, 152);
HOST_OFFSET(ItemInfoService, itemStiffness, 160);
HOST_OFFSET(ItemInfoService, axisLocks, 168);
HOST_OFFSET(ItemInfoService, maxLookSteps, 176);
HOST_OFFSET(ItemInfoService, reliableDistance, 184);
HOST_OFFSET(ItemInfoService, v5.goalObjective, 192);
HOST_OFFSET(ItemInfoService, v5.ikfkBlending, 200);
HOST_OFFSET(ItemInfoService, v5.ikInitialState, 208);
HOST_OFFSET(ItemInfoService, v5.ikInitialStateFrame, 216);
HOST_OFFSET(ItemInfoService, v5.ikSoft, 224);
HOST_OFFSET(ItemInfoService, v5.pole, 232);
HOST_OFFSET(ItemInfoService, v5.sameItem, 240);
HOST_OFFSET(ItemInfoService, v5.sameItemBlend, 248);
HOST_OFFSET(ItemInfoService, v5.sameItemBlendMethod, 256);
HOST_OFFSET(ItemInfoService, v5.sameItemFlags, 264);
HOST_SIZE(ItemInfoService, 272); /* version 5 */
HOST_VERSION_SIZE(ItemInfoService, axisLocks, 176); /* version 3 as the LW 8 headers give it */

#ifdef __cplusplus
}
#endif

#endif
