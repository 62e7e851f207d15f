/*
 * A menu item that expands its popup to show every command. The visual manager supplies its height
 * and draws it. A click goes through the popup menu bar holding the item to the popup around it,
 * at once or after a delay.
 */
#include "VizoShowAllButton.h"

#include "VizoKeyHelper.h"
#include "VizoPopupMenu.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "DC.h"

#include <cwchar>

IMPLEMENT_DYNCREATE(CVizoShowAllButton, CVizoToolbarMenuButton)

BOOL CVizoShowAllButton::s_bShowAllMenusAfterDelay = TRUE;

SIZE CVizoShowAllButton::CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL /*bHorz*/)
{
    return CSize(kWidth, CVizoVisualManager::GetActive()->GetShowAllMenuItemHeight(pDC, sizeDefault));
}

void CVizoShowAllButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* /*pImages*/, BOOL /*bHorz*/,
                                BOOL /*bCustomizeMode*/, BOOL bHighlight, BOOL /*bDrawBorder*/,
                                BOOL /*bGrayDisabledButtons*/)
{
    if (pDC == nullptr)
        return;
    FillInterior(pDC, rect, bHighlight, FALSE);
    // Hot and pressed rank differently below: an item that is both is drawn with state 2 (hot) but
    // gets border state 1 (pressed).
    const BOOL bPushed = (m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED)) != 0;
    CRect rectChevron = rect;
    rectChevron.DeflateRect(1, 1);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    pVM->OnDrawShowAllMenuItem(pDC, rectChevron, bHighlight ? 2 : (bPushed ? 1 : 0));
    if (bPushed)
        pVM->OnDrawButtonBorder(pDC, this, rectChevron, 1);
    else if (bHighlight)
        pVM->OnDrawButtonBorder(pDC, this, rectChevron, 2);
}

BOOL CVizoShowAllButton::OnClick(CWnd* /*pWnd*/, BOOL bDelay)
{
    auto* pBar = m_pWndParent != nullptr ? DYNAMIC_DOWNCAST(CVizoPopupMenuBar, m_pWndParent) : nullptr;
    if (pBar == nullptr)
        return FALSE;
    // The factor 2 waits twice the sub-menu delay. With the option off nothing is scheduled, yet
    // the click still counts as handled.
    if (bDelay) {
        if (s_bShowAllMenusAfterDelay)
            pBar->SetDelayedOpen(this, 2);
    } else if (CVizoPopupMenu* pPopup = pBar->GetParentPopup()) {
        pPopup->ShowAllCommands();
    }
    return TRUE;
}

BOOL CVizoShowAllButton::GetToolTipText(CWnd* /*pWnd*/, TOOLINFO* pTI)
{
    if (pTI == nullptr)
        return FALSE;
    ACCEL accel{};
    accel.fVirt = FCONTROL | FVIRTKEY;
    accel.key = VK_DOWN;
    CVizoKeyHelper helper(&accel);
    CString strKey;
    helper.Format(strKey);
    CString strFormat;
    {
        // Scoped so that it lasts only for loading the string.
        CVizoLocalResource local;
        if (!strFormat.LoadString(IDS_VIZO_SHOWALL_EXPAND))
            strFormat = L"Expand (%s)";
    }
    CString strTip;
    strTip.Format(strFormat, static_cast<LPCTSTR>(strKey));
    // Copied to the heap because strTip ends with this method; the receiver has to release it with
    // free.
    pTI->lpszText = ::wcsdup(strTip.GetString());
    pTI->uId = 0;
    return TRUE;
}
