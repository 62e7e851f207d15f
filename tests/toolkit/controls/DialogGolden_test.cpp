// Headless renders of the themed dialogs against reference PNGs: a dialog
// shaped like the browser under the Office XP look with its date-time
// drop-down open, a light box on its frame, and the calculator.
// LUMBR_REBASELINE=1 (rebaseline-gallery.sh) rewrites the references on purpose.
#include "DialogFixture.h"
#include "../../support/PngFiles.h"

#include "VizoCalculator.h"
#include "VizoCalendar.h"
#include "VizoDateTimeCtrl.h"
#include "VizoEdit.h"
#include "VizoLightBoxDialog.h"
#include "VizoVisualManagerXP.h"

#include "LocaleFormat.h"
#include "WinApp.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using DT = CVizoDateTimeCtrl;

// The screen as the back end composes it, cut to a rectangle.
std::vector<std::uint32_t> ScreenPixels(const CRect& rect)
{
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    std::vector<std::uint32_t> pixels;
    // The right and bottom edges are exclusive, so the result holds exactly Width() * Height()
    // pixels, row by row from the top, which is the size both PNG helpers are given. The alpha
    // byte is forced to 0xFF, so a screen value of 0x00123456 is stored as 0xFF123456.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
    return pixels;
}

// Takes a rectangle in screen coordinates. The ASSERT in here returns from this helper only, so
// the calling test still goes on to destroy its windows.
void CompareWithReference(const std::string& name, const CRect& rect)
{
    const std::vector<std::uint32_t> pixels = ScreenPixels(rect);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    // Only the exact value "1" rewrites the reference; unset, "0" or "true" all compare. A
    // rewriting run compares nothing and passes once the file is written.
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase != nullptr && std::string(rebase) == "1")
        ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
    else
        ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, name + "_actual.png",
                               " (rebaseline-gallery.sh rewrites the references on purpose)");
}

// RDW_UPDATENOW paints before the call returns, so the screen can be read straight afterwards
// without pumping messages. RDW_FRAME takes in the caption and borders as well.
void RedrawAll(HWND h)
{
    ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

class DialogGoldenTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Set before a test creates its controls, so that date and number text does not depend on
        // the machine's locale.
        PlatformSetUserLocaleName("en_US.UTF-8");
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    }
    void TearDown() override
    {
        DialogTest::TearDown();
        PlatformSetUserLocaleName("");
    }
};

TEST_F(DialogGoldenTest, BrowserShapedDialogWithItsCalendarOpen)
{
    // Ids written as bare numbers matter too: 103 is the combo box filled below, 104 the "Added:"
    // label that places the date-time control, and 105 is left free for that control.
    constexpr UINT kIdDomain = 110, kIdTag = 111, kIdGroupBox = 112, kIdProgress = 113;
    CTestDialog dlg(4901, MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_THICKFRAME, 250, 150,
                                       {{L"Button", BS_GROUPBOX, kIdGroupBox, 5, 4, 240, 88, L"Filter"},
                                        {L"Static", SS_LEFT, 100, 12, 18, 40, 10, L"Domain:"},
                                        {L"Edit", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kIdDomain, 55, 16, 80, 14},
                                        {L"Static", SS_LEFT, 101, 140, 18, 30, 10, L"Tag:"},
                                        {L"Edit", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kIdTag, 170, 16, 68, 14},
                                        {L"Static", SS_LEFT, 102, 12, 40, 40, 10, L"Provider:"},
                                        {L"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 103, 55, 38, 183, 80},
                                        {L"Static", SS_LEFT, 104, 12, 62, 40, 10, L"Added:"},
                                        {L"msctls_progress32", WS_BORDER, kIdProgress, 5, 100, 240, 8},
                                        {L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 140, 130, 50, 14, L"OK"},
                                        {L"Button", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 195, 130, 50, 14, L"Cancel"}}));
    dlg.EnableVisualManagerStyle(TRUE, TRUE);
    DT dt;
    // Runs inside Create, after CVizoDialog::OnInitDialog, so the template's controls already
    // exist. It captures by reference, which holds because dlg and the callback live in the same
    // scope.
    dlg.m_onInit = [&]() {
        // FromHandlePermanent finds only objects already attached to a window. An edit with no
        // CVizoEdit behind it is passed over and simply gets no prompt.
        for (UINT nId : {kIdDomain, kIdTag})
            if (auto* pEdit = dynamic_cast<CVizoEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg, nId))))
                pEdit->SetPrompt(nId == kIdDomain ? L"example.org" : L"any tag");
        ::SendDlgItemMessageW(dlg, 103, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Every provider"));
        ::SendDlgItemMessageW(dlg, 103, CB_SETCURSEL, 0, 0);
        ::SendDlgItemMessageW(dlg, kIdProgress, PBM_SETPOS, 40, 0);
    };
    ASSERT_TRUE(dlg.Create(4901u, &m_parent));
    dlg.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectDt(ChildRect(dlg, ::GetDlgItem(dlg, 104)));
    dt.SetState(DT::DTM_DATE | DT::DTM_DROPCALENDAR | DT::DTM_CHECKED, 0x1FF);
    // A month long past and no "Today" line: the render does not follow the date.
    dt.m_bShowTodayButton = FALSE;
    // The control lines up with the Domain edit on the left and starts 2 pixels above its label:
    // with the label's top at 100 it would span 98 to 120.
    ASSERT_TRUE(dt.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(CPoint(ChildRect(dlg, ::GetDlgItem(dlg, kIdDomain)).left, rectDt.top - 2), CSize(130, 22)), &dlg, 105));
    dt.SetVisualManagerStyle(TRUE);
    dt.SetDate(COleDateTime(2020, 3, 17, 0, 0, 0).m_dt);
    const CPoint pt = dt.GetDropButtonRect().CenterPoint();
    Click(dt.GetSafeHwnd(), pt.x, pt.y);
    ASSERT_NE(dt.GetCalendar(), nullptr);
    RedrawAll(dlg);
    // RDW_ALLCHILDREN covers only descendants of the window passed, so the drop-down gets a call
    // of its own.
    RedrawAll(dt.GetCalendar()->GetSafeHwnd());
    CRect rectDlg, rectCal;
    dlg.GetWindowRect(rectDlg);
    dt.GetCalendar()->GetWindowRect(rectCal);
    CRect rect;
    // The smallest rectangle around both windows. Where the calendar reaches past the dialog, the
    // corners that belong to neither show whatever else is on the screen, so the dialog's fixed
    // position is part of the reference.
    rect.UnionRect(rectDlg, rectCal);
    CompareWithReference("browser_dialog_officexp", rect);
    dt.DestroyWindow();
    dlg.DestroyWindow();
    // TearDown puts back only the locale; the look set in SetUp is reset by each test as its last
    // step.
    CVizoVisualManager::SetActiveClass(nullptr);
}

TEST_F(DialogGoldenTest, CalculatorUnderTheOfficeXpLook)
{
    CVizoCalculator calc;
    ASSERT_TRUE(calc.CreateControl(&m_parent, CRect(10, 10, 210, 180), 300));
    // No "=" is pressed, so the render catches 12 + 3 while it is still being entered.
    for (const wchar_t* key : {L"1", L"2", L"+", L"3"}) {
        const int i = calc.FindButton(key);
        ASSERT_GE(i, 0);
        const CPoint pt = calc.GetButton(i)->m_rect.CenterPoint();
        Click(calc.GetSafeHwnd(), pt.x, pt.y);
    }
    // The last click left the pointer on the 3; this point is right of and below the control's
    // rectangle, which ends at 210, 180.
    Move(m_parent, 390, 290); // no key hot
    RedrawAll(m_parent);
    CRect rect;
    calc.GetWindowRect(rect);
    CompareWithReference("calculator_officexp", rect);
    calc.DestroyWindow();
    CVizoVisualManager::SetActiveClass(nullptr);
}

TEST_F(DialogGoldenTest, LightBoxOnItsFrame)
{
    auto app = std::make_unique<CWinApp>(L"Light box render");
    app->InitApplication();
    auto* pFrame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 540, 400)));
    ::CreateWindowExW(0, L"Button", L"Frame button", WS_CHILD | WS_VISIBLE, 10, 10, 120, 30, *pFrame, nullptr, nullptr,
                      nullptr);
    // The box below is given no window, so this is the only place where the frame is made known.
    app->m_pMainWnd = pFrame;
    VIZO_LIGHTBOX_OPTIONS options;
    // With no opening or closing time, the render cannot catch a half-finished animation.
    options.m_dblOpenDuration = 0.0;
    options.m_dblCloseDuration = 0.0;
    class CBox : public CVizoLightBoxDialog {
    public:
        using CVizoLightBoxDialog::CVizoLightBoxDialog;

    protected:
        // Supplies the template from code, so id 4902 needs no dialog resource.
        BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
        {
            t = MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180, 70,
                             {{L"Static", SS_LEFT, 100, 10, 10, 160, 10, L"Remove the selected addresses?"},
                              {L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 65, 50, 50, 14, L"OK"},
                              {L"Button", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 120, 50, 50, 14, L"Cancel"}});
            return TRUE;
        }
    };
    auto* pBox = new CBox(4902, nullptr, &options); // deletes itself
    pBox->EnableVisualManagerStyle(TRUE, TRUE);
    ASSERT_TRUE(pBox->Create());
    Pump();
    RedrawAll(pFrame->GetSafeHwnd());
    RedrawAll(pBox->GetOverlay()->GetSafeHwnd());
    RedrawAll(pBox->GetSafeHwnd());
    CRect rect;
    pFrame->GetWindowRect(rect);
    CompareWithReference("lightbox_officexp", rect);
    pBox->DestroyWindow();
    // Cleared first because the frame deletes itself with its window and the pointer would be left
    // dangling. The application object goes last, after the remaining messages are pumped.
    app->m_pMainWnd = nullptr;
    pFrame->DestroyWindow();
    Pump();
    app.reset();
    CVizoVisualManager::SetActiveClass(nullptr);
}

} // namespace
