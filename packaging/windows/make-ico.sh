#!/bin/sh
# Packs PNG pictures into one Windows icon file, each picture kept as PNG
# (which every Windows since Vista reads, at every size).
# Usage: make-ico.sh out.ico size:picture.png...   e.g. 16:icons/16.png
set -eu
out="$1"
shift
# Little-endian 16- and 32-bit words as raw bytes.
le16() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }
count=$#
tmp="$out.tmp"
{
  le16 0; le16 1; le16 "$count"  # reserved, type 1 (icon), number of pictures
  offset=$((6 + 16 * count))
  for entry in "$@"; do
    size="${entry%%:*}"
    png="${entry#*:}"
    bytes=$(wc -c <"$png")
    dim=$size
    [ "$dim" -ge 256 ] && dim=0  # 0 stands for 256
    printf "\\$(printf %03o "$dim")\\$(printf %03o "$dim")"
    le16 0            # no palette, reserved byte
    le16 1; le16 32   # planes, bits per pixel
    le32 "$bytes"; le32 "$offset"
    offset=$((offset + bytes))
  done
  for entry in "$@"; do cat "${entry#*:}"; done
} >"$tmp"
mv "$tmp" "$out"
