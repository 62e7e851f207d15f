// SVG images as the image strips see them: the vector-image source that the
// graphics start-up registers, so that strips load "SVG" and "SVGLIST"
// resources and ".svg" files before PNG and bitmaps.
#pragma once

#include "VizoVectorImage.h"

#include <memory>

class CVizoSVGImage;

class CVizoSVGVectorImage final : public CVizoVectorImage {
public:
    explicit CVizoSVGVectorImage(std::unique_ptr<CVizoSVGImage> image);
    ~CVizoSVGVectorImage() override;

    std::unique_ptr<CVizoVectorImage> Clone() const override;
    SIZE GetSize() const override;
    BOOL DrawToDC(HDC hdc, const RECT& rect, BOOL disabled, BYTE alpha) override;
    HBITMAP ExportToBitmap(SIZE size) override;
    HICON ExtractIcon(SIZE size) override;
    void ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) override;
    void InvertColors() override;
    void ConvertToGray(double luminanceFactor) override;
    void MakeLighter(double ratio) override;
    void MakeDarker(double ratio) override;
    void MakeMonochrome() override;
    void Mirror() override;

    CVizoSVGImage& GetImage() { return *m_pImage; }

private:
    std::unique_ptr<CVizoSVGImage> m_pImage;
};

class CVizoSVGVectorImageSource final : public CVizoVectorImageSource {
public:
    BOOL LoadList(LPCWSTR resourceName, HINSTANCE module, CVizoVectorImageArray& images) override;
    BOOL LoadListFromFile(LPCWSTR path, CVizoVectorImageArray& images) override;
};

// Makes SVG images the strips' vector source (the graphics start-up calls it).
void VIZORegisterSVGImageSource();
