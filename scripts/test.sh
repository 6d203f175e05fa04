#!/usr/bin/env bash
# Builds airwash with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Every C++ file as .clang-format writes it.
bash scripts/format.sh --check
# The browser code as ESLint wants it (web/eslint.config.js).
bash scripts/web.sh --lint
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The Qt-free code under AddressSanitizer and UndefinedBehaviorSanitizer: its tests, a random batch
# of 20,000 rows (the same bytes as this build's), the fuzz targets over their corpora.
AIRWASH_CALC="$PWD/build/cli/airwash-calc" bash scripts/sanitize.sh
# The engine with the software extended type, on ARM64 and on WebAssembly, against this build.
bash scripts/platforms.sh
# The browser version: the page in Debian's chromium, and its module against airwash-calc --batch.
AIRWASH_CALC="$PWD/build/cli/airwash-calc" bash scripts/web.sh --test
