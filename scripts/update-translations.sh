#!/usr/bin/env bash
# Brings the designer's and preview's Persian translation (engine/ui/translations/tarn_ui_fa.ts)
# in step with the texts in engine/ui: new texts are added untranslated, vanished ones marked
# obsolete, translated ones kept. Edit the result with Qt Linguist or by hand.
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
ts=engine/ui/translations/tarn_ui_fa.ts
work=$(mktemp --suffix=.ts)
trap 'rm -f "$work"' EXIT

# lupdate's own C++ reader does not understand `namespace tarn::ui {` and files the texts under
# the bare class name, while tr() looks them up under the qualified one that moc records. The
# file is read without the namespace and written back with it.
if [[ -e $ts ]]; then
  sed 's|<name>tarn::ui::|<name>|' "$ts" >"$work"
else
  rm -f "$work"
fi
"$lupdate" -silent -locations none -no-obsolete -target-language fa_IR engine/ui -ts "$work"
sed 's|<name>\([A-Za-z]*\)</name>|<name>tarn::ui::\1</name>|' "$work" >"$ts"
echo "update-translations: $(grep -c '<source>' "$ts") texts, $(grep -c 'type="unfinished"' "$ts") untranslated"
