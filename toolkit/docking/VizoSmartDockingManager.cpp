#include "VizoSmartDockingManager.h"

#include "VizoSDCentralGroup.h"
#include "VizoSmartDockingMarker.h"

IMPLEMENT_DYNCREATE(CVizoSmartDockingManager, CObject)

CVizoSmartDockingManager::CVizoSmartDockingManager() : m_wndPlaceMarker(0, RGB(47, 103, 190), 100) {}
CVizoSmartDockingManager::~CVizoSmartDockingManager() { Destroy(); }
void CVizoSmartDockingManager::Create(CWnd*, CRuntimeClass*, CRuntimeClass*) {}
void CVizoSmartDockingManager::Destroy() {}
void CVizoSmartDockingManager::MoveCentralGroup(CRect, int, DWORD) {}
void CVizoSmartDockingManager::ShowCentralGroup(BOOL, DWORD) {}
void CVizoSmartDockingManager::Start(CWnd*) {}
void CVizoSmartDockingManager::Stop() {}
void CVizoSmartDockingManager::Show(BOOL) {}
void CVizoSmartDockingManager::OnMouseMove(CPoint) {}
void CVizoSmartDockingManager::OnPosChange(CRect) {}
void CVizoSmartDockingManager::ShowPlaceAt(CRect) {}
void CVizoSmartDockingManager::ShowTabbedPlaceAt(CRect) {}
void CVizoSmartDockingManager::HidePlace() {}
void CVizoSmartDockingManager::CauseCancelMode() {}
CVizoSmartDockingMarker* CVizoSmartDockingManager::GetOuterMarker(int nMarkerNo) const
{
    return nMarkerNo >= 0 && nMarkerNo < 4 ? m_arMarkers[nMarkerNo] : nullptr;
}
CVizoSmartDockingMarker* CVizoSmartDockingManager::GetMarker(int nMarkerNo) const
{
    if (nMarkerNo >= 0 && nMarkerNo < 4)
        return m_arMarkers[nMarkerNo];
    if (nMarkerNo >= 4 && nMarkerNo <= 8)
        return m_arCentralMarkers[nMarkerNo - 4];
    return nullptr;
}
