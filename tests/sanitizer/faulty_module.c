/*
** A plug-in module with one deliberate memory error, for the sanitized
** build: tarvelo loads it with dlopen, and the sanitizer must catch the
** error inside the module and name the module's function.
**   FAULTY_OVERFLOW   activation reads one byte past a heap block
**   FAULTY_LEAK       startup drops the only pointer to a heap block
*/
#include <stdlib.h>

#include "host/module.h"

static void *volatile heldBlock;

static void *faultyStartup(void) {
#ifdef FAULTY_LEAK
  heldBlock = malloc(24);
  heldBlock = 0;
#endif
  return (void *)4;
}

static void faultyShutdown(void *data) { (void)data; }

static int32_t faultyActivate(int32_t version, GlobalFunc global, void *local, void *serverData) {
  (void)version;
  (void)global;
  (void)local;
  (void)serverData;
#ifdef FAULTY_OVERFLOW
  char *volatile block = malloc(8);
  int32_t past = block[8];
  free(block);
  return past & 0;
#else
  return 0;
#endif
}

static const ServerTag faultyTags[] = {{"VXtools", 0x00020000u}, {0, 0}};

static const ServerRecord faultyServers[] = {
    {"LayoutGeneric", "VX_Tarvelo", faultyActivate, faultyTags},
    {0, 0, 0, 0},
};

__attribute__((visibility("default"))) ModuleDescriptor _mod_descrip = {
    MODULE_SYNC_WORD, MODULE_SYSTEM_VERSION, MODULE_MACHINE_TYPE, faultyStartup, faultyShutdown, faultyServers,
};
