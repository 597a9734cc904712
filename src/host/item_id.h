/*
** Item identifiers and the other opaque handles that the host hands out.
**
** The host's identifiers are pointer-sized and opaque.  Only the low 32
** bits carry meaning for a plug-in: their top four bits give the item kind
** and command lines name an item by those 32 bits in hexadecimal.  The
** upper half of the pointer may hold anything, so code must never use the
** whole value where the low 32 bits are meant.
*/
#ifndef TARVELO_HOST_ITEM_ID_H
#define TARVELO_HOST_ITEM_ID_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct HostItem *ItemId;                 /* scene item; 0 = none */
typedef struct HostChannelGroup *ChannelGroupId; /* an item's channel group */
typedef struct HostChannel *ChannelId;           /* one animation channel */
typedef struct HostEnvelope *EnvelopeId;         /* a channel's envelope */
typedef struct HostKey *KeyId;                   /* one key of an envelope */

/* Item kinds, from the top four bits of an identifier's low 32 bits. */
enum {
  ITEM_KIND_OBJECT = 1,
  ITEM_KIND_LIGHT = 2,
  ITEM_KIND_CAMERA = 3,
  ITEM_KIND_BONE = 4
};

/* Item type codes of the item lists (ItemInfoService.firstItem). */
enum {
  ITEM_TYPE_OBJECT = 0,
  ITEM_TYPE_LIGHT = 1,
  ITEM_TYPE_CAMERA = 2
};

#ifdef __cplusplus
}
#endif

#endif
