// The edit's button modes under injected input: the calculator button with
// its character filter and popup, and search mode's search and clear glyphs.
#include "gallery/RangeControlsFixture.h"

#include "VizoCalculator.h"
#include "VizoEdit.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"
#include "WinKeys.h"
#include "WindowPixels.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class EditButtonTest : public RangeControlsTest {
protected:
    void TearDown() override
    {
        if (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu())
            p->SendMessage(WM_CLOSE);
        PlatformPumpMessages();
        RangeControlsTest::TearDown();
    }
    void Create(CVizoEdit& edit, DWORD style = 0)
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | style, CRect(10, 10, 170, 34), Parent(), 101));
        PlatformPumpMessages();
        edit.SetFocus();
    }
    static void ClickButton(CVizoEdit& edit)
    {
        const CPoint pt = edit.GetButtonRect().CenterPoint();
        Click(edit.GetSafeHwnd(), pt.x, pt.y);
    }
    // The button in window coordinates, repainted first.
    static CRect ButtonInWindow(CVizoEdit& edit)
    {
        edit.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        CRect rectBtn = edit.GetButtonRect();
        CRect rectWnd;
        edit.GetWindowRect(rectWnd);
        CPoint origin(0, 0);
        edit.ClientToScreen(&origin);
        rectBtn.OffsetRect(origin.x - rectWnd.left, origin.y - rectWnd.top);
        return rectBtn;
    }
    static int CountColor(CVizoEdit& edit, COLORREF clr, int tolerance = 0)
    {
        return CountPixels(edit.GetSafeHwnd(), ButtonInWindow(edit), [&](int r, int g, int b) {
            return std::abs(r - GetRValue(clr)) <= tolerance && std::abs(g - GetGValue(clr)) <= tolerance &&
                   std::abs(b - GetBValue(clr)) <= tolerance;
        });
    }
    // Types characters, '-' ',' '.' included.
    static void TypeChars(const std::wstring& s)
    {
        for (wchar_t c : s) {
            if (c == L'-')
                Key(VK_OEM_MINUS);
            else if (c == L',')
                Key(VK_OEM_COMMA);
            else
                Type(std::wstring(1, c));
        }
    }
};

TEST_F(EditButtonTest, CalculatorModeFiltersCharacters)
{
    CVizoEdit edit;
    Create(edit);
    edit.EnableCalculatorButton();
    EXPECT_EQ(edit.GetMode(), 2);
    EXPECT_EQ(edit.GetButtonGlyph(), CVizoEdit::GlyphCalculator);
    struct Step {
        const wchar_t* keys;
        bool home; // caret to the start first
        bool all;  // everything selected first
        const wchar_t* text;
    } steps[] = {
        {L"1a.5.,-x", false, false, L"1.5"}, // letters, a second separator and a late '-' are swallowed
        {L"-", true, false, L"-1.5"},        // '-' first
        {L"-", true, false, L"-1.5"},        // but only once
        {L"-", false, true, L"-"},           // over the whole text
        {L"2,5", false, false, L"-2,5"},
    };
    for (const Step& s : steps) {
        if (s.home)
            Key(VK_HOME);
        if (s.all)
            edit.SetSel(0, -1);
        TypeChars(s.keys);
        EXPECT_EQ(Text(edit.GetSafeHwnd()), s.text) << s.keys;
    }
    // Alt+Down opens the calculator with the value, ',' read as '.'.
    Key(VK_DOWN, {VK_MENU});
    ASSERT_NE(edit.m_pCalcPopup, nullptr);
    CVizoCalculator& calc = edit.m_pCalcPopup->GetCalculator();
    EXPECT_EQ(calc.GetValue(), -2.5);
    calc.SendMessage(WM_CHAR, '*');
    Key('4');
    Key(VK_RETURN);
    PlatformPumpMessages();
    EXPECT_EQ(Text(edit.GetSafeHwnd()), L"-10");
    EXPECT_EQ(edit.m_pCalcPopup, nullptr);
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    // The button opens it too; a text that is no number opens it with 0.
    edit.SetWindowText(L"abc");
    ClickButton(edit);
    ASSERT_NE(edit.m_pCalcPopup, nullptr);
    EXPECT_EQ(edit.m_pCalcPopup->GetCalculator().GetValue(), 0.0);
    edit.DestroyWindow();
    PlatformPumpMessages();
}

TEST_F(EditButtonTest, SearchModeSwapsGlyphsAndClears)
{
    CVizoEdit edit;
    Create(edit);
    edit.EnableSearchMode(TRUE, L"Search");
    EXPECT_EQ(edit.GetButtonGlyph(), CVizoEdit::GlyphSearch);
    CRect rectBtn = edit.GetButtonRect();
    CRect rectWnd;
    edit.GetWindowRect(rectWnd);
    CPoint origin(0, 0);
    edit.ClientToScreen(&origin);
    rectBtn.OffsetRect(origin.x - rectWnd.left, origin.y - rectWnd.top); // window coordinates
    const std::vector<DWORD> before = WindowPixels(edit.GetSafeHwnd());

    // The first character swaps the search glyph for the clear glyph.
    Type(L"a");
    EXPECT_EQ(edit.GetButtonGlyph(), CVizoEdit::GlyphClear);
    edit.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    const std::vector<DWORD> after = WindowPixels(edit.GetSafeHwnd());
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(edit.GetSafeHwnd(), img));
    int changed = 0;
    for (int y = rectBtn.top; y < rectBtn.bottom; ++y)
        for (int x = rectBtn.left; x < rectBtn.right; ++x)
            changed += before[static_cast<size_t>(y * img.Width() + x)] != after[static_cast<size_t>(y * img.Width() + x)];
    EXPECT_GT(changed, 10);

    // A click on it empties the field; Alt+Down does the same.
    ClickButton(edit);
    EXPECT_EQ(Text(edit.GetSafeHwnd()), L"");
    EXPECT_EQ(edit.GetButtonGlyph(), CVizoEdit::GlyphSearch);
    Type(L"bc");
    Key(VK_DOWN, {VK_MENU});
    EXPECT_EQ(Text(edit.GetSafeHwnd()), L"");
    // Empty: a click on the search glyph changes nothing.
    ClickButton(edit);
    EXPECT_EQ(Text(edit.GetSafeHwnd()), L"");
    edit.DestroyWindow();
}

TEST_F(EditButtonTest, DisabledOrReadOnlyButtonDoesNothing)
{
    for (int way = 0; way < 2; ++way) {
        CVizoEdit edit;
        Create(edit, way == 1 ? ES_READONLY : 0);
        edit.EnableSearchMode(TRUE, L"Search");
        edit.SetWindowText(L"keep");
        if (way == 0)
            edit.EnableWindow(FALSE);
        else
            edit.m_bReadOnlyDisablesButton = TRUE;
        ClickButton(edit);
        EXPECT_EQ(Text(edit.GetSafeHwnd()), L"keep") << way;
        EXPECT_FALSE(edit.IsButtonPressed());
        edit.DestroyWindow();
    }
}

TEST_F(EditButtonTest, CalculatorButtonShowsTheGlyphFromTheStrip)
{
    CVizoEdit edit;
    Create(edit);
    edit.EnableCalculatorButton();
    ASSERT_EQ(edit.GetButtonImages().GetCount(), 4);
    // The calculator glyph's black outline and keys, and never its magenta ground.
    const int black = CountColor(edit, RGB(0, 0, 0));
    EXPECT_GT(black, 30);
    EXPECT_EQ(CountColor(edit, RGB(255, 0, 255)), 0);
    // Disabled: greyed, so nothing black is left.
    edit.EnableWindow(FALSE);
    EXPECT_EQ(CountColor(edit, RGB(0, 0, 0)), 0);
    EXPECT_EQ(CountColor(edit, RGB(255, 0, 255)), 0);
    edit.DestroyWindow();
}

TEST_F(EditButtonTest, SearchAndClearGlyphsComeFromTheirImages)
{
    const COLORREF clrCross = RGB(0x52, 0x6F, 0x99);
    const COLORREF clrMagnifier = RGB(0x6D, 0x6D, 0x6D);
    CVizoEdit edit;
    Create(edit);
    edit.EnableSearchMode(TRUE, L"Search");
    EXPECT_EQ(edit.GetSearchImages().GetCount(), 1);
    EXPECT_EQ(edit.GetClearImages().GetCount(), 1);
    // Empty: the magnifier on the field's own background, no button face.
    EXPECT_GT(CountColor(edit, clrMagnifier, 2), 10);
    EXPECT_EQ(CountColor(edit, clrCross), 0);
    EXPECT_EQ(CountColor(edit, ::GetSysColor(COLOR_BTNFACE)), 0);
    // Text: the cross in its own colour on the theme's button.
    Type(L"a");
    EXPECT_GT(CountColor(edit, clrCross, 2), 8);
    EXPECT_EQ(CountColor(edit, clrMagnifier, 2), 0);

    // Themed images in visual-manager style: the cross takes the glyph
    // colours, the hot one while the pointer is over it.
    edit.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE);
    edit.EnableThemedButtonImages(TRUE);
    COLORREF clrNormal = 0, clrHot = 0, clrText = 0;
    edit.GetButtonGlyphColors(clrNormal, clrHot, clrText);
    ASSERT_NE(clrNormal, clrHot);
    EXPECT_EQ(CountColor(edit, clrCross, 2), 0);
    EXPECT_GT(CountColor(edit, clrNormal, 2), 8);
    CRect rectScreen = edit.GetButtonRect();
    edit.ClientToScreen(rectScreen);
    PlatformTestMouseMove(rectScreen.CenterPoint().x, rectScreen.CenterPoint().y);
    PlatformPumpMessages();
    ASSERT_TRUE(edit.IsButtonHot());
    EXPECT_GT(CountColor(edit, clrHot, 2), 8);
    EXPECT_EQ(CountColor(edit, clrNormal, 2), 0);
    PlatformTestMouseMove(1900, 1070);
    PlatformPumpMessages();
    edit.DestroyWindow();
}

TEST_F(EditButtonTest, LabelShowsWhenTheModeHasNoImages)
{
    // The browse button has a label and no glyph; leaving calculator mode
    // for it drops the calculator's images.
    CVizoEdit edit;
    Create(edit);
    edit.EnableCalculatorButton();
    edit.EnableBrowseButton(TRUE, L"...");
    EXPECT_EQ(edit.GetButtonImages().GetCount(), 0);
    EXPECT_GT(CountColor(edit, RGB(0, 0, 0), 100), 0); // the dots
    EXPECT_LT(CountColor(edit, RGB(0, 0, 0), 100), 20);
    edit.DestroyWindow();
}

TEST_F(EditButtonTest, DefaultBrowseImageOffShowsTheLabelAndOnBringsTheGlyphBack)
{
    CVizoEdit edit;
    Create(edit);
    // No button mode: nothing to load.
    edit.SetDefaultBrowseImage(TRUE);
    EXPECT_EQ(edit.GetButtonImages().GetCount(), 0);

    edit.EnableBrowseButton(TRUE, L"...");
    const int dots = CountColor(edit, RGB(0, 0, 0), 100);
    ASSERT_GT(dots, 0);
    edit.SetDefaultBrowseImage(TRUE);
    EXPECT_EQ(edit.GetButtonImages().GetCount(), 4);
    EXPECT_GT(CountColor(edit, RGB(0, 0, 0)), dots); // the page glyph's outline, not the dots
    edit.SetDefaultBrowseImage(FALSE);
    EXPECT_EQ(edit.GetButtonImages().GetCount(), 0);
    EXPECT_EQ(CountColor(edit, RGB(0, 0, 0), 100), dots);

    // The calculator glyph comes back as the calculator's.
    edit.EnableCalculatorButton();
    edit.SetDefaultBrowseImage(FALSE);
    EXPECT_EQ(CountColor(edit, RGB(0, 0, 0)), 0);
    edit.SetDefaultBrowseImage(TRUE);
    EXPECT_GT(CountColor(edit, RGB(0, 0, 0)), 30);
    edit.DestroyWindow();
}

} // namespace
