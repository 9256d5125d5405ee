#!/bin/sh
# The generator and the batch are line filters, so GNU parallel spreads them unchanged: slices of
# a run (--first) put back in order are the whole run, and a batch cut into pieces (--pipe) gives
# the whole batch's result lines, each piece numbering its own lines from 1 and ending in a
# summary of its own.
#
#   parallel_test.sh NUMPLACE_STEPS BATCH_FIXTURE
set -u
steps=$1
fixture=$2
if ! command -v parallel >/dev/null 2>&1; then
  echo "GNU parallel is not installed: the test is skipped"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# Three slices of 20 on as many processes, in order, are the run of 60.
"$steps" --generate 60 --seed 7 >"$tmp/whole" || fail "--generate 60 --seed 7"
[ "$(wc -l <"$tmp/whole")" -eq 60 ] || fail "--generate 60 printed $(wc -l <"$tmp/whole") lines"
parallel --will-cite -k "$steps" --generate 20 --seed 7 --jobs 1 --first {} ::: 0 20 40 \
  >"$tmp/slices" || fail "parallel ... --first exited with $?"
cmp "$tmp/whole" "$tmp/slices" || fail "the slices are not the whole run"

# A batch in pieces of 37 lines: each piece's results as the whole batch's, then its summary.
"$steps" --batch "$fixture" --rules advanced --jobs 1 >"$tmp/batch"
parallel --will-cite --pipe -k -N 37 "$steps" --batch - --rules advanced --jobs 1 \
  <"$fixture" >"$tmp/pieces"
# parallel's exit status counts the pieces that exited with a status other than 0 (1: a
# problem stuck), so the output is what is compared.
results() { grep -v ' problems: ' "$1" | cut -d' ' -f2-; }
results "$tmp/batch" >"$tmp/batch.results"
results "$tmp/pieces" >"$tmp/pieces.results"
[ -s "$tmp/batch.results" ] || fail "the batch printed no results"
cmp "$tmp/batch.results" "$tmp/pieces.results" || fail "the pieces' results are not the batch's"
total=$(grep -c . "$fixture")
pieces=$(((total + 36) / 37))
[ "$(grep -c ' problems: ' "$tmp/pieces")" -eq "$pieces" ] || fail "not one summary per piece"
# Every piece numbers its lines from 1.
awk '/ problems: /{piece++; line=0; next} {line++; if ($1 != line) bad=1}
  END{exit bad}' "$tmp/pieces" || fail "a piece does not number its lines from 1"
# The pieces' summaries add up to the batch's.
sum=$(awk '/ problems: /{p+=$1; s+=$3; t+=$5; b+=$7} END{printf "%d problems: %d solved, %d stuck, %d bad", p, s, t, b}' "$tmp/pieces")
[ "$sum" = "$(tail -n 1 "$tmp/batch")" ] || fail "the summaries add up to '$sum', the batch says '$(tail -n 1 "$tmp/batch")'"

# The generator's problems through the batch in pieces: the batch rates each as its line says.
"$steps" --generate 30 --seed 9 | cut -c1-81 |
  parallel --will-cite --pipe -k -N 10 "$steps" --batch - --rules advanced --jobs 1 |
  grep -v ' problems: ' | cut -d' ' -f5- >"$tmp/rated"
"$steps" --generate 30 --seed 9 | cut -d' ' -f2- >"$tmp/said"
cmp "$tmp/said" "$tmp/rated" || fail "the batch does not rate the problems as the generator does"
echo "slices of a run and pieces of a batch under GNU parallel: the same lines"
