#!/usr/bin/env bash
# Photographs the main window after a calculation of page 4 under Xvfb: docs/window.png after
# run A (heater variant 1), docs/window-run-b.png after run B (variant 2); with "diagram" the
# I-d diagram window after run A, the mouse over point К: docs/diagram-window.png.
# Usage: tests/ui/screenshot.sh BUILD_DIR [B|diagram] (with the target ui_window_demo built).
set -euo pipefail
build=$(realpath "$1")
run=${2:-A}
docs=$(realpath "$(dirname "$0")/../../docs")
case "$run" in
  B) out=$docs/window-run-b.png; args=(--run B) ;;
  diagram) out=$docs/diagram-window.png; args=(--diagram) ;;
  *) out=$docs/window.png; args=(--run A) ;;
esac
mkdir -p "$(dirname "$out")"
cd "$build/app"  # the directory the program is started from
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" "${@:3}" > "$2.geometry" & pid=$!
  sleep 2  # no window manager: wait until the window is mapped and painted
  import -window root "$2.full.png"
  kill "$pid"
' _ "$build/tests/ui/ui_window_demo" "$out" "${args[@]}"
# Without a window manager the window has no frame: cut out just the window.
convert "$out.full.png" -crop "$(cat "$out.geometry")" +repage "$out"
rm -f "$out.full.png" "$out.geometry"
echo "wrote $out"
