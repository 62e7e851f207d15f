/*
 * Wraps SVG images so that image strips can draw, recolour and export them through the general
 * vector-image interface. Each wrapper owns one image and passes its calls on to it. To load a
 * strip, a temporary list reads the resource or file, gives up its images, and each becomes a
 * wrapper in the caller's array.
 */
#include "VizoSVGVectorImage.h"

#include "VizoSVGImage.h"
#include "VizoSVGImageList.h"

CVizoSVGVectorImage::CVizoSVGVectorImage(std::unique_ptr<CVizoSVGImage> image) : m_pImage(std::move(image)) {}

CVizoSVGVectorImage::~CVizoSVGVectorImage() = default;

std::unique_ptr<CVizoVectorImage> CVizoSVGVectorImage::Clone() const {
    // The clone gets its own copy-constructed image, so m_pImage must not be null here.
    return std::make_unique<CVizoSVGVectorImage>(std::make_unique<CVizoSVGImage>(*m_pImage));
}

SIZE CVizoSVGVectorImage::GetSize() const { return m_pImage->GetSize(); }

BOOL CVizoSVGVectorImage::DrawToDC(HDC hdc, const RECT& rect, BOOL disabled, BYTE alpha) {
    return m_pImage->DrawToDC(hdc, rect, disabled, alpha);
}

HBITMAP CVizoSVGVectorImage::ExportToBitmap(SIZE size) { return m_pImage->ExportToBitmap(CSize(size), static_cast<COLORREF>(-1), TRUE, FALSE); }

HICON CVizoSVGVectorImage::ExtractIcon(SIZE size) { return m_pImage->ExtractIcon(CSize(size)); }

void CVizoSVGVectorImage::ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) { m_pImage->ReplaceHue(from, to, keepLightness); }
void CVizoSVGVectorImage::InvertColors() { m_pImage->InvertColors(); }
void CVizoSVGVectorImage::ConvertToGray(double luminanceFactor) { m_pImage->ConvertToGray(luminanceFactor); }
void CVizoSVGVectorImage::MakeLighter(double ratio) { m_pImage->MakeLighter(ratio); }
void CVizoSVGVectorImage::MakeDarker(double ratio) { m_pImage->MakeDarker(ratio); }
void CVizoSVGVectorImage::MakeMonochrome() { m_pImage->MakeMonochrome(); }
void CVizoSVGVectorImage::Mirror() { m_pImage->Mirror(); }

namespace {

// Takes ownership of the raw pointers that Detach hands over. Entries {A, null, B} give three
// cells with B still at index 2, and TRUE; {null, null} gives FALSE and an empty array.
BOOL TakeImages(CVizoSVGImageList& list, CVizoVectorImageArray& images) {
    // A null entry keeps its cell, so the strip's later images keep their places.
    for (CVizoSVGImage* image : list.Detach())
        images.push_back(image ? std::make_unique<CVizoSVGVectorImage>(std::unique_ptr<CVizoSVGImage>(image)) : nullptr);
    for (const auto& image : images)
        if (image) return TRUE;
    images.clear();
    return FALSE;
}

}  // namespace

BOOL CVizoSVGVectorImageSource::LoadList(LPCWSTR resourceName, HINSTANCE module, CVizoVectorImageArray& images) {
    // Cleared before loading, so a failed load doesn't leave the previous strip's images behind.
    images.clear();
    CVizoSVGImageList list;
    return list.LoadFromResource(resourceName, module) && TakeImages(list, images);
}

BOOL CVizoSVGVectorImageSource::LoadListFromFile(LPCWSTR path, CVizoVectorImageArray& images) {
    images.clear();
    CVizoSVGImageList list;
    return list.LoadFromFile(path) && TakeImages(list, images);
}

void VIZORegisterSVGImageSource() {
    // Static because the registration receives its address, which must stay valid after this
    // function returns.
    static CVizoSVGVectorImageSource source;
    VIZOSetVectorImageSource(&source);
}
