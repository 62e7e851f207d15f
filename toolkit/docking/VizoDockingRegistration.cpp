#include "VizoDockingRegistration.h"

#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"

#include "VizoDockingServices.h"

namespace {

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
};

} // namespace

CVizoDockingServices* VIZORegisterDockingServices()
{
    static CVizoDockingAnswers s_services;
    VizoDockingNeighbour::Register(&s_services);
    return &s_services;
}
