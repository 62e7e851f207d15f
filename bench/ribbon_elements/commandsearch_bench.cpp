// Command search per keystroke over a dense ribbon: the search box's text
// grows and shrinks a letter at a time; each step runs the three passes,
// makes the result copies and opens (or keeps) the popup.
#include "RibbonBench.h"

#include "VizoFrameWnd.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCommandsComboBox.h"
#include "VizoRibbonPanel.h"

#include <string>

// Builds a ribbon of generated buttons in its own frame, then times the same prefixes of one
// phrase in two loops. The first loop drives the search box as an edit would, so its figure
// includes whatever the box does with the hits. The second calls the ribbon's query directly, so
// the gap between the two medians is the cost outside the search. The ribbon must be laid out and
// pumped before the box is fetched.
RIBBON_BENCH_SECTION(commandsearch)
{
    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 700)))
        ribbon_bench::Fail("commandsearch", "no frame");
    auto* pBar = new CVizoRibbonBar;
    if (!pBar->Create(pFrame))
        ribbon_bench::Fail("commandsearch", "no ribbon");
    pFrame->AddControlBar(pBar);
    // The dense ribbon: categories of panels of buttons with two-word texts.
    static const wchar_t* const kWords[] = {L"Import", L"Export", L"Sort", L"Filter", L"Merge", L"Archive",
                                            L"Compose", L"Reply", L"Forward", L"Delete", L"Move", L"Flag"};
    // At the first sizes this makes 8 * 10 * 12 = 960 buttons, at the second 2 * 2 * 3 = 12.
    const int nCategories = ctx.Scale(8, 2), nPanels = ctx.Scale(10, 2), nButtons = ctx.Scale(12, 3);
    UINT nID = 20000;
    for (int c = 0; c < nCategories; ++c) {
        CVizoRibbonCategory* pCategory = pBar->AddCategory((L"Tab " + std::to_wstring(c)).c_str());
        for (int p = 0; p < nPanels; ++p) {
            CVizoRibbonPanel* pPanel = pCategory->AddPanel((L"Panel " + std::to_wstring(p)).c_str());
            for (int b = 0; b < nButtons; ++b, ++nID) {
                // Twelve buttons in a panel take each word once, shifted by category and panel: c
                // = 1, p = 2, b = 0 gives index 3, "Filter".
                const std::wstring text = std::wstring(kWords[(c + p + b) % 12]) + L" item " + std::to_wstring(nID);
                pPanel->Add(new CVizoRibbonButton(nID, text.c_str()));
            }
        }
    }
    pBar->EnableCommandSearch(TRUE, nullptr, -1, L"Search");
    pFrame->RecalcLayout();
    bench::Pump();
    auto* pBox = DYNAMIC_DOWNCAST(CVizoRibbonCommandsComboBox, pBar->m_pSearchBox);
    if (pBox == nullptr)
        ribbon_bench::Fail("commandsearch", "no search box");

    const std::wstring typed = L"forward item 2";
    std::vector<double> times;
    for (int round = 0; round < ctx.Scale(20, 1); ++round)
        for (size_t n = 1; n <= typed.size(); ++n) {
            const auto t0 = bench::Clock::now();
            pBox->SetEditText(typed.substr(0, n).c_str());
            pBox->OnEditChange();
            // The sample ends before the pump, so work left to posted messages is not in the
            // figure.
            times.push_back(bench::MsSince(t0));
            bench::Pump();
        }
    ribbon_bench::Report("commandsearch", ("keystroke, " + std::to_string(nID - 20000) + " buttons (median)").c_str(),
                         bench::Median(times), "ms", 5);
    // The ribbon's three passes alone, without copies or popup.
    std::vector<double> passes;
    for (int round = 0; round < ctx.Scale(20, 1); ++round)
        for (size_t n = 1; n <= typed.size(); ++n) {
            CStringArray words;
            CString str(typed.substr(0, n).c_str());
            // Only the first word is searched: "forward it" gives "forward", so from seven letters
            // on the query stays the same.
            words.Add(str.Left(str.Find(L' ') < 0 ? str.GetLength() : str.Find(L' ')));
            const auto t0 = bench::Clock::now();
            CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> found;
            // Stops at the first pass that returns TRUE, so a sample covers one to three queries,
            // all filling the same array.
            for (int nPass = 0; nPass < 3 && !pBar->QueryElements(words, found, 5, nPass == 2, nPass == 0); ++nPass) {
            }
            passes.push_back(bench::MsSince(t0));
        }
    ribbon_bench::Report("commandsearch", "search passes alone (median)", bench::Median(passes), "ms");
    pBox->ClearResults();
    pFrame->DestroyWindow();
    delete pBar;
}
