// A toolkit property sheet on a real display, for a look by eye:
// `sheet_demo [--display :N] [--look L] [--effect E]` shows a resizable
// sheet of three pages in look L (default 4, the list) under the Office
// 2016 theme, changing pages with effect E (default 2, a slide) over
// 300 ms. It prints "ready <pid>", then
//   item <index> <left> <top> <right> <bottom>   a list item (screen)
//   page <index>                                 after each page change
// Closing the sheet ends it.
#include "LumbrResources_lists_sheettest.h"
#include "LumbrResources_toolkit.h"
#include "SheetTestIds.h"
#include "VizoListBox.h"
#include "VizoListRegistration.h"
#include "VizoPropertyPage.h"
#include "VizoPropertySheet.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager2016.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

class CDemoPage : public CVizoPropertyPage {
public:
    explicit CDemoPage(UINT nID) : CVizoPropertyPage(nID) {}
    BOOL OnSetActive() override
    {
        const BOOL b = CVizoPropertyPage::OnSetActive();
        if (CVizoPropertySheet* pSheet = GetToolkitSheet()) {
            std::printf("page %d\n", pSheet->GetPageIndex(this));
            std::fflush(stdout);
        }
        return b;
    }
};

class CDemoSheet : public CVizoPropertySheet {
public:
    using CVizoPropertySheet::CVizoPropertySheet;

protected:
    void PostNcDestroy() override
    {
        CVizoPropertySheet::PostNcDestroy();
        ::PostQuitMessage(0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    int nLook = 4;
    int nEffect = 2;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--look") == 0 && i + 1 < argc)
            nLook = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--effect") == 0 && i + 1 < argc)
            nEffect = std::atoi(argv[++i]);
    }
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    LumbrResources_lists_sheettest();
    VIZOToolkitStartUp();
    VIZORegisterListServices();
    CWinApp app(L"Sheet demo");
    ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(TRUE)), 0);
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));

    std::vector<std::unique_ptr<CDemoPage>> pages;
    CDemoSheet sheet(L"Sheet demo");
    sheet.SetLook(nLook);
    sheet.EnableVisualManagerStyle(TRUE);
    sheet.EnableLayout(TRUE);
    sheet.EnablePageTransitionEffect(nEffect, 300);
    sheet.AddGroup(L"Basics");
    for (UINT nID : {IDD_SHEETTEST_PAGE_A, IDD_SHEETTEST_PAGE_B, IDD_SHEETTEST_PAGE_C}) {
        pages.push_back(std::make_unique<CDemoPage>(nID));
        sheet.AddPage(pages.back().get());
    }
    if (!sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE)) {
        std::fprintf(stderr, "no sheet\n");
        return 1;
    }
    sheet.SetWindowPos(nullptr, 80, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    sheet.UpdateNavigationBadge(pages[1].get(), 2);
    app.m_pMainWnd = &sheet;
    sheet.UpdateWindow();

    std::printf("ready %d\n", static_cast<int>(::getpid()));
    if (CVizoListBox* pList = sheet.GetNavigationList()) {
        for (int i = 0; i < pList->GetCount(); ++i) {
            CRect r;
            pList->GetItemRect(i, r);
            pList->ClientToScreen(r);
            std::printf("item %d %ld %ld %ld %ld\n", i, static_cast<long>(r.left), static_cast<long>(r.top),
                        static_cast<long>(r.right), static_cast<long>(r.bottom));
        }
    }
    if (auto* pTree = dynamic_cast<CTreeCtrl*>(sheet.GetNavigationTree())) {
        // Numbered as in the list look, where the group's caption is item 0.
        int i = 1;
        for (HTREEITEM h = pTree->GetRootItem(); h != nullptr; h = pTree->GetNextSiblingItem(h), ++i) {
            CRect r;
            pTree->GetItemRect(h, r, TRUE);
            pTree->ClientToScreen(r);
            std::printf("item %d %ld %ld %ld %ld\n", i, static_cast<long>(r.left), static_cast<long>(r.top),
                        static_cast<long>(r.right), static_cast<long>(r.bottom));
        }
    }
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    app.m_pMainWnd = nullptr;
    return 0;
}
