/*
 * Keeps a grid cell's colour, turns it into text and back, and runs the ways of editing it. Typing
 * and picking both end in SetColor: OnEdit opens a masked editor whose text OnUpdateValue parses,
 * and OnButtonClick opens a popup that answers through CVizoGridCtrl::UpdateColorItem and then
 * CloseColorPopup. The popup is given the grid but not the item, so those grid methods look for
 * the colour item in the current cell. m_pPopup doubles as the flag that a popup is open, and is
 * cleared before the item itself closes the popup.
 */
#include "VizoGridColorItem.h"

#include "VizoGridColorPopup.h"
#include "VizoGridCtrl.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMaskedEdit.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

IMPLEMENT_SERIAL(CVizoGridColorItem, CVizoGridItem, VERSIONABLE_SCHEMA | 1)

CVizoGridColorItem::CVizoGridColorItem(COLORREF clr, DWORD_PTR dwData) : CVizoGridItem(COleVariant(static_cast<LONG>(-1)), dwData)
{
    m_dwFlags = FlagVCenter | FlagDropDown;
    SetColor(clr);
}

CVizoGridColorItem::~CVizoGridColorItem()
{
    // m_pPopup is cleared before Abandon, so that nothing reached while the popup's window closes
    // finds it still open. A normal close would not do here, because the grid would call back into
    // an item that is being destroyed.
    if (CVizoGridColorPopup* pPopup = m_pPopup) {
        m_pPopup = nullptr;
        pPopup->Abandon();
    }
}

COLORREF CVizoGridColorItem::GetAutomaticColor() const
{
    return m_clrAutoColor != static_cast<COLORREF>(-1) ? m_clrAutoColor : VIZOGetGlobalData().m_clrWindowText;
}

void CVizoGridColorItem::SetColor(COLORREF clr)
{
    m_clrColor = clr;
    // A value that is already VT_BOOL keeps its type and records only whether the colour is
    // non-zero, so black gives VARIANT_FALSE and -1 gives VARIANT_TRUE. Otherwise the value
    // becomes a VT_I4 holding the COLORREF.
    if (m_value.Type() == VT_BOOL) {
        m_value.Edit().boolVal = clr != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        m_value.Clear();
        VARIANT& var = m_value.Edit();
        var.vt = VT_I4;
        var.lVal = static_cast<LONG>(clr);
    }
    m_bLabelDirty = TRUE;
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (pGrid && pGrid->GetSafeHwnd() && !GetRect().IsRectEmpty()) {
        CRect r = GetRect();
        r.DeflateRect(0, 1);
        pGrid->InvalidateRect(r);
        pGrid->UpdateWindow();
    }
    if (CWnd* pEdit = GetInPlaceWnd(); pEdit && pEdit->GetSafeHwnd())
        pEdit->SetWindowText(GetLabel());
}

CString CVizoGridColorItem::FormatItem()
{
    if (m_clrColor == static_cast<COLORREF>(-1))
        return m_bShowAutoText ? m_strAutoColor : CString();
    // Six digits and the terminator take 7 of the 8 places. Red comes first, unlike in the
    // COLORREF's own number: RGB(255, 128, 0) is 0x000080FF but reads ff8000.
    wchar_t sz[8];
    std::swprintf(sz, 8, L"%02x%02x%02x", GetRValue(m_clrColor), GetGValue(m_clrColor), GetBValue(m_clrColor));
    return CString(sz);
}

// ---- editing ----

BOOL CVizoGridColorItem::OnEdit(LPPOINT)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return FALSE;
    // QueryGridOptionB only moves the begin-edit notification: it goes out either before the
    // editor is created or at the end, once m_bInEdit is set.
    if (pGrid->QueryGridOptionB())
        NotifyBeginEdit();
    CRect rectEdit, rectSpin;
    AdjustInPlaceEditRect(rectEdit, rectSpin);
    auto* pEdit = new CVizoMaskEdit;
    DWORD dwStyle = WS_CHILD | WS_VISIBLE;
    if (!IsEditable())
        dwStyle |= ES_READONLY;
    if (!pEdit->Create(dwStyle, rectEdit, pGrid, CVizoGridCtrl::kInPlaceEditId)) {
        delete pEdit;
        return FALSE;
    }
    pEdit->EnableMask(L"AAAAAA", L"______", L' ');
    pEdit->SetValidChars(L"01234567890ABCDEFabcdef");
    pEdit->SetPrompt(m_strAutoColor, static_cast<COLORREF>(-1), TRUE);
    GetExtra().pWndInPlace = pEdit;
    pEdit->SetWindowText(FormatItem());
    SetEditFont();
    pEdit->SetFocus();
    m_bInEdit = TRUE;
    if (!pGrid->QueryGridOptionB())
        NotifyBeginEdit();
    return TRUE;
}

// The box is what remains of the cell between the colour square and the drop-down button. For a
// cell starting at 100 and 20 high, with a scaled margin of 3 and an edit offset of 1, the left
// edge is 100 + 3 + 20 - 1 = 122.
void CVizoGridColorItem::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin)
{
    rectSpin.SetRectEmpty();
    rectEdit = GetRect();
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return;
    rectEdit.right = std::min<int>(rectEdit.right, pGrid->GetListRect().right);
    rectEdit.DeflateRect(0, CVizoGlobalUtils::ScaleByDPI(pGrid->GetTextVertMargin()));
    // After the square (as wide as the cell is high).
    rectEdit.left += CVizoGlobalUtils::ScaleByDPI(pGrid->GetLeftMargin()) + GetRect().Height() - pGrid->GetEditLeftOffset();
    const DWORD dwAlign = m_dwFlags & 0x70;
    if (dwAlign == 0 || dwAlign == FlagVCenter)
        rectEdit.top += pGrid->GetEditTopOffset();
    else if (dwAlign == FlagVBottom)
        rectEdit.top += 2 * pGrid->GetEditTopOffset();
    AdjustButtonRect();
    const CRect rectButton = GetButtonRect();
    if (!rectButton.IsRectEmpty())
        rectEdit.right = rectButton.left - 1;
    // A column too narrow for the square and the button would give a negative width; this makes it
    // zero.
    if (rectEdit.right < rectEdit.left)
        rectEdit.right = rectEdit.left;
}

BOOL CVizoGridColorItem::OnUpdateValue()
{
    CWnd* pEdit = GetInPlaceWnd();
    if (!pEdit || !pEdit->GetSafeHwnd())
        return TRUE;
    CString strText;
    pEdit->GetWindowText(strText);
    unsigned r = 0, g = 0, b = 0;
    const int nFields = std::swscanf(strText.GetString(), L"%2x%2x%2x", &r, &g, &b);
    // Fewer than three fields mean automatic, so an emptied editor gives -1 and so does ff80.
    // ff800 still gives three fields, the last being a single 0.
    const COLORREF clr = nFields < 3 ? static_cast<COLORREF>(-1) : RGB(r, g, b);
    // Without the end-edit flag the text is parsed but the cell keeps its colour.
    if (GetGridEndEditUpdateFlag()) {
        const COLORREF clrOld = m_clrColor;
        SetColor(clr);
        if (clr != clrOld)
            NotifyChanged();
    }
    return TRUE;
}

void CVizoGridColorItem::OnButtonClick(CPoint)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid || !pGrid->GetSafeHwnd() || m_pPopup)
        return;
    m_bButtonPressed = TRUE;
    Redraw();
    VIZO_GRID_COLOR_POPUP_PARAMS params;
    params.pGrid = pGrid;
    params.arColors = m_arColors;
    params.clrCurrent = m_clrColor;
    params.nColumns = m_nColumnsNumber;
    params.clrAutomatic = GetAutomaticColor();
    params.strAutoText = m_strAutoColor;
    params.strOtherText = m_strOtherColor;
    CPoint pt(GetRect().left + 1, GetRect().bottom + 1);
    pGrid->ClientToScreen(&pt);
    params.ptScreen = pt;
    m_pPopup = VizoCreateGridColorPopup(params);
    if (m_pPopup && m_pPopup->GetSafeHwnd()) {
        // The palette is shown without activation and takes the mouse capture only on WM_SETFOCUS,
        // so a click outside can close it only after this call.
        m_pPopup->SetFocus();
    } else {
        m_pPopup = nullptr;
        m_bButtonPressed = FALSE;
        Redraw();
    }
}

void CVizoGridColorItem::OnPopupClosed()
{
    m_pPopup = nullptr;
    m_bButtonPressed = FALSE;
    Redraw();
    if (CWnd* pEdit = GetInPlaceWnd(); pEdit && pEdit->GetSafeHwnd())
        pEdit->SetFocus();
}

void CVizoGridColorItem::DestroyInPlaceControls()
{
    // An edit that ends closes its popup, without a word to the grid.
    if (CVizoGridColorPopup* pPopup = m_pPopup) {
        m_pPopup = nullptr;
        m_bButtonPressed = FALSE;
        pPopup->Abandon();
    }
    CVizoGridItem::DestroyInPlaceControls();
}

BOOL CVizoGridColorItem::IsValueChanged(const CVizoGridItem*) const
{
    return m_pPopup ? m_pPopup->GetColor() != m_clrColor : TRUE;
}

CRect CVizoGridColorItem::GetAccRect() const
{
    CRect r = GetRect();
    r.left = std::min<int>(r.right, r.left + r.Height());
    return r;
}

// ---- the grid's side of the popup ----

void CVizoGridCtrl::CloseColorPopup()
{
    if (auto* pItem = DYNAMIC_DOWNCAST(CVizoGridColorItem, GetCurrentItem()))
        pItem->OnPopupClosed();
}

void CVizoGridCtrl::UpdateColorItem(COLORREF color)
{
    auto* pItem = DYNAMIC_DOWNCAST(CVizoGridColorItem, GetCurrentItem());
    if (!pItem)
        return;
    // Compared before SetColor overwrites the old colour.
    const BOOL bChanged = pItem->GetColor() != color;
    pItem->SetColor(color);
    if (bChanged) {
        if (CVizoGridRow* pRow = m_pSelRow)
            pRow->OnItemChanged(pItem, pItem->GetParentRow() ? pItem->GetParentRow()->GetRowId() : -1,
                                pItem->GetColumnId());
        pItem->SetLabelText(pItem->FormatItem());
        pItem->m_bLabelDirty = FALSE;
    }
    if (pItem->GetInPlaceWnd())
        pItem->OnUpdateValue();
}

BOOL CVizoGridCtrl::ForwardToColorItem(CDC* pDC, CRect rect, COLORREF color, BOOL bAutomatic, BOOL bFirst, BOOL bSecond)
{
    auto* pItem = DYNAMIC_DOWNCAST(CVizoGridColorItem, GetCurrentItem());
    return pItem ? pItem->OnDrawColorBox(pDC, rect, color, bAutomatic, bFirst, bSecond) : FALSE;
}
