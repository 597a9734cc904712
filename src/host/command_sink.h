/*
** The generic server's local record: what the host hands to a generic's
** activation so that it can send command lines.  One call, one line.
*/
#ifndef TARVELO_HOST_COMMAND_SINK_H
#define TARVELO_HOST_COMMAND_SINK_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct CommandSink {
  void *data;                                       /* host data, passed back to evaluate */
  int (*evaluate)(void *data, const char *command); /* applies one command line */
} CommandSink;

#ifdef __cplusplus
}
#endif

#endif
