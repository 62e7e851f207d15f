#!/bin/sh
# Renders the visual manager's images from their SVG sources (run from this
# folder; needs rsvg-convert). The PNGs are committed beside the sources.
set -e
for name in switch_on switch_off explorer_badges; do
    rsvg-convert -o "$name.png" "$name.svg"
done
