#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Odd but valid files of every format the program decodes, made afresh by
# tools/make-seed-files.sh, through the fuzz targets' own code: a decoder
# that crashes, hangs or trips a sanitizer on any of them fails the test.
#   fuzz_odd_files.sh SOURCE_DIR EMULATOR REPLAY_PICTURE REPLAY_MIDI
# EMULATOR: empty, or a cross build's emulator command, its words separated
# by semicolons as CMake lists them.
set -euo pipefail
source_dir=${1:?source folder} picture=${3:?picture replayer} midi=${4:?midi replayer}
emulator=()
[ -z "$2" ] || IFS=';' read -r -a emulator <<<"$2"
made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT
bash "$source_dir/tools/make-seed-files.sh" "$made"
"${emulator[@]}" "$picture" "$made/gif" "$made/png" "$made/jpeg" "$made/ico"
"${emulator[@]}" "$midi" "$made/midi"
