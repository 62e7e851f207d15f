/*
 * Draws the ribbon's main button and opens what lies behind it: the application menu or the
 * backstage view. Mouse, keyboard and accessibility actions all meet in OpenApplicationMenu, which
 * picks the category, lets the bar veto, and then either has the bar open the view or creates a
 * popup at the button. The look depends on whether the parent bar is scenic: then a text label, or
 * failing that a small icon with an arrow, replaces the ordinary image. OnCalcTextSize stores the
 * label size that GetImageSize reports, so it has to run first.
 */
#include "VizoRibbonMainButton.h"

#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonMainPanel.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoVisualManager.h"

#include "DC.h"

IMPLEMENT_DYNCREATE(CVizoRibbonMainButton, CVizoRibbonButton)

CVizoRibbonMainButton::CVizoRibbonMainButton() = default;
CVizoRibbonMainButton::~CVizoRibbonMainButton() = default;

void CVizoRibbonMainButton::DrawButtonText(CDC* pDC, const CString& strText, CRect rect, UINT nFormat)
{
    if (pDC != nullptr)
        pDC->DrawText(strText, rect, nFormat);
}

// The old image is cleared in any case, so id 0 leaves the button without one.
void CVizoRibbonMainButton::SetImage(UINT uiBmpResID)
{
    m_Image.Clear();
    if (uiBmpResID != 0)
        m_Image.Load(uiBmpResID);
}

void CVizoRibbonMainButton::SetImage(HBITMAP hBmp)
{
    m_Image.Clear();
    if (hBmp == nullptr)
        return;
    m_Image.AddImage(hBmp, TRUE);
    m_Image.SetSingleImage(FALSE);
}

void CVizoRibbonMainButton::SetScenicImage(HBITMAP hBmp)
{
    if (m_ImageScenic.GetCount() > 0)
        m_ImageScenic.Clear();
    if (hBmp == nullptr)
        return;
    m_ImageScenic.AddImage(hBmp, TRUE);
    m_ImageScenic.SetSingleImage(FALSE);
}

void CVizoRibbonMainButton::SetScenicText(LPCTSTR lpszText)
{
    m_strScenicText = lpszText != nullptr ? lpszText : L"";
}

namespace {

// A button that has no parent bar counts as not scenic.
BOOL MainButtonScenic(const CVizoRibbonMainButton& button)
{
    const CVizoRibbonBar* pBar = button.GetParentRibbonBar();
    return pBar != nullptr && pBar->IsScenicLook();
}

} // namespace

void CVizoRibbonMainButton::OnCalcTextSize(CDC* pDC)
{
    // Reset on every call, so that GetImageSize returns to the images once the look changes or the
    // label text is emptied.
    m_sizeLabel = CSize(0, 0);
    if (pDC != nullptr && MainButtonScenic(*this) && !m_strScenicText.IsEmpty())
        m_sizeLabel = pDC->GetTextExtent(m_strScenicText);
}

// The order is label, scenic image, ordinary image. DrawImage chooses in the same order, and the
// two must agree for the picture to fit its space.
CSize CVizoRibbonMainButton::GetImageSize(RibbonImageType /*type*/) const
{
    if (m_sizeLabel.cx > 0)
        return m_sizeLabel;
    if (MainButtonScenic(*this) && m_ImageScenic.GetCount() > 0)
        return m_ImageScenic.GetImageSize();
    return m_Image.GetImageSize();
}

void CVizoRibbonMainButton::DrawImage(CDC* pDC, RibbonImageType /*type*/, CRect rectImage)
{
    if (pDC == nullptr)
        return;
    const BOOL bScenic = MainButtonScenic(*this);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (bScenic && !m_strScenicText.IsEmpty()) {
        // The label takes the button's full width less one pixel at each side, whatever the width
        // of rectImage, and sits one pixel lower.
        CRect rectLabel = rectImage;
        rectLabel.left = m_rect.left + 1;
        rectLabel.right = m_rect.right - 1;
        rectLabel.OffsetRect(0, 1);
        m_nGlowSize = 0;
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pVM->OnDrawRibbonMainButtonLabel(pDC, this, rectLabel, m_strScenicText);
        pDC->SetBkMode(nOldMode);
        return;
    }

    const double dblScale = VIZOGetGlobalData().GetDPIScale();
    CVizoToolBarImages& images = bScenic && m_ImageScenic.GetCount() > 0 ? m_ImageScenic : m_Image;
    int nHorz = CVizoToolBarImages::ImageAlignHorzLeft;
    int nVert = CVizoToolBarImages::ImageAlignVertTop;
    CRect rect = rectImage;
    const CSize sizeImage = images.GetImageSize();
    if (bScenic) {
        // The icon gets a centred square of 16 pixels times the DPI scale: at 1.5 that is 24, so a
        // rectangle 40 wide is indented by 8. An image of just that size is centred unscaled;
        // others are stretched.
        const int s = static_cast<int>(16 * dblScale);
        rect.left += (rect.Width() - s) / 2;
        rect.top += (rect.Height() - s) / 2;
        rect.right = rect.left + s;
        rect.bottom = rect.top + s;
        nHorz = sizeImage.cx == s ? CVizoToolBarImages::ImageAlignHorzCenter : CVizoToolBarImages::ImageAlignHorzStretch;
        nVert = sizeImage.cy == s ? CVizoToolBarImages::ImageAlignVertCenter : CVizoToolBarImages::ImageAlignVertStretch;
        const CSize sizeMenu = CVizoMenuImages::GetImageSize();
        // The arrow is placed from the icon's position before the icon moves. With a square from 0
        // to 16 and an arrow 9 wide, the arrow starts at 16 - 4 + 2 = 14; the icon then shifts by
        // -4 and ends at 12, which leaves a gap of 2.
        CRect rectArrow(rect.right - sizeMenu.cx / 2 + 2, rect.top + (s - sizeMenu.cy) / 2, 0, 0);
        rectArrow.right = rectArrow.left + sizeMenu.cx;
        rectArrow.bottom = rectArrow.top + sizeMenu.cy;
        CRect rectShadow = rectArrow;
        rectShadow.OffsetRect(0, 1);
        // The black copy one pixel lower is drawn first and serves as the arrow's shadow.
        CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rectShadow, CVizoMenuImages::ImageBlack);
        CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rectArrow,
                                      m_bIsDisabled ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageWhite);
        rect.OffsetRect(-sizeMenu.cx / 2, 0);
    } else if (dblScale != 1.0) {
        // On a scaled display, images of at least 32 by 32 keep their size and are centred;
        // smaller ones are stretched to the rectangle.
        const BOOL bLarge = sizeImage.cx >= 32 && sizeImage.cy >= 32;
        nHorz = bLarge ? CVizoToolBarImages::ImageAlignHorzCenter : CVizoToolBarImages::ImageAlignHorzStretch;
        nVert = bLarge ? CVizoToolBarImages::ImageAlignVertCenter : CVizoToolBarImages::ImageAlignVertStretch;
    }
    // Tested only now, so a scenic button without an image still shows its arrow.
    if (images.GetCount() == 0)
        return;
    // A disabled button's image is drawn with alpha 100 of 255, so it looks faded.
    images.DrawEx(pDC, rect, 0, nHorz, nVert, CRect(0, 0, 0, 0), static_cast<BYTE>(m_bIsDisabled ? 100 : 255));
}

// TRUE means that a menu or view was opened. Callers rely on this: OnLButtonDown falls back to the
// plain button's handling on FALSE.
BOOL CVizoRibbonMainButton::OpenApplicationMenu()
{
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || m_bIsDisabled || pBar->IsBackstageMode() || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CVizoRibbonCategory* pMain = pBar->GetMainCategory();
    CVizoRibbonCategory* pBackstage = pBar->GetBackstageCategory();
    // With both, the application menu (the bar's option to prefer the
    // backstage view is not reachable from here).
    CVizoRibbonCategory* pCategory = pMain != nullptr ? pMain : pBackstage;
    // GetPanel(0) below needs at least one panel.
    if (pCategory == nullptr || pCategory->GetPanelCount() == 0)
        return FALSE;
    if (pCategory == pBackstage && pBar->IsPrintPreviewMode())
        return FALSE;

    // Runs before the bar is asked, so it is called even if the bar then refuses to open anything.
    OnShowPopupMenu();
    CVizoRibbonPanel* pPanel = pCategory->GetPanel(0);
    if (pPanel->IsBackstageView()) {
        if (!pBar->OnBeforeShowBackstageView())
            return FALSE;
        pBar->ShowAutoHidePopup(FALSE);
        // The view itself: the bar's ShowBackstageView comes back here.
        if (!pBar->OpenBackstageView())
            return FALSE;
        // The backstage view has no popup menu to pass to SetDroppedDown, so the flag is set
        // directly.
        m_bIsDroppedDown = TRUE;
        return TRUE;
    }
    if (!pBar->OnBeforeShowMainPanel())
        return FALSE;
    pBar->ShowAutoHidePopup(FALSE);
    CRect rect = m_rect;
    pBar->ClientToScreen(rect);
    const BOOL bRTL = (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    auto* pMenu = new CVizoRibbonPanelMenu(pPanel);
    pMenu->SetParentRibbonElement(this);
    // In a right-to-left layout the menu starts from the other edge. Vertically it starts at the
    // button's middle, such as 119 for 100 to 138; in the scenic look a bottom of 60 with tabs 24
    // high gives 35.
    const int x = bRTL ? rect.right : rect.left;
    const int y = pBar->IsScenicLook() ? rect.bottom - pBar->GetTabsHeight() - 1 : (rect.top + rect.bottom) / 2;
    if (!pMenu->Create(pBar, x, y, nullptr, FALSE, TRUE))
        return FALSE;
    SetDroppedDown(pMenu);
    return TRUE;
}

void CVizoRibbonMainButton::OnLButtonDown(CPoint point)
{
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar != nullptr && (pBar->GetMainCategory() != nullptr || pBar->GetBackstageCategory() != nullptr)) {
        // The element's own mouse handling comes first, and the plain button's is passed over once
        // the menu is open. A bar with neither category leaves the click wholly to the plain
        // button.
        CVizoBaseRibbonElement::OnLButtonDown(point);
        if (OpenApplicationMenu())
            return;
    }
    CVizoRibbonButton::OnLButtonDown(point);
}

BOOL CVizoRibbonMainButton::OnKey(BOOL bIsMenuKey)
{
    if (m_bIsDisabled)
        return FALSE;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr)
        return FALSE;
    if (pBar->GetKeyboardNavigationLevel() == 0)
        pBar->CloseKeyTips(FALSE);
    if (pBar->GetMainCategory() == nullptr && pBar->GetBackstageCategory() == nullptr)
        return CVizoRibbonButton::OnKey(bIsMenuKey);
    // Must be set before the menu opens, because OpenApplicationMenu closes the auto-hide popup.
    if (pBar->IsShownInAutoHidePopup())
        pBar->SetShowKeyTipsAfterRelayout(TRUE);
    OpenApplicationMenu();
    // After a keyboard opening the popup receives a Home key, so that navigation starts at its
    // beginning. Without a popup window nothing is sent.
    if (m_pPopupMenu != nullptr && m_pPopupMenu->GetSafeHwnd() != nullptr)
        m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    return FALSE;
}

// A double click closes the frame, except in the scenic look. The message is posted, not sent, so
// this handler returns before the window and its elements can be destroyed.
void CVizoRibbonMainButton::OnLButtonDblClk(CPoint /*point*/)
{
    if (MainButtonScenic(*this) || m_bIsDisabled)
        return;
    CWnd* pWnd = GetParentWnd();
    CWnd* pParent = pWnd != nullptr ? pWnd->GetParent() : nullptr;
    if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
        pParent->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CVizoRibbonMainButton::OnAccDefaultAction()
{
    OpenApplicationMenu();
}

// ---------------------------------------------------------------- accessibility

HRESULT CVizoRibbonMainButton::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    // The output is already null here, so the caller never sees a stale pointer.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    return VIZORibbonBarAccParent(pBar, ppdispParent);
}

BOOL CVizoRibbonMainButton::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    // The base result is ignored: name, role and state are replaced below, and the data is marked
    // valid in every case.
    CVizoRibbonButton::FillAccData(pHostWnd, data);
    data.m_strAccName = m_strText.IsEmpty() ? CString(L"Application menu") : m_strText;
    data.m_nAccRole = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
    data.m_nAccState = STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_FOCUSABLE;
    if (m_bIsHighlighted || m_bIsFocused)
        data.m_nAccState |= STATE_SYSTEM_FOCUSED;
    data.SetValid();
    return TRUE;
}

HRESULT CVizoRibbonMainButton::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || varStart.lVal != CHILDID_SELF)
        return S_FALSE;
    // The only step offered is forward from the button itself to the quick access toolbar; other
    // directions and an empty toolbar give S_FALSE with an empty result.
    if (navDir != NAVDIR_RIGHT && navDir != NAVDIR_NEXT)
        return S_FALSE;
    CVizoRibbonQuickAccessToolbar* pQAT = pBar->GetQuickAccessToolbar();
    if (pQAT == nullptr || pQAT->GetRect().IsRectEmpty())
        return S_FALSE;
    pvarEndUpAt->vt = VT_DISPATCH;
    pvarEndUpAt->pdispVal = pQAT->GetAccessible();
    // By COM rules the caller releases the returned pointer, so it needs a reference of its own.
    pvarEndUpAt->pdispVal->AddRef();
    return S_OK;
}
