/*
 * Opens a ribbon panel in a popup and draws the button that stands for it. Mouse, key tip and
 * popup requests meet in OpenPanelPopup, which asks the panel to show itself. An empty button
 * rectangle means that the panel is not collapsed; tooltip and accessibility data depend on it.
 * Copies point to the same panel as their source and, unless the white icon is wanted, leave
 * drawing the picture to their original.
 */
#include "VizoRibbonDefaultPanelButton.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoToolBarImages.h"
#include "VizoVisualManager.h"

#include "DC.h"

IMPLEMENT_DYNCREATE(CVizoRibbonDefaultPanelButton, CVizoRibbonButton)

CVizoRibbonDefaultPanelButton::CVizoRibbonDefaultPanelButton(CVizoRibbonPanel* pPanel) : m_pPanel(pPanel) {}

CVizoRibbonDefaultPanelButton::~CVizoRibbonDefaultPanelButton() = default;

// A button without a panel, as dynamic creation makes it, does nothing here. The panel is handed
// this very button, which may be a copy and not the panel's own.
void CVizoRibbonDefaultPanelButton::OpenPanelPopup()
{
    if (m_pPanel != nullptr && !m_pPanel->IsBackstageView())
        m_pPanel->ShowPopup(this);
}

void CVizoRibbonDefaultPanelButton::OnClick(CPoint /*point*/)
{
    OpenPanelPopup();
}

void CVizoRibbonDefaultPanelButton::OnLButtonDown(CPoint point)
{
    // Calls the root element class directly and so passes over CVizoRibbonButton's handling of the
    // press. The popup opens on the press, without waiting for the release.
    CVizoBaseRibbonElement::OnLButtonDown(point);
    OpenPanelPopup();
}

void CVizoRibbonDefaultPanelButton::OnShowPopupMenu()
{
    OpenPanelPopup();
}

BOOL CVizoRibbonDefaultPanelButton::OnKey(BOOL /*bIsMenuKey*/)
{
    if (IsDisabled())
        return FALSE;
    // A visible, laid-out panel: its own elements take the key tips.
    if (m_pPanel != nullptr && !m_pPanel->GetRect().IsRectEmpty() && !m_pPanel->IsCollapsed() && !IsQuickAccessToolbarMode())
        return FALSE;
    // The popup may not have opened, for instance for a backstage panel, so its window is checked
    // before it is sent a Down key as if the user had pressed it.
    OnShowPopupMenu();
    if (m_pPopupMenu != nullptr && m_pPopupMenu->GetSafeHwnd() != nullptr)
        m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_DOWN);
    return FALSE;
}

// With an empty rectangle there is no button to point at, so the tooltip is empty too.
CString CVizoRibbonDefaultPanelButton::GetToolTipText() const
{
    return m_rect.IsRectEmpty() ? CString() : m_strText;
}

// The same small size for every image type: 16 by 16, or 24 by 24 at 150% scaling.
CSize CVizoRibbonDefaultPanelButton::GetImageSize(RibbonImageType /*type*/) const
{
    return CVizoGlobalUtils::ScaleSizeByDPI(16, 16);
}

void CVizoRibbonDefaultPanelButton::DrawImage(CDC* pDC, RibbonImageType type, CRect rectImage)
{
    if (pDC == nullptr)
        return;
    HICON hIcon = nullptr;
    // The white icon is made on first use and kept in m_hIconWhite. This branch comes before the
    // hand-over to the original, so a copy keeps a white icon of its own.
    if (IsImageWhite()) {
        if (m_hIconWhite == nullptr)
            m_hIconWhite = CreateWhiteIcon();
        hIcon = m_hIconWhite;
    } else {
        if (auto* pOriginal = DYNAMIC_DOWNCAST(CVizoRibbonDefaultPanelButton, m_pOriginal)) {
            pOriginal->DrawImage(pDC, type, rectImage);
            return;
        }
        // An image list entry wins over the button's own icon; the visual manager's default
        // picture is used when neither exists.
        if (m_pImageList != nullptr && m_nSmallImageIndex >= 0) {
            m_pImageList->DrawEx(pDC, rectImage, m_nSmallImageIndex, CVizoToolBarImages::ImageAlignHorzCenter,
                                 CVizoToolBarImages::ImageAlignVertCenter);
            return;
        }
        hIcon = m_hIcon;
    }
    if (hIcon == nullptr) {
        CVizoVisualManager::GetActive()->OnDrawRibbonDefaultButtonImage(pDC, rectImage, IsDisabled());
        return;
    }
    const CSize size = CVizoGlobalUtils::ScaleSizeByDPI(16, 16);
    // Centres the icon: in a rectangle from 0 to 40 a 16 pixel icon starts at 20 - 8 = 12.
    const int x = (rectImage.left + rectImage.right) / 2 - size.cx / 2;
    const int y = (rectImage.top + rectImage.bottom) / 2 - size.cy / 2;
    CWnd* pParent = GetParentWnd();
    // In a mirrored window the icon itself must not be flipped, so DrawIconEx is used with
    // DI_NOMIRROR. It also does the stretching when the DPI scale is not 1.
    const BOOL bRTL = pParent != nullptr && pParent->GetSafeHwnd() != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (VIZOGetDPIScale() == 1.0 && !bRTL)
        ::DrawStateW(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, x, y, size.cx, size.cy,
                     DST_ICON | DSS_NORMAL);
    else
        ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL | (bRTL ? DI_NOMIRROR : 0));
}

HICON CVizoRibbonDefaultPanelButton::CreateWhiteIcon()
{
    // Follows the same order as DrawImage, original, image list, own icon, so that the white
    // version shows the same picture.
    if (auto* pOriginal = DYNAMIC_DOWNCAST(CVizoRibbonDefaultPanelButton, m_pOriginal))
        return pOriginal->CreateWhiteIcon();
    if (m_pImageList != nullptr && m_nSmallImageIndex >= 0)
        return m_pImageList->ExtractWhiteIcon(m_nSmallImageIndex);
    return CVizoRibbonButton::CreateWhiteIcon();
}

void CVizoRibbonDefaultPanelButton::OnDraw(CDC* pDC)
{
    if (pDC != nullptr)
        CVizoVisualManager::GetActive()->OnDrawRibbonDefaultPaneButton(pDC, this);
}

void CVizoRibbonDefaultPanelButton::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect,
                                                 BOOL bIsSelected, BOOL bHighlighted)
{
    if (pDC == nullptr)
        return;
    const BOOL bDisabled = m_bIsDisabled;
    // List rows show the command as enabled whatever its present state. The flag is cleared only
    // while drawing, so do not return before it is put back.
    m_bIsDisabled = FALSE;
    CRect rectText = rect;
    rectText.left += nTextOffset;
    rectText.DeflateRect(3, 0);
    pDC->DrawText(strText, rectText, GetListTextFormat());
    CVizoVisualManager::GetActive()->OnDrawRibbonDefaultPaneButtonIndicator(pDC, this, rect, bIsSelected, bHighlighted);
    m_bIsDisabled = bDisabled;
}

int CVizoRibbonDefaultPanelButton::AddToListBox(CVizoRibbonCommandsListBox* pWndListBox, BOOL bDeep)
{
    // The main panel's button is left out of the list, and -1 says that nothing was added.
    if (m_pPanel != nullptr && m_pPanel->IsMainPanel())
        return -1;
    return CVizoRibbonButton::AddToListBox(pWndListBox, bDeep);
}

void CVizoRibbonDefaultPanelButton::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoRibbonButton::CopyFrom(src);
    // A source of another class gives only what the base class copied. The panel and image list
    // pointers are shared, not duplicated, and this class deletes neither.
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonDefaultPanelButton, const_cast<CVizoBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    m_pPanel = pSrc->m_pPanel;
    m_pParent = pSrc->m_pParent;
    m_pImageList = pSrc->m_pImageList;
    if (m_pPanel != nullptr)
        m_strToolTip = m_pPanel->GetDisplayName();
}

BOOL CVizoRibbonDefaultPanelButton::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    CVizoRibbonButton::FillAccData(pHostWnd, data);
    if (m_rect.Width() == 0 && m_rect.Height() == 0) {
        // Not collapsed: the button stands for the panel as a group.
        data.m_strDescription = L"group";
        data.m_nAccRole = ROLE_SYSTEM_TOOLBAR;
        if (m_pPanel != nullptr && pHostWnd != nullptr && pHostWnd->GetSafeHwnd() != nullptr) {
            // The button has no area of its own here, so the location reported is the panel's
            // rectangle, turned from client into screen coordinates.
            CRect rect = m_pPanel->GetRect();
            pHostWnd->ClientToScreen(rect);
            data.m_rectAccLocation = rect;
        }
        data.m_nAccState = 0;
        data.m_strAccDefAction.Empty();
        return TRUE;
    }
    data.m_nAccState |= STATE_SYSTEM_HASPOPUP;
    data.m_nAccRole = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
    data.m_strAccDefAction = L"Open";
    if (IsDroppedDown()) {
        data.m_nAccState |= STATE_SYSTEM_PRESSED;
        data.m_strAccDefAction = L"Close";
    }
    return TRUE;
}
