// What the toolbars answer the foundation (the workspace, the frames, the
// global clean-up) once they are linked in: rebars and their bands, the
// command usage counts, the image clean-up. VIZORegisterToolbarServices
// puts it in place, with the command manager.
#pragma once

#include "VizoToolbarServices.h"

class CVizoToolbarServicesImpl : public CVizoToolbarServices {
public:
    void CleanUpImages() override;
    BOOL LoadParameters(LPCTSTR lpszProfileName) override;
    BOOL SaveParameters(LPCTSTR lpszProfileName) override;
    void SetUserImages(CVizoToolBarImages* pImages, BOOL bAdjustSize) override;

    BOOL IsReBar(CWnd* pWnd) override;
    BOOL LoadReBarState(CWnd* pReBar, LPCTSTR lpszProfileName) override;
    BOOL SaveReBarState(CWnd* pReBar, LPCTSTR lpszProfileName) override;

    BOOL AddCommandUsage(UINT uiCommand) override;
    // A CVizoMouseManager; CVizoWorkspace::InitMouseManager asks for it.
    IVizoMouseManager* CreateMouseManager() override;

    CVizoToolbarCustomize* CreateCustomizeDialog(CFrameWnd* pFrame, BOOL bAutomatic, DWORD dwFlags,
                                                 void* pToolsList) override;
    void AllowUserToolbars(CVizoToolbarCustomize* pDialog, BOOL bAllow) override;
    BOOL ShowCustomizeDialog(CVizoToolbarCustomize* pDialog) override;
};

// Registers the toolbars' services and the command manager (demos,
// benchmarks and the application call it once at start-up; calling it
// again is harmless).
void VIZORegisterToolbarServices();
