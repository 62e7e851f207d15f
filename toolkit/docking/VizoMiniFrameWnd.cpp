#include "VizoMiniFrameWnd.h"

#include "VizoBaseControlBar.h"

IMPLEMENT_DYNCREATE(CVizoMiniFrameWnd, CWnd)

BOOL CVizoMiniFrameWnd::s_bMovingMiniFrame = FALSE;
BOOL CVizoMiniFrameWnd::s_bDragEndsInDocking = FALSE;
std::vector<HWND> CVizoMiniFrameWnd::s_lstFrames;
std::map<UINT, HWND> CVizoMiniFrameWnd::s_mapFloatingBars;

CVizoMiniFrameWnd::CVizoMiniFrameWnd() = default;
CVizoMiniFrameWnd::~CVizoMiniFrameWnd() = default;

BOOL CVizoMiniFrameWnd::CanBeAcceptedBy(const CWnd*) const { return FALSE; }
BOOL CVizoMiniFrameWnd::IsCursorOverFrame() const { return FALSE; }
BOOL CVizoMiniFrameWnd::IsCursorOutside() const { return TRUE; }
BOOL CVizoMiniFrameWnd::HasDockingPane() const { return FALSE; }
void CVizoMiniFrameWnd::AddControlBar(CVizoBaseControlBar*) {}
void CVizoMiniFrameWnd::RemoveControlBar(CVizoBaseControlBar*, BOOL, BOOL) {}
void CVizoMiniFrameWnd::ReplaceControlBar(CVizoBaseControlBar*, CVizoBaseControlBar*) {}
CVizoBaseControlBar* CVizoMiniFrameWnd::DockMiniFrame(BOOL& bDocked)
{
    bDocked = FALSE;
    return nullptr;
}
void CVizoMiniFrameWnd::SetCaptionButtons(DWORD dwButtons) { m_dwCaptionButtons = dwButtons; }
BOOL CVizoMiniFrameWnd::DockToTarget(int, CVizoBaseControlBar*, int) { return TRUE; }
void CVizoMiniFrameWnd::MoveFrame(CPoint) {}
BOOL CVizoMiniFrameWnd::DockToRecentPosition() { return FALSE; }
BOOL CVizoMiniFrameWnd::CanBeDockedAtCursor() { return FALSE; }
int CVizoMiniFrameWnd::HasControlBar() const { return m_hWndBar != nullptr ? 1 : 0; }
int CVizoMiniFrameWnd::GetVisibleBarCount() const { return 0; }
CWnd* CVizoMiniFrameWnd::GetControlBar() const { return CWnd::FromHandlePermanent(m_hWndBar); }
CWnd* CVizoMiniFrameWnd::GetFirstVisibleBar() const { return nullptr; }
int CVizoMiniFrameWnd::GetDockingMode() const { return 2; }
void CVizoMiniFrameWnd::SizeToControlBar(CWnd*) {}
CString CVizoMiniFrameWnd::GetCaptionText() { return CString(); }
void CVizoMiniFrameWnd::CalcBorderSize(CRect& rectBorderSize) const { rectBorderSize.SetRectEmpty(); }
CVizoBaseControlBar* CVizoMiniFrameWnd::ControlBarFromPoint(CPoint, int, BOOL) { return nullptr; }
void CVizoMiniFrameWnd::GetCaptionRect(CRect& rectCaption) const { rectCaption.SetRectEmpty(); }
void CVizoMiniFrameWnd::LayoutControlBar() {}
void CVizoMiniFrameWnd::RecalcFrameLayout() {}
BOOL CVizoMiniFrameWnd::SaveState(LPCTSTR, UINT) { return FALSE; }
BOOL CVizoMiniFrameWnd::LoadState(LPCTSTR, UINT) { return FALSE; }
BOOL CVizoMiniFrameWnd::AttachBarAfterLoad(CVizoDockManager*) { return FALSE; }
LRESULT CVizoMiniFrameWnd::HitTest(CPoint, BOOL) const { return 0; }
void CVizoMiniFrameWnd::ValidateControlBar() {}
void CVizoMiniFrameWnd::StartRollUp() {}
void CVizoMiniFrameWnd::StopRollUp() {}
void CVizoMiniFrameWnd::ConvertToMDITab() {}
BOOL CVizoMiniFrameWnd::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                               CCreateContext* pContext)
{
    return CreateEx(0, lpszWindowName, dwStyle, rect, pParentWnd, pContext);
}
BOOL CVizoMiniFrameWnd::CreateEx(DWORD, LPCTSTR, DWORD, const RECT&, CWnd*, CCreateContext*) { return FALSE; }
void CVizoMiniFrameWnd::OnDragModeChanged(BOOL) {}
void CVizoMiniFrameWnd::EnterMoveMode(HWND) {}
void CVizoMiniFrameWnd::DrawBorder(CDC*, const CRect&) {}
void CVizoMiniFrameWnd::DrawCaptionButtons(CDC*) {}
void CVizoMiniFrameWnd::StoreRecentFloatingRect() {}
BOOL CVizoMiniFrameWnd::CanClose() { return TRUE; }
void CVizoMiniFrameWnd::HideFrame() {}
void CVizoMiniFrameWnd::OnCaptionButtonClick(CVizoCaptionButton*) {}
CVizoBaseControlBar* CVizoMiniFrameWnd::DockControlBarAtCursor(DWORD) { return nullptr; }
void CVizoMiniFrameWnd::AddCaptionButton(CVizoCaptionButton*) {}
void CVizoMiniFrameWnd::TrackCaptionButtons(CPoint) {}
void CVizoMiniFrameWnd::ReleaseCaptionButtons() {}
void CVizoMiniFrameWnd::GetMinTrackSize(CSize& size) const { size = m_sizeMinTracking; }
void CVizoMiniFrameWnd::CheckRollUp() {}
void CVizoMiniFrameWnd::InitCaptionHeight() {}
void CVizoMiniFrameWnd::Serialize(CArchive&) {}
void CVizoMiniFrameWnd::Maximize() {}
void CVizoMiniFrameWnd::Restore() {}
CVizoCaptionButton* CVizoMiniFrameWnd::FindCaptionButton(UINT) const { return nullptr; }
CWnd* CVizoMiniFrameWnd::GetDockSite() const { return CWnd::FromHandlePermanent(m_hWndDockSite); }
CVizoDockManager* CVizoMiniFrameWnd::GetDockManager() const { return m_pDockManager; }
void CVizoMiniFrameWnd::SetDockTimer(UINT) {}
void CVizoMiniFrameWnd::KillDockTimer() {}
void CVizoMiniFrameWnd::EndMoving() {}
CWnd* CVizoMiniFrameWnd::FindFloatingBarByID(UINT) { return nullptr; }
void CVizoMiniFrameWnd::CollectFloatingBars(std::vector<CWnd*>&, CRuntimeClass*, BOOL) {}
void CVizoMiniFrameWnd::RedrawAllMiniFrames() {}
CVizoMiniFrameWnd* CVizoMiniFrameWnd::ReadMiniFrame(CArchive&, CVizoDockManager*) { return nullptr; }
UINT CVizoMiniFrameWnd::GetCheckEmptyMessage()
{
    static const UINT s_nMsg = ::RegisterWindowMessageW(L"RAVAZAD_UDOZURUVUVODUZOVARO");
    return s_nMsg;
}
void CVizoMiniFrameWnd::AddBarToFloatingMap(CWnd*) {}
void CVizoMiniFrameWnd::RemoveBarFromFloatingMap(CWnd*) {}
void CVizoMiniFrameWnd::LayoutCaptionButtons() {}
void CVizoMiniFrameWnd::UpdateToolTips() {}
void CVizoMiniFrameWnd::SetActive(BOOL bActive) { m_bActive = bActive; }
void CVizoMiniFrameWnd::CreateShadow() {}
void CVizoMiniFrameWnd::DeleteShadow() {}
CVizoBaseControlBar* CVizoMiniFrameWnd::GetBar() const
{
    return DYNAMIC_DOWNCAST(CVizoBaseControlBar, CWnd::FromHandlePermanent(m_hWndBar));
}
BOOL CVizoMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }
BOOL CVizoMiniFrameWnd::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }
LRESULT CVizoMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CWnd::WindowProc(message, wParam, lParam);
}
void CVizoMiniFrameWnd::PostNcDestroy() { CWnd::PostNcDestroy(); }
int CVizoMiniFrameWnd::OnCreateFrame(LPCREATESTRUCT) { return 0; }
void CVizoMiniFrameWnd::OnDestroyFrame() {}
void CVizoMiniFrameWnd::OnNcPaintFrame() {}
void CVizoMiniFrameWnd::OnNcCalcSizeFrame(NCCALCSIZE_PARAMS*) {}
void CVizoMiniFrameWnd::OnSizeFrame() {}
void CVizoMiniFrameWnd::OnLButtonDownFrame(CPoint) {}
void CVizoMiniFrameWnd::OnLButtonUpFrame(CPoint) {}
void CVizoMiniFrameWnd::OnMouseMoveFrame(CPoint) {}
void CVizoMiniFrameWnd::OnLButtonDblClkFrame(CPoint) {}
void CVizoMiniFrameWnd::OnCancelModeFrame() {}
void CVizoMiniFrameWnd::OnEscapeFrame() {}
void CVizoMiniFrameWnd::OnTimerFrame(UINT_PTR) {}
void CVizoMiniFrameWnd::OnCheckEmptyFrame() {}
BOOL CVizoMiniFrameWnd::OnSetCursorFrame(UINT) { return FALSE; }
