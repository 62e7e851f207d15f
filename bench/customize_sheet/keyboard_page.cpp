// The Keyboard page's costs, headless, XP look, on a plain property sheet:
// a catalogue of 3,000 commands (40 menus x 75, one text in ten repeated,
// so those show their command paths) and a frame table of 400
// accelerators. Side by side with the plainest way to do the same work:
//   "to all commands": the category change that lists 3,000 commands with
//     their keys, beside the same 3,000 lines added to a plain "ListBox";
//   "view-type change": the table copied and the selected command's keys
//     listed, beside a bare CopyAcceleratorTable of the 400 entries.
//   customize_sheet_keyboard [runs]
//   customize_sheet_keyboard --smoke      a few runs
// Exits non-zero only when a run went wrong, never for a missed target.
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoKeyboardManager.h"
#include "VizoKeyboardPage.h"
#include "VizoPropertySheet.h"
#include "VizoToolbarButton.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"

#include "AfxWin.h"
#include "Collections.h"
#include "LumbrResources_toolkit.h"
#include "Resources.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Times two operations of a keyboard page inside a modeless property sheet, each followed by its
// plain counterpart, and prints the median and 95th percentile. CBenchKeyboardPage supplies the
// commands through ListCategories and sets off the page's own handlers by sending it the
// notifications a combo box would send. main prepares the toolkit, then the frame with its
// accelerator table, then the page and sheet that depend on that frame. The line and entry counts
// are checked after the clock has stopped, and a mismatch ends the process through Fail.
constexpr int kMenus = 40;
constexpr int kPerMenu = 75;
constexpr int kAccelerators = 400;
// Command n has the ID 20000 + n, so the catalogue covers 20000 to 22999. The accelerators in main
// take every seventh ID, up to 20000 + 399 * 7 = 22793, so each of them belongs to a command in
// the catalogue.
constexpr UINT kFirstCommand = 20000;

// std::exit does not unwind main, so its local objects are not destroyed and its windows not taken
// down on this path.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "customize_sheet_keyboard: %s\n", what);
    std::exit(2);
}

class CBenchKeyboardPage : public CVizoKeyboardPage {
public:
    using CVizoKeyboardPage::CVizoKeyboardPage;
    // m_buttons owns the buttons. m_categories and m_all hold the same pointers, so deleting
    // through those lists as well would free a button twice.
    ~CBenchKeyboardPage() override
    {
        for (CVizoToolbarButton* p : m_buttons)
            delete p;
    }
    void ListCategories(CComboBox& combo) override
    {
        for (int m = 0; m < kMenus; ++m) {
            for (int i = 0; i < kPerMenu; ++i) {
                // Menu 2, item 50 gives n = 200 and the text "Repeated 0", the same as n = 0 and n
                // = 100. Ten such texts occur 30 times each; the other 2,700 are unique.
                const int n = m * kPerMenu + i;
                // One text in ten repeats another menu's.
                const std::wstring text = n % 10 == 0 ? L"Repeated " + std::to_wstring(n % 100)
                                                      : L"Command " + std::to_wstring(n);
                auto* p = new CVizoToolbarButton(kFirstCommand + static_cast<UINT>(n), -1, text.c_str());
                // Equal texts lie at least 100 commands apart and a menu holds 75, so the menu
                // name in front makes each path unique.
                p->m_strTextCustom = (L"Menu" + std::to_wstring(m) + L"|" + text).c_str();
                m_buttons.push_back(p);
                m_categories[m].AddTail(p);
                m_all.AddTail(p);
            }
            // The item keeps a pointer to a member list, not a copy, so the lists must live as
            // long as the combo uses them. Taking the index from AddString keeps text and list
            // paired even if the box sorts its items.
            combo.SetItemDataPtr(combo.AddString((L"Menu " + std::to_wstring(m)).c_str()), &m_categories[m]);
        }
        // The literal is split because a hex escape takes every hex digit that follows: joined up,
        // the A of "All" would become part of the character code.
        combo.SetItemDataPtr(combo.AddString(L"\x7F" L"All Commands"), &m_all);
    }
    // SetCurSel does not notify the parent, so the CBN_SELCHANGE a user's choice would cause is
    // sent by hand. SendMessage returns only when the page has handled it, which lets the caller
    // time the whole change.
    void SelectCategory(int iItem)
    {
        m_wndCategoryList.SetCurSel(iItem);
        SendMessage(WM_COMMAND, MAKEWPARAM(m_wndCategoryList.GetDlgCtrlID(), CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(m_wndCategoryList.GetSafeHwnd()));
    }
    // The selection stays as it is; the notification alone makes the page run its handler again.
    void ChangeViewType()
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(m_wndViewTypeList.GetDlgCtrlID(), CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(m_wndViewTypeList.GetSafeHwnd()));
    }
    std::vector<CVizoToolbarButton*> m_buttons;
    CObList m_categories[kMenus];
    CObList m_all;
};

void Report(const char* pszWhat, const std::vector<double>& ms, const char* pszTarget)
{
    std::printf("%-44s %9.3f %9.3f  %s\n", pszWhat, bench::Quantile(ms, 0.5), bench::Quantile(ms, 0.95), pszTarget);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const int nRuns = args.Count(0, 50, 3);

    LumbrResources_toolkit();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    CWinApp app(L"customize_sheet_keyboard");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    auto* pKeys = new CVizoKeyboardManager; // lives for the process
    (void)pKeys;

    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"customize_sheet_keyboard", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 800)))
        Fail("no frame");
    app.m_pMainWnd = pFrame;
    std::vector<ACCEL> entries;
    // i % 26 picks A to M for 0 to 12 and F1 to F13 for 13 to 25; blocks of 26 alternate Alt and
    // Control, and Shift joins from 200. Entry 30 is Control+E for command 20210. A combination
    // can recur, as Alt+A does at 0 and 52 with different commands, but the later check counts
    // entries, not distinct keys.
    for (int i = 0; i < kAccelerators; ++i)
        entries.push_back(ACCEL{static_cast<BYTE>(FVIRTKEY | ((i / 26) % 2 ? FCONTROL : FALT) | (i >= 200 ? FSHIFT : 0)),
                                static_cast<WORD>((i % 26 < 13 ? 'A' : VK_F1 - 13) + i % 26),
                                static_cast<WORD>(kFirstCommand + static_cast<UINT>(i * 7))});
    pFrame->m_hAccelTable = ::CreateAcceleratorTableW(entries.data(), kAccelerators);

    // Declared before the sheet, so it is destroyed after the sheet that was given its address.
    CBenchKeyboardPage page(pFrame, FALSE);
    // Must stay the same string that ListCategories adds for the full list.
    page.SetAllCommandsCategory(L"\x7F" L"All Commands");
    CVizoPropertySheet sheet(L"Customize", pFrame);
    sheet.AddPage(&page);
    if (!sheet.Create(pFrame, WS_POPUP | WS_CAPTION | WS_VISIBLE))
        Fail("no sheet");
    bench::Pump();
    // With 40 menus and the full list the box has 41 items, so this is 40. It relies on "All
    // Commands" being the last item.
    const int iAll = page.m_wndCategoryList.GetCount() - 1;

    std::vector<double> toAll, plainList, viewType, plainCopy;
    CListBox plain;
    if (!plain.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, CRect(0, 0, 300, 400), pFrame, 900))
        Fail("no plain list");
    for (int r = 0; r < nRuns; ++r) {
        // Going back to the first menu and pumping, both untimed, makes each measured change start
        // from a short, settled list.
        page.SelectCategory(0);
        bench::Pump();
        auto t0 = bench::Clock::now();
        page.SelectCategory(iAll);
        // Paints what is pending on the page now, so that this cost falls inside the interval and
        // not in a later Pump.
        page.UpdateWindow();
        toAll.push_back(bench::MsSince(t0));
        if (page.m_wndCommandsList.GetCount() != kMenus * kPerMenu)
            Fail("All Commands is not 3,000 lines");

        t0 = bench::Clock::now();
        plain.SetRedraw(FALSE);
        plain.ResetContent();
        // Uses the full menu paths. The box has no LBS_SORT, so the lines are appended without a
        // sorted insert.
        for (CVizoToolbarButton* p : page.m_buttons)
            plain.AddString(p->m_strTextCustom);
        plain.SetCurSel(0);
        plain.SetRedraw(TRUE);
        plain.UpdateWindow();
        plainList.push_back(bench::MsSince(t0));

        t0 = bench::Clock::now();
        page.ChangeViewType();
        page.UpdateWindow();
        viewType.push_back(bench::MsSince(t0));
        if (page.GetTable().GetCount() != kAccelerators)
            Fail("the table copy lost entries");

        t0 = bench::Clock::now();
        // With a null buffer the call only returns the number of entries, which sizes the vector
        // for the real copy.
        std::vector<ACCEL> copy(static_cast<size_t>(::CopyAcceleratorTableW(pFrame->m_hAccelTable, nullptr, 0)));
        ::CopyAcceleratorTableW(pFrame->m_hAccelTable, copy.data(), static_cast<int>(copy.size()));
        plainCopy.push_back(bench::MsSince(t0));
        // Messages left over from this pass are handled outside the timings.
        bench::Pump();
    }
    std::printf("Keyboard page, XP look, 3,000 commands, 400 accelerators, %d runs\n", nRuns);
    std::printf("%-44s %9s %9s\n", "", "median", "p95");
    Report("to all commands, ms", toAll, "(<= 60 ms)");
    Report("  plain ListBox, 3,000 lines, ms", plainList, "");
    Report("view-type change, ms", viewType, "(<= 10 ms)");
    Report("  plain CopyAcceleratorTable, 400, ms", plainCopy, "");
    plain.DestroyWindow();
    // The sheet and the plain list go before the frame that is their parent.
    sheet.DestroyWindow();
    pFrame->DestroyWindow();
    bench::Pump();
    // The frame object deleted itself with its window, so the pointer must not outlive it in app.
    app.m_pMainWnd = nullptr;
    return 0;
}
