#!/usr/bin/env bash
# The browser version: installs what it needs, builds the site into build-web/site/ (the
# calculation module with Debian's emscripten, the page's own files beside it) and serves it on
# http://127.0.0.1:8080/. The built folder works from any static host that sends .wasm as
# application/wasm.
#
#   bash scripts/web.sh          build and serve (Ctrl+C ends)
#   bash scripts/web.sh --build  build only
#   bash scripts/web.sh --test   lint, build and run the browser tests in Debian's chromium; with
#                                AIRWASH_CALC naming airwash-calc, also the module against its batch
#   bash scripts/web.sh --lint   ESLint over the page's code, its tests and the node scripts only
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-serve}
bash scripts/deps.sh
# ESLint and the browser driver from web/package-lock.json; then the linter (web/eslint.config.js).
lint() {
  (cd web && npm ci --no-audit --no-fund --loglevel=error && npx eslint .)
}
if [[ $mode == --lint ]]; then
  lint
  exit
fi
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
    lint
    (cd web && node --test tests/)
    ;;
  serve | --serve) exec node web/serve.mjs --port "${AIRWASH_PORT:-8080}" --root build-web/site ;;
  *) echo "usage: bash scripts/web.sh [--build | --test | --lint]" >&2; exit 2 ;;
esac
