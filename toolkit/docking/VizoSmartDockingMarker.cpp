#include "VizoSmartDockingMarker.h"

#include "VizoSmartDockingParams.h"

IMPLEMENT_DYNCREATE(CVizoSmartDockingMarker, CObject)

CVizoSmartDockingMarker::CVizoSmartDockingMarker() = default;
CVizoSmartDockingMarker::~CVizoSmartDockingMarker() { DeleteShape(); }
void CVizoSmartDockingMarker::Create(int nMarker, CWnd*) { m_nMarker = nMarker; }
void CVizoSmartDockingMarker::Destroy() {}
void CVizoSmartDockingMarker::Show(BOOL) {}
void CVizoSmartDockingMarker::AdjustPos(CRect) {}
void CVizoSmartDockingMarker::Highlight(BOOL bHiLite) { m_bHiLited = bHiLite; }
BOOL CVizoSmartDockingMarker::IsPtIn(CPoint) const { return FALSE; }
void CVizoSmartDockingMarker::InitImages(CVizoSmartDockingParams&) {}
UINT CVizoSmartDockingMarker::GetThemeImageID(int, int, BOOL) { return 0; }
UINT CVizoSmartDockingMarker::GetThemeBackgroundID(int) { return 0; }
int CVizoSmartDockingMarker::GetSlot(int nMarker) { return nMarker == 8 ? 4 : nMarker % 4; }
BOOL CVizoSmartDockingMarker::LoadMarkerImage(CVizoToolBarImages&, UINT, COLORREF) { return FALSE; }
void CVizoSmartDockingMarker::DeleteShape()
{
    if (m_hrgnShape != nullptr)
        ::DeleteObject(m_hrgnShape);
    m_hrgnShape = nullptr;
}
