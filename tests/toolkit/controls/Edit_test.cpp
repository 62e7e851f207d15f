/*
 * Drives the edit control through injected keys, mouse input and messages, then checks its state
 * getters, the notes the parent recorded and pixels counted in the painted window. Small theme
 * classes replace the active look to give prompts a distinct colour, claim the scroll bars or
 * record the state passed for the button. Most tests make their edits through the fixture, which
 * keeps the C++ objects until the parent window is gone. Input and posted notifications take
 * effect only when messages are pumped, so checks that depend on them come after a pump.
 */
#include "EditFixture.h"

#include "Font.h"
#include "ToolTipCtrl.h"
#include "VizoEdit.h"
#include "VizoEditDropDownList.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManagerXP.h"

#include <memory>

namespace {

// Looks whose prompt colour stands out from any text: green.
constexpr COLORREF kGreenPrompt = RGB(0, 150, 0);
// The theme is chosen by runtime class, not by object, so each look here needs the
// dynamic-creation macros.
class CGreenPromptLook : public CVizoVisualManager {
    DECLARE_DYNCREATE(CGreenPromptLook)
public:
    COLORREF GetEditPromptTextColor() override { return kGreenPrompt; }
};
IMPLEMENT_DYNCREATE(CGreenPromptLook, CVizoVisualManager)
class CGreenPromptLookXP : public CVizoVisualManagerXP {
    DECLARE_DYNCREATE(CGreenPromptLookXP)
public:
    COLORREF GetEditPromptTextColor() override { return kGreenPrompt; }
};
IMPLEMENT_DYNCREATE(CGreenPromptLookXP, CVizoVisualManagerXP)

// A look that draws scroll bars (the built-in ones leave them to the system).
class CBarDrawingLook : public CVizoVisualManager {
    DECLARE_DYNCREATE(CBarDrawingLook)
public:
    BOOL IsOwnerDrawScrollBar() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CBarDrawingLook, CVizoVisualManager)

// Records the states the edit hands the theme for its button.
class CBrowseStateLook : public CVizoVisualManager {
    DECLARE_DYNCREATE(CBrowseStateLook)
public:
    // The look is created from its runtime class and the test holds no pointer to it, hence a
    // static record. It outlives a single paint, so a reader clears it first.
    static std::vector<int>& States()
    {
        static std::vector<int> states;
        return states;
    }
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText) override
    {
        // Noted before the base draws, so the drawing itself stays as usual.
        States().push_back(state);
        return CVizoVisualManager::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    }
};
IMPLEMENT_DYNCREATE(CBrowseStateLook, CVizoVisualManager)

// Counts the button's actions.
class CBrowseCountingEdit : public CVizoEdit {
public:
    int m_nBrowsed = 0;
    void OnBrowse() override
    {
        // Counted first, then the base still runs its own action.
        ++m_nBrowsed;
        CVizoEdit::OnBrowse();
    }
};

// Pixels tinted by one channel (0 red, 1 green, 2 blue) clearly more than
// by the others: glyphs of a pure colour, blended at their edges.
int CountHue(HWND h, int channel)
{
    ::UpdateWindow(h);
    return CountPixels(h, [&](int r, int g, int b) {
        const int c[3] = {r, g, b};
        // The modulo picks the other two channels: for blue (2) they are 0 and 1. Grey scores 0,
        // pure RGB(0, 150, 0) scores 150, and the same green blended half with white, about (127,
        // 202, 127), scores 75 and still counts.
        return c[channel] - std::max(c[(channel + 1) % 3], c[(channel + 2) % 3]) > 50;
    });
}

// Text pixels of the yellow theme colour, blended at the edges.
int CountYellow(HWND h)
{
    ::UpdateWindow(h);
    // With text RGB(250, 250, 0) on RGB(10, 20, 120), a pixel that is three quarters text is about
    // (190, 192, 30) and counts; one that is half text, about (130, 135, 60), does not.
    return CountPixels(h, [](int r, int g, int b) { return r > 160 && g > 160 && b < 100; });
}

} // namespace

class VizoEditTest : public EditTest {
protected:
    // The fixture owns the edit from before its window is created. EXPECT is used because ASSERT
    // cannot return a value, so a failed creation still hands back the object.
    CVizoEdit* MakeEdit(DWORD style, CRect rect, DWORD exStyle = WS_EX_CLIENTEDGE, UINT id = 11)
    {
        auto* p = new CVizoEdit;
        m_edits.emplace_back(p);
        EXPECT_TRUE(p->CreateEx(exStyle, L"Edit", L"", WS_CHILD | WS_VISIBLE | style, rect, &m_parent, id));
        PlatformPumpMessages();
        return p;
    }
    // The base destroys the parent window, and its child edits with it, while their C++ objects
    // still exist. The other order would delete objects whose windows are still alive.
    void TearDown() override
    {
        EditTest::TearDown();
        m_edits.clear();
    }
    std::vector<std::unique_ptr<CVizoEdit>> m_edits;
};

TEST_F(VizoEditTest, PromptShowsInThePromptColourWhileEmptyAndUnfocused)
{
    // Without visual-manager style the prompt takes the disabled-text colour.
    SetColor(COLOR_GRAYTEXT, RGB(0, 0, 220));
    Rebuild();
    // The last case keeps the green look active but turns the style off: blue, channel 2, then
    // shows that the prompt colour did not come from the look.
    struct CASE {
        const char* name;
        CRuntimeClass* look;
        BOOL bVisualManagerStyle;
        int channel;
    } cases[] = {
        {"default look", RUNTIME_CLASS(CGreenPromptLook), TRUE, 1},
        {"Office XP look", RUNTIME_CLASS(CGreenPromptLookXP), TRUE, 1},
        {"no visual-manager style", RUNTIME_CLASS(CGreenPromptLookXP), FALSE, 2},
    };
    for (const CASE& c : cases) {
        CVizoVisualManager::SetActiveClass(c.look);
        CVizoEdit* pEdit = MakeEdit(ES_AUTOHSCROLL, CRect(10, 10, 210, 34));
        pEdit->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, c.bVisualManagerStyle);
        pEdit->SetPrompt(L"Search");
        EXPECT_TRUE(pEdit->IsPromptVisible()) << c.name;
        // The pixel count backs up the getter: the prompt must really be painted, and below it
        // must really be gone.
        EXPECT_GT(CountHue(pEdit->GetSafeHwnd(), c.channel), 10) << c.name;

        pEdit->SetFocus();
        PlatformPumpMessages();
        EXPECT_FALSE(pEdit->IsPromptVisible()) << c.name;
        EXPECT_EQ(CountHue(pEdit->GetSafeHwnd(), c.channel), 0) << c.name;

        // Text hides it too, after the focus has gone.
        Type(L"x");
        // With the focus away, only the text is left to keep the prompt hidden.
        m_parent.SetFocus();
        PlatformPumpMessages();
        EXPECT_FALSE(pEdit->IsPromptVisible()) << c.name;
        EXPECT_EQ(CountHue(pEdit->GetSafeHwnd(), c.channel), 0) << c.name;
        pEdit->SetWindowText(L"");
        PlatformPumpMessages();
        EXPECT_TRUE(pEdit->IsPromptVisible()) << c.name;
        EXPECT_GT(CountHue(pEdit->GetSafeHwnd(), c.channel), 10) << c.name;
        // Gone before the next look is set, as the next case puts its edit in the same place with
        // the same ID.
        pEdit->DestroyWindow();
    }
}

TEST_F(VizoEditTest, TemporaryPromptCoversTextUntilTheNextChange)
{
    CVizoEdit* pEdit = MakeEdit(ES_AUTOHSCROLL, CRect(10, 10, 210, 34));
    pEdit->SetWindowText(L"abc");
    pEdit->SetTemporaryPrompt(L"busy", RGB(200, 0, 0));
    EXPECT_TRUE(pEdit->IsPromptVisible());
    // Red is channel 0. The edit's own text adds nothing to this count, as the check for 0 at the
    // end confirms.
    EXPECT_GT(CountHue(pEdit->GetSafeHwnd(), 0), 5);
    pEdit->SetWindowText(L"abcd"); // EN_CHANGE, reflected by the parent
    PlatformPumpMessages();
    EXPECT_EQ(pEdit->GetTemporaryPrompt(), L"");
    EXPECT_FALSE(pEdit->IsPromptVisible());
    EXPECT_EQ(CountHue(pEdit->GetSafeHwnd(), 0), 0);
}

TEST_F(VizoEditTest, PromptWiderThanTheFieldIsCutAndOfferedAsToolTipOne)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CVizoTooltipManager manager;
    // 80 pixels wide, far too narrow for the sentence; the second edit has 390 for a single word.
    CVizoEdit* pEdit = MakeEdit(ES_AUTOHSCROLL, CRect(10, 10, 90, 34));
    pEdit->SetPrompt(L"Search every address in the whole database");
    pEdit->UpdateWindow();
    EXPECT_TRUE(pEdit->IsPromptTruncated());

    CVizoEdit* pWide = MakeEdit(ES_AUTOHSCROLL, CRect(10, 40, 400, 64));
    pWide->SetPrompt(L"Search");
    pWide->UpdateWindow();
    EXPECT_FALSE(pWide->IsPromptTruncated());
    EXPECT_EQ(pWide->GetToolTip(), nullptr);

    // The checks above need no tooltip window; those below do, so a build without the class skips
    // only these.
    WNDCLASSEXW wc{sizeof(wc)};
    if (!::GetClassInfoExW(nullptr, TOOLTIPS_CLASSW, &wc))
        GTEST_SKIP() << "no tooltip window class in this build";
    CToolTipCtrl* pTip = pEdit->GetToolTip();
    ASSERT_NE(pTip, nullptr);
    TTTOOLINFOW ti{};
    EXPECT_TRUE(pTip->GetToolInfo(ti, pEdit, CVizoEdit::kPromptToolId));
    // The text is asked for when shown: the whole prompt.
    NMTTDISPINFOW info{};
    // Built by hand in the form a tooltip uses to ask for its text, so nothing has to be hovered
    // or shown.
    info.hdr.hwndFrom = pTip->GetSafeHwnd();
    info.hdr.idFrom = CVizoEdit::kPromptToolId;
    info.hdr.code = TTN_NEEDTEXT;
    pEdit->SendMessage(WM_NOTIFY, CVizoEdit::kPromptToolId, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, L"Search every address in the whole database");
}

// Plain arithmetic on a static function, so it needs neither window nor fixture.
TEST(VizoEditInsets, RuleForTheGivenMetrics)
{
    // Height 40 leaves 40 - 4 - 19 = 17, halved to 8 with the odd pixel lost; 41 leaves 18, which
    // gives 9 each. Alignment 8 puts the whole 17 on top. Height 20 leaves -3, which becomes 0.
    struct CASE {
        int align, height, border, text, leading;
        int top, bottom;
    } cases[] = {
        {6, 40, 2, 16, 3, 8, 8},   // (40 - 2 * 2 - (16 + 3)) / 2
        {6, 41, 2, 16, 3, 9, 9},   // an odd remainder is dropped
        {8, 40, 2, 16, 3, 17, 0},  // any other alignment: all of it above
        {0, 40, 2, 16, 3, 0, 0},   // the system's placement
        {6, 20, 2, 16, 3, 0, 0},   // too small: never negative
    };
    for (const CASE& c : cases) {
        // Starting at -1 makes a call that leaves its results unset fail, even where 0 is
        // expected.
        int top = -1, bottom = -1;
        CVizoEdit::CalcVerticalInsets(c.align, c.height, c.border, c.text, c.leading, top, bottom);
        EXPECT_EQ(top, c.top) << c.align << " " << c.height;
        EXPECT_EQ(bottom, c.bottom) << c.align << " " << c.height;
    }
}

TEST_F(VizoEditTest, VerticalAlignmentInsetsTheClientArea)
{
    LOGFONTW lf{};
    // A negative height asks for the character height without internal leading, while tmHeight
    // includes it. The insets are therefore worked out from the measured metrics, not from 14.
    lf.lfHeight = -14;
    wcscpy(lf.lfFaceName, L"Segoe UI");
    HFONT hFont = ::CreateFontIndirectW(&lf);
    HDC dc = ::CreateCompatibleDC(nullptr);
    // The font must be selected to be measured; the old one goes back before the DC is deleted.
    HGDIOBJ old = ::SelectObject(dc, hFont);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    struct CASE {
        int align;
        DWORD style;
        bool bInsets;
    } cases[] = {
        {6, ES_AUTOHSCROLL, true},
        {8, ES_AUTOHSCROLL, true},
        {0, ES_AUTOHSCROLL, false},
        {6, ES_MULTILINE, false}, // single-line edits only
    };
    for (const CASE& c : cases) {
        CVizoEdit* pEdit = MakeEdit(c.style, CRect(10, 10, 160, 50)); // 40 high, client edge 2
        pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
        pEdit->SetVerticalAlignment(c.align);
        int top = 0, bottom = 0;
        // Without insets both expected values stay 0, and the client area must then keep its full
        // height.
        if (c.bInsets)
            CVizoEdit::CalcVerticalInsets(c.align, 40, 2, tm.tmHeight, tm.tmInternalLeading, top, bottom);
        EXPECT_EQ(pEdit->GetTopInset(), top) << c.align;
        EXPECT_EQ(pEdit->GetBottomInset(), bottom) << c.align;
        // Makes sure the comparison above did not pass merely because both sides were 0.
        if (c.bInsets) {
            EXPECT_GT(top, 0) << c.align;
        }
        CRect rc;
        pEdit->GetClientRect(rc);
        // The window's 40 less the client edge of 2 above and below, less the insets.
        EXPECT_EQ(rc.Height(), 40 - 4 - top - bottom) << c.align;
        pEdit->DestroyWindow();
    }
    // Set before the window exists, the alignment is applied at creation.
    auto* pLate = new CVizoEdit;
    m_edits.emplace_back(pLate);
    pLate->SetVerticalAlignment(6);
    ASSERT_TRUE(pLate->CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 160, 50), &m_parent, 12));
    // The font arrives after creation, yet the expected inset below uses its metrics, so the edit
    // has to work the insets out again when the font changes.
    pLate->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    PlatformPumpMessages();
    int top = 0, bottom = 0;
    CVizoEdit::CalcVerticalInsets(6, 40, 2, tm.tmHeight, tm.tmInternalLeading, top, bottom);
    EXPECT_EQ(pLate->GetTopInset(), top);
    pLate->DestroyWindow();
    ::DeleteObject(hFont);
}

TEST_F(VizoEditTest, AfterUpdateTellsTheOwnerChangeThenUpdate)
{
    CVizoEdit* pEdit = MakeEdit(ES_AUTOHSCROLL, CRect(10, 10, 210, 34), WS_EX_CLIENTEDGE, 77);
    // Empties the queue first, so that notes left from creation cannot mix with the two expected
    // ones.
    PlatformPumpMessages();
    m_parent.m_notes.clear();
    pEdit->OnAfterUpdate();
    EXPECT_TRUE(m_parent.m_notes.empty()); // posted, not sent
    PlatformPumpMessages();
    ASSERT_EQ(m_parent.m_notes.size(), 2u);
    // Low word the control's ID, high word the code: 0x300 is EN_CHANGE and 0x400 EN_UPDATE. The
    // system's own edit sends them the other way round while typing, so the order matters here.
    EXPECT_EQ(m_parent.m_notes[0].wParam, MAKEWPARAM(77, 0x300));
    EXPECT_EQ(m_parent.m_notes[1].wParam, MAKEWPARAM(77, 0x400));
    for (const EDIT_NOTE& n : m_parent.m_notes) {
        EXPECT_EQ(n.msg, static_cast<UINT>(WM_COMMAND));
        EXPECT_EQ(reinterpret_cast<HWND>(n.lParam), pEdit->GetSafeHwnd());
    }
}

TEST_F(VizoEditTest, ColourThemeAndBorderColour)
{
    CVizoEdit* pEdit = MakeEdit(ES_AUTOHSCROLL, CRect(10, 10, 210, 34));
    CVizoEditColors colors;
    colors.clrBackground = RGB(10, 20, 120); // dark: the contrast brush is lighter
    colors.clrText = RGB(250, 250, 0);
    colors.clrBorder = RGB(0, 200, 0);
    colors.clrBorderFocused = RGB(200, 0, 200);
    pEdit->SetColorTheme(colors);
    pEdit->SetWindowText(L"Mail");
    const HWND h = pEdit->GetSafeHwnd();
    // The field has 200 * 24 = 4800 pixels, so this only asks for a clear share of background
    // beside the text and frame.
    EXPECT_GT(CountColor(h, RGB(10, 20, 120)), 200);
    EXPECT_GT(CountYellow(h), 5);
    // One-pixel frame of the border colour all round: 2 * (200 + 24) - 4.
    EXPECT_EQ(CountColor(h, RGB(0, 200, 0)), 444);
    pEdit->SetFocus();
    PlatformPumpMessages();
    // The same 444 pixels change colour with the focus, and none of the old frame may remain.
    EXPECT_EQ(CountColor(h, RGB(200, 0, 200)), 444);
    EXPECT_EQ(CountColor(h, RGB(0, 200, 0)), 0);
}

TEST_F(VizoEditTest, SuggestionsOpenUnderTheEditAndAChoiceAsksForNoMore)
{
    // Gives the same two entries whatever was typed, so further typing never changes the
    // suggestions.
    m_parent.m_suggest = [](CStringList& lst) {
        lst.AddTail(L"alpha@example.org");
        lst.AddTail(L"alps@example.org");
    };
    CVizoEdit* pEdit = MakeEdit(ES_AUTOHSCROLL, CRect(10, 10, 210, 34));
    pEdit->SetFocus();
    Type(L"al");
    // One request for each typed character.
    EXPECT_EQ(m_parent.m_nSuggestAsks, 2);
    CVizoEditDropDownList* pList = pEdit->GetDropDownList();
    ASSERT_NE(pList, nullptr);
    ASSERT_TRUE(pList->GetSafeHwnd());
    EXPECT_EQ(pList->GetCount(), 2);
    EXPECT_EQ(pEdit->GetFocus(), pEdit); // the list never takes the focus
    CRect rw, rl;
    pEdit->GetWindowRect(rw);
    pList->GetWindowRect(rl);
    // Both rectangles are in screen coordinates: the list's top left corner meets the edit's
    // bottom left.
    EXPECT_EQ(rl.TopLeft(), CPoint(rw.left, rw.bottom));

    // The same suggestions again keep the open list.
    Type(L"p");
    EXPECT_EQ(pEdit->GetDropDownList(), pList);

    // The list opens with nothing selected: the first Down picks entry 0, the second entry 1.
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(pList->GetCurSel(), 1);
    // Kept before the choice: putting the entry into the field changes its text too, but must not
    // ask again.
    const int asks = m_parent.m_nSuggestAsks;
    Key(VK_RETURN);
    EXPECT_EQ(WindowText(pEdit->GetSafeHwnd()), L"alps@example.org");
    int s = -1, e = -1;
    pEdit->GetSel(s, e);
    EXPECT_EQ(s, 16);
    EXPECT_EQ(e, 16);
    EXPECT_EQ(m_parent.m_nSuggestAsks, asks);
    EXPECT_EQ(pEdit->GetDropDownList(), nullptr);

    // Clearing the text closes a list; leaving the field takes its selection.
    pEdit->SetWindowText(L"");
    Type(L"a");
    ASSERT_NE(pEdit->GetDropDownList(), nullptr);
    Key(VK_DOWN);
    // Empties the field in one change while an entry is selected; the list closes without putting
    // that entry into the field.
    pEdit->SetSel(0, -1);
    Key(VK_BACK);
    EXPECT_EQ(pEdit->GetDropDownList(), nullptr);
    Type(L"a");
    Key(VK_DOWN);
    m_parent.SetFocus();
    PlatformPumpMessages();
    EXPECT_EQ(WindowText(pEdit->GetSafeHwnd()), L"alpha@example.org");
    EXPECT_EQ(pEdit->GetDropDownList(), nullptr);

    // Without an answer no list opens.
    m_parent.m_suggest = nullptr;
    // The field still holds the accepted address, so the new letter does reach a field with text;
    // the request just comes back empty.
    pEdit->SetFocus();
    Type(L"b");
    EXPECT_EQ(pEdit->GetDropDownList(), nullptr);
}

TEST_F(VizoEditTest, PastedTextFromOtherProgramsKeepsTheLimit)
{
    CVizoEdit* pEdit = MakeEdit(ES_AUTOHSCROLL, CRect(10, 10, 210, 34));
    // "keep" takes 4 of the 20 places, so 16 are left for a paste.
    pEdit->SetLimitText(20);
    pEdit->SetWindowText(L"keep");
    pEdit->SetFocus();
    // The text with the NUL is built with its length of 5, as the literal alone would end after
    // "ab". The expected string for the surrogate is split in two because the escape would
    // otherwise take the b as another hex digit.
    struct CASE {
        const char* name;
        std::wstring clip;
        std::wstring expected;
        int beeps;
    } cases[] = {
        {"ten megabytes", std::wstring(10u << 20, L'x'), L"keep" + std::wstring(16, L'x'), 0},
        {"embedded NUL", std::wstring(L"ab\0cd", 5), L"keepab", 0},
        {"line break into one line", L"first\r\nsecond", L"keepfirst", 0},
        {"lone surrogate", std::wstring(L"a") + static_cast<wchar_t>(0xDC00) + L"b", L"keepa\xFFFD" L"b", 0},
    };
    for (const CASE& c : cases) {
        pEdit->SetWindowText(L"keep");
        pEdit->SetSel(4, 4);
        PutOnClipboard(c.clip);
        // Called only to drop the beeps so far. A paste that is cut to fit stays silent; only one
        // with no room at all beeps.
        NewBeeps();
        pEdit->Paste();
        EXPECT_EQ(WindowText(pEdit->GetSafeHwnd()), c.expected) << c.name;
        EXPECT_EQ(NewBeeps(), c.beeps) << c.name;
    }
    // A full field refuses with a beep and keeps its text.
    pEdit->SetWindowText(std::wstring(20, L'z').c_str());
    pEdit->SetSel(20, 20);
    PutOnClipboard(L"more");
    NewBeeps();
    pEdit->Paste();
    EXPECT_EQ(WindowText(pEdit->GetSafeHwnd()), std::wstring(20, L'z'));
    EXPECT_EQ(NewBeeps(), 1);
}

TEST_F(VizoEditTest, ButtonStripHoverPressAndRelease)
{
    auto edit = std::make_unique<CBrowseCountingEdit>();
    // Switched on before the window exists, so the button must already be in place after creation.
    edit->EnableBrowseButton();
    ASSERT_TRUE(edit->CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 160, 34), &m_parent, 11));
    PlatformPumpMessages();
    const CRect button = edit->GetButtonRect();
    ASSERT_FALSE(button.IsRectEmpty());
    // The y of the second point is taken while both are still in client coordinates; only then are
    // they converted to the screen for the mouse.
    CPoint on = button.CenterPoint(), off(5, on.y);
    edit->ClientToScreen(&on);
    edit->ClientToScreen(&off);
    // 60 pixels below the button's centre, well outside an edit that is 24 high.
    const CPoint away(on.x, on.y + 60);
    auto move = [](CPoint p) {
        PlatformTestMouseMove(p.x, p.y);
        PlatformPumpMessages();
    };
    auto button_ = [](CPoint p, bool down) {
        PlatformTestMouseButton(BackendButton::Left, down, p.x, p.y);
        PlatformPumpMessages();
    };
    // Over the button the hit test answers with the border, not the client area: the strip belongs
    // to the window's frame. The message carries screen coordinates.
    EXPECT_EQ(edit->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(on.x, on.y)), HTBORDER);
    EXPECT_NE(edit->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(off.x, off.y)), HTBORDER);

    // Hovering takes the capture; leaving gives it back.
    move(on);
    EXPECT_TRUE(edit->IsButtonHot());
    EXPECT_EQ(::GetCapture(), edit->m_hWnd);
    move(off);
    EXPECT_FALSE(edit->IsButtonHot());
    EXPECT_EQ(::GetCapture(), nullptr);

    // A press follows the pointer on and off; release over the button acts once.
    move(on);
    button_(on, true);
    EXPECT_TRUE(edit->IsButtonPressed());
    EXPECT_EQ(::GetFocus(), edit->m_hWnd);
    move(away);
    EXPECT_FALSE(edit->IsButtonPressed());
    // Unlike a mere hover, a press keeps the capture when the pointer leaves, or the release
    // elsewhere would not reach the edit.
    EXPECT_EQ(::GetCapture(), edit->m_hWnd);
    move(on);
    EXPECT_TRUE(edit->IsButtonPressed());
    button_(on, false);
    EXPECT_EQ(edit->m_nBrowsed, 1);
    EXPECT_FALSE(edit->IsButtonPressed());
    // The release ends the hover as well, though the pointer has not moved; the next move over the
    // button starts it again.
    EXPECT_FALSE(edit->IsButtonHot());
    EXPECT_EQ(::GetCapture(), nullptr);

    // Released off the button: no action.
    move(off);
    move(on);
    button_(on, true);
    move(away);
    button_(away, false);
    EXPECT_EQ(edit->m_nBrowsed, 1);
    EXPECT_EQ(::GetCapture(), nullptr);

    // Cancel mode in the middle of a press drops it.
    move(on);
    button_(on, true);
    edit->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(edit->IsButtonPressed());
    EXPECT_EQ(::GetCapture(), nullptr);
    // The real release still arrives after the cancel and must not count as a click, so the total
    // stays 1.
    button_(on, false);
    EXPECT_EQ(edit->m_nBrowsed, 1);

    // A disabled button takes neither hover nor press.
    move(away);
    edit->EnableWindow(FALSE);
    move(on);
    EXPECT_FALSE(edit->IsButtonHot());
    EXPECT_EQ(::GetCapture(), nullptr);
    edit->DestroyWindow();
}

TEST_F(VizoEditTest, ButtonStatesReachTheThemeAsPressedHotOrNeither)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CBrowseStateLook));
    CVizoEdit* edit = MakeEdit(0, CRect(10, 10, 160, 34));
    edit->EnableBrowseButton();
    CPoint on = edit->GetButtonRect().CenterPoint();
    edit->ClientToScreen(&on);
    // Forces a repaint of the frame and returns the last state the theme was given, or -1 if it
    // was not asked at all, which would match none of the expected values.
    auto painted = [&] {
        CBrowseStateLook::States().clear();
        edit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        return CBrowseStateLook::States().empty() ? -1 : CBrowseStateLook::States().back();
    };
    EXPECT_EQ(painted(), 0);
    PlatformTestMouseMove(on.x, on.y);
    PlatformPumpMessages();
    EXPECT_EQ(painted(), 2) << "hot";
    PlatformTestMouseButton(BackendButton::Left, true, on.x, on.y);
    PlatformPumpMessages();
    // The pointer is still over the button, so pressed wins over hot.
    EXPECT_EQ(painted(), 1) << "pressed";
    PlatformTestMouseButton(BackendButton::Left, false, on.x, on.y);
    PlatformPumpMessages();
    edit->EnableWindow(FALSE);
    // The pointer has not left the button, so only the disabling can account for the 0.
    EXPECT_EQ(painted(), 0) << "a disabled button is neither pressed nor hot";
}

TEST_F(VizoEditTest, MultiLineEditDrawsItsScrollBarsThroughTheTheme)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CBarDrawingLook));
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYVSCROLL);
    auto make = [&](DWORD style) {
        auto* p = new CVizoEdit;
        m_edits.emplace_back(p);
        // Set before creation, so the window is built with the style already on. MakeEdit creates
        // the window first and so does not fit here.
        p->m_bVisualManagerStyle = TRUE;
        EXPECT_TRUE(p->CreateEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | style, CRect(10, 10, 160, 130),
                                &m_parent, 11));
        PlatformPumpMessages();
        return p;
    };
    CVizoEdit* multi = make(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL);
    EXPECT_TRUE(multi->IsInternalScrollBarThemed());
    CString text;
    // 40 lines are far more than a field 120 pixels high can show, so there is something to
    // scroll.
    for (int i = 0; i < 40; ++i)
        text += L"line\r\n";
    multi->SetWindowText(text);
    multi->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    PlatformPumpMessages();
    // The bar's room is the wrapper's, and the theme drew it: the default
    // look frames the arrow buttons in the bar shadow colour.
    CRect client;
    multi->GetClientRect(client);
    // The window's 150 less a border of 1 on each side and the bar.
    EXPECT_EQ(client.Width(), 150 - 2 - cx);
    EXPECT_EQ(multi->m_dwScrollStyles, static_cast<DWORD>(WS_VSCROLL));
    // In window coordinates, inside the border: with a bar 17 wide it would run from 132 to 149
    // across and from 1 to 119 down.
    EXPECT_EQ(multi->m_VertBar.m_rectBar, CRect(150 - 1 - cx, 1, 149, 119));
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(multi->m_hWnd, img));
    // The bar's top left pixel, where the frame of the upper arrow button begins.
    const DWORD p = img.Row(1)[150 - 1 - cx];
    // The picture keeps red in bits 16 to 23, while a COLORREF has it in the lowest byte, so the
    // channels are taken apart and put together again.
    EXPECT_EQ(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF), VIZOGetGlobalData().m_clrBarShadow);

    // A click on the lower arrow scrolls the text by a line.
    multi->SendMessage(EM_SETSEL, 0, 0);
    multi->SendMessage(EM_SCROLLCARET);
    ASSERT_EQ(multi->GetFirstVisibleLine(), 0);
    CRect w;
    multi->GetWindowRect(w);
    // The middle of the lower arrow: half a bar in from the right border and half an arrow up from
    // the bottom one, in screen coordinates.
    const CPoint arrow(w.left + 150 - 1 - cx / 2, w.top + 119 - cy / 2);
    PlatformTestMouseMove(arrow.x, arrow.y);
    PlatformTestMouseButton(BackendButton::Left, true, arrow.x, arrow.y);
    PlatformPumpMessages();
    PlatformTestMouseButton(BackendButton::Left, false, arrow.x, arrow.y);
    PlatformPumpMessages();
    EXPECT_EQ(multi->GetFirstVisibleLine(), 1);

    // Single-line edits and edits outside the visual-manager style keep the system's bars.
    CVizoEdit* single = make(ES_AUTOHSCROLL);
    EXPECT_FALSE(single->IsInternalScrollBarThemed());
    // The flag is read at the time of the call: the window created with themed bars reports none
    // as soon as it is cleared.
    multi->m_bVisualManagerStyle = FALSE;
    EXPECT_FALSE(multi->IsInternalScrollBarThemed());
}
