// An ordered list of SVG images from one resource or file: "svg" documents
// side by side in one document, or an "SVGLIST" text of resource names.
#pragma once

#include "VizoSVGImage.h"

#include <vector>

class CVizoSVGImageList {
public:
    // Resource type of name lists.
    static const LPCWSTR s_lpszListResourceType;

    CVizoSVGImageList() = default;
    explicit CVizoSVGImageList(UINT nResID, HINSTANCE hInstance = nullptr);
    CVizoSVGImageList(const CVizoSVGImageList&) = delete;
    CVizoSVGImageList& operator=(const CVizoSVGImageList&) = delete;
    virtual ~CVizoSVGImageList();

    BOOL Load(UINT nResID, HINSTANCE hInstance = nullptr);
    // An "SVG" resource of that name, else an "SVGLIST" resource of that name.
    BOOL LoadFromResource(LPCWSTR lpszResourceName, HINSTANCE hInstance = nullptr);
    BOOL LoadFromFile(LPCWSTR lpszPath);
    BOOL LoadFromBuffer(const void* bytes, size_t length);
    // Loads one "SVG" resource by number or name and appends it; a failure
    // appends a null entry, so later images keep their positions.
    BOOL AddImage(const CString& name, HINSTANCE hInstance = nullptr);
    // All images side by side at their size times the scale; null when the
    // list is empty, the scale is not above 0, or an entry is null.
    HBITMAP ExportToBitmap(double scale, COLORREF background = static_cast<COLORREF>(-1), double scaleY = 0);
    void RemoveAll();

    int GetCount() const { return static_cast<int>(m_images.size()); }
    // Null for an entry that could not be loaded.
    CVizoSVGImage* GetAt(int index) const { return index >= 0 && index < GetCount() ? m_images[static_cast<size_t>(index)] : nullptr; }
    // Hands the images to the caller (null entries included) and empties the list.
    std::vector<CVizoSVGImage*> Detach();

private:
    std::vector<CVizoSVGImage*> m_images;  // owned
};
