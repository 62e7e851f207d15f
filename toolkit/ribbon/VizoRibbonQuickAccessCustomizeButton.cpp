/*
 * Draws and drives a button with two jobs, chosen by whether m_arHidden is empty. The toolbar
 * refills that list after layout, and the same test here picks the tooltip, the key tip, the image
 * and what a click opens: a popup of the hidden commands or the ribbon bar's customise menu.
 * Mouse, keyboard and OnShowPopupMenu all end in OnLButtonDown, so the opening rules live there.
 */
#include "VizoRibbonQuickAccessCustomizeButton.h"

#include "VizoGlobalData.h"
#include "toolkit_resource.h"
#include "VizoMenuImages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"

#include "DC.h"

IMPLEMENT_DYNCREATE(CVizoRibbonQuickAccessCustomizeButton, CVizoRibbonButton)

namespace {

// Returns the default text when the resource string is missing or empty, so the caller gets usable
// text either way.
CString QATCustomizeLoadString(UINT uiID, LPCTSTR lpszDefault)
{
    CVizoLocalResource local;
    CString str;
    if (!str.LoadString(uiID) || str.IsEmpty())
        str = lpszDefault;
    return str;
}

} // namespace

CVizoRibbonQuickAccessCustomizeButton::CVizoRibbonQuickAccessCustomizeButton()
{
    m_bQuickAccessMode = TRUE;
    m_strMoreButtons = QATCustomizeLoadString(IDS_VIZO_RIBBON_MORE_BUTTONS, L"More Buttons");
}

CVizoRibbonQuickAccessCustomizeButton::~CVizoRibbonQuickAccessCustomizeButton() = default;

CString CVizoRibbonQuickAccessCustomizeButton::GetToolTipText() const
{
    // An open popup suppresses the tooltip, which would otherwise compete with it.
    if (m_pPopupMenu != nullptr)
        return CString();
    if (!m_arHidden.empty())
        return m_strMoreButtons;
    return CVizoRibbonButton::GetToolTipText();
}

CSize CVizoRibbonQuickAccessCustomizeButton::GetImageSize(RibbonImageType /*type*/) const
{
    return CVizoMenuImages::GetImageSize();
}

CSize CVizoRibbonQuickAccessCustomizeButton::GetCompactSize(CDC* /*pDC*/)
{
    const CSize sizeImage = CVizoMenuImages::GetImageSize();
    const CSize sizeMargin = GetMargin();
    return CSize(sizeImage.cx + sizeMargin.cx + 4, sizeMargin.cy + 2 * sizeImage.cy);
}

CRect CVizoRibbonQuickAccessCustomizeButton::GetKeyTipRect(CDC* pDC, BOOL /*bIsMenu*/)
{
    const CSize sizeKeyTip = GetKeyTipSize(pDC);
    // The tip is left out inside a popup menu, as well as when the button has no keys to show or
    // no room.
    if (sizeKeyTip == CSize(0, 0) || m_rect.IsRectEmpty() || m_pParentMenu != nullptr)
        return CRect(0, 0, 0, 0);
    return CRect(CPoint(m_rect.left, m_rect.CenterPoint().y), sizeKeyTip);
}

void CVizoRibbonQuickAccessCustomizeButton::OnShowPopupMenu()
{
    OnLButtonDown(m_rect.TopLeft());
}

BOOL CVizoRibbonQuickAccessCustomizeButton::OnKey(BOOL /*bIsMenuKey*/)
{
    // OnLButtonDown ignores its point, so a position outside the button works as well as a real
    // one.
    OnLButtonDown(CPoint(-1, -1));
    return FALSE;
}

void CVizoRibbonQuickAccessCustomizeButton::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoRibbonButton::CopyFrom(src);
    const auto* pSrc =
        DYNAMIC_DOWNCAST(CVizoRibbonQuickAccessCustomizeButton, const_cast<CVizoBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    // m_arHidden is not copied. A copy shown in the popup of hidden commands thus has an empty
    // list and opens the customise menu instead of that popup again.
    m_pRibbonBar = pSrc->m_pRibbonBar;
    m_strMoreButtons = pSrc->m_strMoreButtons;
}

void CVizoRibbonQuickAccessCustomizeButton::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    // The key tip "00" offers the hidden commands.
    m_strKeys = m_arHidden.empty() ? CString() : CString(L"00");
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    pVM->OnFillRibbonButton(pDC, this);
    int nImage = CVizoMenuImages::IdCustomizeArrowDown;
    if (!m_arHidden.empty())
        nImage = VIZOGetGlobalData().m_bIsRTL ? 25 : CVizoMenuImages::IdCustomizeMoreButtonsHorz;
    if (IsImageWhite())
        CVizoMenuImages::DrawCentered(pDC, nImage, m_rect, CVizoMenuImages::ImageWhite);
    else {
        // The light copy goes one pixel lower and is drawn first, so that the real image covers
        // all but its lower edge.
        CRect rectShadow = m_rect;
        rectShadow.OffsetRect(0, 1);
        CVizoMenuImages::DrawCentered(pDC, nImage, rectShadow, CVizoMenuImages::ImageLtGray);
        const BOOL bHot = m_bIsHighlighted && !m_bIsDroppedDown;
        CVizoMenuImages::DrawCentered(pDC, nImage, m_rect,
                                      bHot ? CVizoMenuImages::ImageBlack2 : CVizoMenuImages::ImageBlack);
    }
    pVM->OnDrawRibbonButtonBorder(pDC, this);
}

void CVizoRibbonQuickAccessCustomizeButton::OnLButtonDown(CPoint /*point*/)
{
    // A popup is already open, so a second click only refreshes the highlight and does not open
    // another.
    if (m_pPopupMenu != nullptr) {
        m_bIsHighlighted = TRUE;
        Redraw();
        return;
    }
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->IsBackstageMode())
        return;
    // m_rect is in the client coordinates of the window that shows the button, which is the
    // popup's bar when there is one.
    CWnd* pHost = m_pParentMenu != nullptr ? static_cast<CWnd*>(m_pParentMenu) : pBar;
    if (pHost->GetSafeHwnd() == nullptr)
        return;
    CRect rect = m_rect;
    pHost->ClientToScreen(rect);
    const BOOL bRTL = pBar->GetSafeHwnd() != nullptr && (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const CPoint ptAnchor(bRTL ? rect.right : rect.left, rect.bottom);

    if (!m_arHidden.empty()) {
        CVizoRibbonElementArray arHidden;
        for (CVizoBaseRibbonElement* pElem : m_arHidden)
            arHidden.Add(pElem);
        auto* pMenu = new CVizoRibbonPanelMenu(pBar, arHidden, TRUE);
        pMenu->SetParentRibbonElement(this);
        // The button is marked as dropped down only after the popup exists, so a failed Create
        // leaves its state alone.
        if (!pMenu->Create(pBar, ptAnchor.x, ptAnchor.y, nullptr, FALSE, TRUE))
            return;
        SetDroppedDown(pMenu);
        if (pBar->IsKeyTipMode())
            pBar->RedrawWindow();
        return;
    }
    m_bIsDroppedDown = TRUE;
    m_bIsHighlighted = TRUE;
    Redraw();
    // The handle is saved before the call because the host window, and this button with it, may be
    // gone afterwards. IsWindow is tested before any member is touched.
    const HWND hHost = pHost->GetSafeHwnd();
    if (!pBar->ShowQATCustomizeMenu(pHost, ptAnchor.x, ptAnchor.y, this) && ::IsWindow(hHost)) {
        m_bIsDroppedDown = FALSE;
        Redraw();
    }
}
