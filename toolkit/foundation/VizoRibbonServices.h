// The ribbon bar, as the foundation needs it: the look parameters a look
// switch sets and the ribbon test of the mouse-wheel routing.
#pragma once

#include "VizoNeighbour.h"

class CWnd;

class IVizoRibbonBar {
public:
    virtual ~IVizoRibbonBar() = default;
    virtual CWnd* GetRibbonWnd() { return nullptr; }
    // The application-tab look flag, set together with the scenic style.
    virtual void SetApplicationTabLook(BOOL /*bOn*/, BOOL /*bRecalc*/) {}
    virtual void SetScenicLook(BOOL /*bOn*/, BOOL /*bRecalc*/) {}
    // CVizoRibbonMainButton::SetScenicText on its application button; null
    // gives an empty text.
    virtual void SetMainButtonScenicText(LPCTSTR /*lpszText*/) {}
    virtual void ForceRecalcLayout() {}
    // Input mode passed on by the frame implementation.
    virtual void SetInputMode(DWORD /*dwMode*/) {}
    // The application modes the ribbon shows now; all bits set: every mode.
    virtual DWORD GetModesMask() { return 0xFFFFFFFF; }
    // TRUE when an element with the command shares no bit with the modes:
    // the keyboard manager then drops the command's keys.
    virtual BOOL IsCommandOutsideModes(UINT /*uiCmd*/, DWORD /*dwModes*/) { return FALSE; }
};

class CVizoRibbonServices {
public:
    virtual ~CVizoRibbonServices() = default;
    // A CVizoRibbonBar window: the mouse wheel inside it is its own.
    virtual BOOL IsRibbonBar(CWnd* /*pWnd*/) { return FALSE; }
};

using VizoRibbonNeighbour = CVizoNeighbour<CVizoRibbonServices>;
