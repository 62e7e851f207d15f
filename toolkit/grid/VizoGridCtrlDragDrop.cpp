// Dragging the selection to another place of the grid, to another grid of
// the process or to any drop target that takes the grid's private format.
// The data travels in the serialize manager's stream; the receiving grid
// validates each position under the pointer (reading the stream through the
// manager's checked reader) before it shows a marker, and drops only what
// the last validation accepted.
#include "VizoGridCtrl.h"
#include "VizoGridCtrlDropTarget.h"
#include "VizoGridSerializeManager.h"

#include "VizoRegisteredMessages.h"

#include "OleDataObject.h"
#include "OleDataSource.h"
#include "SharedFile.h"

#include <memory>

namespace {

bool IsNoSource(const CVizoGridItemID& id)
{
    return id.m_nRow < 0 && id.m_nColumn < 0 && !(id.m_nRow == -2 && id.m_nColumn == -2);
}

} // namespace

// ---- the drop target ----

DROPEFFECT CVizoGridCtrlDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return m_pGrid->OnDragEnter(pDataObject, dwKeyState, point.x, point.y);
}

DROPEFFECT CVizoGridCtrlDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return m_pGrid->OnDragOver(pDataObject, dwKeyState, point.x, point.y);
}

DROPEFFECT CVizoGridCtrlDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT,
                                             CPoint point)
{
    return m_pGrid->OnDrop(pDataObject, dropDefault, point.x, point.y) ? dropDefault : DROPEFFECT_NONE;
}

void CVizoGridCtrlDropTarget::OnDragLeave(CWnd*)
{
    m_pGrid->OnDragLeave();
}

DROPEFFECT CVizoGridCtrlDropTarget::OnDragScroll(CWnd*, DWORD dwKeyState, CPoint point)
{
    return m_pGrid->OnDragScroll(dwKeyState, point.x, point.y);
}

// ---- starting and ending ----

BOOL CVizoGridCtrl::BeginDragDrop(int x, int y)
{
    m_bOwnDrag = m_bOleDragOver = m_bRowHeaderDrag = FALSE;
    m_idDragSource = m_idDrop = CVizoGridItemID();
    m_dropEffect = DROPEFFECT_NONE;
    m_ptDragStart = CPoint(x, y);
    // The mouse code measures the 5-pixel threshold from the press point.
    m_ptPress = m_ptDragStart;
    m_nDropInsertAfter = 2;
    m_bDragPending = TRUE;
    return TRUE;
}

void CVizoGridCtrl::EndDragDrop()
{
    m_bOwnDrag = m_bOleDragOver = m_bRowHeaderDrag = FALSE;
    m_idDragSource = m_idDrop = CVizoGridItemID();
    m_dropEffect = DROPEFFECT_NONE;
    m_nDropInsertAfter = 2;
    m_bDragPending = FALSE;
    m_ptDragStart = CPoint(0, 0);
    if (GetSafeHwnd()) {
        if (!m_rectDropArea.IsRectEmpty())
            InvalidateRect(m_rectDropArea);
        if (!m_rectDropMarker.IsRectEmpty())
            InvalidateRect(m_rectDropMarker);
    }
    m_rectDropArea.SetRectEmpty();
    m_rectDropMarker.SetRectEmpty();
}

void CVizoGridCtrl::ClearDropArea()
{
    m_rectDropArea.SetRectEmpty();
}

BOOL CVizoGridCtrl::OnBeginDrag(int x, int y)
{
    return NotifyOwner(VIZOMSG_DOVO_GRID_BEGINDRAG, static_cast<WPARAM>(GetDlgCtrlID()), MAKELPARAM(x, y)) != 0;
}

// 1. one drag at a time; 2-3. something must lie under the start point;
// 4. the owner may take the drag over; 5-7. the selection goes into a data
// source in the manager's stream; 8. the drag loop; 9. a move that ended
// in another window empties the source cells; 10. clean up.
BOOL CVizoGridCtrl::DoDragDrop(int x, int y)
{
    // 1.
    if (m_bOwnDrag)
        return FALSE;
    // 2.
    CRect rectRow;
    if (CVizoGridRow* pRow = HitTestRowHeader(m_ptDragStart, rectRow)) {
        m_bRowHeaderDrag = TRUE;
        m_idDragSource = CVizoGridItemID(pRow->m_nIdRow, 0);
    } else {
        CVizoGridItem* pItem = nullptr;
        HitTest(m_ptDragStart, m_idDragSource, pItem);
    }
    // 3.
    if (IsNoSource(m_idDragSource))
        return FALSE;
    // 4.
    if (OnBeginDrag(m_ptDragStart.x, m_ptDragStart.y))
        return TRUE;
    // 5.
    if (!m_pSerializeManager)
        return FALSE;
    auto pSource = std::make_unique<COleDataSource>();
    m_bOwnDrag = TRUE;
    // 6-7.
    try {
        if (!m_pSerializeManager->PrepareDataFromSelection()) {
            m_bOwnDrag = FALSE;
            return FALSE;
        }
        CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, 4096);
        HGLOBAL hData = m_pSerializeManager->WriteToFile(file) ? file.Detach() : nullptr;
        if (!hData) {
            m_bOwnDrag = FALSE;
            m_pSerializeManager->ClearData();
            return FALSE;
        }
        pSource->CacheGlobalData(m_pSerializeManager->GetClipboardFormat(), hData);
    } catch (CException* e) {
        e->Delete();
        m_bOwnDrag = FALSE;
        m_pSerializeManager->ClearData();
        return FALSE;
    }
    // 8.
    const DROPEFFECT result = pSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    // 9. A drop on this grid ended the own drag (OnDrop); one elsewhere did not.
    const BOOL bClearSource = result == DROPEFFECT_MOVE && m_bOwnDrag;
    if (bClearSource)
        m_pSerializeManager->ClearSourceRanges();
    // 10.
    EndDragDrop();
    m_pSerializeManager->ClearData();
    if (bClearSource && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    pSource.reset();
    return TRUE;
}

// ---- the receiving side ----

DROPEFFECT CVizoGridCtrl::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, int x, int y)
{
    m_bOleDragOver = TRUE;
    // Every entry validates its first position: the data of an earlier drag
    // that left at the same cell must not count for this one.
    m_idDrop = CVizoGridItemID();
    return OnDragOver(pDataObject, dwKeyState, x, y);
}

void CVizoGridCtrl::OnDragLeave()
{
    m_bOleDragOver = FALSE;
    if (GetSafeHwnd()) {
        if (!m_rectDropArea.IsRectEmpty())
            InvalidateRect(m_rectDropArea);
        if (!m_rectDropMarker.IsRectEmpty())
            InvalidateRect(m_rectDropMarker);
    }
    m_rectDropArea.SetRectEmpty();
    m_rectDropMarker.SetRectEmpty();
}

DROPEFFECT CVizoGridCtrl::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, int x, int y)
{
    if (!TrackDragOver(pDataObject, dwKeyState, x, y))
        m_dropEffect = DROPEFFECT_NONE;
    if (m_dropEffect == DROPEFFECT_COPY || m_dropEffect == DROPEFFECT_MOVE) {
        UpdateBlockMarker();
        UpdateLineMarker();
    } else {
        if (GetSafeHwnd()) {
            if (!m_rectDropArea.IsRectEmpty())
                InvalidateRect(m_rectDropArea);
            if (!m_rectDropMarker.IsRectEmpty())
                InvalidateRect(m_rectDropMarker);
        }
        m_rectDropArea.SetRectEmpty();
        m_rectDropMarker.SetRectEmpty();
    }
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    return m_dropEffect;
}

int CVizoGridCtrl::GetDropPlacement(int, int y, CVizoGridRow* pRow) const
{
    if (!m_pSerializeManager || m_pSerializeManager->GetMode() != CVizoGridSerializeManager::ModeRows)
        return 2;
    if (!pRow)
        return 0;
    const CRect rect = GetRowContentRect(pRow);
    return y > rect.top + rect.Height() / 2 ? 1 : 0;
}

// 1. a grid that can take the data; 2. the id under the point; 3. the same
// place as last time needs no new reading; 4-5. the manager reads the data
// and checks the drop there without changing anything; 6. the effect.
BOOL CVizoGridCtrl::TrackDragOver(COleDataObject* pDataObject, DWORD dwKeyState, int x, int y)
{
    // 1.
    if (m_bReadOnly || !m_pSerializeManager || !pDataObject)
        return FALSE;
    const UINT nFormat = m_pSerializeManager->GetClipboardFormat();
    if (!pDataObject->IsDataAvailable(nFormat))
        return FALSE;
    // 2.
    const CVizoGridItemID idPrev = m_idDrop;
    const CPoint pt(x, y);
    CVizoGridRow* pRow = nullptr;
    CVizoGridItemID id;
    if (m_bRowHeaderDrag) {
        CRect rectRow;
        pRow = HitTestRowHeader(pt, rectRow);
        if (pRow)
            id = CVizoGridItemID(pRow->m_nIdRow, 0);
    } else {
        CVizoGridItem* pItem = nullptr;
        pRow = HitTest(pt, id, pItem);
    }
    if (m_bRowHeaderDrag || IsWholeRowSelection())
        id.m_nColumn = 0;
    m_idDrop = id;
    if (!pRow)
        return FALSE;
    // 3. Ctrl may have changed while the pointer rested: the effect follows.
    const int nPlacement = GetDropPlacement(x, y, pRow);
    const DROPEFFECT effectAsked = (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    if (m_idDrop == idPrev && nPlacement == m_nDropInsertAfter) {
        if (m_dropEffect != DROPEFFECT_NONE)
            m_dropEffect = effectAsked;
        return TRUE;
    }
    // 4.
    std::unique_ptr<CFile> pFile(pDataObject->GetFileData(nFormat));
    if (!pFile)
        return FALSE;
    if (!m_bOwnDrag)
        m_idDragSource = CVizoGridItemID();
    // 5.
    const BOOL bMove = m_bOwnDrag && !(dwKeyState & MK_CONTROL);
    m_pSerializeManager->SetDataFromThisProcess(pDataObject->IsFromThisProcess());
    const BOOL bValid = m_pSerializeManager->ReadFromFile(*pFile) &&
                        m_pSerializeManager->CanDropAt(m_idDrop.m_nRow, m_idDrop.m_nColumn, m_idDragSource.m_nRow,
                                                       m_idDragSource.m_nColumn, bMove, nPlacement == 1);
    pFile.reset();
    if (!bValid)
        return FALSE;
    // 6.
    m_dropEffect = effectAsked;
    m_nDropInsertAfter = nPlacement;
    return TRUE;
}

BOOL CVizoGridCtrl::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, int x, int y)
{
    OnDragLeave();
    const BOOL bResult = DropData(pDataObject, dropEffect, x, y);
    EndDragDrop();
    return bResult;
}

BOOL CVizoGridCtrl::DropData(COleDataObject* pDataObject, DROPEFFECT dropEffect, int, int)
{
    // 1. Only what the last validation accepted is dropped (its effect is
    // cleared whenever a validation fails).
    if (!m_pSerializeManager || m_bReadOnly || !pDataObject ||
        !pDataObject->IsDataAvailable(m_pSerializeManager->GetClipboardFormat()) ||
        (dropEffect != DROPEFFECT_COPY && dropEffect != DROPEFFECT_MOVE) || m_dropEffect == DROPEFFECT_NONE)
        return FALSE;
    // 2.
    if (GetSafeHwnd()) {
        InvalidateRect(m_rectSelectionBorder);
        for (const CVizoGridRange& r : m_lstSel)
            if (r.m_nLeft >= 0 && r.m_nTop >= 0 && r.m_nRight >= 0 && r.m_nBottom >= 0)
                InvalidateRange(r);
    }
    // 3.
    if (!m_bOwnDrag)
        m_idDragSource = CVizoGridItemID();
    // 4.
    const BOOL bResult = m_pSerializeManager->DropAt(m_idDrop.m_nRow, m_idDrop.m_nColumn, m_idDragSource.m_nRow,
                                                     m_idDragSource.m_nColumn, dropEffect == DROPEFFECT_MOVE && m_bOwnDrag,
                                                     m_nDropInsertAfter == 1);
    // 5.
    if (!m_bOwnDrag)
        m_pSerializeManager->ClearData();
    return bResult;
}

// ---- markers and scrolling ----

void CVizoGridCtrl::UpdateBlockMarker()
{
    if (!m_pSerializeManager || m_pSerializeManager->GetMode() != CVizoGridSerializeManager::ModeCells)
        return;
    int nRow = 0, nColumnPos = 0;
    m_pSerializeManager->ComputeDestination(m_idDragSource, m_idDrop, nRow, nColumnPos);
    CVizoGridRange range;
    if (!m_pSerializeManager->GetBoundingRange(range, nRow, nColumnPos))
        return;
    CRect rect;
    GetRangeRect(rect, range);
    if (rect == m_rectDropArea)
        return;
    m_rectDropArea = rect;
    if (GetSafeHwnd())
        InvalidateRect(rect);
}

void CVizoGridCtrl::UpdateLineMarker()
{
    if (!m_pSerializeManager || m_pSerializeManager->GetMode() != CVizoGridSerializeManager::ModeRows)
        return;
    CRect line(m_rectList.left, m_rectList.top, m_rectList.right, m_rectList.top + 1);
    CVizoGridRow* pRow = GetRow(m_idDrop.m_nRow);
    if (GetRowCount() > 0 && pRow) {
        const CRect rect = GetRowContentRect(pRow);
        if (!rect.IsRectEmpty()) {
            const int y = m_nDropInsertAfter == 1 ? rect.bottom : rect.top;
            line = CRect(rect.left, y, rect.right, y + 1);
        }
    }
    line.InflateRect(0, 2);
    if (line == m_rectDropMarker)
        return;
    m_rectDropMarker = line;
    if (GetSafeHwnd())
        InvalidateRect(line);
}

DROPEFFECT CVizoGridCtrl::OnDragScroll(DWORD, int x, int y)
{
    const int nMargin = m_nRowHeight;
    const CRect& r = m_rectList;
    if (y >= r.bottom - nMargin) {
        ClearDropArea();
        OnVScroll(SB_LINEDOWN, 0, nullptr);
    } else if (y <= r.top + nMargin) {
        ClearDropArea();
        OnVScroll(SB_LINEUP, 0, nullptr);
    } else if (!m_bRowHeaderDrag && x >= r.right - nMargin) {
        ClearDropArea();
        OnHScroll(SB_LINERIGHT, 0, nullptr);
    } else if (!m_bRowHeaderDrag && x <= r.left + nMargin + 1) {
        ClearDropArea();
        OnHScroll(SB_LINELEFT, 0, nullptr);
    } else {
        return DROPEFFECT_NONE;
    }
    UpdateBlockMarker();
    UpdateLineMarker();
    return DROPEFFECT_NONE;
}
