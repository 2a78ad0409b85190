#!/usr/bin/env bash
# Renews the pictures in docs/images: runs the windows' screenshot cases (disabled among the
# tests, since they only save pictures) under a real X display from xvfb-run. The tray menu is
# saved only where the display has a system tray. Then draws the price list sample's exports as
# their users see them: the PDF's first page (pdftoppm), the XLSX file's sheet as LibreOffice
# reads it (soffice, where installed, with Chromium) and the HTML page in Chromium (where
# installed).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
preset=${TARN_PRESET:-dev}
build="build/$preset"

cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" -j "${TARN_JOBS:-2}" \
  --target tarn_report_ui_test tarn_panel_window_test tarn_report

shots() {
  TARN_SCREENSHOT_DIR="$root/docs/images" xvfb-run -a -s "-screen 0 1400x1000x24" \
    "$@" --gtest_also_run_disabled_tests --gtest_filter='*.DISABLED_Screenshot*'
}
shots "$build/tests/engine/ui/tarn_report_ui_test"
# The panel binds UDP 127.0.0.1:27272: in a network namespace of its own where allowed.
shots tests/own-network.sh "$build/tests/panel/widgets/tarn_panel_window_test"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
report="$build/tools/tarn_report"
export QT_QPA_PLATFORM=offscreen
# The top of a page's picture at 80 dots per inch, where the report's rows are.
top_of_pdf() { pdftoppm -png -r 80 -f 1 -l 1 -singlefile -x 0 -y 0 -W 662 -H "$2" "$1" "$3"; }
"$report" pdf samples/price_list.fr3 "$work/price_list.pdf"
top_of_pdf "$work/price_list.pdf" 720 docs/images/price-list-pdf
"$report" pdf samples/persian_rtl.fr3 "$work/persian.pdf"
top_of_pdf "$work/persian.pdf" 300 docs/images/persian-pdf
"$report" export samples/price_list.fr3 "$work/price_list.xlsx"
if command -v soffice > /dev/null && command -v chromium > /dev/null; then
  # LibreOffice reads the workbook and writes its sheet as a web page, which Chromium draws.
  soffice --headless --convert-to html --outdir "$work/calc" "$work/price_list.xlsx" > /dev/null
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=760,330 \
    --screenshot="$root/docs/images/price-list-xlsx.png" "file://$work/calc/price_list.html" \
    > /dev/null 2>&1
else
  echo "screenshots: no soffice (LibreOffice) or chromium: price-list-xlsx.png kept as it was"
fi
"$report" export samples/price_list.fr3 "$work/price_list.html"
if command -v chromium > /dev/null; then
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=840,760 \
    --screenshot="$root/docs/images/price-list-html.png" "file://$work/price_list.html" \
    > /dev/null 2>&1
else
  echo "screenshots: no chromium: price-list-html.png kept as it was"
fi
echo "screenshots: docs/images renewed"
