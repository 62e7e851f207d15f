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
};

// A dock bar: the strip along a frame edge that hosts docked bars.
class CVizoDockBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoDockBar)
};
