#!/usr/bin/env bash
# Retakes every picture the README shows, and the example reports, from a build:
#   bash scripts/retake_pictures.sh [BUILD_DIR]     (default: build)
# The window, the I-d diagram window and the printout of page 3 are taken on a virtual X display
# (xvfb-run), the diagrams by airwash-calc, the reports' pages by pdftoppm (poppler-utils), the
# browser version's page in headless chromium.
# docs/DEVELOPING.md says when to run it.
set -euo pipefail
cd "$(dirname "$0")/.."
docs=$PWD/docs
build=$(realpath "${1:-build}")
cmake --build "$build" -j2 --target airwash-calc airwash-calc-chart ui_window_demo \
  airwash_docs_pictures

# The window program reads its scheme pictures from the directory it is started in.
demo() {
  (cd "$build/app" &&
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/ui/ui_window_demo" "$@")
}
demo --run A --png "$docs/window.png"         # page 4, run A: heater variant 1
demo --run B --png "$docs/window-run-b.png"   # page 4, run B: heater variant 2
demo --diagram --png "$docs/diagram-window.png"
demo --print "$docs/print-page3.pdf"
pdftoppm -r 80 -png -singlefile "$docs/print-page3.pdf" "$docs/print-page3"

bash scripts/chart_docs.sh "$build"

# The example reports: the hall's winter design through the two winter schemes, its summer
# design through the two summer schemes, its design of both periods through all four schemes
# (each on its period's air); each page as a picture.
calc=$build/cli/airwash-calc
rm -f "$docs"/report-example-*.png
for season in winter summer; do
  pdf=$docs/report-example.pdf
  if [ "$season" = summer ]; then pdf=$docs/report-example-summer.pdf; fi
  (cd "$docs" && "$calc" --input "hall-$season.airwash" --scheme "$season" --report "$pdf" > /dev/null)
  pdftoppm -r 60 -png "$pdf" "${pdf%.pdf}"
done
pdf=$docs/report-example-periods.pdf
(cd "$docs" && "$calc" --input hall.airwash --scheme all --report "$pdf" > /dev/null)
pdftoppm -r 60 -png "$pdf" "${pdf%.pdf}"
# The browser version's page, at a desktop's size and a phone's (docs/web.png, docs/web-phone.png),
# in headless chromium.
bash scripts/web.sh --build > /dev/null
node web/screenshot.mjs

echo "retook the pictures in $docs"
