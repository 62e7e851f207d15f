// The ribbon edit's up-down control.
#include "VizoRibbonSpinButtonCtrl.h"

#include "VizoRibbonBar.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonEditCtrl.h"
#include "VizoVisualManager.h"

#include "UpDownControl.h"

IMPLEMENT_DYNAMIC(CVizoRibbonSpinButtonCtrl, CVizoSpinButtonCtrl)

CVizoRibbonSpinButtonCtrl::CVizoRibbonSpinButtonCtrl(CVizoRibbonEdit& edit) : m_edit(edit)
{
}

CVizoRibbonSpinButtonCtrl::~CVizoRibbonSpinButtonCtrl() = default;

void CVizoRibbonSpinButtonCtrl::OnDraw(CDC* pDC)
{
    CVizoRibbonBar* pBar = m_edit.GetParentRibbonBar();
    // Glass needs all of these: the quick access flag, a toolbar placed in the caption and a
    // transparent caption.
    const BOOL bGlass = m_bQuickAccessMode && pBar != nullptr && pBar->IsQATInCaption() && pBar->IsTransparentCaption();
    // Must stay in scope until the base has finished drawing.
    CVizoDrawOnGlass glass(bGlass);
    CVizoSpinButtonCtrl::OnDraw(pDC);
}

// Handles the step notification reflected to the spin control itself.
BOOL CVizoRibbonSpinButtonCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        if (pHdr != nullptr && pHdr->code == UDN_DELTAPOS) {
            m_edit.OnSpinDeltaPos(reinterpret_cast<NMUPDOWN*>(pHdr));
            // UDN_DELTAPOS arrives before the control changes its position, so the commit is
            // posted. Committing right here would read the old number from the buddy.
            PostMessage(VIZO_RIBBON_SPIN_COMMIT);
            if (pResult != nullptr)
                *pResult = 0; // the step goes ahead
            return TRUE;
        }
    }
    return CVizoSpinButtonCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CVizoRibbonSpinButtonCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Second half of the step begun in OnChildNotify, run from the message queue after the control
    // has finished its update.
    if (message == VIZO_RIBBON_SPIN_COMMIT) {
        // The buddy holds the new number now.
        m_edit.CommitValue(CVizoRibbonEdit::CommitSpin);
        return 0;
    }
    return CVizoSpinButtonCtrl::WindowProc(message, wParam, lParam);
}
