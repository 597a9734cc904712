/*
** The module descriptor that a host reads from a plug-in library.
**
** The library exports one data symbol, _mod_descrip, of type
** ModuleDescriptor.  The host checks the synchronisation word, calls the
** startup function, finds servers by class and name in the server list and
** calls a server's activation for each run.
*/
#ifndef TARVELO_HOST_MODULE_H
#define TARVELO_HOST_MODULE_H

#include <stdint.h>

#include "global.h"
#include "layout_check.h"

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

HOST_OFFSET(ServerTag, text, 0);
HOST_OFFSET(ServerTag, code, 8);
HOST_SIZE(ServerTag, 16);

typedef struct ServerRecord {
  const char *className;   /* server class, such as "LayoutGeneric"; 0 ends the list */
  const char *name;        /* server name */
  ActivateFunc activate;   /* called once per run */
  const ServerTag *tags;   /* tag list, ended by a null text */
} ServerRecord;

HOST_OFFSET(ServerRecord, className, 0);
HOST_OFFSET(ServerRecord, name, 8);
HOST_OFFSET(ServerRecord, activate, 16);
HOST_OFFSET(ServerRecord, tags, 24);
HOST_SIZE(ServerRecord, 32);

typedef struct ModuleDescriptor {
  uint32_t syncWord;              /* MODULE_SYNC_WORD */
  uint32_t systemVersion;         /* MODULE_SYSTEM_VERSION */
  uint32_t machineType;           /* MODULE_MACHINE_TYPE */
  void *(*startup)(void);         /* called once when the library is loaded; 0 = refused */
  void (*shutdown)(void *data);   /* called once before the library is unloaded */
  const ServerRecord *servers;    /* server list, ended by a record of nulls */
} ModuleDescriptor;

HOST_OFFSET(ModuleDescriptor, syncWord, 0);
HOST_OFFSET(ModuleDescriptor, systemVersion, 4);
HOST_OFFSET(ModuleDescriptor, machineType, 8);
HOST_OFFSET(ModuleDescriptor, startup, 16);
HOST_OFFSET(ModuleDescriptor, shutdown, 24);
HOST_OFFSET(ModuleDescriptor, servers, 32);
HOST_SIZE(ModuleDescriptor, 40);

#ifdef __cplusplus
}
#endif

#endif
