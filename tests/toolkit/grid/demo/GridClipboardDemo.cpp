// The grid's clipboard on a real display, for a second program to talk to:
// `grid_clipboard_demo --display :N (--copy | --paste)`. A frame with a
// grid of four columns and six rows ("0A" ... "5D").
// --copy: copies cells (0, A)-(0, B), prints "copied 1" (or 0) and serves
//   the clipboard until another program takes it (or 30 s pass).
// --paste: pastes the clipboard's private cell format at (0, A), prints
//   "paste 1" or "paste 0" and then "cells " with every cell, and exits.
#include "DemoStart.h"
#include "VizoGridCtrl.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A box would wait for a user nobody is: answer and say so.
class CDemoGrid : public CVizoGridCtrl {
public:
    BOOL ConfirmReplace() override
    {
        std::printf("asked replace\n");
        std::fflush(stdout);
        return TRUE;
    }
};


} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    bool bCopy = false, bPaste = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--copy") == 0)
            bCopy = true;
        else if (std::strcmp(argv[i], "--paste") == 0)
            bPaste = true;
    }
    if (!griddemo::StartToolkit(display))
        return 1;
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CFrameWnd;
    if (!pFrame->Create(nullptr, L"Lumbr grid clipboard", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, CRect(0, 0, 500, 300)))
        return 1;
    app.m_pMainWnd = pFrame;
    const HWND hFrame = pFrame->GetSafeHwnd();
    CRect rc;
    pFrame->GetClientRect(rc);
    CDemoGrid grid;
    if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, pFrame, 1))
        return 1;
    for (int c = 0; c < 4; ++c)
        grid.InsertColumn(c, CString(static_cast<wchar_t>(L'A' + c)), 100);
    for (int r = 0; r < 6; ++r) {
        CVizoGridRow* pRow = grid.CreateRowWithItems(4);
        for (int c = 0; c < 4; ++c)
            pRow->GetItem(c)->SetValue(COleVariant((std::to_wstring(r) + static_cast<wchar_t>(L'A' + c)).c_str()), FALSE);
        grid.AddRow(pRow, FALSE);
    }
    grid.GetRow(0)->GetItem(1)->SetValue(COleVariant(L"b;c"), FALSE);
    grid.AdjustLayout();
    griddemo::Pump(200);

    if (bCopy) {
        grid.SetCurSel(CVizoGridItemID(0, 0), CVizoGridCtrl::SEL_BY_KEY | CVizoGridCtrl::SEL_NEW, FALSE);
        grid.SetCurSel(CVizoGridItemID(0, 1), CVizoGridCtrl::SEL_BY_KEY | CVizoGridCtrl::SEL_EXTEND, FALSE);
        std::printf("copied %d\n", grid.CopyToClipboard() ? 1 : 0);
        std::fflush(stdout);
        // Closing the frame ends the serving early: the frame deletes itself.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (::IsWindow(hFrame) && ::GetClipboardOwner() != nullptr && std::chrono::steady_clock::now() < end)
            griddemo::Pump(50);
    } else if (bPaste) {
        grid.SetCurSel(CVizoGridItemID(0, 0), CVizoGridCtrl::SEL_BY_KEY | CVizoGridCtrl::SEL_NEW, FALSE);
        std::printf("paste %d\n", grid.Paste() ? 1 : 0);
        CString cells;
        grid.ExportAllToText(cells, 0x2);
        cells.Replace(L"\r\n", L"|");
        std::printf("cells %ls\n", cells.GetString());
        std::fflush(stdout);
    }
    // A frame the user closed is gone with its object already.
    if (::IsWindow(hFrame))
        pFrame->DestroyWindow();
    return 0;
}
