// A dialog shaped like the application's browser dialog (about 40 controls:
// edits with prompts, two combos of 1,000 items, two date-time controls,
// buttons, statics, a progress bar), themed with its layout on, beside the
// same template as a plain dialog: from DoModal to the first complete frame
// (the modal loop's first idle turn), and one resize pass (layout and
// repaint).
#include "DialogBench.h"

#include "VizoControlsLayout.h"
#include "VizoDateTimeCtrl.h"
#include "VizoDialog.h"
#include "VizoEdit.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"

#include "AfxWin.h"
#include "DialogIndirect.h"
#include "WindowSystem.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Repeated controls take consecutive ids from their first one, so the edits use 1100 to 1107, the
// buttons 1400 to 1407 and the statics 1500 to 1515. A larger count must stay below the next
// range, because GetDlgItem and the anchors find controls by id alone.
constexpr UINT kIdFirstEdit = 1100, kEdits = 8;
constexpr UINT kIdCombo1 = 1200, kIdCombo2 = 1201;
constexpr UINT kIdDateFrom = 1300, kIdDateTo = 1301;
constexpr UINT kIdFirstButton = 1400, kButtons = 8;
constexpr UINT kIdFirstStatic = 1500, kStatics = 16;
constexpr UINT kIdProgress = 1600, kIdGroup = 1601;
constexpr int kComboItems = 1000;

// Builds the template in memory, in dialog units. Labels and edits share a grid of four columns,
// 100 units apart, with rows 26 apart: for i = 5 the column is 1 and the row 1, so the label lands
// at (114, 46) and its edit at (156, 44). A label ends 2 units before its edit starts.
RES_DIALOG_TEMPLATE BrowserTemplate()
{
    RES_DIALOG_TEMPLATE t;
    t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT;
    t.cx = 420;
    t.cy = 260;
    t.strTitle = L"Browse addresses";
    t.bHasFont = true;
    t.wPointSize = 8;
    t.strFaceName = L"MS Shell Dlg";
    AfxAddDialogItem(t, L"Button", L"Filter", BS_GROUPBOX, 7, 7, 406, 120, kIdGroup);
    for (UINT i = 0; i < kStatics; ++i) {
        const int col = static_cast<int>(i % 4), row = static_cast<int>(i / 4);
        AfxAddDialogItem(t, L"Static", (L"Label " + std::to_wstring(i + 1) + L":").c_str(), SS_LEFT, 14 + col * 100,
                         20 + row * 26, 40, 10, kIdFirstStatic + i);
    }
    for (UINT i = 0; i < kEdits; ++i) {
        const int col = static_cast<int>(i % 4), row = static_cast<int>(i / 4);
        AfxAddDialogItem(t, L"Edit", L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 56 + col * 100, 18 + row * 26, 54,
                         14, kIdFirstEdit + i);
    }
    // For a drop-down combo the height of 120 covers the opened list as well; the closed field is
    // much lower, so the controls placed beneath it are not covered.
    AfxAddDialogItem(t, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 56, 70, 150, 120, kIdCombo1);
    AfxAddDialogItem(t, L"ComboBox", L"", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 256, 70, 150, 120, kIdCombo2);
    // Placeholders the themed dialog turns into date-time controls.
    AfxAddDialogItem(t, L"Button", L"", BS_PUSHBUTTON | WS_TABSTOP, 56, 96, 110, 15, kIdDateFrom);
    AfxAddDialogItem(t, L"Button", L"", BS_PUSHBUTTON | WS_TABSTOP, 256, 96, 110, 15, kIdDateTo);
    AfxAddDialogItem(t, L"msctls_progress32", L"", WS_BORDER, 7, 220, 406, 10, kIdProgress);
    for (UINT i = 0; i < kButtons; ++i)
        AfxAddDialogItem(t, L"Button", (L"Button " + std::to_wstring(i + 1)).c_str(),
                         (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, 7 + static_cast<int>(i) * 52, 238,
                         48, 14, kIdFirstButton + i);
    return t;
}

// Either form of the dialog; the idle turn of its modal loop ends the run.
class CBrowserShaped : public CVizoDialog {
public:
    // The style and the layout are switched on in the constructor, before DoModal creates the
    // window. The plain form gets neither call.
    explicit CBrowserShaped(bool bThemed) : m_bThemed(bThemed)
    {
        if (bThemed) {
            EnableVisualManagerStyle(TRUE, TRUE);
            EnableLayout();
        }
    }
    std::chrono::steady_clock::time_point start;
    // A value of -1 means not measured yet. The idle handler tests msOpen to run once per dialog,
    // and BrowserDialog tests it again to detect a run that never reached an idle turn.
    double msOpen = -1, msResize = -1, cpuResize = -1, msMove = -1;
    std::string png;

    // Runs inside DoModal, so the work done here counts towards msOpen. Both forms fill the combos
    // and set the progress bar; the themed one then adds prompts, swaps the two placeholders for
    // date-time controls and anchors its controls.
    BOOL OnInitDialog() override
    {
        // The plain form is the class library's dialog as it stands.
        const BOOL bResult = m_bThemed ? CVizoDialog::OnInitDialog() : CDialog::OnInitDialog();
        for (UINT nId : {kIdCombo1, kIdCombo2}) {
            CWnd* pCombo = GetDlgItem(static_cast<int>(nId));
            // Adds 2,000 strings over the two combos. SendMessage returns only after the combo has
            // handled the message, so the temporary string lives long enough.
            for (int i = 0; i < kComboItems; ++i)
                pCombo->SendMessage(CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>((L"example" + std::to_wstring(i) + L".org").c_str()));
            pCombo->SendMessage(CB_SETCURSEL, 0);
        }
        GetDlgItem(kIdProgress)->SendMessage(PBM_SETPOS, 40);
        // The plain form stops here: its two placeholders stay push buttons and it has no layout
        // to fill.
        if (!m_bThemed)
            return bResult;
        // The cast gives null for an edit that is not wrapped by a CVizoEdit, and that edit is
        // then left without a prompt.
        for (UINT i = 0; i < kEdits; ++i)
            if (auto* pEdit = dynamic_cast<CVizoEdit*>(GetDlgItem(static_cast<int>(kIdFirstEdit + i))))
                pEdit->SetPrompt(L"Type to filter", static_cast<COLORREF>(-1), FALSE);
        for (UINT nId : {kIdDateFrom, kIdDateTo}) {
            CWnd* pHolder = GetDlgItem(static_cast<int>(nId));
            // The rectangle has to be read before DestroyWindow, while the placeholder still has a
            // window. It comes in screen coordinates, but a child is created in its parent's
            // client coordinates, hence the conversion. Destroying the placeholder first also
            // frees its id for the date-time control that takes it over.
            CRect rect;
            pHolder->GetWindowRect(&rect);
            ScreenToClient(&rect);
            pHolder->DestroyWindow();
            auto& dt = nId == kIdDateFrom ? m_dtFrom : m_dtTo;
            dt.SetState(CVizoDateTimeCtrl::DTM_DATE | CVizoDateTimeCtrl::DTM_DROPCALENDAR | CVizoDateTimeCtrl::DTM_CHECKED,
                        0x1FF);
            dt.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, this, nId);
            // A fixed date keeps the painted text the same from run to run, whatever the day.
            dt.SetDate(COleDateTime(2024, 3, 5, 0, 0, 0).m_dt);
        }
        // Anchors are added only when the layout is a CVizoStaticLayout; with no layout, or
        // another kind, this block does nothing.
        if (CVizoControlsLayout* pLayout = GetLayout()) {
            auto* pStatic = dynamic_cast<CVizoStaticLayout*>(pLayout);
            if (pStatic != nullptr) {
                pStatic->AddAnchor(kIdGroup, CVizoControlsLayout::MoveNone, CVizoControlsLayout::SizeHorz);
                // The share of the horizontal move depends on the column: 0, 25, 50 and 75. Taken
                // as percentages of the 120 pixels the benchmark adds, the columns move by 0, 30,
                // 60 and 90 pixels, so the edits spread out instead of shifting as a block.
                for (UINT i = 0; i < kEdits; ++i)
                    pStatic->AddAnchor(kIdFirstEdit + i, CVizoControlsLayout::MoveHorz, CVizoControlsLayout::SizeNone,
                                       CPoint(25 * static_cast<int>(i % 4), 0));
                // The two combos split the added width. The first stays in place and grows by
                // half; the second moves by that half and grows by the other, so the gap between
                // them is kept.
                pStatic->AddAnchor(kIdCombo1, CVizoControlsLayout::MoveNone, CVizoControlsLayout::SizeHorz,
                                   CPoint(100, 100), CPoint(50, 100));
                pStatic->AddAnchor(kIdCombo2, CVizoControlsLayout::MoveHorz, CVizoControlsLayout::SizeHorz,
                                   CPoint(50, 100), CPoint(50, 100));
                pStatic->AddAnchor(kIdProgress, CVizoControlsLayout::MoveVert, CVizoControlsLayout::SizeHorz);
                for (UINT i = 0; i < kButtons; ++i)
                    pStatic->AddAnchor(kIdFirstButton + i, CVizoControlsLayout::MoveBoth, CVizoControlsLayout::SizeNone);
            }
        }
        return bResult;
    }

protected:
    // Supplies the template from code, so the dialog needs no resource id. Both forms get the same
    // one, which is what makes their times comparable.
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = BrowserTemplate();
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The plain form skips the toolkit's handling altogether.
        return m_bThemed ? CVizoDialog::WindowProc(message, wParam, lParam)
                         : CDialog::WindowProc(message, wParam, lParam);
    }

private:
    // Picks the base class in both OnInitDialog and WindowProc. The two must agree for the whole
    // life of the window, so it is set in the constructor and not changed afterwards.
    bool m_bThemed;
    CVizoDateTimeCtrl m_dtFrom, m_dtTo;
};

// Ends each run at its first idle turn, after timing one resize pass.
class CIdleOwner : public CWnd {
public:
    // Not owned. BrowserDialog points it at a local dialog just before DoModal and clears it right
    // after; while it is null, idle messages get the default handling.
    CBrowserShaped* pDialog = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A modal loop sends WM_ENTERIDLE to the dialog's owner when its queue is empty. The test
        // on msOpen lets the measurement run once, so a later idle turn of the same dialog cannot
        // resize it again.
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && pDialog != nullptr && pDialog->msOpen < 0) {
            CBrowserShaped& dlg = *pDialog;
            // The clock is read before the capture, and the resize timing starts after it, so
            // writing a picture adds to neither figure.
            dlg.msOpen = BenchMs(dlg.start);
            if (!dlg.png.empty()) {
                CBackBuffer shot;
                if (PlatformCaptureWindow(dlg.GetSafeHwnd(), shot))
                    PlatformWritePng(shot, dlg.png);
            }
            CRect rect;
            dlg.GetWindowRect(&rect);
            const auto t0 = std::chrono::steady_clock::now();
            const double cpu0 = BenchThreadCpuMs();
            // Grows the window by 120 by 60 pixels. With SWP_NOMOVE the two zeros are ignored and
            // the dialog keeps its position.
            dlg.SetWindowPos(nullptr, 0, 0, rect.Width() + 120, rect.Height() + 60,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Taken from the same start as msResize, so it is a part of that figure and not an
            // addition to it.
            dlg.msMove = BenchMs(t0);
            // RDW_UPDATENOW makes the dialog and its children paint before the call returns.
            // Without it the painting would wait for later WM_PAINT messages and msResize would
            // miss it.
            dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            dlg.msResize = BenchMs(t0);
            dlg.cpuResize = BenchThreadCpuMs() - cpu0;
            // IDOK becomes the result of DoModal, which BrowserDialog checks. The WM_NULL posted
            // next has no effect of its own; it gives the modal loop a message to wake up on, so
            // that it notices the end.
            dlg.EndDialog(IDOK);
            ::PostMessageW(dlg.GetSafeHwnd(), WM_NULL, 0, 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

bool BrowserDialog(const DIALOG_BENCH_OPTIONS& options)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CIdleOwner owner;
    // The owner must exist before the first dialog, since the idle message that measures and ends
    // a run is sent to it.
    if (!owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr))
        return false;
    owner.SetActiveWindow();
    const int rounds = BenchRounds(options, 31);
    // Index 0 holds the plain samples and index 1 the themed ones, matching the loop variable
    // below.
    std::vector<double> open[2], resize[2], resizeCpu[2], move[2];
    // The two forms alternate within a round, so a change in machine load during the run falls on
    // both instead of on one.
    for (int i = 0; i < rounds; ++i)
        for (int themed = 0; themed < 2; ++themed) {
            CBrowserShaped dlg(themed != 0);
            dlg.m_pParentWnd = &owner;
            if (!options.pngPrefix.empty() && i == 0)
                dlg.png = options.pngPrefix + (themed ? "browser_dialog_themed.png" : "browser_dialog_plain.png");
            owner.pDialog = &dlg;
            dlg.start = std::chrono::steady_clock::now();
            const INT_PTR nResult = dlg.DoModal();
            owner.pDialog = nullptr;
            // A dialog that failed to open, or closed without being measured, gives up the whole
            // item rather than adding a -1 to the samples.
            if (nResult != IDOK || dlg.msOpen < 0) {
                owner.DestroyWindow();
                return false;
            }
            open[themed].push_back(dlg.msOpen);
            resize[themed].push_back(dlg.msResize);
            resizeCpu[themed].push_back(dlg.cpuResize);
            move[themed].push_back(dlg.msMove);
        }
    owner.DestroyWindow();
    // BenchMedian sorts the vectors in place, so from here on they are no longer in round order.
    const double openPlain = BenchMedian(open[0]), openThemed = BenchMedian(open[1]);
    const double resizePlain = BenchMedian(resize[0]), resizeThemed = BenchMedian(resize[1]);
    const double cpuPlain = BenchMedian(resizeCpu[0]), cpuThemed = BenchMedian(resizeCpu[1]);
    // Both limits must hold for one verdict: themed 30 ms beside plain 12 ms is under 40 ms but
    // 2.5 times the plain form, so it prints MISSED. A plain median of 0 prints a ratio of 0
    // instead of dividing by it.
    std::printf("  browser-shaped dialog, DoModal to first frame: themed %.1f ms, plain %.1f ms, ratio %.2f "
                "(target <= 40 ms and <= 2x plain: %s)\n",
                openThemed, openPlain, openPlain > 0 ? openThemed / openPlain : 0.0,
                BenchVerdict(openThemed <= 40.0 && openThemed <= 2.0 * openPlain));
    std::printf("  one resize pass (layout and repaint): themed %.2f ms, plain %.2f ms, ratio %.2f (target <= 8 ms: %s; "
                "<= 1.5x plain: %s), p95 themed %.2f ms, plain %.2f ms, processor themed %.2f ms, plain %.2f ms, "
                "median of %d, load average %s\n",
                resizeThemed, resizePlain, resizePlain > 0 ? resizeThemed / resizePlain : 0.0,
                BenchVerdict(resizeThemed <= 8.0), BenchVerdict(resizeThemed <= 1.5 * resizePlain), BenchP95(resize[1]),
                BenchP95(resize[0]), cpuThemed, cpuPlain, rounds, BenchLoadAverage().c_str());
    // Both forms only invalidate in their size step; the themed one's
    // SetWindowPos also holds its layout moving the anchored controls.
    std::printf("  of which SetWindowPos (with the layout step): themed %.2f ms, plain %.2f ms\n", BenchMedian(move[1]),
                BenchMedian(move[0]));
    CVizoVisualManager::SetActiveClass(nullptr);
    return true;
}

} // namespace

// Registration happens in a static initialiser, before main runs. The name is also the argument
// that selects this item on the command line.
DIALOG_BENCH_ITEM("browser-shaped dialog", BrowserDialog)
