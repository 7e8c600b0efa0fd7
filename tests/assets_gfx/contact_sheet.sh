#!/bin/sh
# contact_sheet.sh - one picture of every picture in res/ (gfx, inc, icons),
# each labelled with its name, on a dark sky colour so outlines and
# transparency show. Usage: contact_sheet.sh [res-dir] [out.png]
set -eu
RES=${1:-res}
OUT=${2:-contact_sheet.png}
montage -label '%f\n%wx%h' "$RES"/gfx/*.png "$RES"/inc/*.png "$RES"/icons/hicolor/256x256/apps/frostwick.png \
  -tile 6x -geometry 300x225+8+8 -background '#1c3760' -fill white -pointsize 13 \
  -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$OUT"
echo "$OUT"
