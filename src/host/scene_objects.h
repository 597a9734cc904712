/*
** "Scene Objects 4": the scene's object files, their layers and vertex
** maps.  The plug-in lists the names of the scene's weight maps.
*/
#ifndef TARVELO_HOST_SCENE_OBJECTS_H
#define TARVELO_HOST_SCENE_OBJECTS_H

#include <stdint.h>

#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Vertex map type of weight maps: the letters WGHT, first in the top byte. */
#define VMAP_WEIGHT 0x57474854u

typedef struct HostMeshInfo MeshInfo; /* a layer's mesh; never read here */

typedef struct SceneObjectsService {
  int (*numObjects)(void);
  const char *(*filename)(int object);
  int (*maxLayers)(int object);
  int (*layerExists)(int object, int layer);
  void (*pivotPoint)(int object, int layer, float position[3]); /* floats */
  MeshInfo *(*layerMesh)(int object, int layer);
  int (*vmapCount)(uint32_t type);                   /* vertex maps of a type, 0 for every type */
  const char *(*vmapName)(uint32_t type, int index); /* name of one, index from 0 */
  int (*vmapDim)(uint32_t type, int index);
  uint32_t (*vmapType)(int index);
  const char *(*layerName)(int object, int layer);
  int (*layerVis)(int object, int layer);
  const char *(*userName)(int object);
  const char *(*refName)(int object);
} SceneObjectsService;

HOST_OFFSET(SceneObjectsService, numObjects, 0);
HOST_OFFSET(SceneObjectsService, filename, 8);
HOST_OFFSET(SceneObjectsService, maxLayers, 16);
HOST_OFFSET(SceneObjectsService, layerExists, 24);
HOST_OFFSET(SceneObjectsService, pivotPoint, 32);
HOST_OFFSET(SceneObjectsService, layerMesh, 40);
HOST_OFFSET(SceneObjectsService, vmapCount, 48);
HOST_OFFSET(SceneObjectsService, vmapName, 56);
HOST_OFFSET(SceneObjectsService, vmapDim, 64);
HOST_OFFSET(SceneObjectsService, vmapType, 72);
HOST_OFFSET(SceneObjectsService, layerName, 80);
HOST_OFFSET(SceneObjectsService, layerVis, 88);
HOST_OFFSET(SceneObjectsService, userName, 96);
HOST_OFFSET(SceneObjectsService, refName, 104);
HOST_SIZE(SceneObjectsService, 112);

#ifdef __cplusplus
}
#endif

#endif
