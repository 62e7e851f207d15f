#include "VizoSDCentralGroup.h"

IMPLEMENT_DYNCREATE(CVizoSDCentralGroup, CObject)

CVizoSDCentralGroup::CVizoSDCentralGroup() { m_Wnd.SetGroup(this); }
CVizoSDCentralGroup::~CVizoSDCentralGroup() { Destroy(); }
void CVizoSDCentralGroup::Create(CWnd*) {}
void CVizoSDCentralGroup::Destroy() {}
void CVizoSDCentralGroup::Show(BOOL) {}
BOOL CVizoSDCentralGroup::AdjustPos(CRect, int) { return FALSE; }
CVizoSDCentralGroupMarker* CVizoSDCentralGroup::GetMarker(int nMarkerNo)
{
    return nMarkerNo >= 4 && nMarkerNo <= 8 ? &m_lstMarkers[nMarkerNo - 4] : nullptr;
}
void CVizoSDCentralGroup::EnableMarker(int, BOOL, BOOL) {}
