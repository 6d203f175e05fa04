#!/usr/bin/env bash
# The Qt-free code under AddressSanitizer and UndefinedBehaviorSanitizer (no recovery: the first
# finding ends the run), built with clang into build-sanitize/:
#   - the engine's, the diagram model's and SVG writer's, the project file's, the files' and the
#     tool's tests, and the fuzz corpora replayed as tests;
#   - a seeded random batch of 20,000 rows, hostile ones among them, through airwash-calc --batch
#     (tests/cli/random_batch.py), with and without --ashrae, its output read back; with
#     AIRWASH_CALC naming another build's airwash-calc, that one's output must be the same bytes;
#   - the libFuzzer targets built and their corpora replayed (fuzz/corpus/).
#
#   bash scripts/sanitize.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
build="build-sanitize"
if [[ ! -f $build/CMakeCache.txt ]]; then
  CC=clang CXX=clang++ cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release -DAIRWASH_GUI=OFF \
    -DAIRWASH_BENCH=OFF -DAIRWASH_SANITIZE=ON -DAIRWASH_FUZZ=ON "${launcher[@]}" > /dev/null
fi
targets=(engine_tests diagram_tests project_tests files_tests cli_tests airwash-calc
         parse_fixed4_replay batch_row_replay parse_fixed4_fuzzer batch_row_fuzzer)
cmake --build $build -j"$(nproc)" --target "${targets[@]}"

# Any finding ends the program with an error (UBSan's own default is to go on).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The tests labelled core: the engine's, the diagram's, the project file's, the files', the tool's,
# the corpora.
ctest --test-dir $build --output-on-failure -j"$(nproc)" -L core

calc=$build/cli/airwash-calc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 tests/cli/random_batch.py --rows 20000 --seed 29 write "$work/batch.csv"
for options in "" "--ashrae"; do
  # shellcheck disable=SC2086  # the options are words
  "$calc" --batch "$work/batch.csv" $options > "$work/out.csv"
  python3 tests/cli/random_batch.py --rows 20000 --seed 29 check "$work/batch.csv" "$work/out.csv"
  if [[ -n ${AIRWASH_CALC:-} ]]; then
    # shellcheck disable=SC2086
    "$AIRWASH_CALC" --batch "$work/batch.csv" $options > "$work/other.csv"
    cmp "$work/out.csv" "$work/other.csv"
    echo "random batch ${options:-without --ashrae}: the same bytes as $AIRWASH_CALC"
  fi
done

for target in parse_fixed4 batch_row; do
  $build/fuzz/${target}_fuzzer -runs=0 fuzz/corpus/$target 2>&1 | tail -n 1
done
