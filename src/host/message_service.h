/*
** "Info Messages 2": messages shown to the user and questions.  The
** plug-in shows information, errors and warnings and asks yes/no
** questions; the other kinds of question are declared for their slots.
*/
#ifndef TARVELO_HOST_MESSAGE_SERVICE_H
#define TARVELO_HOST_MESSAGE_SERVICE_H

#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct MessageService {
  void (*showInfo)(const char *text, const char *second);    /* information; second may be 0 */
  void (*showError)(const char *text, const char *second);   /* error; second may be 0 */
  void (*showWarning)(const char *text, const char *second); /* warning; second may be 0 */
  int (*okCancel)(const char *title, const char *text, const char *second);    /* 1 = OK, 0 = cancel */
  int (*askYesNo)(const char *title, const char *text, const char *second);    /* 1 = yes, 0 = no */
  int (*yesNoCancel)(const char *title, const char *text, const char *second); /* 2 yes, 1 no, 0 cancel */
  int (*yesNoAll)(const char *title, const char *text, const char *second);    /* 3 all, 2 yes, 1 no, 0 cancel */
} MessageService;

HOST_OFFSET(MessageService, showInfo, 0);
HOST_OFFSET(MessageService, showError, 8);
HOST_OFFSET(MessageService, showWarning, 16);
HOST_OFFSET(MessageService, okCancel, 24);
HOST_OFFSET(MessageService, askYesNo, 32);
HOST_OFFSET(MessageService, yesNoCancel, 40);
HOST_OFFSET(MessageService, yesNoAll, 48);
HOST_SIZE(MessageService, 56);

#ifdef __cplusplus
}
#endif

#endif
