// The start the chart demos share: the display, the standard controls and
// the toolkit in its default look, then the main frame.
#pragma once

#include "../../../support/X11Demo.h"

#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

// FALSE, after saying so, when no display can be opened.
inline bool StartChartDemo(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv)) return false;
    PlatformRegisterStandardControls();
    VIZOToolkitStartUp();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));
    return true;
}

// The frame, visible at `rect`, becomes the application's main window.
inline bool CreateDemoMainFrame(CWinApp& app, CFrameWnd* pFrame, const wchar_t* title, const CRect& rect)
{
    if (!pFrame->Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, rect)) return false;
    app.m_pMainWnd = pFrame;
    return true;
}
