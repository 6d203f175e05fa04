#!/usr/bin/env bash
# Photographs the main window after a calculation of page 4 under Xvfb: docs/window.png.
# Usage: tests/ui/screenshot.sh BUILD_DIR (with the target ui_window_demo built).
set -euo pipefail
build=$(realpath "$1")
out=$(realpath "$(dirname "$0")/../../docs")/window.png
mkdir -p "$(dirname "$out")"
cd "$build/app"  # the directory the program is started from
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" > "$2.geometry" & pid=$!
  sleep 2  # no window manager: wait until the window is mapped and painted
  import -window root "$2.full.png"
  kill "$pid"
' _ "$build/tests/ui/ui_window_demo" "$out"
# Without a window manager the window has no frame: cut out just the window.
convert "$out.full.png" -crop "$(cat "$out.geometry")" +repage "$out"
rm -f "$out.full.png" "$out.geometry"
echo "wrote $out"
