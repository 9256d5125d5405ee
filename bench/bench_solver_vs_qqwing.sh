#!/usr/bin/env bash
# The step driver's batch mode against qqwing (a compiled solver that also reasons like a
# person) on the same problems in the same run, both writing one line per problem
# (qqwing --solve --one-line): one process against one, and every processor against as many
# qqwing processes over the same file split the same way (whole lines, in order).
#
#   bench/bench_solver_vs_qqwing.sh [BUILD_DIR] [PROBLEM_FILE | --fresh]
#
# PROBLEM_FILE holds one problem of 81 characters a line; the default is
# bench/fixtures/simple-easy-300.txt, 150 problems of qqwing's simple and 150 of its easy kind.
# --fresh has qqwing generate such a file anew (that takes about a minute). Each program runs
# RUNS times (default 15) on the file, the programs by turns; the best time counts, as the
# least disturbed by the rest of the machine. Needs qqwing (scripts/setup installs it).
set -euo pipefail
export LC_ALL=C  # a decimal point in $EPOCHREALTIME

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
driver=$build/numplace-steps
runs=${RUNS:-15}
command -v qqwing >/dev/null || { echo "bench: qqwing is missing (scripts/setup)" >&2; exit 1; }
[ -x "$driver" ] || { echo "bench: $driver is missing (build first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
problems=${2:-$root/bench/fixtures/simple-easy-300.txt}
if [ "$problems" = --fresh ]; then
  problems=$work/problems.txt
  qqwing --generate 150 --difficulty simple --one-line >"$problems"
  qqwing --generate 150 --difficulty easy --one-line >>"$problems"
fi
count=$(grep -c . "$problems")

# Wall time of "$@" in microseconds, output thrown away (a stuck problem makes the driver's
# status 1, which is not a failure here).
wall_time() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null || true
  local end=$EPOCHREALTIME
  echo $((${end/./} - ${start/./}))
}

jobs=$(nproc)
# The file in `jobs` parts of whole lines, for as many qqwing processes.
split -n l/"$jobs" -d "$problems" "$work/part."

qqwing_solve() { qqwing --solve --one-line <"$problems"; }
qqwing_solve_all() {
  local part
  for part in "$work"/part.*; do qqwing --solve --one-line <"$part" >/dev/null & done
  wait
}
driver_batch() { "$driver" --batch "$problems" --jobs "$jobs"; }  # every processor
driver_batch_one() { "$driver" --batch "$problems" --jobs 1; }    # one process

# How many the driver solves, and whether its boards are qqwing's solutions.
qqwing --solve --one-line <"$problems" >"$work/qqwing.txt"
"$driver" --batch "$problems" >"$work/driver.txt" || true
solved=$(awk 'NR == FNR {solution[FNR] = $0; next}
  $2 == "solved" && $4 == solution[$1] {n++} END {print n + 0}' "$work/qqwing.txt" "$work/driver.txt")

# The two take turns, so that both see the same load of the machine.
q= qa= d= d1=
for ((i = 0; i < runs; i++)); do
  t=$(wall_time qqwing_solve)
  if [ -z "$q" ] || [ "$t" -lt "$q" ]; then q=$t; fi
  t=$(wall_time driver_batch_one)
  if [ -z "$d1" ] || [ "$t" -lt "$d1" ]; then d1=$t; fi
  t=$(wall_time qqwing_solve_all)
  if [ -z "$qa" ] || [ "$t" -lt "$qa" ]; then qa=$t; fi
  t=$(wall_time driver_batch)
  if [ -z "$d" ] || [ "$t" -lt "$d" ]; then d=$t; fi
done
awk -v n="$count" -v runs="$runs" -v solved="$solved" -v q="$q" -v qa="$qa" -v d="$d" -v d1="$d1" \
  -v jobs="$jobs" 'BEGIN {
  printf "problems: %d, solved by numplace-steps as by qqwing: %d (best of %d runs each)\n",
    n, solved, runs
  printf "one process:     qqwing --solve --one-line %8.2f ms, numplace-steps --batch --jobs 1 %8.2f ms, ratio %6.3f\n",
    q / 1000, d1 / 1000, d1 / q
  printf "%2d processes:    qqwing over %d parts     %8.2f ms, numplace-steps --batch --jobs %d %7.2f ms, ratio %6.3f\n",
    jobs, jobs, qa / 1000, jobs, d / 1000, d / qa
}'
