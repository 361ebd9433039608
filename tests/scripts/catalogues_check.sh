#!/usr/bin/env bash
# The catalogues are complete (scripts/check-catalogues), and the check fails, naming the
# message, on each fault planted in a copy: a message missing, an empty translation, a
# placeholder dropped, a message the game no longer shows, a fuzzy entry.
set -euo pipefail
SRC="$1"
"$SRC/scripts/check-catalogues"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
plant() {  # NAME EXPECTED-TEXT PYTHON-EDIT-OF-de.po
  rm -rf "$work/po" && cp -r "$SRC/po" "$work/po"
  python3 - "$work/po/de.po" "$3" <<'PY'
import sys
path, edit = sys.argv[1], sys.argv[2]
text = open(path, encoding="utf-8").read()
old, new = edit.split("=>")
assert old in text, old
open(path, "w", encoding="utf-8").write(text.replace(old, new, 1))
PY
  if out=$("$SRC/scripts/check-catalogues" --po-dir "$work/po" 2>&1); then
    echo "catalogues_check: the check passed with $1 planted"; exit 1
  fi
  if ! grep -qF -- "$2" <<<"$out"; then
    echo "catalogues_check: $1 planted, but the check said: $out"; exit 1
  fi
}
plant "a missing message" "'GOAL!' is missing" 'msgid "GOAL!"
msgstr "TOR!"=>'
plant "an empty translation" "'GOAL!' has an empty translation" 'msgstr "TOR!"=>msgstr ""'
plant "a dropped placeholder" "'NEXT +{0}' has placeholders" 'msgstr "WEITER +{0}"=>msgstr "WEITER"'
plant "a message no longer shown" "'OFFSIDE!' is no longer shown" 'msgid "GOAL!"=>msgid "OFFSIDE!"
msgstr "ABSEITS!"

msgid "GOAL!"'
plant "a fuzzy entry" "'GOAL!' is marked fuzzy" 'msgid "GOAL!"=>#, fuzzy
msgid "GOAL!"'
echo "catalogues_check: complete, and each planted fault is found"
