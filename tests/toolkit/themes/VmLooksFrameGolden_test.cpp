// The application's four looks on a whole main window, rendered headless
// against reference PNGs in golden/: the caption band, a ribbon, the
// monitor pane docked at the right with its panel of dialog controls, a
// grid following the look as the view and a modeless export dialog,
// switched to through the application's look switch; the same window built
// under Office XP and switched, repainted by the switch alone, matches the
// same reference.
// LUMBR_REBASELINE=1 (rebaseline-themes.sh) rewrites them on purpose.
#include "Office2013Fixture.h"
#include "../../support/PngFiles.h"

#include "VizoDialog.h"
#include "VizoDockingControlBar.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoGridCtrl.h"
#include "VizoMDIChildWnd.h"
#include "VizoMainClientAreaWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCheckBox.h"
#include "VizoRibbonEdit.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManager2010.h"
#include "VizoVisualManagerCarbon.h"
#include "VizoVisualManager2016.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonStatusBar.h"
#include "VizoRibbonStatusBarPane.h"
#include "VizoWinApp.h"

#include "BackBuffer.h"
#include "DialogIndirect.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vmlooksframegolden_test {

// Every reference comparison in the golden tests below uses this one value, so raising it loosens
// all of them at once. The edits test has its own literal 12.
constexpr int kTolerance = 12;
// In screen coordinates, 920 wide and 620 high. The export dialog is placed relative to its left
// and top, and the fixtures park the mouse at (1900, 1070), well outside it.
const CRect kFrameRect(20, 20, 940, 640);

// The monitor panel: a push button, a check box, radio buttons and an edit
// in a child dialog drawn in the manager's style, as the application's
// monitor pane hosts its panel.
class CMonitorPanel : public CVizoDialog {
public:
    // LoadTemplate supplies the layout whatever the number is; the pane passes the same 4712 to
    // Create.
    CMonitorPanel() : CVizoDialog(4712u, nullptr) {}

protected:
    // The template is built in memory, with positions in dialog units. Assigning dwStyle replaces
    // the whole style. WS_CHILD with DS_CONTROL lets the dialog sit inside the pane as one of its
    // controls, and as WS_VISIBLE is left out, the pane has to show it after creating it.
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = AfxMakeDialogTemplate(L"", 160, 120);
        t.dwStyle = WS_CHILD | DS_CONTROL | DS_SETFONT;
        AfxAddDialogItem(t, L"Button", L"Start lookup", BS_PUSHBUTTON | WS_TABSTOP, 5, 5, 95, 16, 200);
        AfxAddDialogItem(t, L"Button", L"Auto-scroll", BS_AUTOCHECKBOX | WS_TABSTOP, 5, 27, 95, 12, 201);
        // WS_GROUP starts a new radio group here and the next button, having none, joins it, so
        // the two exclude each other. Without it the group would reach back over the controls
        // above.
        AfxAddDialogItem(t, L"Button", L"All groups", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 5, 43, 95, 12, 202);
        AfxAddDialogItem(t, L"Button", L"Invalid only", BS_AUTORADIOBUTTON, 5, 59, 95, 12, 203);
        AfxAddDialogItem(t, L"Edit", L"user@example.org", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 76, 120, 14, 210);
        return TRUE;
    }
    // The base call comes first and its result is passed on. The fixed states put a checked box, a
    // set radio button and a clear one into every image.
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CVizoDialog::OnInitDialog();
        CheckDlgButton(201, BST_CHECKED);
        CheckRadioButton(202, 203, 202);
        return bResult;
    }
    // Enter and Escape reach a dialog as these two calls. Left empty, they keep the panel in its
    // pane until the window is destroyed with its parent.
    void OnOK() override {}
    void OnCancel() override {}
};

// The monitor pane: its panel fills the client area. It counts its paints.
class CMonitorPane : public CVizoDockingControlBar {
public:
    CMonitorPanel m_panel;
    int m_nPaints = 0;

protected:
    // The base class handles each message first, so the pane's own window is set up before the
    // panel is created in it, and a failed creation (-1) gets no panel. A WM_SIZE can arrive
    // before the panel exists, hence the handle check. LOWORD and HIWORD of lParam are the new
    // client width and height; the panel stays at the pane's origin because of SWP_NOMOVE.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++m_nPaints;
        const LRESULT lResult = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        if (message == WM_CREATE && lResult != -1) {
            m_panel.EnableVisualManagerStyle(TRUE);
            if (m_panel.Create(4712u, this))
                m_panel.ShowWindow(SW_SHOW);
        } else if (message == WM_SIZE && m_panel.GetSafeHwnd() != nullptr)
            m_panel.SetWindowPos(nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return lResult;
    }
};

// The export dialog, modeless over the grid: group, radios, check boxes, a
// label, an edit and the default and cancel buttons.
class CExportDialog : public CVizoDialog {
public:
    CExportDialog() : CVizoDialog(4711u, nullptr) {}

protected:
    // A captioned popup, again without WS_VISIBLE, so that Build can move it into place before it
    // is first shown. The IDOK and IDCANCEL buttons lead to the empty overrides below, so pressing
    // them leaves the dialog open.
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = AfxMakeDialogTemplate(L"Export", 180, 110);
        t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
        AfxAddDialogItem(t, L"Button", L"Format", BS_GROUPBOX, 6, 4, 168, 50, 100);
        AfxAddDialogItem(t, L"Button", L"Text", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 14, 16, 60, 12, 101);
        AfxAddDialogItem(t, L"Button", L"CSV", BS_AUTORADIOBUTTON, 14, 32, 60, 12, 102);
        AfxAddDialogItem(t, L"Button", L"All groups", BS_AUTOCHECKBOX | WS_TABSTOP, 90, 16, 80, 12, 103);
        AfxAddDialogItem(t, L"Button", L"Quote fields", BS_AUTOCHECKBOX | WS_TABSTOP, 90, 32, 80, 12, 104);
        AfxAddDialogItem(t, L"Static", L"File:", SS_LEFT, 8, 62, 30, 10, 105);
        AfxAddDialogItem(t, L"Edit", L"export.txt", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 40, 60, 134, 14, 106);
        AfxAddDialogItem(t, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 68, 88, 50, 14, IDOK);
        AfxAddDialogItem(t, L"Button", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 124, 88, 50, 14, IDCANCEL);
        return TRUE;
    }
    // One radio button and one check box are set and their neighbours left clear, so both states
    // of each kind are in the image.
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CVizoDialog::OnInitDialog();
        CheckRadioButton(101, 102, 101);
        CheckDlgButton(103, BST_CHECKED);
        return bResult;
    }
    void OnOK() override {}
    void OnCancel() override {}
};

// The view grid counts how often it draws.
class CCountingGrid : public CVizoGridCtrl {
public:
    // Only ever counts up; the draw-count test sets it to zero before each switch it measures.
    int m_nDraws = 0;

protected:
    void OnDraw(CDC* pDC) override
    {
        ++m_nDraws;
        CVizoGridCtrl::OnDraw(pDC);
    }
};

// The ribbon counts how often it draws.
class CCountingRibbon : public CVizoRibbonBar {
public:
    CCountingRibbon() : CVizoRibbonBar(TRUE) {} // draws the caption, as the main window's does
    int m_nDraws = 0;

protected:
    void DoPaint(CDC* pDC) override
    {
        ++m_nDraws;
        CVizoRibbonBar::DoPaint(pDC);
    }
};

// The main window under test. Create makes the window, then Build fills it, then SelectRows marks
// grid rows; Build needs the window because everything it creates is a child of it or owned by it.
// The ribbon, grid, pane and dialog are members, so their objects live exactly as long as the
// frame, which is allocated with new and deletes itself when its window is destroyed.
class CLooksFrame : public CVizoFrameWnd {
public:
    CCountingRibbon m_ribbon;
    CMonitorPane m_monitor;
    CExportDialog m_dialog;

    // Stops at the first window that can't be created and returns FALSE, which the callers assert
    // on. The ribbon and grid come before the docked pane, so the one RecalcLayout that follows
    // arranges all three together.
    BOOL Build()
    {
        if (!m_ribbon.Create(this, 0x50002800, 59398))
            return FALSE;
        CVizoRibbonCategory* pFile = m_ribbon.AddCategory(L"&File", 0, 0);
        CVizoRibbonPanel* pImport = pFile->AddPanel(L"Email Import");
        pImport->Add(new CVizoRibbonButton(3001, L"Import emails"));
        pImport->Add(new CVizoRibbonButton(3002, L"Edit tag"));
        pImport->Add(new CVizoRibbonButton(3003, L"Delete emails"));
        CVizoRibbonPanel* pExport = pFile->AddPanel(L"Email Export");
        pExport->Add(new CVizoRibbonButton(3004, L"Export emails to txt"));
        pExport->Add(new CVizoRibbonButton(3005, L"Export emails to csv"));
        pExport->Add(new CVizoRibbonCheckBox(3006, L"Monitor panel"));
        m_ribbon.AddCategory(L"&View", 0, 0)->AddPanel(L"Layout")->Add(new CVizoRibbonButton(3007, L"Columns"));

        CVizoGridCtrl* pGrid = &m_grid;
        // The 10 by 10 rectangle is a placeholder. AFX_IDW_PANE_FIRST marks the grid as the
        // frame's view, and RecalcLayout gives the view whatever area the bars leave.
        if (!pGrid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST))
            return FALSE;
        const wchar_t* columns[] = {L"Address", L"Domain", L"Group", L"Tag"};
        for (int c = 0; c < 4; ++c)
            pGrid->InsertColumn(c, columns[c], c == 0 ? 200 : 100);
        const wchar_t* groups[] = {L"Gmail", L"Outlook", L"Yahoo", L"Other"};
        for (int r = 0; r < 30; ++r) {
            CVizoGridRow* pRow = pGrid->CreateRowWithItems(4);
            const std::wstring domain = L"example" + std::to_wstring(r % 7) + L".org";
            pRow->GetItem(0)->SetValue(COleVariant((L"user" + std::to_wstring(r) + L"@" + domain).c_str()), FALSE);
            pRow->GetItem(1)->SetValue(COleVariant(domain.c_str()), FALSE);
            pRow->GetItem(2)->SetValue(COleVariant(groups[r % 4]), FALSE);
            pRow->GetItem(3)->SetValue(COleVariant(r % 5 == 0 ? L"new" : L""), FALSE);
            pGrid->AddRow(pRow, FALSE);
        }
        // Whole rows selected, the look's colours and the manager's mode, as
        // the application's grids have them.
        pGrid->SetWholeRowSel(TRUE);
        pGrid->SetVisualManagerColorTheme(TRUE, FALSE);
        // CLooksApp sends this same message with the same arguments after a switch. Keep the two
        // alike, as a window built under a look and one switched to it are compared with the same
        // reference.
        pGrid->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, 28, 0);
        pGrid->AdjustLayout();

        if (!m_monitor.Create(L"Monitor panel", this, CRect(0, 0, 250, 300), TRUE, 3009, 0x56004140, 32, 15))
            return FALSE;
        // Both the pane and the frame have to allow docking before DockControlBar is called. The
        // pane allows only the left and right sides, the frame all four.
        m_monitor.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_monitor);
        RecalcLayout();

        m_dialog.EnableVisualManagerStyle(TRUE, TRUE);
        if (!m_dialog.Create(4711u, this))
            return FALSE;
        // The dialog is a popup, so this is a screen position: 20 + 300 = 320 across and 20 + 360
        // = 380 down, inside the frame's rectangle and so inside the captured image. The zero
        // sizes are ignored because of SWP_NOSIZE.
        m_dialog.SetWindowPos(nullptr, kFrameRect.left + 300, kFrameRect.top + 360, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Shown without activation, so the dialog doesn't take the active state from the main
        // window.
        m_dialog.ShowWindow(SW_SHOWNOACTIVATE);
        return TRUE;
    }
    void SelectRows()
    {
        // Rows 3 and 4 selected, so the grid shows its selection colours.
        m_grid.SelectRow(2, FALSE);
        // The row numbers passed here count from zero, so 2 and 3 are the third and fourth rows.
        // SEL_ADD keeps the first selection while adding the second.
        m_grid.SetCurSel(CVizoGridItemID(3), CVizoGridCtrl::SEL_ROWS | CVizoGridCtrl::SEL_ADD, FALSE);
    }

    CCountingGrid m_grid;
    int m_nNcPaints = 0;

protected:
    // Counts requests to paint the non-client area, that is the caption and border; the draw-count
    // test reports them as frame paints.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCPAINT)
            ++m_nNcPaints;
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// After every look switch the application hands the new look's grid colour
// record to its grids, in the manager's mode.
class CLooksApp : public CVizoWinApp {
public:
    CLooksApp() : CVizoWinApp(FALSE) {}

protected:
    // Leaves early when there is no frame yet, when the frame is another class, such as the MDI
    // frame in the last test, or when Build hasn't created the grid. Otherwise the active manager
    // fills the colour record for this grid, the mode message goes first and the colours are set
    // after it.
    void OnVisualThemeChanged(CWnd* pFrame) override
    {
        auto* pLooks = dynamic_cast<CLooksFrame*>(pFrame);
        CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
        if (pLooks == nullptr || pLooks->m_grid.GetSafeHwnd() == nullptr || pManager == nullptr)
            return;
        VIZO_GRID_COLOR_DATA colors;
        pManager->GetGridColorTheme(&pLooks->m_grid, colors);
        pLooks->m_grid.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, 28, 0);
        pLooks->m_grid.SetColorTheme(colors, TRUE, FALSE);
    }
};

// The name serves twice, in the reference's file name and as the test's suffix, so it must be
// unique among all the cases and use only letters, digits and underscores. A hue of 0 means no hue
// step is made.
struct LookCase {
    const char* name;
    int nLook;
    double dblHue = 0; // the Carbon look's hue rotation
};

// Each entry needs its own reference in golden/, for example frame_look_blue.png for "blue".
const LookCase kLooks[] = {{"blue", 25}, {"gray", 26}, {"white", 27}, {"black", 28}};

// Sets up the application and cleans up; the tests build the frame themselves through
// VmLooksFrameGoldenRender. The fixtures derived from this one inherit the set-up and helpers, but
// not the tests written for this suite.
class VmLooksFrameGolden : public OfficeThemeTest, public ::testing::WithParamInterface<LookCase> {
protected:
    // The mouse is parked before any window exists, so no control is drawn hovered. Frame and
    // docking services are registered before the application is created.
    void SetUp() override
    {
        OfficeThemeTest::SetUp();
        PlatformTestMouseMove(1900, 1070); // no hover anywhere
        VIZORegisterFrameServices();
        VIZORegisterDockingServices();
        m_app = std::make_unique<CLooksApp>();
        m_app->InitApplication();
    }
    // The application's main window pointer is cleared first, since the frame deletes itself and
    // the pointer would dangle. Messages left over are pumped while the application still exists,
    // and only then is it released, ahead of the base fixture. With no frame, as in the MDI tests,
    // only the later steps run.
    void TearDown() override
    {
        if (m_pFrame != nullptr) {
            m_app->m_pMainWnd = nullptr;
            m_pFrame->DestroyWindow(); // deletes itself
            m_pFrame = nullptr;
        }
        Pump();
        m_app.reset();
        OfficeThemeTest::TearDown();
    }
    // Windows keeps handing out WM_PAINT while a window has an invalid area, so a window that
    // never validates itself would keep this loop going for ever. The guard ends it after 100000
    // messages.
    static void Pump()
    {
        MSG m;
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }

    std::unique_ptr<CVizoWinApp> m_app;
    // A plain pointer because the frame deletes itself; null means there is no frame to destroy.
    // Whoever destroys the frame must reset it.
    CLooksFrame* m_pFrame = nullptr;
};

// Built under the look, then switched to it again as the user would, and
// redrawn whole; or built under Office XP and switched to the look, which
// must repaint the main window and all in it itself: the same window either
// way, the modeless dialog included: the switch tells top-level dialogs too.
enum class Redraw { Forced, BySwitchAlone };

// Assertions in a helper return only from the helper, so each caller has to check HasFatalFailure
// before using the pixels. The frame is handed back by reference as soon as it is allocated, so
// TearDown can still destroy it when a later step fails.
void VmLooksFrameGoldenRender(CVizoWinApp& app, CLooksFrame*& pFrame, int nBuiltUnder, int nLook, Redraw redraw,
                              std::vector<std::uint32_t>& pixels, CRect& rect)
{
    app.SetVisualTheme(nBuiltUnder);
    pFrame = new CLooksFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrameRect));
    app.m_pMainWnd = pFrame;
    ASSERT_TRUE(pFrame->Build());
    pFrame->SelectRows();
    // Moves and resizes nothing. SWP_FRAMECHANGED makes the window work out its non-client area
    // again, so the caption and border are measured with the finished content in place.
    pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    MSG m;
    // Lets the window paint itself completely under the first look. In the switched case the
    // screen then really holds Office XP pixels, and anything the switch fails to repaint shows up
    // as a difference.
    for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
    // In the forced case this is the look already in use, so the window goes through a switch
    // there too.
    app.SetVisualTheme(nLook);
    if (redraw == Redraw::Forced)
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // RDW_ALLCHILDREN reaches the frame's child windows only. The dialog is a top-level popup, so
    // it needs a redraw of its own.
    if (redraw == Redraw::Forced)
        pFrame->m_dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
    // The image is the composed screen cut to the frame's rectangle, so it includes the dialog
    // lying over it. Pixels are stored row by row from the top, with alpha set to 255 so that only
    // colour can differ.
    pFrame->GetWindowRect(&rect);
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    pixels.clear();
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
}

TEST_P(VmLooksFrameGolden, MainWindowMatchesItsReference)
{
    const LookCase& c = GetParam();
    std::vector<std::uint32_t> pixels;
    CRect rect;
    VmLooksFrameGoldenRender(*m_app, m_pFrame, c.nLook, c.nLook, Redraw::Forced, pixels, rect);
    if (HasFatalFailure())
        return;

    const std::string name = std::string("frame_look_") + c.name;
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    // Only the exact value "1" rewrites the reference. The test then reports itself skipped, since
    // comparing an image with a file just written from it would prove nothing.
    if (rebase && std::string(rebase) == "1") {
        ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
        GTEST_SKIP() << "rewrote " << golden;
    }
    ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, kTolerance, name + "_actual.png",
                           " (rebaseline-themes.sh rewrites the references on purpose)");
}

// Has no rewriting branch: the reference belongs to the test above, which draws with a forced
// redraw. The separate "_switched_actual.png" name keeps the two tests' output apart.
TEST_P(VmLooksFrameGolden, SwitchedFromOfficeXpMatchesTheSameReference)
{
    const LookCase& c = GetParam();
    std::vector<std::uint32_t> pixels;
    CRect rect;
    VmLooksFrameGoldenRender(*m_app, m_pFrame, 2, c.nLook, Redraw::BySwitchAlone, pixels, rect);
    if (HasFatalFailure())
        return;
    const std::string name = std::string("frame_look_") + c.name;
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    ExpectMatchesReference(golden, rect.Width(), rect.Height(),
                           pixels, kTolerance, name + "_switched_actual.png",
                           " (the window built under Office XP and switched, without a forced redraw, differs from one "
                           "built under the look)");
}

// The ribbon's edit windows hand their element to the look: in "Blue" the
// edit on the tab row sits on the caption band with the band's prompt
// colour, and a read-only edit on a panel takes the look's read-only fill.
class VmLooksFrameEdits : public OfficeThemeTest {
protected:
    // The same steps in the same order as the golden fixture, without a case parameter, as the one
    // test here runs under a single look.
    void SetUp() override
    {
        OfficeThemeTest::SetUp();
        PlatformTestMouseMove(1900, 1070);
        VIZORegisterFrameServices();
        VIZORegisterDockingServices();
        m_app = std::make_unique<CLooksApp>();
        m_app->InitApplication();
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr) {
            m_app->m_pMainWnd = nullptr;
            m_pFrame->DestroyWindow();
            m_pFrame = nullptr;
        }
        VmLooksFramePump();
        m_app.reset();
        OfficeThemeTest::TearDown();
    }
    static void VmLooksFramePump()
    {
        MSG m;
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    // The screen's pixels over a window's client area.
    static std::vector<COLORREF> ClientPixels(CWnd* pWnd, CRect& rect)
    {
        // The client rectangle starts at (0, 0) until ClientToScreen shifts it to its place on the
        // screen. The caller gets it back and uses its width as the row length when indexing the
        // pixels. A window without a client area gives an empty list, which the test asserts
        // against.
        pWnd->GetClientRect(rect);
        pWnd->ClientToScreen(rect);
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        std::vector<COLORREF> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                // The screen keeps red in the high byte and COLORREF keeps it in the low one, so
                // the channels are repacked before any comparison. 0xFF0A141E becomes RGB(10, 20,
                // 30), which is 0x001E140A as a COLORREF.
                const std::uint32_t bgra = screen.GetPixel(x, y);
                pixels.push_back(RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF));
            }
        return pixels;
    }

    std::unique_ptr<CVizoWinApp> m_app;
    CLooksFrame* m_pFrame = nullptr;
};

TEST_F(VmLooksFrameEdits, BlueTabRowAndPanelEditsTakeTheLooksColours)
{
    m_app->SetVisualTheme(25);
    m_pFrame = new CLooksFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrameRect));
    m_app->m_pMainWnd = m_pFrame;
    ASSERT_TRUE(m_pFrame->Build());
    auto* pSearch = new CVizoRibbonEdit(3101, 120);
    pSearch->SetPrompt(L"Find address");
    m_pFrame->m_ribbon.AddToTabs(pSearch);
    auto* pFilter = new CVizoRibbonEdit(3102, 90, L"Filter");
    pFilter->SetReadOnly();
    pFilter->SetEditText(L"gmail.com");
    m_pFrame->m_ribbon.GetCategory(0)->GetPanel(0)->Add(pFilter);
    // Both edits were added after Build had laid out the ribbon, so it is laid out again before
    // the redraw. The edit windows are looked at only after this and the pump.
    m_pFrame->m_ribbon.ForceRecalcLayout();
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    VmLooksFramePump();

    auto& vm = *static_cast<CVizoVisualManager2016*>(CVizoVisualManager::GetActive());
    // The expected colours below hold only for a look with a coloured caption band, so the test
    // stops here if the band is plain.
    ASSERT_TRUE(vm.IsCaptionAreaColored());
    ASSERT_NE(pSearch->GetEditCtrl(), nullptr);
    ASSERT_NE(pFilter->GetEditCtrl(), nullptr);
    EXPECT_EQ(vm.GetRibbonEditBackgroundColor(pSearch, FALSE, FALSE), vm.m_clrRibbonCaptionArea);

    CRect rect;
    const std::vector<COLORREF> search = ClientPixels(pSearch->GetEditWnd(), rect);
    ASSERT_FALSE(search.empty());
    // The box on the band, the prompt in the band's light gray.
    EXPECT_EQ(search[search.size() / 2 - rect.Width() / 2 + 1], vm.m_clrRibbonCaptionArea);
    // Smoothed text has edge pixels blended with the band, so the lightest pixel, by the sum of
    // its three channels, stands for the prompt's true colour.
    const COLORREF lightest = *std::max_element(search.begin(), search.end(), [](COLORREF a, COLORREF b) {
        return GetRValue(a) + GetGValue(a) + GetBValue(a) < GetRValue(b) + GetGValue(b) + GetBValue(b);
    });
    EXPECT_TRUE(NearShade(lightest, RGB(192, 192, 192), 12)) << std::hex << lightest;
    // Not a single pixel may have the ordinary field colour, which would mean that part of the box
    // was filled as a normal edit.
    EXPECT_EQ(std::count(search.begin(), search.end(), vm.m_clrComboField), 0);

    const std::vector<COLORREF> filter = ClientPixels(pFilter->GetEditWnd(), rect);
    ASSERT_FALSE(filter.empty());
    // If the two colours were equal, the next check couldn't tell the read-only fill from an
    // ordinary one.
    ASSERT_NE(vm.m_clrRibbonCategoryBkgnd, vm.m_clrComboField);
    // Samples the top row, one pixel in from the right edge and away from the text: in a client
    // area 90 wide that is index 88.
    EXPECT_EQ(filter[rect.Width() - 2], vm.m_clrRibbonCategoryBkgnd);
}

// Switching from Office XP to a look that draws its own frame measures the
// frame again; the grid and the pane it resizes are still drawn no more
// often than by a switch from XP to XP: while the switch holds the window's
// updates, paints draw nothing, and the switch's own repaint draws them once.
TEST_P(VmLooksFrameGolden, SwitchFromOfficeXpDrawsNoMoreThanXpToXp)
{
    const LookCase& c = GetParam();
    std::vector<std::uint32_t> pixels;
    CRect rect;
    // Built under Office XP and switched to XP once more before counting starts, so the first
    // painting of a new window is in none of the counts.
    VmLooksFrameGoldenRender(*m_app, m_pFrame, 2, 2, Redraw::BySwitchAlone, pixels, rect);
    if (HasFatalFailure())
        return;
    struct Counts {
        int nGrid, nPane, nCaption, nRibbon;
    };
    // Sets all four counters to zero, switches, then pumps before reading them, so paints that are
    // only delivered through the message queue are counted as well.
    auto counts = [this](int nLook) {
        m_pFrame->m_grid.m_nDraws = 0;
        m_pFrame->m_monitor.m_nPaints = 0;
        m_pFrame->m_nNcPaints = 0;
        m_pFrame->m_ribbon.m_nDraws = 0;
        m_app->SetVisualTheme(nLook);
        Pump();
        return Counts{m_pFrame->m_grid.m_nDraws, m_pFrame->m_monitor.m_nPaints, m_pFrame->m_nNcPaints,
                      m_pFrame->m_ribbon.m_nDraws};
    };
    // The order matters: both measured switches must start from Office XP. This one leaves the
    // window in XP, ready for the next; the third call goes back to XP and its counts are dropped.
    const Counts xpToXp = counts(2);
    const Counts xpToLook = counts(c.nLook);
    counts(2);
    // Without these two lower bounds, a grid or pane that never drew would pass the comparisons
    // below as 0 against 0.
    EXPECT_GE(xpToXp.nGrid, 1);
    EXPECT_GE(xpToXp.nPane, 1);
    EXPECT_LE(xpToLook.nGrid, xpToXp.nGrid) << "grid draws";
    EXPECT_LE(xpToLook.nPane, xpToXp.nPane) << "pane paints";
    EXPECT_LE(xpToLook.nCaption, xpToXp.nCaption) << "frame paints";
    EXPECT_LE(xpToLook.nRibbon, xpToXp.nRibbon) << "ribbon draws";
}

// The case's name becomes the test's suffix, as in
// EachLook/VmLooksFrameGolden.MainWindowMatchesItsReference/blue, so a single look can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(EachLook, VmLooksFrameGolden, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// The workspace's Office 2007 (5-8), Office 2010 (13-15) and Carbon (9) looks
// on the same window: their own frame caption and border in a rounded
// region, drawn from the style's images; Carbon also under a hue rotation.
class VmLooksFrame2007Golden : public VmLooksFrameGolden {
protected:
    // The base goes first, so the windows are gone before the style images they are drawn from are
    // released. Both managers are cleaned up whichever look ran, so the next case starts without
    // this one's images.
    void TearDown() override
    {
        VmLooksFrameGolden::TearDown();
        CVizoVisualManager2007::CleanUpStyleResource();
        CVizoVisualManager2010::CleanUpStyleResource();
    }
};

// The two Carbon entries share look 9 and differ only in the hue, so their names alone keep their
// references apart. The others leave the hue at 0.
const LookCase kOffice2007Looks[] = {{"office2007_blue", 5},    {"office2007_black", 6},   {"office2007_silver", 7},
                                     {"office2007_aqua", 8},    {"office2010_blue", 13},   {"office2010_black", 14},
                                     {"office2010_silver", 15}, {"carbon", 9},             {"carbon_hue40", 9, 40}};

TEST_P(VmLooksFrame2007Golden, MainWindowMatchesItsReference)
{
    const LookCase& c = GetParam();
    std::vector<std::uint32_t> pixels;
    CRect rect;
    VmLooksFrameGoldenRender(*m_app, m_pFrame, c.nLook, c.nLook, Redraw::Forced, pixels, rect);
    if (HasFatalFailure())
        return;
    // IsKindOf also accepts derived classes, so this one check serves every look in the list.
    ASSERT_TRUE(CVizoVisualManager::GetActive()->IsKindOf(RUNTIME_CLASS(CVizoVisualManager2007)));
    // The first capture shows the look before its hue is turned, so it is thrown away. After the
    // change the frame and the dialog are each redrawn and the screen is read again; the frame
    // hasn't moved, so the old rectangle still fits.
    if (c.dblHue != 0) {
        auto* pCarbon = DYNAMIC_DOWNCAST(CVizoVisualManagerCarbon, CVizoVisualManager::GetActive());
        ASSERT_NE(pCarbon, nullptr);
        pCarbon->SetHueSaturation(c.dblHue, 0);
        m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        m_pFrame->m_dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        pixels.clear();
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
    }
    const std::string name = std::string("frame_look_") + c.name;
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase && std::string(rebase) == "1") {
        ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
        GTEST_SKIP() << "rewrote " << golden;
    }
    ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, kTolerance, name + "_actual.png",
                           " (rebaseline-themes.sh rewrites the references on purpose)");
}

INSTANTIATE_TEST_SUITE_P(EachLook, VmLooksFrame2007Golden, ::testing::ValuesIn(kOffice2007Looks),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// The same looks on an MDI frame with a status bar: the status strip the
// frame's border runs into, and two documents with their own rounded-top
// captions, the front one active.
class VmLooksMdiFrameGolden : public VmLooksFrame2007Golden {
protected:
    // The frame is looked up by its handle, so nothing happens if it was never created or is
    // already gone. The status bar and views belong to this fixture, not to the frame, and are
    // released only after their windows. The base's frame pointer stays null here, so its own
    // destroy step is skipped.
    void TearDown() override
    {
        if (auto* p = dynamic_cast<CVizoMDIFrameWnd*>(CWnd::FromHandlePermanent(m_hMdi))) {
            m_app->m_pMainWnd = nullptr;
            p->m_bClosing = TRUE;
            p->DestroyWindow(); // deletes itself and its documents
        }
        m_status.reset(); // after its window
        m_views.clear();
        VmLooksFrame2007Golden::TearDown();
    }
    // Stored once creation has succeeded. A handle can be looked up again later, whereas a pointer
    // to a frame that deletes itself can't be checked.
    HWND m_hMdi = nullptr;
    std::unique_ptr<CVizoRibbonStatusBar> m_status;
    std::vector<std::unique_ptr<CWnd>> m_views; // the documents' plain views
};

TEST_P(VmLooksMdiFrameGolden, FrameWithStatusBarAndDocumentsMatchesItsReference)
{
    const LookCase& c = GetParam();
    m_app->SetVisualTheme(c.nLook);
    // The hue is set before any window exists, so everything is drawn with it from the start and
    // no second capture is needed.
    if (c.dblHue != 0)
        if (auto* pCarbon = DYNAMIC_DOWNCAST(CVizoVisualManagerCarbon, CVizoVisualManager::GetActive()))
            pCarbon->SetHueSaturation(c.dblHue, 0);
    auto* pMain = new CVizoMDIFrameWnd;
    ASSERT_TRUE(pMain->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 580, 420)));
    m_hMdi = pMain->GetSafeHwnd();
    m_app->m_pMainWnd = pMain;
    m_status = std::make_unique<CVizoRibbonStatusBar>();
    ASSERT_TRUE(m_status->Create(pMain));
    m_status->AddElement(new CVizoRibbonStatusBarPane(4001, L"Ready", TRUE), L"Ready");
    m_status->AddExtendedElement(new CVizoRibbonStatusBarPane(4002, L"100%", TRUE), L"Zoom");
    pMain->AddControlBar(m_status.get());
    pMain->RecalcLayout();
    // The last document activated ends up in front. The rectangles overlap from (150, 110) to
    // (330, 230), so "Addresses" covers part of "Sorted" and the image holds both an active and an
    // inactive caption.
    for (const auto& doc : {std::make_pair(L"Sorted", CRect(150, 110, 470, 300)),
                            std::make_pair(L"Addresses", CRect(10, 10, 330, 230))}) {
        auto* pDoc = new CVizoMDIChildWnd; // deletes itself with its window
        ASSERT_TRUE(pDoc->Create(nullptr, doc.first, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, doc.second, pMain));
        // The view object is stored before its window is created, so it outlives this loop and a
        // failed assertion. As the pane with AFX_IDW_PANE_FIRST, it is stretched over the document
        // by the RecalcLayout below. COLOR_WINDOW + 1 is how a window class names a system colour
        // as its background brush.
        auto& pView = m_views.emplace_back(std::make_unique<CWnd>());
        ASSERT_TRUE(pView->CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"",
                                    WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, pDoc->GetSafeHwnd(),
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST))));
        pDoc->RecalcLayout();
        pMain->MDIActivate(pDoc);
    }
    Pump();
    pMain->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    CRect rect;
    pMain->GetWindowRect(&rect);
    CRect rectStatus;
    m_status->GetWindowRect(&rectStatus);
    EXPECT_TRUE(m_status->IsWindowVisible());
    EXPECT_GT(rectStatus.Height(), 0);
    EXPECT_NEAR(rectStatus.bottom, rect.bottom, 10) << "the status bar sits on the frame's bottom border";
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    std::vector<std::uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
    // Between the documents the look's background; no unpainted column
    // between the image border and the client area.
    CRect rectClientArea;
    pMain->GetClientAreaWnd().GetClientRect(rectClientArea);
    pMain->GetClientAreaWnd().ClientToScreen(rectClientArea);
    // Four pixels in from the lower left corner of the client area. The documents start 10 and 150
    // pixels from its left, so neither covers this point. The mask drops the alpha byte.
    const std::uint32_t apart = screen.GetPixel(rectClientArea.left + 4, rectClientArea.bottom - 4) & 0xFFFFFFu;
    const COLORREF grey = ::GetSysColor(COLOR_APPWORKSPACE);
    // The system colour is repacked with red in the high byte to match the screen's pixels before
    // the two are compared.
    EXPECT_NE(apart, (GetRValue(grey) << 16) | (GetGValue(grey) << 8) | GetBValue(grey)) << "the platform's grey";
    // Walks along one row at the frame's middle height, from its left edge almost to the client
    // area. A pixel of 0, plain black, counts as unpainted.
    for (int x = rect.left; x < rectClientArea.left - 2; ++x)
        EXPECT_NE(screen.GetPixel(x, rect.CenterPoint().y) & 0xFFFFFFu, 0u) << "border column " << x - rect.left;
    // The case list is shared with the single-window suite, so the "mdi_" prefix keeps the
    // references apart: mdi_frame_look_carbon.png beside frame_look_carbon.png.
    const std::string name = std::string("mdi_frame_look_") + c.name;
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    // The status bar, background and border checks above have already run by now, so they still
    // report failures in a run that rewrites the reference.
    if (rebase && std::string(rebase) == "1") {
        ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
        GTEST_SKIP() << "rewrote " << golden;
    }
    ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, kTolerance, name + "_actual.png",
                           " (rebaseline-themes.sh rewrites the references on purpose)");
}

INSTANTIATE_TEST_SUITE_P(EachLook, VmLooksMdiFrameGolden, ::testing::ValuesIn(kOffice2007Looks),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

} // namespace vmlooksframegolden_test
