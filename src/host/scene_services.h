/*
** The host's scene services: read-only tables of functions over the scene,
** plus the two direct writes a plug-in may make (channel keys and, on newer
** hosts, item colours).  Texts that the host returns are borrowed; copy what
** you keep.  Each table has a header of its own, which says under which
** name and from which build it is requested; this one gathers them.
*/
#ifndef TARVELO_HOST_SCENE_SERVICES_H
#define TARVELO_HOST_SCENE_SERVICES_H

#include "bone_info.h"
#include "channel_info.h"
#include "envelope_service.h"
#include "interface_info.h"
#include "item_info.h"
#include "light_info.h"
#include "object_info.h"
#include "scene_objects.h"

#endif
