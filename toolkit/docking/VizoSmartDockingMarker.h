// One smart-docking marker: the four outer markers are popups of their own
// (numbers 0-3: left, right, top, bottom); the central group's markers
// (4-8) derive from it and are drawn by the group window.
#pragma once

#include "VizoMarkerBmpWnd.h"
#include "VizoToolBarImages.h"

#include "AfxWin.h"

#include <vector>

class CVizoSmartDockingParams;

class CVizoSmartDockingMarker : public CObject {
    DECLARE_DYNCREATE(CVizoSmartDockingMarker)
public:
    enum SDMarkerPlace {
        sdNone = -1,
        sdLeft = 0,
        sdRight = 1,
        sdTop = 2,
        sdBottom = 3,
        sdCLeft = 4,
        sdCRight = 5,
        sdCTop = 6,
        sdCBottom = 7,
        sdCMiddle = 8
    };

    CVizoSmartDockingMarker();
    ~CVizoSmartDockingMarker() override;

    virtual void Create(int nMarker, CWnd* pwndOwner);
    virtual void Destroy();
    virtual void Show(BOOL bShow = TRUE);
    // Places an outer marker 16 pixels in from its side of the dock area
    // (screen coordinates).
    virtual void AdjustPos(CRect rcHost);
    virtual void Highlight(BOOL bHiLite = TRUE);
    virtual BOOL IsPtIn(CPoint point) const;
    virtual void InitImages(CVizoSmartDockingParams& params);

    int GetMarkerNo() const { return m_nMarker; }
    BOOL IsHighlighted() const { return m_bHiLited; }
    BOOL IsLayered() const { return m_bLayered; }
    BOOL IsDefaultImages() const { return m_bDefaultImages; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    HRGN GetShape() const { return m_hrgnShape; }
    CVizoMarkerBmpWnd& GetMarkerWnd() { return m_wndBmp; }
    CVizoToolBarImages& GetImages() { return m_Image; }
    CVizoToolBarImages& GetHighlightedImages() { return m_ImageHot; }

    // The image id of a marker slot (0 left .. 4 centre) in a style;
    // bHighlighted asks for the highlighted image (style 2 only). 0: none.
    static UINT GetThemeImageID(int nStyle, int nSlot, BOOL bHighlighted);
    // The central group's background image id in a style; 0: none.
    static UINT GetThemeBackgroundID(int nStyle);
    // The image slot (0 left, 1 right, 2 top, 3 bottom, 4 centre) of a
    // marker number.
    static int GetSlot(int nMarker);

    // ---- pixel work shared by the marker windows ----
    // The image's pixels, top-down 0xAARRGGBB premultiplied; an image
    // without alpha gets 255 everywhere but on the colour key (0). FALSE
    // for no image.
    static BOOL ReadImageBits(HBITMAP hbmp, COLORREF clrTransparent, std::vector<DWORD>& bits, int& cx, int& cy);
    // The pixels that are not transparent (alpha 0 or the colour key).
    static HRGN CreateShapeFromImage(HBITMAP hbmp, COLORREF clrTransparent);
    // Source-over of premultiplied pixels at (x, y) with a constant
    // opacity; the inset shrinks source and destination on every side.
    static void BlendBits(std::vector<DWORD>& dst, int dcx, int dcy, const std::vector<DWORD>& src, int scx,
                          int scy, int x, int y, BYTE nOpacity, int nInset = 0);
    // Pushes premultiplied pixels to a layered window (per-pixel alpha).
    static void PushLayered(HWND hWnd, const std::vector<DWORD>& bits, int cx, int cy);
    // The registered class of the marker windows.
    static LPCTSTR GetMarkerWndClass();

protected:
    int m_nMarker = -1;
    CVizoMarkerBmpWnd m_wndBmp;
    CVizoToolBarImages m_Image;
    CVizoToolBarImages m_ImageHot;
    HRGN m_hrgnShape = nullptr; // owned
    int m_nWidth = -1;
    int m_nHeight = -1;
    int m_nImageInset = 0;
    BOOL m_bHiLited = FALSE;
    BOOL m_bLayered = FALSE;
    BOOL m_bDefaultImages = FALSE;

    // Loads one image as a single cell with the colour key; FALSE leaves
    // the list empty.
    static BOOL LoadMarkerImage(CVizoToolBarImages& images, UINT uiID, COLORREF clrTransparent);
    void DeleteShape();
};
