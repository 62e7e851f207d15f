// Colour picker costs, headless in the XP look:
//  - a colour menu button's popup (40 colours, 30 document colours,
//    Automatic and Other) opened until it has painted, beside the same boxes
//    filled straight into a memory DC;
//  - the ribbon colour button's drop-down opened until it has painted;
//  - one eyedropper read of a screen pixel;
//  - windows and GDI objects after many popup cycles, against the first.
#include "RibbonBench.h"

#include "VizoColorBar.h"
#include "VizoColorMenuButton.h"
#include "VizoColorPopup.h"
#include "VizoFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonColorButton.h"
#include "VizoRibbonPanel.h"
#include "VizoToolBar.h"

#include "AfxWin.h"
#include "DC.h"
#include "ScreenCompose.h"
#include "WindowSystem.h"

#include <vector>

namespace {

// Opens and closes the colour popups of a toolbar button and a ribbon button, timing each until it
// has painted, and sets the toolbar one beside the same number of boxes drawn directly. Both
// buttons live under one frame, and the closing helper acts on whichever popup is active, so
// popups are opened one at a time. The window and GDI counts taken after the first timed popup are
// the baseline for the later cycles, so that loop has to come first.
std::vector<COLORREF> ColorBenchPalette(int n)
{
    std::vector<COLORREF> colors;
    // The masks keep each part within a byte: i = 10 gives RGB(114, 142, 18). As 37 is odd, red
    // does not repeat for the first 256 colours, so the entries used here are all different.
    for (int i = 0; i < n; ++i)
        colors.push_back(RGB((i * 37) & 0xFF, (i * 91) & 0xFF, (i * 53) & 0xFF));
    return colors;
}

// SendMessage returns after the close has been handled; the pump then clears what it posted. With
// no popup open, only the pump runs.
void ColorBenchCloseActive()
{
    if (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu())
        p->SendMessage(WM_CLOSE);
    bench::Pump();
}

// EnumWindows visits top-level windows, so a popup left open is counted but a leftover child
// window is not.
int ColorBenchWindows()
{
    int n = 0;
    ::EnumWindows([](HWND, LPARAM lParam) -> BOOL { ++*reinterpret_cast<int*>(lParam); return TRUE; },
                  reinterpret_cast<LPARAM>(&n));
    return n;
}

} // namespace

RIBBON_BENCH_SECTION(color)
{
    const int nRuns = ctx.Scale(20, 2);
    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"ribbon_elements", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 600)))
        ribbon_bench::Fail("color", "no frame");

    // The colour menu button in a toolbar.
    CVizoToolBar bar;
    if (!bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801))
        ribbon_bench::Fail("color", "no toolbar");
    auto* pButton = new CVizoColorMenuButton(42001, L"Colour");
    pButton->SetColors(ColorBenchPalette(40));
    pButton->EnableAutomaticButton(L"Automatic", RGB(0, 0, 0));
    pButton->EnableOtherButton(L"More Colors...");
    bar.InsertButton(pButton);
    ::SetWindowPos(bar.GetSafeHwnd(), HWND_TOP, 0, 0, 600, 30, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    bar.LayoutButtons();
    bench::Pump();

    std::vector<double> open;
    int nWindowsFirst = -1, nGdiFirst = -1;
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = bench::Clock::now();
        if (!pButton->OpenPopupMenu(&bar))
            ribbon_bench::Fail("color", "the colour popup did not open");
        // The pump delivers the queued messages and UpdateWindow then forces any paint still due,
        // so the time ends with a painted popup.
        bench::Pump();
        if (CVizoPopupMenu* pPopup = pButton->GetPopupMenu())
            pPopup->UpdateWindow();
        // Recorded before the popup is closed, which keeps the closing out of the figure.
        open.push_back(bench::MsSince(t0));
        ColorBenchCloseActive();
        // One popup has been opened and closed by now, so objects created on first use belong to
        // the baseline and not to the growth.
        if (r == 0) {
            nWindowsFirst = ColorBenchWindows();
            nGdiFirst = static_cast<int>(::GetGuiResources(nullptr, 0));
        }
    }
    ribbon_bench::Report("color", "open the colour menu button's popup", bench::Median(open), "ms");

    // The same 43 boxes filled straight into a memory DC.
    std::vector<double> plain;
    {
        // A null window gives the DC of the whole screen, used here only as the model for the
        // memory DC and its bitmap.
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&screen, 200, 200);
        CBitmap* pOld = dc.SelectObject(&bmp);
        const std::vector<COLORREF> colors = ColorBenchPalette(43);
        for (int r = 0; r < nRuns; ++r) {
            const auto t0 = bench::Clock::now();
            for (int i = 0; i < 43; ++i) {
                // Seven boxes to a row, 16 pixels wide at a pitch of 18: i = 9 is column 2, row 1,
                // at (36, 18) to (52, 34). The last, i = 42, ends at y = 124, well inside the 200
                // x 200 bitmap.
                const CRect rect((i % 7) * 18, (i / 7) * 18, (i % 7) * 18 + 16, (i / 7) * 18 + 16);
                dc.FillSolidRect(rect, colors[static_cast<size_t>(i)]);
                dc.Draw3dRect(rect, RGB(128, 128, 128), RGB(128, 128, 128));
            }
            plain.push_back(bench::MsSince(t0));
        }
        // The bitmap is destroyed before the DC at the end of this block, so it is deselected
        // first.
        dc.SelectObject(pOld);
    }
    ribbon_bench::Report("color", "  beside: the boxes filled straight (Cairo)", bench::Median(plain), "ms");

    // Popup cycles: nothing is left behind.
    const int nCycles = ctx.Scale(1000, 20);
    for (int r = 0; r < nCycles; ++r) {
        pButton->OpenPopupMenu(&bar);
        bench::Pump();
        ColorBenchCloseActive();
    }
    ribbon_bench::Report("color", "windows after the popup cycles, growth", ColorBenchWindows() - nWindowsFirst, "");
    // Converted to double before the subtraction: the count is unsigned, and a fall from 60 to 50
    // would wrap instead of giving -10.
    ribbon_bench::Report("color", "GDI objects after the popup cycles, growth",
                         static_cast<double>(::GetGuiResources(nullptr, 0)) - nGdiFirst, "");

    // The ribbon colour button's drop-down.
    auto* pRibbon = new CVizoRibbonBar;
    if (!pRibbon->Create(pFrame))
        ribbon_bench::Fail("color", "no ribbon bar");
    auto* pRibbonButton = new CVizoRibbonColorButton(42002, L"Colour", FALSE, -1, -1);
    pRibbonButton->EnableAutomaticButton(L"Automatic", RGB(0, 0, 0));
    pRibbonButton->EnableOtherButton(L"More Colors...");
    pRibbon->AddCategory(L"Home")->AddPanel(L"Colours")->Add(pRibbonButton);
    // Laid out after the button is in its panel, so that it has a place on screen before its
    // drop-down is opened.
    pRibbon->ForceRecalcLayout(TRUE);
    pFrame->RecalcLayout();
    bench::Pump();
    std::vector<double> ribbonOpen;
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = bench::Clock::now();
        pRibbonButton->OnShowPopupMenu();
        bench::Pump();
        // The call above gives no result that is checked, so a missing popup pointer is the sign
        // that nothing opened, and the section stops there.
        if (CVizoPopupMenu* pPopup = pRibbonButton->GetPopupMenu())
            pPopup->UpdateWindow();
        else
            ribbon_bench::Fail("color", "the ribbon colour drop-down did not open");
        ribbonOpen.push_back(bench::MsSince(t0));
        ColorBenchCloseActive();
    }
    ribbon_bench::Report("color", "open the ribbon colour button's drop-down", bench::Median(ribbonOpen), "ms");

    // One eyedropper read.
    std::vector<double> read;
    for (int r = 0; r < ctx.Scale(200, 5); ++r) {
        COLORREF color = 0;
        const auto t0 = bench::Clock::now();
        // Moves along 50 pixels of one row, x from 100 to 149, so a full run of 200 reads visits
        // each of them four times.
        if (!PlatformReadScreenPixel(POINT{100 + r % 50, 100}, color))
            ribbon_bench::Fail("color", "the screen could not be read");
        read.push_back(bench::MsSince(t0));
    }
    ribbon_bench::Report("color", "one eyedropper read of the screen", bench::Median(read), "ms");

    // The frame's window goes first and its messages are drained; the ribbon object, created with
    // new and not tied to its window's lifetime here, is deleted last.
    pFrame->DestroyWindow();
    bench::Pump();
    delete pRibbon;
}
