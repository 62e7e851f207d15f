// The base of every control bar and pane, as far as the visual manager
// reads it: the bar style's border bits, the floating and dialog-control
// queries and the parent mini frame.
#pragma once

#include "VizoWnd.h"

// Border bits of the bar style.
#define CBRS_VIZO_BORDER_LEFT 0x0100u
#define CBRS_VIZO_BORDER_TOP 0x0200u
#define CBRS_VIZO_BORDER_RIGHT 0x0400u
#define CBRS_VIZO_BORDER_BOTTOM 0x0800u
#define CBRS_VIZO_BORDER_ANY 0x0F00u
#define CBRS_VIZO_FLOAT_MULTI 0x0040u

class CVizoBaseControlBar : public CVizoWnd {
    DECLARE_DYNCREATE(CVizoBaseControlBar)
public:
    CVizoBaseControlBar() = default;

    // The sides it may dock at (alignment bits 0xF000).
    virtual void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlign = dwAlignment & 0xF000u; }
    DWORD GetEnabledAlignment() const { return m_dwEnabledAlign; }
    // The side it is docked at: the alignment bits of the bar style.
    DWORD GetCurrentAlignment() const { return m_dwBarStyle & 0xF000u; }
    void SetCurrentAlignment(DWORD dwAlignment) { m_dwBarStyle = (m_dwBarStyle & ~0xF000u) | (dwAlignment & 0xF000u); }
    // The size it takes docked: its window size until a bar kind knows better.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Shows or hides the bar; the frame re-lays out at once, or at idle
    // time with bDelay.
    virtual void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate);
    // Floats the bar at a screen rectangle. Without mini frames the bar
    // stays a child of its frame, placed there and left out of the docked
    // layout. FALSE without a window.
    virtual BOOL FloatControlBar(CRect rectFloat, int nDockMethod = 0, BOOL bShow = TRUE);
    // A docking pane (takes part in pane cycling).
    virtual BOOL IsDockingPaneFlag() const { return FALSE; }
    // Full-screen mode hides the bar (floated out of the layout first).
    virtual BOOL HideInFullScreen() const { return TRUE; }
    // The user may close the bar (its mini frame shows a close button).
    virtual BOOL CanBeClosed() const { return TRUE; }
    BOOL IsVisible() const;

    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }

    // The base is never docked in a dock site: it counts as floating.
    virtual BOOL IsFloating() const { return m_bFloating; }
    virtual BOOL CanFloat() const { return (m_dwBarStyle & CBRS_VIZO_FLOAT_MULTI) != 0; }
    // A bar inside a dialog that does not take the visual-manager dialog
    // style: its background is the button face.
    virtual BOOL IsDialogControl() const { return m_bDialogControl; }
    // The nearest mini frame among the parents, or null.
    virtual CWnd* GetParentMiniFrame(BOOL bNoAssert = FALSE) const { return m_pParentMiniFrame; }

    DWORD m_dwBarStyle = 0;
    BOOL m_bFloating = FALSE;
    BOOL m_bDialogControl = FALSE;
    CWnd* m_pParentMiniFrame = nullptr;
    DWORD m_dwEnabledAlign = 0;
    // The width remembered for floating (32767: none yet).
    int m_nMRUWidth = 32767;

protected:
    // WM_DESTROY tells the frame's implementation, which drops the bar from
    // its dock manager and its pointers.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
