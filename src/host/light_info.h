/*
** "LW Light Info 3": the lights' own properties.  The plug-in asks only
** for a light's type.
*/
#ifndef TARVELO_HOST_LIGHT_INFO_H
#define TARVELO_HOST_LIGHT_INFO_H

#include "item_id.h"
#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Maps the host's table of light functions onto a C record, so that a light's type can be asked
   for by member name. A call reads the pointer at a fixed offset, which is why the members that go
   unused are declared too and must keep their order. */
typedef struct LightInfoService {
  void (*ambient)(double time, double color[3]);
  int (*lightType)(ItemId light);                         /* light type code */
  void (*color)(ItemId light, double time, double color[3]);
  int (*shadowType)(ItemId light);
  void (*coneAngles)(ItemId light, double time, double *radius, double *edge);
  unsigned (*flags)(ItemId light);
  double (*range)(ItemId light, double time);
  int (*falloff)(ItemId light);
  /* An untyped pointer fills the slot without needing a declaration of the host's image type. */
  void *(*projImage)(ItemId light);                       /* image handle */
  int (*shadMapSize)(ItemId light);
  double (*shadMapAngle)(ItemId light, double time);
  double (*shadMapFuzz)(ItemId light, double time);
  int (*quality)(ItemId light);                           /* version 3: the light alone */
  void (*rawColor)(ItemId light, double time, double color[3]);
  double (*intensity)(ItemId light, double time);
} LightInfoService;

/* Removing ambient would move lightType from 8 to 0, and a call would then run the host's ambient
   function with the wrong arguments. These checks stop such a build. Fifteen pointers of 8 bytes
   make the 120 of the size check. */
HOST_OFFSET(LightInfoService, ambient, 0);
HOST_OFFSET(LightInfoService, lightType, 8);
HOST_OFFSET(LightInfoService, color, 16);
HOST_OFFSET(LightInfoService, shadowType, 24);
HOST_OFFSET(LightInfoService, coneAngles, 32);
HOST_OFFSET(LightInfoService, flags, 40);
HOST_OFFSET(LightInfoService, range, 48);
HOST_OFFSET(LightInfoService, falloff, 56);
HOST_OFFSET(LightInfoService, projImage, 64);
HOST_OFFSET(LightInfoService, shadMapSize, 72);
HOST_OFFSET(LightInfoService, shadMapAngle, 80);
HOST_OFFSET(LightInfoService, shadMapFuzz, 88);
HOST_OFFSET(LightInfoService, quality, 96);
HOST_OFFSET(LightInfoService, rawColor, 104);
HOST_OFFSET(LightInfoService, intensity, 112);
HOST_SIZE(LightInfoService, 120);

#ifdef __cplusplus
}
#endif

#endif
