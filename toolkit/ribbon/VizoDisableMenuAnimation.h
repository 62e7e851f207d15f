// Turns menu animation off for its lifetime, so that menus opened by key
// tips appear at once; the saved kind comes back when it ends.
#pragma once

#include "VizoPopupMenu.h"

class CVizoDisableMenuAnimation {
public:
    CVizoDisableMenuAnimation()
    {
        m_nSaved = CVizoPopupMenu::GetAnimationType(TRUE);
        if (m_nSaved == CVizoPopupMenu::PopupAnimationSystem) // not decided: settle it now
            m_nSaved = CVizoPopupMenu::GetAnimationType(FALSE);
        CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationNone);
    }
    ~CVizoDisableMenuAnimation() { CVizoPopupMenu::SetAnimationType(m_nSaved); }
    CVizoDisableMenuAnimation(const CVizoDisableMenuAnimation&) = delete;
    CVizoDisableMenuAnimation& operator=(const CVizoDisableMenuAnimation&) = delete;

private:
    int m_nSaved = 0;
};
