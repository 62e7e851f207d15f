// Combo box, font box and edit costs, headless in the XP look:
//  - 20,000 AddItem with the case-insensitive dedupe in sort mode 1 (a
//    quarter of the texts repeat another's in other letter case), beside
//    a plain sorted std::vector insertion of the same texts;
//  - opening the 20,000-item list until it has painted, beside a 50-item
//    one (the popup's own cost), and End/Home and a type-ahead letter in
//    the open list;
//  - the font box: enumerated and opened the first time, opened again,
//    a scroll step;
//  - a keystroke in a ribbon edit that holds 5,000 characters.
#include "RibbonBench.h"

#include "VizoDropDownList.h"
#include "VizoFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonComboBox.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonEditCtrl.h"
#include "VizoRibbonFontComboBox.h"

#include "AfxWin.h"
#include "WinKeys.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> ComboBenchTexts(int n)
{
    std::vector<std::wstring> texts;
    texts.reserve(static_cast<size_t>(n));
    unsigned seed = 2024;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        std::wstring s = L"Item " + std::to_wstring(seed % 100000u);
        if (i % 4 == 3 && !texts.empty()) {
            s = texts[static_cast<size_t>(seed % texts.size())];
            for (wchar_t& ch : s)
                ch = static_cast<wchar_t>(std::towupper(ch));
        }
        texts.push_back(std::move(s));
    }
    return texts;
}

void ComboBenchCloseActive()
{
    if (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu())
        p->SendMessage(WM_CLOSE);
    bench::Pump();
}

// Opens the combo's list and pumps until it has painted.
double ComboBenchOpen(CVizoRibbonComboBox* pCombo)
{
    const auto t0 = bench::Clock::now();
    pCombo->DropDownList();
    bench::Pump();
    if (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu())
        p->UpdateWindow();
    return bench::MsSince(t0);
}

} // namespace

RIBBON_BENCH_SECTION(combo)
{
    const int nItems = ctx.Scale(20000, 500);
    const int nRuns = ctx.Scale(5, 1);
    const std::vector<std::wstring> texts = ComboBenchTexts(nItems);

    std::vector<double> add, plain;
    for (int r = 0; r < nRuns; ++r) {
        CVizoRibbonComboBox combo(1, TRUE, 100, nullptr, -1, 1);
        auto t0 = bench::Clock::now();
        for (const std::wstring& s : texts)
            combo.AddItem(s.c_str());
        add.push_back(bench::MsSince(t0));

        std::vector<std::wstring> v;
        t0 = bench::Clock::now();
        for (const std::wstring& s : texts)
            v.insert(std::upper_bound(v.begin(), v.end(), s), s);
        plain.push_back(bench::MsSince(t0));
    }
    ribbon_bench::Report("combo", "20,000 AddItem, dedupe, sort mode 1", bench::Median(add), "ms", 50);
    ribbon_bench::Report("combo", "  beside: sorted vector insertion", bench::Median(plain), "ms");

    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"ribbon_elements", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 600)))
        ribbon_bench::Fail("combo", "no frame");
    auto* pBar = new CVizoRibbonBar;
    if (!pBar->Create(pFrame))
        ribbon_bench::Fail("combo", "no ribbon bar");
    auto* pCombo = new CVizoRibbonComboBox(2, TRUE, 140, nullptr, -1, 1);
    for (const std::wstring& s : texts)
        pCombo->AddItem(s.c_str());
    // What any list's popup costs: the same combo box with 50 items.
    auto* pSmall = new CVizoRibbonComboBox(5, TRUE, 140, nullptr, -1, 1);
    for (size_t i = 0; i < 50 && i < texts.size(); ++i)
        pSmall->AddItem(texts[i].c_str());
    auto* pFonts = new CVizoRibbonFontComboBox;
    pFonts->SetID(3);
    pFonts->SetWidth(140);
    auto* pEdit = new CVizoRibbonEdit(4, 200);
    pBar->AddToTabs(pCombo);
    pBar->AddToTabs(pSmall);
    pBar->AddToTabs(pFonts);
    pBar->AddToTabs(pEdit);
    pBar->ForceRecalcLayout(TRUE);
    pFrame->RecalcLayout();
    bench::Pump();

    std::vector<double> open;
    for (int r = 0; r < nRuns; ++r) {
        open.push_back(ComboBenchOpen(pCombo));
        if (CVizoPopupMenu::GetSafeActivePopupMenu() == nullptr)
            ribbon_bench::Fail("combo", "the list did not open");
        ComboBenchCloseActive();
    }
    ribbon_bench::Report("combo", "open the 20,000-item list", bench::Median(open), "ms", 10);
    std::vector<double> openSmall;
    for (int r = 0; r < nRuns; ++r) {
        openSmall.push_back(ComboBenchOpen(pSmall));
        ComboBenchCloseActive();
    }
    ribbon_bench::Report("combo", "  beside: open a 50-item list", bench::Median(openSmall), "ms");

    // Keys in the open 20,000-item list of a list-only box: End and Home
    // jump across every row, a letter searches them (type-ahead).
    auto* pListOnly = new CVizoRibbonComboBox(6, FALSE, 140);
    for (const std::wstring& s : texts)
        pListOnly->AddItem(s.c_str());
    pBar->AddToTabs(pListOnly);
    pBar->ForceRecalcLayout(TRUE);
    bench::Pump();
    std::vector<double> jump, search;
    ComboBenchOpen(pListOnly);
    if (CVizoPopupMenu* pList = CVizoPopupMenu::GetSafeActivePopupMenu()) {
        for (int i = 0; i < ctx.Scale(20, 2); ++i) {
            auto t0 = bench::Clock::now();
            pList->SendMessage(WM_KEYDOWN, i % 2 == 0 ? VK_END : VK_HOME, 1);
            pList->UpdateWindow();
            jump.push_back(bench::MsSince(t0));
            PlatformAdvanceClock(1500); // each letter a fresh search
            t0 = bench::Clock::now();
            pList->SendMessage(WM_KEYDOWN, 'Q', 1); // matches no item: every row is read
            pList->UpdateWindow();
            search.push_back(bench::MsSince(t0));
        }
    }
    ComboBenchCloseActive();
    ribbon_bench::Report("combo", "  End or Home in the open list", bench::Median(jump), "ms");
    ribbon_bench::Report("combo", "  type-ahead letter over 20,000 items", bench::Median(search), "ms");

    const double fontFirst = ComboBenchOpen(pFonts);
    ribbon_bench::Report("font box", "enumerate and open, first time", fontFirst, "ms", 150);
    std::vector<double> scroll;
    if (auto* pList = DYNAMIC_DOWNCAST(CVizoDropDownList, CVizoPopupMenu::GetSafeActivePopupMenu())) {
        for (int i = 0; i < ctx.Scale(20, 2); ++i) {
            const auto t0 = bench::Clock::now();
            pList->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
            bench::Pump();
            pList->UpdateWindow();
            scroll.push_back(bench::MsSince(t0));
        }
    }
    ComboBenchCloseActive();
    std::vector<double> fontAgain;
    for (int r = 0; r < nRuns; ++r) {
        fontAgain.push_back(ComboBenchOpen(pFonts));
        ComboBenchCloseActive();
    }
    ribbon_bench::Report("font box", "open again", bench::Median(fontAgain), "ms", 20);
    ribbon_bench::Report("font box", "scroll step", bench::Median(scroll), "ms", 8);
    ribbon_bench::Report("font box", "  fonts listed", pFonts->GetCount(), "");

    // A keystroke at the end of 5,000 characters, until the control has painted.
    CVizoRibbonEditCtrl* pCtrl = pEdit->GetEditCtrl();
    if (pCtrl == nullptr)
        ribbon_bench::Fail("edit", "no hosted control");
    pCtrl->LimitText(100000);
    pCtrl->SetWindowText(CString(std::wstring(5000, L'x').c_str()));
    pCtrl->SetFocus();
    pCtrl->SetSel(5000, 5000);
    bench::Pump();
    std::vector<double> key;
    for (int i = 0; i < ctx.Scale(200, 5); ++i) {
        const auto t0 = bench::Clock::now();
        PlatformTestKey('A', true, L'a');
        PlatformTestKey('A', false, L'a');
        bench::Pump();
        pCtrl->UpdateWindow();
        key.push_back(bench::MsSince(t0));
    }
    ribbon_bench::Report("edit", "keystroke in 5,000 characters", bench::Median(key), "ms", 1);

    pFrame->DestroyWindow();
    delete pBar;
    bench::Pump();
}
