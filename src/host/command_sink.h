/*
** The generic server's local record ("LayoutGeneric", version 2): what the
** host hands to a generic's activation.  The plug-in sends command lines
** through `evaluate`, one call a line, with the record's own `data`; it
** calls no other member.  Hosts from version 6 on append two members,
** which the plug-in never reaches.
*/
#ifndef TARVELO_HOST_COMMAND_SINK_H
#define TARVELO_HOST_COMMAND_SINK_H

#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct HostDynaValue DynaValue; /* the host's typed command argument; never built here */

typedef struct CommandSink {
  int (*saveScene)(const char *file);                  /* saves the scene to a file */
  int (*loadScene)(const char *file, const char *name); /* loads a scene file */
  void *data;                                          /* host data, first argument of the calls below */
  int (*lookup)(void *data, const char *commandName);  /* a command word's code */
  int (*execute)(void *data, int command, int argc, const DynaValue *argv, DynaValue *result); /* runs a code */
  int (*evaluate)(void *data, const char *command);    /* applies one command line */
} CommandSink;

HOST_OFFSET(CommandSink, saveScene, 0);
HOST_OFFSET(CommandSink, loadScene, 8);
HOST_OFFSET(CommandSink, data, 16);
HOST_OFFSET(CommandSink, lookup, 24);
HOST_OFFSET(CommandSink, execute, 32);
HOST_OFFSET(CommandSink, evaluate, 40);
HOST_SIZE(CommandSink, 48);

#ifdef __cplusplus
}
#endif

#endif
