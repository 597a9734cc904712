/*
** "LW Object Info 4": the objects' own properties.  The plug-in asks only
** for an object's point count, which tells a null object (none) from a
** mesh.
*/
#ifndef TARVELO_HOST_OBJECT_INFO_H
#define TARVELO_HOST_OBJECT_INFO_H

#include "item_id.h"
#include "layout_check.h"
#include "scene_objects.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Describes the host's table of object functions, through which an object's point count is read.
   The functions are reached by position, so the whole table is spelled out although one member is
   needed. Most members take the object first, and those with a time argument give the value at
   that time. */
typedef struct ObjectInfoService {
  const char *(*filename)(ItemId object);
  int (*pointCount)(ItemId object);                       /* 0 for a null object */
  int (*numPolygons)(ItemId object);
  unsigned (*shadowOpts)(ItemId object);
  double (*dissolve)(ItemId object, double time);
  /* The MeshInfo type comes from scene_objects.h, which this header includes for it. */
  MeshInfo *(*meshInfo)(ItemId object, int frozen);
  unsigned (*flags)(ItemId object);
  double (*fog)(ItemId object, double time);
  void *(*dispMap)(ItemId object);                        /* texture handle */
  void *(*clipMap)(ItemId object);                        /* texture handle */
  /* Two results come back through the pointers, as with metaballRes, but here they are ints and
     there doubles. */
  void (*patchLevel)(ItemId object, int *display, int *render);
  void (*metaballRes)(ItemId object, double *display, double *render);
  ItemId (*boneSource)(ItemId object);
  ItemId (*morphTarget)(ItemId object);
  double (*morphAmount)(ItemId object, double time);
  unsigned (*edgeOpts)(ItemId object);
  void (*edgeColor)(ItemId object, double time, double color[3]);
  int (*subdivOrder)(ItemId object);
  double (*polygonSize)(ItemId object, double time);
  /* Object and light are both ItemId, so swapping them compiles without a warning. */
  int (*excluded)(ItemId object, ItemId light);
} ObjectInfoService;

/* A member added or dropped shifts all that follow it by 8 bytes. The last one, excluded, has
   nineteen before it and so lies at 152, and its own 8 bytes bring the size to 160. */
HOST_OFFSET(ObjectInfoService, filename, 0);
HOST_OFFSET(ObjectInfoService, pointCount, 8);
HOST_OFFSET(ObjectInfoService, numPolygons, 16);
HOST_OFFSET(ObjectInfoService, shadowOpts, 24);
HOST_OFFSET(ObjectInfoService, dissolve, 32);
HOST_OFFSET(ObjectInfoService, meshInfo, 40);
HOST_OFFSET(ObjectInfoService, flags, 48);
HOST_OFFSET(ObjectInfoService, fog, 56);
HOST_OFFSET(ObjectInfoService, dispMap, 64);
HOST_OFFSET(ObjectInfoService, clipMap, 72);
HOST_OFFSET(ObjectInfoService, patchLevel, 80);
HOST_OFFSET(ObjectInfoService, metaballRes, 88);
HOST_OFFSET(ObjectInfoService, boneSource, 96);
HOST_OFFSET(ObjectInfoService, morphTarget, 104);
HOST_OFFSET(ObjectInfoService, morphAmount, 112);
HOST_OFFSET(ObjectInfoService, edgeOpts, 120);
HOST_OFFSET(ObjectInfoService, edgeColor, 128);
HOST_OFFSET(ObjectInfoService, subdivOrder, 136);
HOST_OFFSET(ObjectInfoService, polygonSize, 144);
HOST_OFFSET(ObjectInfoService, excluded, 152);
HOST_SIZE(ObjectInfoService, 160);

#ifdef __cplusplus
}
#endif

#endif
