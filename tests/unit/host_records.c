/*
 * Builds host records as raw bytes for the layout test. A fill function first puts the trap in
 * each 8-byte slot and then overwrites chosen offsets, so it must finish before the plug-in's code
 * reads the record. The trap counter and the last control value are static and shared by all
 * records, which is why a test resets the counter before it starts.
 */
#include "host_records.h"

#include <string.h>

static int trapCalls;

static void trap(void) { ++trapCalls; }

int hostTrapCalls(void) { return trapCalls; }
void resetHostTraps(void) { trapCalls = 0; }

/* Every 8-byte slot of the record gets the trap, then the named members
** their values. */
static void fillWithTraps(unsigned char *record, size_t size) {
  /* A variable, because memcpy needs the address of a pointer to copy. The sizes passed here are
     multiples of 8, so no tail is left unfilled. */
  void (*slot)(void) = trap;
  for (size_t offset = 0; offset + sizeof slot <= size; offset += sizeof slot) memcpy(record + offset, &slot, sizeof slot);
}

/* Copies as many bytes as the value's own type has, so the argument must be a variable of the
   member's type: an int fills 4 bytes, a pointer 8. */
#define PUT(record, offset, value) memcpy((record) + (offset), &(value), sizeof(value))

void fillGenericRecord(unsigned char record[48], void *data, int (*evaluate)(void *data, const char *line)) {
  fillWithTraps(record, 48);
  PUT(record, 16, data);
  PUT(record, 40, evaluate);
}

void fillInterfaceRecord(unsigned char record[104], double time, void *const *selection, int dynaUpdate,
                         unsigned generalFlags) {
  /* Integer members need real zeros, or they would read as half of a trap's address. */
  const int zero = 0;
  fillWithTraps(record, 104);
  PUT(record, 0, time);
  PUT(record, 8, selection);
  PUT(record, 24, zero);
  PUT(record, 28, zero);
  PUT(record, 32, zero);
  PUT(record, 36, dynaUpdate);
  PUT(record, 56, zero);
  PUT(record, 60, generalFlags);
  PUT(record, 64, zero);
  PUT(record, 96, zero);
  PUT(record, 100, zero);
}

void fillMessageRecord(unsigned char record[56], void (*info)(const char *, const char *),
                       int (*yesNo)(const char *, const char *, const char *)) {
  fillWithTraps(record, 56);
  PUT(record, 0, info);
  PUT(record, 32, yesNo);
}

void fillItemRecord(unsigned char record[272], const char *(*name)(void *item)) {
  fillWithTraps(record, 272);
  PUT(record, 64, name);
}

void fillChannelRecord(unsigned char record[120], void *(*nextChannel)(void *group, void *previous),
                       void *(*channelEnvelope)(void *channel)) {
  fillWithTraps(record, 120);
  PUT(record, 8, nextChannel);
  PUT(record, 64, channelEnvelope);
}

void fillEnvelopeRecord(unsigned char record[160], void *(*createKey)(void *envelope, double time, double value),
                        void *(*findKey)(void *envelope, double time),
                        int (*keySet)(void *envelope, void *key, int tag, void *value)) {
  fillWithTraps(record, 160);
  PUT(record, 80, createKey);
  PUT(record, 96, findKey);
  PUT(record, 120, keySet);
}

static struct ControlSet lastSet;

/* Copies all three members whatever the type says, so the value must span 16 bytes; the test picks
   the member it expects. */
static void controlSet(void *control, int code, void *value) {
  const unsigned char *bytes = (const unsigned char *)value;
  (void)control;
  lastSet.code = code;
  memcpy(&lastSet.type, bytes, sizeof lastSet.type);
  memcpy(&lastSet.integer, bytes + 4, sizeof lastSet.integer);
  memcpy(&lastSet.pointer, bytes + 8, sizeof lastSet.pointer);
}

void fillControlRecord(unsigned char record[32]) {
  void (*set)(void *, int, void *) = controlSet;
  fillWithTraps(record, 32);
  PUT(record, 16, set);
  /* Forgets the previous control's value, so a set that never happens cannot pass for one. */
  memset(&lastSet, 0, sizeof lastSet);
}

struct ControlSet lastControlSet(void) { return lastSet; }
