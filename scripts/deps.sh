#!/usr/bin/env bash
# Installs the Debian 12 packages airwash builds, tests and runs with. Run as root; does
# nothing when they are all present.
set -euo pipefail
packages=(
  build-essential cmake pkg-config python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libjpeg62-turbo-dev libpng-dev
  qt6-translations-l10n  # Qt's own dialogs in Russian (qtbase_ru)
  fonts-dejavu-core fonts-dejavu-extra  # the diagram's faces (regular, bold; oblique)
  fonttools python3-brotli  # pyftsubset: the browser's faces cut down and compressed to WOFF2
  xvfb xauth
  dpkg-dev desktop-file-utils  # .deb dependencies (dpkg-shlibdeps); desktop entry check
  clang libclang-rt-14-dev clang-format
  locales  # locale sources: the tool's tests make ru_RU.UTF-8 with localedef
  poppler-utils  # pdftotext, pdfinfo: the report tests read the PDF back; pdftoppm: its pictures
  g++-aarch64-linux-gnu qemu-user  # the engine cross-built for ARM64 and run (scripts/platforms.sh)
  emscripten nodejs  # the engine built for WebAssembly and run under node (scripts/platforms.sh, web/)
  esbuild  # the page's scripts bundled into one for the browser
  chromium  # the browser the web tests drive (never a downloaded one)
  librsvg2-bin  # rsvg-convert: the chart tests render the diagram's SVG to compare it with the PNG
)
# npm comes with nodejs from some sources and as Debian's own package otherwise.
command -v npm > /dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
