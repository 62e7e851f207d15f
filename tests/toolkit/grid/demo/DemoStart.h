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

#include <chrono>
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
// bByValue fills the cells without making items (CreateRowWithValues).
inline CVizoGridRow* MakeAddressRow(CVizoGridCtrl& grid, int i, int nItems, bool bByValue = false)
{
    static const wchar_t* const providers[] = {L"Gmail", L"Outlook", L"Yahoo", L"GMX", L"Other"};
    CVizoGridRow* pRow = bByValue ? grid.CreateRowWithValues(nItems) : grid.CreateRowWithItems(nItems);
    const COleVariant values[] = {COleVariant((L"user" + std::to_wstring(i) + L"@example.org").c_str()),
                                  COleVariant(providers[i % 5]),
                                  COleVariant((L"mx" + std::to_wstring(i % 3) + L".example.org").c_str())};
    for (int c = 0; c < 3; ++c) {
        if (bByValue)
            pRow->SetItemValue(c, values[c]);
        else
            pRow->GetItem(c)->SetValue(values[c], FALSE);
    }
    return pRow;
}

// Handles the messages that come for `ms` milliseconds (the window manager
// places a frame before its geometry is printed).
inline void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    MSG msg;
    while (std::chrono::steady_clock::now() < end) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// The three address columns (Email, Provider, MX host), the row header and
// the look's colours, on a grid its owner listens to.
inline void SetUpAddressColumns(CVizoGridCtrl& grid, CWnd* pOwner)
{
    grid.SetOwner(pOwner);
    const wchar_t* columns[] = {L"Email", L"Provider", L"MX host"};
    const int widths[] = {260, 140, 200};
    for (int i = 0; i < 3; ++i)
        grid.InsertColumn(i, columns[i], widths[i]);
    grid.EnableRowHeader(TRUE, 8, 50);
    grid.SetVisualManagerColorTheme(TRUE, TRUE, TRUE, TRUE);
}

// Runs until `frame` is gone. The handle is taken first: a frame deletes
// its object when its window goes.
inline int RunMessageLoop(CWnd& frame)
{
    const HWND hFrame = frame.GetSafeHwnd();
    MSG msg;
    while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return 0;
}

} // namespace griddemo
