#!/bin/sh
# Renders every image of this folder from its SVG source (run from this
# folder; needs rsvg-convert). The PNGs are committed beside the sources.
set -e
for svg in *.svg; do
    rsvg-convert -o "${svg%.svg}.png" "$svg"
done
