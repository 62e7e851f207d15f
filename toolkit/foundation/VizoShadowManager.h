// The soft shadow round a frame, a themed dialog or a floating mini frame:
// four layered per-pixel-alpha popups, one per side, kept right behind the
// owner in z-order. For resizable owners the strips are also the resize
// border: the cursor changes over them, and pressing on them starts the
// owner's own sizing or moving.
#pragma once

#include "AfxWin.h"

#include <memory>

class CVizoShadowManager;
class CVizoShadowImage;

class CVizoShadowSideWnd : public CWnd {
public:
    enum Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    CVizoShadowSideWnd(CVizoShadowManager* pManager, int nSide);
    ~CVizoShadowSideWnd() override;

    // FALSE when layered windows cannot be used here.
    BOOL Create();

    // The owner's border part under a screen point (HTNOWHERE when hidden or
    // outside; HTBORDER when the owner is not resizable).
    int HitTest(POINT ptScreen) const;
    // Redraws the pixels for the current size and puts them on the screen.
    void UpdateShadow();
    void PushToScreen();

    int GetSide() const { return m_nSide; }
    SIZE GetStoredSize() const { return m_size; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

private:
    void RebuildBitmap();

    CVizoShadowManager* m_pManager;
    int m_nSide;
    SIZE m_size{0, 0};
    HBITMAP m_hBitmap = nullptr;
    SIZE m_sizeBitmap{0, 0};
    void* m_pBits = nullptr;
};

class CVizoShadowManager {
public:
    CVizoShadowManager(CWnd* pOwner, BOOL bResizable);
    virtual ~CVizoShadowManager();
    CVizoShadowManager(const CVizoShadowManager&) = delete;
    CVizoShadowManager& operator=(const CVizoShadowManager&) = delete;

    // TRUE when all four side windows were made. A size of 0 derives it
    // from the owner's borders; factors of 0 take the defaults.
    BOOL Create(const SIZE& sizeShadow = SIZE{0, 0}, int nMinTransparency = 0, int nMaxTransparency = 100,
                double dblFactor1 = 0.0, double dblFactor2 = 0.0);
    void Show(BOOL bShow);
    // Follows the owner's outline (owners call it after moving, sizing,
    // activation changes and showing).
    void RepositionShadows();
    // Rebuilds the shadow image (-1: the theme's colour) and repaints.
    void UpdateShadowImage(COLORREF clrShadow = static_cast<COLORREF>(-1));
    SIZE GetShadowSize() const;

    CWnd* GetOwner() const { return m_pOwner; }
    BOOL IsResizable() const { return m_bResizable; }
    BOOL IsVisible() const { return m_bVisible; }
    BYTE GetAlpha() const { return m_nAlpha; }
    int GetMinTransparency() const { return m_nMinTransparency; }
    int GetMaxTransparency() const { return m_nMaxTransparency; }
    CVizoShadowSideWnd* GetSideWnd(int nSide) const { return m_pSides[nSide]; }

    // Draws the whole shadow frame round rect (only what falls in the DC's
    // bitmap lands); bits are a w x h top-down 32-bit premultiplied buffer.
    void DrawShadowFrame(void* pBits, int cx, int cy, const RECT& rectFrame) const;

private:
    void HideSides();

    CWnd* m_pOwner;
    BYTE m_nAlpha = 255;
    BOOL m_bResizable;
    std::unique_ptr<CVizoShadowImage> m_pImage;
    BOOL m_bVisible = FALSE;
    SIZE m_sizeShadow{0, 0};
    int m_nMinTransparency = 0;
    int m_nMaxTransparency = 100;
    double m_dblFactor1 = 2.0;
    double m_dblFactor2 = 0.25;
    CVizoShadowSideWnd* m_pSides[4] = {};
};
