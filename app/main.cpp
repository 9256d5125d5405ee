// The puzzle program's entry, called by the window runtime once the window is open: a
// 600 x 400 canvas, the first screen, then the event loop until the window is closed.
#include "app.h"
#include "pictora.h"

int main(int argc, char **argv) {
  (void)argc;  // the arguments are not used
  (void)argv;
  set_canvas_size(600, 400);
  set_font_size(16);
  install_rules_menu();
  initialize();
  render_screen();  // before any event
  set_mouse_down_handler(on_mouse_down);
  run_event_loop();
  return 0;
}
