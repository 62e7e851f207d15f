#include "VizoBarContainerManager.h"

#include "VizoBarContainer.h"
#include "VizoSlider.h"
#include "VizoTreeLayout.h"

IMPLEMENT_DYNCREATE(CVizoBarContainerManager, CObject)

int CVizoBarContainerManager::m_nNextSliderID = 1;

CVizoBarContainerManager::CVizoBarContainerManager() = default;
CVizoBarContainerManager::~CVizoBarContainerManager()
{
    if (m_bDestroyRoot)
        delete m_pRootContainer;
}
void CVizoBarContainerManager::Serialize(CArchive&) {}
BOOL CVizoBarContainerManager::Create(CWnd* pParentWnd, CVizoSlider* pDefaultSlider, CRuntimeClass* pContainerRTC)
{
    m_pDockSite = pParentWnd;
    m_pDefaultSlider = pDefaultSlider;
    m_pContainerRTC = pContainerRTC;
    m_pRootContainer = CreateContainer();
    return TRUE;
}
BOOL CVizoBarContainerManager::InsertContainerManager(CVizoDockingControlBar*, DWORD, CVizoBarContainerManager&, BOOL) { return FALSE; }
BOOL CVizoBarContainerManager::AddContainerManager(CVizoBarContainerManager&, BOOL) { return FALSE; }
BOOL CVizoBarContainerManager::AddContainerManagerAsTabs(CVizoDockingControlBar*, CVizoBarContainerManager&) { return FALSE; }
void CVizoBarContainerManager::AddControlBar(CVizoDockingControlBar*) {}
CVizoDockingControlBar* CVizoBarContainerManager::AddRecentControlBar(CVizoDockingControlBar*, CVizoBarContainer*) { return nullptr; }
BOOL CVizoBarContainerManager::InsertControlBar(CVizoDockingControlBar*, CVizoDockingControlBar*, DWORD) { return FALSE; }
int CVizoBarContainerManager::OnMoveSlider(CVizoSlider*, UINT, int nOffset, HDWP&) { return nOffset; }
void CVizoBarContainerManager::GetRootRect(CRect& rect) const { rect.SetRectEmpty(); }
void CVizoBarContainerManager::CalcUncoveredRect(CRect& rect) const { rect.SetRectEmpty(); }
BOOL CVizoBarContainerManager::RemoveControlBar(CVizoDockingControlBar*) { return FALSE; }
void CVizoBarContainerManager::ResizeRoot(CRect, HDWP&) {}
int CVizoBarContainerManager::StretchRoot(int, BOOL, int, HDWP&) { return 0; }
BOOL CVizoBarContainerManager::ReplaceControlBar(CVizoDockingControlBar*, CVizoDockingControlBar*) { return TRUE; }
void CVizoBarContainerManager::GetSliderLimits(CVizoSlider*, int& nMinOffset, int& nMaxOffset, int& nStep)
{
    nMinOffset = nMaxOffset = 0;
    nStep = -1;
}
BOOL CVizoBarContainerManager::OnShowControlBar(CVizoDockingControlBar*, BOOL) { return FALSE; }
BOOL CVizoBarContainerManager::IsRootVisible() const { return FALSE; }
void CVizoBarContainerManager::GetMinSize(CSize& size) const { size = CSize(0, 0); }
int CVizoBarContainerManager::GetVisibleBarCount() const { return 0; }
void CVizoBarContainerManager::SetCaptionExtraHeight(BOOL) {}
void CVizoBarContainerManager::HideAll() {}
BOOL CVizoBarContainerManager::CanFloat() const { return FALSE; }
BOOL CVizoBarContainerManager::CanBeDetached() const { return FALSE; }
CVizoBaseControlBar* CVizoBarContainerManager::ControlBarFromPoint(CPoint, int, BOOL, BOOL& bIsTabArea, BOOL& bCaption)
{
    bIsTabArea = bCaption = FALSE;
    return nullptr;
}
BOOL CVizoBarContainerManager::ControlBarFromCaptionPoint(CPoint, CVizoBaseControlBar*& pBar)
{
    pBar = nullptr;
    return FALSE;
}
CVizoBaseControlBar* CVizoBarContainerManager::GetFirstControlBar() const { return nullptr; }
CVizoBaseControlBar* CVizoBarContainerManager::GetFirstVisibleBar() const { return nullptr; }
BOOL CVizoBarContainerManager::AreAllDockingPanes() const { return FALSE; }
void CVizoBarContainerManager::SetControlBarsFlag(BOOL) {}
void CVizoBarContainerManager::RemoveSlider(CVizoSlider*) {}
void CVizoBarContainerManager::StoreRecentDockInfo(CVizoDockingControlBar*) {}
CVizoBarContainer* CVizoBarContainerManager::FindContainer(CVizoDockingControlBar*, BOOL& bLeftBar) const
{
    bLeftBar = FALSE;
    return nullptr;
}
CWnd* CVizoBarContainerManager::BarFromCaptionOrTabArea(CPoint, BOOL& bCaptionHit, BOOL& bTabAreaHit)
{
    bCaptionHit = bTabAreaHit = FALSE;
    return nullptr;
}
CWnd* CVizoBarContainerManager::BarFromPoint(CPoint, int, BOOL, BOOL& bCaptionHit, BOOL& bTabAreaHit)
{
    bCaptionHit = bTabAreaHit = FALSE;
    return nullptr;
}
BOOL CVizoBarContainerManager::CalcDockRect(const CRect&, const CRect&, DWORD, CRect&) { return FALSE; }
CVizoSlider* CVizoBarContainerManager::CreateSlider(CRect, DWORD, int) { return nullptr; }
BOOL CVizoBarContainerManager::InsertBarBesideBar(CVizoDockingControlBar*, CVizoDockingControlBar*, POSITION, DWORD) { return FALSE; }
BOOL CVizoBarContainerManager::InsertContainerBesideBar(CVizoDockingControlBar*, CVizoBarContainer*, DWORD) { return FALSE; }
void CVizoBarContainerManager::CalcInsertRects(CRect& rectTarget, CRect& rectGroup, CRect& rectSlider, DWORD& dwSliderStyle,
                                               DWORD dwAlignment, CSize sizeMinTarget, CSize sizeMinGroup)
{
    CVizoTreeLayout::CalcInsertRects(rectTarget, rectGroup, rectSlider, dwSliderStyle, dwAlignment, sizeMinTarget,
                                     sizeMinGroup);
}
void CVizoBarContainerManager::CollectVisible(CObList&, CObList&) const {}
void CVizoBarContainerManager::RemoveVisibleWindows() {}
BOOL CVizoBarContainerManager::IsBarValid(CVizoDockingControlBar*) const { return FALSE; }
void CVizoBarContainerManager::ValidateBars() {}
CVizoDockingControlBar* CVizoBarContainerManager::FindTabbedBarByID(UINT) { return nullptr; }
int CVizoBarContainerManager::GetNodeCount() const { return 0; }
int CVizoBarContainerManager::GetTotalRefCount() const { return 0; }
void CVizoBarContainerManager::ReleaseDefaultSlider() {}
CVizoBarContainer* CVizoBarContainerManager::CreateContainer(CVizoDockingControlBar* pLeft, CVizoDockingControlBar* pRight,
                                                             CVizoSlider* pSlider)
{
    return new CVizoBarContainer(this, pLeft, pRight, pSlider);
}
BOOL CVizoBarContainerManager::IsRTL() const { return FALSE; }
