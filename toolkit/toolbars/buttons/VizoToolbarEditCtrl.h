// The edit window of a toolbar edit box button.
#pragma once

#include "VizoEdit.h"

class CVizoToolbarEditBoxButton;

class CVizoToolbarEditCtrl : public CVizoEdit {
    DECLARE_DYNAMIC(CVizoToolbarEditCtrl)
public:
    explicit CVizoToolbarEditCtrl(CVizoToolbarEditBoxButton& edit);
    ~CVizoToolbarEditCtrl() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnFillBackground(CDC* pDC, CRect rect) override;
    CVizoToolbarEditBoxButton& GetOwnerButton() const { return m_buttonEdit; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Bound at construction and not owned: the button must outlive this window, whose message
    // handlers call into it.
    CVizoToolbarEditBoxButton& m_buttonEdit;
    // TRUE from the first mouse move until WM_MOUSELEAVE, while a leave request is outstanding.
    BOOL m_bTracked = FALSE;
};
