#!/bin/bash
# Throughput of numplace-steps --batch over 1..N worker processes, and its memory on a long
# stream. The problems are the test fixtures (samples, generated, conflicting) repeated.
#   bench/bench_batch.sh [BUILD_DIR [LINES [MAX_JOBS]]]
#     defaults: build, 40000 lines, the number of processors; ROUNDS=5 runs of each job count;
#     EARLIER=OTHER_BUILD_DIR measures that build's driver as well, by the same turns
# Prints, per job count, problems/s, the speed-up over one process and that speed-up over the
# job count (the target is at least 0.8). The job counts take turns, round after round, and
# each figure is the median of its rounds, so that a change in the machine's other load falls
# on every job count alike. Beside them, as the machine's own limit measured in the same run:
# MAX_JOBS independent one-process batches side by side, each over every MAX_JOBS-th line.
# Where perf is installed, the parent's own processor time per problem at MAX_JOBS jobs. Then
# the peak memory (GNU time's maximum resident size) of one process and of all jobs on a
# million lines read from standard input, beside the same for a thousand lines, which shows
# that memory does not grow with the input. The lines of the memory figure are a solved board,
# so that a million of them take seconds.
set -eu
build=${1:-build}
lines=${2:-40000}
max_jobs=${3:-$(nproc)}
steps=$build/numplace-steps
[ -x "$steps" ] || { echo "no $steps: build first" >&2; exit 2; }
earlier=
if [ -n "${EARLIER:-}" ]; then
  earlier=$EARLIER/numplace-steps
  [ -x "$earlier" ] || { echo "no $earlier" >&2; exit 2; }
fi
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/bench_batch.XXXXXX")
trap 'rm -rf "$work"' EXIT

fixtures="$here/tests/tools/fixtures"
cat "$fixtures/samples.txt" "$fixtures/generated.txt" "$fixtures/conflicting.txt" | grep -v '^$' >"$work/one"
: >"$work/problems"
while [ "$(wc -l <"$work/problems")" -lt "$lines" ]; do cat "$work/one" >>"$work/problems"; done
head -n "$lines" "$work/problems" >"$work/p" && mv "$work/p" "$work/problems"

rounds=${ROUNDS:-5}
now() { date +%s.%N; }
seconds() {  # COMMAND...: its wall time, output thrown away (status 1 means a stuck problem)
  local t0 t1
  t0=$(now)
  "$@" >/dev/null 2>&1 || [ $? -eq 1 ]
  t1=$(now)
  echo "$t0 $t1" | awk '{print $2 - $1}'
}
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

# The reference: the same problems dealt out to MAX_JOBS files, solved side by side.
split -n "r/$max_jobs" -d -a 3 "$work/problems" "$work/share."
side_by_side() {
  local pids=() f
  for f in "$work"/share.*; do
    "$steps" --batch "$f" --jobs 1 >/dev/null 2>&1 &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || [ $? -eq 1 ]; done
}

# The processors the rest of the machine took meanwhile: all the time spent on them by
# /proc/stat, less this script's own children.
busy_ticks() { awk '/^cpu / {print $2 + $3 + $4 + $7 + $8 + $9}' /proc/stat; }
children_seconds() { times | tail -n 1 | awk '{gsub(/s/, ""); split($1, u, "m"); split($2, s, "m"); print u[1] * 60 + u[2] + s[1] * 60 + s[2]}'; }
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
ticks_before=$(busy_ticks)
ours_before=$(children_seconds)
start=$(now)
for _ in $(seq "$rounds"); do
  for jobs in $(seq 1 "$max_jobs"); do
    seconds "$steps" --batch "$work/problems" --jobs "$jobs" >>"$work/times.$jobs"
    [ -z "$earlier" ] || seconds "$earlier" --batch "$work/problems" --jobs "$jobs" >>"$work/earlier.$jobs"
  done
  seconds side_by_side >>"$work/times.apart"
done

others=$(echo "$(busy_ticks) $ticks_before $(getconf CLK_TCK) $(children_seconds) $ours_before $(now) $start" |
  awk '{printf "%.2f", (($1 - $2) / $3 - ($4 - $5)) / ($6 - $7)}')
rate() { echo "$lines $(median <"$1")" | awk '{printf "%.0f", $1 / $2}'; }
echo "numplace-steps --batch, $lines problems, $(nproc) processors, median of $rounds rounds;" \
  "load average $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after;" \
  "other work took $others processors on average meanwhile"
if [ -n "$earlier" ]; then
  printf '%5s %12s %9s %14s   %s\n' jobs problems/s speed-up "speed-up/jobs" "earlier build: problems/s, speed-up/jobs"
else
  printf '%5s %12s %9s %14s\n' jobs problems/s speed-up "speed-up/jobs"
fi
one=$(rate "$work/times.1")
[ -z "$earlier" ] || one_earlier=$(rate "$work/earlier.1")
for jobs in $(seq 1 "$max_jobs"); do
  line=$(echo "$jobs $(rate "$work/times.$jobs") $one" | awk '{printf "%5d %12d %9.2f %14.2f", $1, $2, $2 / $3, $2 / $3 / $1}')
  if [ -n "$earlier" ]; then
    line+=$(echo "$jobs $(rate "$work/earlier.$jobs") $one_earlier" | awk '{printf "   %12d %6.2f", $2, $2 / $3 / $1}')
  fi
  echo "$line"
done
echo "$max_jobs $(rate "$work/times.apart") $one" |
  awk '{printf "%d independent one-process batches side by side: %d problems/s, speed-up %.2f, over %d: %.2f\n", $1, $2, $2 / $3, $1, $2 / $3 / $1}'
if command -v perf >/dev/null && perf stat --no-inherit -x, -e task-clock true >/dev/null 2>&1; then
  for driver in "$steps" $earlier; do
    ms=$(perf stat --no-inherit -x, -e task-clock "$driver" --batch "$work/problems" --jobs "$max_jobs" 2>&1 >/dev/null |
      awk -F, '/task-clock/ {print $1}')
    echo "$ms $lines $max_jobs $driver" |
      awk '{printf "the parent'"'"'s own processor time at %d jobs: %.2f us per problem (%.1f ms), %s\n", $3, $1 * 1000 / $2, $1, $4}'
  done
fi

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
