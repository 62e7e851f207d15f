// The toolkit's owner-drawn button, as far as the visual manager reads it.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "Wnd.h"

class CDC;

class CVizoButton : public CWnd {
    DECLARE_DYNAMIC(CVizoButton)
public:
    // Painted on glass: the theme's fills go through the draw manager.
    BOOL m_bOnGlass = FALSE;

    BOOL IsPressed() const { return m_bPushed && m_bHighlighted; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsChecked() const { return m_bChecked; }
    // The default-button state, asked with TRUE by the themed drawing.
    virtual BOOL IsDefaultButton(BOOL /*bCheckParent*/) const { return m_bDefaultButton; }
    // Paints the parent's background under the button; nothing by default.
    virtual void OnFillBackground(CDC* /*pDC*/, const CRect& /*rect*/) {}

    BOOL m_bPushed = FALSE;
    BOOL m_bHighlighted = FALSE;
    BOOL m_bDefaultButton = FALSE;
    BOOL m_bChecked = FALSE;
};
