/*
** The module descriptor that a host reads from a plug-in library.
**
** The library exports one data symbol, _mod_descrip, of type
** ModuleDescriptor.  The host checks the synchronisation word, calls the
** startup function, finds servers by class and name in the server list and
** calls a server's activation for each run.  On x64 the descriptor's
** fields lie at offsets 0, 4, 8, 16, 24 and 32.
*/
#ifndef TARVELO_HOST_MODULE_H
#define TARVELO_HOST_MODULE_H

#include <stdint.h>

#include "global.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MODULE_SYNC_WORD 0x04121994u
#define MODULE_SYSTEM_VERSION 3u
#define MODULE_MACHINE_TYPE 0x300u
#define MODULE_DESCRIPTOR_SYMBOL "_mod_descrip"

/* Activation of a server: version, global function, class-specific local
** record (a CommandSink for "LayoutGeneric"), server data. */
typedef int32_t (*ActivateFunc)(int32_t version, GlobalFunc global, void *local, void *serverData);

typedef struct ServerTag {
  const char *text;   /* tag text; 0 ends the list */
  uint32_t code;      /* tag code */
} ServerTag;

typedef struct ServerRecord {
  const char *className;   /* server class, such as "LayoutGeneric"; 0 ends the list */
  const char *name;        /* server name */
  ActivateFunc activate;   /* called once per run */
  const ServerTag *tags;   /* tag list, ended by a null text */
} ServerRecord;

typedef struct ModuleDescriptor {
  uint32_t syncWord;              /* MODULE_SYNC_WORD */
  uint32_t systemVersion;         /* MODULE_SYSTEM_VERSION */
  uint32_t machineType;           /* MODULE_MACHINE_TYPE */
  void *(*startup)(void);         /* called once when the library is loaded; 0 = refused */
  void (*shutdown)(void *data);   /* called once before the library is unloaded */
  const ServerRecord *servers;    /* server list, ended by a record of nulls */
} ModuleDescriptor;

#ifdef __cplusplus
}
#endif

#endif
