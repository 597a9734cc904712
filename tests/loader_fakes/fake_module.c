/*
** A stand-in plug-in module for the loader's tests.  Compile definitions
** make each build wrong in one way:
**   FAKE_SYNC_WORD          the synchronisation word (default: the right one)
**   FAKE_STARTUP_REFUSES    startup returns 0
**   FAKE_NO_DESCRIPTOR      the descriptor is exported as mod_descrip, not _mod_descrip
**   FAKE_SERVER_NAME        the generic server's name (default VX_Tarvelo)
**   FAKE_LOADS_A_SCENE      activate calls the generic's loadScene, which
**                           no plug-in of this kind has any business calling
** Every build exports fakeProbe, which counts the calls the loader makes.
*/
#include "host/command_sink.h"
#include "host/module.h"

#ifdef _WIN32
#define FAKE_EXPORT __declspec(dllexport)
#else
#define FAKE_EXPORT __attribute__((visibility("default")))
#endif

#ifndef FAKE_SYNC_WORD
#define FAKE_SYNC_WORD MODULE_SYNC_WORD
#endif
#ifndef FAKE_SERVER_NAME
#define FAKE_SERVER_NAME "VX_Tarvelo"
#endif

/* What startup returns; shutdown must get it back. */
#define FAKE_STARTUP_DATA ((void *)0x5EED)

typedef struct FakeProbe {
  int startups;
  int shutdowns;
  void *shutdownData;
  int activations;
  int32_t version;
  GlobalFunc global;
  void *local;
  void *serverData;
} FakeProbe;

FAKE_EXPORT FakeProbe fakeProbe;

static void *fakeStartup(void) {
  ++fakeProbe.startups;
#ifdef FAKE_STARTUP_REFUSES
  return 0;
#else
  return FAKE_STARTUP_DATA;
#endif
}

static void fakeShutdown(void *data) {
  ++fakeProbe.shutdowns;
  fakeProbe.shutdownData = data;
}

static int32_t fakeActivate(int32_t version, GlobalFunc global, void *local, void *serverData) {
  ++fakeProbe.activations;
  fakeProbe.version = version;
  fakeProbe.global = global;
  fakeProbe.local = local;
  fakeProbe.serverData = serverData;
#ifdef FAKE_LOADS_A_SCENE
  ((const CommandSink *)local)->loadScene("other.lws", "other");
#endif
  return 7;
}

static int32_t otherActivate(int32_t version, GlobalFunc global, void *local, void *serverData) {
  (void)version;
  (void)global;
  (void)local;
  (void)serverData;
  return -1;
}

static const ServerTag fakeTags[] = {{"VXtools", 0x00020000u}, {0, 0}};

/* The wanted server comes after two that match in class or name only. */
static const ServerRecord fakeServers[] = {
    {"ImageFilterHandler", "VX_Tarvelo", otherActivate, fakeTags},
    {"LayoutGeneric", "VX_Other", otherActivate, fakeTags},
    {"LayoutGeneric", FAKE_SERVER_NAME, fakeActivate, fakeTags},
    {0, 0, 0, 0}};

/* Without a descriptor the record is still there, under a name that no
** host looks for. */
#ifdef FAKE_NO_DESCRIPTOR
#define FAKE_DESCRIPTOR_SYMBOL mod_descrip
#else
#define FAKE_DESCRIPTOR_SYMBOL _mod_descrip
#endif

FAKE_EXPORT ModuleDescriptor FAKE_DESCRIPTOR_SYMBOL = {FAKE_SYNC_WORD, MODULE_SYSTEM_VERSION, MODULE_MACHINE_TYPE,
                                                       fakeStartup, fakeShutdown, fakeServers};
