#!/usr/bin/env bash
# The browser version: installs what it needs, builds the site into build-web/site/ (the
# calculation module with Debian's emscripten, the page's own files beside it) and serves it on
# http://127.0.0.1:8080/. The built folder works from any static host that sends .wasm as
# application/wasm.
#
#   bash scripts/web.sh          build and serve (Ctrl+C ends)
#   bash scripts/web.sh --build  build only
#   bash scripts/web.sh --test   build and run the browser tests in Debian's chromium; with
#                                AIRWASH_CALC naming airwash-calc, also the module against its batch
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-serve}
bash scripts/deps.sh
export NODE_PATH=/usr/share/nodejs  # where Debian's emscripten finds its acorn
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [[ ! -f build-web/CMakeCache.txt ]]; then
  emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" > /dev/null
fi
cmake --build build-web -j"$(nproc)"
case "$mode" in
  --build) ;;
  --test)
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
    (cd web && node --test tests/)
    ;;
  serve | --serve) exec node web/serve.mjs --port "${AIRWASH_PORT:-8080}" --root build-web/site ;;
  *) echo "usage: bash scripts/web.sh [--build | --test]" >&2; exit 2 ;;
esac
