// The item and row side of in-place editing: opening the editor (with its
// combo and spin) over a cell, typing into it, storing its text back into
// the value, option cycling, the list button, and closing it again.
#include "VizoGridCtrl.h"

#include "VizoComboBox.h"
#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMaskedEdit.h"
#include "VizoSpinButtonCtrl.h"

#include "DC.h"
#include "ImageList.h"

#include <algorithm>
#include <cwctype>

namespace {

// Numbers and texts: the types whose editor takes typed characters.
bool IsTextualType(VARTYPE vt)
{
    // By the numeric order of the VARTYPE constants, the first range covers VT_I2, VT_I4, VT_R4
    // and VT_R8, and the last runs from VT_UI1 to VT_UINT with the 64-bit integers in between.
    // VT_CY, VT_DATE, VT_BOOL and VT_I1 lie outside both, so PushChar does not type into them.
    return (vt >= VT_I2 && vt <= VT_R8) || vt == VT_BSTR || (vt >= VT_UI1 && vt <= VT_UINT);
}

// Destroys an in-place window and frees its object.
void DestroyControl(CWnd*& pWnd)
{
    CWnd* p = pWnd;
    // The caller's pointer is emptied first, because DestroyWindow sends messages synchronously
    // and a handler that looks the control up again must find null, not a dying window.
    pWnd = nullptr;
    if (!p)
        return;
    if (p->GetSafeHwnd())
        p->DestroyWindow();
    delete p;
}

} // namespace

// ---- items: opening ----

BOOL CVizoGridItem::OnEdit(LPPOINT)
{
    // Order matters from here on: the rectangles come first, then the editor, then the combo and
    // spin placed against it. A FALSE return means that no editor was opened.
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid || !m_bEditable)
        return FALSE;
    // 2. A read-only item without a list opens for no typed character.
    if (m_bReadOnlyEditor && !(m_dwFlags & FlagDropDown) && GetOptionCount() == 0 &&
        (pGrid->GetBeginEditReason() & 0x20000))
        return FALSE;
    // 3.
    if (pGrid->QueryGridOptionB())
        NotifyBeginEdit();
    // 4.
    CRect rectEdit, rectSpin;
    AdjustInPlaceEditRect(rectEdit, rectSpin);
    BOOL bDefaultFormat = FALSE;
    CWnd* pEdit = CreateInPlaceEdit(rectEdit, bDefaultFormat);
    // The pointer is stored before the hook runs and before the later steps, since
    // CreateSpinControl and SetEditFont fetch the editor from the item and do not take it as an
    // argument.
    if (pEdit)
        GetExtra().pWndInPlace = pEdit;
    // The hook is called even when creation failed, so it has to accept a null editor.
    pGrid->OnGridHookT(this, pEdit);
    if (!pEdit)
        return FALSE;
    // 5. The touch gesture configuration has no counterpart here (no touch).
    // 6. The editor keeps the edit's own text limit, so a huge paste is cut
    // as every edit cuts it; a longer cell text still opens whole.
    if (bDefaultFormat)
        pEdit->SetWindowText(FormatItem());
    // 7. The list.
    if (m_dwFlags & FlagDropDown) {
        CRect rectCombo = GetMergedCells() ? GetMergedRect() : GetRect();
        // The combo lines up with the editor, 4 pixels to its left, and not with the cell, so an
        // image or margin shifts both together.
        rectCombo.left = rectEdit.left - 4;
        if (CWnd* pCombo = CreateCombo(pGrid, rectCombo)) {
            GetExtra().pWndCombo = pCombo;
            // The font goes in before the window is measured, because the closed height of a combo
            // follows its font.
            SetComboFont();
            CRect rc;
            pCombo->GetWindowRect(rc);
            pGrid->ScreenToClient(rc);
            // Moves the closed combo so that its lower edge lies one pixel below the item's and
            // the list drops from there. With an item 20 high and a combo 24 high, the top moves
            // by 20 - 24 + 1 = -3, and the bottom ends at -3 + 24 = 21.
            pCombo->SetWindowPos(nullptr, rc.left, rc.top + (GetRect().Height() - rc.Height()) + 1, -1, -1,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            // A boolean item lists the grid's true and false texts, data 1 and 0.
            const BOOL bBool = m_value.Type() == VT_BOOL && (!ExtraPtr() || ExtraPtr()->arOptions.empty());
            for (int i = 0; i < GetOptionCount(); ++i)
                AddComboItem(i, GetOption(i), bBool ? (i == 0 ? 1 : 0) : GetOptionData(i));
        }
    }
    // 8.
    if ((m_dwFlags & FlagSpin) && !rectSpin.IsRectEmpty())
        if (CWnd* pSpin = CreateSpinControl(rectSpin))
            GetExtra().pWndSpin = pSpin;
    // 9-11.
    SetEditFont();
    pEdit->SetFocus();
    // The flag is raised once the editor exists and has the focus. Under option B the begin notice
    // has already gone out before any window was created; otherwise it follows here, when the
    // editor can be reached.
    m_bInEdit = TRUE;
    if (!pGrid->QueryGridOptionB())
        NotifyBeginEdit();
    return TRUE;
}

// Works inwards from the cell to the text area, then cuts the button and the spin off the right
// side. An empty rectSpin on return tells OnEdit to create no spin. Without a grid, rectEdit is
// simply the item's rectangle.
void CVizoGridItem::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin)
{
    rectSpin.SetRectEmpty();
    CVizoGridCtrl* pGrid = GetOwnerList();
    rectEdit = GetRect();
    if (!pGrid)
        return;
    const CRect rectList = pGrid->GetListRect();
    // 1.
    if (GetMergedCells()) {
        rectEdit = GetMergedRect();
        // A merged area can reach beyond the visible list, so it is clipped vertically as well; a
        // single cell is clipped just at the left and right.
        rectEdit.top = std::max<int>(rectEdit.top, rectList.top);
        rectEdit.bottom = std::min<int>(rectEdit.bottom, rectList.bottom);
    }
    rectEdit.left = std::max<int>(rectEdit.left, rectList.left);
    rectEdit.right = std::min<int>(rectEdit.right, rectList.right);
    // 2-3.
    rectEdit.DeflateRect(0, CVizoGlobalUtils::ScaleByDPI(pGrid->GetTextVertMargin()));
    const int nLeftMargin = CVizoGlobalUtils::ScaleByDPI(pGrid->GetLeftMargin());
    CImageList* pImages = pGrid->GetImageList();
    if (m_nImage >= 0 && pImages && pImages->GetSafeHandle()) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(pImages->GetSafeHandle(), &cx, &cy);
        rectEdit.left += cx;
    }
    // The edit's own inner offset is taken off the margin so that the text does not jump when the
    // editor opens. With a scaled margin of 6 and an offset of 2, the left edge moves by 4.
    rectEdit.left += nLeftMargin - pGrid->GetEditLeftOffset();
    // 4.
    if (!(m_dwFlags & FlagMultiLine)) {
        // The top offset is applied twice for bottom alignment, once for centred text and not at
        // all for top alignment. Multi-line editors keep the full height.
        if (m_dwFlags & FlagVBottom)
            rectEdit.top += 2 * pGrid->GetEditTopOffset();
        else if (!(m_dwFlags & FlagVTop))
            rectEdit.top += pGrid->GetEditTopOffset();
    }
    // 5.
    if (HasButton()) {
        // The button rectangle is recomputed before it is read, since the editor has to end one
        // pixel short of it.
        AdjustButtonRect();
        const CRect rectButton = GetButtonRect();
        if (!rectButton.IsRectEmpty())
            rectEdit.right = rectButton.left - 1;
    } else {
        rectEdit.right += pGrid->GetEditRightOffset() - nLeftMargin;
    }
    // 6.
    if (m_dwFlags & FlagSpin) {
        // The spin is as wide as a button and takes its space from the editor. With rectEdit.right
        // at 100 and a button width of 16, the spin spans 84 to 100 and the editor then ends at
        // 84.
        rectSpin = GetRect();
        rectSpin.right = rectEdit.right;
        rectSpin.left = rectSpin.right - GetButtonWidth();
        rectSpin.top += 1;
        rectEdit.right = rectSpin.left;
        rectSpin.DeflateRect(0, 1);
    }
}

// Supplies the editor for items without mask, template or valid characters. CreateInPlaceEdit
// casts the result to CEdit and deletes it if the window cannot be created, so it must be a heap
// object derived from CEdit.
CWnd* CVizoGridItem::NewInPlaceEdit()
{
    return new CVizoEdit;
}

// Returns a new editor that the caller stores and owns, or null. bDefaultFormat is set on success
// alone and asks OnEdit to fill in the formatted value.
CWnd* CVizoGridItem::CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return nullptr;
    // 1. An item without a value becomes a string item.
    if (m_value.Type() == VT_EMPTY &&
        !pGrid->InitEmptyItemValue(m_pRow ? m_pRow->GetRowId() : -1, m_nColumn, this))
        return nullptr;
    // 2-3.
    const CString strMask = GetEditMask(), strTemplate = GetEditTemplate(), strValid = GetValidChars();
    // Any one of the three strings is enough to choose the masked edit, but the mask itself is
    // switched on further down only when mask and template are both present.
    const BOOL bMasked = !strMask.IsEmpty() || !strTemplate.IsEmpty() || !strValid.IsEmpty();
    CWnd* pEdit = bMasked ? new CVizoMaskEdit : NewInPlaceEdit();
    // 4.
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | ES_AUTOVSCROLL;
    if (m_dwFlags & FlagMultiLine)
        dwStyle |= ES_MULTILINE;
    // An edit control wraps lines only without ES_AUTOHSCROLL, so the style is left out just for
    // multi-line items with word wrap. Word wrap on a single-line item has no effect.
    if (!((m_dwFlags & FlagMultiLine) && (m_dwFlags & FlagWordWrap)))
        dwStyle |= ES_AUTOHSCROLL;
    if (!IsEnabledHook() || !m_bEditable || m_bReadOnlyEditor)
        dwStyle |= ES_READONLY;
    const int nAlign = GetAlign();
    // The centre bit is tested first and wins when both bits are set; with neither, the text stays
    // left-aligned.
    if (nAlign & 0x2)
        dwStyle |= ES_CENTER;
    else if (nAlign & 0x1)
        dwStyle |= ES_RIGHT;
    // 5.
    CEdit* pCtrl = static_cast<CEdit*>(pEdit);
    if (!pCtrl->Create(dwStyle, rectEdit, pGrid, CVizoGridCtrl::kInPlaceEditId)) {
        // No window exists at this point, so deleting the object is all the cleanup needed.
        delete pEdit;
        return nullptr;
    }
    if (bMasked) {
        auto* pMask = static_cast<CVizoMaskEdit*>(pEdit);
        if (!strMask.IsEmpty() && !strTemplate.IsEmpty())
            pMask->EnableMask(strMask, strTemplate, L' ');
        if (!strValid.IsEmpty())
            pMask->SetValidChars(strValid);
        // The window text carries the template's literals both ways.
        pMask->EnableGetMaskedCharsOnly(FALSE);
        pMask->EnableSetMaskedCharsOnly(FALSE);
    }
    if (m_bReadOnlyEditor)
        pCtrl->SetReadOnly(TRUE);
    // 6.
    bDefaultFormat = TRUE;
    return pEdit;
}

// The rectangle's height is that of the dropped list, not of the closed box, as combo boxes expect
// at creation. The width grows to the drop-down minimum if the cell is narrower.
CWnd* CVizoGridItem::CreateCombo(CWnd* pWndParent, CRect rect)
{
    rect.right = std::max<int>(rect.right, rect.left + GetDropDownMinWidth());
    rect.bottom = rect.top + GetDropDownHeight();
    CVizoGridCtrl* pGrid = GetOwnerList();
    // WS_VISIBLE is left out on purpose of the style: opening the editor creates the combo, and
    // OnButtonClick later drops its list.
    DWORD dwStyle = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST;
    const BOOL bVM = pGrid && pGrid->IsVisualManagerMode();
    if (bVM)
        dwStyle |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    auto* pCombo = new CVizoComboBox;
    if (bVM)
        pCombo->m_bVisualManagerStyle = TRUE;
    if (!pCombo->Create(dwStyle, rect, pWndParent, CVizoGridCtrl::kInPlaceComboId)) {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

// Appends the text and returns the combo's own index, or a negative value on failure. The first
// argument is ignored; as the combo is created without CBS_SORT, entries keep the order of the
// calls. Data of 0 is not sent because a new entry already holds 0.
int CVizoGridItem::AddComboItem(int, const CString& strText, DWORD_PTR dwData)
{
    CWnd* pCombo = GetComboWnd();
    if (!pCombo)
        return -1;
    const int nIndex = static_cast<int>(pCombo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strText.GetString())));
    if (nIndex >= 0 && dwData != 0)
        pCombo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwData));
    return nIndex;
}

// Needs the editor to be stored in the item already, because it becomes the spin's buddy.
CWnd* CVizoGridItem::CreateSpinControl(CRect rectSpin)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    CWnd* pEdit = GetInPlaceWnd();
    if (!pGrid || !pEdit)
        return nullptr;
    auto* pSpin = new CVizoSpinButtonCtrl;
    if (pGrid->IsVisualManagerMode())
        pSpin->m_bVisualManagerStyle = TRUE;
    // UDS_SETBUDDYINT makes the arrows write the number into the editor, and UDS_NOTHOUSANDS keeps
    // separators out of that text. The spin shares the editor's control ID, so the ID alone cannot
    // tell the two apart.
    if (!pSpin->Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, rectSpin, pGrid,
                       CVizoGridCtrl::kInPlaceEditId)) {
        delete pSpin;
        return nullptr;
    }
    pSpin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pEdit->GetSafeHwnd()), 0);
    pSpin->SetWindowPos(nullptr, rectSpin.left, rectSpin.top, rectSpin.Width(), rectSpin.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    int nMin = 0, nMax = 0;
    GetSpinRange(nMin, nMax);
    // A range of 0 to 0 counts as no range given and leaves the control's default in place.
    if (nMin != 0 || nMax != 0)
        pSpin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nMin), static_cast<LPARAM>(nMax));
    return pSpin;
}

// Uses the grid's current font, so the typed text matches the cells.
void CVizoGridItem::SetEditFont()
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    CWnd* pEdit = GetInPlaceWnd();
    if (pGrid && pEdit)
        pEdit->SendMessage(WM_SETFONT, static_cast<WPARAM>(pGrid->SendMessage(WM_GETFONT)), 0);
}

void CVizoGridItem::SetComboFont()
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    CWnd* pCombo = GetComboWnd();
    if (pGrid && pCombo)
        pCombo->SendMessage(WM_SETFONT, static_cast<WPARAM>(pGrid->SendMessage(WM_GETFONT)), 0);
}

void CVizoGridItem::NotifyBeginEdit()
{
    if (CVizoGridCtrl* pGrid = GetOwnerList())
        pGrid->OnBeginInplaceEdit(this);
}

void CVizoGridItem::NotifyEndEdit()
{
    if (CVizoGridCtrl* pGrid = GetOwnerList())
        pGrid->OnEndInplaceEdit(this);
}

// ---- items: closing and storing ----

BOOL CVizoGridItem::OnEndEdit()
{
    // Nothing is stored here: a caller that wants to keep the text must call OnUpdateValue first.
    // The flag falls before the windows go, so messages sent during their destruction already see
    // the edit as over.
    m_bInEdit = FALSE;
    DestroyInPlaceControls();
    NotifyEndEdit();
    return TRUE;
}

void CVizoGridItem::DestroyInPlaceControls()
{
    if (!ExtraPtr())
        return;
    m_bComboShown = FALSE;
    // The focus comes back to the grid before its holder goes.
    CVizoGridCtrl* pGrid = GetOwnerList();
    // Focus may sit in a child of one of the controls, hence the IsChild test below. One match is
    // enough, since a single window holds the focus.
    const HWND hFocus = ::GetFocus();
    for (CWnd* p : {ExtraPtr()->pWndCombo, ExtraPtr()->pWndInPlace, ExtraPtr()->pWndSpin})
        if (pGrid && pGrid->GetSafeHwnd() && p && p->GetSafeHwnd() &&
            (hFocus == p->GetSafeHwnd() || ::IsChild(p->GetSafeHwnd(), hFocus))) {
            pGrid->SetFocus();
            break;
        }
    // Each call also empties the pointer in the extra data, so running this function twice does no
    // harm.
    DestroyControl(ExtraPtr()->pWndCombo);
    DestroyControl(ExtraPtr()->pWndInPlace);
    DestroyControl(ExtraPtr()->pWndSpin);
}

BOOL CVizoGridItem::GetGridEndEditUpdateFlag() const
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    return pGrid ? pGrid->GetEndEditUpdateFlag() : TRUE;
}

// An index outside the data array gives 0, so options may be added without matching data.
DWORD_PTR CVizoGridItem::GetOptionData(int nIndex) const
{
    if (!ExtraPtr() || nIndex < 0 || nIndex >= static_cast<int>(ExtraPtr()->arOptionData.size()))
        return 0;
    return ExtraPtr()->arOptionData[static_cast<size_t>(nIndex)];
}

// TRUE means the edit may go on or close, including when there was nothing to store; FALSE comes
// back only when the text cannot be converted to the value's type.
BOOL CVizoGridItem::OnUpdateValue()
{
    CWnd* pEdit = GetInPlaceWnd();
    if (!pEdit || !pEdit->GetSafeHwnd())
        return TRUE;
    CString strText;
    pEdit->GetWindowText(strText);
    // Comparing with the formatted text avoids a needless store: a value shown as "5.00" and left
    // untouched is not parsed again and sends no change notice. With the grid's update flag off,
    // the typed text is dropped but the result is still TRUE.
    if (strText == FormatItem() || !GetGridEndEditUpdateFlag())
        return TRUE;
    // In a merged area the value belongs to the main item, so the text is converted there, while
    // the change notice is sent from this item.
    CVizoGridItem* pTarget = GetMergedCells() ? GetMergedMainItem() : nullptr;
    if (!(pTarget ? pTarget : this)->TextToVar(strText))
        return FALSE;
    NotifyChanged();
    return TRUE;
}

// ---- items: typing, clicks and the list ----

BOOL CVizoGridItem::PushChar(UINT nChar)
{
    // TRUE means the character was handled and the editor stays open. The lower path ends the edit
    // and returns FALSE, even after an option was picked.
    CVizoGridCtrl* pGrid = GetOwnerList();
    CWnd* pEdit = GetInPlaceWnd();
    const BOOL bEnabled = IsEnabledHook();
    // 1. Numbers and texts: the character replaces the text.
    if (IsTextualType(m_value.Type()) && bEnabled && m_bEditable && !m_bReadOnlyEditor) {
        if (!pEdit || !pEdit->GetSafeHwnd())
            return FALSE;
        // Unless the grid lets Enter type into the editor, it becomes a caret action and the
        // existing text is kept.
        if (nChar == VK_RETURN && pGrid && !pGrid->IsEnterTypesIntoEditor()) {
            pGrid->ApplyEditCaretAction(pGrid->GetEditCaretAction(this, 0x10));
            return TRUE;
        }
        // Clearing first makes typing replace the value: "123" followed by 7 leaves "7". The
        // character goes through the editor's own WM_CHAR handling, so a masked edit can still
        // filter it.
        pEdit->SetWindowText(L"");
        pEdit->SendMessage(WM_CHAR, nChar, 0);
        return TRUE;
    }
    // 3. Read-only or not editable: Space cycles, a letter picks an option.
    if (!(m_bEditable && !m_bReadOnlyEditor)) {
        if (nChar == L' ') {
            // OnDblClk ignores the point, so the dummy position just asks for the next option.
            OnDblClk(CPoint(-1, -1));
        } else if (GetOptionCount() > 0 && pEdit && pEdit->GetSafeHwnd()) {
            CString strText;
            pEdit->GetWindowText(strText);
            const int nCount = GetOptionCount();
            // The search starts after the current option so that repeated keys walk through the
            // matches. With Red, Rose and Blue and the text "Red", the key r starts at 1 and finds
            // Rose; the next r starts at 2, passes Blue and wraps to Red. A text that is no option
            // starts at 0.
            int nStart = 0;
            for (int i = 0; i < nCount; ++i)
                if (GetOption(i) == strText) {
                    nStart = i + 1;
                    break;
                }
            const wint_t chWant = std::towupper(static_cast<wint_t>(nChar));
            for (int k = 0; k < nCount; ++k) {
                const CString strOption = GetOption((nStart + k) % nCount);
                if (!strOption.IsEmpty() && std::towupper(static_cast<wint_t>(strOption[0])) == chWant) {
                    pEdit->SetWindowText(strOption);
                    OnUpdateValue();
                    break;
                }
            }
        }
    }
    // 2. The item's own edit ends at once.
    OnEndEdit();
    // The item's OnEndEdit does not touch the row, so its flag has to be cleared here to keep the
    // two in step.
    if (m_pRow)
        m_pRow->m_bInEdit = FALSE;
    if (pGrid && pGrid->GetSafeHwnd() && ::GetCapture() == pGrid->GetSafeHwnd())
        ::ReleaseCapture();
    return FALSE;
}

// Hands a click in grid client coordinates to the spin or the editor, so that the click that
// opened the editor also acts inside it.
BOOL CVizoGridItem::OnClickValue(UINT nMessage, CPoint pt)
{
    CWnd* pEdit = GetInPlaceWnd();
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pEdit || !pEdit->GetSafeHwnd() || !pGrid)
        return FALSE;
    // 1.
    if (CWnd* pSpin = GetSpinWnd()) {
        CRect rectSpin;
        pSpin->GetWindowRect(rectSpin);
        pGrid->ScreenToClient(rectSpin);
        if (rectSpin.PtInRect(pt)) {
            // The receiving window expects its own client coordinates, so the point is mapped from
            // the grid before it is sent.
            CPoint ptSpin = pt;
            pGrid->MapWindowPoints(pSpin, &ptSpin, 1);
            pSpin->SendMessage(nMessage, 0, MAKELPARAM(ptSpin.x, ptSpin.y));
            return TRUE;
        }
    }
    // 2. The caret placement rules instead of the click position.
    const DWORD dwReason = pGrid->GetBeginEditReason();
    if ((dwReason & 0x8000) && pGrid->GetEditCaretAction(this, dwReason) != 0)
        return TRUE;
    // 3.
    CPoint ptEdit = pt;
    pGrid->MapWindowPoints(pEdit, &ptEdit, 1);
    pEdit->SendMessage(nMessage, 0, MAKELPARAM(ptEdit.x, ptEdit.y));
    return TRUE;
}

// Cycles through two or more options; with fewer, a drop-down item performs its button action
// instead. A disabled item does neither.
BOOL CVizoGridItem::OnDblClk(CPoint)
{
    CWnd* pEdit = GetInPlaceWnd();
    if (!pEdit || !pEdit->GetSafeHwnd())
        return FALSE;
    const BOOL bEnabled = IsEnabledHook();
    const int nCount = GetOptionCount();
    // 2. Step to the next option.
    if (nCount > 1 && bEnabled) {
        CString strText;
        pEdit->GetWindowText(strText);
        for (int i = 0; i < nCount; ++i)
            if (GetOption(i) == strText) {
                // The modulo wraps the last option to the first: with 3 options and index 2, (2 +
                // 1) % 3 gives 0. A text that matches no option is left alone.
                pEdit->SetWindowText(GetOption((i + 1) % nCount));
                return OnUpdateValue();
            }
        return FALSE;
    }
    // 3. The list's own action.
    if ((m_dwFlags & FlagDropDown) && bEnabled) {
        CVizoGridCtrl* pGrid = GetOwnerList();
        HCURSOR hOld = nullptr;
        if (!pGrid || pGrid->IsWaitCursor())
            hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        const CString strOld = FormatItem();
        OnButtonClick(CPoint(-1, -1));
        // The button action reports no result, so a change is recognised by comparing the
        // formatted text before and after.
        if (FormatItem() != strOld)
            NotifyChanged();
        if (hOld)
            ::SetCursor(hOld);
        return TRUE;
    }
    return FALSE;
}

// Wraps the button action with the wait cursor and change detection. The cursor is restored before
// the change notice goes out.
void CVizoGridItem::DoButtonClick(CPoint pt)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    const CString strOld = FormatItem();
    HCURSOR hOld = nullptr;
    if (!pGrid || pGrid->IsWaitCursor())
        hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    OnButtonClick(pt);
    if (hOld)
        ::SetCursor(hOld);
    if (FormatItem() != strOld)
        NotifyChanged();
}

void CVizoGridItem::OnButtonClick(CPoint)
{
    CWnd* pCombo = GetComboWnd();
    CWnd* pEdit = GetInPlaceWnd();
    if (!pCombo || !pCombo->GetSafeHwnd() || !IsEnabledHook() || !pEdit || !pEdit->GetSafeHwnd())
        return;
    // The flag is set before the focus moves to the combo, so handlers run by that focus change
    // already see the list as shown.
    m_bComboShown = TRUE;
    Redraw();
    CString strText;
    pEdit->GetWindowText(strText);
    // Starting at -1 searches the whole list, ignoring case. If nothing matches, CB_ERR (-1) is
    // passed on to CB_SETCURSEL, which clears the selection.
    const LRESULT nFound = pCombo->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(strText.GetString()));
    pCombo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nFound), 0);
    pCombo->SetFocus();
    pCombo->SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
}

// Copies the selected entry into the editor and stores it through OnUpdateValue. A list closed
// without a selection changes nothing.
void CVizoGridItem::OnCloseCombo()
{
    CWnd* pCombo = GetComboWnd();
    CWnd* pEdit = GetInPlaceWnd();
    if (!pCombo || !pEdit)
        return;
    const int nSel = static_cast<int>(pCombo->SendMessage(CB_GETCURSEL));
    if (nSel < 0)
        return;
    CString strText;
    const int nLen = static_cast<int>(pCombo->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nSel)));
    // An empty entry skips the buffer and leaves strText empty. The extra character in the buffer
    // is for the terminating null, which CB_GETLBTEXTLEN does not count.
    if (nLen > 0) {
        pCombo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nSel),
                            reinterpret_cast<LPARAM>(strText.GetBuffer(nLen + 1)));
        strText.ReleaseBuffer(nLen);
    }
    pEdit->SetWindowText(strText);
    OnUpdateValue();
}

void CVizoGridItem::OnEditLostFocus()
{
    m_bComboShown = FALSE;
    Redraw();
    CWnd* pEdit = GetInPlaceWnd();
    // The combo took the focus in OnButtonClick; giving it back lets typing continue in the editor
    // before the caret action is applied.
    if (pEdit && pEdit->GetSafeHwnd())
        pEdit->SetFocus();
    if (CVizoGridCtrl* pGrid = GetOwnerList())
        pGrid->ApplyEditCaretAction(pGrid->GetEditCaretAction(this, 0x80000));
}

// Theme colours come first, then the button-face colour for disabled or non-editable items; null
// leaves the brush to the caller. The returned brushes belong to the grid or the global data and
// must not be deleted.
HBRUSH CVizoGridItem::OnCtlColor(CDC* pDC, UINT)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid || !pDC)
        return nullptr;
    const VIZO_GRID_COLOR_DATA& theme = pGrid->GetColorTheme();
    if (theme.m_clrText != static_cast<COLORREF>(-1))
        pDC->SetTextColor(theme.m_clrText);
    // Brush and colour are used only as a pair: the brush fills the window, and the background
    // colour lies behind the characters.
    if (pGrid->m_brBackground.GetSafeHandle() && theme.m_clrBackground != static_cast<COLORREF>(-1)) {
        pDC->SetBkColor(theme.m_clrBackground);
        return static_cast<HBRUSH>(pGrid->m_brBackground.GetSafeHandle());
    }
    const VARTYPE vt = m_value.Type();
    if ((IsTextualType(vt) || vt == VT_BOOL) && (!IsEnabledHook() || !m_bEditable)) {
        CVizoGlobalData& data = VIZOGetGlobalData();
        pDC->SetBkColor(data.m_clrBtnFace);
        return static_cast<HBRUSH>(data.m_brBtnFace.GetSafeHandle());
    }
    return nullptr;
}

// ---- rows ----

BOOL CVizoGridRow::OnEdit(LPPOINT lptClick)
{
    // 1.
    if (!m_pGrid || !IsEnabledHook() || !m_pGrid->IsEditEnabled())
        return FALSE;
    // 2. Without a point: the current item.
    if (!lptClick) {
        CVizoGridItem* pItem = m_pGrid->GetCurrentItem();
        if (!pItem || pItem->GetParentRow() != this)
            return FALSE;
        // Check boxes and booleans are accepted without an editor, so TRUE here does not mean that
        // m_bInEdit is set.
        if (pItem->GetValueType() == VT_BOOL || pItem->IsCheckBox())
            return TRUE;
        if (!pItem->IsEditable())
            return FALSE;
        m_bInEdit = pItem->OnEdit(nullptr) != 0;
        // State 0 marks an edit not yet stored; OnUpdateValue moves it to 1, and CanEndEdit reads
        // it.
        m_nEditState = 0;
        return m_bInEdit;
    }
    // 3. With a point: the editable item under it, a merged cell by its main item.
    for (CVizoGridItem* pItem : m_arItems) {
        CVizoGridItem* pTarget = pItem;
        if (pItem->GetMergedCells()) {
            if (!pItem->GetMergedRect().PtInRect(*lptClick))
                continue;
            // The main item holds the merged cell's value and may belong to another row, so it is
            // edited in place of the item that was hit.
            if (CVizoGridItem* pMain = pItem->GetMergedMainItem())
                pTarget = pMain;
        } else if (!pItem->GetRect().PtInRect(*lptClick)) {
            continue;
        }
        if (!pTarget->IsEditable())
            continue;
        m_bInEdit = pTarget->OnEdit(lptClick) != 0;
        if (m_bInEdit) {
            m_nEditState = 0;
            return TRUE;
        }
    }
    return m_bInEdit;
}

// Closes the editors without storing their text, so OnUpdateValue has to run first if the text is
// to be kept.
BOOL CVizoGridRow::OnEndEdit()
{
    for (CVizoGridItem* pItem : m_arItems)
        if (pItem->IsInEdit())
            pItem->OnEndEdit();
    // A merged cell's main item may sit in another row.
    if (m_pGrid) {
        CVizoGridItem* pCurrent = m_pGrid->GetCurrentItem();
        if (pCurrent && pCurrent->GetMergedCells())
            if (CVizoGridItem* pMain = pCurrent->GetMergedMainItem(); pMain && pMain->IsInEdit())
                pMain->OnEndEdit();
    }
    m_bInEdit = FALSE;
    return TRUE;
}

BOOL CVizoGridRow::OnUpdateValue()
{
    if (!m_pGrid)
        return TRUE;
    // With no edit running, the value was changed directly, so only the notice for the current
    // item remains to be sent.
    if (!m_bInEdit) {
        if (CVizoGridItem* pItem = m_pGrid->GetCurrentItem(); pItem && pItem->GetParentRow() == this)
            m_pGrid->OnItemChanged(pItem, m_nIdRow, pItem->GetColumnId());
        return TRUE;
    }
    CVizoGridItem* pEditing = nullptr;
    for (CVizoGridItem* pItem : m_arItems)
        if (pItem->GetInPlaceWnd()) {
            pEditing = pItem;
            break;
        }
    if (!pEditing) {
        // No item of this row has an editor, so it may belong to the main item of a merged cell in
        // another row.
        CVizoGridItem* pCurrent = m_pGrid->GetCurrentItem();
        CVizoGridItem* pMain = pCurrent && pCurrent->GetMergedCells() ? pCurrent->GetMergedMainItem() : nullptr;
        if (pMain && pMain->GetInPlaceWnd())
            pEditing = pMain;
    }
    if (pEditing) {
        // A rejected text leaves the edit state as it was, so the edit does not count as stored.
        if (!pEditing->OnUpdateValue())
            return FALSE;
        m_nEditState = 1;
    }
    return TRUE;
}

// Tells whether there is still something to finish: yes in state 0, no in state 2 or outside an
// edit. In state 1 the text was stored, and the answer depends on whether it has been changed
// since.
BOOL CVizoGridRow::CanEndEdit()
{
    if (!m_bInEdit || m_nEditState == 2)
        return FALSE;
    if (m_nEditState == 0)
        return TRUE;
    for (CVizoGridItem* pItem : m_arItems) {
        CWnd* pEdit = pItem->GetInPlaceWnd();
        if (!pEdit || !pEdit->GetSafeHwnd())
            continue;
        CString strText;
        pEdit->GetWindowText(strText);
        // After storing "12" the editor and the formatted value agree and the answer is FALSE;
        // once the user types "123" they differ, and the state returns to 0.
        if (strText != pItem->FormatItem()) {
            m_nEditState = 0;
            return TRUE;
        }
    }
    return FALSE;
}

void CVizoGridRow::OnEditLostFocus()
{
    if (CVizoGridItem* pItem = m_pGrid ? m_pGrid->GetCurrentItem() : nullptr)
        pItem->OnEditLostFocus();
}

void CVizoGridRow::OnCloseCombo()
{
    if (CVizoGridItem* pItem = m_pGrid ? m_pGrid->GetCurrentItem() : nullptr)
        pItem->OnCloseCombo();
}

// A group row prefers the group colours, then the grid background; failing both, the first item
// decides. A row without items returns null.
HBRUSH CVizoGridRow::OnCtlColor(CDC* pDC, UINT nCtlColor)
{
    if (!m_pGrid || !pDC)
        return nullptr;
    const VIZO_GRID_COLOR_DATA& theme = m_pGrid->GetColorTheme();
    if (m_bGroup && m_pGrid->m_brGroup.GetSafeHandle() && theme.m_GroupColors.m_clrBackground != static_cast<COLORREF>(-1)) {
        pDC->SetBkColor(theme.m_GroupColors.m_clrBackground);
        return static_cast<HBRUSH>(m_pGrid->m_brGroup.GetSafeHandle());
    }
    if (m_pGrid->m_brBackground.GetSafeHandle() && theme.m_clrBackground != static_cast<COLORREF>(-1)) {
        pDC->SetBkColor(theme.m_clrBackground);
        return static_cast<HBRUSH>(m_pGrid->m_brBackground.GetSafeHandle());
    }
    return m_arItems.empty() ? nullptr : GetItem(0)->OnCtlColor(pDC, nCtlColor);
}

BOOL CVizoGridRow::IsCurrentItemHook()
{
    CVizoGridItem* pItem = m_pGrid ? m_pGrid->GetCurrentItem() : nullptr;
    // The current item's CanSelect is asked only while its editor is open; in other cases nothing
    // holds the selection back.
    if (pItem && pItem->IsInEdit() && pItem->GetInPlaceWnd())
        return pItem->CanSelect();
    return TRUE;
}

BOOL CVizoGridRow::IsValueChanged(CWnd*)
{
    CVizoGridItem* pItem = m_pGrid ? m_pGrid->GetCurrentItem() : nullptr;
    // Without a current item the value counts as changed. The window argument is not used.
    return pItem ? pItem->IsValueChanged(nullptr) : TRUE;
}

// Returns the spin control, not the text editor, which comes from GetInPlaceEditWnd.
CWnd* CVizoGridRow::GetInPlaceWnd() const
{
    for (CVizoGridItem* pItem : m_arItems)
        if (CWnd* p = pItem->GetSpinWnd())
            return p;
    return nullptr;
}

CWnd* CVizoGridRow::GetInPlaceEditWnd() const
{
    // Under option B the editor stays hidden from callers until the row is marked as in edit,
    // which happens after the item's OnEdit has returned.
    if (m_pGrid && m_pGrid->QueryGridOptionB() && !m_bInEdit)
        return nullptr;
    for (CVizoGridItem* pItem : m_arItems)
        if (CWnd* p = pItem->GetInPlaceWnd())
            return p;
    return nullptr;
}

CWnd* CVizoGridRow::GetInPlaceComboWnd() const
{
    for (CVizoGridItem* pItem : m_arItems)
        if (CWnd* p = pItem->GetComboWnd())
            return p;
    return nullptr;
}
