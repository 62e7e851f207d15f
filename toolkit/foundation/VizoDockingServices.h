// Docking panes, as the foundation needs them: the dock manager the
// workspace loads and saves, the docking mode of the looks, the smart
// docking state and the pane, mini-frame and container questions of the
// docking geometry.
#pragma once

#include "Rect.h"
#include "VizoNeighbour.h"

class CWnd;
class CWinApp;
class CDockState;
class CVizoThemesMenu;

// The bar container manager of a dock site.
class IVizoBarContainerManager {
public:
    virtual ~IVizoBarContainerManager() = default;
    // The bar whose caption or tab area is under the point.
    virtual CWnd* BarFromCaptionOrTabArea(CPoint /*pt*/, BOOL& bCaptionHit, BOOL& bTabAreaHit)
    {
        bCaptionHit = bTabAreaHit = FALSE;
        return nullptr;
    }
    // The bar under the point, within the sensitivity; exact or not.
    virtual CWnd* BarFromPoint(CPoint /*pt*/, int /*nSensitivity*/, BOOL /*bExact*/, BOOL& bCaptionHit,
                               BOOL& bTabAreaHit)
    {
        bCaptionHit = bTabAreaHit = FALSE;
        return nullptr;
    }
    // The docking rectangle of a dragged rectangle against a target.
    virtual BOOL CalcDockRect(const CRect& /*rectDragged*/, const CRect& /*rectTarget*/, DWORD /*dwAlignment*/,
                              CRect& /*rectDock*/)
    {
        return FALSE;
    }
};

class IVizoDockManager {
public:
    virtual ~IVizoDockManager() = default;
    virtual CWnd* GetDockSite() { return nullptr; }
    virtual IVizoBarContainerManager* GetBarContainerManager() { return nullptr; }
    // Smart docking: started, and the highlighted marker (0-3 outer left,
    // right, top, bottom; 4-7 inner; -1 none).
    virtual BOOL IsSmartDockingStarted() { return FALSE; }
    virtual int GetHighlightedSmartMarker() { return -1; }
    virtual BOOL SaveState(LPCTSTR /*lpszProfileName*/) { return FALSE; }
    virtual BOOL LoadState(LPCTSTR /*lpszProfileName*/) { return FALSE; }
    virtual BOOL SetDockState(CDockState& /*state*/) { return FALSE; }
    virtual void AdjustDockingLayout() {}
};

class CVizoDockingServices {
public:
    virtual ~CVizoDockingServices() = default;

    // The global docking mode; 128 (smart docking) keeps the marker theme.
    // The base only records them.
    virtual void SetDockMode(int nMode, int nMarkerTheme)
    {
        m_nDockMode = nMode;
        m_nMarkerTheme = nMarkerTheme;
    }
    virtual int GetDockMode() { return m_nDockMode; }
    int GetMarkerTheme() const { return m_nMarkerTheme; }
    virtual void UpdateAllTabStyles() {}
    virtual void NotifyLookChanged(CWinApp* /*pApp*/) {}
    // Fills the themes menu with one group of looks per set flag bit.
    virtual void BuildThemesMenu(CVizoThemesMenu& /*menu*/, DWORD /*dwFlags*/) {}

    // Docking panes (CVizoDockingControlBar).
    virtual BOOL IsDockingPane(CWnd* /*pWnd*/) { return FALSE; }
    virtual int GetCaptionHeight(CWnd* /*pPane*/) { return 0; }
    virtual CRect GetTabAreaRect(CWnd* /*pPane*/) { return CRect(); }
    virtual BOOL CanAcceptBar(CWnd* /*pPane*/, CWnd* /*pBar*/) { return FALSE; }
    virtual CWnd* GetParentMiniFrame(CWnd* /*pBar*/) { return nullptr; }
    // Any control bar: its alignments, floating state and bar style.
    virtual DWORD GetEnabledAlignment(CWnd* /*pBar*/) { return 0; }
    virtual DWORD GetCurrentAlignment(CWnd* /*pBar*/) { return 0; }
    virtual BOOL IsBarFloating(CWnd* /*pBar*/) { return FALSE; }
    virtual DWORD GetBarStyle(CWnd* /*pBar*/) { return 0; }

    // Floating frames (CVizoMiniFrameWnd, CVizoMultiMiniFrameWnd).
    virtual BOOL IsMiniFrame(CWnd* /*pWnd*/) { return FALSE; }
    virtual BOOL IsMultiMiniFrame(CWnd* /*pWnd*/) { return FALSE; }
    virtual IVizoDockManager* GetMiniFrameDockManager(CWnd* /*pMiniFrame*/) { return nullptr; }
    virtual CWnd* GetMiniFrameBar(CWnd* /*pMiniFrame*/) { return nullptr; }
    virtual BOOL MiniFrameFloatsDockingPane(CWnd* /*pMiniFrame*/) { return FALSE; }
    virtual HWND GetMiniFrameOwner(CWnd* /*pMiniFrame*/) { return nullptr; }

    virtual BOOL IsSlider(CWnd* /*pWnd*/) { return FALSE; }
    virtual BOOL IsDialogBar(CWnd* /*pWnd*/) { return FALSE; }
    virtual BOOL IsDialogBarVisualManagerStyle(CWnd* /*pWnd*/) { return FALSE; }

    // Docking switches of the docking subsystem.
    virtual int GetDockSensitivity() { return 15; }
    virtual BOOL IsAnyAlignmentAllowed() { return FALSE; }
    virtual BOOL IsAdjustLayoutEnabled() { return TRUE; }

protected:
    int m_nDockMode = 0;
    int m_nMarkerTheme = 0;
};

using VizoDockingNeighbour = CVizoNeighbour<CVizoDockingServices>;

// Set after every colour refresh: the dock manager rebuilds its smart
// docking manager with the new colours and clears it.
extern BOOL g_bVizoSmartDockingStale;
// TRUE while the workspace loads toolbars.
extern BOOL g_bVizoRestoringDockLayout;
