#!/bin/bash
# Throughput of numplace-steps --batch over 1..N worker processes, and its memory on a long
# stream. The problems are the test fixtures (samples, generated, conflicting) repeated.
#   bench/bench_batch.sh [BUILD_DIR [LINES [MAX_JOBS]]]
#     defaults: build, 40000 lines, the number of processors
# Prints, per job count, problems/s, the speed-up over one process and that speed-up over the
# job count (the target is at least 0.8); then the peak memory (GNU time's maximum resident
# size) of one process and of all jobs on a million lines read from standard input, beside the
# same for a thousand lines, which shows that memory does not grow with the input. The lines of
# the memory figure are a solved board, so that a million of them take seconds.
set -eu
build=${1:-build}
lines=${2:-40000}
max_jobs=${3:-$(nproc)}
steps=$build/numplace-steps
[ -x "$steps" ] || { echo "no $steps: build first" >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/bench_batch.XXXXXX")
trap 'rm -rf "$work"' EXIT

fixtures="$here/tests/tools/fixtures"
cat "$fixtures/samples.txt" "$fixtures/generated.txt" "$fixtures/conflicting.txt" | grep -v '^$' >"$work/one"
: >"$work/problems"
while [ "$(wc -l <"$work/problems")" -lt "$lines" ]; do cat "$work/one" >>"$work/problems"; done
head -n "$lines" "$work/problems" >"$work/p" && mv "$work/p" "$work/problems"

now() { date +%s.%N; }
run() {  # JOBS: seconds for the whole file, the best of three
  local best=
  for _ in 1 2 3; do
    local t0 t1
    t0=$(now)
    "$steps" --batch "$work/problems" --jobs "$1" >"$work/out" 2>/dev/null || [ $? -eq 1 ]
    t1=$(now)
    best=$(echo "$t0 $t1 ${best:-1e9}" | awk '{d = $2 - $1; print (d < $3 ? d : $3)}')
  done
  echo "$best"
}

echo "numplace-steps --batch, $lines problems, $(nproc) processors"
printf '%5s %12s %9s %14s\n' jobs problems/s speed-up "speed-up/jobs"
one=
for jobs in $(seq 1 "$max_jobs"); do
  t=$(run "$jobs")
  rate=$(echo "$lines $t" | awk '{printf "%.0f", $1 / $2}')
  [ -n "$one" ] || one=$rate
  echo "$jobs $rate $one" | awk '{printf "%5d %12d %9.2f %14.2f\n", $1, $2, $2 / $3, $2 / $3 / $1}'
done

if [ -x /usr/bin/time ]; then
  head -n 1 "$work/one" >"$work/first"
  solved=$("$steps" --batch "$work/first" | head -n 1 | cut -d' ' -f4)
  for count in 1000 1000000; do
    for jobs in 1 "$max_jobs"; do
      kb=$(yes "$solved" | head -n "$count" |
        /usr/bin/time -f %M "$steps" --batch - --jobs "$jobs" 2>&1 >/dev/null | tail -n 1)
      echo "peak memory, $count lines from standard input, --jobs $jobs: $kb KB"
    done
  done
fi
