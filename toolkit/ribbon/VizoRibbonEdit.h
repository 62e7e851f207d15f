#pragma once

#include "VizoRibbonButton.h"

#include "Rect.h"

class CWnd;

// An edit box element; its box runs from m_rectEdit.left to the element's right.
class CVizoRibbonEdit : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonEdit)
public:
    CRect m_rectEdit;
    BOOL m_bReadOnly = FALSE;
    // Keeps the idle look while active.
    BOOL m_bNoActiveLook = FALSE;
    // The hosted edit control; null until the ribbon makes one.
    CWnd* m_pWndEdit = nullptr;
    CWnd* GetEditWnd() const { return m_pWndEdit; }
};
