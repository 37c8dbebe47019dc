#!/bin/sh
# Draws the About box's pictures from the .mvg drawings beside it (ImageMagick
# vector graphics). The PNG files are committed, so building needs none of this.
set -e
cd "$(dirname "$0")"
convert -depth 8 -size 412x56 gradient:'rgb(28,44,96)'-'rgb(94,136,236)' -rotate 90 -resize 412x56! -draw "$(cat top.mvg)" -depth 8 top.png
convert -depth 8 -size 24x24 xc:none -draw "$(cat corner.mvg)" -depth 8 corner.png
convert -depth 8 -size 340x2 gradient:'rgb(94,136,236)'-white -rotate -90 -resize 340x2! bottom.png
convert -depth 8 -size 32x32 xc:none -draw "$(cat icon.mvg)" -depth 8 icon.png
