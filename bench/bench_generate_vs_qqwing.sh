#!/usr/bin/env bash
# The generator against qqwing's, level by level: qqwing's simple, easy, intermediate and expert
# beside our four levels in that order (generate_levels in generator/request.cpp), the same
# count of problems, one process each on one core.
#
#   bench/bench_generate_vs_qqwing.sh [COUNT] [BUILD_DIR]
#
# For each level: RUNS turns (default 3) of `qqwing --generate COUNT --difficulty LEVEL
# --one-line` and of our generator for the same count (`numplace-steps --generate COUNT
# --rating MIN:MAX --jobs 1`, or bench/bench-generate where the driver cannot generate); the
# best time of each counts, as the least disturbed by the rest of the machine. The ratio is
# qqwing's time over ours: how many times qqwing's rate ours is. Also checks that the batch
# rates our problems as the generator said, and gives the median rating of both programs'
# problems (qqwing's rated by the batch).
set -euo pipefail
export LC_ALL=C  # a decimal point in $EPOCHREALTIME

root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-100}
build=${2:-$root/build}
runs=${RUNS:-3}
driver=$build/numplace-steps
command -v qqwing >/dev/null || { echo "bench: qqwing is missing (scripts/setup)" >&2; exit 1; }
[ -x "$driver" ] || { echo "bench: $driver is missing (build first)" >&2; exit 1; }
# One core: qqwing has no threads, and ours gets one job.
pin=()
if command -v taskset >/dev/null; then
  core=$(taskset -cp $$ | sed 's/.*: *//; s/[,-].*//')
  pin=(taskset -c "$core")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The levels' ranges, from the generator's own table.
ranges=($(sed -n 's/^ *{"[^"]*", *\([0-9]*\), *\([0-9]*\)},.*/\1:\2/p' "$root/generator/request.cpp"))
[ ${#ranges[@]} -eq 4 ] || { echo "bench: the four levels are not in generator/request.cpp" >&2; exit 1; }

# Our generator for a range: the driver when it generates, else the bench program.
if "$driver" --generate 1 --seed 1 >/dev/null 2>&1; then
  ours() { "${pin[@]}" "$driver" --generate "$count" --rating "$1" --jobs 1 --seed "$2"; }
  echo "ours: numplace-steps --generate COUNT --rating MIN:MAX --jobs 1"
else
  ours() { "${pin[@]}" "$build/bench/bench-generate" "$count" "$1" "$2" 2>/dev/null; }
  echo "ours: bench/bench-generate (this numplace-steps has no --generate)"
fi

# Wall time of "$@" in microseconds, output to the file $out.
out=/dev/null
wall_time() {
  local start=$EPOCHREALTIME
  "$@" >"$out" || true
  local end=$EPOCHREALTIME
  echo $((${end/./} - ${start/./}))
}

median() { sort -n | awk '{v[NR] = $1} END {print NR ? v[int((NR + 1) / 2)] : "-"}'; }

echo "machine: $(nproc) processors, $(uname -m); $(date -u +%Y-%m-%d); load $(cut -d' ' -f1-3 /proc/loadavg)"
levels=(simple easy intermediate expert)
for i in 0 1 2 3; do
  level=${levels[$i]} range=${ranges[$i]}
  q= d=
  for ((run = 0; run < runs; run++)); do
    out=$work/qqwing.txt
    t=$(wall_time "${pin[@]}" qqwing --generate "$count" --difficulty "$level" --one-line)
    if [ -z "$q" ] || [ "$t" -lt "$q" ]; then q=$t; fi
    out=$work/ours.txt
    t=$(wall_time ours "$range" "$((run + 1))")
    if [ -z "$d" ] || [ "$t" -lt "$d" ]; then d=$t; fi
  done
  grep -E '^[.1-9]{81}$' "$work/qqwing.txt" >"$work/qqwing-problems.txt" || true
  "$driver" --batch "$work/qqwing-problems.txt" --rules advanced >"$work/qqwing-rated.txt" || true
  cut -d' ' -f1 "$work/ours.txt" >"$work/ours-problems.txt"
  "$driver" --batch "$work/ours-problems.txt" --rules advanced >"$work/ours-rated.txt" || true
  made=$(grep -c . "$work/ours.txt" || true)
  agree=$(awk 'NR == FNR {rating[FNR] = $2; next}
    $2 == "solved" && $5 == rating[$1] {n++} END {print n + 0}' "$work/ours.txt" "$work/ours-rated.txt")
  qm=$(awk '$2 ~ /^(solved|stuck)$/ {print $5}' "$work/qqwing-rated.txt" | median)
  om=$(awk '$2 ~ /^(solved|stuck)$/ {print $5}' "$work/ours-rated.txt" | median)
  awk -v level="$level" -v range="$range" -v n="$count" -v made="$made" -v agree="$agree" \
    -v runs="$runs" -v q="$q" -v d="$d" -v qm="$qm" -v om="$om" -v i="$((i + 1))" 'BEGIN {
    printf "%s against our level %d (rating %s): %d problems each, best of %d runs\n", level, i, range, n, runs
    printf "  %-28s %10.1f ms, %8.3f ms a problem, median rating %s\n", "qqwing --generate:", q / 1000, q / 1000 / n, qm
    printf "  %-28s %10.1f ms, %8.3f ms a problem, median rating %s\n", "ours (one job):", d / 1000, d / 1000 / n, om
    printf "  ours is %.1f times qqwing'\''s rate; %d of %d problems rated so by the batch\n", q / d, agree, made
  }'
done
