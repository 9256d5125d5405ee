/* Makes windows come and go on the display until it is killed: 200 unmapped 1x1 windows made,
 * then destroyed, again and again, as a program's own helper windows come and go while it opens
 * and closes others. A search through the window tree meets some of them destroyed under it.
 * Usage: window_churn */
#include <X11/Xlib.h>
#include <stdio.h>

int main(void) {
  Display *display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "window_churn: cannot open display\n");
    return 1;
  }
  Window root = DefaultRootWindow(display);
  Window windows[200];
  for (;;) {
    for (int i = 0; i < 200; i++)
      windows[i] = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
    XSync(display, False);
    for (int i = 0; i < 200; i++) XDestroyWindow(display, windows[i]);
    XSync(display, False);
  }
}
