#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the translators' template, po/tintaro.pot, from every text Tintaro
# shows or says: the words on the pictures (art/ui, each <text> that carries
# data-width), the program's own sentences (src/shell/Messages.h), the menu
# and login-session entries and the software-centre description. Then merges it into each
# language's catalogue, so translators find what is new marked as such.
#   update-po.sh                   the template and the catalogues
#   update-po.sh --template FILE   only the template, written to FILE
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

template=po/tintaro.pot
merge=1
if [ "${1:-}" = --template ]; then
    template=${2:?file}
    merge=0
fi

# The pictures' rules (which elements hold words, and that their line breaks
# count) are found through po/its.
GETTEXTDATADIRS=po xgettext --from-code=UTF-8 --add-comments --sort-by-file --keyword=translatable \
    --package-name=tintaro --package-version=1.0.0 --msgid-bugs-address=tintaro@quelvan.studio \
    --copyright-holder="Quelvan Studio" -o "$template" \
    art/ui/screens/*.svg art/ui/faces/*.svg src/shell/Messages.h \
    packaging/desktop/tintaro.desktop packaging/desktop/studio.quelvan.tintaro.metainfo.xml \
    packaging/session/tintaro.desktop
# The template's header says its licence, as every file of the project does.
sed -i '1,/^$/{s/^# This file is distributed under the same license as the tintaro package\./# SPDX-License-Identifier: GPL-3.0-or-later/}' "$template"

if [ "$merge" = 1 ]; then
    for po in po/*.po; do
        msgmerge --quiet --update --backup=none --no-fuzzy-matching "$po" "$template"
    done
fi
