#include "VizoDockBarRow.h"

#include "VizoDockBar.h"

IMPLEMENT_DYNAMIC(CVizoDockBarRow, CObject)

CVizoDockBarRow::CVizoDockBarRow(CVizoDockBar* pParentDockBar, int nOffset, int nHeight)
    : m_nRowHeight(nHeight), m_nRowOffset(nOffset), m_pParentDockBar(pParentDockBar)
{
    if (pParentDockBar != nullptr)
        m_dwRowAlignment = pParentDockBar->GetCurrentAlignment();
}

void CVizoDockBarRow::GetFreeRect(CRect& rect) const { rect.SetRectEmpty(); }
int CVizoDockBarRow::GetVisibleBarCount() const { return 0; }
CSize CVizoDockBarRow::CalcFixedSize(BOOL /*bStretch*/, BOOL /*bHorz*/) const { return CSize(0, 0); }
BOOL CVizoDockBarRow::AddControlBar(CVizoControlBar* /*pBar*/, int /*nDockMethod*/, LPCRECT /*lpRect*/, BOOL /*bAddLast*/) { return FALSE; }
BOOL CVizoDockBarRow::AddControlBarFromPoint(CVizoControlBar* /*pBar*/, int /*nDockMethod*/) { return FALSE; }
BOOL CVizoDockBarRow::RemoveControlBar(CVizoControlBar* /*pBar*/) { return FALSE; }
void CVizoDockBarRow::ArrangeBarsInLine(int /*nStart*/, int /*nGap*/) {}
int CVizoDockBarRow::Resize(int nDelta) { m_nRowHeight += nDelta; return nDelta; }
void CVizoDockBarRow::Move(int nDelta) { m_nRowOffset += nDelta; }
void CVizoDockBarRow::ArrangeBars(CVizoControlBar* /*pBar*/) {}
void CVizoDockBarRow::StretchBars(const CRect& /*rect*/, int /*nKind*/, BOOL /*bGrow*/, int /*nAmount*/) {}
void CVizoDockBarRow::UpdateVisibility(BOOL /*bNoNotify*/) {}
void CVizoDockBarRow::SetVisible(BOOL bVisible, BOOL /*bNoNotify*/) { m_bVisible = bVisible; }
BOOL CVizoDockBarRow::ReplaceControlBar(CVizoControlBar* /*pBarOld*/, CVizoControlBar* /*pBarNew*/) { return FALSE; }
BOOL CVizoDockBarRow::ShowControlBar(CVizoControlBar* /*pBar*/, BOOL /*bShow*/, BOOL /*bDelay*/) { return FALSE; }
int CVizoDockBarRow::GetAvailableLength(BOOL /*bUseBarRects*/) const { return 0; }
BOOL CVizoDockBarRow::IsExclusive() const { return FALSE; }
void CVizoDockBarRow::InsertBarSorted(CVizoControlBar* /*pBar*/) {}
void CVizoDockBarRow::GetRowRect(CRect& rect) const { rect.SetRectEmpty(); }
void CVizoDockBarRow::GetRowClientRect(CRect& rect) const { rect.SetRectEmpty(); }
CVizoControlBar* CVizoDockBarRow::GetFirstCountingBar(BOOL /*bFromStart*/) const { return nullptr; }
int CVizoDockBarRow::GetMaxBarThickness(BOOL /*bIncludeAll*/) const { return 0; }
int CVizoDockBarRow::GetLastBarEnd() const { return 0; }
void CVizoDockBarRow::FitBars() {}
void CVizoDockBarRow::MoveControlBar(CVizoControlBar* /*pBar*/, int /*dx*/, int /*dy*/, BOOL /*bResolve*/, HDWP& /*hdwp*/) {}
BOOL CVizoDockBarRow::CanMoveBar(CVizoControlBar* /*pBar*/, BOOL /*bForward*/, int& nRoom) const { nRoom = 0; return FALSE; }
void CVizoDockBarRow::RedrawBars() {}
void CVizoDockBarRow::CollectGroup(CVizoControlBar* /*pBar*/, std::vector<CVizoControlBar*>& /*lstGroup*/) const {}
void CVizoDockBarRow::SyncBarRects(BOOL /*bApply*/, CVizoControlBar* /*pExcept*/) {}
void CVizoDockBarRow::DistributeSpace() {}
BOOL CVizoDockBarRow::Counts(const CVizoControlBar* /*pBar*/) const { return FALSE; }
BOOL CVizoDockBarRow::HasBar(const CVizoBaseControlBar* /*pBar*/) const { return FALSE; }
