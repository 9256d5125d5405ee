// Batch mode: the input opened, standard output set aside for the results, and the batch run
// in this process or over worker processes, whichever it is worth. Neither way calls the other.
#include <errno.h>
#include <string.h>

#include "batch.h"
#include "driver.h"
#include "solver.h"
#include "trace.h"

int run_batch(int fd, const char *name, int jobs, FILE *out) {
#ifdef _WIN32
  static_cast<void>(jobs);  // worker processes are POSIX ones: on Windows, this one process
#else
  jobs = batch_processes(fd, jobs);
  if (jobs > 1) return run_batch_jobs(fd, name, jobs, out);
#endif
  return run_batch_single(fd, name, out);
}

int run_batch_file(const char *path, int jobs) {
  int fd = open_input(path);
  if (fd < 0) {
    fprintf(stderr, "numplace-steps: cannot read %s: %s\n", shown_name(path), strerror(errno));
    return EXIT_BAD_INPUT;
  }
  FILE *out = take_stdout();
  if (!out) return bad_arguments("cannot set standard output aside");
  if (jobs < 0) jobs = processor_count();
  set_trace_enabled(0);   // nobody reads it: never formatted
  solver_set_display(0);  // nor the status line, the highlight and the marks
  int status = run_batch(fd, shown_name(path), jobs, out);
  if (fclose(out) != 0) output_failed(errno);
  return status;
}
