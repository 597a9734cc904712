/*
** Records laid out as the host lays them out, filled in C byte by byte at
** the host's published x64 offsets, without the plug-in's headers: what
** the plug-in's code reads from them shows that its declarations put each
** member where the host does.  Every slot the test does not fill holds a
** trap function that counts its calls.
*/
#ifndef TARVELO_TESTS_HOST_RECORDS_H
#define TARVELO_TESTS_HOST_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Calls of a trap slot since the last reset. */
int hostTrapCalls(void);
void resetHostTraps(void);

/* "LayoutGeneric" local record, 48 bytes: data at 16, evaluate at 40. */
void fillGenericRecord(unsigned char record[48], void *data, int (*evaluate)(void *data, const char *line));

/* "LW Interface Info 4", 104 bytes: curTime 0, selItems 8, dynaUpdate 36,
** generalFlags 60. */
void fillInterfaceRecord(unsigned char record[104], double time, void *const *selection, int dynaUpdate,
                         unsigned generalFlags);

/* "Info Messages 2", 56 bytes: info 0, yesNo 32. */
void fillMessageRecord(unsigned char record[56], void (*info)(const char *, const char *),
                       int (*yesNo)(const char *, const char *, const char *));

/* "LW Item Info 5", 272 bytes: name at 64. */
void fillItemRecord(unsigned char record[272], const char *(*name)(void *item));

/* "Channel Info 2", 120 bytes: nextChannel 8, channelEnvelope 64. */
void fillChannelRecord(unsigned char record[120], void *(*nextChannel)(void *group, void *previous),
                       void *(*channelEnvelope)(void *channel));

/* "Animation Envelopes", 160 bytes: createKey 80, findKey 96, keySet 120. */
void fillEnvelopeRecord(unsigned char record[160], void *(*createKey)(void *envelope, double time, double value),
                        void *(*findKey)(void *envelope, double time),
                        int (*keySet)(void *envelope, void *key, int tag, void *value));

/* A panel control, 32 bytes: set at 16.  The set function below reads the
** value record at the host's offsets: the type at 0, an integer at 4, a
** pointer at 8. */
struct ControlSet {
  int code;
  int type;
  int32_t integer;
  void *pointer;
};
void fillControlRecord(unsigned char record[32]);
struct ControlSet lastControlSet(void);

#ifdef __cplusplus
}
#endif

#endif
