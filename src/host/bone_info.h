/*
** "LW Bone Info 3" and "LW Bone Info 5": the bones' own settings.
**
** Hosts below build 1448 are asked for version 3, later ones for version
** 5, which appends to version 3 from 72 on; those members sit in `v5`.
** The plug-in reads `v5.boneType` and `v5.twist` from build 1447 on, so on
** build 1447 alone from the table asked for as version 3: as with the item
** table's late members, such a host gives them at version 5's offsets.
*/
#ifndef TARVELO_HOST_BONE_INFO_H
#define TARVELO_HOST_BONE_INFO_H

#include "item_id.h"
#include "item_params.h"
#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Bits of BoneInfoService.boneFlags. */
enum {
  BONE_FLAG_ACTIVE = 0x001,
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

/* Bone types of boneType. */
enum { BONE_TYPE_Z_AXIS = 0, BONE_TYPE_JOINT = 1 };

/* Members of "LW Bone Info 5" beyond version 3. */
typedef struct BoneInfo5Members {
  int (*boneType)(ItemId bone);                           /* BONE_TYPE_* */
  double (*twist)(ItemId bone);                           /* twist amount */
  int (*transform)(ItemId bone, int which, int relativeTo, float matrix[3][3], float position[3],
                   float end[3]);                         /* rest or final placement, in floats */
  void (*muscleBulge)(ItemId bone, double *own, double *parent);       /* muscle bulge amounts */
  void (*muscleBulgeMap)(ItemId bone, void **own, void **parent);      /* their texture handles */
  void (*displacementMap)(ItemId bone, void **own, void **parent);     /* displacement texture handles */
} BoneInfo5Members;

typedef struct BoneInfoService {
  unsigned (*boneFlags)(ItemId bone);                     /* BONE_FLAG_* bits */
  void (*restParam)(ItemId bone, int code, double out[3]); /* rest position (1) or rotation (5) */
  double (*restLength)(ItemId bone);                      /* rest length */
  void (*rangeLimits)(ItemId bone, double *min, double *max); /* limited range, inner and outer */
  const char *(*weightMapName)(ItemId bone);              /* weight map, or 0 */
  double (*boneStrength)(ItemId bone);                    /* strength */
  int (*falloff)(ItemId bone);                            /* strength falloff */
  void (*jointComp)(ItemId bone, double *own, double *parent);  /* joint compensation amounts */
  void (*muscleFlex)(ItemId bone, double *own, double *parent); /* muscle flexing amounts */
  BoneInfo5Members v5;                                    /* version 5 alone */
} BoneInfoService;

HOST_OFFSET(BoneInfoService, boneFlags, 0);
HOST_OFFSET(BoneInfoService, restParam, 8);
HOST_OFFSET(BoneInfoService, restLength, 16);
HOST_OFFSET(BoneInfoService, rangeLimits, 24);
HOST_OFFSET(BoneInfoService, weightMapName, 32);
HOST_OFFSET(BoneInfoService, boneStrength, 40);
HOST_OFFSET(BoneInfoService, falloff, 48);
HOST_OFFSET(BoneInfoService, jointComp, 56);
HOST_OFFSET(BoneInfoService, muscleFlex, 64);
HOST_OFFSET(BoneInfoService, v5.boneType, 72);
HOST_OFFSET(BoneInfoService, v5.twist, 80);
HOST_OFFSET(BoneInfoService, v5.transform, 88);
HOST_OFFSET(BoneInfoService, v5.muscleBulge, 96);
HOST_OFFSET(BoneInfoService, v5.muscleBulgeMap, 104);
HOST_OFFSET(BoneInfoService, v5.displacementMap, 112);
HOST_SIZE(BoneInfoService, 120); /* version 5 */
HOST_VERSION_SIZE(BoneInfoService, muscleFlex, 72); /* version 3 */

#ifdef __cplusplus
}
#endif

#endif
