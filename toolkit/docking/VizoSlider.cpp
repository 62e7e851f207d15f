#include "VizoSlider.h"

#include "VizoBarContainer.h"
#include "VizoBarContainerManager.h"

IMPLEMENT_DYNCREATE(CVizoSlider, CVizoBaseControlBar)

int CVizoSlider::m_nDefaultWidth = 6;
int CVizoSlider::m_nDragMargin = 25;
CRuntimeClass* CVizoSlider::m_pContainerManagerRTC = nullptr;
CRuntimeClass* CVizoSlider::m_pSliderRTC = nullptr;

BEGIN_MESSAGE_MAP(CVizoSlider, CVizoBaseControlBar)
END_MESSAGE_MAP()

CVizoSlider::CVizoSlider(BOOL bDefaultSlider, CWnd* pParent) { Init(bDefaultSlider, pParent); }
CVizoSlider::~CVizoSlider() = default;

void CVizoSlider::Init(BOOL bDefaultSlider, CWnd* pParent)
{
    m_bDefaultSlider = bDefaultSlider;
    m_pParentWndForSerialize = pParent;
}

void CVizoSlider::Serialize(CArchive& ar) { CVizoBaseControlBar::Serialize(ar); }
BOOL CVizoSlider::CanBeDetached() const { return TRUE; }
CSize CVizoSlider::CalcFixedSize(BOOL, BOOL) { return CSize(0, 0); }
void CVizoSlider::MoveSlider(CSize&, BOOL) {}
void CVizoSlider::AddControlBar(CVizoDockingControlBar*) {}
CVizoDockingControlBar* CVizoSlider::AddRecentControlBar(CVizoDockingControlBar*) { return nullptr; }
BOOL CVizoSlider::InsertControlBar(CVizoDockingControlBar*, CVizoDockingControlBar*, DWORD, LPCRECT) { return FALSE; }
BOOL CVizoSlider::ReplaceControlBar(CVizoDockingControlBar*, CVizoDockingControlBar*) { return TRUE; }
void CVizoSlider::RemoveControlBar(CVizoDockingControlBar*) {}
HDWP CVizoSlider::RepositionDefaultSlider(CRect, HDWP& hdwp) { return hdwp; }
BOOL CVizoSlider::InsertContainerManager(CVizoDockingControlBar*, CVizoBarContainerManager&, DWORD) { return FALSE; }
BOOL CVizoSlider::AddContainerManager(CVizoBarContainerManager&, BOOL) { return FALSE; }
BOOL CVizoSlider::CheckVisibility() { return FALSE; }
void CVizoSlider::OnShowControlBar(CVizoDockingControlBar*, BOOL) {}
BOOL CVizoSlider::HasFloatableBar() { return FALSE; }
BOOL CVizoSlider::CalcExpectedDockedRect(CWnd*, CPoint, CRect& rectResult, BOOL& bDrawTab,
                                         CVizoDockingControlBar** ppTargetBar)
{
    rectResult.SetRectEmpty();
    bDrawTab = FALSE;
    if (ppTargetBar)
        *ppTargetBar = nullptr;
    return FALSE;
}
void CVizoSlider::ReleaseIfEmpty() {}
BOOL CVizoSlider::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID, pContext);
}
BOOL CVizoSlider::CreateEx(DWORD, DWORD, const RECT&, CWnd*, UINT, CCreateContext*) { return FALSE; }
void CVizoSlider::StopTracking(BOOL) {}
CVizoBarContainer* CVizoSlider::FindContainer(CVizoDockingControlBar*, BOOL& bLeftBar)
{
    bLeftBar = FALSE;
    return nullptr;
}
CVizoDockingControlBar* CVizoSlider::FindBarByID(UINT) { return nullptr; }
void CVizoSlider::GetVisibleBars(CObList&) {}
CVizoDockingControlBar* CVizoSlider::GetFirstControlBar() const { return nullptr; }
void CVizoSlider::GetRootContainerRect(CRect& rect) { rect.SetRectEmpty(); }
void CVizoSlider::StoreRecentDockInfo(CVizoDockingControlBar*) {}
void CVizoSlider::StoreRecentTabRelation(CVizoDockingControlBar*, CVizoDockingControlBar*) {}
CVizoSlider* CVizoSlider::CreateSliderObject(BOOL bDefaultSlider, CWnd* pOwner)
{
    return new CVizoSlider(bDefaultSlider, pOwner);
}
int CVizoSlider::OnCreate(LPCREATESTRUCT) { return 0; }
BOOL CVizoSlider::OnEraseBkgnd(CDC*) { return TRUE; }
void CVizoSlider::OnPaint() {}
BOOL CVizoSlider::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }
void CVizoSlider::OnLButtonDown(UINT, CPoint) {}
void CVizoSlider::OnMouseMove(UINT, CPoint) {}
void CVizoSlider::OnLButtonUp(UINT, CPoint) {}
void CVizoSlider::OnCancelMode() {}
void CVizoSlider::OnDestroy() {}
void CVizoSlider::OnNcDestroy() {}
