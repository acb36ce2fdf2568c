#!/bin/sh
# Makes tabulka.ico, the icon of tabulka.exe, from tabulka.svg: the images of 16, 32
# and 48 pixels as 32-bit bitmaps with alpha, and the one of 256 pixels that
# Explorer's large views show PNG-compressed, as Windows' own icons hold it. Run it
# after a change of the drawing and commit both files; it needs rsvg-convert
# (Debian's librsvg2-bin) and icotool (icoutils):
#
#   sh icon/make_ico.sh
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 16 32 48 256; do
  rsvg-convert --width=$size --height=$size --output="$work/$size.png" tabulka.svg
done
icotool --create --bit-depth=32 --output=tabulka.ico "$work/16.png" "$work/32.png" "$work/48.png" \
  --raw="$work/256.png"
