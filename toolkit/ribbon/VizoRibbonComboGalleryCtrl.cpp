// The combo-like control over an embedded gallery.
#include "VizoRibbonComboGalleryCtrl.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"

#include "DC.h"

#include <algorithm>

// Shows the selected row of an embedded gallery like a closed combo box and drops the gallery's
// popup on a press or a key. SetImages clears the gallery, so it comes before the AddItem calls
// that fill it. WindowProc turns clicks, Space, Down and Enter into OnShowMenu, which ties the
// gallery to this control's id, window and parent before it opens. The selection lives in the
// gallery alone: SelectItem writes it there and OnDraw reads it back at each paint.
IMPLEMENT_DYNAMIC(CVizoRibbonComboGalleryCtrl, CVizoMenuButton)

CVizoRibbonComboGalleryCtrl::CVizoRibbonComboGalleryCtrl()
{
    // A one-column list of image-and-text rows.
    m_wndGallery.SetPopupIconsInRow(1);
    m_wndGallery.SetButtonMode(TRUE);
    m_wndGallery.SetMenuLook(TRUE);
    m_bDrawFocus = FALSE;
}

CVizoRibbonComboGalleryCtrl::~CVizoRibbonComboGalleryCtrl() = default;

void CVizoRibbonComboGalleryCtrl::SetImages(UINT uiImagesResID, int cxIcon)
{
    m_wndGallery.Clear();
    if (uiImagesResID == 0)
        return;
    CVizoToolBarImages* pImages = m_wndGallery.GetImages();
    {
        // The inner block ends localRes right after the load, so the rest of the method runs
        // without it.
        CVizoLocalResource localRes;
        pImages->Load(uiImagesResID);
    }
    // The icons are as high as the strip (the list's default image size
    // would cut them).
    BITMAP bmp{};
    const int cyStrip = pImages->GetImageWell() != nullptr && ::GetObjectW(pImages->GetImageWell(), sizeof(bmp), &bmp) != 0
                            ? static_cast<int>(bmp.bmHeight)
                            : 0;
    // A strip 24 pixels high with cxIcon 16 gives icons of 16 x 24. When no bitmap height can be
    // read, cyStrip is 0 and the icons become squares of cxIcon.
    pImages->SetImageSize(CSize(cxIcon, cyStrip > 0 ? cyStrip : cxIcon), TRUE);
    const double dblScale = VIZOGetGlobalData().GetDPIScale();
    if (dblScale != 1.0 && pImages->GetCount() > 0) {
        m_wndGallery.UpdateDerivedImages();
        pImages->SmoothResize(dblScale);
    }
}

int CVizoRibbonComboGalleryCtrl::AddItem(const CString& strText, int nImageIndex)
{
    CString strLabel = strText;
    CString strDescr;
    // Just the first line break splits: "Open\nLine 1\nLine 2" gives the label "Open" and keeps
    // the second break inside the description.
    const int nBreak = strText.Find(L'\n');
    if (nBreak >= 0) {
        strLabel = strText.Left(nBreak);
        strDescr = strText.Mid(nBreak + 1);
    }
    // The count goes up here and the icon joins m_arIcons at the end; the two must grow together
    // for the index to be the icon's position.
    const int nIndex = m_wndGallery.m_nIcons++;
    auto* pIcon = new CVizoRibbonPaletteIcon(&m_wndGallery, nIndex);
    pIcon->SetItemText(strLabel);
    pIcon->SetImageIndex(nImageIndex);
    // Once one row has a description, a row without one gets a single space. Adding "A", "B\nx"
    // and "C" leaves A and C with " " and B with "x".
    if (!strDescr.IsEmpty() || m_bHasDescriptions) {
        pIcon->SetItemDescription(strDescr.IsEmpty() ? CString(L" ") : strDescr);
        // Runs for the first described row. The new icon is not in m_arIcons yet, so the loop
        // cannot overwrite its description.
        if (!m_bHasDescriptions) {
            // Every row takes the same two-line height.
            for (INT_PTR i = 0; i < m_wndGallery.m_arIcons.GetSize(); ++i)
                if (auto* pEarlier = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, m_wndGallery.m_arIcons[i]))
                    pEarlier->SetItemDescription(L" ");
            m_bHasDescriptions = TRUE;
        }
    }
    m_wndGallery.m_arIcons.Add(pIcon);
    return nIndex;
}

void CVizoRibbonComboGalleryCtrl::AddSubItem(UINT nID, LPCTSTR lpszText, BOOL bOnTop)
{
    auto* pButton = new CVizoRibbonButton(nID, lpszText);
    pButton->m_pCommandTarget = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    m_wndGallery.AddSubItem(pButton, -1, bOnTop);
}

void CVizoRibbonComboGalleryCtrl::RemoveAll()
{
    m_wndGallery.Clear();
    m_wndGallery.RemoveAllSubItems();
    m_wndGallery.m_nSelected = -1;
    // Rows added from now on stay without a description until one brings its own again.
    m_bHasDescriptions = FALSE;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

int CVizoRibbonComboGalleryCtrl::SelectItem(int nIndex)
{
    const int nOld = m_wndGallery.GetSelectedItem();
    // An id the gallery already has is kept here, while OnShowMenu sets the control's id at each
    // opening.
    if (m_wndGallery.GetPaletteID() == 0 && GetSafeHwnd() != nullptr)
        m_wndGallery.SetPaletteID(static_cast<UINT>(GetDlgCtrlID()));
    m_wndGallery.SelectItem(nIndex, FALSE, FALSE);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    return nOld;
}

void CVizoRibbonComboGalleryCtrl::OnDraw(CDC* pDC, const CRect& rect, UINT /*uiState*/)
{
    if (pDC == nullptr)
        return;
    const CSize sizeArrow = CVizoMenuImages::GetImageSize();
    // Text and arrow share this edge. With rect.right 200, an arrow 9 wide and an unscaled margin
    // of 8, the row ends at 183 and the arrow is centred in the 17 pixels left.
    const int nTextRight = rect.right - sizeArrow.cx - CVizoGlobalUtils::ScaleByDPI(8);
    const BOOL bDisabled = !IsWindowEnabled();
    CVizoRibbonPaletteIcon* pIcon = m_wndGallery.GetItemIcon(m_wndGallery.GetSelectedItem());
    if (pIcon != nullptr) {
        CVizoGlobalData& gd = VIZOGetGlobalData();
        CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
        pDC->SetBkMode(TRANSPARENT);
        const CSize sizeIcon = pIcon->GetRegularSize(pDC);
        const int top = rect.top + (rect.Height() - sizeIcon.cy) / 2;
        const CRect rectCell(rect.left, top, nTextRight, top + sizeIcon.cy);
        CVizoToolBarImages* pImages = m_wndGallery.GetImages();
        CVizoDrawState ds;
        m_wndGallery.UpdateDerivedImages();
        // EndDrawImage must follow only a successful PrepareDrawImage, so the result is kept. With
        // no images both are skipped and the row is still drawn.
        const BOOL bPass = pImages->GetCount() > 0 && pImages->PrepareDrawImage(ds, m_wndGallery.GetIconSize());
        COLORREF clrText = m_clrRegular;
        // The disabled colour wins over a colour set for the control; -1 means none was set, and
        // the visual manager or the button text colour steps in.
        if (bDisabled)
            clrText = CVizoVisualManager::GetActive()->GetRibbonPanelTextColor(TRUE);
        else if (clrText == static_cast<COLORREF>(-1))
            clrText = m_bVisualManagerStyle ? CVizoVisualManager::GetActive()->GetRibbonPanelTextColor(FALSE)
                                            : gd.m_clrBtnText;
        m_wndGallery.OnDrawPaletteIcon(pDC, rectCell, pIcon->GetImageIndex(), pIcon, clrText);
        if (bPass)
            pImages->EndDrawImage(ds);
        pDC->SelectObject(pOldFont);
    }
    const CRect rectArrow(nTextRight, rect.top, rect.right, rect.bottom);
    CVizoMenuImages::DrawCentered(pDC, m_bRightArrow ? 14 : 13, rectArrow,
                                  bDisabled ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageBlack);
}

BOOL CVizoRibbonComboGalleryCtrl::OnShowMenu()
{
    if (m_wndGallery.GetCount() == 0)
        return FALSE;
    // A press while the list is open closes it, so the same click or key works as a toggle.
    if (m_wndGallery.GetGalleryPopup() != nullptr || m_wndGallery.IsDroppedDown()) {
        m_wndGallery.ClosePopupMenu();
        return FALSE;
    }
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    m_wndGallery.SetPaletteID(static_cast<UINT>(GetDlgCtrlID()));
    m_wndGallery.SetNotifyPaletteID(TRUE);
    m_wndGallery.SetHostWnd(this);
    m_wndGallery.SetButtonMode(TRUE);
    m_wndGallery.m_pCommandTarget = GetParent();
    m_wndGallery.OnShowPopupMenu();
    // TRUE tells that a popup really exists after the call, not merely that one was asked for.
    return m_wndGallery.GetGalleryPopup() != nullptr;
}

LRESULT CVizoRibbonComboGalleryCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A double click counts as a press too, so the second of two quick clicks also toggles the
    // list. The base class does not see these messages.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        SetFocus();
        OnShowMenu();
        return 0;
    }
    if (message == WM_KEYDOWN && (wParam == VK_SPACE || wParam == VK_DOWN || wParam == VK_RETURN)) {
        OnShowMenu();
        return 0;
    }
    return CVizoMenuButton::WindowProc(message, wParam, lParam);
}
