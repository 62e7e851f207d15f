#include "VizoSDCentralGroupMarker.h"

IMPLEMENT_DYNCREATE(CVizoSDCentralGroupMarker, CVizoSmartDockingMarker)

CVizoSDCentralGroupMarker::~CVizoSDCentralGroupMarker() = default;
void CVizoSDCentralGroupMarker::Highlight(BOOL bHiLite) { m_bHiLited = bHiLite; }
BOOL CVizoSDCentralGroupMarker::IsPtIn(CPoint) const { return FALSE; }
void CVizoSDCentralGroupMarker::CreateInGroup(int nMarker, CVizoSDCentralGroup* pCentralGroup)
{
    m_nMarker = nMarker;
    m_pCentralGroup = pCentralGroup;
}
void CVizoSDCentralGroupMarker::DestroyShape() { DeleteShape(); }
void CVizoSDCentralGroupMarker::DrawInGroup(CDC&, BOOL) {}
