// One cell of a gallery: size, drawing, clicks, check boxes and highlight.
#include "VizoRibbonPaletteIcon.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoToolBar.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "DC.h"

#include <algorithm>

// Runs one cell of a ribbon gallery: an item when its index is 0 or more, a navigation button when
// it is negative. The cell keeps little itself and asks the owning gallery, m_pOwner, for sizes,
// fallback texts, options and the drawing of its image. Once the cell has its rectangle, the check
// box rectangle is derived from it, and drawing and clicks both read that result. Clicks and
// highlight changes go back to the gallery, while a check mark is also written to the original
// cell and to the galleries sharing the owner's ID.
IMPLEMENT_DYNCREATE(CVizoRibbonPaletteIcon, CVizoRibbonButton)

namespace {

// The menu image ids of the navigation glyphs.
constexpr int kPaletteGlyphScrollUp = 7;
constexpr int kPaletteGlyphScrollDown = 0;
constexpr int kPaletteGlyphMenu = 29;


} // namespace

// The image index starts equal to the item index. SetImageIndex can later part the two, so drawing
// uses m_nImageIndex while notifications use m_nIndex.
CVizoRibbonPaletteIcon::CVizoRibbonPaletteIcon(CVizoRibbonPaletteButton* pOwner, int nIndex)
    : m_nIndex(nIndex), m_nImageIndex(nIndex), m_pOwner(pOwner)
{
    // Dynamic creation passes no owner, so the parent category is then left as the base class set
    // it. CopyFrom supplies the owner later.
    if (pOwner != nullptr)
        m_pParent = pOwner->GetParentCategory();
}

CVizoRibbonPaletteIcon::~CVizoRibbonPaletteIcon() = default;

void CVizoRibbonPaletteIcon::SetEdgeFlags(BOOL bFirstInRow, BOOL bLastInRow, BOOL bFirstRow, BOOL bLastRow)
{
    m_bIsFirstInRow = bFirstInRow;
    m_bIsLastInRow = bLastInRow;
    m_bIsFirstRow = bFirstRow;
    m_bIsLastRow = bLastRow;
}

CWnd* CVizoRibbonPaletteIcon::GetAccHostWnd()
{
    // A cell inside a popup leaves the search for its host window to the base class. Outside a
    // popup it shares the gallery's host.
    if (m_pParentMenu != nullptr)
        return CVizoRibbonButton::GetAccHostWnd();
    return m_pOwner != nullptr ? m_pOwner->GetAccHostWnd() : CVizoRibbonButton::GetAccHostWnd();
}

CString CVizoRibbonPaletteIcon::GetToolTipText() const
{
    return m_pOwner != nullptr ? m_pOwner->GetIconToolTip(this) : CString();
}

CString CVizoRibbonPaletteIcon::GetDescription() const
{
    // An empty string counts as not set, so setting an empty description brings back the gallery's
    // text instead of blanking it. GetText follows the same rule.
    if (!m_strDescription.IsEmpty())
        return m_strDescription;
    return m_pOwner != nullptr ? m_pOwner->GetIconDescription(this) : CString();
}

CString CVizoRibbonPaletteIcon::GetText() const
{
    if (!m_strText.IsEmpty())
        return m_strText;
    return m_pOwner != nullptr ? m_pOwner->GetIconText(this) : CString();
}

// ---------------------------------------------------------------- size

CSize CVizoRibbonPaletteIcon::GetRegularSize(CDC* pDC)
{
    if (m_pOwner == nullptr)
        return CSize(0, 0);
    CSize size = m_pOwner->GetItemSize();
    // With an item size of 48 x 48 and a scaled gap of 8, a cell with normal icons becomes 56 x
    // 56.
    if (!m_pOwner->IsSmallIcons()) {
        const int n = CVizoGlobalUtils::ScaleByDPI(8);
        size.cx += n;
        size.cy += n;
    }
    if (m_pOwner->IsMenuLook() && pDC != nullptr) {
        // In menu look the text sits beside the image, so widths add up while the height is the
        // larger of the two. A 56 x 56 cell with 60 x 16 text and margins of 4 x 3 becomes 56 + 60
        // + 8 = 124 wide and stays 56 high, since 16 + 6 is less.
        const CSize sizeText = m_pOwner->GetIconTextSize(pDC, this);
        size.cx += sizeText.cx + 2 * m_szMargin.cx;
        size.cy = std::max(size.cy, sizeText.cy + 2 * m_szMargin.cy);
    }
    // The same sum is used for the column width in OnDraw. Change both together, or the column
    // eats into the image area.
    if (m_pOwner->HasMenuImageColumn())
        size.cx += CVizoToolBar::GetMenuImageSize().cx + 2 * CVizoVisualManager::GetActive()->GetMenuImageMargin() + 2;
    return size;
}

CSize CVizoRibbonPaletteIcon::GetCompactSize(CDC* pDC) { return GetRegularSize(pDC); }
CSize CVizoRibbonPaletteIcon::GetIntermediateSize(CDC* pDC) { return GetRegularSize(pDC); }

void CVizoRibbonPaletteIcon::OnAfterChangeRect(CDC* pDC)
{
    // The base class goes first; the check box position is then worked out from the cell's current
    // m_rect.
    CVizoRibbonButton::OnAfterChangeRect(pDC);
    RecalcCheckRect();
}

void CVizoRibbonPaletteIcon::RecalcCheckRect()
{
    // Emptied before the tests so that each early return leaves an empty rectangle, which OnDraw
    // and OnClick take to mean that there is no check box.
    m_rectCheck.SetRectEmpty();
    if (m_pOwner == nullptr || !m_pOwner->HasCheckBoxes() || IsNavigationButton() || m_rect.IsRectEmpty())
        return;
    const CSize sizeCheck = CVizoVisualManager::GetActive()->GetCheckBoxSize();
    const int n4 = CVizoGlobalUtils::ScaleByDPI(4);
    // The box is dropped in cells too small for it. With a 13 x 13 box and a scaled gap of 4, a
    // cell needs at least 30 pixels each way.
    if (m_rect.Width() < n4 + 2 * sizeCheck.cx || m_rect.Height() < n4 + 2 * sizeCheck.cy)
        return;
    CRect r = m_rect;
    r.DeflateRect(n4 + 1, n4 + 1);
    // Locations 0 and 1 are on the left, 0 and 2 at the top; any other value means bottom right.
    // The last step moves the box 2 pixels towards its side edge. In a 50 x 50 cell at the origin
    // with a 13 x 13 box and a gap of 4, location 3 gives x = 45 - 13 = 32, moved to 34, and y =
    // 32.
    const int nLoc = m_pOwner->GetCheckBoxLocation();
    const int x = (nLoc == 0 || nLoc == 1) ? r.left : r.right - sizeCheck.cx;
    const int y = (nLoc == 0 || nLoc == 2) ? r.top : r.bottom - sizeCheck.cy;
    m_rectCheck = CRect(CPoint(x, y), sizeCheck);
    m_rectCheck.OffsetRect((nLoc == 0 || nLoc == 1) ? -2 : 2, 0);
}

// ---------------------------------------------------------------- repeat, copies, quick access

BOOL CVizoRibbonPaletteIcon::IsAutoRepeatMode(int& nDelay) const
{
    // Items and the menu button do not repeat, and for them nDelay is left untouched.
    if (!IsScrollUpButton() && !IsScrollDownButton())
        return FALSE;
    nDelay = 100;
    return TRUE;
}

BOOL CVizoRibbonPaletteIcon::OnAutoRepeat()
{
    if (IsDisabled() || m_pOwner == nullptr)
        return FALSE;
    // A repeat goes straight to the gallery, without the OnBeforeClickIcon question that OnClick
    // asks first.
    m_pOwner->OnClickPaletteIcon(this);
    return TRUE;
}

void CVizoRibbonPaletteIcon::CopyFrom(const CVizoBaseRibbonElement& s)
{
    CVizoRibbonButton::CopyFrom(s);
    // The const_cast only satisfies the macro; the source is not changed. A source of another
    // class leaves just the base part copied.
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, const_cast<CVizoBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    m_nIndex = pSrc->m_nIndex;
    m_nImageIndex = pSrc->m_nImageIndex;
    // The copy points at the same gallery as its source. The edge flags and the check box
    // rectangle are not copied, because they depend on where the copy itself is laid out.
    m_pOwner = pSrc->m_pOwner;
    m_nCheckState = pSrc->m_nCheckState;
    m_bIsCheckBoxChecked = pSrc->m_bIsCheckBoxChecked;
    m_strDescription = pSrc->m_strDescription;
}

BOOL CVizoRibbonPaletteIcon::AddToQuickAccessToolbar(CVizoRibbonQuickAccessToolbar& qat)
{
    if (m_pOwner == nullptr)
        return FALSE;
    if (!m_pOwner->IsCustom())
        return m_pOwner->AddToQuickAccessToolbar(qat);
    // For a custom gallery the element added is the one the ribbon bar finds under the same ID,
    // not the gallery itself. No bar or no match gives FALSE.
    CVizoRibbonBar* pBar = m_pOwner->GetParentRibbonBar();
    CVizoBaseRibbonElement* pElem = pBar != nullptr ? pBar->FindByID(m_pOwner->GetID(), FALSE, TRUE) : nullptr;
    return pElem != nullptr && pElem->AddToQuickAccessToolbar(qat);
}

UINT CVizoRibbonPaletteIcon::GetQuickAccessID() const { return m_pOwner != nullptr ? m_pOwner->GetID() : 0; }

BOOL CVizoRibbonPaletteIcon::IgnoresMnemonic() const
{
    return m_pOwner == nullptr || !m_pOwner->AreIconKeyTipsFromText();
}

CRect CVizoRibbonPaletteIcon::GetKeyTipRect(CDC* pDC, BOOL /*bIsMenu*/)
{
    if (m_strKeys.IsEmpty() || m_rect.IsRectEmpty() || pDC == nullptr)
        return CRect();
    const CSize size = GetKeyTipSize(pDC);
    // The tip starts half its own height in from the left edge, with its top at the middle of the
    // cell. For a cell from (100, 20) to (150, 60) and a tip 16 high, that is (108, 40).
    CRect rect(CPoint(m_rect.left + size.cy / 2, m_rect.CenterPoint().y), size);
    if (m_pParentMenu == nullptr && m_pOwner != nullptr && m_pOwner->IsButtonMode())
        rect.OffsetRect(0, m_pOwner->m_rect.Height());
    return rect;
}

// ---------------------------------------------------------------- accessibility

BOOL CVizoRibbonPaletteIcon::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    // This calls CVizoBaseRibbonElement directly and so passes over any version in
    // CVizoRibbonButton.
    if (!CVizoBaseRibbonElement::FillAccData(pHostWnd, data))
        return FALSE;
    // Must be tested before IsNavigationButton, which is also true for the menu button's index of
    // -3.
    if (IsMenuButton()) {
        data.m_nAccState = STATE_SYSTEM_HASPOPUP;
        data.m_nAccRole = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
        data.m_strAccDefAction = L"Open";
        if (m_pOwner != nullptr && m_pOwner->GetGalleryPopup() != nullptr) {
            data.m_nAccState |= STATE_SYSTEM_PRESSED;
            data.m_strAccDefAction = L"Close";
        }
        data.m_strAccName = m_pOwner != nullptr ? m_pOwner->GetText() : CString();
        data.m_strAccValue = GetToolTipText();
        return TRUE;
    }
    if (IsNavigationButton()) {
        CString strName;
        {
            CVizoLocalResource localRes;
            strName.LoadString(IsScrollUpButton() ? IDS_VIZO_RIBBON_GALLERY_ROW_UP : IDS_VIZO_RIBBON_GALLERY_ROW_DOWN);
        }
        data.m_strAccName = strName;
        data.m_strAccValue = GetToolTipText();
        return TRUE;
    }
    data.m_nAccState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (m_bIsHighlighted)
        data.m_nAccState |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    // Both a selected item and a ticked check box are reported as checked.
    if (m_nCheckState != 0 || m_bIsCheckBoxChecked)
        data.m_nAccState |= STATE_SYSTEM_CHECKED;
    if (m_rect.IsRectEmpty())
        data.m_nAccState |= STATE_SYSTEM_INVISIBLE;
    data.m_strAccName = GetToolTipText();
    data.m_nAccRole = ROLE_SYSTEM_LISTITEM;
    data.m_strAccDefAction = L"DoubleClick";
    return TRUE;
}

// ---------------------------------------------------------------- drawing

void CVizoRibbonPaletteIcon::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty() || m_pOwner == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (IsNavigationButton()) {
        pVM->OnDrawRibbonPaletteIcon(pDC, this);
        const int nGlyph = IsScrollUpButton() ? kPaletteGlyphScrollUp
                                              : (IsScrollDownButton() ? kPaletteGlyphScrollDown : kPaletteGlyphMenu);
        CRect rectGlyph = m_rect;
        if (IsMenuButton()) {
            // The glyph's rectangle is cut to a strip at the top of a tall menu button. With
            // images 16 high, a button 40 high gets an 18 pixel strip.
            const int cy = CVizoMenuImages::GetImageSize().cy + 2;
            if (rectGlyph.Height() > cy)
                rectGlyph.bottom = rectGlyph.top + cy;
        }
        pVM->OnDrawRibbonPaletteIconGlyph(pDC, m_pOwner, nGlyph, rectGlyph);
        return;
    }

    CVizoRibbonPaletteButton* pOwner = m_pOwner;
    int nColumn = 0;
    if (pOwner->HasMenuImageColumn() && pOwner->IsMenuLook() && m_pParentMenu != nullptr) {
        // The undoubled gutter of the menu bar.
        if (m_pParentMenu->HasGutter())
            nColumn = CVizoToolBar::GetMenuImageSize().cx + 2 + 2 * pVM->GetMenuImageMargin();
        if (nColumn < 1)
            nColumn = 0;
    }
    // Navigation buttons have been drawn by now, so a disabled gallery that hides its items still
    // shows them.
    if (pOwner->IsDisabled() && !pOwner->IsDrawDisabledItems())
        return;

    COLORREF clrText = static_cast<COLORREF>(-1);
    BOOL bBorderDrawn = FALSE;
    const BOOL bFramed = !pOwner->IsOwnerDraw() || pOwner->IsDefaultButtonStyle();
    if (bFramed) {
        // m_nCheckState is changed for a while so that the background and border calls see the
        // wanted look, and is put back after them. A return added in between would lose the
        // selection.
        const int nSavedCheck = m_nCheckState;
        const BOOL bCheckedLook = m_nCheckState != 0 && !m_bIsDisabled && nColumn == 0 &&
                                  (pOwner->IsFocused() || pOwner->IsShowSelection());
        m_nCheckState = bCheckedLook ? 1 : 0;
        if (bCheckedLook && pOwner->IsMenuLook() && pOwner->IsHighlightImageOnly()) {
            // The whole row is filled unchecked first, which also yields the text colour. Then
            // m_rect is narrowed to the image part and filled as checked. With items 32 wide and a
            // scaled margin of 4 that part is 32 + 2 + 8 = 42 wide. m_rect has to be restored,
            // since the rest of the method reads it.
            m_nCheckState = 0;
            clrText = OnFillBackground(pDC);
            m_nCheckState = 1;
            const CRect rectSaved = m_rect;
            m_rect.right = m_rect.left + pOwner->GetItemSize().cx + 2 + 2 * CVizoGlobalUtils::ScaleByDPI(m_szMargin.cx);
            OnFillBackground(pDC);
            if (!m_bIsHighlighted)
                OnDrawBorder(pDC);
            m_rect = rectSaved;
            bBorderDrawn = TRUE;
        } else {
            clrText = OnFillBackground(pDC);
        }
        m_nCheckState = nSavedCheck;
    }

    CRect rectImage = m_rect;
    if (!m_rectCheck.IsRectEmpty() && !pOwner->IsCheckBoxOverlapImage()) {
        const int nLoc = pOwner->GetCheckBoxLocation();
        if (nLoc == 0 || nLoc == 1)
            rectImage.left += m_rectCheck.Width();
        else
            rectImage.right -= m_rectCheck.Width();
    }
    if (nColumn > 0) {
        CRect rectColumn(m_rect.left, m_rect.top, m_rect.left + nColumn, m_rect.bottom);
        // With a menu column the selection appears as a framed check mark here, which is why the
        // checked background above requires nColumn to be 0.
        if (m_nCheckState != 0) {
            CRect rectFrame = rectColumn;
            rectFrame.DeflateRect(CVizoGlobalUtils::ScaleByDPI(2), CVizoGlobalUtils::ScaleByDPI(2));
            pVM->OnDrawRibbonButtonImageFrame(pDC, this, rectFrame);
            CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdCheck, rectFrame);
        }
        rectImage.left = rectColumn.right;
    }

    pOwner->OnDrawPaletteIcon(pDC, rectImage, m_nImageIndex, this, clrText);

    // Drawn after the image so that the box stays visible when it may overlap the image.
    if (!m_rectCheck.IsRectEmpty())
        pVM->OnDrawCheckBox(pDC, m_rectCheck, m_bIsCheckBoxChecked ? 1 : 0, FALSE, FALSE, !pOwner->IsDisabled());

    if (pOwner->HasItemLabels() && !pOwner->IsOwnerDraw()) {
        const CString strLabel = GetText();
        if (!strLabel.IsEmpty()) {
            CRect rectLabel = rectImage;
            rectLabel.right = std::min(rectLabel.right, m_rect.right);
            rectLabel.DeflateRect(CVizoGlobalUtils::ScaleByDPI(4), CVizoGlobalUtils::ScaleByDPI(4));
            UINT uiFormat = DT_SINGLELINE | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
            // Location 1 centres the label vertically, 2 puts it at the bottom and other values
            // leave it at the top. With the label area ending at 96 and text 14 high, location 2
            // starts at 81.
            if (pOwner->GetItemLabelLocation() == 1)
                uiFormat |= DT_VCENTER;
            else if (pOwner->GetItemLabelLocation() == 2)
                rectLabel.top = rectLabel.bottom - pDC->GetTextExtent(strLabel).cy - 1;
            const COLORREF clrLabel = pOwner->GetItemLabelColor() != static_cast<COLORREF>(-1) ? pOwner->GetItemLabelColor()
                                                                                                : clrText;
            // The value -1 stands for no colour: the device context then keeps its text colour and
            // nothing is restored.
            COLORREF clrOld = static_cast<COLORREF>(-1);
            if (clrLabel != static_cast<COLORREF>(-1))
                clrOld = pDC->SetTextColor(clrLabel);
            DoDrawText(pDC, strLabel, rectLabel, uiFormat);
            if (clrOld != static_cast<COLORREF>(-1))
                pDC->SetTextColor(clrOld);
        }
    }

    // The border comes last, on top of the content. An owner-drawn gallery without the default
    // button style gets one only if it has images.
    if (!bBorderDrawn && (bFramed || pOwner->GetImages()->GetCount() > 0))
        OnDrawBorder(pDC);
}

// ---------------------------------------------------------------- input

void CVizoRibbonPaletteIcon::OnLButtonDown(CPoint point)
{
    // The menu button acts on the press, not on the click. Its pressed and highlighted looks are
    // cleared and repainted before the popup opens, and the base class does not see the press.
    if (IsMenuButton() && m_pOwner != nullptr) {
        m_bIsPressed = FALSE;
        m_bIsHighlighted = FALSE;
        Redraw();
        m_pOwner->OnShowPopupMenu();
        return;
    }
    CVizoRibbonButton::OnLButtonDown(point);
}

void CVizoRibbonPaletteIcon::OnClick(CPoint point)
{
    if (m_pOwner == nullptr)
        return;
    if (!m_pOwner->OnBeforeClickIcon(this, point))
        return;
    // A cell that has an original reports the click in the original's name. A null or differently
    // typed original falls back to this cell.
    CVizoRibbonPaletteIcon* pTarget = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, m_pOriginal);
    if (pTarget == nullptr)
        pTarget = this;
    // A click on the box only toggles it and does not count as choosing the item.
    if (!m_rectCheck.IsRectEmpty() && m_rectCheck.PtInRect(point)) {
        SetCheck(!m_bIsCheckBoxChecked, TRUE);
        m_pOwner->OnIconCheck(pTarget);
        return;
    }
    m_pOwner->OnClickPaletteIcon(pTarget);
    if (IsNavigationButton())
        return;
    CVizoRibbonPanelMenuBar* pMenuBar = m_pParentMenu != nullptr ? m_pParentMenu : m_pOwner->GetParentMenuBar();
    // Outside a menu the gallery sends the command itself. Otherwise the menu bar receives the
    // gallery, not this cell, as the clicked element; that call stays last, and nothing of the
    // cell is used after it.
    if (pMenuBar == nullptr) {
        m_pOwner->NotifyCommand(FALSE);
        return;
    }
    if (m_pOwner->GetPaletteID() != 0)
        m_pOwner->SetNotifyPaletteID(TRUE);
    m_pOwner->m_bIsFocused = FALSE;
    m_pOwner->OnSetFocus(FALSE);
    pMenuBar->OnClickElement(m_pOwner, point);
}

BOOL CVizoRibbonPaletteIcon::OnProcessKey(UINT nChar)
{
    if (nChar == VK_SPACE && m_pOwner != nullptr && m_pOwner->HasCheckBoxes() && !IsNavigationButton()) {
        SetCheck(!m_bIsCheckBoxChecked, TRUE);
        return TRUE;
    }
    return CVizoRibbonButton::OnProcessKey(nChar);
}

void CVizoRibbonPaletteIcon::OnHighlight(BOOL bHighlight)
{
    CVizoRibbonButton::OnHighlight(bHighlight);
    if (m_pOwner == nullptr || IsNavigationButton())
        return;
    if (!bHighlight) {
        // Moving straight onto another item reports only that item.
        CPoint pt;
        ::GetCursorPos(&pt);
        // On leaving, the cursor position decides whether -1 is reported. Going from item 3 to
        // item 4 sends no -1 for item 3, as item 4 reports its own index. Going to a navigation
        // button or off the gallery sends -1.
        CVizoBaseRibbonElement* pHit = nullptr;
        CWnd* pHost = GetAccHostWnd();
        if (pHost != nullptr && pHost->GetSafeHwnd() != nullptr) {
            pHost->ScreenToClient(&pt);
            // The point is in the host window's coordinates, so in a popup the popup's panel is
            // searched and otherwise the gallery.
            if (m_pParentMenu != nullptr && m_pParentMenu->GetPanel() != nullptr)
                pHit = m_pParentMenu->GetPanel()->HitTest(pt);
            else
                pHit = m_pOwner->HitTest(pt);
        }
        auto* pOther = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, pHit);
        if (pOther != nullptr && pOther != this && !pOther->IsNavigationButton())
            return;
    }
    m_pOwner->NotifyHighlightListItem(bHighlight ? m_nIndex : -1);
}

void CVizoRibbonPaletteIcon::SetCheck(BOOL bCheck, BOOL bRedraw)
{
    m_bIsCheckBoxChecked = bCheck;
    if (auto* pOrig = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, m_pOriginal))
        pOrig->m_bIsCheckBoxChecked = bCheck;
    if (bRedraw)
        Redraw();
    // m_bPropagating marks a gallery that is being updated from another one. Without this stop,
    // two galleries with the same ID could keep setting each other without end.
    if (m_pOwner == nullptr || m_pOwner->m_bPropagating || IsNavigationButton())
        return;
    // The same item of every same-id gallery follows.
    int nPosition = -1;
    // Galleries are matched by position in the item list. A cell in a popup may not be in that
    // list itself, so its original counts as a match too. A null icon marks the end of the list.
    for (int i = 0;; ++i) {
        CVizoRibbonPaletteIcon* p = m_pOwner->GetItemIcon(i);
        if (p == nullptr)
            break;
        if (p == this || p == m_pOriginal) {
            nPosition = i;
            break;
        }
    }
    if (nPosition < 0)
        return;
    for (CVizoRibbonPaletteButton* pOther : m_pOwner->GetSameIDGalleries()) {
        pOther->m_bPropagating = TRUE;
        // A gallery with fewer items has no icon at this position and keeps its checks, though it
        // is still redrawn.
        if (CVizoRibbonPaletteIcon* p = pOther->GetItemIcon(nPosition))
            p->SetCheck(bCheck, TRUE);
        pOther->m_bPropagating = FALSE;
        pOther->Redraw();
        if (pOther->GetHostWnd() != nullptr && pOther->GetHostWnd()->GetSafeHwnd() != nullptr)
            pOther->GetHostWnd()->RedrawWindow();
    }
}
