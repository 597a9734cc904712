/*
** Parameter codes and vector bits shared by the item and bone tables.
*/
#ifndef TARVELO_HOST_ITEM_PARAMS_H
#define TARVELO_HOST_ITEM_PARAMS_H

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
  ITEM_PARAM_WORLD_RIGHT = 9,   /* unit vector of the item's X axis in world space */
  ITEM_PARAM_WORLD_UP = 10,     /* of its Y axis */
  ITEM_PARAM_WORLD_FORWARD = 11, /* of its Z axis */
  ITEM_PARAM_PIVOT_ROTATION = 12
};

/* Per-axis bits of itemLimits and axisLocks: X (or H), Y (or P), Z (or B). */
enum { VECTOR_BIT_0 = 0x1, VECTOR_BIT_1 = 0x2, VECTOR_BIT_2 = 0x4 };

#ifdef __cplusplus
}
#endif

#endif
