// The trace lines of the solver and the board. They go to standard output, all through trace(),
// so that a program that does not read them (a batch run, a benchmark) turns them off and they
// are never formatted: while traces are off a trace costs one test of a flag.
#pragma once

// Traces are on when the program starts. 0 turns them off, any other value on again.
void set_trace_enabled(int enabled);
int trace_enabled();

// Writes one trace text, printf-style, to standard output. Call trace() instead.
void trace_write(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Read only through trace() (here, so that the test of it is made at every call).
extern int trace_on;

// One trace text, printf-style; nothing while traces are off. A macro, so that the compiler
// still checks each format against its arguments.
#define trace(...) (trace_on ? trace_write(__VA_ARGS__) : (void)0)
