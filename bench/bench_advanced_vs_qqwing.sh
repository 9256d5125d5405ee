#!/usr/bin/env bash
# The step driver's advanced rules against qqwing (a compiled solver that reasons like a person
# and guesses where its techniques stop) on the problems that need more than the basic rules:
# qqwing's intermediate and expert levels, generated anew, both programs on the same file.
#
#   bench/bench_advanced_vs_qqwing.sh [BUILD_DIR] [COUNT]
#
# For each level: COUNT problems (default 300), then RUNS turns (default 15) of
# `qqwing --solve`, `numplace-steps --batch FILE --rules advanced --jobs 1` and the same with
# every processor; the best time of each counts, as the least disturbed by the rest of the
# machine. Also checks that every problem ends solved and with qqwing's solution. With
# EARLIER=BUILD_DIR, an earlier build's driver is timed with --jobs 1 in the same turns on the
# same files, and its batch lines are compared with this one's.
set -euo pipefail
export LC_ALL=C  # a decimal point in $EPOCHREALTIME

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
count=${2:-300}
driver=$build/numplace-steps
runs=${RUNS:-15}
command -v qqwing >/dev/null || { echo "bench: qqwing is missing (scripts/setup)" >&2; exit 1; }
[ -x "$driver" ] || { echo "bench: $driver is missing (build first)" >&2; exit 1; }
earlier=${EARLIER:+$EARLIER/numplace-steps}
[ -z "$earlier" ] || [ -x "$earlier" ] || { echo "bench: $earlier is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Wall time of "$@" in microseconds, output thrown away.
wall_time() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null || true
  local end=$EPOCHREALTIME
  echo $((${end/./} - ${start/./}))
}

echo "machine: $(nproc) processors, $(uname -m); $(date -u +%Y-%m-%d)"
for level in intermediate expert; do
  problems=$work/$level.txt
  qqwing --generate "$count" --difficulty "$level" --one-line 2>/dev/null | grep -E '^[.1-9]{81}$' >"$problems"
  n=$(grep -c . "$problems")

  qqwing --solve --one-line <"$problems" | grep -E '^[1-9]{81}$' >"$work/qqwing.txt"
  "$driver" --batch "$problems" --rules advanced >"$work/driver.txt" || true
  solved=$(awk 'NR == FNR {solution[FNR] = $0; next}
    $2 == "solved" && $4 == solution[$1] {n++} END {print n + 0}' "$work/qqwing.txt" "$work/driver.txt")

  same=
  if [ -n "$earlier" ]; then
    "$earlier" --batch "$problems" --rules advanced >"$work/earlier.txt" || true
    if cmp -s "$work/driver.txt" "$work/earlier.txt"; then same=yes; else same=no; fi
  fi

  q= d= d1= e1=
  for ((i = 0; i < runs; i++)); do
    t=$(wall_time qqwing --solve <"$problems")
    if [ -z "$q" ] || [ "$t" -lt "$q" ]; then q=$t; fi
    t=$(wall_time "$driver" --batch "$problems" --rules advanced --jobs 1)
    if [ -z "$d1" ] || [ "$t" -lt "$d1" ]; then d1=$t; fi
    t=$(wall_time "$driver" --batch "$problems" --rules advanced)
    if [ -z "$d" ] || [ "$t" -lt "$d" ]; then d=$t; fi
    if [ -n "$earlier" ]; then
      t=$(wall_time "$earlier" --batch "$problems" --rules advanced --jobs 1)
      if [ -z "$e1" ] || [ "$t" -lt "$e1" ]; then e1=$t; fi
    fi
  done
  awk -v level="$level" -v n="$n" -v solved="$solved" -v runs="$runs" -v q="$q" -v d="$d" \
    -v d1="$d1" -v e1="$e1" -v same="$same" -v jobs="$(nproc)" 'BEGIN {
    printf "%s: %d problems, solved with qqwing'\''s solution: %d (best of %d runs each)\n",
      level, n, solved, runs
    printf "  %-44s %8.2f ms\n", "qqwing --solve:", q / 1000
    printf "  %-44s %8.2f ms, ratio to qqwing %6.3f\n", "numplace-steps --rules advanced --jobs 1:", d1 / 1000, d1 / q
    printf "  %-44s %8.2f ms, ratio to qqwing %6.3f\n", "numplace-steps --rules advanced (" jobs " jobs):", d / 1000, d / q
    if (e1 != "")
      printf "  %-44s %8.2f ms, ratio to qqwing %6.3f, this build / it %6.3f, same lines: %s\n",
        "the earlier build, --jobs 1:", e1 / 1000, e1 / q, d1 / e1, same
  }'
done
