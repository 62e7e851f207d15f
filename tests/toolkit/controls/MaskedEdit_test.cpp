#include "EditFixture.h"

#include "VizoMaskedEdit.h"

#include <memory>

namespace {

const wchar_t kTemplate[] = L"(___) ___-____";
const wchar_t kMask[] = L" DDD  DDD DDDD";

} // namespace

class MaskedEditTest : public EditTest {
protected:
    CVizoMaskEdit* Make(LPCTSTR mask, LPCTSTR tmpl, TCHAR blank = L' ', LPCTSTR valid = nullptr)
    {
        auto* p = new CVizoMaskEdit;
        m_edits.emplace_back(p);
        p->EnableMask(mask, tmpl, blank, valid);
        EXPECT_TRUE(p->CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                                CRect(10, 10, 250, 34), &m_parent, 21));
        PlatformPumpMessages();
        return p;
    }
    CVizoMaskEdit* MakePhone() { return Make(kMask, kTemplate); }
    static std::wstring Shown(CVizoMaskEdit* p) { return p->GetValueWithLiterals().GetString(); }
    static std::pair<int, int> Sel(CVizoMaskEdit* p)
    {
        int s, e;
        p->GetSel(s, e);
        return {s, e};
    }
    void TearDown() override
    {
        EditTest::TearDown();
        m_edits.clear();
    }
    std::vector<std::unique_ptr<CVizoMaskEdit>> m_edits;
};

TEST_F(MaskedEditTest, TypingFillsTheGroupsAndSkipsTheLiterals)
{
    CVizoMaskEdit* p = MakePhone();
    EXPECT_EQ(WindowText(p->GetSafeHwnd()), L"          "); // the ten input positions
    p->SetFocus();
    PlatformPumpMessages();
    EXPECT_EQ(Sel(p), std::make_pair(1, 4)); // focus selects the first group
    p->SetSel(0, 0);
    NewBeeps();
    Type(L"5");
    EXPECT_EQ(Shown(p), L"(5  )    -    ");
    EXPECT_EQ(Sel(p), std::make_pair(2, 2));
    Type(L"x");
    EXPECT_EQ(NewBeeps(), 1);
    EXPECT_EQ(Shown(p), L"(5  )    -    ");
    Type(L"55");
    EXPECT_EQ(Sel(p), std::make_pair(6, 6)); // the third digit moves past ") "
    Type(L"1234567");
    EXPECT_EQ(Shown(p), L"(555) 123-4567");
    EXPECT_EQ(NewBeeps(), 0);
    Type(L"8"); // no group left
    EXPECT_EQ(NewBeeps(), 1);

    // The text without literals: the ten input characters.
    wchar_t buf[32] = {};
    EXPECT_EQ(p->SendMessage(WM_GETTEXT, 32, reinterpret_cast<LPARAM>(buf)), 10);
    EXPECT_STREQ(buf, L"5551234567");
    EXPECT_EQ(p->SendMessage(WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buf)), 3);
    EXPECT_STREQ(buf, L"555");
    EXPECT_EQ(p->GetWindowTextLength(), 10);
    p->EnableGetMaskedCharsOnly(FALSE);
    EXPECT_EQ(WindowText(p->GetSafeHwnd()), L"(555) 123-4567");
}

TEST_F(MaskedEditTest, BackspaceDeleteAndInsertKeepTheTemplate)
{
    CVizoMaskEdit* p = MakePhone();
    ASSERT_TRUE(p->SetValue(L"(555) 123-4567"));
    p->SetWindowText(L"(555) 123-4567");
    EXPECT_EQ(Shown(p), L"(555) 123-4567");
    p->SetFocus();
    NewBeeps();

    // At the second group's start: back to the end of the first, nothing deleted.
    p->SetSel(6, 6);
    Key(VK_BACK);
    EXPECT_EQ(Sel(p), std::make_pair(4, 4));
    EXPECT_EQ(Shown(p), L"(555) 123-4567");
    // Inside a group the run closes up and ends in a blank.
    p->SetSel(8, 8);
    Key(VK_BACK);
    EXPECT_EQ(Shown(p), L"(555) 13 -4567");
    EXPECT_EQ(Sel(p), std::make_pair(7, 7));
    Key(VK_DELETE);
    EXPECT_EQ(Shown(p), L"(555) 1  -4567");
    // A selection inside a run is removed from it.
    p->SetSel(10, 12);
    Key(VK_DELETE);
    EXPECT_EQ(Shown(p), L"(555) 1  -67  ");
    // Insert changes nothing.
    p->SetSel(2, 2);
    Key(VK_INSERT);
    Type(L"9");
    EXPECT_EQ(Shown(p), L"(595) 1  -67  "); // still overwriting
    EXPECT_EQ(NewBeeps(), 0);

    // Everything selected: Delete blanks the inputs and keeps the literals.
    p->SetSel(0, -1);
    Key(VK_DELETE);
    EXPECT_EQ(Shown(p), L"(   )    -    ");
    EXPECT_EQ(Sel(p), std::make_pair(1, 1));
    EXPECT_EQ(WindowText(p->GetSafeHwnd()), L"          ");
}

TEST_F(MaskedEditTest, ArrowsHomeAndEndStayInTheGroups)
{
    CVizoMaskEdit* p = MakePhone();
    p->SetFocus();
    struct STEP {
        int from;
        UINT key;
        int to;
    } steps[] = {
        {2, VK_RIGHT, 3}, {3, VK_RIGHT, 4}, {4, VK_RIGHT, 6}, {6, VK_LEFT, 4}, {4, VK_LEFT, 3},
        {7, VK_HOME, 6},  {7, VK_END, 9},   {0, VK_HOME, 1},  {13, VK_END, 14},
    };
    for (const STEP& s : steps) {
        p->SetSel(s.from, s.from);
        Key(s.key);
        EXPECT_EQ(Sel(p), std::make_pair(s.to, s.to)) << s.from << " key " << s.key;
    }
    NewBeeps();
    p->SetSel(1, 1);
    Key(VK_LEFT); // no group before the first
    EXPECT_EQ(NewBeeps(), 1);
}

TEST_F(MaskedEditTest, StarMaskTakesAPeriod)
{
    CVizoMaskEdit* p = Make(L"**", L"__");
    p->SetFocus();
    p->SetSel(0, 0);
    NewBeeps();
    Type(L".");
    EXPECT_EQ(Shown(p), L". ");
    EXPECT_EQ(NewBeeps(), 0);
}

TEST_F(MaskedEditTest, ValuesAreCheckedWhereverTheyComeFrom)
{
    CVizoMaskEdit* p = MakePhone();
    struct CASE {
        const wchar_t* text;
        BOOL bWithLiterals;
        BOOL bOk;
        const wchar_t* shown;
    } cases[] = {
        {L"(555) 123-4567", TRUE, TRUE, L"(555) 123-4567"},
        {L"(55a) 123-4567", TRUE, FALSE, L"(555) 123-4567"},  // a letter in a digit group
        {L"[555] 123-4567", TRUE, FALSE, L"(555) 123-4567"},  // a wrong literal
        {L"(555) 123-45678", TRUE, FALSE, L"(555) 123-4567"}, // longer than the template
        {L"987", FALSE, TRUE, L"(987)    -    "},            // without literals: the inputs in order
        {L"98765432101", FALSE, FALSE, L"(987)    -    "},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(p->SetValue(c.text, c.bWithLiterals), c.bOk) << c.text;
        EXPECT_EQ(Shown(p), c.shown) << c.text;
    }
    // WM_SETTEXT refuses what SetValue refuses and leaves the window alone.
    p->SetWindowText(L"(111) 222-3333");
    EXPECT_EQ(Shown(p), L"(111) 222-3333");
    EXPECT_FALSE(p->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"(1x1) 222-3333")));
    EXPECT_EQ(Shown(p), L"(111) 222-3333");
    EXPECT_EQ(p->GetValue(FALSE), L"1112223333");

    // No mask, a set of valid characters: letters beep, digits go in as typed.
    CVizoMaskEdit* q = Make(L"", L"", L' ', L"0123456789");
    q->SetFocus();
    NewBeeps();
    Type(L"1a2");
    EXPECT_EQ(NewBeeps(), 1);
    EXPECT_EQ(WindowText(q->GetSafeHwnd()), L"12");

    // A template without input positions takes no key.
    CVizoMaskEdit* r = Make(L"--", L"--");
    r->SetFocus();
    NewBeeps();
    Key(VK_LEFT);
    Key(VK_DELETE);
    EXPECT_EQ(NewBeeps(), 2);
    EXPECT_EQ(Shown(r), L"--");
}

TEST_F(MaskedEditTest, PastedTextIsCheckedAndARefusalKeepsTheValue)
{
    CVizoMaskEdit* p = MakePhone();
    p->SetWindowText(L"(555) 123-4567");
    p->SetFocus();
    struct CASE {
        const char* name;
        std::wstring clip;
        bool bOk;
        const wchar_t* shown;
    } cases[] = {
        {"digits over the selected group", L"789", true, L"(555) 789-4567"},
        {"a letter into a digit group", L"7a9", false, L"(555) 789-4567"},
        {"ten megabytes", std::wstring(10u << 20, L'7'), false, L"(555) 789-4567"},
        {"embedded NUL: only what precedes it", std::wstring(L"12\0" L"3", 4), false, L"(555) 789-4567"},
        {"line breaks", L"1\r\n2", false, L"(555) 789-4567"},
        {"a lone surrogate", std::wstring(3, static_cast<wchar_t>(0xD801)), false, L"(555) 789-4567"},
    };
    for (const CASE& c : cases) {
        p->SetSel(6, 9);
        PutOnClipboard(c.clip);
        NewBeeps();
        // Ctrl+V, as the keyboard gives it.
        Key('V', {VK_CONTROL});
        EXPECT_EQ(Shown(p), c.shown) << c.name;
        EXPECT_EQ(NewBeeps(), c.bOk ? 0 : 1) << c.name;
        if (!c.bOk) {
            EXPECT_EQ(Sel(p), std::make_pair(6, 9)) << c.name;
        } // the old selection back
    }
}
