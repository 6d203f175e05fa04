#!/usr/bin/env bash
# The engine's digits on the other carriers of the extended type, byte for byte against this
# machine's x87 build (build/, as scripts/test.sh leaves it):
#   soft   x86-64 with -DAIRWASH_SOFT_EXTENDED=ON: the engine's, the tool's and the reference
#          model's tests and the extended type's comparison with the x87; 30,000 reference cases
#          through the dump and through airwash-calc --batch, and the 20,000-text check;
#   arm64  cross-built with g++-aarch64-linux-gnu and run under qemu-aarch64: the dump of the
#          cases and texts, and a 10,000-row batch;
#   wasm   built with emscripten and run under node: the dump of the cases and texts.
# Usage: scripts/platforms.sh [soft] [arm64] [wasm]   (all three without arguments)
set -euo pipefail
cd "$(dirname "$0")/.."
targets=("$@")
((${#targets[@]})) || targets=(soft arm64 wasm)
jobs=$(nproc)
hw=build
out=build-platforms
mkdir -p "$out"
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The inputs, and the x87 build's answers to them.
cmake --build "$hw" -j"$jobs" --target engine_reference_dump airwash-calc > /dev/null
python3 tests/reference/cases.py cases 30000 > "$out/cases.txt"
python3 tests/reference/cases.py texts 20000 > "$out/texts.txt"
python3 tests/reference/cases.py batch 30000 > "$out/batch.csv"
head -n 10001 "$out/batch.csv" > "$out/batch-10000.csv"
answers() {  # SUFFIX DUMP CALC (CALC empty: no batch); each may be a command with its runner
  local suffix=$1 dump=$2 calc=$3
  $dump < "$out/cases.txt" > "$out/cases.$suffix"
  $dump --texts < "$out/texts.txt" > "$out/texts.$suffix"
  if [[ -n $calc ]]; then
    $calc --batch "$out/batch.csv" > "$out/batch.$suffix"
    $calc --batch "$out/batch-10000.csv" > "$out/batch-10000.$suffix"
  fi
}
answers x87 "$hw/tests/reference/engine_reference_dump" "$hw/cli/airwash-calc"

failed=0
same() {  # FILE SUFFIX: FILE.SUFFIX against FILE.x87
  if cmp -s "$out/$1.x87" "$out/$1.$2"; then
    echo "$2: $1 identical to x86-64's ($(wc -l < "$out/$1.x87") lines)"
  else
    echo "$2: $1 DIFFERS from x86-64's:"
    diff "$out/$1.x87" "$out/$1.$2" | head -n 10 || true
    failed=1
  fi
}

for target in "${targets[@]}"; do
  start=$SECONDS
  case $target in
    soft)
      cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=Release -DAIRWASH_SOFT_EXTENDED=ON \
            -DAIRWASH_GUI=OFF "${launcher[@]}" > /dev/null
      cmake --build build-soft -j"$jobs" --target engine_tests cli_tests airwash-calc \
            engine_reference_dump extended_compare > /dev/null
      for dir in tests/engine tests/cli tests/reference tools; do
        ctest --test-dir "build-soft/$dir" --output-on-failure -j"$jobs" || failed=1
      done
      answers soft build-soft/tests/reference/engine_reference_dump build-soft/cli/airwash-calc
      for f in cases texts batch batch-10000; do same "$f" soft; done
      ;;
    arm64)
      cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake --no-warn-unused-cli \
            -DCMAKE_BUILD_TYPE=Release -DAIRWASH_CORE_ONLY=ON "${launcher[@]}" > /dev/null
      cmake --build build-arm64 -j"$jobs" --target engine_reference_dump airwash-calc > /dev/null
      answers arm64 "qemu-aarch64 build-arm64/tests/reference/engine_reference_dump" ""
      qemu-aarch64 build-arm64/cli/airwash-calc --batch "$out/batch-10000.csv" \
          > "$out/batch-10000.arm64"
      for f in cases texts batch-10000; do same "$f" arm64; done
      ;;
    wasm)
      # Debian's emscripten finds its acorn through NODE_PATH; node 20 loads this version's .wasm
      # only without its experimental fetch.
      export NODE_PATH=/usr/share/nodejs
      emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=Release -DAIRWASH_CORE_ONLY=ON \
              > /dev/null
      cmake --build build-wasm -j"$jobs" --target engine_reference_dump > /dev/null
      answers wasm "node --no-experimental-fetch build-wasm/tests/reference/engine_reference_dump.js" ""
      for f in cases texts; do same "$f" wasm; done
      ;;
    *)
      echo "platforms.sh: no platform '$target' (soft, arm64, wasm)" >&2
      exit 2
      ;;
  esac
  echo "$target: $((SECONDS - start)) s"
done
exit "$failed"
