// Vector images as the image strips see them. The strips hold vector images in
// some of their cells (loaded from "SVG"/"SVGLIST" resources or ".svg" files)
// and draw, recolour, mirror and export them through this narrow interface;
// the graphics subsystem that reads SVG registers a source at start-up. Until
// it does, the default source loads nothing, so a strip falls through to its
// PNG and then its bitmap sources.
#pragma once

#include <memory>
#include <vector>

#include "WinTypes.h"

// One vector image. Operations mirror what a strip asks of a cell.
class CVizoVectorImage {
public:
    virtual ~CVizoVectorImage() = default;

    // A deep copy: recolouring the copy leaves this image alone.
    virtual std::unique_ptr<CVizoVectorImage> Clone() const = 0;
    // The image's own size in pixels (0 x 0 when it has none).
    virtual SIZE GetSize() const = 0;

    // Draws into `rect`; `disabled` asks for the grey look, `alpha` is the opacity 0..255.
    virtual BOOL DrawToDC(HDC hdc, const RECT& rect, BOOL disabled, BYTE alpha) = 0;
    // A new 32-bit top-down DIB section of `size` with premultiplied alpha,
    // owned by the caller; null on failure.
    virtual HBITMAP ExportToBitmap(SIZE size) = 0;
    // A new icon of `size`, owned by the caller; null on failure.
    virtual HICON ExtractIcon(SIZE size) = 0;

    // Recolouring, in place.
    virtual void ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) = 0;
    virtual void InvertColors() = 0;
    virtual void ConvertToGray(double luminanceFactor) = 0;
    virtual void MakeLighter(double ratio) = 0;
    virtual void MakeDarker(double ratio) = 0;
    // White at its own coverage, for the white icon forms.
    virtual void MakeMonochrome() = 0;
    // Toggles horizontal mirroring: twice restores the image.
    virtual void Mirror() = 0;
};

using CVizoVectorImageArray = std::vector<std::unique_ptr<CVizoVectorImage>>;

// Where vector images come from. Each load fills `images` (emptied first) and
// answers TRUE when at least one image was made.
class CVizoVectorImageSource {
public:
    virtual ~CVizoVectorImageSource() = default;
    // A list resource: "SVG" documents side by side, or an "SVGLIST" of names.
    // A null module searches the resource chain.
    virtual BOOL LoadList(LPCWSTR resourceName, HINSTANCE module, CVizoVectorImageArray& images) = 0;
    virtual BOOL LoadListFromFile(LPCWSTR path, CVizoVectorImageArray& images) = 0;
};

// The registered source; never null (the default loads nothing).
CVizoVectorImageSource& VIZOGetVectorImageSource();
// Registers a source (not owned; it must outlive its registration); null
// restores the default. Answers the previous registration (null for the default).
CVizoVectorImageSource* VIZOSetVectorImageSource(CVizoVectorImageSource* source);
