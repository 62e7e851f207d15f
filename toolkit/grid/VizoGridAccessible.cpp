// The grid's answers to accessibility clients at three levels: the grid
// window (a table whose children are its rows by display position), each
// row (an optional row-header cell, then its items) and each item (a cell).
// Each level fills a record (name, value, description, role, state, screen
// location) and answers from it. Focus events name the current item or row
// by an id above the row ids; the grid keeps the row and item it announced
// and resolves that id through them, since the id itself keeps only 16 bits
// of the row.
#include "VizoGridAccessible.h"

#include "VizoGlobalData.h"
#include "VizoGridCtrl.h"
#include "VizoGridItemKinds.h"

#include "Accessibility.h"

#include <algorithm>

using namespace VizoGridAcc;

namespace {

// Child ids are accepted as VT_I4 alone; the callers turn down other variant types before they
// read lVal.
bool IsI4(const VARIANT& v)
{
    return v.vt == VT_I4;
}

void SetI4(VARIANT* p, long value)
{
    VariantInit(p);
    p->vt = VT_I4;
    p->lVal = value;
}

// Hands an accessible object to the caller inside a VARIANT. The extra AddRef is the caller's
// reference, which a client drops with VariantClear; without it that release would eat into the
// reference the grid's map relies on.
void SetDispatch(VARIANT* p, CVizoBaseAccessibleObject* pObj)
{
    VariantInit(p);
    IAccessible* pAcc = pObj->GetAccessible();
    pAcc->AddRef();
    p->vt = VT_DISPATCH;
    p->pdispVal = pAcc;
}

// A string answer: S_FALSE for an empty one.
HRESULT AnswerText(const CString& s, BSTR* pOut)
{
    // The output is not written on this path, so callers set it to null before they come here.
    if (s.IsEmpty())
        return S_FALSE;
    *pOut = SysAllocString(static_cast<LPCWSTR>(s));
    return S_OK;
}

// Turns edges into position and size: left 10, top 20, right 110, bottom 45 is answered as 10, 20,
// 100, 25.
HRESULT AnswerLocation(const RECT& rc, long* px, long* py, long* pcx, long* pcy)
{
    *px = rc.left;
    *py = rc.top;
    *pcx = rc.right - rc.left;
    *pcy = rc.bottom - rc.top;
    return S_OK;
}

} // namespace

// ---- the grid window ----

CVizoBaseAccessibleObject* CVizoGridCtrl::GetRowAccObject(CVizoGridRow* pRow)
{
    if (!pRow)
        return nullptr;
    // The reference points at the map slot itself, so an object made on the first request is
    // stored there and later requests get the same one. It stays until ForgetAccObject removes the
    // entry.
    CVizoBaseAccessibleObject*& p = m_mapAccObjects[pRow];
    if (!p)
        p = new CVizoGridRowAccessible(this, pRow);
    return p;
}

CVizoBaseAccessibleObject* CVizoGridCtrl::GetItemAccObject(CVizoGridItem* pItem)
{
    if (!pItem)
        return nullptr;
    // Items share the map with rows, keyed by object address, so ForgetAccObject can serve both
    // without being told which kind it got.
    CVizoBaseAccessibleObject*& p = m_mapAccObjects[pItem];
    if (!p)
        p = new CVizoGridItemAccessible(this, pItem);
    return p;
}

// Cuts the ties between the grid and a row or item. It has to run while the accessible object
// still points at something valid, since that object and the focus fields hold plain pointers.
void CVizoGridCtrl::ForgetAccObject(const CObject* pObject)
{
    // The focus pointers are cleared before the map lookup because SetTrackedItem stores them
    // without creating an accessible object; an early return for a missing entry must not leave
    // them behind.
    if (m_pAccFocusRow == pObject)
        m_pAccFocusRow = nullptr;
    if (m_pAccFocusItem == pObject)
        m_pAccFocusItem = nullptr;
    const auto it = m_mapAccObjects.find(pObject);
    if (it == m_mapAccObjects.end())
        return;
    // The pointer is copied out first because erasing the entry invalidates the iterator. The
    // object is then disconnected before the map's reference is released, as it may not outlive
    // that release.
    CVizoBaseAccessibleObject* p = it->second;
    m_mapAccObjects.erase(it);
    if (auto* pRowAcc = dynamic_cast<CVizoGridRowAccessible*>(p))
        pRowAcc->Disconnect();
    else if (auto* pItemAcc = dynamic_cast<CVizoGridItemAccessible*>(p))
        pItemAcc->Disconnect();
    p->InternalRelease(); // clients may hold it a while longer
}

void CVizoGridCtrl::DisconnectAccObjects()
{
    // Each call erases the entry it is given, so the loop ends. The key is passed by value and
    // stays usable after its entry is gone.
    while (!m_mapAccObjects.empty())
        ForgetAccObject(m_mapAccObjects.begin()->first);
    // The announced row or item may have had no map entry, in which case the loop above did not
    // reach it.
    m_pAccFocusRow = nullptr;
    m_pAccFocusItem = nullptr;
}

HRESULT CVizoGridCtrl::get_accChildCount(long* pcountChildren)
{
    // Virtual mode reports no children, which also makes get_accChild turn down every id, since it
    // checks against this count.
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = m_bVirtualMode ? 0 : static_cast<long>(DisplayRows().size());
    return S_OK;
}

HRESULT CVizoGridCtrl::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!ppdispChild || !IsI4(varChild))
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    long nCount = 0;
    get_accChildCount(&nCount);
    // Child ids count from 1 in display order, so id 1 is the row at position 0, whatever its row
    // id. Ids above kMaxRowChild are refused even when that many rows exist, because
    // SetAccDataForChild reads them as focus ids.
    const long lId = varChild.lVal;
    if (lId < 1 || lId > nCount || lId > kMaxRowChild)
        return S_FALSE;
    CVizoBaseAccessibleObject* pObj = GetRowAccObject(DisplayRows()[static_cast<size_t>(lId - 1)]);
    IAccessible* pAcc = pObj->GetAccessible();
    pAcc->AddRef();
    *ppdispChild = pAcc;
    return S_OK;
}

HRESULT CVizoGridCtrl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName || !IsI4(varChild))
        return E_INVALIDARG;
    *pszName = nullptr;
    if (varChild.lVal == CHILDID_SELF) {
        CString strText;
        // Without a window, or with an empty caption, the name falls back to a fixed text, so the
        // table itself is not left nameless.
        if (GetSafeHwnd())
            GetWindowText(strText);
        if (strText.IsEmpty())
            strText = L"GridControl";
        *pszName = SysAllocString(static_cast<LPCWSTR>(strText));
        return S_OK;
    }
    // The result can be ignored: the lookup clears the shared record first, so an id that names
    // nothing leaves no text from an earlier query to be answered by mistake.
    SetAccDataForChild(varChild.lVal);
    return AnswerText(m_AccData.m_strAccName, pszName);
}

HRESULT CVizoGridCtrl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue || !IsI4(varChild))
        return E_INVALIDARG;
    *pszValue = nullptr;
    if (varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    SetAccDataForChild(varChild.lVal);
    return AnswerText(m_AccData.m_strAccValue, pszValue);
}

HRESULT CVizoGridCtrl::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (!pszDescription || !IsI4(varChild))
        return E_INVALIDARG;
    *pszDescription = nullptr;
    if (varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    SetAccDataForChild(varChild.lVal);
    return AnswerText(m_AccData.m_strDescription, pszDescription);
}

HRESULT CVizoGridCtrl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole || !IsI4(varChild))
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF) {
        SetI4(pvarRole, kRoleTable);
        return S_OK;
    }
    // m_AccData is shared by these queries and overwritten by each lookup, so it has to be filled
    // again right before it is read; nothing may rely on what a previous call left there.
    SetAccDataForChild(varChild.lVal);
    SetI4(pvarRole, m_AccData.m_nAccRole);
    return S_OK;
}

HRESULT CVizoGridCtrl::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState || !IsI4(varChild))
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF) {
        SetI4(pvarState, 0);
        return S_OK;
    }
    SetAccDataForChild(varChild.lVal);
    SetI4(pvarState, m_AccData.m_nAccState);
    return S_OK;
}

HRESULT CVizoGridCtrl::get_accFocus(VARIANT* pvarChild)
{
    // Focus is not answered by polling: the output is made a valid empty variant and the call
    // reports no such member. Focus changes reach clients through the event that SetTrackedItem
    // raises.
    if (pvarChild)
        VariantInit(pvarChild);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CVizoGridCtrl::get_accSelection(VARIANT* pvarChildren)
{
    if (pvarChildren)
        VariantInit(pvarChildren);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CVizoGridCtrl::get_accDefaultAction(VARIANT, BSTR* pszDefaultAction)
{
    if (pszDefaultAction)
        *pszDefaultAction = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CVizoGridCtrl::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight || !IsI4(varChild))
        return E_INVALIDARG;
    // Starts as an empty rectangle, so a missing window or a negative child id gives zeros rather
    // than undefined numbers.
    RECT rc{};
    if (varChild.lVal == CHILDID_SELF) {
        if (GetSafeHwnd())
            ::GetWindowRect(m_hWnd, &rc);
    } else if (varChild.lVal > 0) {
        SetAccDataForChild(varChild.lVal);
        rc = m_AccData.m_rectAccLocation;
    }
    return AnswerLocation(rc, pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CVizoGridCtrl::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    // The grid itself is the default answer, kept when there is no window, in virtual mode, or
    // when the point meets no row.
    SetI4(pvarChild, CHILDID_SELF);
    if (!GetSafeHwnd() || m_bVirtualMode)
        return S_OK;
    // Clients pass screen coordinates, while the header rectangle and HitTest below work in client
    // coordinates.
    CPoint pt(xLeft, yTop);
    ScreenToClient(&pt);
    // The row-header cell stands for its row: test the row's cells instead.
    if (IsRowHeaderEnabled() && pt.x >= m_rectRowHeader.left && pt.x < m_rectRowHeader.right)
        pt.x += m_rectRowHeader.Width();
    CVizoGridItemID id;
    CVizoGridItem* pItem = nullptr;
    CVizoGridRow* pRow = HitTest(pt, id, pItem);
    if (!pRow)
        return S_OK;
    FillRowAccData(pRow, m_AccData);
    // The answer is the row's own object, not a child id, so the client can go on to ask the row
    // which of its cells lies under the point.
    SetDispatch(pvarChild, GetRowAccObject(pRow));
    return S_OK;
}

// Fills m_AccData for a child id of the grid window. Ids from 1 to kMaxRowChild are display
// positions; larger ones are focus ids made by SetTrackedItem. FALSE means the id names nothing
// now, and the record has then already been cleared.
BOOL CVizoGridCtrl::SetAccDataForChild(long lChildId)
{
    m_AccData.Clear();
    if (lChildId <= 0)
        return FALSE;
    if (lChildId <= kMaxRowChild) {
        const std::vector<CVizoGridRow*>& rows = DisplayRows();
        if (m_bVirtualMode || lChildId > static_cast<long>(rows.size()))
            return FALSE;
        return FillRowAccData(rows[static_cast<size_t>(lChildId - 1)], m_AccData);
    }
    // A focus id is good only while it is the last one announced, and it
    // names what was announced, not what its bits would decode to.
    if (lChildId != m_nAccLastFocusId)
        return FALSE;
    // The kept pointer may have been reset by ForgetAccObject since the event, so a late question
    // about a deleted row or item ends in FALSE.
    if (m_bAccFocusIsRow)
        return m_pAccFocusRow ? FillRowAccData(m_pAccFocusRow, m_AccData) : FALSE;
    return m_pAccFocusItem ? FillItemAccData(m_pAccFocusItem, m_AccData) : FALSE;
}

// Announces the current row or item to accessibility clients. The id is kFocusIdBase plus a column
// index times 65536 plus a 16-bit row part; the index kRowFocusItemIndex marks a whole row. A row
// that cannot be placed or a column out of range leaves the previous announcement in force.
void CVizoGridCtrl::SetTrackedItem(CVizoGridRow* pRow, CVizoGridItem* pItem)
{
    if (!VIZOGetGlobalData().m_bEnableAccessibility || !pRow)
        return;
    long lId = -1;
    BOOL bRow = TRUE;
    // With a display list active the row is announced even if an item was passed, and its position
    // in that list takes the place of its row id.
    if (IsDisplayListActive()) {
        const std::vector<CVizoGridRow*>& rows = DisplayRows();
        const auto it = std::find(rows.begin(), rows.end(), pRow);
        if (it == rows.end())
            return;
        lId = kFocusIdBase + kRowFocusItemIndex * 65536 + static_cast<long>(it - rows.begin());
    } else if (pItem) {
        // A column index equal to kRowFocusItemIndex would look like a row announcement, so valid
        // columns stay below it.
        const int nIndex = pItem->GetColumnId();
        if (nIndex < 0 || nIndex >= kRowFocusItemIndex)
            return;
        // Row ids 4464 and 70000 have the same low 16 bits, so in one column they yield the same
        // id. That is why the test below compares the item pointer as well as the id.
        lId = kFocusIdBase + nIndex * 65536 + (pRow->GetRowId() & 0xFFFF);
        // The same id for the same item is announced once.
        if (lId == m_nAccLastFocusId && pItem == m_pAccFocusItem && !m_bAccFocusIsRow)
            return;
        bRow = FALSE;
    } else {
        // No item is current, so the row is named by its list position. Unlike items, a row
        // announced twice raises the event twice.
        const int nPos = GetRowListPos(pRow);
        if (nPos < 0)
            return;
        lId = kFocusIdBase + kRowFocusItemIndex * 65536 + nPos;
    }
    // These fields must be set before the event goes out, because a client may ask about the id as
    // soon as it is notified and SetAccDataForChild answers from them.
    m_pAccFocusRow = pRow;
    m_pAccFocusItem = bRow ? nullptr : pItem;
    m_bAccFocusIsRow = bRow;
    m_nAccLastFocusId = lId;
    if (GetSafeHwnd())
        VIZOGetGlobalData().NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, lId);
}

// Fills the record for a whole row. It serves the grid's child ids, the row's own object and the
// row-header cell, so a change here shows in all three.
BOOL CVizoGridCtrl::FillRowAccData(CVizoGridRow* pRow, CVizoAccessibilityData& data)
{
    // 1-3. Texts.
    data.Clear();
    if (!pRow)
        return FALSE;
    data.m_strDescription = pRow->GetName();
    // A group row, or one without items, has no cell texts to join, so its name stands in as the
    // value.
    data.m_strAccValue = (pRow->IsGroup() || pRow->GetItemCount() == 0) ? pRow->GetName() : pRow->GetItemsText();
    // Names come either from the content or from the position; ids start at 0 and spoken numbers
    // at 1, so row id 4 becomes "Row 5".
    if (m_bAccNamesFromValues)
        data.m_strAccName = data.m_strAccValue;
    else
        data.m_strAccName.Format(L"Row %d", pRow->GetRowId() + 1);
    // 4. Role and state.
    data.SetValid();
    data.m_nAccRole = kRoleRow;
    int nState = kStateFocusable | kStateSelectable;
    // A negative row id cannot be looked up in the selection, so such a row is not reported as
    // selected. Selection also implies the focused state here, so several selected rows can report
    // it at once.
    if (pRow->GetRowId() >= 0 && IsRowSelected(pRow->GetRowId()))
        nState |= kStateSelected | kStateFocused;
    if (pRow->IsGroup())
        nState |= pRow->IsExpanded() ? kStateExpanded : kStateCollapsed;
    const CRect rectRow = GetRowContentRect(pRow);
    // A row hidden by its own state is just invisible, while one scrolled out of view is also off
    // screen. Edges that merely touch count as outside: a row whose bottom equals the client top
    // is off screen.
    if (!pRow->IsItemVisible())
        nState |= kStateInvisible;
    else if (GetSafeHwnd()) {
        CRect rectClient;
        GetClientRect(rectClient);
        if (rectRow.bottom <= rectClient.top || rectRow.top >= rectClient.bottom)
            nState |= kStateInvisible | kStateOffscreen;
    }
    if (pRow->m_nState1 == 0 || (pRow->IsGroup() && !pRow->IsEnabledHook()))
        nState |= kStateReadOnly;
    data.m_nAccState = nState;
    // 5. Location: the row with its row-header cell, on the screen.
    CRect rect = rectRow;
    // The content rectangle starts right of the header, so it is widened to the left to take the
    // header in. An empty rectangle is left alone, since widening it would give a row without a
    // place a width.
    if (IsRowHeaderEnabled() && !rect.IsRectEmpty())
        rect.left -= m_rectRowHeader.Width();
    // This must come after the visibility test above, which compares client coordinates.
    if (GetSafeHwnd())
        ClientToScreen(&rect);
    data.m_rectAccLocation = rect;
    return TRUE;
}

// Fills the record for one cell. For a merged block the position and selection come from the main
// item, while the text, editing states and rectangle are read from the item passed in.
BOOL CVizoGridCtrl::FillItemAccData(CVizoGridItem* pItem, CVizoAccessibilityData& data)
{
    data.Clear();
    if (!pItem)
        return FALSE;
    // 1. A merged item speaks for its block.
    CVizoGridItem* pMain = pItem->GetMergedMainItem();
    // If the main item of a block is at row id 2, column id 1, another item of that block is also
    // named "Row 3, Column 2" when names are built from positions.
    const CVizoGridItem* pId = pMain ? pMain : pItem;
    CVizoGridRow* pRow = pId->GetParentRow();
    // An item without a parent row gets row id -1, which skips the selection lookup below.
    const int nRow = pRow ? pRow->GetRowId() : -1;
    const int nColumn = pId->GetColumnId();
    // 2.
    data.m_strAccValue = pItem->FormatItem();
    if (m_bAccNamesFromValues)
        data.m_strAccName = data.m_strAccValue;
    else
        data.m_strAccName.Format(L"Row %d, Column %d", nRow + 1, nColumn + 1);
    // 3.
    data.SetValid();
    data.m_nAccRole = kRoleCell;
    int nState = kStateFocusable | kStateSelectable;
    if (nRow >= 0 && IsItemSelected(CVizoGridItemID(nRow, nColumn)))
        nState |= kStateSelected | kStateFocused;
    // Read-only and unavailable are tested separately, so an item can carry both, one or neither.
    if (pItem->IsReadOnly())
        nState |= kStateReadOnly;
    if (!pItem->IsEditable())
        nState |= kStateUnavailable;
    // An item that holds merged cells covers the whole block, so its own rectangle would be too
    // small.
    CRect rect = pItem->GetMergedCells() ? pItem->GetMergedRect() : pItem->GetRect();
    if (pRow && !pRow->IsItemVisible())
        nState |= kStateInvisible;
    else if (GetSafeHwnd()) {
        // rectCommon just receives the overlap; what counts is that IntersectRect returns zero
        // when there is none, which catches cells scrolled out in either direction.
        CRect rectClient, rectCommon;
        GetClientRect(rectClient);
        // Only rows on screen give their items rectangles.
        if (rect.IsRectEmpty() || !rectCommon.IntersectRect(rect, rectClient))
            nState |= kStateInvisible | kStateOffscreen;
    }
    data.m_nAccState = nState;
    // 4.
    if (GetSafeHwnd())
        ClientToScreen(&rect);
    data.m_rectAccLocation = rect;
    return TRUE;
}

// ---- rows ----

CVizoGridCtrl* CVizoGridRowAccessible::LiveGrid() const
{
    // The gate for the row's answers: it yields the grid while the grid, the row and the window
    // all exist, otherwise null. A client can keep this object after the row is gone, so the
    // queries ask here before they touch m_pRow.
    return m_pGrid && m_pRow && m_pGrid->GetSafeHwnd() ? m_pGrid : nullptr;
}

BOOL CVizoGridRowAccessible::HasHeaderCell() const
{
    // Decides the numbering of the row's children: when the header is on it takes id 1 and shifts
    // the items up by one. Clients that kept an id across a change of this setting would reach
    // another cell.
    return m_pGrid && m_pGrid->IsRowHeaderEnabled();
}

CVizoGridItem* CVizoGridRowAccessible::ItemOfChild(long lChild) const
{
    if (!m_pRow)
        return nullptr;
    // With a header, id 2 is item 0 and id 1 gives -1, hence null; without one, id 1 is item 0.
    // CHILDID_SELF is 0 and comes out negative both ways, so the row itself is not mistaken for an
    // item.
    const long lIndex = lChild - (HasHeaderCell() ? 2 : 1);
    return lIndex >= 0 && lIndex < m_pRow->GetItemCount() ? m_pRow->GetItem(static_cast<int>(lIndex)) : nullptr;
}

CWnd* CVizoGridRowAccessible::GetAccHostWnd()
{
    return LiveGrid();
}

BOOL CVizoGridRowAccessible::FillAccData(CWnd*, CVizoAccessibilityData& data)
{
    // Needs the grid but not its window; FillRowAccData itself deals with a null row and a missing
    // window handle.
    return m_pGrid ? m_pGrid->FillRowAccData(m_pRow, data) : FALSE;
}

BOOL CVizoGridRowAccessible::SetAccDataForChild(long lChildId)
{
    m_AccData.Clear();
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid)
        return FALSE;
    // The header cell borrows the row's record, and accLocation then narrows the rectangle.
    // CHILDID_SELF yields FALSE here, so the methods below fill the row's record directly for it.
    if (lChildId == 1 && HasHeaderCell())
        return pGrid->FillRowAccData(m_pRow, m_AccData);
    CVizoGridItem* pItem = ItemOfChild(lChildId);
    return pItem ? pGrid->FillItemAccData(pItem, m_AccData) : FALSE;
}

HRESULT CVizoGridRowAccessible::get_accParent(IDispatch** ppdispParent)
{
    if (!ppdispParent)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid)
        return S_FALSE;
    // The parent is fetched through the window, so the client gets the same object it would get by
    // asking the window itself. The call returns a reference already counted for the caller, so no
    // AddRef follows.
    IAccessible* pParent = nullptr;
    if (FAILED(AccessibleObjectFromWindow(pGrid->m_hWnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&pParent))) ||
        !pParent)
        return S_FALSE;
    *ppdispParent = pParent;
    return S_OK;
}

HRESULT CVizoGridRowAccessible::get_accChildCount(long* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = 0;
    if (!LiveGrid())
        return S_FALSE;
    *pcountChildren = m_pRow->GetItemCount() + (HasHeaderCell() ? 1 : 0);
    return S_OK;
}

HRESULT CVizoGridRowAccessible::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!ppdispChild || !IsI4(varChild))
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid)
        return S_FALSE;
    // The row-header cell is a simple element, not an object.
    if (varChild.lVal == 1 && HasHeaderCell())
        return S_FALSE;
    CVizoGridItem* pItem = ItemOfChild(varChild.lVal);
    if (!pItem)
        return S_FALSE;
    // Made on first request and kept in the grid's map; the AddRef below is the client's own
    // reference.
    IAccessible* pAcc = pGrid->GetItemAccObject(pItem)->GetAccessible();
    pAcc->AddRef();
    *ppdispChild = pAcc;
    return S_OK;
}

HRESULT CVizoGridRowAccessible::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName || !IsI4(varChild))
        return E_INVALIDARG;
    *pszName = nullptr;
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid)
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF) {
        pGrid->FillRowAccData(m_pRow, m_AccData);
        return AnswerText(m_AccData.m_strAccName, pszName);
    }
    // The header cell is named after what it does: for row id 4 it reads "Select Row 5". This test
    // must come before ItemOfChild, which knows no item for that id.
    if (varChild.lVal == 1 && HasHeaderCell()) {
        CString s;
        s.Format(L"Select Row %d", m_pRow->GetRowId() + 1);
        return AnswerText(s, pszName);
    }
    CVizoGridItem* pItem = ItemOfChild(varChild.lVal);
    if (!pItem)
        return S_FALSE;
    pGrid->FillItemAccData(pItem, m_AccData);
    return AnswerText(m_AccData.m_strAccName, pszName);
}

HRESULT CVizoGridRowAccessible::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue || !IsI4(varChild))
        return E_INVALIDARG;
    *pszValue = nullptr;
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid)
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF) {
        pGrid->FillRowAccData(m_pRow, m_AccData);
        return AnswerText(m_AccData.m_strAccValue, pszValue);
    }
    if (varChild.lVal == 1 && HasHeaderCell()) {
        CString s;
        // The value repeats the number shown in the header. With numbers off or a negative row id
        // the string stays empty, yet is returned with S_OK, unlike AnswerText, which gives
        // S_FALSE for empty text.
        if (pGrid->IsRowNumbersShown() && m_pRow->GetRowId() >= 0)
            s.Format(L"%d", m_pRow->GetRowId() + 1);
        *pszValue = SysAllocString(static_cast<LPCWSTR>(s));
        return S_OK;
    }
    CVizoGridItem* pItem = ItemOfChild(varChild.lVal);
    if (!pItem)
        return S_FALSE;
    pGrid->FillItemAccData(pItem, m_AccData);
    return AnswerText(m_AccData.m_strAccValue, pszValue);
}

HRESULT CVizoGridRowAccessible::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (!pszDescription || !IsI4(varChild))
        return E_INVALIDARG;
    *pszDescription = nullptr;
    CVizoGridCtrl* pGrid = LiveGrid();
    // Cells and the header have no description; the row's own is its name, as set by
    // FillRowAccData.
    if (!pGrid || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    pGrid->FillRowAccData(m_pRow, m_AccData);
    return AnswerText(m_AccData.m_strDescription, pszDescription);
}

HRESULT CVizoGridRowAccessible::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole || !IsI4(varChild))
        return E_INVALIDARG;
    // Leaves a valid empty variant for the paths that return S_FALSE below.
    VariantInit(pvarRole);
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid)
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF)
        SetI4(pvarRole, kRoleRow);
    else if (varChild.lVal == 1 && HasHeaderCell())
        SetI4(pvarRole, kRoleRowHeader);
    else if (CVizoGridItem* pItem = ItemOfChild(varChild.lVal)) {
        pGrid->FillItemAccData(pItem, m_AccData);
        SetI4(pvarRole, m_AccData.m_nAccRole);
    } else
        return S_FALSE;
    return S_OK;
}

HRESULT CVizoGridRowAccessible::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState || !IsI4(varChild))
        return E_INVALIDARG;
    VariantInit(pvarState);
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid)
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF || (varChild.lVal == 1 && HasHeaderCell())) {
        pGrid->FillRowAccData(m_pRow, m_AccData);
        // The header cell shares the row's state, with read-only added because its content cannot
        // be edited.
        SetI4(pvarState, m_AccData.m_nAccState | (varChild.lVal == 1 ? kStateReadOnly : 0));
        return S_OK;
    }
    CVizoGridItem* pItem = ItemOfChild(varChild.lVal);
    if (!pItem)
        return S_FALSE;
    pGrid->FillItemAccData(pItem, m_AccData);
    SetI4(pvarState, m_AccData.m_nAccState);
    return S_OK;
}

HRESULT CVizoGridRowAccessible::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (!pszDefaultAction || !IsI4(varChild))
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    if (!LiveGrid())
        return S_FALSE;
    // Stays null when no action applies: for a plain row, or for a child id beyond the last item.
    // Both then answer that the member was not found.
    LPCWSTR lpszAction = nullptr;
    if (varChild.lVal == CHILDID_SELF)
        lpszAction = m_pRow->IsGroup() ? L"Double-click" : nullptr;
    else if ((varChild.lVal == 1 && HasHeaderCell()) || ItemOfChild(varChild.lVal))
        lpszAction = L"Select";
    if (!lpszAction)
        return DISP_E_MEMBERNOTFOUND;
    *pszDefaultAction = SysAllocString(lpszAction);
    return S_OK;
}

HRESULT CVizoGridRowAccessible::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                            VARIANT varChild)
{
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight || !IsI4(varChild))
        return E_INVALIDARG;
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid)
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF) {
        pGrid->FillRowAccData(m_pRow, m_AccData);
        return AnswerLocation(m_AccData.m_rectAccLocation, pxLeft, pyTop, pcxWidth, pcyHeight);
    }
    if (varChild.lVal == 1 && HasHeaderCell()) {
        // The row's record already reaches left over the header, so the header is its leftmost
        // strip. With a 40 wide header and a record from 100 to 500, the cell runs from 100 to
        // 140.
        SetAccDataForChild(1);
        RECT rc = m_AccData.m_rectAccLocation;
        rc.right = rc.left + pGrid->GetRowHeaderRect().Width();
        return AnswerLocation(rc, pxLeft, pyTop, pcxWidth, pcyHeight);
    }
    // Checked first so that an unknown child gives S_FALSE instead of a successful answer with the
    // cleared record's rectangle.
    if (!ItemOfChild(varChild.lVal))
        return S_FALSE;
    SetAccDataForChild(varChild.lVal);
    return AnswerLocation(m_AccData.m_rectAccLocation, pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CVizoGridRowAccessible::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    VariantInit(pvarChild);
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid)
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    pGrid->ScreenToClient(&pt);
    // The header rectangle supplies the horizontal range and this row's rectangle the vertical
    // one; together they bound this row's header cell. Right and bottom edges are exclusive, so
    // neighbouring rows do not both claim a point.
    const CRect rectRow = pGrid->GetRowContentRect(m_pRow);
    const CRect rectHeader = pGrid->GetRowHeaderRect();
    if (HasHeaderCell() && pt.x >= rectHeader.left && pt.x < rectHeader.right && pt.y >= rectRow.top &&
        pt.y < rectRow.bottom) {
        pGrid->FillRowAccData(m_pRow, m_AccData);
        // A hit on the header answers with the row itself, matching the grid's accHitTest, which
        // also lets the header stand for its row.
        SetI4(pvarChild, CHILDID_SELF);
        return S_OK;
    }
    int nColumn = -1, nArea = -1;
    CVizoGridItem* pItem = nullptr;
    if (!m_pRow->HitTest(pt, nColumn, pItem, nArea))
        return S_FALSE;
    // A cell is answered with its own object, so the client can continue into it. A hit that meets
    // no item falls through to the row itself.
    if (pItem) {
        pGrid->FillItemAccData(pItem, m_AccData);
        SetDispatch(pvarChild, pGrid->GetItemAccObject(pItem));
        return S_OK;
    }
    pGrid->FillRowAccData(m_pRow, m_AccData);
    SetI4(pvarChild, CHILDID_SELF);
    return S_OK;
}

// ---- items ----

CVizoGridCtrl* CVizoGridItemAccessible::LiveGrid() const
{
    // An item also needs a parent row to count as live: once detached from its row it has no
    // position to report.
    return m_pGrid && m_pItem && m_pItem->GetParentRow() && m_pGrid->GetSafeHwnd() ? m_pGrid : nullptr;
}

CWnd* CVizoGridItemAccessible::GetAccHostWnd()
{
    return LiveGrid();
}

BOOL CVizoGridItemAccessible::FillAccData(CWnd*, CVizoAccessibilityData& data)
{
    return m_pGrid ? m_pGrid->FillItemAccData(m_pItem, data) : FALSE;
}

// The id is ignored because the cell and its single child describe the same item.
BOOL CVizoGridItemAccessible::SetAccDataForChild(long)
{
    m_AccData.Clear();
    CVizoGridCtrl* pGrid = LiveGrid();
    return pGrid ? pGrid->FillItemAccData(m_pItem, m_AccData) : FALSE;
}

HRESULT CVizoGridItemAccessible::get_accParent(IDispatch** ppdispParent)
{
    if (!ppdispParent)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    // Does not ask for a window, as the parent comes from the grid's map; GetRowAccObject creates
    // the row's object if no client has asked for it yet.
    if (!m_pGrid || !m_pItem || !m_pItem->GetParentRow())
        return S_FALSE;
    IAccessible* pAcc = m_pGrid->GetRowAccObject(m_pItem->GetParentRow())->GetAccessible();
    pAcc->AddRef();
    *ppdispParent = pAcc;
    return S_OK;
}

HRESULT CVizoGridItemAccessible::get_accChildCount(long* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = 1;
    return S_OK;
}

HRESULT CVizoGridItemAccessible::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName || !IsI4(varChild))
        return E_INVALIDARG;
    *pszName = nullptr;
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid || (varChild.lVal != 0 && varChild.lVal != 1))
        return S_FALSE;
    // A check box's element is named by its caption.
    if (varChild.lVal == 1)
        if (auto* pCheck = dynamic_cast<CVizoGridCheckItem*>(m_pItem); pCheck && !pCheck->GetLabel().IsEmpty())
            return AnswerText(pCheck->GetLabel(), pszName);
    // Reached for the cell itself, for child 1 of other item kinds and for a check box without a
    // caption.
    pGrid->FillItemAccData(m_pItem, m_AccData);
    return AnswerText(m_AccData.m_strAccName, pszName);
}

HRESULT CVizoGridItemAccessible::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue || !IsI4(varChild))
        return E_INVALIDARG;
    *pszValue = nullptr;
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid || (varChild.lVal != 0 && varChild.lVal != 1))
        return S_FALSE;
    pGrid->FillItemAccData(m_pItem, m_AccData);
    return AnswerText(m_AccData.m_strAccValue, pszValue);
}

HRESULT CVizoGridItemAccessible::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole || !IsI4(varChild))
        return E_INVALIDARG;
    VariantInit(pvarRole);
    if (!LiveGrid() || (varChild.lVal != 0 && varChild.lVal != 1))
        return S_FALSE;
    // The cell stays a cell whatever it holds; child 1 shows the kind of control: check button,
    // combo box if the drop-down flag is set, otherwise text.
    if (varChild.lVal == 0)
        SetI4(pvarRole, kRoleCell);
    else if (dynamic_cast<CVizoGridCheckItem*>(m_pItem))
        SetI4(pvarRole, kRoleCheckButton);
    else
        SetI4(pvarRole, (m_pItem->GetItemFlags() & CVizoGridItem::FlagDropDown) ? kRoleComboBox : kRoleText);
    return S_OK;
}

HRESULT CVizoGridItemAccessible::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState || !IsI4(varChild))
        return E_INVALIDARG;
    VariantInit(pvarState);
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid || (varChild.lVal != 0 && varChild.lVal != 1))
        return S_FALSE;
    pGrid->FillItemAccData(m_pItem, m_AccData);
    int nState = m_AccData.m_nAccState;
    // For the control, a non-editable item replaces the state outright, dropping what the cell
    // reported. An editable one keeps it except for the bits 0x00200002, which the mask clears.
    if (varChild.lVal == 1) {
        if (!m_pItem->IsEditable())
            nState = kStateUnavailable;
        else
            nState &= static_cast<int>(0xFFDFFFFD);
        // Added last, so a check box that cannot be edited still reports whether it is checked.
        // Check state 1 is checked, 2 is mixed and other values add nothing.
        if (auto* pCheck = dynamic_cast<CVizoGridCheckItem*>(m_pItem))
            nState |= pCheck->GetCheckState() == 1 ? kStateChecked : pCheck->GetCheckState() == 2 ? kStateMixed : 0;
    }
    SetI4(pvarState, nState);
    return S_OK;
}

HRESULT CVizoGridItemAccessible::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (!pszDefaultAction || !IsI4(varChild))
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    if (!LiveGrid())
        return S_FALSE;
    // The action belongs to the control, not to the cell around it, so id 0 has none even for a
    // check box.
    if (varChild.lVal == 1 && dynamic_cast<CVizoGridCheckItem*>(m_pItem)) {
        *pszDefaultAction = SysAllocString(L"Toggle");
        return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CVizoGridItemAccessible::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                             VARIANT varChild)
{
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight)
        return E_INVALIDARG;
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!IsI4(varChild) || !pGrid)
        return S_FALSE;
    // The cell and its control share one rectangle, already in screen coordinates, so the child id
    // makes no difference here.
    pGrid->FillItemAccData(m_pItem, m_AccData);
    return AnswerLocation(m_AccData.m_rectAccLocation, pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CVizoGridItemAccessible::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    VariantInit(pvarChild);
    CVizoGridCtrl* pGrid = LiveGrid();
    if (!pGrid)
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    pGrid->ScreenToClient(&pt);
    // A negative result means the point missed the item. A hit answers with child 1, the control,
    // rather than the cell, so the client lands on the innermost element.
    if (m_pItem->HitTest(pt) < 0)
        return S_FALSE;
    pGrid->FillItemAccData(m_pItem, m_AccData);
    SetI4(pvarChild, 1);
    return S_OK;
}
