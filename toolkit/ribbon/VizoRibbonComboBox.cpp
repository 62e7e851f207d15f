// The ribbon combo box: its item list, selection mirrored by command id,
// the drop-down list or calculator, layout and drawing.
#include "VizoRibbonComboBox.h"

#include "VizoCalculator.h"
#include "VizoDropDownList.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonEditClearButton.h"
#include "VizoRibbonEditCtrl.h"
#include "VizoRibbonFloaty.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "DC.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CVizoRibbonComboBox, CVizoRibbonEdit)

namespace {

constexpr int kComboArrowMargin = 3;
constexpr int kComboDefaultWidth = 108;

// A non-null pointer is not enough, as the window may be destroyed before its object. The object
// itself must still exist.
BOOL ComboWndLive(const CWnd* pWnd)
{
    return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

std::wstring ComboText(LPCTSTR psz)
{
    // Building a std::wstring from a null pointer is undefined, so null becomes an empty string.
    return psz != nullptr ? std::wstring(psz) : std::wstring();
}

} // namespace

CVizoRibbonComboBox::CVizoRibbonComboBox()
{
    CommonInit();
}

CVizoRibbonComboBox::CVizoRibbonComboBox(UINT uiID, BOOL bHasEditBox, int nWidth, LPCTSTR lpszLabel, int nImage,
                                         int nSortOrder)
    : CVizoRibbonEdit(uiID, nWidth == -1 ? kComboDefaultWidth : nWidth, lpszLabel, nImage)
{
    // Runs before the arguments are stored, so that they have the last word. A width of -1 becomes
    // 108, which is unscaled: layout applies the DPI factor later, unless m_bDontScale is set.
    CommonInit();
    m_bHasEditBox = bHasEditBox;
    m_nSortOrder = nSortOrder;
}

CVizoRibbonComboBox::~CVizoRibbonComboBox()
{
    // An open calculator must not write into a deleted box.
    if (m_pCalcPopup != nullptr && m_pPopupMenu == m_pCalcPopup && ComboWndLive(m_pCalcPopup))
        m_pCalcPopup->GetCalculator().SetOwnerElement(nullptr);
    // Nor an open list read the items, which go before the base closes it.
    if (auto* pList = DYNAMIC_DOWNCAST(CVizoDropDownList, m_pPopupMenu); pList != nullptr && pList->GetRibbonCombo() == this)
        pList->ForgetRibbonCombo();
}

void CVizoRibbonComboBox::CommonInit()
{
    m_bHasDropDownList = TRUE;
    m_nMenuArrowMargin = kComboArrowMargin;
    m_nDropDownHeight = CVizoGlobalUtils::ScaleByDPI(150);
}

// ---------------------------------------------------------------- the list

int CVizoRibbonComboBox::CompareItems(const CString& strItem1, const CString& strItem2) const
{
    return ribbon_combo::CompareNoCase(strItem1.GetStdString(), strItem2.GetStdString());
}

int CVizoRibbonComboBox::AddItem(LPCTSTR lpszItem, DWORD_PTR dwData)
{
    // Ordering goes through CompareItems here and in InsertItem, so both must keep passing the
    // same comparison or a sorted list would mix two orders.
    return m_items.Add(
        ComboText(lpszItem), dwData, m_nSortOrder,
        [this](const std::wstring& a, const std::wstring& b) { return CompareItems(a.c_str(), b.c_str()); },
        HasCaseInsensitiveOrder() != FALSE);
}

int CVizoRibbonComboBox::InsertItem(int nIndex, LPCTSTR lpszItem, DWORD_PTR dwData)
{
    return m_items.Insert(
        nIndex, ComboText(lpszItem), dwData, m_nSortOrder,
        [this](const std::wstring& a, const std::wstring& b) { return CompareItems(a.c_str(), b.c_str()); },
        HasCaseInsensitiveOrder() != FALSE);
}

LPCTSTR CVizoRibbonComboBox::GetItem(int iIndex) const
{
    // -1 stands for the current selection; with nothing selected it stays -1 and the result is
    // null. Do not keep the returned pointer across a change to the list.
    if (iIndex == -1)
        iIndex = m_iSelIndex;
    return m_items.IsValid(iIndex) ? m_items.Text(iIndex).c_str() : nullptr;
}

DWORD_PTR CVizoRibbonComboBox::GetItemData(int iIndex) const
{
    if (iIndex == -1)
        iIndex = m_iSelIndex;
    // 0 also comes back for an invalid index, so it cannot be told from an item whose data is 0.
    return m_items.IsValid(iIndex) ? m_items.Data(iIndex) : 0;
}

int CVizoRibbonComboBox::FindItem(LPCTSTR lpszText) const
{
    return m_items.Find(ComboText(lpszText));
}

BOOL CVizoRibbonComboBox::DeleteItem(int iIndex)
{
    if (!m_items.IsValid(iIndex))
        return FALSE;
    // The list keeps no holes: rebuild it without the item.
    ribbon_combo::CRibbonComboItems rest;
    // Each survivor is put at the end with sort order 0 and no comparison, which keeps the present
    // order, including places chosen through InsertItem.
    for (int i = 0; i < m_items.Count(); ++i)
        if (i != iIndex)
            rest.Insert(rest.Count(), m_items.Text(i), m_items.Data(i), 0, nullptr);
    m_items = std::move(rest);
    // The selection follows its item: with 5 selected, deleting 2 makes it 4, deleting 7 leaves
    // it, and deleting 5 clears both the index and the text.
    if (m_iSelIndex == iIndex) {
        m_iSelIndex = -1;
        m_strEdit.Empty();
        if (ComboWndLive(m_pWndEdit))
            m_pWndEdit->SetWindowText(L"");
    } else if (m_iSelIndex > iIndex) {
        --m_iSelIndex;
    }
    Redraw();
    return TRUE;
}

void CVizoRibbonComboBox::RemoveAllItems()
{
    ClearData();
    m_items.Clear();
    // The text goes too, even if it was typed and matched no item.
    m_strEdit.Empty();
    m_iSelIndex = -1;
    if (ComboWndLive(m_pWndEdit))
        m_pWndEdit->SetWindowText(L"");
    Redraw();
}

BOOL CVizoRibbonComboBox::SelectItem(int iIndex)
{
    // An index past the end is refused before anything changes. Negative values are accepted: -1
    // and below clear the selection and the text.
    if (iIndex >= m_items.Count())
        return FALSE;
    m_iSelIndex = iIndex < -1 ? -1 : iIndex;
    m_strEdit = m_items.IsValid(m_iSelIndex) ? CString(m_items.Text(m_iSelIndex).c_str()) : CString();
    if (ComboWndLive(m_pWndEdit))
        m_pWndEdit->SetWindowText(m_strEdit);
    // Boxes with the same command id are brought to the same index, which presumes equal lists; a
    // copy with 3 items refuses index 4 and keeps its own selection. Ids 0 and -1 are shared by
    // unrelated elements and are left out, as is a box without a parent window.
    if (!m_bPropagating && GetParentWnd() != nullptr && m_nID != 0 && m_nID != static_cast<UINT>(-1)) {
        CVizoRibbonElementArray ar;
        VIZOGetRibbonSameIdElements(*this, ar);
        for (int i = 0; i < ar.GetSize(); ++i) {
            auto* pOther = DYNAMIC_DOWNCAST(CVizoRibbonComboBox, ar[i]);
            if (pOther == nullptr || pOther == this)
                continue;
            // The flag stops the other box from spreading the selection in turn; without it two
            // boxes would call each other without end.
            pOther->m_bPropagating = TRUE;
            pOther->SelectItem(iIndex);
            pOther->m_bPropagating = FALSE;
            pOther->m_nCommitReason = m_nCommitReason;
        }
    }
    Redraw();
    return TRUE;
}

BOOL CVizoRibbonComboBox::SelectItem(DWORD_PTR dwData)
{
    // The argument type picks the overload: an int is an index, a DWORD_PTR is item data, so a
    // cast changes the meaning. Where several items share the data, the first one wins.
    for (int i = 0; i < m_items.Count(); ++i)
        if (m_items.Data(i) == dwData)
            return SelectItem(i);
    return FALSE;
}

BOOL CVizoRibbonComboBox::SelectItem(LPCTSTR lpszText)
{
    const int i = FindItem(lpszText);
    // Unknown text returns FALSE and leaves the old selection and text in place.
    return i >= 0 ? SelectItem(i) : FALSE;
}

int CVizoRibbonComboBox::FindItemByPrefix(const CString& strPrefix, CString& strResult)
{
    // Emptied first, so that a caller who reads the result after a failed search gets no leftover
    // text.
    strResult.Empty();
    const int i = m_items.FindByPrefix(ComboText(strPrefix));
    if (i >= 0)
        strResult = m_items.Text(i).c_str();
    return i;
}

BOOL CVizoRibbonComboBox::OnEditChange()
{
    // m_strEdit must already hold the new text. Text that matches no item drops the selection, and
    // an open list follows. The cast yields null when the popup is a calculator or there is none.
    m_iSelIndex = FindItem(m_strEdit);
    if (auto* pList = DYNAMIC_DOWNCAST(CVizoDropDownList, m_pPopupMenu); pList != nullptr && m_bIsDroppedDown)
        pList->SetCurSel(m_iSelIndex);
    return FALSE;
}

// ---------------------------------------------------------------- options

void CVizoRibbonComboBox::EnableAutoComplete(BOOL bEnable)
{
    // Without an edit box there is nothing to complete, so the call is ignored; m_bHasEditBox has
    // to be set beforehand.
    if (m_bHasEditBox)
        m_bAutoComplete = bEnable;
}

void CVizoRibbonComboBox::EnableCalculator(BOOL bEnable, const CStringList* plstAdditionalCommands,
                                           const CList<UINT, UINT>* plstExtCommands, LPCTSTR lpszDisplayFormat)
{
    // The calculator needs an edit box to work on, so a plain list ignores the whole call.
    // Otherwise both command lists are replaced by each call, while a null format keeps the
    // earlier one.
    if (!m_bHasEditBox)
        return;
    m_bIsCalculator = bEnable;
    m_lstCalcAdditionalCommands.RemoveAll();
    m_lstCalcExtCommands.RemoveAll();
    if (bEnable && plstAdditionalCommands != nullptr)
        m_lstCalcAdditionalCommands.AddTail(const_cast<CStringList*>(plstAdditionalCommands));
    if (plstExtCommands != nullptr)
        m_lstCalcExtCommands.AddTail(const_cast<CList<UINT, UINT>*>(plstExtCommands));
    if (lpszDisplayFormat != nullptr)
        m_strCalcDisplayFormat = lpszDisplayFormat;
    // The images are loaded once, and a later call finds the count above 0. Transparent colour and
    // image size are set before Load, and only the high-colour strip is converted and scaled.
    if (bEnable && m_imagesCalc.GetCount() == 0) {
        CVizoGlobalData& gd = VIZOGetGlobalData();
        const BOOL bHighColor = gd.m_nBitsPerPixel >= 16;
        m_imagesCalc.SetTransparentColor(RGB(255, 0, 255));
        m_imagesCalc.SetImageSize(CSize(16, 15));
        if (m_imagesCalc.Load(bHighColor ? IDB_VIZO_EDIT_BUTTONS_HC : IDB_VIZO_EDIT_BUTTONS) && bHighColor) {
            m_imagesCalc.ConvertTo32Bits(RGB(255, 0, 255));
            CVizoGlobalUtils::ScaleImagesByDPI(m_imagesCalc);
        }
    }
}

double CVizoRibbonComboBox::GetCalculatorValue() const
{
    CString strText = m_strEdit;
    // The control's text takes precedence, since it may be newer than m_strEdit. Empty text gives
    // 0.0 without being parsed.
    if (ComboWndLive(m_pWndEdit))
        m_pWndEdit->GetWindowText(strText);
    return strText.IsEmpty() ? 0.0 : ribbon_combo::ReadNumber(ComboText(strText));
}

int CVizoRibbonComboBox::GetDropDownImageWidth() const
{
    // GetIntermediateSize and OnAfterChangeRect both take the arrow width from here, so the
    // measured size and the layout agree.
    if (m_bIsCalculator && m_imagesCalc.GetCount() > 0)
        return m_imagesCalc.GetImageSize().cx;
    return CVizoRibbonEdit::GetDropDownImageWidth();
}

BOOL CVizoRibbonComboBox::ClosesPopupOnTab() const
{
    return TRUE;
}

void CVizoRibbonComboBox::OnPopupDlgClosed(BOOL bOK, int nExtra)
{
    if (bOK) {
        // OK goes the way of a list pick: reason, notification, then focus or menu closing. With
        // an empty list there is no item 0, so SelectItem refuses it and the text stays.
        OnSelectItem(0);
        return;
    }
    CVizoRibbonEdit::OnPopupDlgClosed(FALSE, nExtra);
}

// ---------------------------------------------------------------- the drop-down

void CVizoRibbonComboBox::DropDownList()
{
    // Works as a switch for the calculator and as an opener for the list. The checks run in order:
    // disabled or hidden box, stale calculator pointer, a foreign popup, and only then one of the
    // two drop-downs is built.
    if (IsDisabled())
        return;
    // OnAfterChangeRect hides the control when the box has no room, and a hidden box has no place
    // to drop from.
    if (ComboWndLive(m_pWndEdit) && !(m_pWndEdit->GetStyle() & WS_VISIBLE))
        return;
    // The calculator forgets itself when its window went (the popup tells
    // its element with a null drop-down).
    if (m_pCalcPopup != nullptr && (m_pPopupMenu != m_pCalcPopup || !ComboWndLive(m_pCalcPopup)))
        m_pCalcPopup = nullptr;
    // Another active popup is closed and the call ends there, so a further call is needed to open
    // this one. The exception is the popup whose menu bar carries this box: closing that would
    // take the box away with it.
    if (CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu(); pActive != nullptr && pActive != m_pCalcPopup) {
        CWnd* pOwnBar = m_pParentMenu != nullptr ? static_cast<CWnd*>(m_pParentMenu) : nullptr;
        if (pOwnBar == nullptr || pOwnBar->GetParent() != pActive) {
            pActive->SendMessage(WM_CLOSE);
            return;
        }
    }

    if (m_bIsCalculator) {
        // A second call while the calculator is open closes it. SendMessage returns only after the
        // close is handled, so the pointers are cleared afterwards.
        if (m_pCalcPopup != nullptr) {
            if (ComboWndLive(m_pCalcPopup))
                m_pCalcPopup->SendMessage(WM_CLOSE);
            m_pCalcPopup = nullptr;
            SetDroppedDown(nullptr);
            return;
        }
        CVizoBaseRibbonElement::OnShowPopupMenu();
        auto* pCalc = new CVizoCalculatorPopup(GetCalculatorValue(), 0, nullptr);
        pCalc->m_bCloseParentOnDestroy = FALSE;
        pCalc->SetParentRibbonElement(this);
        CVizoCalculator& calc = pCalc->GetCalculator();
        // From here on the calculator holds a pointer to this box, which the destructor withdraws
        // if the popup is still open.
        calc.SetOwnerElement(this);
        if (!m_lstCalcAdditionalCommands.IsEmpty()) {
            std::vector<CString> v;
            for (POSITION pos = m_lstCalcAdditionalCommands.GetHeadPosition(); pos != nullptr;)
                v.push_back(m_lstCalcAdditionalCommands.GetNext(pos));
            calc.SetAdditionalCommands(v);
        }
        if (!m_lstCalcExtCommands.IsEmpty()) {
            std::vector<UINT> v;
            for (POSITION pos = m_lstCalcExtCommands.GetHeadPosition(); pos != nullptr;)
                v.push_back(m_lstCalcExtCommands.GetNext(pos));
            calc.SetExtendedCommands(v);
        }
        if (!m_strCalcDisplayFormat.IsEmpty())
            calc.SetDisplayFormat(m_strCalcDisplayFormat);
        CWnd* pOwner = ComboWndLive(m_pWndEdit) ? static_cast<CWnd*>(m_pWndEdit) : GetAccHostWnd();
        // GetWindowRect already gives screen coordinates, while m_rect is in the host's client
        // coordinates and has to be converted. The popup opens one margin below the edge found.
        CRect rectEdit = m_rect;
        if (ComboWndLive(m_pWndEdit)) {
            m_pWndEdit->GetWindowRect(rectEdit);
        } else if (CWnd* pHost = GetAccHostWnd()) {
            pHost->ClientToScreen(rectEdit);
        }
        if (pOwner == nullptr ||
            !pCalc->Create(pOwner, rectEdit.left - m_szMargin.cx, rectEdit.bottom + m_szMargin.cy, nullptr, TRUE)) {
            m_pCalcPopup = nullptr;
            return; // a failed popup deletes itself with its window, or was never made
        }
        // Recorded only after Create has succeeded, so that a failed popup leaves no pointer
        // behind.
        m_pCalcPopup = pCalc;
        SetDroppedDown(pCalc);
        if (CVizoPopupMenuBar* pBar = pCalc->GetMenuBar())
            pBar->SetFocus();
        CRect rectPopup;
        pCalc->GetWindowRect(rectPopup);
        pCalc->UpdateShadow(rectPopup);
        return;
    }

    CVizoBaseRibbonElement::OnShowPopupMenu();
    CWnd* pHost = GetAccHostWnd();
    if (pHost == nullptr || pHost->GetSafeHwnd() == nullptr)
        return;
    auto* pList = new CVizoDropDownList(this);
    pList->SetParentRibbonElement(this);
    // Typed text outranks the old index. The loop below looks for an exact, case-sensitive match:
    // with an item Arial, the text Ari leaves -1 and no row is marked. Among equal texts the last
    // one wins. With empty text the present selection stays.
    if (m_bHasEditBox && !m_strEdit.IsEmpty())
        m_iSelIndex = -1;
    // The list asks for the texts of the rows it shows (owner data): a long
    // list is not copied. A row gone while it is open reads empty.
    pList->SetOwnerData(m_items.Count(), [this](int nItem) {
        return m_items.IsValid(nItem) ? CString(m_items.Text(nItem).c_str()) : CString();
    });
    if (m_bHasEditBox && !m_strEdit.IsEmpty()) {
        const std::wstring& strEdit = m_strEdit.GetStdString();
        for (int i = 0; i < m_items.Count(); ++i)
            if (m_items.Text(i) == strEdit)
                m_iSelIndex = i;
    }
    pList->SetCurSel(m_iSelIndex);
    pList->SetMaxHeight(m_nDropDownHeight);
    // A width of 0 or less means that the list is at least as wide as the whole element, label
    // included.
    pList->SetMinWidth(m_nDropDownWidth > 0 ? m_nDropDownWidth : m_rect.Width());

    CRect rectAnchor = m_rectEditBox.IsRectEmpty() ? m_rect : m_rectEditBox;
    // Layout may have moved the edit box to the right of the label. With the element at 10, a
    // label of 40 and the box at 70, the list starts at 50, right after the label.
    rectAnchor.left = std::min(rectAnchor.left, m_rect.left + m_nLabelImageWidth);
    pHost->ClientToScreen(rectAnchor);

    // Set before Track, so the box counts as dropped down while the list opens; the failure branch
    // below takes it back.
    SetDroppedDown(pList);
    if (m_pParent != nullptr)
        m_pParent->HighlightPanel(nullptr, CPoint(-1, -1));
    if (ComboWndLive(m_pWndEdit)) {
        m_pWndEdit->SetFocus();
        // All text is selected, so that typing replaces it.
        m_pWndEdit->SetSel(0, -1);
    }
    if (m_bResizeDropDownList)
        pList->EnableResize(2 * VIZOGetGlobalData().m_nTextHeightHorz);
    // In a mirrored host the layout runs from the right, so the list hangs from the right edge.
    const BOOL bRTL = (pHost->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CWnd* pOwner = pHost->GetOwner() != nullptr ? pHost->GetOwner() : pHost->GetParent();
    if (pOwner == nullptr)
        pOwner = pHost;
    if (!pList->Track(bRTL ? rectAnchor.right : rectAnchor.left, rectAnchor.bottom, pOwner)) {
        SetDroppedDown(nullptr);
        // Deleted here only if the list never got a window; one that had a window is not touched
        // again.
        if (pList->GetSafeHwnd() == nullptr)
            delete pList;
    }
}

void CVizoRibbonComboBox::OnSelectItem(int nItem)
{
    // The reason is set first, so that the same-id copies get this one.
    m_nCommitReason = CommitListPick;
    SelectItem(nItem);
    // Comes after SelectItem, so a command handler reads the new selection.
    NotifyCommand(TRUE);
    if (m_pParentMenu != nullptr) {
        CWnd* pMenuBar = static_cast<CWnd*>(m_pParentMenu);
        CVizoRibbonFloaty* pFloaty = DYNAMIC_DOWNCAST(CVizoRibbonFloaty, pMenuBar->GetParent());
        // A floaty outside context menu mode stays open for further choices, and only the focus
        // leaves the edit control. Other menus are closed by a posted message, which lets this
        // call finish before the window and its elements go.
        if (pFloaty != nullptr && !pFloaty->m_bContextMenuMode) {
            if (ComboWndLive(m_pWndEdit))
                if (CWnd* pParent = m_pWndEdit->GetParent())
                    pParent->SetFocus();
            Redraw();
            return;
        }
        if (CWnd* pFrame = pMenuBar->GetParentFrame())
            pFrame->PostMessage(WM_CLOSE);
        return;
    }
    if (ComboWndLive(m_pWndEdit)) {
        // Moving the focus sends the kill-focus message at once, and the command has just been
        // notified; the flag keeps the loss of focus from notifying it a second time.
        m_bNotifyOnFocusLoss = FALSE;
        if (CWnd* pParent = m_pWndEdit->GetParent())
            pParent->SetFocus();
        m_bNotifyOnFocusLoss = TRUE;
    }
    Redraw();
}

BOOL CVizoRibbonComboBox::OnDrawDropListItem(CDC*, int, CVizoToolbarMenuButton*, BOOL)
{
    return FALSE;
}

CSize CVizoRibbonComboBox::OnGetDropListItemSize(CDC*, int, CVizoToolbarMenuButton*, CSize)
{
    return CSize(0, 0);
}

// ---------------------------------------------------------------- sizes, layout, drawing

CSize CVizoRibbonComboBox::GetIntermediateSize(CDC* pDC)
{
    CSize size = CVizoRibbonEdit::GetIntermediateSize(pDC);
    // Makes room for the arrow area and one pixel more: with an image 10 wide that is 6 + 10 + 1 =
    // 17. It must match the drop-down width in OnAfterChangeRect.
    size.cx += 2 * kComboArrowMargin + GetDropDownImageWidth() + 1;
    return size;
}

void CVizoRibbonComboBox::OnAfterChangeRect(CDC* pDC)
{
    // Calls the button's version and passes over the edit's, because the edit control is placed
    // below.
    CVizoRibbonButton::OnAfterChangeRect(pDC);
    // The controls are only hidden, so their text survives until the box gets room again.
    if (m_rect.IsRectEmpty()) {
        if (ComboWndLive(m_pWndEdit))
            m_pWndEdit->ShowWindow(SW_HIDE);
        if (ComboWndLive(m_pBtnClear))
            m_pBtnClear->ShowWindow(SW_HIDE);
        m_rectEditBox.SetRectEmpty();
        m_rectDropDown.SetRectEmpty();
        return;
    }
    m_nGroupPosition = 1;
    // The box is cut from the right. For an element from 0 to 200 with a label of 40, an image of
    // 10 and a width of 108, the arrow starts at 184. The box from 40 to 184 is wider than 109, so
    // its left edge moves to 75. The arrow area is deflated last, after the box has taken its
    // edge.
    m_rectDropDown = m_rect;
    m_rectDropDown.left = m_rect.right - (2 * kComboArrowMargin + GetDropDownImageWidth());
    const CRect rectPrevBox = m_rectEditBox;
    m_rectEditBox = m_rect;
    m_rectEditBox.left = m_rect.left + m_nLabelImageWidth;
    m_rectEditBox.right = m_rectDropDown.left;
    int nWidth = m_bFloatyMode ? m_nWidthFloaty : m_nWidth;
    if (!m_bDontScale)
        nWidth = CVizoGlobalUtils::ScaleByDPI(nWidth);
    if (m_rectEditBox.Width() > nWidth + 1)
        m_rectEditBox.left = m_rectEditBox.right - nWidth - 1;
    m_rectEdit = m_rectEditBox;
    m_rectDropDown.DeflateRect(1, 1);
    if (!m_bHasEditBox)
        return;

    // The control is made at the first layout with room, not in the constructor, since it needs a
    // host window. It is created without WS_VISIBLE, so the check for an unchanged box further
    // down does not skip its first placement.
    if (m_pWndEdit == nullptr) {
        CWnd* pHost = GetAccHostWnd();
        const DWORD dwAlign = m_nAlign == 1 ? ES_CENTER : (m_nAlign == 2 ? ES_RIGHT : 0);
        if (CreateEditCtrl(pHost, WS_CHILD | WS_TABSTOP | ES_WANTRETURN | ES_AUTOHSCROLL | dwAlign) == nullptr)
            return;
        if (IsDisabled())
            m_pWndEdit->EnableWindow(FALSE);
        // A rich edit accepts a change of text mode only while it is empty, so this precedes
        // SetWindowText. It also reports no changes until ENM_CHANGE is in its event mask.
        m_pWndEdit->SetTextMode(TM_PLAINTEXT);
        m_pWndEdit->SetEventMask(m_pWndEdit->GetEventMask() | ENM_CHANGE);
        if (CWnd* pParent = GetParentWnd())
            m_pWndEdit->SendMessage(WM_SETFONT, pParent->SendMessage(WM_GETFONT), TRUE);
        m_pWndEdit->SetWindowText(m_strEdit);
    }
    if (!ComboWndLive(m_pWndEdit))
        return;
    // With the same box and a visible control there is nothing to move, which spares a repaint.
    if (rectPrevBox == m_rectEditBox && (m_pWndEdit->GetStyle() & WS_VISIBLE))
        return;
    // Search mode keeps a square of the row height free at the right for the clear button. The
    // differences may fall below 0 in a small box, hence the std::max calls.
    CRect r = m_rectEditBox;
    r.left += m_szMargin.cx;
    r.DeflateRect(0, m_szMargin.cy);
    r.DeflateRect(0, m_szPadding.cy / 2);
    if (m_bSearchMode)
        r.right -= m_rect.Height();
    m_pWndEdit->SetWindowPos(nullptr, r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
    if (m_bSearchMode && ComboWndLive(m_pBtnClear)) {
        // The button's right edge lands exactly on the arrow area: with a height of 24 and the
        // arrow at 184, it starts at 162 and is 22 wide.
        const int s = m_rect.Height() - 2;
        m_pBtnClear->SetWindowPos(nullptr, m_rectDropDown.left - m_rect.Height() + 2, m_rect.top + 1, s, s,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        m_pBtnClear->ShowWindow(m_strEdit.IsEmpty() ? SW_HIDE : SW_SHOWNOACTIVATE);
    }
}

void CVizoRibbonComboBox::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    DrawLabel(pDC);
    // The visual manager reads state and rectangle from the element itself, so both are changed
    // for the drawing and restored at the end. An early return added in between would leave the
    // box narrowed and lit.
    const BOOL bWasHighlighted = m_bIsHighlighted;
    const CRect rectSaved = m_rect;
    if (m_bIsFocused)
        m_bIsHighlighted = TRUE;
    // Tested after the focus, so a disabled box is never drawn highlighted.
    if (IsDisabled())
        m_bIsHighlighted = FALSE;
    // Leaves the label, drawn above, outside the background and the border.
    if (!m_rectEditBox.IsRectEmpty())
        m_rect.left = m_rectEditBox.left;
    m_rectEdit = m_rect;
    if (pVM != nullptr)
        pVM->OnFillRibbonButton(pDC, this);

    // A live edit control paints its own text; drawing here as well would double it. The prompt
    // shows only while the box is empty and closed.
    if (!ComboWndLive(m_pWndEdit)) {
        CRect rectText = m_rectEditBox.IsRectEmpty() ? m_rect : m_rectEditBox;
        rectText.DeflateRect(m_szMargin.cx, m_szMargin.cy);
        const BOOL bPrompt = m_strEdit.IsEmpty() && !m_strSearchPrompt.IsEmpty() && !m_bIsDroppedDown;
        UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        if (!m_bSearchResultMode)
            uiFormat |= m_nAlign == 1 ? DT_CENTER : (m_nAlign == 2 ? DT_RIGHT : 0);
        const COLORREF clr = pVM != nullptr ? pVM->GetRibbonComboBoxTextColor(this, IsDisabled(), bPrompt)
                                            : VIZOGetGlobalData().m_clrWindowText;
        DoDrawText(pDC, bPrompt ? m_strSearchPrompt : m_strEdit, rectText, uiFormat, clr);
    }
    if (m_bSearchMode && m_strEdit.IsEmpty() && m_imageSearch.GetCount() > 0) {
        const CRect rectImage(m_rectDropDown.left - m_rectDropDown.Height() - 1, m_rectDropDown.top,
                              m_rectDropDown.left - 1, m_rectDropDown.bottom);
        m_imageSearch.DrawEx(pDC, rectImage, 0, CVizoToolBarImages::ImageAlignHorzCenter,
                             CVizoToolBarImages::ImageAlignVertCenter, CRect(0, 0, 0, 0),
                             static_cast<BYTE>(IsDisabled() ? 127 : 255));
    }
    if (pVM != nullptr)
        pVM->OnDrawRibbonButtonBorder(pDC, this);

    // Image 2 is the one drawn, so at least three must be loaded; otherwise the ordinary arrow
    // button appears.
    if (m_bIsCalculator && m_imagesCalc.GetCount() > 2) {
        m_imagesCalc.DrawEx(pDC, m_rectDropDown, 2, CVizoToolBarImages::ImageAlignHorzCenter,
                            CVizoToolBarImages::ImageAlignVertCenter);
    } else if (pVM != nullptr) {
        const BOOL bDisabled = IsDisabled();
        const BOOL bPressed = m_bIsDroppedDown;
        // Uses the saved highlight, as m_bIsHighlighted may have been changed above. Pointing
        // anywhere on the box lights the arrow only when there is no edit box, because then the
        // whole box opens the list.
        const BOOL bHot = !bDisabled && (IsMenuAreaHighlighted() || m_bIsFocused || m_bEditMode ||
                                         (bWasHighlighted && !m_bHasEditBox));
        pVM->OnDrawRibbonComboDropButton(pDC, this, m_rectDropDown, bDisabled, bPressed, bHot);
    }
    m_rect = rectSaved;
    m_bIsHighlighted = bWasHighlighted;
}

void CVizoRibbonComboBox::OnLButtonDown(CPoint point)
{
    CVizoBaseRibbonElement::OnLButtonDown(point);
    // With an edit box only the arrow area opens the list, since a click elsewhere belongs to the
    // text. Nothing is opened on top of a list already down.
    if ((m_rectDropDown.PtInRect(point) || !m_bHasEditBox) && !m_bIsDroppedDown)
        DropDownList();
}

// ---------------------------------------------------------------- copies and accessibility

void CVizoRibbonComboBox::CopyFrom(const CVizoBaseRibbonElement& s)
{
    CVizoRibbonEdit::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonComboBox, const_cast<CVizoBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    m_strEdit = pSrc->m_strEdit;
    m_bHasEditBox = pSrc->m_bHasEditBox;
    // The old control may not fit the copied settings, for instance when the source has no edit
    // box. The next layout with room makes a new one from the copied m_strEdit.
    DestroyCtrl();
    m_items = pSrc->m_items;
    m_iSelIndex = pSrc->m_iSelIndex;
    m_nDropDownHeight = pSrc->m_nDropDownHeight;
    m_nDropDownWidth = pSrc->m_nDropDownWidth;
    m_bResizeDropDownList = pSrc->m_bResizeDropDownList;
    m_bIsCalculator = pSrc->m_bIsCalculator;
    // AddTail appends, so without emptying the lists first a repeated copy would double the
    // commands.
    m_lstCalcAdditionalCommands.RemoveAll();
    m_lstCalcAdditionalCommands.AddTail(const_cast<CStringList*>(&pSrc->m_lstCalcAdditionalCommands));
    m_lstCalcExtCommands.RemoveAll();
    m_lstCalcExtCommands.AddTail(const_cast<CList<UINT, UINT>*>(&pSrc->m_lstCalcExtCommands));
    m_strCalcDisplayFormat = pSrc->m_strCalcDisplayFormat;
    if (m_bIsCalculator && m_imagesCalc.GetCount() == 0)
        EnableCalculator(TRUE, nullptr, nullptr, nullptr);
    m_nSortOrder = pSrc->m_nSortOrder;
    m_bFlat = pSrc->m_bFlat;
}

BOOL CVizoRibbonComboBox::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    if (!CVizoRibbonEdit::FillAccData(pHostWnd, data))
        return FALSE;
    data.m_nAccRole = 46;
    data.m_nAccState = m_bHasEditBox ? 0 : 0x40;
    // Disabled replaces the state, while an empty rectangle adds its bit: a disabled, collapsed
    // box without an edit box gives 0x8001, not 0x8041.
    if (IsDisabled())
        data.m_nAccState = 0x1;
    if (m_rect.IsRectEmpty())
        data.m_nAccState |= 0x8000;
    return TRUE;
}
