#include "VizoDockingRegistration.h"

#include "VizoBaseControlBar.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoMiniFrameWnd.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoSlider.h"

#include "VizoDockingServices.h"

namespace {

CVizoBaseControlBar* DockRegBar(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? DYNAMIC_DOWNCAST(CVizoBaseControlBar, pWnd) : nullptr;
}

CVizoMiniFrameWnd* DockRegMiniFrame(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pWnd) : nullptr;
}

// The docking answers to the foundation; each docking class adds its own
// questions here as it grows.
class CVizoDockingAnswers : public CVizoDockingServices {
public:
    void SetDockMode(int nMode, int nMarkerTheme) override
    {
        CVizoDockManager::SetDockMode(nMode, nMarkerTheme);
        CVizoDockingServices::SetDockMode(CVizoDockManager::GetDockMode(), CVizoDockManager::GetMarkerTheme());
    }
    int GetDockMode() override { return CVizoDockManager::GetDockMode(); }
    BOOL IsDockingPane(CWnd* pWnd) override
    {
        return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar));
    }
    int GetDockSensitivity() override { return CVizoDockManager::m_nDockSensitivity; }
    BOOL IsAdjustLayoutEnabled() override { return !CVizoDockManager::m_bDisableRecalcLayout; }

    // The docking geometry of the foundation asks these while a bar is
    // dragged; without them no pane could dock beside another by the mouse.
    int GetCaptionHeight(CWnd* pPane) override
    {
        CVizoBaseControlBar* pBar = DockRegBar(pPane);
        return pBar != nullptr ? pBar->GetCaptionHeight() : 0;
    }
    CRect GetTabAreaRect(CWnd* pPane) override
    {
        auto* pDocking = DYNAMIC_DOWNCAST(CVizoDockingControlBar, DockRegBar(pPane));
        CRect rectTop;
        CRect rectBottom;
        if (pDocking != nullptr)
            pDocking->GetTabArea(rectTop, rectBottom);
        return rectBottom;
    }
    BOOL CanAcceptBar(CWnd* pPane, CWnd* pBar) override
    {
        CVizoBaseControlBar* pTarget = DockRegBar(pPane);
        CVizoBaseControlBar* pDragged = DockRegBar(pBar);
        return pTarget != nullptr && pDragged != nullptr && pTarget->CanAcceptBar(pDragged);
    }
    CWnd* GetParentMiniFrame(CWnd* pBar) override
    {
        CVizoBaseControlBar* p = DockRegBar(pBar);
        return p != nullptr ? p->GetParentMiniFrame(TRUE) : nullptr;
    }
    DWORD GetEnabledAlignment(CWnd* pBar) override
    {
        CVizoBaseControlBar* p = DockRegBar(pBar);
        return p != nullptr ? p->GetEnabledAlignment() : 0;
    }
    DWORD GetCurrentAlignment(CWnd* pBar) override
    {
        CVizoBaseControlBar* p = DockRegBar(pBar);
        return p != nullptr ? p->GetCurrentAlignment() : 0;
    }
    BOOL IsBarFloating(CWnd* pBar) override
    {
        CVizoBaseControlBar* p = DockRegBar(pBar);
        return p != nullptr && p->IsFloating();
    }
    DWORD GetBarStyle(CWnd* pBar) override
    {
        CVizoBaseControlBar* p = DockRegBar(pBar);
        return p != nullptr ? p->GetBarStyle() : 0;
    }
    BOOL IsMiniFrame(CWnd* pWnd) override { return DockRegMiniFrame(pWnd) != nullptr; }
    BOOL IsMultiMiniFrame(CWnd* pWnd) override
    {
        return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoMultiMiniFrameWnd));
    }
    IVizoDockManager* GetMiniFrameDockManager(CWnd* pMiniFrame) override
    {
        CVizoMiniFrameWnd* p = DockRegMiniFrame(pMiniFrame);
        return p != nullptr ? p->GetDockManager() : nullptr;
    }
    CWnd* GetMiniFrameBar(CWnd* pMiniFrame) override
    {
        CVizoMiniFrameWnd* p = DockRegMiniFrame(pMiniFrame);
        return p != nullptr ? p->GetControlBar() : nullptr;
    }
    BOOL MiniFrameFloatsDockingPane(CWnd* pMiniFrame) override
    {
        CWnd* pBar = GetMiniFrameBar(pMiniFrame);
        return pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar));
    }
    HWND GetMiniFrameOwner(CWnd* pMiniFrame) override
    {
        CVizoMiniFrameWnd* p = DockRegMiniFrame(pMiniFrame);
        CWnd* pSite = p != nullptr ? p->GetDockSite() : nullptr;
        return pSite != nullptr ? pSite->GetSafeHwnd() : nullptr;
    }
    BOOL IsSlider(CWnd* pWnd) override
    {
        return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoSlider));
    }
};

} // namespace

CVizoDockingServices* VIZORegisterDockingServices()
{
    static CVizoDockingAnswers s_services;
    VizoDockingNeighbour::Register(&s_services);
    return &s_services;
}
