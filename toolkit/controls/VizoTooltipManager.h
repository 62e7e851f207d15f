// The one process-wide factory of tooltips. Windows ask it for a tooltip of
// a kind (one bit per kind); it remembers per kind which class to create and
// with which look, and tells every owner to rebuild when either changes.
#pragma once

#include "Afx.h"
#include "ToolTipCtrl.h"
#include "VizoDialogServices.h"
#include "VizoNeighbour.h"
#include "VizoToolTipParams.h"

#define VIZO_TOOLTIP_DEFAULT 0x0001u
#define VIZO_TOOLTIP_TOOLBAR 0x0002u
#define VIZO_TOOLTIP_TAB 0x0004u
#define VIZO_TOOLTIP_MINIFRAME 0x0008u
#define VIZO_TOOLTIP_DOCKINGPANE 0x0010u
#define VIZO_TOOLTIP_BUTTON 0x0040u
#define VIZO_TOOLTIP_TOOLBOX 0x0080u
#define VIZO_TOOLTIP_PLANNER 0x0100u
#define VIZO_TOOLTIP_RIBBON 0x0200u
#define VIZO_TOOLTIP_CAPTIONBAR 0x0400u
#define VIZO_TOOLTIP_GRID 0x2000u
#define VIZO_TOOLTIP_ALL 0xFFFFu

class CVizoTooltipManager : public CObject, public IVizoGlobalManager {
public:
    static constexpr int kKinds = 14;

    // Becomes the process-wide manager (also g_pTooltipManager); the
    // destructor clears it.
    CVizoTooltipManager();
    ~CVizoTooltipManager() override;
    static CVizoTooltipManager* GetInstance();

    // Replaces whatever the pointer holds by a new tooltip of the kind for
    // pWndOwner. FALSE for a kind that is not one bit of 0..13.
    static BOOL CreateToolTip(CToolTipCtrl*& pToolTip, CWnd* pWndOwner, UINT nType);
    static void DeleteToolTip(CToolTipCtrl*& pToolTip);
    // Fills a tool's text in a TTN_NEEDTEXT answer; the buffer is the caller's (free()).
    static void SetTooltipText(TTTOOLINFOW* pTI, CToolTipCtrl* pToolTip, UINT nType, const CString& strText,
                               LPCTSTR lpszDescr = nullptr);

    void SetTooltipParams(UINT nTypes, CRuntimeClass* pRTC = nullptr, const CVizoToolTipParams* pParams = nullptr);
    void UpdateTooltips(UINT nTypes);

    // The slot of a one-bit kind, else -1.
    static int KindIndex(UINT nType);

protected:
    BOOL CreateToolTipObject(CToolTipCtrl*& pToolTip, int nIndex);

    CVizoToolTipParams m_Params[kKinds];
    CRuntimeClass* m_pToolTipClass[kKinds] = {};
};

// What the foundation's workspace asks of this subsystem for tooltips: it
// creates the manager and gives every kind the toolkit tooltip.
class CVizoTooltipServices : public CVizoDialogServices {
public:
    IVizoGlobalManager* CreateTooltipManager() override;
    void SetTooltipParams(UINT nKinds, const CVizoToolTipParams* pParams) override;
};

// Registers the services above as the foundation's dialog neighbour (once,
// at start-up); answers the previous registration.
CVizoDialogServices* VIZORegisterTooltipServices();

// The keyboard and mouse messages a control hands to its tooltip.
inline bool VIZOIsToolTipRelayMessage(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return true;
    default:
        return false;
    }
}
