// Pictora: the whole programming interface of the window runtime for applications — the
// canvas with its two buffers, drawing, colours and pixmaps, the event loop with its mouse,
// key and timer callbacks, the console window and the file helpers. An application includes
// this header and nothing else of the runtime, and links the CMake target `pictora`; no Win32
// type or handle shows here. The declarations have C++ linkage.
//
// The process entry belongs to the runtime. An application writes its entry as usual,
//
//     #include "pictora.h"
//     int main(int argc, char **argv) { ... run_event_loop(); return 0; }
//
// and this header renames that function to pictora_main with a macro, so the program's real
// entry stays the runtime's: WinMain on Windows, and on other systems a main of the runtime's
// own (runtime/posix_entry.cpp) that calls WinMain. WinMain opens the window, sizes the canvas
// to 600 x 600, and then calls pictora_main(1, argv) with argv[0] the program's full path in
// slashes and argv[1] null; its result is not used, and the process ends with 0 when it
// returns. Because of the rename, the application's main must return its result explicitly,
// and the file that defines main must include this header. A file of the application that
// uses the identifier main for something else defines PICTORA_NO_MAIN before including it.
//
// Everything runs on one thread. Handlers and the timer callback run only from
// run_event_loop, never from inside the system's calls, so they may draw, flip, change the
// handlers or the timer and write to the console freely.
#pragma once

#ifndef PICTORA_NO_MAIN
#define main pictora_main
#endif

// The application's entry, under its new name (see above).
int pictora_main(int argc, char **argv);

// ---- canvas ----
// The canvas is the main window's client area, exactly width x height pixels, origin top-left,
// y downwards; a rectangle is given by two corner pixels, both included. It is made of two
// off-screen buffers: the shown buffer, which the window displays, and the drawing buffer,
// into which the buffer_ functions draw until flip_buffers shows it.

// Resizes the window (it keeps its position) to a client area of width x height, makes two new
// buffers (earlier contents are lost; both start black), makes the text height 16 and the
// current colour white, and blackens the window. Returns 0. Each side is kept within 0 ... 8192
// pixels, more than any screen shows: a negative one becomes 0 (an empty canvas), a larger one
// 8192, so that the window and its buffers can always be made.
int set_canvas_size(int width, int height);
// The drawing buffer becomes the shown buffer and is displayed at the next pass of the event
// loop; the new drawing buffer starts black. Returns 0.
int flip_buffers(void);
// Blackens the window and the shown buffer; the drawing buffer keeps what was drawn. Returns 0.
int clear_screen(void);
// The height in pixels of text drawn from now on (16 after set_canvas_size). Returns 0.
int set_font_size(int height);

// ---- drawing, colours, pixmaps (draw/) ----
// Everything is drawn in the current colour (set_color, set_color_name). Coordinates are
// canvas pixels, origin at the top-left corner, y downwards; a rectangle is given by its
// top-left and bottom-right pixels, both included. Each primitive comes twice: draw_... draws
// on the window and on the shown buffer (visible at once, gone at the next flip_buffers),
// buffer_... on the drawing buffer (visible at the next flip_buffers). All return 0.

// A vertex of a polygon, in canvas pixels.
struct CanvasPoint {
  int x, y;
};

int draw_point(int x, int y);
int buffer_point(int x, int y);
// Both end pixels included.
int draw_line(int x1, int y1, int x2, int y2);
int buffer_line(int x1, int y1, int x2, int y2);
// The outline of the rectangle x1..x2 by y1..y2 (top-left corner first).
int draw_rect(int x1, int y1, int x2, int y2);
int buffer_rect(int x1, int y1, int x2, int y2);
// The same rectangle filled, edge included.
int draw_fill_rect(int x1, int y1, int x2, int y2);
int buffer_fill_rect(int x1, int y1, int x2, int y2);
// The circle of centre (x, y) and radius r, as an outline or filled.
int draw_circle(int x, int y, int r);
int buffer_circle(int x, int y, int r);
int draw_fill_circle(int x, int y, int r);
int buffer_fill_circle(int x, int y, int r);
// The arc of the ellipse of centre (x, y) and radii rx, ry, counter-clockwise from angle start
// to angle end in whole degrees (0 points right, 90 up); the filled variant draws the pie wedge
// between the arc and the two radii. Equal angles (or 0 and 360) give the whole ellipse.
int draw_arc(int x, int y, int rx, int ry, int start, int end);
int buffer_arc(int x, int y, int rx, int ry, int start, int end);
int draw_fill_arc(int x, int y, int rx, int ry, int start, int end);
int buffer_fill_arc(int x, int y, int rx, int ry, int start, int end);
// The filled polygon through `count` vertices (closed by itself, alternate filling); fewer
// than two vertices draw nothing.
int draw_fill_polygon(int count, const struct CanvasPoint *points);
int buffer_fill_polygon(int count, const struct CanvasPoint *points);
// A NUL-terminated Shift-JIS string on one line, in the canvas font; (x, y) is the bottom-left
// corner of its character cells. Only the glyphs are drawn.
int draw_text(int x, int y, const char *text);
int buffer_text(int x, int y, const char *text);

// The current colour from red, green and blue (only the low eight bits of each count).
int set_color(int r, int g, int b);
// The current colour by name from the built-in table of 77 one-word colour names ("snow",
// "darkgray", ...), in any case (of the letters A to Z, whatever the locale). 0 when found; -1
// when not (also for a name of 128 bytes or more), and then nothing changes.
int set_color_name(const char *name);
// Copies source with the letters A to Z lowered, NUL included; destination must hold it. Every
// other byte is copied as it is, whatever the locale.
void to_lower_copy(const char *source, char *destination);

// An image with transparent pixels, loaded from XPM-style lines and kept until the window is
// destroyed. height 0 tells a failed load. The bitmaps are the runtime's, opaque here.
struct Pixmap {
  int width, height;
  void *image, *mask;
};
// Lines in the in-memory form of an XPM 3 image: the header "width height colours 1", one line
// per colour ("c x #RRGGBB", or "c x None" for transparent, c being the pixel character), then
// one row of characters per image row, one character per pixel. A character without a colour
// is black; a row shorter than the width is transparent past its end. The array may end early
// with a null pointer: the lines it leaves out count as empty (their rows transparent). At most
// 256 pixmaps load in one run. A width or height above 4096 fails the load (height 0, nothing
// made): a pixmap of 4096 x 4096 takes 128 MB, 64 MB for the image and as much for the mask.
struct Pixmap load_pixmap(const char *const *lines);
// The pixmap with its top-left corner at (x, y), its transparent pixels left out; nothing when
// its bitmaps could not be made.
void draw_pixmap(int x, int y, struct Pixmap pixmap);
void buffer_pixmap(int x, int y, struct Pixmap pixmap);
// ---- end of drawing, colours, pixmaps ----

// ---- events ----
// Mouse buttons as the mouse handlers receive them.
#define BUTTON_LEFT 1
#define BUTTON_MIDDLE 2
#define BUTTON_RIGHT 3

// Key codes as the key handlers receive them. The four arrow keys arrive as their full keysyms;
// every other key as the low byte of its keysym, letters in lower case ('a' ... 'z'), digits of
// both the main keys and the numeric pad as '0' ... '9'. Page Up and Page Down arrive as 'u'
// and 'v' do. Keys without a keysym here (Shift, Ctrl, function keys, punctuation, ...) all
// arrive as KEY_OTHER. Auto-repeat gives further presses.
#define KEY_OTHER 0x00
#define KEY_BACKSPACE 0x08
#define KEY_TAB 0x09
#define KEY_RETURN 0x0D
#define KEY_ESCAPE 0x1B
#define KEY_SPACE 0x20
#define KEY_PAGE_UP 0x75
#define KEY_PAGE_DOWN 0x76
#define KEY_LEFT 0xFF51
#define KEY_UP 0xFF52
#define KEY_RIGHT 0xFF53
#define KEY_DOWN 0xFF54

// Handlers; their results are ignored. Any of them may be null (the event is then ignored;
// a mouse press or release waits for a handler, a key event is dropped).
typedef int (*MouseHandler)(int x, int y, int button);
typedef int (*KeyHandler)(int code);
typedef int (*TimerCallback)(void);

// Each returns 0. Handlers may be changed at any time, also from inside a handler.
int set_mouse_down_handler(MouseHandler handler);
int set_mouse_up_handler(MouseHandler handler);
int set_key_down_handler(KeyHandler handler);
int set_key_up_handler(KeyHandler handler);
// One periodic timer: callback is called every interval_ms milliseconds from now on, counted
// from each firing; a null callback stops it. set_timer(f, 0) calls f in every pass. Returns 0.
int set_timer(TimerCallback callback, unsigned interval_ms);
// Milliseconds until the timer is next due; negative once that time has passed. Right for every
// interval, kept within the int range: INT_MAX while more than that is left (an interval of
// 2^31 ms or more), INT_MIN once it is overdue by more. The 32-bit tick count measures a period
// up to 2^32 - 1 ms (49.7 days).
int timer_remaining(void);

// Runs the program: each pass hands the last mouse press, the last mouse release and at most
// one key event to their handlers, fires the timer when it is due, then handles the system's
// messages and sleeps 1 ms. Returns when the main window was closed or quit_event_loop was
// called. A mouse record holds only the latest event; at most 15 key events wait, and a key
// event arriving while 15 wait is dropped.
void run_event_loop(void);
// Makes run_event_loop return at its next pass, and every later call after one pass.
void quit_event_loop(void);

// Key presses with the modifiers held, for an application that needs more keys than the codes
// above tell apart. The handler gets every key press (auto-repeat too) in the same pass and
// order as the key-down handler, with the same code, except for three keys that arrive as their
// full keysyms instead of KEY_OTHER:
#define KEY_HOME 0xFF50
#define KEY_END 0xFF57
#define KEY_DELETE 0xFFFF
// and, in `modifiers`, the bits of Shift and Ctrl held at the press (as the runtime saw those
// keys go down and up while its window had the keyboard).
#define KEY_SHIFT_HELD 1
#define KEY_CTRL_HELD 4
typedef int (*KeyPressHandler)(int code, int modifiers);
// Returns 0; a null handler stops the calls.
int set_key_press_handler(KeyPressHandler handler);

// Which keys are held: 32 bytes, bit n (byte n / 8, bit n % 8) for the keys whose keysym has
// the low byte n. Keys that share a low byte share a bit (Left and Q, a digit and its numeric
// pad twin, all keys without a keysym share bit 0).
int get_key_snapshot(unsigned char snapshot[32]);
// -1 if the snapshot's bit for (keysym & 0xFF) is set, else 0. Give letters in upper case
// ('Q'), Page Up and Page Down as 0xFF55 and 0xFF56; the KEY_ codes above serve for the rest.
int is_key_down(const unsigned char snapshot[32], int keysym);

// Waits while keeping the windows alive (they are painted, input is recorded for the next
// pass of run_event_loop; no handler runs). Closing the main window meanwhile ends the process
// with status 0. wait_us waits us / 1000 milliseconds. Both return 0. A negative wait returns
// at once, as a wait of 0 ms does (it pumps once): a negative count passed to wait_ms, such as
// wait_ms(-1) or wait_ms(timer_remaining()) once the timer is due, arrives as 2^31 or more, so
// every wait_ms of 2^31 ms or more is one of 0 ms; waits up to INT_MAX ms (24.8 days) are whole.
int wait_ms(unsigned ms);
int wait_us(int us);

// ---- the clipboard ----
// Text only, Shift-JIS (the system's CF_TEXT). clipboard_text copies the clipboard's text into
// `buffer` (at most size - 1 bytes, then a NUL; nothing with size 0) and returns its whole
// length, or -1 when the clipboard holds no text or cannot be opened. set_clipboard_text puts
// `text` there: 0, or -1 when the clipboard cannot be opened or the memory is not there.
int clipboard_text(char *buffer, int size);
int set_clipboard_text(const char *text);

// ---- the command line ----
// The runtime's entry passes the program's arguments on: pictora_main gets argc - 1 of them
// after argv[0] (none: argc 1, as said above). An application that answers some of them
// before the window opens (--help, --version) names a handler from a file-scope initialiser,
//
//     const int options_handled = set_start_handler(answer_options);
//
// which the entry calls with the same argc and argv before it opens the window: a result of 0
// or more ends the process at once with that status, -1 goes on. The handler may name the main
// window's title (Shift-JIS; "Pictora-Win32" otherwise) with set_start_title. Both return 0.
typedef int (*StartHandler)(int argc, char **argv);
int set_start_handler(StartHandler handler);
int set_start_title(const char *title);

// ---- the application's menu ----
// Called with the check item's new state: -1 when it was just checked, 0 when unchecked.
typedef int (*CheckItemHandler)(int checked);
// Adds a menu `title` to the menu bar after the runtime's own, holding one check item `label`
// (both Shift-JIS), unchecked. Choosing the item flips its check mark, and the next pass of
// run_event_loop calls `handler` (which may be null) with the new state. 0 when added; -1 when
// the application's menu was added already (there is one) or could not be made.
int add_check_menu(const char *title, const char *label, CheckItemHandler handler);
// -1 while the application's check item is checked, else 0 (also while there is none).
int check_menu_state(void);

// Menus of command items, with submenus, after the check item's menu. A menu is known by the
// number add_menu answers; what is added shows on the menu bar from the next pass of
// run_event_loop (or wait), so that a program can build its menus whole before the window
// shows them.
// Called with the number that the item chosen was added with.
typedef int (*MenuItemHandler)(int command);
// Adds an empty menu `title` (Shift-JIS, with its & mnemonic): with `parent` -1 to the menu
// bar, after the menus there; else as a submenu at the end of menu `parent`. Its number (0 or
// more), or -1 when it cannot be made (a parent that add_menu did not answer, 16 menus made).
int add_menu(int parent, const char *title);
// Adds the item `label` (Shift-JIS) at the end of menu `menu`. Choosing it makes the next pass
// of run_event_loop call `handler` (which may be null) with `command`; of the items chosen
// before one pass, the last. 0 when added; -1 for a menu that add_menu did not answer, or
// when 128 items were added already.
int add_menu_item(int menu, const char *label, MenuItemHandler handler, int command);

// ---- console ----
// A second window that shows the last 25 lines of at most 80 bytes (Shift-JIS), white on
// black; text is kept whether or not it is open. The menu item "コンソール(&C)" opens and
// closes it. A text continues the line where the previous one stopped; a line that reaches 80
// bytes goes on in the next line; a newline ends the line, and whatever follows the first
// newline of one call is dropped. Each returns 0.
int console_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
int console_puts(const char *text);  // the text and a newline
int console_write(const char *text);
// Opens (at 640, 100 on the screen) or closes the console window, as the menu item does;
// opening an open console does nothing.
void console_open(void);
void console_close(void);

// ---- file and directory helpers ----
// Paths are Shift-JIS byte strings; slashes and backslashes both separate. (The same
// declarations as port/file_helpers.h, repeated so that this header stands alone; the helpers
// are compiled against both, so the two cannot drift apart.)
// Every backslash becomes a slash, in place, and the other way round; the second byte of a
// double-byte character is left alone even where it is 0x5C.
void path_to_slashes(char *path);
void path_to_backslashes(char *path);
// Creates the last component of path (turned to backslashes first). 0 created, -1 not.
int make_directory(char *path);
// 0 with *mode set (0x4000 for a directory, else 0) when the path exists; -1 when it does not.
int get_file_mode(const char *path, int *mode);
// 0 when the path exists (file or directory), -1 when not; mode is not used.
int path_exists(const char *path, int mode);
// One listing at a time: open_directory gives the stream or null; read_directory the next
// entry name (valid until the next call) or null at the end; close_directory ends it, 0.
void *open_directory(const char *directory);
const char *read_directory(void *stream);
int close_directory(void *stream);
