// The description of an image resource: where its pixels come from and the
// effects applied when it is loaded.
#pragma once

#include "String.h"
#include "VizoColor.h"
#include "VizoGraphicsResource.h"
#include "VizoSize.h"

class CVizoGraphicsManager;

class CVizoImage : public CVizoGraphicsResource {
    DECLARE_DYNAMIC(CVizoImage)
public:
    CVizoImage() = default;
    // A null type tries "SVG", then "PNG", then a bitmap resource.
    CVizoImage(UINT resourceId, LPCWSTR resourceType = nullptr, BOOL scaleByDpi = FALSE);
    // The flag given with a bitmap means "ignore alpha": the bitmap is taken as opaque.
    CVizoImage(HBITMAP hBitmap, BOOL bIgnoreAlpha);
    CVizoImage(const CVizoImage& other) : CVizoGraphicsResource() { CopyFrom(other); }
    CVizoImage& operator=(const CVizoImage& other) { CopyFrom(other); return *this; }
    ~CVizoImage() override;

    BOOL Destroy(BOOL bDetach = TRUE) override;

    virtual BOOL IsSourceEmpty() const;
    BOOL IsEqual(const CVizoImage& other) const;
    void CopyFrom(const CVizoImage& other);
    void Clear() { CopyFrom(CVizoImage()); }

    void SetResource(UINT resourceId, LPCWSTR resourceType = nullptr);
    void SetPath(const CString& path) { m_strPath = path; }
    const CString& GetPath() const { return m_strPath; }
    void SetColorTheme(const CVizoColor& color) { m_colorTheme = color; }
    const CVizoColor& GetColorTheme() const { return m_colorTheme; }
    void SetSize(const CVizoSize& size);
    const CVizoSize& GetRequestedSize() const { return m_size; }
    void ResetEffects() { m_dblLightRatio = 1.0; m_colorTheme = CVizoColor(); }
    void ClearEffects() { ResetEffects(); }
    // A light ratio other than 1 or a colour theme.
    BOOL HasColorEffects() const { return m_dblLightRatio != 1.0 || !m_colorTheme.IsNull(); }
    // Pixel size through the given manager, else the owner; (0, 0) without either.
    CVizoSize GetSize(CVizoGraphicsManager* pManager = nullptr) const;

    UINT GetResourceId() const { return m_nResourceId; }
    // Null when no type was given.
    LPCWSTR GetResourceType() const { return m_strResourceType.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strResourceType); }
    HICON GetIcon() const { return m_hIcon; }
    void SetIcon(HICON hIcon, int cx = 0, int cy = 0, int flags = 0);
    int GetIconWidth() const { return m_nReserved[0]; }
    int GetIconHeight() const { return m_nReserved[1]; }
    int GetIconFlags() const { return m_nReserved[2]; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    void SetBitmap(HBITMAP hBitmap, BOOL bIgnoreAlpha);
    BOOL IsIgnoreAlpha() const { return m_bAlpha; }
    BOOL IsScaleByDPI() const { return m_bScaleByDpi; }
    void SetScaleByDPI(BOOL flag) { m_bScaleByDpi = flag; }
    // System colours are mapped when an image list loads the image.
    BOOL IsMapTo3DColors() const { return m_nExtra; }
    void SetMapTo3DColors(BOOL flag) { m_nExtra = flag; }
    // Light ratio: 0..1 darker, 1..2 lighter, 2..3 paler.
    void MakeDarker(double ratio);
    void MakeLighter(double ratio);
    void MakePale(double ratio);
    double GetLightRatio() const { return m_dblLightRatio; }

protected:
    BOOL DestroyNative(CVizoGraphicsManager& owner) override;

private:
    UINT m_nResourceId = 0;
    CString m_strResourceType;
    CString m_strPath;
    HICON m_hIcon = nullptr;
    int m_nReserved[3] = {0, 0, 0};  // icon width, height, image-list flag
    HBITMAP m_hBitmap = nullptr;
    BOOL m_bAlpha = FALSE;  // ignore alpha
    double m_dblLightRatio = 1.0;
    int m_nExtra = 0;  // map 3D colours
    CVizoColor m_colorTheme;
    CVizoSize m_size;
    BOOL m_bScaleByDpi = FALSE;
};
