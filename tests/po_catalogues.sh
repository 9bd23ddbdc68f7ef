#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translators' template holds exactly the texts the sources give today
# (a text changed in art/ui, the messages, the menu entry or the AppStream
# description without tools/update-po.sh fails here), and every catalogue
# of po/LINGUAS translates each of them, none as a guess.
#   po_catalogues.sh SOURCE_DIR
set -euo pipefail
src=${1:?source folder}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

bash "$src/tools/update-po.sh" --template "$tmp/now.pot"
msgcmp --use-untranslated "$src/po/tintaro.pot" "$tmp/now.pot" 2>"$tmp/new" &&
    msgcmp --use-untranslated "$tmp/now.pot" "$src/po/tintaro.pot" 2>"$tmp/gone" ||
    fail "po/tintaro.pot is out of date, run tools/update-po.sh: $(cat "$tmp/new" "$tmp/gone")"

languages=$(sed 's/#.*//' "$src/po/LINGUAS")
[ -n "$languages" ] || fail "po/LINGUAS names no language"
for lang in $languages; do
    po="$src/po/$lang.po"
    [ -f "$po" ] || fail "po/LINGUAS names $lang, but there is no po/$lang.po"
    stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1) || fail "po/$lang.po: $stats"
    case $stats in
    *untranslated* | *fuzzy*) fail "po/$lang.po is not complete: $stats" ;;
    esac
    msgcmp "$po" "$src/po/tintaro.pot" || fail "po/$lang.po lacks texts of the template"
done
echo "PASS: $(wc -w <<<"$languages") catalogues, each complete" >&2
