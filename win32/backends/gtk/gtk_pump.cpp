// The pump: handles what GTK has pending each time PeekMessageA asks. It waits only where
// backend.h says: up to first_draw_wait_ms for the first draws of windows it has just shown
// (and, the first time, for the fonts thread), and until an open menu closes.
//
// The program's loop pumps about a thousand times a second and nearly always finds nothing.
// GLib's own look (every source's prepare and check, a poll, two reads of the X socket, locks)
// would then cost more than the loop's sleep. So the pump keeps what its last full look found
// with nothing left to dispatch: the descriptors GLib waits on and the time its next timeout is
// due. Until input arrives on one of those descriptors, that time comes or the program calls
// into GTK (which may queue work, or read X events into a queue while waiting for a reply),
// nothing can have become pending, and the pump returns at once. Nor can a window be due to be
// shown or drawn again until the program calls a slot of the backend or writes on a window's
// surface (the surfaces' store says when: gtk_put_image.h), so the windows are not looked at
// either.
//
// Whether input arrived: on an X display the kernel tells us with SIGIO whenever the X server
// writes to our connection (O_ASYNC; armed once the first window is on the screen), and the
// handler only sets a flag, so an idle pump makes no system call at all; elsewhere, and
// before, one poll() of the kept descriptors. A signal interrupts a sleep only to set the
// flag; Sleep resumes its pause. (A timer of the kernel that raised the signal at the time
// the last look found, in place of reading the clock at every pump, cost as much as it saved:
// ten signals a second, each a wake-up and a sleep begun again.)
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "backends/gtk/gtk_windows.h"

// After windows.h and GTK (gtk_windows.h): Xlib's macros do not meet the Win32 names here.
#include <gdk/gdkx.h>

namespace {

const int max_poll_fds = 16;
GPollFD quiet_fds[max_poll_fds];
int quiet_fd_count;
gint64 quiet_until;  // monotonic microseconds; 0: look fully at the next pump
int touched = 1;     // the program called into GTK since the last full look

// A source attached from another thread does not wake the context while our loop sleeps (GLib
// wakes only a context that is polling), and descriptors other than the X connection send no
// signal: a full look at least this often bounds their delay. Input never waits for it.
const gint64 longest_quiet_us = 100000;

volatile sig_atomic_t x_input_arrived = 1;
int x_input_signalled;  // SIGIO is armed on the X connection
int x_input_signal_tried;

void on_x_input(int) { x_input_arrived = 1; }

// Asks for SIGIO to this thread whenever the X server writes to us. Left alone when the
// program handles SIGIO itself; then the pump polls.
void arm_x_input_signal(void) {
  GdkDisplay *display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return;
  int fd = ConnectionNumber(gdk_x11_display_get_xdisplay(display));
  struct sigaction old;
  if (sigaction(SIGIO, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
      old.sa_handler != SIG_DFL)
    return;
  struct sigaction action = {};
  action.sa_handler = on_x_input;
  action.sa_flags = SA_RESTART;  // reads and writes elsewhere go on as if nothing happened
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGIO, &action, nullptr) != 0) return;
  struct f_owner_ex owner = {F_OWNER_TID, gettid()};
  int flags = fcntl(fd, F_GETFL);
  if (flags == -1 || fcntl(fd, F_SETOWN_EX, &owner) == -1 ||
      fcntl(fd, F_SETFL, flags | O_ASYNC) == -1) {
    sigaction(SIGIO, &old, nullptr);
    return;
  }
  x_input_signalled = 1;
}

// g_main_context_pending, keeping what it saw. 1 when a source is ready to be dispatched.
int context_pending(void) {
  GMainContext *context = g_main_context_default();
  if (!g_main_context_acquire(context)) return 1;
  gint priority = 0;
  int ready = g_main_context_prepare(context, &priority);
  gint timeout = -1;
  int n = g_main_context_query(context, priority, &timeout, quiet_fds, max_poll_fds);
  GPollFD *fds = quiet_fds;
  if (n > max_poll_fds) {  // more than we keep: these are looked at fully at every pump
    fds = g_new(GPollFD, n);
    g_main_context_query(context, priority, &timeout, fds, n);
  }
  if (n > 0) g_poll(fds, static_cast<guint>(n), 0);
  ready |= g_main_context_check(context, priority, fds, n);
  g_main_context_release(context);
  if (fds != quiet_fds) g_free(fds);
  quiet_fd_count = n;
  gint64 now = g_get_monotonic_time();
  if (ready || timeout == 0 || n > max_poll_fds)
    quiet_until = 0;
  else if (timeout < 0 || timeout * G_GINT64_CONSTANT(1000) > longest_quiet_us)
    quiet_until = now + longest_quiet_us;
  else
    quiet_until = now + timeout * G_GINT64_CONSTANT(1000);
  return ready;
}

// A window shown just now is drawn once the X server has mapped it and sent its first expose,
// a few round trips later. Waiting for that in GTK's own poll, for a short while at the most,
// puts the first frame on the screen as soon as the server allows, not after one or two more
// of the program's sleeps between pumps.
const guint first_draw_wait_ms = 50;

gboolean on_first_draw_wait_over(gpointer over) {
  *static_cast<int *>(over) = 1;
  return G_SOURCE_REMOVE;
}

void wait_for_first_draws(void) {
  int over = 0;
  guint timeout = g_timeout_add(first_draw_wait_ms, on_first_draw_wait_over, &over);
  while (gtk_windows_first_draw_due() && !over) gtk_main_iteration_do(TRUE);
  if (!over) g_source_remove(timeout);
}

// 1 while what the last full look found still holds.
int context_quiet(void) {
  if (touched || g_get_monotonic_time() >= quiet_until) return 0;
  if (x_input_signalled) return !x_input_arrived;
  return g_poll(quiet_fds, static_cast<guint>(quiet_fd_count), 0) == 0;
}

}  // namespace

void gtk_pump_touched(void) { touched = 1; }

void gtk_pump(void) {
  if (context_quiet()) return;
  int shown = gtk_windows_show_pending(1);
  gtk_windows_redraw_dirty();
  // Cleared before looking: input that arrives from here on sets them again.
  touched = 0;
  x_input_arrived = 0;
  while (context_pending()) gtk_main_iteration_do(FALSE);
  // A window still waiting for its first WM_PAINT is looked at again at the next pump.
  if (gtk_windows_show_due()) touched = 1;
  if (shown) {
    wait_for_first_draws();
    touched = 1;
    // On the way to the first frame GTK waits for one reply of the X server after another,
    // and each would raise a signal; the idle loop that needs it comes only after.
    if (!x_input_signal_tried) {
      x_input_signal_tried = 1;
      arm_x_input_signal();
    }
  }
  // An open menu holds a GTK grab. Menus are modal on Windows: the program's loop waits until
  // the menu closes, and its command arrives after that.
  if (gtk_grab_get_current() != nullptr) {
    while (gtk_grab_get_current() != nullptr) gtk_main_iteration_do(TRUE);
    touched = 1;
  }
}
