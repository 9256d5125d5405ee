// Time: GetTickCount on the monotonic clock (milliseconds, wrapping at 32 bits like Windows'
// count after 49.7 days) and Sleep.
#include <errno.h>
#include <time.h>

#include <windows.h>

DWORD WINAPI GetTickCount(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  uint64_t ms =
      static_cast<uint64_t>(t.tv_sec) * 1000u + static_cast<uint64_t>(t.tv_nsec) / 1000000u;
  return static_cast<DWORD>(ms);
}

// The whole pause even when a signal interrupts it.
void WINAPI Sleep(DWORD ms) {
  struct timespec left = {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) == -1 && errno == EINTR) {
  }
}
