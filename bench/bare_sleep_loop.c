// The reference for the idle loop: nothing but Sleep(1)'s 1 ms pause, for ever. Only for the
// benchmark (bench/bench_numplace.sh).
#include <time.h>

int main(void) {
  struct timespec pause = {0, 1000000};
  for (;;) nanosleep(&pause, NULL);
}
