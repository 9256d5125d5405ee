// The command line: the arguments the process entry passes on, the application's handler for
// those it answers before the window opens, and the title that handler may name.
#include <stdio.h>
#include <stdlib.h>

#include <windows.h>

#include "pictora.h"
#include "window.h"

namespace {

StartHandler start_handler;
char start_title[260] = "Pictora-Win32";
int given_argc;
char **given_argv;

}  // namespace

int set_start_handler(StartHandler handler) {
  start_handler = handler;
  return 0;
}

int set_start_title(const char *title) {
  snprintf(start_title, sizeof start_title, "%s", title);
  return 0;
}

void set_command_line(int argc, char **argv) {
  given_argc = argc;
  given_argv = argv;
}

void adopt_command_line(const char *text) {
#ifdef _WIN32
  // The C library's arguments, in the ANSI code page, when WinMain was given any: a caller of
  // WinMain other than the system's start-up (a test) gives none.
  if (!given_argv && text && text[0]) set_command_line(__argc, __argv);
#else
  (void)text;  // the process entry gave them
#endif
}

void command_line(int *argc, char ***argv) {
  *argc = given_argv ? given_argc : 0;
  *argv = given_argv;
}

void run_start_handler(void) {
  if (!start_handler) return;
  int argc;
  char **argv;
  command_line(&argc, &argv);
  if (argc < 1) return;
  int status = start_handler(argc, argv);
  if (status < 0) return;
  fflush(stdout);
  exit(status);
}

const char *main_window_title(void) { return start_title; }
