// Owner-drawn scroll bars. CVizoScrollBarImpl is the engine shared by the
// scroll-bar control (CVizoScrollBar) and the window's own bars drawn by the
// internal scroll-bar wrapper: it lays the parts out, hit-tests, paints
// through three virtual hooks, tracks the mouse with the repeat timers and
// thumb dragging, and sends WM_HSCROLL / WM_VSCROLL.
#pragma once

#include "Afx.h"
#include "ScrollBar.h"

class CVizoScrollBar;

class CVizoScrollBarImpl {
public:
    enum PART {
        PartNone = 0,
        PartFirstArrow = 1,  // left or up
        PartSecondArrow = 2, // right or down
        PartThumb = 3,
        PartPageBefore = 4,
        PartPageAfter = 5,
        PartTrack = 6,       // a bar that shows no thumb
    };
    static constexpr UINT kDelayTimer = 1111;
    static constexpr UINT kRepeatTimer = 2222;
    // The pointer this far across the bar puts a dragged thumb back.
    static constexpr int kSnapBackDistance = 150;

    CVizoScrollBarImpl();
    virtual ~CVizoScrollBarImpl() = default;

    virtual void DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    virtual void DrawArrowButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                 BOOL bDisabled);
    virtual void FillTrack(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                           BOOL bDisabled);
    virtual CVizoScrollBar* GetScrollBar() { return nullptr; }

    // The point is on the screen for the control, in window coordinates of
    // the host for an internal bar.
    int HitTest(CWnd* pWnd, CPoint point);
    void GetThumbRect(CRect& rect, BOOL bEnabled, const SCROLLINFO& si) const;
    int PosFromThumb(const CRect& rectThumb, const SCROLLINFO& si) const;
    void DrawScrollBar(CDC* pDC, BOOL bEnabled, const SCROLLINFO& si, CPoint ptOffset);

    // Points: client coordinates for the control, window coordinates of the
    // host for an internal bar.
    void OnMouseMove(CWnd* pWnd, BOOL bLButtonDown, int x, int y);
    BOOL OnLButtonDown(CWnd* pWnd, int x, int y);
    BOOL OnLButtonDblClk(CWnd* pWnd, int x, int y) { return OnLButtonDown(pWnd, x, y); }
    BOOL OnLButtonUp(CWnd* pWnd, int x, int y);
    void OnMouseLeave(CWnd* pWnd);
    BOOL OnTimer(CWnd* pWnd, UINT_PTR nIDEvent);
    void OnCancelMode(CWnd* pWnd, int x, int y);
    BOOL DoScroll(CWnd* pWnd);
    BOOL IsTimerActive() const { return m_nDelayTimer != 0 || m_nRepeatTimer != 0; }

    BOOL GetScrollInfo(CWnd* pWnd, SCROLLINFO& si) const;
    int GetScrollPos(CWnd* pWnd) const;
    int SetScrollPos(CWnd* pWnd, int nPos, BOOL bRedraw);
    void Redraw(CWnd* pWnd);

    // Along the bar: the system metric of an arrow, and the arrow as laid
    // out (half the bar when it is shorter than two arrows).
    int GetArrowMetric() const;
    int GetArrowSize() const;

    BOOL m_bInternal = TRUE;
    CRect m_rectBar;
    BOOL m_bHorizontal = FALSE;
    int m_nHotPart = PartNone;
    int m_nPressedPart = PartNone;
    CRect m_rectDragThumb;
    CRect m_rectDragStartThumb;
    CPoint m_ptDragStart;
    int m_nTrackPos = -1;
    BOOL m_bLeaveTracking = FALSE;
    UINT m_nDisabledArrows = 0; // ESB_ bits
    UINT m_nDelayTimer = 0;
    UINT m_nRepeatTimer = 0;
    HWND m_hWndPrevCapture = nullptr;
    BOOL m_bSetPosOnRelease = TRUE;
    // Set by a drop-down list host: its list keeps the capture.
    BOOL m_bDropDownHost = FALSE;

protected:
    int BarStart() const { return m_bHorizontal ? m_rectBar.left : m_rectBar.top; }
    int BarEnd() const { return m_bHorizontal ? m_rectBar.right : m_rectBar.bottom; }
    void SendScroll(CWnd* pWnd, UINT nCode, int nPos = 0);
    void CallVisualManager(int nKind, CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                           BOOL bDisabled);
};

// The custom-colour block of style 4; the grid copies its colours into it.
struct VIZO_SCROLLBAR_COLORS {
    COLORREF clrTrack = static_cast<COLORREF>(-1);
    COLORREF clrTrackPressed = static_cast<COLORREF>(-1);
    COLORREF clrTrackBorder = static_cast<COLORREF>(-1);
    COLORREF clrFace = static_cast<COLORREF>(-1);
    COLORREF clrFacePressed = static_cast<COLORREF>(-1);
    COLORREF clrFaceBorder = static_cast<COLORREF>(-1);
    COLORREF clrFaceBorderPressed = static_cast<COLORREF>(-1);
    BOOL bHotHighlight = FALSE;
    BOOL bGradient = FALSE;
    COLORREF clrFaceHot = static_cast<COLORREF>(-1);
    COLORREF clrFaceGradient = static_cast<COLORREF>(-1);
    COLORREF clrFaceHotGradient = static_cast<COLORREF>(-1);
    COLORREF clrFacePressedGradient = static_cast<COLORREF>(-1);
};

// What DOVO_ON_DRAW_SCROLLBAR points to, for the length of the call.
struct VIZO_SCROLLBAR_DRAW_INFO {
    CDC* pDC;
    CVizoScrollBar* pScrollBar;
    int nPart; // 0 track, 1 arrow button, 2 thumb
    RECT rect;
    BOOL bFirst;
    BOOL bHorizontal;
    BOOL bHighlighted;
    BOOL bPressed;
    BOOL bDisabled;
};

class CVizoScrollBar : public CScrollBar, public CVizoScrollBarImpl {
    DECLARE_DYNAMIC(CVizoScrollBar)
public:
    enum VISUAL_STYLE {
        StyleSystem = 0,
        StyleVisualManager = 1,
        StyleVisualManagerAlt = 2,
        StyleOwnerDraw = 3, // DOVO_ON_DRAW_SCROLLBAR to the owner
        StyleCustomColors = 4,
    };

    CVizoScrollBar();
    ~CVizoScrollBar() override = default;

    // The engine's mouse handling, not the window's handlers of the same names.
    using CVizoScrollBarImpl::OnCancelMode;
    using CVizoScrollBarImpl::OnLButtonDblClk;
    using CVizoScrollBarImpl::OnLButtonDown;
    using CVizoScrollBarImpl::OnLButtonUp;
    using CVizoScrollBarImpl::OnMouseLeave;
    using CVizoScrollBarImpl::OnMouseMove;
    using CVizoScrollBarImpl::OnTimer;
    // Both the control's and the engine's forms (the engine's take the window).
    using CScrollBar::GetScrollInfo;
    using CScrollBar::GetScrollPos;
    using CScrollBar::SetScrollPos;
    using CVizoScrollBarImpl::GetScrollInfo;
    using CVizoScrollBarImpl::GetScrollPos;
    using CVizoScrollBarImpl::SetScrollPos;

    virtual void DoPaint(CDC* pDC);
    virtual BOOL DoScroll() { return CVizoScrollBarImpl::DoScroll(this); }
    virtual int HitTest(CPoint ptScreen) { return CVizoScrollBarImpl::HitTest(this, ptScreen); }

    // Owner-drawn: a style other than the system's, and either custom
    // colours or a visual manager that draws scroll bars.
    BOOL IsOwnerDrawn() const;
    int GetVisualStyle() const { return m_nVisualStyle; }
    void PrepareCustomColors();
    BOOL ProcessPanGesture(CPoint ptStart, CPoint ptEnd);

    void DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled) override;
    void DrawArrowButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                         BOOL bDisabled) override;
    void FillTrack(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                   BOOL bDisabled) override;
    CVizoScrollBar* GetScrollBar() override { return this; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bAutoDelete = FALSE;
    BOOL m_bOnGlass = FALSE;
    int m_nVisualStyle = StyleVisualManager;
    VIZO_SCROLLBAR_COLORS m_colors;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void PreSubclassWindow() override { CScrollBar::PreSubclassWindow(); }
    COLORREF DrawCustomPart(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    void SendDrawInfo(CDC* pDC, int nPart, CRect rect, BOOL bFirst, BOOL bHorz, BOOL bHighlighted, BOOL bPressed,
                      BOOL bDisabled);
    LRESULT FilterScrollMessage(UINT message, WPARAM wParam, LPARAM lParam);
};
