// Smart docking for one frame: while a floating pane is dragged it shows
// the four outer markers, the central group over the pane under the cursor
// and the place marker; the highlighted marker decides where the pane docks.
#pragma once

#include "VizoSDPlaceMarkerWnd.h"

#include "AfxWin.h"
#include "Rect.h"

class CVizoMiniFrameWnd;
class CVizoSmartDockingMarker;
class CVizoSDCentralGroup;
class CVizoSDCentralGroupMarker;

class CVizoSmartDockingManager : public CObject {
    DECLARE_DYNCREATE(CVizoSmartDockingManager)
public:
    CVizoSmartDockingManager();
    ~CVizoSmartDockingManager() override;

    // Marker classes default to CVizoSmartDockingMarker and
    // CVizoSDCentralGroup.
    virtual void Create(CWnd* pwndOwner, CRuntimeClass* prtMarker = nullptr,
                        CRuntimeClass* prtCentralGroup = nullptr);
    virtual void Destroy();
    // Centres the group on a screen rectangle with the side markers the
    // alignment allows and the centre marker by the flag.
    virtual void MoveCentralGroup(CRect rect, int nMiddleIsOn = -1, DWORD dwEnabledAlignment = 0xF000);
    virtual void ShowCentralGroup(BOOL bShow = TRUE, DWORD dwEnabledAlignment = 0xF000);

    void Start(CWnd* pDockingWnd);
    void Stop();
    void Show(BOOL bShow = TRUE);
    void OnMouseMove(CPoint point);
    // The dock area in the dock site's client coordinates.
    void OnPosChange(CRect rcHost);
    void ShowPlaceAt(CRect rect);
    void ShowTabbedPlaceAt(CRect rect);
    void HidePlace();
    void CauseCancelMode();

    BOOL IsStarted() const { return m_bCreated && m_bStarted; }
    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsShown() const { return m_bShown; }
    BOOL IsCentralGroupShown() const { return m_bCentralGroupShown; }
    int GetHighlightedMarkerNo() const { return m_nHiliteSideNo; }
    DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    CRect GetDockArea() const { return m_rcOuter; }
    CWnd* GetDockSite() const { return m_pwndOwner; }
    CWnd* GetDraggedWnd() const { return m_pDockingWnd; }
    CVizoSmartDockingMarker* GetOuterMarker(int nMarkerNo) const;
    CVizoSDCentralGroup* GetCentralGroup() const { return m_pCentralGroup; }
    // The marker object with the number 0-8, or null.
    CVizoSmartDockingMarker* GetMarker(int nMarkerNo) const;
    CVizoSDPlaceMarkerWnd& GetPlaceMarker() { return m_wndPlaceMarker; }

protected:
    BOOL m_bStarted = FALSE;
    BOOL m_bCreated = FALSE;
    BOOL m_bShown = FALSE;
    BOOL m_bCentralGroupShown = FALSE;
    int m_nHiliteSideNo = -1;
    CWnd* m_pwndOwner = nullptr;
    CWnd* m_pDockingWnd = nullptr;
    DWORD m_dwEnabledAlignment = 0xF000;
    CRect m_rcOuter;
    CVizoSDPlaceMarkerWnd m_wndPlaceMarker;
    CVizoSmartDockingMarker* m_arMarkers[4] = {nullptr, nullptr, nullptr, nullptr}; // owned
    CVizoSDCentralGroupMarker* m_arCentralMarkers[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    CVizoSDCentralGroup* m_pCentralGroup = nullptr; // owned
};
