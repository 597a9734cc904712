/*
** The host's global function: every service is requested through it by
** name.  It gives a table of functions, or 0 when the host lacks the
** service.  "Product Info" is the exception: its result is a number.
*/
#ifndef TARVELO_HOST_GLOBAL_H
#define TARVELO_HOST_GLOBAL_H

#ifdef __cplusplus
extern "C" {
#endif

/* name: service name; useMode: always 0 (transient use). */
typedef void *(*GlobalFunc)(const char *name, int useMode);

/* Service names as the host knows them; a name without a build is asked
** for on every build.  Each table's header gives its layout. */
#define SERVICE_PRODUCT_INFO "Product Info"
#define SERVICE_MESSAGES "Info Messages 2"
#define SERVICE_ENVELOPES "Animation Envelopes"
#define SERVICE_SCENE_OBJECTS "Scene Objects 4"
#define SERVICE_CHANNELS "Channel Info 2"
#define SERVICE_OBJECT_INFO "LW Object Info 4"
#define SERVICE_LIGHT_INFO "LW Light Info 3"
#define SERVICE_INTERFACE_INFO_3 "LW Interface Info 3" /* builds below 599 */
#define SERVICE_INTERFACE_INFO_4 "LW Interface Info 4" /* builds 599 to 1447 */
#define SERVICE_INTERFACE_INFO_7 "LW Interface Info 7" /* builds 1448 and later */
#define SERVICE_ITEM_INFO_3 "LW Item Info 3"           /* builds below 1292 */
#define SERVICE_ITEM_INFO_5 "LW Item Info 5"           /* builds 1292 and later */
#define SERVICE_BONE_INFO_3 "LW Bone Info 3"           /* builds below 1448 */
#define SERVICE_BONE_INFO_5 "LW Bone Info 5"           /* builds 1448 and later */
#define SERVICE_PANELS "LWPanelServices"
/* Desktop rectangle; offered by hosts on systems without a desktop API. */
#define SERVICE_DESKTOP "Desktop Rect 1"

#ifdef __cplusplus
}
#endif

#endif
