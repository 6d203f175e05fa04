#!/usr/bin/env bash
# Checks that two builds of airwash-calc write the same batch output, byte for byte, with the same
# messages and exit code: for a change that must not alter what the batch writes (the batch's
# speed work), against a copy of the previous build kept outside the tree.
#
#   bash scripts/batch_same_bytes.sh PREVIOUS/airwash-calc [build/cli/airwash-calc] [--rows N]
#
# The inputs: a seeded random batch of N rows (100,000 by default; tests/cli/random_batch.py:
# ordinary rows, edge texts and 8 % hostile rows) and one of hostile rows only; each also with ';'
# between the fields and ',' for the decimal point, for --sep ,. Each is run with and without
# --ashrae, and with --basis standard; with --strict too, whose exit code tells of findings.
set -euo pipefail
cd "$(dirname "$0")/.."
previous=${1:?usage: batch_same_bytes.sh PREVIOUS/airwash-calc [THIS/airwash-calc] [--rows N]}
shift
current=build/cli/airwash-calc
if [[ $# -gt 0 && $1 != --rows ]]; then
  current=$1
  shift
fi
rows=100000
if [[ $# -gt 0 ]]; then
  [[ $1 == --rows && $# -eq 2 ]] || { echo "usage: batch_same_bytes.sh PREVIOUS [THIS] [--rows N]" >&2; exit 2; }
  rows=$2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 tests/cli/random_batch.py --rows "$rows" --seed 36 write "$work/random.csv"
python3 tests/cli/random_batch.py --rows 20000 --seed 37 --hostile 1 write "$work/hostile.csv"
for name in random hostile; do
  # The same bytes with ';' separating the fields and ',' as the decimal point.
  tr ',.' ';,' < "$work/$name.csv" > "$work/$name-comma.csv"
done

export LC_ALL=C
failed=0
run() {  # run NAME FILE OPTIONS...: both builds, compared
  local name=$1 file=$2
  shift 2
  local status_a=0 status_b=0
  "$previous" --batch "$file" "$@" > "$work/a.out" 2> "$work/a.err" || status_a=$?
  "$current" --batch "$file" "$@" > "$work/b.out" 2> "$work/b.err" || status_b=$?
  if cmp -s "$work/a.out" "$work/b.out" && cmp -s "$work/a.err" "$work/b.err" &&
     [[ $status_a == "$status_b" ]]; then
    echo "same: $name $* ($(wc -c < "$work/b.out") bytes, exit $status_b)"
  else
    echo "DIFFERENT: $name $* (exit $status_a / $status_b)"
    cmp "$work/a.out" "$work/b.out" || true
    cmp "$work/a.err" "$work/b.err" || true
    failed=1
  fi
}
for name in random hostile; do
  for options in "" "--ashrae" "--basis standard" "--basis standard --strict" "--ashrae --strict"; do
    # shellcheck disable=SC2086  # the options are words
    run "$name" "$work/$name.csv" $options
  done
  for options in "" "--ashrae" "--basis standard"; do
    # shellcheck disable=SC2086
    run "$name-comma" "$work/$name-comma.csv" --sep , $options
  done
done
exit $failed
