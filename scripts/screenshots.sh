#!/usr/bin/env bash
# Renews the pictures in docs/images: runs the windows' screenshot cases (disabled among the
# tests, since they only save pictures) under a real X display from xvfb-run. The tray menu is
# saved only where the display has a system tray.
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
echo "screenshots: docs/images renewed"
