// What the grid demos share: starting the toolkit on a real display, the
// generated address rows and the message loop.
#pragma once

#include "VizoGridCtrl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cstdio>
#include <string>

namespace griddemo {

// The X11 back end on `display` (null: $DISPLAY), the standard controls, the
// toolkit and the base look. False, with a message, when the display cannot be opened.
inline bool StartToolkit(const char* display)
{
    auto backend = CreateX11Backend(display);
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fprintf(stderr, "cannot open the display\n");
        return false;
    }
    PlatformRegisterStandardControls();
    VIZOToolkitStartUp();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));
    return true;
}

// Row `i` of the generated list, its first three items set (Email, Provider,
// MX host); the caller fills the rest and adds it.
inline CVizoGridRow* MakeAddressRow(CVizoGridCtrl& grid, int i, int nItems)
{
    static const wchar_t* const providers[] = {L"Gmail", L"Outlook", L"Yahoo", L"GMX", L"Other"};
    CVizoGridRow* pRow = grid.CreateRowWithItems(nItems);
    pRow->GetItem(0)->SetValue(COleVariant((L"user" + std::to_wstring(i) + L"@example.org").c_str()), FALSE);
    pRow->GetItem(1)->SetValue(COleVariant(providers[i % 5]), FALSE);
    pRow->GetItem(2)->SetValue(COleVariant((L"mx" + std::to_wstring(i % 3) + L".example.org").c_str()), FALSE);
    return pRow;
}

// Runs until `frame` is gone.
inline int RunMessageLoop(CWnd& frame)
{
    MSG msg;
    while (::IsWindow(frame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return 0;
}

} // namespace griddemo
