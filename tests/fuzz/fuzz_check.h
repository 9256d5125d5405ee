// What the fuzz harnesses share: a check that ends the run loudly, and a file descriptor that
// holds given bytes (for code that reads from descriptors or paths).
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

// A broken invariant: says which and where, then aborts, so that the fuzzing engine (or the
// seed driver) stops at the input and keeps it.
#define FUZZ_CHECK(condition)                                                           \
  do {                                                                                  \
    if (!(condition)) {                                                                 \
      fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      abort();                                                                          \
    }                                                                                   \
  } while (0)

// An anonymous in-memory file holding data[0..size), its offset at 0. The caller closes it.
int fuzz_memory_file(const uint8_t *data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
