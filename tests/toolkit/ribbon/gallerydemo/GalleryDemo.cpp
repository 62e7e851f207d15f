// A gallery in a ribbon on a real display, XP look:
// `gallery_demo [--display :N]` shows a frame whose ribbon has a panel
// "Styles" with a gallery of 120 coloured items in two groups (more than
// its popup shows on the screen at once), with a row above and a row below
// the popup's items. It prints "ready <pid>", then
//   down <x> <y>       the scroll-down button's centre (screen)
//   menu <x> <y>       the menu button's centre
//   item <n> <x> <y>   each item shown in the ribbon
// and, whenever they change,
//   command <id>       a command the frame ran
//   selected <n>       the gallery's selected item
//   row <n>            the first row the ribbon shows
//   popup <n> <x> <y>  an item shown in the open popup (after each scroll)
// Closing the frame ends the program.
#include "LumbrResources_toolkit.h"
#include "VizoBitmapColorOps.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoListRegistration.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoScanliner.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"

#include "Resources.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// This id and the two sub-item ids, 2601 and 2602, lie inside the range that OnCommand prints, so
// running any of them shows up as a "command" line.
constexpr UINT kDemoGalleryId = 2500;

// Null until main has put the gallery in its panel, and null again after the message loop.
// WindowProc tests it before calling Report, which uses it unchecked.
CVizoRibbonPaletteButton* g_pGallery = nullptr;

// The rectangle must be in the client coordinates of pWnd, because the centre is converted through
// that window. A negative n drops the number from the line, as the "down" and "menu" lines need.
void GalleryDemoPoint(const char* what, int n, CWnd* pWnd, const CRect& rect)
{
    CPoint pt = rect.CenterPoint();
    pWnd->ClientToScreen(&pt);
    if (n >= 0)
        std::printf("%s %d %d %d\n", what, n, pt.x, pt.y);
    else
        std::printf("%s %d %d\n", what, pt.x, pt.y);
}

// Each pass draws one square cell, hands it to the list and then deletes its own bitmap, so cell n
// becomes the picture of item n.
void GalleryDemoImages(CVizoToolBarImages& list, int nCount, int nSize)
{
    list.SetImageSize(CSize(nSize, nSize));
    for (int n = 0; n < nCount; ++n) {
        void* bits = nullptr;
        HBITMAP cell = VIZOCreateDib(nSize, -nSize, 32, &bits);
        CVizoScanliner scan(cell);
        const int c = nSize / 2;
        for (int y = 0; y < nSize; ++y)
            for (int x = 0; x < nSize; ++x) {
                // The test compares squared distances, giving a disc of about a third of the cell
                // size in radius. For a 32 pixel cell the limit is 1024 / 9 = 113 around the point
                // (16, 16).
                const bool disc = (x - c) * (x - c) + (y - c) * (y - c) < nSize * nSize / 9;
                BYTE* p = scan.Row(y) + x * 4;
                // The product is reduced modulo 200 before 40 is added, so a channel stays within
                // 40 to 239 and fits a byte. Item 10 gets 290 % 200 + 40 = 130 here, and 65 inside
                // the disc. None of the three multipliers shares a factor with 200, so the 120
                // items all differ in colour.
                p[0] = static_cast<BYTE>((40 + n * 29 % 200) / (disc ? 2 : 1));
                p[1] = static_cast<BYTE>((40 + n * 113 % 200) / (disc ? 2 : 1));
                p[2] = static_cast<BYTE>((40 + n * 67 % 200) / (disc ? 2 : 1));
                p[3] = 255;
            }
        list.AddImage(cell, TRUE);
        ::DeleteObject(cell);
    }
}

class CGalleryDemoFrame : public CVizoFrameWnd {
public:
    CVizoRibbonBar m_ribbon;
    // Starting at -2 makes even a selected item of -1 count as a change, so the first Report
    // prints a "selected" line for it.
    int m_nSelected = -2;
    int m_nRow = -1;
    int m_nPopupOffset = -1;
    HWND m_hPopup = nullptr;

    // Only messages with a zero lParam and an id from 2000 to 6999 are printed and reported as
    // handled. Everything else, including notifications that carry a control's handle, goes on to
    // the base class.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0 && LOWORD(wParam) >= 2000 && LOWORD(wParam) < 7000) {
            std::printf("command %u\n", static_cast<unsigned>(LOWORD(wParam)));
            std::fflush(stdout);
            return TRUE;
        }
        return CVizoFrameWnd::OnCommand(wParam, lParam);
    }
    // Timer 78, started in main, drives the polling: each tick compares the gallery with what was
    // last printed.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 78 && g_pGallery != nullptr) {
            Report();
            return 0;
        }
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
    // Each value is compared with the copy kept from the last call, and a line is printed only on
    // a difference. Item positions depend on the row alone, so a ribbon layout that moves the
    // items without changing the first row prints nothing new.
    void Report()
    {
        if (g_pGallery->GetSelectedItem() != m_nSelected) {
            m_nSelected = g_pGallery->GetSelectedItem();
            std::printf("selected %d\n", m_nSelected);
        }
        if (g_pGallery->GetFirstVisibleRow() != m_nRow) {
            m_nRow = g_pGallery->GetFirstVisibleRow();
            std::printf("row %d\n", m_nRow);
            // The number of items is not asked for; the loop runs until GetItemIcon returns null.
            // Icons with an empty rectangle are passed over, as they have no place to print.
            for (int i = 0;; ++i) {
                CVizoRibbonPaletteIcon* pIcon = g_pGallery->GetItemIcon(i);
                if (pIcon == nullptr)
                    break;
                if (!pIcon->GetRect().IsRectEmpty())
                    GalleryDemoPoint("item", i, &m_ribbon, pIcon->GetRect());
            }
        }
        auto* pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, g_pGallery->GetGalleryPopup());
        const HWND hPopup = pPopup != nullptr ? pPopup->GetSafeHwnd() : nullptr;
        // A popup that opens, closes or is replaced forgets the old offset. Without this, closing
        // it at index 0 and opening it again at index 0 would print no positions.
        if (hPopup != m_hPopup)
            m_nPopupOffset = -1;
        m_hPopup = hPopup;
        if (pPopup != nullptr && pPopup->GetPanel() != nullptr) {
            CVizoRibbonPanel* pPanel = pPopup->GetPanel();
            if (pPanel->GetFirstVisibleIndex() != m_nPopupOffset) {
                m_nPopupOffset = pPanel->GetFirstVisibleIndex();
                const CRect g = pPanel->GetGalleryRect();
                // At most six items are printed for each scroll position, counted by lines printed
                // and not by elements visited.
                int nShown = 0;
                for (int i = 0; i < pPanel->GetCount() && nShown < 6; ++i) {
                    auto* pIcon = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, pPanel->GetElement(i));
                    CRect rectIn;
                    // The intersection equals the icon's own rectangle only when the icon lies
                    // wholly inside the gallery area. One that spans 0 to 32 where the area begins
                    // at 10 intersects as 10 to 32 and is skipped. Elements of other classes come
                    // out of the cast as null.
                    if (pIcon != nullptr && rectIn.IntersectRect(pIcon->GetRect(), g) && rectIn == pIcon->GetRect()) {
                        GalleryDemoPoint("popup", pIcon->GetIndex(), &pPopup->GetRibbonMenuBar(), pIcon->GetRect());
                        ++nShown;
                    }
                }
            }
        }
        // Output to a pipe is held back in a buffer, so a program reading it would wait without
        // this flush. The first call also sends the lines main has printed before it.
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterRibbonServices();
    VIZORegisterListServices();
    CWinApp app(L"Gallery demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));

    auto* pFrame = new CGalleryDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Gallery demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 900, 460))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    if (!pFrame->m_ribbon.Create(pFrame)) {
        std::fprintf(stderr, "no ribbon\n");
        return 1;
    }
    pFrame->AddControlBar(&pFrame->m_ribbon);
    CVizoRibbonCategory* pFile = pFrame->m_ribbon.AddCategory(L"&File");
    CVizoRibbonPanel* pImport = pFile->AddPanel(L"Email Import");
    pImport->Add(new CVizoRibbonButton(2005, L"Import emails"));
    pImport->Add(new CVizoRibbonButton(2014, L"Import folder"));
    auto* pGallery = new CVizoRibbonPaletteButton(kDemoGalleryId, L"Styles", -1, -1);
    // The two group sizes, 16 and 104, add up to the 120 images drawn and the 120 tooltips set
    // below; change them together.
    pGallery->AddGroup(L"Warm", 16);
    pGallery->AddGroup(L"Cool", 104);
    {
        CVizoToolBarImages images;
        GalleryDemoImages(images, 120, 32);
        pGallery->SetPalette(images);
    }
    // Tooltips count from one while printed item numbers count from zero, so "item 0" carries the
    // tip "Style 1".
    for (int i = 0; i < 120; ++i) {
        CString str;
        str.Format(L"Style %d", i + 1);
        pGallery->SetItemToolTip(i, str);
    }
    pGallery->SetIconsInRow(6);
    // The last argument asks for the place above the items; the second button takes the defaults
    // and goes below them.
    pGallery->AddSubItem(new CVizoRibbonButton(2601, L"Reset style"), -1, TRUE);
    pGallery->AddSubItem(new CVizoRibbonButton(2602, L"Save style..."));
    pFile->AddPanel(L"Styles")->Add(pGallery);
    g_pGallery = pGallery;
    // Layout has to be done before any position is printed, since the points below are read from
    // the rectangles it assigns.
    pFrame->RecalcLayout();
    pFrame->m_ribbon.ForceRecalcLayout(TRUE);
    pFrame->UpdateWindow();

    std::printf("ready %d\n", static_cast<int>(::getpid()));
    // The last two entries of the array are taken as the scroll-down button and the menu button,
    // in that order.
    const CVizoRibbonElementArray& icons = pGallery->GetIcons();
    if (icons.GetSize() >= 3) {
        GalleryDemoPoint("down", -1, &pFrame->m_ribbon, icons[icons.GetSize() - 2]->GetRect());
        GalleryDemoPoint("menu", -1, &pFrame->m_ribbon, icons[icons.GetSize() - 1]->GetRect());
    }
    // This prints the starting state at once, without waiting for the first timer tick 100 ms
    // later.
    pFrame->Report();
    pFrame->SetTimer(78, 100, nullptr);
    MSG m;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; testing for more than zero ends the
    // loop on both.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // The frame has deleted itself along with its window by now, so both pointers are cleared
    // before app is destroyed on return.
    g_pGallery = nullptr;
    app.m_pMainWnd = nullptr;
    return 0;
}
