/*
** "Channel Info 2": an item's channel group, its channels and their
** values.  The plug-in walks a group's channels, evaluates them and takes
** their envelopes.
*/
#ifndef TARVELO_HOST_CHANNEL_INFO_H
#define TARVELO_HOST_CHANNEL_INFO_H

#include "item_id.h"
#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Gives the plug-in a typed view of the host's function table for channels. A walk passes 0 to get
   the first group or channel, then hands each result back to get the one after it. The identifiers
   found this way are the arguments of the other members, and channelEnvelope leads on to the
   envelope handle that the functions of EnvelopeService take. */
typedef int (*ChannelEventFunc)(void *data, ChannelId channel, int event, void *eventData);

typedef struct ChannelService {
  /* Both arguments have the same type, so the compiler accepts them in either order: the parent
     comes first, the group just visited second. */
  ChannelGroupId (*nextGroup)(ChannelGroupId parent, ChannelGroupId group); /* first when group is 0 */
  ChannelId (*nextChannel)(ChannelGroupId group, ChannelId previous);       /* first when previous is 0 */
  const char *(*groupName)(ChannelGroupId group);
  const char *(*channelName)(ChannelId channel);
  ChannelGroupId (*groupParent)(ChannelGroupId group);
  ChannelGroupId (*channelParent)(ChannelId channel);
  int (*channelType)(ChannelId channel);
  double (*evaluateChannel)(ChannelId channel, double time); /* value at a time */
  EnvelopeId (*channelEnvelope)(ChannelId channel);          /* the channel's envelope */
  int (*setChannelEvent)(ChannelId channel, ChannelEventFunc callback, void *data);
  const char *(*server)(ChannelId channel, const char *serverClass, int index);
  unsigned (*serverFlags)(ChannelId channel, const char *serverClass, int index);
  void *(*serverInstance)(ChannelId channel, const char *serverClass, int index);
  int (*serverApply)(ChannelId channel, const char *serverClass, const char *name, int flags);
  void (*serverRemove)(ChannelId channel, const char *serverClass, const char *name, void *instance);
} ChannelService;

/* Each slot is one 8-byte pointer, so an offset is the member's index times 8: server follows ten
   members and lies at 80. Only positions are compared; a wrong signature in the right slot still
   compiles. */
HOST_OFFSET(ChannelService, nextGroup, 0);
HOST_OFFSET(ChannelService, nextChannel, 8);
HOST_OFFSET(ChannelService, groupName, 16);
HOST_OFFSET(ChannelService, channelName, 24);
HOST_OFFSET(ChannelService, groupParent, 32);
HOST_OFFSET(ChannelService, channelParent, 40);
HOST_OFFSET(ChannelService, channelType, 48);
HOST_OFFSET(ChannelService, evaluateChannel, 56);
HOST_OFFSET(ChannelService, channelEnvelope, 64);
HOST_OFFSET(ChannelService, setChannelEvent, 72);
HOST_OFFSET(ChannelService, server, 80);
HOST_OFFSET(ChannelService, serverFlags, 88);
HOST_OFFSET(ChannelService, serverInstance, 96);
HOST_OFFSET(ChannelService, serverApply, 104);
HOST_OFFSET(ChannelService, serverRemove, 112);
HOST_SIZE(ChannelService, 120);

#ifdef __cplusplus
}
#endif

#endif
