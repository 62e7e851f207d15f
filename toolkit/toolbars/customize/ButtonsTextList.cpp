/*
 * Draws a list box whose items are toolbar buttons and starts an OLE drag when one is pulled away
 * with the mouse. The item data holds a button pointer, which both DrawItem and DragSelectedButton
 * read, and a null pointer is skipped. WindowProc records a press on the selected item in
 * m_ptPress and waits for enough movement before it calls DragSelectedButton. An x of -1 in
 * m_ptPress means that no press is waiting.
 */
#include "ButtonsTextList.h"

#include "VizoGlobalData.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarDropSource.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "AfxWin.h"
#include "OleDataSource.h"

#include <algorithm>
#include <cstdlib>

CButtonsTextList::CButtonsTextList() = default;
CButtonsTextList::~CButtonsTextList() = default;

void CButtonsTextList::PreSubclassWindow()
{
    TVizoInternalScrollBarWrapperWnd<CListBox>::PreSubclassWindow();
    // An item has room for the menu image plus 6 pixels or for a line of text, whichever is
    // taller. An image height of 16 with a text height of 15 gives 22.
    m_nItemHeight = std::max(static_cast<int>(CVizoToolBar::GetMenuImageSize().cy) + 6,
                             VIZOGetGlobalData().m_nTextHeightHorz);
}

void CButtonsTextList::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    // The height is only ever raised, so a taller item keeps the size it came with.
    if (lpMIS != nullptr && static_cast<int>(lpMIS->itemHeight) < m_nItemHeight)
        lpMIS->itemHeight = static_cast<UINT>(m_nItemHeight);
}

void CButtonsTextList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // A list box can ask for drawing with an item id of -1, for example to show focus while it is
    // empty. The cast turns that unsigned value negative.
    if (lpDIS == nullptr || static_cast<int>(lpDIS->itemID) < 0)
        return;
    auto* pButton = reinterpret_cast<CVizoToolbarButton*>(lpDIS->itemData);
    if (pButton == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rect = lpDIS->rcItem;
    // The button draws its own m_strText, so the list's text for this item is lent to it for the
    // call and the original is put back at the end.
    const CString strSaved = pButton->m_strText;
    GetText(static_cast<int>(lpDIS->itemID), pButton->m_strText);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnFillCommandsListItem(pDC, rect, FALSE);
    // The selected look needs the focus as well; an item that is merely selected is drawn plain.
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0 && (lpDIS->itemState & ODS_FOCUS) != 0;
    pButton->OnDrawOnCustomizeList(pDC, rect, bSelected);
    pButton->m_strText = strSaved;
}

DROPEFFECT CButtonsTextList::DragSelectedButton()
{
    const int iSel = GetCurSel();
    if (iSel < 0)
        return DROPEFFECT_NONE;
    auto* pButton = reinterpret_cast<CVizoToolbarButton*>(GetItemDataPtr(iSel));
    if (pButton == nullptr)
        return DROPEFFECT_NONE;
    CRect rectItem;
    GetItemRect(iSel, &rectItem);
    // DoDragDrop takes its start rectangle in screen coordinates, while GetItemRect gives client
    // ones.
    ClientToScreen(&rectItem);
    COleDataSource source;
    // The flag is raised just for PrepareDragData and lowered again before the drag itself runs.
    pButton->m_bDragFromCollection = TRUE;
    pButton->PrepareDragData(source);
    pButton->m_bDragFromCollection = FALSE;
    {
        // The block ends the resource switch once the cursor is loaded, before DoDragDrop starts,
        // which returns only when the drag is over.
        CVizoLocalResource locaRes;
        if (HCURSOR hcur = AfxGetApp() != nullptr ? AfxGetApp()->LoadCursor(IDC_VIZO_DRAG_REMOVE) : nullptr)
            ::SetCursor(hcur);
    }
    return source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &rectItem, &CVizoToolbarDropSource::Get());
}

LRESULT CButtonsTextList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        CRect rectClient;
        GetClientRect(&rectClient);
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            pVM->OnFillCommandsListItem(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), rectClient, FALSE);
        return TRUE;
    }
    case WM_NCPAINT: {
        // The default painting goes first, because the visual manager's border has to end up on
        // top of it.
        const LRESULT lResult = TVizoInternalScrollBarWrapperWnd<CListBox>::WindowProc(message, wParam, lParam);
        const BOOL bBorder = (GetExStyle() & WS_EX_CLIENTEDGE) != 0 || (GetStyle() & WS_BORDER) != 0;
        if (bBorder && VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs)
            if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
                pVM->OnNcPaintControlBorder(this);
        return lResult;
    }
    case WM_LBUTTONDOWN: {
        // The base class handles the press first so that GetCurSel already reports the pressed
        // item.
        const LRESULT lResult = TVizoInternalScrollBarWrapperWnd<CListBox>::WindowProc(message, wParam, lParam);
        const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        const int iSel = GetCurSel();
        CRect rectItem;
        // A press in the empty space below the items can leave an older selection in place. The
        // rectangle test keeps such a press from starting a drag.
        if (iSel >= 0 && GetItemRect(iSel, &rectItem) != LB_ERR && rectItem.PtInRect(point)) {
            // The list box stops its own tracking; the drag is ours.
            SendMessage(WM_LBUTTONUP, wParam, lParam);
            m_ptPress = point;
        }
        return lResult;
    }
    case WM_MOUSEMOVE: {
        const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // The movement has to exceed the system's drag distance: if that is 4, a move of 4 pixels
        // does nothing and 5 starts the drag.
        if (m_ptPress.x >= 0 && (wParam & MK_LBUTTON) != 0 &&
            (std::abs(point.x - m_ptPress.x) > ::GetSystemMetrics(SM_CXDRAG) ||
             std::abs(point.y - m_ptPress.y) > ::GetSystemMetrics(SM_CYDRAG))) {
            // The press is used up before anything else happens, so one press starts at most one
            // drag, even when the pointer has already left the item.
            m_ptPress = CPoint(-1, -1);
            const int iSel = GetCurSel();
            CRect rectItem;
            if (iSel >= 0 && GetItemRect(iSel, &rectItem) != LB_ERR && rectItem.PtInRect(point)) {
                DragSelectedButton();
                return 0;
            }
        }
        // A move without the left button means the press has ended, so it is forgotten.
        if ((wParam & MK_LBUTTON) == 0)
            m_ptPress = CPoint(-1, -1);
        break;
    }
    default:
        break;
    }
    return TVizoInternalScrollBarWrapperWnd<CListBox>::WindowProc(message, wParam, lParam);
}
