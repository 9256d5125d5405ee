// The puzzle program's entry, called by the window runtime once the window is open: a
// 600 x 400 canvas, the first screen, then the event loop until the window is closed. A
// problem file named on the command line is loaded first and is the one "読込" and "保存" use;
// --help and --version are answered before the window opens.
#include <stdio.h>
#include <string.h>

#include "app.h"
#include "pictora.h"

namespace {

const char usage[] =
    "usage: numplace [FILE]\n"
    "Opens the puzzle window. With FILE, loads it at the start, and the buttons that load\n"
    "and save the problem use it in place of problem.txt in the working directory.\n"
    "  --help     this text\n"
    "  --version  the program's version\n";

char title[300];

// Before the window: the options answered at once, a bad one refused, and the window's title
// naming the file.
int answer_options(int argc, char **argv) {
  if (argc < 2) return -1;
  const char *arg = argv[1];
  if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
    fputs(usage, stdout);
    return 0;
  }
  if (strcmp(arg, "--version") == 0) {
    printf("numplace %s\n", NUMPLACE_VERSION);
    return 0;
  }
  // Another option, or more than one file: a file whose name starts with '-' is given as ./-x.
  if (argc > 2 || arg[0] == '-') {
    fputs(usage, stderr);
    return 2;
  }
  snprintf(title, sizeof title, "Pictora-Win32 - %s", arg);
  set_start_title(title);
  return -1;
}

const int options_answered = set_start_handler(answer_options);

}  // namespace

int main(int argc, char **argv) {
  set_canvas_size(600, 400);
  set_font_size(16);
  install_rules_menu();
  install_problem_menu();
  initialize();
  if (argc > 1) {
    use_problem_file(argv[1]);
    run_command(CMD_LOAD);  // as the button does
  }
  render_screen();  // before any event
  set_mouse_down_handler(on_mouse_down);
  set_key_press_handler(on_key_press);
  run_event_loop();
  return 0;
}
