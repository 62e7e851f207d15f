// A button drawn in a caption (close, pin, menu of a docking pane; the
// buttons of mini frames and of the themed frame caption): not a window.
// The owner creates it with its hit code, lays it out and deletes it.
#pragma once

#include "Afx.h"
#include "Rect.h"

class CDC;

class CVizoCaptionButton : public CObject {
    DECLARE_DYNAMIC(CVizoCaptionButton)
public:
    // Hit codes of docking panes' buttons (mini frames and frames use the
    // others of the image table).
    enum : UINT { HitMenu = 8, HitPin = 9, HitClose = 19, HitScrollUp = 29, HitScrollDown = 30, HitScrollLeft = 31,
                  HitScrollRight = 32 };

    CVizoCaptionButton();
    explicit CVizoCaptionButton(UINT nHit, BOOL bLeftAlign = FALSE);
    ~CVizoCaptionButton() override = default;

    // (x, y) with the caption button size, or empty when hidden; a
    // rectangle the owner set explicitly wins.
    virtual CRect GetRect() const;
    virtual void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE, BOOL bDisabled = FALSE);
    // Index into the standard menu images, or -1.
    virtual int GetIconID(BOOL bHorz, BOOL bMaximized = FALSE) const;
    // FALSE: the owner's texts are used.
    virtual BOOL GetCustomTooltip(CString& /*strTooltip*/) { return FALSE; }

    void Move(const CPoint& ptTo, BOOL bHide = FALSE)
    {
        m_ptOrg = ptTo;
        m_bHidden = bHide;
    }
    void SetRect(const CRect& rect) { m_rect = rect; }
    UINT GetHit() const { return m_nHit; }
    BOOL IsHighlighted() const { return m_bFocused; }
    BOOL IsPressed() const { return m_bPushed; }
    BOOL IsEnabled() const { return m_bEnabled; }
    BOOL IsHidden() const { return m_bHidden; }
    BOOL IsLeftAligned() const { return m_bLeftAlign; }
    // The size of a caption button, set by the pane layout (menu image
    // size plus the visual manager's extra and the margins).
    static CSize GetSize();

    BOOL m_bPushed = FALSE;
    BOOL m_bFocused = FALSE; // highlighted
    BOOL m_bHidden = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bDroppedDown = FALSE;
    COLORREF m_clrForeground = static_cast<COLORREF>(-1);
    UINT m_nHit = 0;
    BOOL m_bLeftAlign = FALSE;
    CPoint m_ptOrg;
    // A whole rectangle set by an owner that lays buttons out itself (frame
    // captions, scroll buttons); empty otherwise.
    CRect m_rect;
    // An image forced by the owner; -1 takes the hit code's.
    int m_nIconID = -1;

    static int m_nButtonMargin;
    static int m_nButtonMarginVert;
};
