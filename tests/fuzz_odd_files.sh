#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Odd but valid files of every format the program decodes, made afresh by
# tools/make-seed-files.sh, through the fuzz targets' own code: a decoder
# that crashes, hangs or trips a sanitizer on any of them fails the test.
#   fuzz_odd_files.sh SOURCE_DIR REPLAY_PICTURE REPLAY_MIDI
set -euo pipefail
source_dir=${1:?source folder} picture=${2:?picture replayer} midi=${3:?midi replayer}
made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT
bash "$source_dir/tools/make-seed-files.sh" "$made"
"$picture" "$made/gif" "$made/png" "$made/jpeg" "$made/ico"
"$midi" "$made/midi"
