// The toolkit's image list: all images of one size side by side in one
// horizontal bitmap (the strip). Image i is the cell x = i * width .. (i + 1)
// * width. A cell may instead hold a vector image (drawn from its vector
// source; the cell is kept for layout and export). Loads from resources
// (vector list, then PNG, then bitmap) and files, edits, converts, scales,
// saves, and draws in every state through a drawing pass.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Afx.h"
#include "VizoDrawState.h"
#include "VizoVectorImage.h"
#include "WinGdi.h"

class CDC;
class CImageList;

class CVizoToolBarImages : public CObject {
public:
    using VectorImagePtr = std::shared_ptr<CVizoVectorImage>;

    CVizoToolBarImages();
    ~CVizoToolBarImages() override;
    CVizoToolBarImages(const CVizoToolBarImages&) = delete;
    CVizoToolBarImages& operator=(const CVizoToolBarImages&) = delete;

    // Deletes the shared image and mask DCs and forgets the blend entry points.
    static void CleanUp();

    // ---- loading (TRUE on success; a shared list refuses) ----
    BOOL Load(UINT uiResID, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE);
    BOOL LoadStr(LPCTSTR lpszResourceName, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE);
    // Any extension but ".svg" and ".png" is read as a BMP file. A bare file
    // name is looked up beside the running program.
    BOOL LoadFromFile(LPCTSTR lpszBmpFileName);
    BOOL AttachBitmap(HBITMAP hbmp, SIZE sizeImage = {0, 0});
    BOOL CreateFromImageList(const CImageList& imageList);

    // ---- adding and editing ----
    // Index of the last image added, -1 on failure. `hbmp` stays the caller's.
    int AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel = FALSE, BOOL bCenter = FALSE, BOOL bPremultiply = TRUE);
    int AddImageFromList(const CVizoToolBarImages& imageList, int nIndex);
    int AddIcon(HICON hIcon, BOOL bAlpha = FALSE);
    // Takes the images; index of the first or -1.
    int AddSVGImages(CVizoVectorImageArray& images);
    BOOL UpdateImage(int iImage, HBITMAP hbmp, BOOL bCenter = FALSE, BOOL bPremultiply = TRUE);
    BOOL SetSingleImage(BOOL bUpdateInternalImages = TRUE);
    void Clear();
    BOOL CopyTo(CVizoToolBarImages& imageList);
    void CopyTemp(CVizoToolBarImages& imagesDest);
    HBITMAP DetachBitmap();
    void UpdateCount();
    BOOL IsSVGImage(int nIndex) const;
    static BOOL IsAlphaSupported();
    COLORREF SetTransparentColor(COLORREF clrTransparent);
    static void EnableRTL(BOOL bIsRTL = TRUE) { s_bIsRTL = bIsRTL; }
    static BOOL IsRTL() { return s_bIsRTL; }

    // ---- whole-list conversions ----
    BOOL ConvertTo32Bits(COLORREF clrTransparent = static_cast<COLORREF>(-1));
    BOOL ConvertToGrayScale(double dblLumRatio = 1.0, BOOL bMode = FALSE);
    BOOL GrayImages(int nGrayImageLuminancePercentage);
    BOOL ShiftImageColors(COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness = FALSE);
    BOOL InvertColors();
    BOOL MakeDarker(double dblRatio = 0.25);
    BOOL MakeLighter(double dblRatio = 0.25);
    BOOL SimplifyToWhite();
    // The ribbon's names for the white, darker and lighter conversions; a
    // darkening ratio of exactly 1.0 leaves the images as they are.
    BOOL ConvertToWhite() { return SimplifyToWhite(); }
    BOOL AdjustDarker(double dblRatio) { return dblRatio == 1.0 ? TRUE : MakeDarker(dblRatio); }
    BOOL AdjustLighter(double dblRatio) { return MakeLighter(dblRatio); }
    BOOL Mirror();
    BOOL MirrorVert();
    BOOL MapTo3dColors(BOOL bUseRGBQUAD = TRUE, COLORREF clrSrc = static_cast<COLORREF>(-1),
                       COLORREF clrDest = static_cast<COLORREF>(-1));
    BOOL SmoothResize(double dblImageScale);
    void OnSysColorChange();

    static BOOL MapBmpTo3dColors(HBITMAP& hBmp, BOOL bUseRGBQUAD = TRUE, COLORREF clrSrc = static_cast<COLORREF>(-1),
                                 COLORREF clrDest = static_cast<COLORREF>(-1));
    static COLORREF MapToSysColor(COLORREF color, BOOL bUseRGBQUAD = TRUE);
    static COLORREF MapFromSysColor(COLORREF color, BOOL bUseRGBQUAD = TRUE);
    // Premultiplies a 32-bit section in place (unless already premultiplied and the check is asked for).
    static BOOL PreMultiplyAlpha(HBITMAP hbmp, BOOL bAutoCheckPremlt = FALSE);
    static HBITMAP CopyBitmap(HBITMAP hbmp);
    // Copies a source area, leaving the destination's pixels where the
    // source has the transparent colour; stretched to the stretch size when
    // one is given (-1: the area's own). FALSE for an empty area.
    static BOOL DrawTransparentImage(CDC* pDcDest, int nXDest, int nYDest, int nWidth, int nHeight, CDC* pDcSrc,
                                     int nXSrc, int nYSrc, COLORREF clrTransparent, int nWidthDest = -1,
                                     int nHeightDest = -1);

    // ---- output ----
    // Encodes in memory and renames a file written beside the target over
    // it: a failed save leaves the previous file.
    BOOL Save(LPCTSTR lpszBmpFileName = nullptr);
    BOOL ExportToImageList(CImageList& imageList);
    HICON ExtractIcon(int nIndex);
    HICON ExtractWhiteIcon(int nIndex);
    static HICON SimplifyIcon(HICON hIcon, BOOL bScaleForDisplay = TRUE);
    BOOL CopyImageToClipboard(int iImage);
    static HRGN CreateRegionFromImage(HBITMAP bmp, COLORREF clrTransparent);

    // ---- drawing (a pass: PrepareDrawImage, Draw/DrawEx..., EndDrawImage) ----
    BOOL PrepareDrawImage(CVizoDrawState& ds, SIZE sizeImageDest = {0, 0}, BOOL bFadeInactive = FALSE);
    BOOL Draw(HDC hdc, int x, int y, int iImageIndex, BOOL bHilite = FALSE, BOOL bDisabled = FALSE,
              BOOL bIndeterminate = FALSE, BOOL bShadow = FALSE, BOOL bInactive = FALSE, BYTE alphaSrc = 255,
              BOOL bIsIgnoreAlpha = FALSE);
    BOOL Draw(CDC* pDC, int x, int y, int iImageIndex, BOOL bHilite = FALSE, BOOL bDisabled = FALSE,
              BOOL bIndeterminate = FALSE, BOOL bShadow = FALSE, BOOL bInactive = FALSE, BYTE alphaSrc = 255,
              BOOL bIsIgnoreAlpha = FALSE);
    enum ImageAlignHorz { ImageAlignHorzLeft = 0, ImageAlignHorzCenter = 1, ImageAlignHorzRight = 2, ImageAlignHorzStretch = 3 };
    enum ImageAlignVert { ImageAlignVertTop = 0, ImageAlignVertCenter = 1, ImageAlignVertBottom = 2, ImageAlignVertStretch = 3 };
    BOOL DrawEx(HDC hdc, RECT rect, int iImageIndex, int horzAlign = ImageAlignHorzLeft, int vertAlign = ImageAlignVertTop,
                RECT rectSrc = {0, 0, 0, 0}, BYTE alphaSrc = 255, BOOL bIsIgnoreAlpha = FALSE);
    BOOL DrawEx(CDC* pDC, RECT rect, int iImageIndex, int horzAlign = ImageAlignHorzLeft, int vertAlign = ImageAlignVertTop,
                RECT rectSrc = {0, 0, 0, 0}, BYTE alphaSrc = 255, BOOL bIsIgnoreAlpha = FALSE);
    void EndDrawImage(CVizoDrawState& ds);
    // kind: 0 faded, 1 shadow, 2 grey.
    BOOL CreateDerivedImage(int nKind);
    void CreateMask(int iImage, BOOL bHilite, BOOL bHiliteShadow);
    static void TransparentDraw(HDC hdcDest, int x, int y, int nWidth, int nHeight, HDC hdcSrc, int xSrc, int ySrc,
                                COLORREF colorTransparent, int nWidthDest = -1, int nHeightDest = -1);
    static void FillDitheredRect(HDC hdc, const RECT& rect);

    // ---- sizes and flags ----
    void SetImageSize(SIZE size, BOOL bUpdateCount = FALSE)
    {
        m_sizeImage = size;
        if (bUpdateCount)
            UpdateCount();
    }
    SIZE GetImageSize(BOOL bDest = FALSE) const { return bDest ? m_sizeImageDest : m_sizeImage; }
    SIZE GetOriginalImageSize() const { return m_sizeImageOriginal; }
    int GetCount() const { return m_iCount; }
    int GetResourceOffset(UINT uiResId) const;
    HBITMAP GetImageWell() const { return m_hbmImageWell; }
    HBITMAP GetImageWellLight() const { return m_hbmImageLight; }
    HBITMAP GetImageWellShadow() const { return m_hbmImageShadow; }
    HBITMAP GetImageWellGray() const { return m_hbmImageGray; }
    const VectorImagePtr& GetSVG(int nIndex) const;
    int GetSVGCount() const { return m_nSVGCount; }
    BOOL IsOnlySVG() const { return m_nSVGCount > 0 && m_nSVGCount == m_iCount; }
    LPCTSTR GetImagesFilePath() const { return m_strUDLPath.c_str(); }
    BOOL IsUserImagesList() const { return m_bUserImagesList; }
    BOOL IsModified() const { return m_bModified; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsShared() const { return m_bIsTemporary; }
    BOOL IsScaled() const { return m_dblScale != 1.0; }
    double GetScale() const { return m_dblScale; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    COLORREF GetTransparentColor() const { return m_clrTransparent; }
    COLORREF GetOriginalTransparentColor() const { return m_clrTransparentOriginal; }
    BOOL IsFadedCopySelected() const { return m_bFadeInactive; }
    const RECT& GetLastDrawnRect() const { return m_rectLastDraw; }
    BOOL IsGray() const { return m_bIsGray; }
    int GetGrayPercentage() const { return m_nGrayImageLuminancePercentage; }
    void SetLightPercentage(int nValue) { m_nLightPercentage = nValue; }
    int GetLightPercentage() const { return m_nLightPercentage; }
    void SetMapTo3DColors(BOOL bMapTo3DColors = TRUE) { m_bMapTo3DColors = bMapTo3DColors; }
    BOOL IsMapTo3DColors() const { return m_bMapTo3DColors; }
    void SetSkip3dMapping(BOOL bSkip = TRUE) { m_bSkip3dMapping = bSkip; }
    void SetAlwaysLight(BOOL bAlwaysLight = TRUE) { m_bAlwaysLight = bAlwaysLight; }
    void SetAutoCheckPremultiplied(BOOL bAutoCheck = TRUE) { m_bAutoCheckPremlt = bAutoCheck; }
    void SetCreateMonoDC(BOOL bCreateMonoDC = TRUE) { m_bCreateMonoDC = bCreateMonoDC; }
    void SetSVGDraw(BOOL bSVGDraw = TRUE) { m_bSVGDraw = bSVGDraw; }
    void SetReadOnly(BOOL bReadOnly = TRUE) { m_bReadOnly = bReadOnly; }
    COLORREF GetShadowColor() const;

    // The source constant alphas of disabled and faded 32-bit images.
    static constexpr BYTE nDisabledImageAlpha = 127;
    static constexpr BYTE nFadedImageAlpha = 150;
    // Set and restored by the scoped on-glass guard of the dialogs.
    static BOOL s_bIsDrawOnGlass;
    // The class-wide blend entry points (null when the system has none).
    using ALPHABLEND_PROC = BOOL (*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    using TRANSPARENTBLT_PROC = BOOL (*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
    static ALPHABLEND_PROC GetAlphaBlendProc();
    static TRANSPARENTBLT_PROC GetTransparentBltProc();
    static HDC GetImageDC() { return s_hdcImage; }
    static HDC GetMaskDC() { return s_hdcMask; }

private:
    struct RESOURCE_SOURCE {
        UINT id; // 0 for a named resource
        HINSTANCE module;
        std::wstring name;
    };
    BOOL LoadPiece(LPCTSTR name, HINSTANCE module, HBITMAP& piece, CVizoVectorImageArray& vectors) const;
    BOOL AppendPiece(HBITMAP piece, UINT numericId, HINSTANCE module, BOOL bAdd);
    BOOL ChangeColorDepth(int nBitsPerPixel);
    BOOL PrepareForLoadedPiece(HBITMAP& piece);
    HBITMAP MakeStripForVectors(CVizoVectorImageArray& images, int firstIndex);
    void DropDerivedCopies();
    void GrowVectorSlots();
    void ReleaseStrip();
    void RestoreUnscaled();
    HBITMAP StripWithVectorsRendered() const;
    BOOL MirrorBitmap(HBITMAP hbmp, int cellWidth) const;
    BOOL MirrorBitmapVert(HBITMAP hbmp, int cellHeight) const;
    static void EnsureClassState();
    BOOL DrawVector(HDC hdc, const RECT& rect, int index, BOOL disabled, BYTE alpha);

    SIZE m_sizeImage = {16, 15};
    SIZE m_sizeImageOriginal = {0, 0};
    SIZE m_sizeImageDest = {0, 0};
    HBITMAP m_hbmImageWell = nullptr;
    HBITMAP m_hbmImageLight = nullptr;
    HBITMAP m_hbmImageShadow = nullptr;
    HBITMAP m_hbmImageGray = nullptr;
    BOOL m_bUserImagesList = FALSE;
    std::wstring m_strUDLPath;
    BOOL m_bModified = FALSE;
    int m_iCount = 0;
    std::vector<RESOURCE_SOURCE> m_lstOrigRes;
    std::map<UINT, int> m_mapOrigResOffsets;
    std::vector<VectorImagePtr> m_arSVG;
    int m_nSVGCount = 0;
    BOOL m_bSVGDraw = TRUE;
    BOOL m_bStretch = FALSE;
    HDC m_hdcMem = nullptr;
    HBITMAP m_bmpMem = nullptr;
    HGDIOBJ m_pBmpOriginal = nullptr;
    COLORREF m_clrTransparent = static_cast<COLORREF>(-1);
    COLORREF m_clrTransparentOriginal = static_cast<COLORREF>(-1);
    COLORREF m_clrPassTransparent = static_cast<COLORREF>(-1);
    BOOL m_bReadOnly = FALSE;
    BOOL m_bIsTemporary = FALSE;
    COLORREF m_clrImageShadow = CLR_INVALID; // CLR_INVALID: the system's button shadow
    BOOL m_bFadeInactive = FALSE;
    int m_nBitsPerPixel = 0;
    BOOL m_bIsGray = FALSE;
    int m_nGrayImageLuminancePercentage = 0;
    int m_nLightPercentage = 130;
    BOOL m_bMapTo3DColors = TRUE;
    BOOL m_bSkip3dMapping = FALSE;
    BOOL m_bAlwaysLight = FALSE;
    RECT m_rectLastDraw = {0, 0, 0, 0};
    RECT m_rectSubImage = {0, 0, 0, 0};
    BOOL m_bAutoCheckPremlt = FALSE;
    BOOL m_bCreateMonoDC = TRUE;
    double m_dblScale = 1.0;
    BOOL m_bGrayMode = FALSE; // ConvertToGrayScale was applied
    BOOL m_bGrayModeFlag = FALSE;
    double m_dblGrayLuminanceRatio = 1.0;

    static HDC s_hdcImage;
    static HDC s_hdcMask;
    static BOOL s_bIsRTL;
};
