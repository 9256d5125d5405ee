// The trace lines of the solver and the board. They go to standard output, all through trace(),
// so that a program that does not read them (a batch run, a benchmark) turns them off and they
// are never formatted.
#pragma once

// Writes one trace text, printf-style, to standard output; nothing while traces are off.
void trace(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Traces are on when the program starts. 0 turns them off, any other value on again.
void set_trace_enabled(int enabled);
int trace_enabled();
