// Time: GetTickCount on the monotonic clock (milliseconds, wrapping at 32 bits like Windows'
// count after 49.7 days) and Sleep. Tests move the count with headless_set_tick_count, so
// that the wrap comes within seconds.
#include <errno.h>
#include <time.h>

#include <win32_headless.h>
#include <windows.h>

namespace {

// Added to the clock's count; unsigned, so the sum wraps as the real count does.
DWORD tick_offset;

DWORD clock_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  uint64_t ms =
      static_cast<uint64_t>(t.tv_sec) * 1000u + static_cast<uint64_t>(t.tv_nsec) / 1000000u;
  return static_cast<DWORD>(ms);
}

}  // namespace

DWORD WINAPI GetTickCount(void) { return clock_ms() + tick_offset; }

void headless_set_tick_count(DWORD ms) { tick_offset = ms - clock_ms(); }

// The whole pause even when a signal interrupts it.
void WINAPI Sleep(DWORD ms) {
  struct timespec left = {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) == -1 && errno == EINTR) {
  }
}
