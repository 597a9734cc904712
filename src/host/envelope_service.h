/*
** "Animation Envelopes": the keys of a channel's envelope.  The plug-in
** finds, creates, reads and writes keys; a key's fields go by address, a
** key's value as a double.
*/
#ifndef TARVELO_HOST_ENVELOPE_SERVICE_H
#define TARVELO_HOST_ENVELOPE_SERVICE_H

#include "item_id.h"
#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Field tags of getKeyValue and setKeyValue: the key's value and its time,
** both doubles. */
enum { KEY_TAG_VALUE = 0, KEY_TAG_TIME = 1 };

typedef struct HostLoadState LoadState; /* the host's scene reader; never used here */
typedef struct HostSaveState SaveState; /* the host's scene writer; never used here */
typedef int (*EnvelopeEventFunc)(void *data, EnvelopeId envelope, int event, void *eventData);

typedef struct EnvelopeService {
  EnvelopeId (*create)(ChannelGroupId group, const char *name, int type);
  void (*destroy)(EnvelopeId envelope);
  ChannelGroupId (*createGroup)(ChannelGroupId parent, const char *name);
  void (*destroyGroup)(ChannelGroupId group);
  const char *(*copy)(EnvelopeId to, EnvelopeId from);
  const char *(*load)(EnvelopeId envelope, const LoadState *state);
  const char *(*save)(EnvelopeId envelope, const SaveState *state);
  double (*evaluate)(EnvelopeId envelope, double time);
  int (*edit)(ChannelGroupId group, EnvelopeId envelope, int flags, void *data);
  int (*envAge)(EnvelopeId envelope);
  KeyId (*createKey)(EnvelopeId envelope, double time, double value); /* adds a key */
  void (*destroyKey)(EnvelopeId envelope, KeyId key);
  KeyId (*findKey)(EnvelopeId envelope, double time);                 /* key at exactly that time, or 0 */
  KeyId (*nextKey)(EnvelopeId envelope, KeyId key);                   /* key after key (first for 0), or 0 */
  KeyId (*prevKey)(EnvelopeId envelope, KeyId key);
  int (*setKeyValue)(EnvelopeId envelope, KeyId key, int tag, void *value); /* writes a key field (KEY_TAG_*) */
  int (*getKeyValue)(EnvelopeId envelope, KeyId key, int tag, void *value); /* reads a key field (KEY_TAG_*) */
  int (*setEnvEvent)(EnvelopeId envelope, EnvelopeEventFunc callback, void *data);
  int (*egSet)(EnvelopeId envelope, ChannelGroupId group, int tag, void *value);
  int (*egGet)(EnvelopeId envelope, ChannelGroupId group, int tag, void *value);
} EnvelopeService;

HOST_OFFSET(EnvelopeService, create, 0);
HOST_OFFSET(EnvelopeService, destroy, 8);
HOST_OFFSET(EnvelopeService, createGroup, 16);
HOST_OFFSET(EnvelopeService, destroyGroup, 24);
HOST_OFFSET(EnvelopeService, copy, 32);
HOST_OFFSET(EnvelopeService, load, 40);
HOST_OFFSET(EnvelopeService, save, 48);
HOST_OFFSET(EnvelopeService, evaluate, 56);
HOST_OFFSET(EnvelopeService, edit, 64);
HOST_OFFSET(EnvelopeService, envAge, 72);
HOST_OFFSET(EnvelopeService, createKey, 80);
HOST_OFFSET(EnvelopeService, destroyKey, 88);
HOST_OFFSET(EnvelopeService, findKey, 96);
HOST_OFFSET(EnvelopeService, nextKey, 104);
HOST_OFFSET(EnvelopeService, prevKey, 112);
HOST_OFFSET(EnvelopeService, setKeyValue, 120);
HOST_OFFSET(EnvelopeService, getKeyValue, 128);
HOST_OFFSET(EnvelopeService, setEnvEvent, 136);
HOST_OFFSET(EnvelopeService, egSet, 144);
HOST_OFFSET(EnvelopeService, egGet, 152);
HOST_SIZE(EnvelopeService, 160);

#ifdef __cplusplus
}
#endif

#endif
