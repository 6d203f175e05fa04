#!/usr/bin/env bash
# The random sweep's file checks see a bad chart: each format written by the tool passes, the same
# file cut short or with one byte changed does not. Then a sweep of a few seconds runs through.
# Usage: chart_sweep_test.sh AIRWASH_CALC SWEEP_SCRIPT
set -u
calc=$1 sweep=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
expect() {  # expect good|bad FILE
  if python3 "$sweep" --check "$2" >"$dir/said" 2>&1; then got=good; else got=bad; fi
  if [ "$got" != "$1" ]; then
    echo "expected $1, the check said: $(cat "$dir/said")"
    failed=1
  fi
}
inputs=(--scheme 1 G_full=10000 Q_full=45000 W_sum=5 t_V=22 phi_V=55 P_bar=99000 t_N=28 I_N=55
        phi_O=90 dt_work=4)
for fmt in svg png pdf; do
  good=$dir/good.$fmt
  "$calc" "${inputs[@]}" --chart "$good" >/dev/null || { echo "the tool failed on $fmt"; exit 1; }
  expect good "$good"
  size=$(stat -c %s "$good")
  head -c $((size / 2)) "$good" >"$dir/half.$fmt"
  expect bad "$dir/half.$fmt"
  cp "$good" "$dir/changed.$fmt"  # one byte in the middle changed
  printf '\x01' | dd of="$dir/changed.$fmt" bs=1 seek=$((size / 2)) conv=notrunc status=none
  [ "$fmt" = pdf ] || expect bad "$dir/changed.$fmt"  # a PDF reader forgives a changed byte
  : >"$dir/empty.$fmt"
  expect bad "$dir/empty.$fmt"
done
expect bad "$dir/missing.svg"
python3 "$sweep" "$calc" --minutes 0.05 --seed 1 || failed=1
exit $failed
