// The calculator: its arithmetic without windows (key sequences against the
// display), then the key grid in its popup under injected input.
#include "gallery/RangeControlsFixture.h"

#include "../../platform/base/BuiltLocale.h"

#include "VizoCalculator.h"
#include "VizoCalculatorCore.h"
#include "VizoEdit.h"
#include "VizoPopupMenu.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManagerXP.h"
#include "WinKeys.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>

namespace {

// Presses keys written as their labels, separated by blanks; digits may run
// together ("200").
std::wstring Press(CVizoCalculatorCore& calc, const std::string& keys)
{
    // Keys act on the caller's calculator, so a later call continues from the state the earlier
    // one left.
    std::istringstream in(keys);
    std::string token;
    while (in >> token) {
        // A token of digits alone is typed digit by digit: "12" becomes OnDigit(1), OnDigit(2).
        // Labels such as "10^x" and "1/x" contain other characters and go through the name lookup.
        const bool digits = token.find_first_not_of("0123456789") == std::string::npos;
        if (digits) {
            for (char c : token)
                calc.OnDigit(c - '0');
            continue;
        }
        const std::wstring name(token.begin(), token.end());
        const UINT nCommand = CVizoCalculatorCore::GetCommandByName(name.c_str());
        // An unknown label yields 0. Reporting the token here makes a typing mistake in a table
        // show up as such, not just as a wrong display.
        EXPECT_NE(nCommand, 0u) << token;
        // The result is ignored on purpose: some sequences go on pressing keys after an error,
        // when commands are refused.
        calc.Execute(nCommand);
    }
    return std::wstring(calc.GetDisplayText().GetString());
}

TEST(CalculatorCore, KeySequences)
{
    struct Case {
        // Operators work from left to right without precedence: "2 + 3 *" already shows 5, and a
        // second "*" replaces the first, so 4 gives 20. Repeated "=" applies the last operation
        // again: 8 - 3 gives 5, then 2, then -1. A percentage is taken of the left operand, so 200
        // + 50 % shows 100.
        const char* keys;
        // Backspace shortens a number being typed, but leaves the 5 that "+" has already taken. A
        // second decimal point is ignored, so "1 . 5 . 2" reads 1.52. C keeps the memory, while MC
        // empties it.
        const wchar_t* display;
    } cases[] = {
        {"8 - 3 =", L"5"},
        {"8 - 3 = =", L"2"},
        {"8 - 3 = = =", L"-1"},
        {"12 / 4 = =", L"0.75"},
        {"2 + 3 *", L"5"},
        {"2 + 3 * * 4 =", L"20"},
        {"5 / 0 =", L"Error"},
        {"5 / 0 = 7 + 1", L"Error"},
        {"5 / 0 = C 7", L"7"},
        {"5 / 0 = CE 7", L"7"},
        {"200 + 50 %", L"100"},
        {"1 / 3 =", L"0.3333333333333333"},
        {"2 =", L"2"},
        {"23 10^x", L"1.000000e+23"},
        {"400 10^x", L"Error"},
        {"4 +/- Sqrt", L"Error"},
        {"2 +/- Ln", L"Error"},
        {"0 Log", L"Error"},
        {"0 1/x", L"Error"},
        {"5 <-", L"0"},
        {"53 <-", L"5"},
        {"5 + <-", L"5"},
        {"1 . 5 . 2", L"1.52"},
        {". 5", L"0.5"},
        {"7 M+ C MR", L"7"},
        {"7 M+ MC MR", L"0"},
        {"3 X^2 X^3", L"729"},
        {"Pi", L"3.1415926535897931"},
    };
    for (const Case& c : cases) {
        // A new core for each row keeps memory, pending operators and errors from reaching the
        // next one.
        CVizoCalculatorCore calc;
        EXPECT_EQ(Press(calc, c.keys), c.display) << c.keys;
    }
}

TEST(CalculatorCore, ErrorIsATrapLeftOnlyByClear)
{
    CVizoCalculatorCore calc;
    // 10 to the power 400 exceeds the range of a double, whose largest value is about 1.8e308.
    Press(calc, "400 10^x");
    ASSERT_TRUE(calc.IsError());
    EXPECT_FALSE(calc.Execute(CVizoCalculatorCore::CmdAdd));
    calc.OnDigit(4);
    EXPECT_EQ(std::wstring(calc.GetDisplayText().GetString()), L"Error");
    EXPECT_TRUE(calc.Execute(CVizoCalculatorCore::CmdClearEntry));
    EXPECT_FALSE(calc.IsError());
    // 42 also shows that the digit pressed during the error left nothing behind.
    EXPECT_EQ(Press(calc, "6 * 7 ="), L"42");
}

TEST(CalculatorCore, NumbersIgnoreTheProcessLocale)
{
    double v = 0.0;
    struct Case {
        // Leading blanks and a sign are accepted, and parsing stops at the first character that
        // does not fit, so "1e3x" gives 1000. Text without a number fails.
        const wchar_t* text;
        bool ok;
        double value;
    } cases[] = {{L"2.5", true, 2.5}, {L"  -0.125", true, -0.125}, {L"1e3x", true, 1000.0},
                 {L"abc", false, 0.0}, {L"", false, 0.0},          {L"+7", true, 7.0}};
    for (const Case& c : cases) {
        // Reset for each row, so that a failing row, which expects 0, cannot see the value parsed
        // before it.
        v = 0.0;
        EXPECT_EQ(CVizoCalculatorCore::ParseNumber(c.text, v) != FALSE, c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // The skip leaves the test at this point, after the table above has already been checked.
    if (!BuildTestLocale("de_DE"))
        GTEST_SKIP() << "localedef cannot build de_DE here";
    // A process in a comma locale: "%lf" would read "2.5" as 2 and write "0,25".
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8"));
    CVizoCalculatorCore calc;
    // Division covers writing the decimal point, and the ParseNumber call after it covers reading
    // one.
    EXPECT_EQ(Press(calc, "1 / 4 ="), L"0.25");
    EXPECT_TRUE(CVizoCalculatorCore::ParseNumber(L"2.5", v));
    EXPECT_EQ(v, 2.5);
    calc.SetValue(1234.5);
    EXPECT_EQ(std::wstring(calc.GetDisplayText().GetString()), L"1234.5");
    // The locale belongs to the whole process and would affect later tests. The checks since it
    // was set are EXPECTs, so a failed one still reaches this line.
    std::setlocale(LC_ALL, "C");
}

TEST(CalculatorCore, DisplayFormats)
{
    struct Case {
        // Trailing zeros are dropped in fixed notation, so 2.0 under "%.2f" shows "2", but kept
        // before an exponent, as in 1.250000e+01. In printf, "%n" stores through a pointer
        // argument; with it in the format the display is still a plain 2.5.
        const wchar_t* format;
        double value;
        const wchar_t* display;
    } cases[] = {
        {L"%.2lf", 1.0 / 3.0, L"0.33"},
        {L"%.2f", 2.0, L"2"},
        {L"%le", 12.5, L"1.250000e+01"},
        {L"%s", 2.5, L"2.5"}, // not a number format: the default
        {L"%.16lf%n", 2.5, L"2.5"},
    };
    for (const Case& c : cases) {
        CVizoCalculatorCore calc;
        calc.SetDisplayFormat(c.format);
        calc.SetValue(c.value);
        EXPECT_EQ(std::wstring(calc.GetDisplayText().GetString()), c.display) << c.format;
    }
}

// ---------------------------------------------------------------- windows

class CalculatorWindowTest : public RangeControlsTest {
protected:
    void TearDown() override
    {
        // A test that stops early may leave its popup open. It is closed, and the messages this
        // leaves are pumped, before the base class tears down the windows beneath it.
        if (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu())
            p->SendMessage(WM_CLOSE);
        PlatformPumpMessages();
        RangeControlsTest::TearDown();
    }
    // Clicks the key with a label.
    static void ClickKey(CVizoCalculator& calc, const wchar_t* label)
    {
        const int i = calc.FindButton(label);
        // An ASSERT in a helper returns from the helper alone, so the test goes on after a missing
        // key, without that click.
        ASSERT_GE(i, 0) << "no key";
        const CPoint pt = calc.GetButton(i)->m_rect.CenterPoint();
        Click(calc.GetSafeHwnd(), pt.x, pt.y);
    }
    static std::wstring Shown(const CVizoCalculator& calc) { return std::wstring(calc.GetDisplayText().GetString()); }
};

TEST_F(CalculatorWindowTest, KeyGridLayoutAndMouse)
{
    CVizoCalculator calc;
    ASSERT_TRUE(calc.CreateControl(Parent(), CRect(10, 10, 210, 230), 300));
    ASSERT_EQ(calc.GetCount(), 27);
    EXPECT_EQ(calc.GetColumns(), 5);
    EXPECT_EQ(calc.GetRows(), 5);
    // The backspace key stands over the last column, the display before it.
    const CRect back = calc.GetButton(calc.FindButton(L"<-"))->m_rect;
    const CRect equals = calc.GetButton(calc.FindButton(L"="))->m_rect;
    const CRect ce = calc.GetButton(calc.FindButton(L"CE"))->m_rect;
    EXPECT_EQ(back.left, equals.left);
    EXPECT_EQ(back.right, equals.right);
    EXPECT_EQ(ce.right, equals.right);
    // The display ends 6 pixels before the backspace key.
    EXPECT_EQ(calc.GetDisplayRect().right, back.left - 6);
    EXPECT_LT(back.bottom, ce.top);
    // The centre of each key must hit that key's own index, so no other key may claim that point.
    for (int i = 0; i < calc.GetCount(); ++i)
        EXPECT_EQ(calc.HitTest(calc.GetButton(i)->m_rect.CenterPoint()), i);

    // The same sequence as in the core's table, which ties mouse clicks to the arithmetic tested
    // there.
    for (const wchar_t* key : {L"8", L"-", L"3", L"=", L"=", L"="})
        ClickKey(calc, key);
    EXPECT_EQ(Shown(calc), L"-1");
    // Pressed on one key and released on another: nothing.
    const CPoint p7 = calc.GetButton(calc.FindButton(L"7"))->m_rect.CenterPoint();
    const CPoint p9 = calc.GetButton(calc.FindButton(L"9"))->m_rect.CenterPoint();
    // The release over the 9 also ends the mouse press, so nothing is held when the window is
    // destroyed.
    Down(calc.GetSafeHwnd(), p7.x, p7.y);
    Up(calc.GetSafeHwnd(), p9.x, p9.y);
    EXPECT_EQ(Shown(calc), L"-1");
    calc.DestroyWindow();
}

TEST_F(CalculatorWindowTest, KeysShowTheirFacesTintedByKind)
{
    // The default look: digits blue, operations red.
    CVizoCalculator calc;
    calc.m_bVisualManagerStyle = FALSE;
    ASSERT_TRUE(calc.CreateControl(Parent(), CRect(10, 10, 210, 230), 300));
    ASSERT_EQ(calc.GetKeyImages().GetCount(), 36);
    calc.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CPoint origin(0, 0);
    calc.ClientToScreen(&origin);
    CRect rectWnd;
    calc.GetWindowRect(rectWnd);
    // Ink of one hue: that channel strong, the other two weak (edges are blended).
    const auto count = [&](const wchar_t* key, int channel) {
        CRect r = calc.GetButton(calc.FindButton(key))->m_rect;
        // Key rectangles are in client coordinates, while the captured pixels include the frame.
        // The distance from the window's corner to the client origin moves one to the other.
        r.OffsetRect(origin.x - rectWnd.left, origin.y - rectWnd.top);
        return CountPixels(calc.GetSafeHwnd(), r, [channel](int red, int g, int b) {
            const int c[3] = {red, g, b};
            // The remainder picks the other two channels: for blue, index 2, they are 0 and 1, so
            // red and green must be weak.
            return c[channel] > 200 && c[(channel + 1) % 3] < 90 && c[(channel + 2) % 3] < 90;
        });
    };
    const int blue = 2, red = 0;
    EXPECT_GT(count(L"7", blue), 5);
    EXPECT_EQ(count(L"7", red), 0);
    // A decimal point covers very few pixels, hence the lower threshold than for a digit.
    EXPECT_GT(count(L".", blue), 0);
    // The backspace face is a solid arrow, far more ink than a "<-" label.
    EXPECT_GT(count(L"<-", red), 25);
    EXPECT_EQ(count(L"<-", blue), 0);
    calc.DestroyWindow();
}

TEST_F(CalculatorWindowTest, KeyboardOfAFreeCalculator)
{
    CVizoCalculator calc;
    ASSERT_TRUE(calc.CreateControl(Parent(), CRect(10, 10, 210, 230), 300));
    calc.SetFocus();
    Key('7');
    // The memory is empty, so recall replaces the 7 with 0. Taken as 1/x, the key would have shown
    // 0.142857 and so on.
    Key('R', {VK_CONTROL}); // memory recall (0), not 1/x
    EXPECT_EQ(Shown(calc), L"0");
    Key('4');
    Key('R'); // "r": 1/x
    EXPECT_EQ(Shown(calc), L"0.25");
    Key(VK_ESCAPE); // without an owner, Esc is C
    EXPECT_EQ(Shown(calc), L"0");
    Key('6');
    // Sent as a character, because Key takes virtual key codes and the key that types an asterisk
    // depends on the layout.
    calc.SendMessage(WM_CHAR, '*');
    Key('7');
    Key(VK_RETURN);
    EXPECT_EQ(Shown(calc), L"42");
    calc.DestroyWindow();
}

TEST_F(CalculatorWindowTest, PopupWritesBackToItsEditAndCloses)
{
    CVizoEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 150, 32), Parent(), 101));
    edit.SetWindowText(L"2.5");
    const auto open = [&]() {
        // Starts from 2.5 each time, whatever the edit holds by then. The test does not delete the
        // popup, and once it has closed, checks go through the edit's link and the active popup,
        // not through this pointer.
        auto* pPopup = new CVizoCalculatorPopup(2.5, 0, &edit);
        CRect r;
        edit.GetWindowRect(r);
        EXPECT_TRUE(pPopup->Create(&edit, r.left, r.bottom, nullptr, TRUE));
        // The link is set here by hand; the checks after each closing expect it to be null again.
        edit.m_pCalcPopup = pPopup;
        pPopup->GetCalculator().SetFocus();
        PlatformPumpMessages();
        return pPopup;
    };
    CVizoCalculatorPopup* pPopup = open();
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pPopup);
    // 2.5 * 2 = 5. Return computes the result, writes it to the edit, closes the popup and gives
    // the focus back.
    pPopup->GetCalculator().SendMessage(WM_CHAR, '*');
    Key('2');
    Key(VK_RETURN);
    PlatformPumpMessages();
    EXPECT_EQ(Text(edit.GetSafeHwnd()), L"5");
    EXPECT_EQ(edit.m_pCalcPopup, nullptr);
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());

    // Escape, a click outside, Alt and the context menu close it; nothing is written.
    for (int way = 0; way < 4; ++way) {
        pPopup = open();
        // Changes the display first, so that a wrong write-back would replace the 5 in the edit.
        Key('9');
        if (way == 0)
            Key(VK_ESCAPE);
        else if (way == 1)
            Click(m_parent, 390, 290);
        else if (way == 2)
            Key('X', {VK_MENU});
        else
            pPopup->GetCalculator().SendMessage(WM_CONTEXTMENU, 0, 0);
        // Closing may finish through queued messages, so the queue is emptied before the state is
        // checked.
        PlatformPumpMessages();
        EXPECT_EQ(edit.m_pCalcPopup, nullptr) << way;
        EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr) << way;
        EXPECT_EQ(Text(edit.GetSafeHwnd()), L"5") << way;
    }
    // An error does not write back and keeps the popup open.
    pPopup = open();
    // The popup holds 2.5 at this point, so this divides it by zero.
    pPopup->GetCalculator().SendMessage(WM_CHAR, '/');
    Key('0');
    Key(VK_RETURN);
    PlatformPumpMessages();
    EXPECT_EQ(Shown(pPopup->GetCalculator()), L"Error");
    EXPECT_EQ(edit.m_pCalcPopup, pPopup);
    // A second popup closes the first.
    CVizoCalculatorPopup* pSecond = open();
    PlatformPumpMessages();
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pSecond);
    // The popup was given the edit's address, so it is closed before the edit is destroyed.
    Key(VK_ESCAPE);
    PlatformPumpMessages();
    edit.DestroyWindow();
}

TEST_F(CalculatorWindowTest, PopupMenuBarGridKeysAndCommand)
{
    auto* pPopup = new CVizoPopupMenu;
    CVizoPopupMenuBar& bar = *pPopup->GetMenuBar();
    // Six buttons in three columns make two rows, with indexes 0 to 2 above 3 to 5 and command IDs
    // 501 to 506.
    bar.m_nColumns = 3;
    for (UINT id = 1; id <= 6; ++id) {
        auto* p = new CVizoToolbarButton;
        p->m_nID = 500 + id;
        bar.InsertButton(p);
    }
    ASSERT_TRUE(pPopup->Create(Parent(), 150, 150, nullptr));
    CRect rect;
    pPopup->GetWindowRect(rect);
    // The bar inside the popup's border, and the drawn shadow beside it.
    const int nFrame = 2 * pPopup->GetBorderSize() + pPopup->m_nShadowDepth;
    // Each cell is 23 x 22, so the grid takes 69 x 44 before the frame is added.
    EXPECT_EQ(rect.Size(), CSize(3 * 23 + nFrame, 2 * 22 + nFrame));
    // (51, 27) falls in column 51 / 23 = 2 and row 27 / 22 = 1, which is index 1 * 3 + 2 = 5. The
    // next point, at x = 200, is beyond the 69 pixels of the grid.
    EXPECT_EQ(bar.HitTest(CPoint(23 * 2 + 5, 22 + 5)), 5);
    EXPECT_EQ(bar.HitTest(CPoint(200, 5)), -1);
    bar.SetFocus();
    // With nothing highlighted, Right goes to index 0 and then 1. Down adds a row of three and
    // reaches 4, the button with ID 505.
    Key(VK_RIGHT); // the first button
    Key(VK_RIGHT);
    Key(VK_DOWN);
    EXPECT_EQ(bar.GetHighlighted(), 4);
    // Emptied so that the count below covers what Return causes. The command must arrive exactly
    // once.
    Notes().clear();
    Key(VK_RETURN);
    PlatformPumpMessages();
    int commands = 0;
    for (const NOTE& n : Notes())
        commands += n.msg == WM_COMMAND && LOWORD(n.wParam) == 505;
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
}

TEST_F(CalculatorWindowTest, StatusPromptFollowsTheHotKey)
{
    std::vector<WPARAM> prompts;
    ParentHook() = [&prompts](UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
        if (msg == WM_SETMESSAGESTRING)
            prompts.push_back(wParam);
        // Returning false marks the message as not handled by the hook, which merely records it.
        return false;
    };
    CVizoCalculator calc;
    ASSERT_TRUE(calc.CreateControl(Parent(), CRect(10, 10, 210, 230), 300));
    const auto hover = [&](const wchar_t* key) {
        const CPoint pt = calc.GetButton(calc.FindButton(key))->m_rect.CenterPoint();
        Move(calc.GetSafeHwnd(), pt.x, pt.y);
    };
    // Any key shows the calculator's own prompt; leaving it the idle one.
    hover(L"7");
    hover(L"+");
    Move(m_parent, 390, 290);
    // Moving from one key to another sends the prompt again, so 300, the control's ID, is expected
    // twice.
    EXPECT_EQ(prompts, (std::vector<WPARAM>{300, 300, AFX_IDS_IDLEMESSAGE}));

    prompts.clear();
    // With -1 as the prompt, hovering over a key asks for the idle message instead.
    calc.m_nPromptId = static_cast<UINT>(-1);
    hover(L"7");
    EXPECT_EQ(prompts, std::vector<WPARAM>{AFX_IDS_IDLEMESSAGE});
    calc.DestroyWindow();

    // A plain bar maps the command to its prompt.
    CVizoPopupMenuBar bar;
    ASSERT_TRUE(bar.CreateBar(Parent(), WS_CHILD, CRect(0, 0, 50, 20), 7));
    const struct {
        // 0, -1 and -20 give the idle message, and an ordinary ID such as 501 is its own prompt.
        // For the 0xF0 and 0xF1 rows the last hex digit is dropped and the two before it are added
        // to 0xEF00: 0xF020 gives 0xEF02 and 0xF1EF gives 0xEF1E. 0xFF05 does not follow that
        // pattern and maps to 0xEF1F.
        UINT command;
        WPARAM prompt;
    } cases[] = {{0, AFX_IDS_IDLEMESSAGE},      {static_cast<UINT>(-1), AFX_IDS_IDLEMESSAGE},
                 {static_cast<UINT>(-20), AFX_IDS_IDLEMESSAGE}, {0xF020, 0xEF02},
                 {0xF1EF, 0xEF1E},              {0xFF05, 0xEF1F},
                 {501, 501}};
    for (const auto& c : cases) {
        prompts.clear();
        bar.ShowCommandPrompt(c.command);
        EXPECT_EQ(prompts, std::vector<WPARAM>{c.prompt}) << c.command;
    }
    bar.DestroyWindow();
}

TEST_F(CalculatorWindowTest, PaintsKeysAndDisplayThroughTheTheme)
{
    // The cast gives both list elements one type, without which the loop's initializer list could
    // not be deduced. Null selects the default look.
    for (CRuntimeClass* pClass : {static_cast<CRuntimeClass*>(nullptr), RUNTIME_CLASS(CVizoVisualManagerXP)}) {
        CVizoVisualManager::SetActiveClass(pClass);
        CVizoEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 150, 32), Parent(), 101));
        auto* pPopup = new CVizoCalculatorPopup(1234.5, 0, &edit);
        ASSERT_TRUE(pPopup->Create(&edit, kX + 10, kY + 34, nullptr, TRUE));
        CVizoCalculator& calc = pPopup->GetCalculator();
        calc.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // The display shows its number: dark text at its right end.
        const CRect d = calc.GetDisplayRect();
        // Only the right half is counted, so a number drawn at the left would not pass.
        EXPECT_GT(CountDark(calc.GetSafeHwnd(), CRect(d.CenterPoint().x, d.top, d.right, d.bottom)), 15);
        // Each key has its label.
        const CRect k = calc.GetButton(calc.FindButton(L"7"))->m_rect;
        EXPECT_GT(CountPixels(calc.GetSafeHwnd(), k, [](int r, int g, int b) { return b > 150 && r < 100; }), 5);
        // Pictures are written only if this variable names a folder; otherwise the test leaves no
        // files.
        if (const char* dir = std::getenv("LUMBR_GALLERY_OUT")) {
            pPopup->UpdateWindow();
            CBackBuffer img;
            ASSERT_TRUE(PlatformCaptureScreen(img));
            PlatformWritePng(img, std::string(dir) + (pClass ? "/calculator-xp.png" : "/calculator-default.png"));
        }
        // The popup goes first, since it was created for this edit, and both are gone before the
        // next look is activated.
        pPopup->SendMessage(WM_CLOSE);
        PlatformPumpMessages();
        edit.DestroyWindow();
    }
}

} // namespace
