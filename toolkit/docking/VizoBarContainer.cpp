#include "VizoBarContainer.h"

#include "VizoBarContainerManager.h"
#include "VizoSlider.h"

IMPLEMENT_DYNCREATE(CVizoBarContainer, CObject)

CVizoBarContainer::CVizoBarContainer(CVizoBarContainerManager* pManager, CVizoDockingControlBar* pLeftBar,
                                     CVizoDockingControlBar* pRightBar, CVizoSlider* pSlider)
    : m_pBarLeftTop(pLeftBar), m_pBarRightBottom(pRightBar), m_pSlider(pSlider), m_pContainerManager(pManager)
{
}
CVizoBarContainer::~CVizoBarContainer() { DeleteChildren(); m_bReleased = TRUE; }
void CVizoBarContainer::Serialize(CArchive&) {}
void CVizoBarContainer::GetContainerRect(CRect& rect, BOOL) const { rect.SetRectEmpty(); }
void CVizoBarContainer::GetMinSize(CSize& size) const { size = CSize(0, 0); }
void CVizoBarContainer::GetMinSizeLeft(CSize& size) const { size = CSize(0, 0); }
void CVizoBarContainer::GetMinSizeRight(CSize& size) const { size = CSize(0, 0); }
int CVizoBarContainer::GetSpecialIndex() const { return -1; }
void CVizoBarContainer::OnShowControlBar(CVizoDockingControlBar*, BOOL) {}
CVizoBarContainer* CVizoBarContainer::RemoveControlBar(CVizoDockingControlBar*) { return nullptr; }
void CVizoBarContainer::RemoveControlBarAt(CVizoDockingControlBar*, int) {}
void CVizoBarContainer::StoreRecentDockInfo(CVizoDockingControlBar*) {}
void CVizoBarContainer::MoveContainer(int, int) {}
int CVizoBarContainer::StretchContainer(int, BOOL, BOOL, BOOL, HDWP&) { return 0; }
int CVizoBarContainer::OnMoveSlider(int nDelta, HDWP&) { return nDelta; }
void CVizoBarContainer::StretchPart(int, CVizoDockingControlBar*, CVizoBarContainer*, BOOL, BOOL, HDWP&) {}
int CVizoBarContainer::CalcPartStretch(int nDelta, CVizoDockingControlBar*, CVizoBarContainer*, BOOL) { return nDelta; }
void CVizoBarContainer::CalcAvailableStretch(CSize& sizeAvail, int cx, int cy, BOOL) const { sizeAvail = CSize(cx, cy); }
void CVizoBarContainer::ResizeContainer(CRect, HDWP&, BOOL) {}
void CVizoBarContainer::StretchSide(int, BOOL, HDWP&) {}
CVizoBarContainer* CVizoBarContainer::CopyVisible(CVizoBarContainer*) { return nullptr; }
void CVizoBarContainer::SetBar(CVizoDockingControlBar* pBar, BOOL bFirst) { (bFirst ? m_pBarLeftTop : m_pBarRightBottom) = pBar; }
void CVizoBarContainer::SetSubContainer(CVizoBarContainer* pContainer, BOOL bFirst)
{
    (bFirst ? m_pLeftContainer : m_pRightContainer) = pContainer;
    if (pContainer)
        pContainer->m_pParentContainer = this;
}
void CVizoBarContainer::SetContainerManager(CVizoBarContainerManager* pManager, BOOL) { m_pContainerManager = pManager; }
CVizoBarContainer* CVizoBarContainer::FindSubContainer(const CObject*, int) { return nullptr; }
BOOL CVizoBarContainer::AttachSubContainer(CVizoBarContainer*, BOOL) { return FALSE; }
void CVizoBarContainer::ReplaceBarBySubContainer(CVizoBarContainer*) {}
int CVizoBarContainer::Release() { return --m_nRefCount; }
int CVizoBarContainer::GetTotalRefCount() const { return m_nRefCount; }
int CVizoBarContainer::GetNodeCount() const { return 1; }
BOOL CVizoBarContainer::IsEmpty() const { return TRUE; }
BOOL CVizoBarContainer::IsVisible() const { return FALSE; }
BOOL CVizoBarContainer::IsSliderHorizontal() const { return m_bSavedSliderHorz; }
BOOL CVizoBarContainer::IsLeftPartEmpty(BOOL) const { return TRUE; }
BOOL CVizoBarContainer::IsRightPartEmpty(BOOL) const { return TRUE; }
void CVizoBarContainer::CheckSliderVisibility() {}
void CVizoBarContainer::RecalcPercentages() {}
CVizoDockingControlBar* CVizoBarContainer::AddRecentControlBar(CVizoDockingControlBar*) { return nullptr; }
void CVizoBarContainer::ReleaseEmptyContainer() {}
void CVizoBarContainer::ReleaseEmptyContainers() {}
void CVizoBarContainer::ValidateBars() {}
CVizoDockingControlBar* CVizoBarContainer::FindTabbedBarByID(UINT) { return nullptr; }
CList<UINT, UINT>* CVizoBarContainer::GetSavedTabIDs(const CVizoDockingControlBar*) { return nullptr; }
BOOL CVizoBarContainer::SetBarByID(UINT, CVizoDockingControlBar*) { return FALSE; }
void CVizoBarContainer::DeleteChildren()
{
    delete m_pLeftContainer;
    delete m_pRightContainer;
    m_pLeftContainer = m_pRightContainer = nullptr;
}
void CVizoBarContainer::ParkReleased(CVizoBarContainer*) {}
void CVizoBarContainer::ReadNode(CArchive&, int) {}
void CVizoBarContainer::WriteNode(CArchive&) {}
