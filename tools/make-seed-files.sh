#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes odd but valid files of every format the program decodes, to start
# the fuzzers from more than the shipped files show of each format:
# interlaced and many-frame GIFs with local palettes and transparency;
# 1- to 16-bit, 4-bit palette, grey-with-alpha and interlaced PNGs; progressive,
# arithmetic-coded, CMYK, grey and restart-marked JPEGs; icons of several
# sizes with PNG inside; MIDI files with running status, tempo and metre
# changes, system-exclusive messages, several tracks and an empty one.
# Made here with ImageMagick and a few lines of Python, never copied.
#   tools/make-seed-files.sh OUT_DIR   # OUT_DIR/{gif,png,jpeg,ico,midi}/
set -euo pipefail
out=${1:?output folder}
command -v convert >/dev/null && command -v cjpeg >/dev/null ||
    { echo "make-seed-files: needs ImageMagick's convert and libjpeg's cjpeg (scripts/install-deps --test)" >&2; exit 2; }
mkdir -p "$out"/{gif,png,jpeg,ico,midi}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Pictures small enough for many executions a second, with edges and noise.
convert -size 48x32 gradient:red-blue -fill white -draw 'circle 24,16 24,6' -depth 8 "$work/base.png"
convert -size 48x32 xc: +noise Random "$work/noise.png"

# GIF
convert "$work/base.png" -interlace GIF "$out/gif/interlaced.gif"
convert "$work/base.png" -colors 2 "$out/gif/two-colours.gif"
convert "$work/noise.png" -colors 256 "$out/gif/256-colours.gif"
convert -size 1x1 xc:black "$out/gif/one-pixel.gif"
convert "$work/base.png" -transparent white "$out/gif/transparent.gif"
# Three frames, each with its own palette, offsets and disposal.
convert -delay 10 -dispose Background "$work/base.png" \( "$work/noise.png" -colors 16 -crop 20x10+5+5 \) \
    \( "$work/base.png" -negate -colors 8 \) "$out/gif/frames-local-palettes.gif"

# PNG
convert "$work/base.png" -colorspace Gray -depth 1 "$out/png/grey-1bit.png"
# Four colours in a palette of four bits a pixel (ImageMagick warns that it
# chose the depth itself).
convert "$work/base.png" -colors 4 -define png:bit-depth=2 -define png:color-type=3 \
    "$out/png/palette-4bit.png" 2>/dev/null
convert "$work/base.png" "PNG48:$out/png/rgb-16bit.png"
convert "$work/base.png" -colorspace Gray -alpha set -channel A -evaluate set 50% +channel -depth 16 \
    "$out/png/grey-alpha-16bit.png"
convert "$work/base.png" -interlace PNG "PNG24:$out/png/interlaced.png"
convert "$work/base.png" -transparent white -colors 8 "PNG8:$out/png/palette-transparent.png"
convert -size 1x1 xc:white "$out/png/one-pixel.png"

# JPEG
convert "$work/base.png" -interlace JPEG "$out/jpeg/progressive.jpg"
# libjpeg's own encoder for what ImageMagick does not write: arithmetic
# coding and a restart marker after every block row.
convert "$work/base.png" "$work/base.ppm"
cjpeg -arithmetic -outfile "$out/jpeg/arithmetic.jpg" "$work/base.ppm"
cjpeg -restart 1 -outfile "$out/jpeg/restarts.jpg" "$work/base.ppm"
convert "$work/base.png" -colorspace CMYK "$out/jpeg/cmyk.jpg"
convert "$work/base.png" -colorspace Gray "$out/jpeg/grey.jpg"
convert "$work/noise.png" -sampling-factor 4:4:4 -quality 95 "$out/jpeg/sampling-444.jpg"
convert "$work/noise.png" -sampling-factor 4:2:0 -quality 60 "$out/jpeg/sampling-420.jpg"

# ICO: several sizes, the largest stored as PNG inside the icon.
convert "$work/base.png" -background none -define icon:auto-resize=256,32,16 "$out/ico/sizes-png-inside.ico"
convert "$work/base.png" -resize 32x32! -colors 2 "$out/ico/two-colours.ico"
convert "$work/base.png" -resize 48x48! -transparent white "$out/ico/transparent-48.ico"

# MIDI
python3 - "$out/midi" <<'PY'
import pathlib, struct, sys

out = pathlib.Path(sys.argv[1])

def vlq(n):
    b = [n & 0x7F]
    n >>= 7
    while n:
        b.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(b))

def track(events):
    body = b"".join(vlq(delta) + data for delta, data in events) + vlq(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + body

def midi(fmt, division, tracks):
    return b"MThd" + struct.pack(">IHHH", 6, fmt, len(tracks), division) + b"".join(tracks)

notes = [(0, b"\x90\x3c\x64"), (96, b"\x40\x64"), (96, b"\x43\x64"),  # running status
         (96, b"\x3c\x00"), (0, b"\x40\x00"), (0, b"\x43\x00")]         # note-on, velocity 0 as note-off
(out / "running-status.mid").write_bytes(midi(0, 96, [track(notes)]))
conductor = [(0, b"\xff\x51\x03\x07\xa1\x20"), (0, b"\xff\x58\x04\x03\x02\x18\x08"),
             (192, b"\xff\x51\x03\x03\xd0\x90"), (0, b"\xff\x03\x05tempo")]
voices = [(0, b"\xc1\x49"), (0, b"\xe1\x00\x40"), (0, b"\xf0\x05\x7e\x7f\x09\x01\xf7"),
          (0, b"\x91\x48\x50"), (384, b"\x81\x48\x40"), (0, b"\xb1\x07\x64")]
(out / "tracks-tempo-sysex.mid").write_bytes(midi(1, 192, [track(conductor), track(voices), track([])]))
# SMPTE time division (25 frames, 40 ticks a frame), and format 2.
(out / "smpte-format2.mid").write_bytes(midi(2, 0xE728, [track(notes), track(notes)]))
PY
