// The tab window: created with a tab style, it paints through the visual
// manager and drives the mouse.
//
// Mouse gestures, each a small state machine (none -> pressed -> dragging):
// - a click on a tab activates it; moving past the drag distance with the
//   button held reorders tabs within the strip (when swapping is on);
// - on an MDI tab window (m_bIsMDITab) the drag also reports to the parent,
//   the MDI client area, with the capture held by this window:
//   "DOVO_ON_TABGROUPMOUSEMOVE" (lParam the cursor in client coordinates,
//   x low word, y high word, signed) on every move, then
//   "DOVO_ON_MOVETABCOMPLETE" (wParam this window as a CVizoTabWnd*,
//   lParam the release point) or, on Esc, WM_CANCELMODE or a lost capture,
//   "DOVO_ON_CANCELTABMOVE";
// - a group's splitter strip (SetSplitterStyle) is dragged between the
//   bounds the parent answers to "DOVO_GETDRAGBOUNDS" (wParam this window,
//   lParam a RECT* to fill, screen coordinates; FALSE: no drag), and the
//   new window rectangle goes to the parent with "DOVO_ON_DRAGCOMPLETE"
//   (wParam this window, lParam a const RECT*, screen coordinates).
#pragma once

#include "VizoBaseTabWnd.h"

class CVizoTabWnd : public CVizoBaseTabWnd {
    DECLARE_DYNAMIC(CVizoTabWnd)
public:
    // Tab styles by number: 0 and 3 plain 3D, 1 and 2 flat, 4 and 5 the two
    // rounded styles, 6 and 7 one-note, 8 to 10 the newer flat styles.
    explicit CVizoTabWnd(int nStyle = 0) : m_nStyle(nStyle) {}
    ~CVizoTabWnd() override;

    BOOL IsFlatTab() const override { return m_nStyle == 1 || m_nStyle == 2; }
    BOOL IsVS2005Style() const override { return m_nStyle == 4; }
    BOOL Is3DStyle() const override { return m_nStyle == 0 || m_nStyle == 3; }
    BOOL IsLeftRightRounded() const override { return m_nStyle == 5; }
    BOOL IsOneNoteStyle() const override { return m_nStyle == 6 || m_nStyle == 7; }
    BOOL IsStyle8() const override { return m_nStyle == 8; }
    BOOL IsStyle9() const override { return m_nStyle == 9; }
    BOOL IsStyle10() const override { return m_nStyle == 10; }

    // A child window of the parent; FALSE on failure (no parent window, or
    // the window cannot be made).
    virtual BOOL Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int location = LOCATION_TOP,
                        int nCloseOption = 0);
    // Style numbers outside 0..10 change nothing (FALSE).
    BOOL ModifyTabStyle(int nStyle, BOOL bRepaint = TRUE);
    int GetTabStyle() const { return m_nStyle; }

    BOOL IsDraggingTab() const { return m_drag == Drag::Tab; }
    BOOL IsDraggingSplitter() const { return m_drag == Drag::Splitter; }
    // Ends a gesture as Esc does: a tab drag reports its cancellation, a
    // splitter drag ends without a report.
    void CancelDrag();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nStyle;

protected:
    enum class Drag { None, Pressed, Tab, Splitter };
    void EndTabDrag(CPoint pt, BOOL bCancel);
    void EndSplitterDrag(CPoint pt, BOOL bCancel);
    // The splitter's new edge for a cursor at pt, kept within the bounds.
    int SplitterEdgeFor(CPoint ptScreen) const;
    void ReleaseCaptureQuietly();

    Drag m_drag = Drag::None;
    CPoint m_ptDragStart;
    CRect m_rectDragBounds; // screen
    int m_nSplitterGrab = 0; // cursor offset from the splitter edge at the press
    BOOL m_bReleasing = FALSE; // our own ReleaseCapture: not a lost capture
    HWND m_hWndFocusBeforeDrag = nullptr;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
