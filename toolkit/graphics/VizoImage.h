// The description of an image resource: where its pixels come from and the
// effects applied when it is loaded.
#pragma once

#include "String.h"
#include "VizoColor.h"
#include "VizoGraphicsResource.h"
#include "VizoSize.h"

class CVizoImage : public CVizoGraphicsResource {
    DECLARE_DYNAMIC(CVizoImage)
public:
    CVizoImage() = default;
    CVizoImage(UINT resourceId, LPCWSTR resourceType, BOOL scaleByDpi = FALSE);
    CVizoImage(const CVizoImage& other) : CVizoGraphicsResource() { CopyFrom(other); }
    CVizoImage& operator=(const CVizoImage& other) { CopyFrom(other); return *this; }

    virtual BOOL IsSourceEmpty() const;
    BOOL IsEqual(const CVizoImage& other) const;
    void CopyFrom(const CVizoImage& other);
    void Clear() { CopyFrom(CVizoImage()); }

    void SetPath(const CString& path) { m_strPath = path; }
    const CString& GetPath() const { return m_strPath; }
    void SetColorTheme(const CVizoColor& color) { m_colorTheme = color; }
    void SetSize(const CVizoSize& size);
    void ResetEffects() { m_dblLightRatio = 1.0; m_colorTheme = CVizoColor(); }
    // Light ratio: 0..1 darker, 1..2 lighter, 2..3 paler.
    void MakeDarker(double ratio);
    void MakeLighter(double ratio);
    void MakePale(double ratio);
    double GetLightRatio() const { return m_dblLightRatio; }

private:
    UINT m_nResourceId = 0;
    CString m_strResourceType;
    CString m_strPath;
    HICON m_hIcon = nullptr;
    int m_nReserved[3] = {0, 0, 0};
    HBITMAP m_hBitmap = nullptr;
    BOOL m_bAlpha = FALSE;
    double m_dblLightRatio = 1.0;
    int m_nExtra = 0;
    CVizoColor m_colorTheme;
    CVizoSize m_size;
    BOOL m_bScaleByDpi = FALSE;
};
