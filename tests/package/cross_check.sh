#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A package built for another machine (scripts/package --arch arm64), checked
# here without that machine: its name, version and architecture; the files
# it installs, each program built for that architecture; every library the
# program and its companion need found by the target's own loader (under
# qemu-user) in the sysroot the package was built against, and each one's
# package named in Depends; and the program itself started under qemu-user,
# where it prints its version and, without a display, says so and ends.
#   cross_check.sh DEB SYSROOT
set -euo pipefail
deb=$(realpath "${1:?the .deb}")
sysroot=$(realpath "${2:?the sysroot it was built against}")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
note() {
    echo "# $*" >&2
}

arch=$(dpkg-deb -f "$deb" Architecture)
case "$arch" in
    arm64) qemu=qemu-aarch64 loader=/lib/ld-linux-aarch64.so.1 machine=aarch64 ;;
    *) fail "no check for architecture '$arch'" ;;
esac
version=$(sed -n 's/^project(Tintaro VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ "$(dpkg-deb -f "$deb" Package)" = tintaro ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version), not $version"
[ "$(basename "$deb")" = "tintaro_${version}_$arch.deb" ] || fail "file name $(basename "$deb")"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
app=$tmp/root/usr/lib/tintaro

# What a family's machine gets: the command, the program, the companion and
# every shipped picture, sound and tune, the menu entry, icons and manual.
[ "$(readlink "$tmp/root/usr/bin/tintaro")" = ../lib/tintaro/tintaro ] || fail "/usr/bin/tintaro is not the link to the program"
for file in usr/share/applications/tintaro.desktop usr/share/metainfo/studio.quelvan.tintaro.metainfo.xml \
    usr/share/icons/hicolor/256x256/apps/tintaro.png usr/share/icons/hicolor/scalable/apps/tintaro.svg \
    usr/share/man/man6/tintaro.6.gz usr/share/doc/tintaro/copyright usr/share/doc/tintaro/changelog.gz; do
    [ -s "$tmp/root/$file" ] || fail "no /$file"
done
for folder in PICTURE SOUND MUSIC; do
    shipped=$(cd "$source_dir/assets/$folder" && find . -type f | sort)
    packaged=$(cd "$app/$folder" && find . -type f | sort)
    [ "$shipped" = "$packaged" ] || fail "/usr/lib/tintaro/$folder differs from assets/$folder"
done
programs=$(find "$tmp/root" -type f -exec file {} + | grep ': *ELF' || true)
[ "$(echo "$programs" | grep -c .)" -eq 2 ] || fail "expected the program and its companion, found: $programs"
foreign=$(echo "$programs" | grep -v "ELF 64-bit LSB pie executable, ARM $machine" || true)
[ -z "$foreign" ] || fail "built for another machine: $foreign"
note "$arch package: $(dpkg-deb -c "$deb" | grep -vc '/$') files; Depends: $(dpkg-deb -f "$deb" Depends)"

# The target's loader lists where each library comes from (ldd's work).
export DPKG_ADMINDIR=$sysroot/var/lib/dpkg
# The packages Depends names, one a line (alternatives included).
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | awk '{ print $1 }')
for program in "$app/tintaro" "$app/$(basename "$(echo "$programs" | grep -v "$app/tintaro:" | cut -d: -f1)")"; do
    listed=$("$qemu" -L "$sysroot" "$sysroot$loader" --list "$program") || fail "the loader cannot load $program"
    ! grep -q 'not found' <<<"$listed" || fail "$(basename "$program"): $(grep 'not found' <<<"$listed")"
    for soname in $(aarch64-linux-gnu-readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        path=$(awk -v lib="$soname" '$1 == lib && $2 == "=>" { print $3 }' <<<"$listed")
        [ -n "$path" ] || [ "$soname" = "$(basename "$loader")" ] || fail "$soname not listed by the loader"
        [ -n "$path" ] || continue
        owner=$(dpkg-query --search "$sysroot$path" 2>/dev/null | cut -d: -f1) || fail "no package holds $path"
        grep -qxF "$owner" <<<"$depends" || fail "$(basename "$program") needs $soname of $owner, not in Depends"
    done
    note "$(basename "$program"): $(grep -c '=>' <<<"$listed") libraries found"
done

# The program runs on the target's libraries: its version, and the one line
# without a display.
printed=$("$qemu" -L "$sysroot" "$app/tintaro" --version) || fail "tintaro --version under $qemu"
grep -q "$version" <<<"$printed" || fail "tintaro --version printed: $printed"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$tmp" "$qemu" -L "$sysroot" "$app/tintaro" 2>"$tmp/err" || status=$?
[ "$status" -ne 0 ] && grep -q '^tintaro: .*display' "$tmp/err" || fail "without a display: status $status, $(cat "$tmp/err")"
note "under $qemu: $(head -n1 <<<"$printed"); without a display: $(cat "$tmp/err")"
echo "1 passed, 0 failed"
