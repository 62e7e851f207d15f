#include "VizoDockBar.h"

#include "VizoDockBarRow.h"

IMPLEMENT_DYNCREATE(CVizoDockBar, CVizoBaseControlBar)

CVizoDockBar::~CVizoDockBar()
{
    for (CVizoDockBarRow* pRow : m_lstDockBarRows)
        delete pRow;
    m_lstDockBarRows.clear();
}

void CVizoDockBar::AdjustBarLayout() {}
CSize CVizoDockBar::CalcFixedSize(BOOL /*bStretch*/, BOOL /*bHorz*/) { return CVizoBaseControlBar::CalcFixedLayout(FALSE, TRUE); }
BOOL CVizoDockBar::HasBarInDragMode() const { return FALSE; }
CVizoDockBarRow* CVizoDockBar::CreateRow(CVizoDockBar* pParent, int nOffset, int nHeight)
{
    auto* pRow = new CVizoDockBarRow(pParent, nOffset, nHeight);
    if (!pRow->Create()) {
        delete pRow;
        return nullptr;
    }
    return pRow;
}
BOOL CVizoDockBar::DockControlBar(CVizoControlBar* /*pBar*/, int /*nDockMethod*/, LPCRECT /*lpRect*/) { return FALSE; }
BOOL CVizoDockBar::DockControlBarLeftOf(CVizoControlBar* /*pBarToDock*/, CVizoControlBar* /*pTargetBar*/) { return FALSE; }
void CVizoDockBar::RemoveControlBar(CVizoBaseControlBar* /*pBar*/, DWORD /*dwAlignment*/) {}
BOOL CVizoDockBar::MoveControlBar(CVizoControlBar* /*pBar*/, UINT /*nFlags*/, int /*dx*/, int /*dy*/) { return FALSE; }
void CVizoDockBar::OnInsertRow(size_t /*nPos*/) {}
void CVizoDockBar::OnRemoveRow(size_t /*nPos*/, BOOL /*bByShow*/) {}
int CVizoDockBar::ResizeRow(CVizoDockBarRow* /*pRow*/, int /*nNewSize*/, BOOL /*bAdjustLayout*/) { return 0; }
void CVizoDockBar::OnShowRow(size_t /*nPos*/, BOOL /*bShow*/) {}
void CVizoDockBar::RepositionBars(CRect& /*rectNewClientArea*/) {}
void CVizoDockBar::StoreBarRects() {}
BOOL CVizoDockBar::ShowControlBar(CVizoBaseControlBar* /*pBar*/, BOOL /*bShow*/, BOOL /*bDelay*/, BOOL /*bActivate*/) { return FALSE; }
CVizoBaseControlBar* CVizoDockBar::ControlBarFromPoint(CPoint /*pt*/) { return nullptr; }
void CVizoDockBar::AdjustFrameLayout() {}
BOOL CVizoDockBar::SetDockBarRect(const CWnd* /*pWndInsertAfter*/, const CRect& /*rect*/, UINT /*nFlags*/) { return FALSE; }
BOOL CVizoDockBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwControlBarStyle, CCreateContext* pContext)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, dwControlBarStyle, pContext);
}
BOOL CVizoDockBar::CreateEx(DWORD /*dwStyleEx*/, DWORD /*dwStyle*/, const RECT& /*rect*/, CWnd* /*pParentWnd*/,
                            DWORD /*dwControlBarStyle*/, CCreateContext* /*pContext*/)
{
    return FALSE;
}
CVizoDockBarRow* CVizoDockBar::AddRow(CVizoDockBarRow* /*pBefore*/, int /*nHeight*/) { return nullptr; }
BOOL CVizoDockBar::RemoveRow(CVizoDockBarRow* /*pRow*/) { return FALSE; }
int CVizoDockBar::ResizeDockBar(int /*nDelta*/, BOOL /*bNotify*/) { return 0; }
int CVizoDockBar::SetRowHeight(CVizoDockBarRow* /*pRow*/, int /*nNewHeight*/, BOOL /*bAdjustLayout*/) { return 0; }
void CVizoDockBar::ShowRow(CVizoDockBarRow* /*pRow*/, BOOL /*bShow*/, BOOL /*bAdjustLayout*/) {}
void CVizoDockBar::SwapRows(CVizoDockBarRow* /*pRow*/, CVizoDockBarRow* /*pOther*/) {}
CVizoDockBarRow* CVizoDockBar::RowFromPoint(CPoint /*pt*/, BOOL& bBefore) { bBefore = FALSE; return nullptr; }
CVizoDockBarRow* CVizoDockBar::RowFromClientPoint(const CRect& /*rect*/) { return nullptr; }
CVizoDockBarRow* CVizoDockBar::GetNextVisibleRow(int& /*nPos*/, BOOL /*bForward*/) { return nullptr; }
CVizoDockBarRow* CVizoDockBar::FindRowOfBar(const CVizoBaseControlBar* /*pBar*/) const { return nullptr; }
int CVizoDockBar::GetRowIndex(const CVizoDockBarRow* /*pRow*/) const { return 0; }
CVizoBaseControlBar* CVizoDockBar::FindBarByID(UINT /*nID*/) { return nullptr; }
BOOL CVizoDockBar::IsBarDocked(const CVizoBaseControlBar* /*pBar*/) const { return FALSE; }
LRESULT CVizoDockBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CVizoBaseControlBar::WindowProc(message, wParam, lParam);
}
void CVizoDockBar::PostNcDestroy() { delete this; }
void CVizoDockBar::OnPaintDockBar() {}
