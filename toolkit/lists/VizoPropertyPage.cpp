/*
 * Gives a property page the toolkit's look and fits it to the sheet that holds it. Most of the
 * work goes to a helper object, m_pImpl, which sees commands, messages and control colours before
 * the base class does. Initialisation reads the sheet's look and header height and moves the
 * controls below the header band. Sizing then keeps the band's rectangle up to date, and erasing
 * paints the background and the band. In a sheet of another class the page works without header or
 * band.
 */
#include "VizoPropertyPage.h"

#include "VizoDlgImpl.h"
#include "VizoGlobalData.h"
#include "VizoPropertySheet.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolBarImages.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <vector>

IMPLEMENT_DYNAMIC(CVizoPropertyPage, CPropertyPage)

CVizoPropertyPage::CVizoPropertyPage() : m_pImpl(std::make_unique<CVizoDlgImpl>(*this)) {}

CVizoPropertyPage::CVizoPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption), m_pImpl(std::make_unique<CVizoDlgImpl>(*this))
{
}

CVizoPropertyPage::~CVizoPropertyPage()
{
    // The page owns the icon, so a handle stored in m_hIcon must not be shared or destroyed
    // elsewhere.
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

CVizoPropertySheet* CVizoPropertyPage::GetToolkitSheet() const
{
    // Null until the page's window exists, and null when the parent is not a toolkit sheet. The
    // permanent-map lookup creates no temporary CWnd for a foreign parent.
    HWND hParent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    return hParent != nullptr ? DYNAMIC_DOWNCAST(CVizoPropertySheet, CWnd::FromHandlePermanent(hParent)) : nullptr;
}

void CVizoPropertyPage::EnableLayout(BOOL bEnable, CRuntimeClass* pRTC)
{
    m_pImpl->EnableLayout(bEnable, pRTC, FALSE);
}

void CVizoPropertyPage::EnableVisualManagerStyle(BOOL bEnable)
{
    // The page's own flag is kept so that OnInitDialog can apply the style again once the window
    // exists. IsVisualManagerStyle reads the helper's flag instead, which high contrast can turn
    // on by itself.
    m_bVisualManagerStyle = bEnable;
    m_pImpl->EnableVisualManagerStyle(bEnable, FALSE);
}

void CVizoPropertyPage::SetActiveMenu(CWnd* pMenu)
{
    m_pImpl->SetActiveMenu(pMenu);
}

void CVizoPropertyPage::SetMouseOption(BOOL bDragClientArea)
{
    // Has an effect only before the window is created; later calls are ignored.
    if (GetSafeHwnd() == nullptr)
        m_pImpl->EnableDragClientArea(bDragClientArea);
}

BOOL CVizoPropertyPage::IsVisualManagerStyle() const
{
    return m_pImpl->m_bVisualManagerStyle;
}

void CVizoPropertyPage::UpdateSizeGripper()
{
    m_pImpl->UpdateSizeGripper();
}

BOOL CVizoPropertyPage::IsClipChildrenInSheet() const
{
    CVizoPropertySheet* pSheet = GetToolkitSheet();
    // A page outside a toolkit sheet counts as clipping its children.
    return pSheet == nullptr || pSheet->IsClipChildren();
}

void CVizoPropertyPage::AdjustControlsLayout()
{
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

CRect CVizoPropertyPage::CalcHeaderRect(const CRect& rectClient, int nHeaderHeight, int nRightEdge)
{
    // Example: client (0, 0, 300, 200), header 40 and right edge 320 give (0, 0, 320, 40). A
    // negative right edge means the client's own width.
    if (nHeaderHeight < 1)
        return CRect();
    CRect rect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + nHeaderHeight);
    if (nRightEdge >= 0)
        rect.right = nRightEdge;
    return rect;
}

BOOL CVizoPropertyPage::OnInitDialog()
{
    // 1.
    const BOOL bResult = CPropertyPage::OnInitDialog();
    // 2.
    if (m_bVisualManagerStyle)
        m_pImpl->EnableVisualManagerStyle(TRUE, FALSE);
    m_pImpl->InitControls();
    // 3. Inside a toolkit sheet the sheet's look and header count.
    CVizoPropertySheet* pSheet = GetToolkitSheet();
    if (pSheet == nullptr)
        return bResult;
    m_bPlainWizard = pSheet->GetLook() == CVizoPropertySheet::PropSheetLook_Wizard;
    m_bHasHeader = pSheet->GetTopBandHeight() >= 1;
    const BOOL bHighContrast = VIZOGetGlobalData().IsHighContrastMode();
    if (m_bHasHeader && bHighContrast)
        m_pImpl->EnableVisualManagerStyle(TRUE, FALSE);
    // White is used only under a header and outside high contrast; in high contrast the
    // visual-manager style was switched on just above instead.
    m_pImpl->m_bIsWhiteBackground = m_bHasHeader && !bHighContrast;
    // 4-6. The controls stand under the sheet's header band.
    const int dy = pSheet->GetHeaderHeight();
    if (dy > 1) {
        // The handles are collected before anything moves, so the walk over the siblings does not
        // depend on what the moves set off. With dy = 40 a control at top 10 goes to 50.
        std::vector<HWND> children;
        for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            children.push_back(h);
        for (HWND h : children) {
            CRect rect;
            ::GetWindowRect(h, rect);
            ScreenToClient(rect);
            ::SetWindowPos(h, nullptr, rect.left, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (pSheet->IsClipChildren() && pSheet->IsLayoutEnabled()) {
        for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            wchar_t szClass[16] = {};
            ::GetClassNameW(h, szClass, 15);
            // The low four style bits hold the button type. A transparent group box is painted
            // after the siblings beneath it, which matters when the sheet clips its children.
            if (CString(szClass).CompareNoCase(L"Button") == 0 &&
                (::GetWindowLongW(h, GWL_STYLE) & 0x0F) == BS_GROUPBOX)
                ::SetWindowLongW(h, GWL_EXSTYLE, ::GetWindowLongW(h, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
        }
    }
    // Called directly because a WM_SIZE that came before this point may have been handled with
    // other sheet values; the header rectangle must be right before the first paint.
    OnSize();
    return bResult;
}

BOOL CVizoPropertyPage::OnSetActive()
{
    if (CVizoPropertySheet* pSheet = GetToolkitSheet())
        pSheet->OnActivatePage(this);
    UpdateSizeGripper();
    return CPropertyPage::OnSetActive();
}

BOOL CVizoPropertyPage::OnKillActive()
{
    // Done before the base call, which validates the page's data and may refuse to leave it.
    m_pImpl->NotifyDescendants(0, 0);
    return CPropertyPage::OnKillActive();
}

BOOL CVizoPropertyPage::OnApply()
{
    const BOOL bResult = CPropertyPage::OnApply();
    // Posted rather than sent, so the sheet refreshes its buttons after this call has returned. It
    // is posted whatever the result was.
    if (CVizoPropertySheet* pSheet = GetToolkitSheet(); pSheet != nullptr && pSheet->IsVisualManagerStyle())
        pSheet->PostMessage(CVizoPropertySheet::WM_SHEET_REFRESH_BUTTONS);
    return bResult;
}

BOOL CVizoPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_pImpl->OnCommand(wParam, lParam))
        return TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CVizoPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    if (m_pImpl->PreTranslateMessage(pMsg))
        return TRUE;
    return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CVizoPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The sheet asks before it is ready (while it lays itself out): the
    // page lets itself be left.
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    // Only the direct parent's request is answered here. Result 0 allows the change, and
    // OnKillActive is not reached, so no data is validated during the layout.
    if (pHdr != nullptr && pHdr->code == PSN_KILLACTIVE && pHdr->hwndFrom == ::GetParent(m_hWnd)) {
        CVizoPropertySheet* pSheet = GetToolkitSheet();
        if (pSheet != nullptr && !pSheet->IsInitialised()) {
            if (pResult != nullptr)
                *pResult = 0;
            return TRUE;
        }
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

void CVizoPropertyPage::OnSize()
{
    CVizoPropertySheet* pSheet = GetToolkitSheet();
    if (pSheet == nullptr || pSheet->IsInitialised())
        UpdateSizeGripper();
    // The old rectangle is kept so that the band is redrawn only when it really changed.
    const CRect rectOld = m_rectHeader;
    CRect rectClient;
    GetClientRect(rectClient);
    int nRight = -1;
    if (pSheet != nullptr && CVizoPropSheetLayout::IsSideLook(pSheet->GetLook())) {
        // The band reaches the sheet's frame.
        CRect rectSheet;
        pSheet->GetWindowRect(rectSheet);
        ScreenToClient(rectSheet);
        const BOOL bFramed = (pSheet->GetStyle() & (WS_THICKFRAME | WS_DLGFRAME | WS_BORDER)) != 0;
        // The frame width depends on whether the sheet can be resized. If the sheet's right edge
        // maps to 500 in page coordinates and the frame is 8, the band ends at 492.
        const int nFrame = !bFramed ? 0 : ::GetSystemMetrics(pSheet->IsLayoutEnabled() ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME);
        nRight = rectSheet.right - nFrame;
    }
    m_rectHeader = CalcHeaderRect(rectClient, pSheet != nullptr ? pSheet->GetHeaderHeight() : 0, nRight);
    m_pImpl->UpdateInfoTipToolRect();
    if (!m_rectHeader.IsRectEmpty() && m_rectHeader != rectOld)
        RedrawWindow(m_rectHeader, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

BOOL CVizoPropertyPage::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bHighContrast = VIZOGetGlobalData().IsHighContrastMode();
    BOOL bDone = FALSE;
    // The choices run from backstage to visual manager to plain white. A visual manager that
    // returns FALSE leaves bDone unset, and the button-face brush fills the page.
    if (m_pImpl->m_bVisualManagerStyle && m_pImpl->m_bBackstageMode && pVM != nullptr) {
        pVM->OnFillBackstagePageBackground(pDC, this, rectClient);
        if (!bHighContrast && m_pHeaderImage != nullptr && !m_rectHeaderImage.IsRectEmpty())
            m_pHeaderImage->DrawEx(pDC, m_rectHeaderImage, 0);
        bDone = TRUE;
    } else if (m_pImpl->m_bVisualManagerStyle && pVM != nullptr) {
        bDone = pVM->OnFillDialogBackground(pDC, this, rectClient);
    } else if (m_bHasHeader && !bHighContrast) {
        pDC->FillSolidRect(rectClient, RGB(255, 255, 255));
        bDone = TRUE;
    }
    if (!bDone)
        pDC->FillRect(rectClient, &VIZOGetGlobalData().m_brBtnFace);
    m_pImpl->DrawBackgroundImage(pDC, rectClient);
    // Matches OnInitDialog, which moves the controls only for a header above 1 pixel. The band
    // goes over the background image and under the group boxes and info tips.
    if (m_rectHeader.Height() > 1)
        if (CVizoPropertySheet* pSheet = GetToolkitSheet())
            pSheet->OnDrawPageHeader(pDC, pSheet->GetPageIndex(this), m_rectHeader);
    m_pImpl->DrawGroupBoxes(pDC);
    m_pImpl->DrawControlInfoTips(pDC);
    return TRUE;
}

LRESULT CVizoPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        const LRESULT r = CPropertyPage::WindowProc(message, wParam, lParam);
        // The base class handles the new size first.
        OnSize();
        return r;
    }
    case WM_ERASEBKGND:
        return OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (m_pImpl->m_bVisualManagerStyle || m_bHasHeader) {
            CWnd* pCtl = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
            // The colour messages are numbered in a row from WM_CTLCOLORMSGBOX, so the difference
            // is MFC's CTLCOLOR_ code: WM_CTLCOLORSTATIC gives 0x138 - 0x132 = 6, CTLCOLOR_STATIC.
            // A null brush falls through to the base class.
            if (HBRUSH hbr = m_pImpl->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), pCtl,
                                                 message - WM_CTLCOLORMSGBOX))
                return reinterpret_cast<LRESULT>(hbr);
        }
        break;
    case WM_NCPAINT:
        // Returning 0 here keeps the default frame painting from running.
        if (m_pImpl->m_bVisualManagerStyle)
            return 0;
        break;
    // The helper cleans up while the window handle still exists; the base class gets the message
    // afterwards.
    case WM_DESTROY: m_pImpl->OnDestroy(); break;
    default: break;
    }
    // Ends here even when the style is off, so the base class does not see this message.
    if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
        if (m_pImpl->m_bVisualManagerStyle)
            m_pImpl->OnChangeVisualManager();
        return 0;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}
