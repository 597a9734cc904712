/*
** "Info Messages 2": messages shown to the user and yes/no questions.
*/
#ifndef TARVELO_HOST_MESSAGE_SERVICE_H
#define TARVELO_HOST_MESSAGE_SERVICE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct MessageService {
  void (*showInfo)(const char *text, const char *second);    /* information; second may be 0 */
  void (*showError)(const char *text, const char *second);   /* error; second may be 0 */
  void (*showWarning)(const char *text, const char *second); /* warning; second may be 0 */
  int (*askYesNo)(const char *title, const char *text, const char *second); /* 0 = no */
} MessageService;

#ifdef __cplusplus
}
#endif

#endif
