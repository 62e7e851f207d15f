/*
 * Hosts a dialog window inside a popup menu's frame and keeps the two the same size. The
 * constructors wrap the owner in a holder and make the dialog object; its window follows in
 * OnCreate, which also measures it. From then on the size lives in two numbers, m_nDlgWidth for
 * the bar's width and m_nSideAreaSize for the height, and RecalcLayout stretches the dialog over
 * what the frame leaves free. OnDestroy tells the holder and destroys the dialog's window, while
 * the dialog object lasts until the destructor.
 */
#include "VizoDlgPopupMenu.h"

#include "VizoDialog.h"
#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuButton.h"
#include "VizoParentRibbonButtonPtr.h"
#include "VizoToolbarButton.h"

#include "ComboBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoDlgPopupMenu, CVizoPopupMenu)
IMPLEMENT_DYNCREATE(CVizoDlgPopupMenuBar, CVizoPopupMenuBar)

// ---------------------------------------------------------------- the bar

CSize CVizoDlgPopupMenuBar::CalcSize(BOOL bVertDock)
{
    // Until OnCreate has measured the dialog, m_nDlgWidth is 0 and the base width stands; later a
    // base width of 40 with a dialog of 250 gives 250.
    CSize size = CVizoPopupMenuBar::CalcSize(bVertDock);
    size.cx = std::max<int>(size.cx, m_nDlgWidth);
    return size;
}

// ---------------------------------------------------------------- the popup

CVizoDlgPopupMenu::CVizoDlgPopupMenu(CVizoEdit* pParentEdit, CRuntimeClass* pDlgClass, UINT nIDTemplate)
    : m_pParentHolder(new CVizoParentEditPtr(pParentEdit)), m_nIDTemplate(nIDTemplate)
{
    Init(pDlgClass);
}

CVizoDlgPopupMenu::CVizoDlgPopupMenu(CVizoMenuButton* pParentButton, CRuntimeClass* pDlgClass, UINT nIDTemplate)
    : m_pParentHolder(new CVizoParentMenuButtonPtr(pParentButton)), m_nIDTemplate(nIDTemplate)
{
    Init(pDlgClass);
}

CVizoDlgPopupMenu::CVizoDlgPopupMenu(CVizoRibbonButton* pParentRibbonButton, CRuntimeClass* pDlgClass,
                                     UINT nIDTemplate)
    : m_pParentHolder(new CVizoParentRibbonButtonPtr(pParentRibbonButton)), m_nIDTemplate(nIDTemplate)
{
    Init(pDlgClass);
}

// Makes the object only. When pDlgClass is null or makes no CVizoDialog, m_pDlg stays null and
// OnCreate later answers -1, so the popup does not open.
void CVizoDlgPopupMenu::Init(CRuntimeClass* pDlgClass)
{
    DisableAnimation(TRUE);
    if (pDlgClass != nullptr) {
        CObject* pObject = pDlgClass->CreateObject();
        m_pDlg = DYNAMIC_DOWNCAST(CVizoDialog, pObject);
        // An object of another class is held by nobody else, so it is deleted here.
        if (m_pDlg == nullptr)
            delete pObject;
    }
    SetSideArea(0, 3, FALSE);
}

CVizoDlgPopupMenu::~CVizoDlgPopupMenu()
{
    // The popup deletes the dialog object itself, so a dialog class used here must not delete
    // itself when its window goes.
    delete m_pDlg;
    m_pDlg = nullptr;
    // A popup whose window never existed still owns its holder.
    delete m_pParentHolder;
    m_pParentHolder = nullptr;
}

BOOL CVizoDlgPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage)
{
    if (!CVizoPopupMenu::Create(pWndParent, x, y, hMenu, bLocked, bOwnMessage))
        return FALSE;
    if (m_wndDlgMenuBar.GetSafeHwnd() != nullptr)
        m_wndDlgMenuBar.ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CVizoDlgPopupMenu::CreateMenuBar()
{
    // Never shown: the dialog takes the popup's inner area.
    return m_wndDlgMenuBar.CreateBar(this, WS_CHILD, CRect(0, 0, 0, 0), 1);
}

int CVizoDlgPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    const int nGripper = m_bResizable ? CVizoGlobalUtils::ScaleByDPI(9) : 0;
    // The base handling is called from here because WindowProc returns OnCreate's answer directly
    // and does not reach it for WM_CREATE.
    if (CVizoPopupMenu::WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(lpCreateStruct)) == -1)
        return -1;
    // The frame's painting keeps off the dialog.
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (m_pDlg == nullptr || !m_pDlg->Create(m_nIDTemplate, this))
        return -1;
    m_pDlg->ShowWindow(SW_SHOWNOACTIVATE);
    m_pDlg->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(VIZOGetGlobalData().m_fontRegular.GetSafeHandle()),
                        TRUE);
    m_pDlg->SetOwner(GetTopLevelFrame());
    // Measured before RecalcLayout below, which stretches the dialog; after that the rectangle
    // would no longer show the size the dialog was created with.
    CRect rectDlg;
    m_pDlg->GetWindowRect(rectDlg);
    m_wndDlgMenuBar.m_nDlgWidth = rectDlg.Width();
    m_nSideAreaSize = rectDlg.Height();
    if (m_bResizable) {
        // The popup's rectangle does not count the dialog yet, so the heights are added: a popup
        // of 30, a dialog of 200 and a gripper of 9 give a least height of 212.
        CRect rectPopup;
        GetWindowRect(rectPopup);
        EnableResizeWithMinSize(std::max<int>(rectPopup.Width(), rectDlg.Width()),
                                rectPopup.Height() + rectDlg.Height() - 2 * nGripper);
    }
    RecalcLayout(TRUE);
    return 0;
}

void CVizoDlgPopupMenu::OnDestroy()
{
    if (m_pParentHolder != nullptr) {
        // The member is cleared before the call, so a call back into the popup finds no holder and
        // the destructor cannot delete it a second time.
        CVizoClosePopupDialogImpl* pHolder = m_pParentHolder;
        m_pParentHolder = nullptr;
        pHolder->OnPopupDestroyed();
        delete pHolder;
    }
    if (m_pDlg != nullptr && m_pDlg->GetSafeHwnd() != nullptr)
        m_pDlg->DestroyWindow();
}

void CVizoDlgPopupMenu::RecalcLayout(BOOL bNotify)
{
    CVizoPopupMenu::RecalcLayout(bNotify);
    if (m_wndDlgMenuBar.GetSafeHwnd() != nullptr)
        m_wndDlgMenuBar.ShowWindow(SW_HIDE);
    // A layout can run before OnCreate has made the dialog's window; there is nothing to place
    // then.
    if (m_pDlg == nullptr || m_pDlg->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    // With a client area of 300 by 220, a border of 2 and a shadow of 4, the dialog gets 292 by
    // 212 at (2, 2); a resize strip of 10 at the bottom leaves a height of 202.
    const int nBorder = GetBorderSize();
    rect.DeflateRect(nBorder, nBorder);
    if (!CVizoToolbarState::IsCustomizing()) {
        // A mirrored window counts x from its right edge, so the strip on the screen's right is
        // cut from rect.left.
        if (GetExStyle() & WS_EX_LAYOUTRTL)
            rect.left += m_nShadowDepth;
        else
            rect.right -= m_nShadowDepth;
        rect.bottom -= m_nShadowDepth;
    }
    if (m_bResizable) {
        const int cyResize = m_rectResize.Height();
        if (m_bResizeBarOnTop)
            rect.top += cyResize;
        else
            rect.bottom -= cyResize;
    }
    m_pDlg->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CVizoDlgPopupMenu::GetParentArea(CRect& rectParentBtn)
{
    if (m_pParentHolder != nullptr)
        return m_pParentHolder->GetParentArea(rectParentBtn);
    return CVizoPopupMenu::GetParentArea(rectParentBtn);
}

BOOL CVizoDlgPopupMenu::HasOpenChildDropDown() const
{
    if (m_pDlg == nullptr || m_pDlg->GetSafeHwnd() == nullptr)
        return FALSE;
    // IsChild accepts descendants at any depth; focus on the popup itself or outside the dialog
    // answers FALSE.
    const HWND hFocus = ::GetFocus();
    if (hFocus == nullptr || !::IsChild(m_pDlg->GetSafeHwnd(), hFocus))
        return FALSE;
    // A combo box the dialog attached to an object: its open list keeps the popup.
    auto* pCombo = DYNAMIC_DOWNCAST(CComboBox, CWnd::FromHandlePermanent(hFocus));
    return pCombo != nullptr && pCombo->SendMessage(CB_GETDROPPEDSTATE) != 0;
}

LRESULT CVizoDlgPopupMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_WINDOWPOSCHANGING:
        // While the user resizes, the dialog follows the popup's size.
        if (auto* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
            pPos != nullptr && m_bResizing && !(pPos->flags & SWP_NOSIZE)) {
            // The message comes before the change, so the window still has its old size and the
            // difference is the user's drag: from a height of 220 to 250 adds 30 to
            // m_nSideAreaSize. Sizing outside a drag is left out, since these two numbers are what
            // it starts from.
            CRect rect;
            GetWindowRect(rect);
            m_nSideAreaSize += pPos->cy - rect.Height();
            m_wndDlgMenuBar.m_nDlgWidth += pPos->cx - rect.Width();
        }
        break;
    default:
        break;
    }
    return CVizoPopupMenu::WindowProc(message, wParam, lParam);
}
