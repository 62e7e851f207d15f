/*
 * Answers the foundation's questions about docking windows, which it asks through
 * CVizoDockingServices with plain CWnd pointers. Nearly every answer casts the window to the
 * docking class it needs and forwards the question there; when the cast fails the answer is FALSE,
 * 0 or null, so a caller may ask about a window of another class. The docking mode is the one
 * setting that travels the other way, into the dock manager and the services base. A single static
 * object gives all the answers, and VIZORegisterDockingServices hands it to the foundation.
 */
#include "VizoDockingRegistration.h"

#include "VizoDialogBar.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoSlider.h"

#include "VizoDockingServices.h"

namespace {

// The docking answers to the foundation; each docking class adds its own
// questions here as it grows.
class CVizoDockingAnswers : public CVizoDockingServices {
public:
    void SetDockMode(int nMode, int nMarkerTheme) override
    {
        // The manager is set first and then read back, so the base class receives the mode and
        // marker theme the manager really holds, even where they differ from the arguments.
        CVizoDockManager::SetDockMode(nMode, nMarkerTheme);
        CVizoDockingServices::SetDockMode(CVizoDockManager::GetDockMode(), CVizoDockManager::GetMarkerTheme());
    }
    int GetDockMode() override { return CVizoDockManager::GetDockMode(); }
    BOOL IsDialogBar(CWnd* pWnd) override { return DYNAMIC_DOWNCAST(CVizoDialogBar, pWnd) != nullptr; }
    BOOL IsDialogBarVisualManagerStyle(CWnd* pWnd) override
    {
        auto* p = DYNAMIC_DOWNCAST(CVizoDialogBar, pWnd);
        return p != nullptr && p->m_Impl.m_bVisualManagerStyle;
    }
    BOOL IsDockingPane(CWnd* pWnd) override
    {
        // IsKindOf is called through the pointer, so null has to be ruled out first; the answers
        // built on DYNAMIC_DOWNCAST need no such test, because that cast returns null for null.
        return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar));
    }
    int GetCaptionHeight(CWnd* pPane) override
    {
        auto* p = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pPane);
        return p != nullptr ? p->GetCaptionHeight() : 0;
    }
    // The strip of tabs at the bottom (tabs on top lie under the caption).
    CRect GetTabAreaRect(CWnd* pPane) override
    {
        // For a window that is no docking pane GetTabArea is not called, and rectBottom goes back
        // as it was constructed.
        CRect rectTop, rectBottom;
        if (auto* p = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pPane))
            p->GetTabArea(rectTop, rectBottom);
        return rectBottom;
    }
    BOOL CanAcceptBar(CWnd* pPane, CWnd* pBar) override
    {
        auto* pTarget = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pPane);
        auto* pDragged = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pBar);
        // The target pane decides, through its own override of CanAcceptBar; both windows must be
        // control bars, else the answer is FALSE.
        return pTarget != nullptr && pDragged != nullptr && pTarget->CanAcceptBar(pDragged);
    }
    CWnd* GetParentMiniFrame(CWnd* pBar) override
    {
        auto* p = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pBar);
        return p != nullptr ? p->GetParentMiniFrame(TRUE) : nullptr;
    }
    DWORD GetEnabledAlignment(CWnd* pBar) override
    {
        auto* p = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pBar);
        return p != nullptr ? p->GetEnabledAlignment() : 0;
    }
    DWORD GetCurrentAlignment(CWnd* pBar) override
    {
        auto* p = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pBar);
        return p != nullptr ? p->GetCurrentAlignment() : 0;
    }
    BOOL IsBarFloating(CWnd* pBar) override
    {
        auto* p = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pBar);
        return p != nullptr && p->IsFloating();
    }
    DWORD GetBarStyle(CWnd* pBar) override
    {
        auto* p = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pBar);
        return p != nullptr ? p->GetBarStyle() : 0;
    }
    BOOL IsMiniFrame(CWnd* pWnd) override { return DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pWnd) != nullptr; }
    BOOL IsMultiMiniFrame(CWnd* pWnd) override { return DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pWnd) != nullptr; }
    IVizoDockManager* GetMiniFrameDockManager(CWnd* pMiniFrame) override
    {
        auto* p = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pMiniFrame);
        return p != nullptr ? p->GetDockManager() : nullptr;
    }
    CWnd* GetMiniFrameBar(CWnd* pMiniFrame) override
    {
        auto* p = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pMiniFrame);
        return p != nullptr ? p->GetControlBar() : nullptr;
    }
    BOOL MiniFrameFloatsDockingPane(CWnd* pMiniFrame) override
    {
        auto* p = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pMiniFrame);
        return p != nullptr && p->HasDockingPane();
    }
    HWND GetMiniFrameOwner(CWnd* pMiniFrame) override
    {
        auto* p = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pMiniFrame);
        // The owner reported here is the mini frame's dock site, and a missing mini frame or site
        // gives a null handle.
        CWnd* pSite = p != nullptr ? p->GetDockSite() : nullptr;
        return pSite != nullptr ? pSite->GetSafeHwnd() : nullptr;
    }
    BOOL IsSlider(CWnd* pWnd) override { return DYNAMIC_DOWNCAST(CVizoSlider, pWnd) != nullptr; }
    int GetDockSensitivity() override { return CVizoDockManager::m_nDockSensitivity; }
    // The manager's flag says "disabled", so it is inverted here.
    BOOL IsAdjustLayoutEnabled() override { return !CVizoDockManager::m_bDisableRecalcLayout; }
};

} // namespace

CVizoDockingServices* VIZORegisterDockingServices()
{
    // Constructed on the first call and kept until the program ends, so the returned pointer stays
    // valid that long; a further call registers the same object again.
    static CVizoDockingAnswers s_services;
    VizoDockingNeighbour::Register(&s_services);
    return &s_services;
}
