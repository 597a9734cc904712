/*
** The host's scene services: read-only tables of functions over the scene,
** plus the two direct writes a plug-in may make (channel keys and, on newer
** hosts, item colours).  Texts that the host returns are borrowed; copy what
** you keep.  Each table is requested by the name given beside it.
*/
#ifndef TARVELO_HOST_SCENE_SERVICES_H
#define TARVELO_HOST_SCENE_SERVICES_H

#include <stdint.h>

#include "item_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Parameter codes of itemParam, itemLimits, itemStiffness, itemControllers,
** axisLocks and restParam. */
enum {
  ITEM_PARAM_POSITION = 1,
  ITEM_PARAM_ROTATION = 5,
  ITEM_PARAM_SCALE = 6,
  ITEM_PARAM_PIVOT = 7,
  ITEM_PARAM_WORLD_POSITION = 8,
  ITEM_PARAM_PIVOT_ROTATION = 12
};

/* Bits of ItemInfoService.itemFlags. */
enum {
  ITEM_FLAG_ACTIVE = 0x01,
  ITEM_FLAG_UNAFFECTED_BY_IK = 0x02,
  ITEM_FLAG_FULL_TIME_IK = 0x04,
  ITEM_FLAG_MATCH_GOAL_ORIENTATION = 0x08,
  ITEM_FLAG_KEEP_GOAL_WITHIN_REACH = 0x10
};

/* Bits of InterfaceInfoService.itemUiFlags. */
enum { ITEM_UI_SELECTED = 0x01, ITEM_UI_LOCKED = 0x08 };

/* Bits of InterfaceInfoService.generalFlags. */
enum { GENERAL_PARENT_IN_PLACE = 0x04, GENERAL_IK_ENABLED = 0x80 };

/* Bits of BoneInfoService.boneFlags. */
enum {
  BONE_FLAG_LIMITED_RANGE = 0x002,
  BONE_FLAG_STRENGTH_MULTIPLY = 0x004,
  BONE_FLAG_WEIGHT_MAP_ONLY = 0x008,
  BONE_FLAG_WEIGHT_NORMALIZATION = 0x010,
  BONE_FLAG_JOINT_COMP = 0x020,
  BONE_FLAG_JOINT_COMP_PARENT = 0x040,
  BONE_FLAG_MUSCLE_FLEX = 0x080,
  BONE_FLAG_MUSCLE_FLEX_PARENT = 0x100,
  BONE_FLAG_TWIST = 0x200
};

/* Vertex map type of weight maps: the letters WGHT, first in the top byte. */
#define VMAP_WEIGHT 0x57474854u

/* "LW Item Info 3" and "LW Item Info 5". */
typedef struct ItemInfoService {
  ItemId (*firstItem)(int type, ItemId parent);  /* first item of a type; parent 0 */
  ItemId (*nextItem)(ItemId item);               /* next item of the same type, or 0 */
  ItemId (*firstChild)(ItemId item);             /* first child, or 0 */
  ItemId (*nextChild)(ItemId parent, ItemId child); /* child after child, or 0 */
  ItemId (*parentOf)(ItemId item);               /* parent, or 0 at the top */
  ItemId (*targetOf)(ItemId item);               /* target item, or 0 */
  ItemId (*goalOf)(ItemId item);                 /* IK goal item, or 0 */
  const char *(*itemName)(ItemId item);          /* borrowed name text */
  void (*itemParam)(ItemId item, int code, double time, double out[3]); /* vector parameter at a time */
  unsigned (*itemLimits)(ItemId item, int code, double min[3], double max[3]); /* limits; enable bits 1,2,4 */
  void (*itemStiffness)(ItemId item, int code, double out[3]); /* IK stiffness per axis */
  void (*itemControllers)(ItemId item, int code, int out[3]);  /* motion controller per axis */
  unsigned (*axisLocks)(ItemId item, int code);   /* lock bits 1,2,4 of one parameter */
  ChannelGroupId (*channelGroup)(ItemId item);    /* the item's motion channels */
  unsigned (*itemFlags)(ItemId item);             /* ITEM_FLAG_* bits */
  double (*lookAhead)(ItemId item);               /* path alignment look-ahead, seconds */
  double (*reliableDistance)(ItemId item);        /* path alignment reliable distance */
  double (*goalStrength)(ItemId item, double time); /* IK goal strength at a time */
  int (*maxLookSteps)(ItemId item);               /* path alignment maximum look steps */
} ItemInfoService;

/* "LW Interface Info 3", 4 and 7.  The data fields are kept current by the
** host: read them afresh whenever the scene may have changed. */
typedef struct InterfaceInfoService {
  double currentTime;            /* current time in seconds */
  const ItemId *selectedItems;   /* selection in selection order, ended by 0 */
  int dynamicUpdate;             /* dynamic update setting */
  unsigned generalFlags;         /* GENERAL_* bits */
  unsigned (*itemUiFlags)(ItemId item);          /* ITEM_UI_* bits */
  int (*itemVisibility)(ItemId item);            /* 0 when hidden */
  int (*itemColor)(ItemId item);                 /* colour index */
  void (*setItemColor)(ItemId item, int color);  /* sets the colour index */
} InterfaceInfoService;

/* "LW Bone Info 3" and "LW Bone Info 5". */
typedef struct BoneInfoService {
  unsigned (*boneFlags)(ItemId bone);            /* BONE_FLAG_* bits */
  void (*restParam)(ItemId bone, int code, double out[3]); /* rest position (1) or rotation (5) */
  double (*restLength)(ItemId bone);             /* rest length */
  double (*boneStrength)(ItemId bone);           /* strength */
  double (*twist)(ItemId bone);                  /* twist amount */
  void (*rangeLimits)(ItemId bone, double *min, double *max); /* limited range */
  const char *(*weightMapName)(ItemId bone);     /* weight map, or 0 */
  void (*jointComp)(ItemId bone, double *own, double *parent);  /* joint compensation amounts */
  void (*muscleFlex)(ItemId bone, double *own, double *parent); /* muscle flexing amounts */
  int (*boneType)(ItemId bone);                  /* bone type; 1 = joint */
} BoneInfoService;

/* "Channel Info 2". */
typedef struct ChannelService {
  ChannelId (*nextChannel)(ChannelGroupId group, ChannelId previous); /* first when previous is 0 */
  double (*evaluateChannel)(ChannelId channel, double time); /* value at a time */
  EnvelopeId (*channelEnvelope)(ChannelId channel); /* the channel's envelope */
} ChannelService;

/* Value tag of getKeyValue and setKeyValue: the key's value, a double. */
enum { KEY_TAG_VALUE = 0 };

/* "Animation Envelopes". */
typedef struct EnvelopeService {
  KeyId (*findKey)(EnvelopeId envelope, double time);  /* key at exactly that time, or 0 */
  int (*getKeyValue)(EnvelopeId envelope, KeyId key, int tag, void *value); /* reads a key field */
  int (*setKeyValue)(EnvelopeId envelope, KeyId key, int tag, void *value); /* writes a key field */
  KeyId (*createKey)(EnvelopeId envelope, double time, double value); /* adds a key */
} EnvelopeService;

/* "Scene Objects 4". */
typedef struct SceneObjectsService {
  int (*vmapCount)(uint32_t type);               /* vertex maps of a type */
  const char *(*vmapName)(uint32_t type, int index); /* name of one, index from 0 */
} SceneObjectsService;

/* "LW Object Info 4". */
typedef struct ObjectInfoService {
  int (*pointCount)(ItemId object);              /* 0 for a null object */
} ObjectInfoService;

/* "LW Light Info 3". */
typedef struct LightInfoService {
  int (*lightType)(ItemId light);                /* light type code */
} LightInfoService;

#ifdef __cplusplus
}
#endif

#endif
