// A program on pictora.h alone for the window tests: each key sets a new canvas size, by turns
// 320 x 240 and 480 x 360 (as a program does that changes its canvas while it runs), draws it
// and prints "canvas W H" once the size is set; Escape ends it.
#include <stdio.h>

#include "pictora.h"

namespace {

int small;  // the canvas is 320 x 240

void draw(int width, int height) {
  set_color_name("navy");
  buffer_fill_rect(0, 0, width - 1, height - 1);
  set_color(255, 255, 255);
  buffer_rect(0, 0, width - 1, height - 1);
  flip_buffers();
}

int on_key(int code) {
  if (code == KEY_ESCAPE) {
    quit_event_loop();
    return 0;
  }
  small = !small;
  int width = small ? 320 : 480, height = small ? 240 : 360;
  set_canvas_size(width, height);
  draw(width, height);
  printf("canvas %d %d\n", width, height);
  fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  (void)argc;
  (void)argv;
  set_canvas_size(480, 360);
  draw(480, 360);
  set_key_down_handler(on_key);
  printf("canvas 480 360\n");
  fflush(stdout);
  run_event_loop();
  return 0;
}
