#!/bin/sh
# Renders every image of this folder from its SVG source (run from this
# folder; needs rsvg-convert, and ImageMagick's convert for the flattened
# forms below). The PNGs and BMPs are committed beside the sources.
set -e
# The themes' explorer navigation sources are written by a script first.
python3 make_theme_images.py
for svg in *.svg; do
    rsvg-convert -o "${svg%.svg}.png" "$svg"
done
# Forms without alpha: edges are cut at half coverage so no blended colour
# is left, then the image is laid on its transparent colour.
#   edit_buttons: magenta-keyed, a 24-bit PNG and a 16-colour BMP;
#   search and clear glyphs: on the 3D face grey, which loading maps to the
#   button face, as 24-bit BMPs.
convert edit_buttons.png -channel A -threshold 50% +channel -background '#ff00ff' -flatten \
    -define png:color-type=2 edit_buttons.png
convert edit_buttons.png +dither -colors 16 -type Palette BMP3:edit_buttons.bmp
for name in search_glyph clear_glyph; do
    convert "$name.png" -channel A -threshold 50% +channel -background '#c0c0c0' -flatten \
        -type TrueColor BMP3:"$name.bmp"
done
#   grid header buttons: magenta-keyed, a 24-bit BMP for low-colour displays.
convert grid_header_buttons.png -channel A -threshold 50% +channel -background '#ff00ff' -flatten \
    -type TrueColor BMP3:grid_header_buttons.bmp
