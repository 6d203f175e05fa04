#!/usr/bin/env bash
# Builds airwash and starts it from the directory that holds the scheme pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j"$(nproc)" --target airwash
cd build/app
exec ./airwash "$@"
