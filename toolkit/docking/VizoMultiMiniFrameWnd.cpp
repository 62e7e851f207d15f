#include "VizoMultiMiniFrameWnd.h"

IMPLEMENT_SERIAL(CVizoMultiMiniFrameWnd, CVizoMiniFrameWnd, VERSIONABLE_SCHEMA | 1)

CVizoMultiMiniFrameWnd::CVizoMultiMiniFrameWnd() { m_bHoldsToolBar = FALSE; }
CVizoMultiMiniFrameWnd::~CVizoMultiMiniFrameWnd() = default;

void CVizoMultiMiniFrameWnd::Serialize(CArchive& ar) { CVizoMiniFrameWnd::Serialize(ar); }
BOOL CVizoMultiMiniFrameWnd::CanBeAcceptedBy(const CWnd*) const { return FALSE; }
BOOL CVizoMultiMiniFrameWnd::HasDockingPane() const { return TRUE; }
void CVizoMultiMiniFrameWnd::AddControlBar(CVizoBaseControlBar*) {}
void CVizoMultiMiniFrameWnd::RemoveControlBar(CVizoBaseControlBar*, BOOL, BOOL) {}
void CVizoMultiMiniFrameWnd::ReplaceControlBar(CVizoBaseControlBar*, CVizoBaseControlBar*) {}
BOOL CVizoMultiMiniFrameWnd::DockToTarget(int, CVizoBaseControlBar*, int) { return TRUE; }
BOOL CVizoMultiMiniFrameWnd::DockToRecentPosition() { return FALSE; }
int CVizoMultiMiniFrameWnd::HasControlBar() const { return 0; }
int CVizoMultiMiniFrameWnd::GetVisibleBarCount() const { return 0; }
CWnd* CVizoMultiMiniFrameWnd::GetControlBar() const { return CVizoMiniFrameWnd::GetControlBar(); }
CWnd* CVizoMultiMiniFrameWnd::GetFirstVisibleBar() const { return nullptr; }
CString CVizoMultiMiniFrameWnd::GetCaptionText() { return CString(); }
void CVizoMultiMiniFrameWnd::CalcExpectedDockedRect(CWnd* pWndToDock, CPoint ptMouse, CRect& rectResult,
                                                    BOOL& bDrawTab, CVizoDockingControlBar** ppTargetBar)
{
    CVizoMiniFrameWnd::CalcExpectedDockedRect(pWndToDock, ptMouse, rectResult, bDrawTab, ppTargetBar);
}
CVizoBaseControlBar* CVizoMultiMiniFrameWnd::ControlBarFromPoint(CPoint, int, BOOL) { return nullptr; }
void CVizoMultiMiniFrameWnd::LayoutControlBar() {}
BOOL CVizoMultiMiniFrameWnd::SaveState(LPCTSTR, UINT) { return TRUE; }
BOOL CVizoMultiMiniFrameWnd::LoadState(LPCTSTR, UINT) { return TRUE; }
BOOL CVizoMultiMiniFrameWnd::AttachBarAfterLoad(CVizoDockManager*) { return FALSE; }
void CVizoMultiMiniFrameWnd::ValidateControlBar() {}
void CVizoMultiMiniFrameWnd::StartRollUp() {}
void CVizoMultiMiniFrameWnd::StopRollUp() {}
void CVizoMultiMiniFrameWnd::ConvertToMDITab() {}
void CVizoMultiMiniFrameWnd::StoreRecentFloatingRect() {}
void CVizoMultiMiniFrameWnd::HideFrame() {}
CVizoBaseControlBar* CVizoMultiMiniFrameWnd::DockControlBarAtCursor(DWORD) { return nullptr; }
void CVizoMultiMiniFrameWnd::GetMinTrackSize(CSize& size) const { CVizoMiniFrameWnd::GetMinTrackSize(size); }
void CVizoMultiMiniFrameWnd::CheckPaneCaptions() {}
void CVizoMultiMiniFrameWnd::StoreRecentDockInfo(CVizoDockingControlBar*) {}
void CVizoMultiMiniFrameWnd::StoreRecentTabRelation(CVizoDockingControlBar*, CVizoBaseControlBar*) {}
void CVizoMultiMiniFrameWnd::OnShowControlBar(CVizoDockingControlBar*, BOOL) {}
void CVizoMultiMiniFrameWnd::RefreshPaneFrames() {}
BOOL CVizoMultiMiniFrameWnd::ResetMaximizedPanes() { return FALSE; }
BOOL CVizoMultiMiniFrameWnd::AddMiniFrame(CVizoMultiMiniFrameWnd*, int) { return TRUE; }
BOOL CVizoMultiMiniFrameWnd::DockPaneInFrame(CVizoDockingControlBar*) { return TRUE; }
BOOL CVizoMultiMiniFrameWnd::AddRecentControlBar(CVizoDockingControlBar*) { return FALSE; }
BOOL CVizoMultiMiniFrameWnd::DockPaneToRecent(CVizoDockingControlBar*) { return FALSE; }
BOOL CVizoMultiMiniFrameWnd::RegisterPane(CVizoDockingControlBar*) { return TRUE; }
LRESULT CVizoMultiMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CVizoMiniFrameWnd::WindowProc(message, wParam, lParam);
}
