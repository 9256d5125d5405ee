// A first program on Pictora: it opens the window, draws every primitive, a pixmap and text
// into the drawing buffer and flips it, reacts to clicks and keys, runs a timer, and writes
// what happens to the console (menu 表示 → コンソール shows it). Escape ends it.
#include "pictora.h"

namespace {

// An 8 x 8 face in the XPM-style form: header, colours (blank is transparent), pixel rows.
const char *const face_lines[] = {
    "8 8 3 1",  "  c None", "y c #FFD700", "k c #000000", "  yyyy  ", " yyyyyy ",
    "yykyykyy", "yyyyyyyy", "ykyyyyky",    "yykkkkyy",    " yyyyyy ", "  yyyy  ",
};

struct Pixmap face;
int seconds;  // timer ticks so far
int keys;     // keys pressed so far
int last_click_x = -1, last_click_y = -1;

// The whole picture, drawn into the drawing buffer and then shown at once.
void draw_scene(void) {
  set_color_name("navy");
  buffer_fill_rect(0, 0, 479, 359);
  set_color(255, 255, 255);
  buffer_rect(10, 10, 469, 349);
  set_color_name("orange");
  buffer_line(20, 40, 200, 40);
  buffer_point(210, 40);
  set_color_name("green");
  buffer_fill_rect(20, 60, 80, 100);
  buffer_circle(130, 80, 20);
  buffer_fill_circle(190, 80, 20);
  set_color_name("red");
  buffer_arc(260, 80, 30, 20, 0, 180);
  buffer_fill_arc(340, 80, 30, 20, 90, 360);
  struct CanvasPoint triangle[3] = {{400, 100}, {440, 100}, {420, 60}};
  buffer_fill_polygon(3, triangle);
  buffer_pixmap(20, 120, face);
  set_color(255, 255, 255);
  buffer_text(20, 30, "Pictora デモ: click, type, Esc quits");
  // The timer's hand: a wedge that turns by 30 degrees every second.
  set_color_name("yellow");
  buffer_fill_arc(240, 240, 60, 60, 90 - seconds * 30, 120 - seconds * 30);
  // One dot for each key pressed, up to 20.
  set_color_name("magenta");
  for (int i = 0; i < keys && i < 20; i++) buffer_fill_rect(20 + 12 * i, 320, 27 + 12 * i, 327);
  if (last_click_x >= 0) {
    set_color_name("cyan");
    buffer_fill_circle(last_click_x, last_click_y, 6);
  }
  flip_buffers();
}

int on_click(int x, int y, int button) {
  console_printf("click at %d, %d with button %d\n", x, y, button);
  last_click_x = x;
  last_click_y = y;
  draw_scene();
  return 0;
}

int on_key(int code) {
  console_printf("key 0x%X\n", code);
  if (code == KEY_ESCAPE) quit_event_loop();
  keys++;
  draw_scene();
  // Direct drawing shows at once, until the next flip.
  set_color_name("white");
  draw_text(20, 350, "a key was pressed");
  return 0;
}

int on_timer(void) {
  seconds++;
  draw_scene();
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  (void)argc;
  set_canvas_size(480, 360);
  console_printf("demo started as %s\n", argv[0]);
  face = load_pixmap(face_lines);
  set_mouse_down_handler(on_click);
  set_key_down_handler(on_key);
  set_timer(on_timer, 1000);
  draw_scene();
  run_event_loop();
  console_puts("bye");
  return 0;
}
