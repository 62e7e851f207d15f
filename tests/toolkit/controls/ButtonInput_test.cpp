// The themed button's kinds, check states, mouse, keyboard, radio groups
// and messages, driven through injected input on the headless back end.
#include "ButtonTestFixture.h"

#include "VizoButton.h"

#include <memory>

namespace {

// Each test makes real child buttons on the fixture's parent window, drives them with injected
// mouse, key and window messages, and then reads back their state and the commands the parent
// recorded. Make creates a button and pumps the queue, so a test starts from a settled window. Two
// subclasses hook DoDrawItem to count paints or keep the last state drawn, and still pass the
// drawing on. Commands pile up over a test, so counts are running totals unless the list is
// cleared. Time moves when a test advances the platform clock, which drives repeats and separates
// presses.
class CCountingButton : public CVizoButton {
public:
    int paints = 0;
    void DoDrawItem(CDC* pDC, CRect rect, UINT state) override
    {
        ++paints;
        CVizoButton::DoDrawItem(pDC, rect, state);
    }
};

// Keeps the state of its last paint.
class CStateRecordingButton : public CVizoButton {
public:
    // Starts without any flags, so a check for a set flag can't pass before the first paint.
    UINT lastState = 0;
    void DoDrawItem(CDC* pDC, CRect rect, UINT state) override
    {
        lastState = state;
        CVizoButton::DoDrawItem(pDC, rect, state);
    }
};

class ButtonInputTest : public ButtonTest {
protected:
    // The caller owns the button, which goes away with the unique_ptr at the end of its scope. A
    // failed Create is recorded by EXPECT_TRUE, but the test goes on.
    template <class T = CVizoButton>
    std::unique_ptr<T> Make(LPCTSTR text, DWORD style, int x, int y, int id, int cx = 80, int cy = 24)
    {
        auto p = std::make_unique<T>();
        EXPECT_TRUE(p->Create(text, WS_CHILD | WS_VISIBLE | style, CRect(x, y, x + cx, y + cy), &m_parent, id));
        Pump();
        return p;
    }
};

TEST_F(ButtonInputTest, AutoCheckKindsFollowClicks)
{
    auto three = Make(L"Three", BS_AUTO3STATE, 10, 10, 101);
    auto box = Make(L"Box", BS_AUTOCHECKBOX, 10, 40, 102);
    auto manual = Make(L"Manual", BS_CHECKBOX, 10, 70, 103);
    std::vector<LRESULT> states;
    // Starting unchecked, three clicks go through the whole cycle and end where they began: 1, 2,
    // 0.
    for (int i = 0; i < 3; ++i) {
        Click(three->m_hWnd);
        states.push_back(three->SendMessage(BM_GETCHECK));
    }
    EXPECT_EQ(states, (std::vector<LRESULT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));
    EXPECT_EQ(m_parent.Count(three->m_hWnd), 3);

    Click(box->m_hWnd);
    EXPECT_EQ(box->SendMessage(BM_GETCHECK), BST_CHECKED);
    Click(box->m_hWnd);
    EXPECT_EQ(box->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    // A box that is not automatic only reports the click.
    Click(manual->m_hWnd);
    EXPECT_EQ(manual->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(m_parent.Count(manual->m_hWnd), 1);

    // Space on a focused automatic box toggles it and reports at once.
    box->SetFocus();
    Key(VK_SPACE);
    EXPECT_EQ(box->SendMessage(BM_GETCHECK), BST_CHECKED);
    // The two clicks above are still in the list, so Space makes the third command.
    EXPECT_EQ(m_parent.Count(box->m_hWnd), 3);
}

TEST_F(ButtonInputTest, SetCheckOnlyWhereAKindHasAState)
{
    auto push = Make<CCountingButton>(L"Push", BS_PUSHBUTTON, 10, 10, 101);
    auto box = Make<CCountingButton>(L"Box", BS_AUTOCHECKBOX, 10, 40, 102);
    auto three = Make(L"Three", BS_3STATE, 10, 70, 103);

    // Taken after Make has pumped, so the first paint is already in the number.
    const int pushPaints = push->paints;
    push->SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(push->SendMessage(BM_GETCHECK), 0);
    EXPECT_FALSE(push->IsChecked());
    EXPECT_EQ(push->paints, pushPaints) << "a push button repainted for BM_SETCHECK";

    box->SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(box->SendMessage(BM_GETCHECK), BST_CHECKED);
    // The first BM_SETCHECK really changed the box, so the count is taken after it; only the
    // second, equal one must leave it alone.
    const int boxPaints = box->paints;
    box->SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(box->paints, boxPaints) << "an unchanged check repainted";

    // Values above 2 end as indeterminate: 7 reads back as 2. The last two cases show that the
    // state can be brought down again.
    struct Case {
        WPARAM set;
        LRESULT get;
    } cases[] = {{2, BST_INDETERMINATE}, {7, BST_INDETERMINATE}, {1, BST_CHECKED}, {0, BST_UNCHECKED}};
    for (const Case& c : cases) {
        three->SendMessage(BM_SETCHECK, c.set);
        EXPECT_EQ(three->SendMessage(BM_GETCHECK), c.get) << "set " << c.set;
    }
}

TEST_F(ButtonInputTest, EnterOnAFocusedPushButtonCommandsItEvenBesideTheDefault)
{
    auto def = Make(L"OK", BS_DEFPUSHBUTTON, 10, 10, IDOK);
    auto other = Make(L"Other", BS_PUSHBUTTON, 10, 40, 120);
    auto box = Make(L"Box", BS_AUTOCHECKBOX, 10, 70, 121);
    EXPECT_TRUE(def->IsDefaultButtonActive(FALSE));
    other->SetFocus();
    Pump();
    // The default look moves to the focused push button.
    EXPECT_FALSE(def->IsDefaultButtonActive(TRUE));
    // Cleared so that only what Enter itself causes is counted. The single command must carry 120,
    // not IDOK.
    m_parent.commands.clear();
    Key(VK_RETURN);
    ASSERT_EQ(m_parent.commands.size(), 1u);
    EXPECT_EQ(m_parent.commands[0].id, 120);
    EXPECT_EQ(m_parent.commands[0].from, other->m_hWnd);
    // A check box does not take Enter.
    box->SetFocus();
    Pump();
    EXPECT_TRUE(def->IsDefaultButtonActive(TRUE));
    m_parent.commands.clear();
    Key(VK_RETURN);
    EXPECT_EQ(m_parent.Count(box->m_hWnd), 0);
}

TEST_F(ButtonInputTest, ArrowKeysSkipHiddenAndDisabledRadios)
{
    // WS_GROUP on the first radio opens the group and on the button named After closes it, so the
    // arrows move among these four.
    auto r1 = Make(L"One", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 10, 201);
    auto r2 = Make(L"Two", BS_AUTORADIOBUTTON, 10, 40, 202);
    auto r3 = Make(L"Three", BS_AUTORADIOBUTTON, 10, 70, 203);
    auto r4 = Make(L"Four", BS_AUTORADIOBUTTON, 10, 100, 204);
    auto after = Make(L"After", BS_PUSHBUTTON | WS_GROUP, 10, 130, 205);
    // With 202 disabled and 203 hidden, the next usable radio after 201 is 204.
    r2->EnableWindow(FALSE);
    r3->ShowWindow(SW_HIDE);
    r1->SendMessage(BM_SETCHECK, 1);
    r1->SetFocus();
    Pump();
    m_parent.commands.clear();

    Key(VK_DOWN);
    EXPECT_EQ(r4->SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(r1->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(::GetFocus(), r4->m_hWnd);
    EXPECT_EQ(m_parent.Count(r4->m_hWnd), 1);
    // Check states are never negative, so a sum of 0 means both are unchecked.
    EXPECT_EQ(r2->SendMessage(BM_GETCHECK) + r3->SendMessage(BM_GETCHECK), 0);

    Key(VK_UP); // back over the disabled and the hidden one
    EXPECT_EQ(r1->SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(::GetFocus(), r1->m_hWnd);

    // With no other usable radio the arrows change nothing.
    r4->EnableWindow(FALSE);
    // Emptied again so that a command from this last arrow key would show.
    m_parent.commands.clear();
    Key(VK_DOWN);
    EXPECT_EQ(r1->SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_TRUE(m_parent.commands.empty());
}

TEST_F(ButtonInputTest, ClickingARadioUnchecksItsGroupOnly)
{
    // A and B form one group; WS_GROUP on C starts another. A and C are both checked first, so the
    // click on B must clear one and leave the other.
    auto a = Make(L"A", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 10, 301);
    auto b = Make(L"B", BS_AUTORADIOBUTTON, 10, 40, 302);
    auto c = Make(L"C", BS_AUTORADIOBUTTON | WS_GROUP, 10, 70, 303);
    a->SendMessage(BM_SETCHECK, 1);
    c->SendMessage(BM_SETCHECK, 1);
    Click(b->m_hWnd);
    EXPECT_EQ(b->SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(a->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(c->SendMessage(BM_GETCHECK), BST_CHECKED);
    // The checked radio is the group's tab stop.
    EXPECT_TRUE(b->GetStyle() & WS_TABSTOP);
    EXPECT_FALSE(a->GetStyle() & WS_TABSTOP);
}

TEST_F(ButtonInputTest, DoubleClickCountsAsAnExtraClick)
{
    auto asClick = Make(L"Twice", BS_PUSHBUTTON, 10, 10, 401);
    auto plain = Make(L"Once", BS_PUSHBUTTON, 10, 40, 402);
    // With this field off, a double click gives its two ordinary clicks. The other button keeps
    // the initial setting and reports a third.
    plain->m_bWasDblClk = FALSE;
    DoubleClick(asClick->m_hWnd);
    DoubleClick(plain->m_hWnd);
    EXPECT_EQ(m_parent.Count(plain->m_hWnd), 2);
    EXPECT_EQ(m_parent.Count(asClick->m_hWnd), 3);
}

TEST_F(ButtonInputTest, ReleasingOutsideDoesNotClickAndAutoRepeatFollowsThePress)
{
    auto b = Make(L"Repeat", BS_PUSHBUTTON, 10, 10, 501);
    b->SetAutoRepeatMode(50);
    Down(b->m_hWnd, 5, 5);
    EXPECT_TRUE(b->IsPressed());
    // Each step moves the clock by exactly one 50 ms period and handles it before the next, giving
    // one command per step.
    for (int i = 0; i < 3; ++i) {
        PlatformAdvanceClock(50);
        Pump();
    }
    const int repeats = m_parent.Count(b->m_hWnd);
    EXPECT_EQ(repeats, 3);
    // Out of the button while held: no longer pushed, no repeats, no click.
    Move(b->m_hWnd, 200, 5);
    EXPECT_FALSE(b->IsPressed());
    // 200 ms would be four more repeats if the button still counted as pushed.
    PlatformAdvanceClock(200);
    Pump();
    Up(b->m_hWnd, 200, 5);
    EXPECT_EQ(m_parent.Count(b->m_hWnd), repeats);
    // The release has to give the capture back even though it came outside and caused no click.
    EXPECT_EQ(::GetCapture(), nullptr);

    b->m_bResponseOnButtonDown = TRUE;
    // The last press at this same point was 350 ms ago; the long gap keeps the next one from
    // passing for a double click.
    PlatformAdvanceClock(2000);
    Down(b->m_hWnd, 5, 5);
    // Checked before the release, so the command must come from the press alone.
    EXPECT_EQ(m_parent.Count(b->m_hWnd), repeats + 1);
    Up(b->m_hWnd, 5, 5);
}

TEST_F(ButtonInputTest, AttachingAnExistingButtonKeepsItsKindCheckAndNote)
{
    // Creates a plain Win32 button without a CVizoButton behind it. For a child window the menu
    // argument carries the control ID.
    auto raw = [&](LPCWSTR text, DWORD style, int y, int id) {
        return ::CreateWindowExW(0, L"Button", text, WS_CHILD | WS_VISIBLE | style, 10, y, 200, 40, m_parent.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    };
    // The check state and the note are set before the buttons are attached, so attaching has to
    // read them from the existing windows.
    HWND hThree = raw(L"Three", BS_AUTO3STATE, 10, 801);
    HWND hLink = raw(L"Link", BS_DEFCOMMANDLINK | BS_MULTILINE, 60, 802);
    ::SendMessageW(hThree, BM_SETCHECK, BST_INDETERMINATE, 0);
    ::SendMessageW(hLink, BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(L"Kept"));

    CVizoButton three, link;
    ASSERT_TRUE(three.SubclassWindow(hThree));
    ASSERT_TRUE(link.SubclassWindow(hLink));
    EXPECT_EQ(three.SendMessage(BM_GETCHECK), BST_INDETERMINATE);
    EXPECT_TRUE(three.m_b3State && three.IsAutoCheck());
    EXPECT_TRUE(link.IsCommandLink());
    EXPECT_TRUE(link.IsDefaultButtonActive(FALSE));
    EXPECT_EQ(link.GetNote(), CString(L"Kept"));
    // The low four bits of the style hold the button type. After attaching they say owner-drawn
    // and BS_MULTILINE is gone, so the original kind can only be known from what the object took
    // over beforehand.
    EXPECT_EQ(link.GetStyle() & (BS_MULTILINE | 0x0F), static_cast<DWORD>(BS_OWNERDRAW));
    // Unchecked is what follows indeterminate in the cycle, so the click carries on from the state
    // that was taken over.
    Click(hThree);
    EXPECT_EQ(three.SendMessage(BM_GETCHECK), BST_UNCHECKED);
    three.DestroyWindow();
    link.DestroyWindow();
}

TEST_F(ButtonInputTest, HoverTracksOnlyButtonsThatShowIt)
{
    auto plain = Make(L"Plain", BS_PUSHBUTTON, 10, 10, 551);
    auto flat = Make(L"Flat", BS_PUSHBUTTON, 10, 40, 552);
    flat->m_nFlatStyle = 1;
    Move(plain->m_hWnd, 5, 5);
    EXPECT_FALSE(plain->IsHighlighted()) << "a plain 3-D button does not track hover";
    Move(flat->m_hWnd, 5, 5);
    EXPECT_TRUE(flat->IsHighlighted());
    // The capture lets the button hear moves outside itself. The move to y = 100 lies below its 24
    // pixels, so it ends the hover and gives the capture back.
    EXPECT_EQ(::GetCapture(), flat->m_hWnd);
    Move(flat->m_hWnd, 5, 100);
    EXPECT_FALSE(flat->IsHighlighted());
    EXPECT_EQ(::GetCapture(), nullptr);

    // Disabling a held button returns it to idle.
    PlatformAdvanceClock(2000);
    Down(plain->m_hWnd, 5, 5);
    EXPECT_TRUE(plain->IsPressed());
    plain->EnableWindow(FALSE);
    EXPECT_FALSE(plain->IsPressed());
    EXPECT_FALSE(plain->IsHighlighted());
    // The press was dropped when the button was disabled, so this release must not send a command.
    Up(plain->m_hWnd, 5, 5);
    EXPECT_EQ(m_parent.Count(plain->m_hWnd), 0);
}

TEST_F(ButtonInputTest, AFontThatIsGoneFallsBackToTheDefault)
{
    auto b = Make(L"Font", BS_PUSHBUTTON, 10, 10, 561);
    LOGFONTW lf{};
    lf.lfHeight = -20;
    HFONT font = ::CreateFontIndirectW(&lf);
    // WM_SETFONT does not pass ownership, so the test may delete the font while the button still
    // holds its handle.
    b->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(b->SendMessage(WM_GETFONT)), font);
    ::DeleteObject(font);
    // Forces a paint after the font is deleted; from then on the button reports 0, the default
    // font, and can still measure its text.
    b->Invalidate();
    b->UpdateWindow();
    EXPECT_EQ(b->SendMessage(WM_GETFONT), 0);
    EXPECT_GT(b->SizeToContent(TRUE).cx, 0);
}

TEST_F(ButtonInputTest, CommandLinkNoteMessages)
{
    auto link = Make(L"Go on", BS_COMMANDLINK, 10, 10, 601, 200, 60);
    auto push = Make(L"Push", BS_PUSHBUTTON, 10, 80, 602);
    // The return value tells the kinds apart: 1 when the note is taken, 0 from a push button. The
    // length of 7 leaves out the terminator.
    EXPECT_EQ(link->SendMessage(BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(L"Details")), 1);
    EXPECT_EQ(push->SendMessage(BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(L"Details")), 0);
    EXPECT_EQ(link->SendMessage(BCM_GETNOTELENGTH), 7);
    EXPECT_EQ(push->SendMessage(BCM_GETNOTELENGTH), 0);

    wchar_t buffer[16] = {};
    DWORD size = 7; // exactly the note's length: one short of the terminator
    EXPECT_EQ(link->SendMessage(BCM_GETNOTE, reinterpret_cast<WPARAM>(&size), reinterpret_cast<LPARAM>(buffer)), 0);
    // Room for 7 characters holds 6 and the terminator. The call reports failure and sets size to
    // 8, the 7 characters of the note plus the terminator.
    EXPECT_STREQ(buffer, L"Detail");
    EXPECT_EQ(size, 8u);
    // size is both input and output, so it is set again before the second call, now to the whole
    // buffer.
    size = 16;
    EXPECT_EQ(link->SendMessage(BCM_GETNOTE, reinterpret_cast<WPARAM>(&size), reinterpret_cast<LPARAM>(buffer)), 1);
    EXPECT_STREQ(buffer, L"Details");
    EXPECT_TRUE(link->IsCommandLink());
    EXPECT_EQ(link->m_nAlignStyle, 0);
}

// The kinds that paint themselves drop the focus rectangle when the focus leaves.
TEST_F(ButtonInputTest, SelfPaintedKindsLoseTheFocusLook)
{
    auto other = Make(L"Other", BS_PUSHBUTTON, 100, 10, 110);
    // The casts give the list a single element type.
    for (DWORD style : {DWORD(BS_3STATE), DWORD(BS_AUTO3STATE), DWORD(BS_RADIOBUTTON)}) {
        // Made anew on each turn and destroyed at its end, so ID 101 can be used again.
        auto b = Make<CStateRecordingButton>(L"Kind", style, 10, 10, 101);
        b->SetFocus();
        Pump();
        // Carries out any paint still pending, so lastState shows the button as it is now.
        b->UpdateWindow();
        EXPECT_NE(b->lastState & ODS_FOCUS, 0u) << "style " << style;
        other->SetFocus();
        Pump();
        b->UpdateWindow();
        EXPECT_EQ(b->lastState & ODS_FOCUS, 0u) << "style " << style;
    }
}

TEST_F(ButtonInputTest, AccessibilityRoleAndStateFollowTheKind)
{
    auto radio = Make(L"R", BS_AUTORADIOBUTTON, 10, 10, 701);
    auto three = Make(L"T", BS_AUTO3STATE, 10, 40, 702);
    // CHILDID_SELF asks about the button itself, not about an element inside it.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT v{};
    ASSERT_EQ(radio->get_accRole(self, &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_RADIOBUTTON);
    ASSERT_EQ(three->get_accRole(self, &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_CHECKBUTTON);
    three->SendMessage(BM_SETCHECK, 1);
    ASSERT_EQ(three->get_accState(self, &v), S_OK);
    // Masking both bits checks two things at once: the expected one is set and the other is clear.
    EXPECT_EQ(v.lVal & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED), static_cast<LONG>(STATE_SYSTEM_CHECKED));
    three->SendMessage(BM_SETCHECK, 2);
    ASSERT_EQ(three->get_accState(self, &v), S_OK);
    EXPECT_EQ(v.lVal & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED), static_cast<LONG>(STATE_SYSTEM_MIXED));
}

} // namespace

// BM_CLICK is a press and a release (what a dialog sends for a mnemonic):
// an automatic box toggles, a radio checks and unchecks its group, and each
// reports one click.
TEST_F(ButtonInputTest, ClickMessageActsAsThePointerWould)
{
    auto box = Make(L"&Box", BS_AUTOCHECKBOX, 10, 10, 101);
    auto first = Make(L"&One", BS_AUTORADIOBUTTON | WS_GROUP, 10, 40, 102);
    auto second = Make(L"&Two", BS_AUTORADIOBUTTON, 10, 70, 103);
    // Gives the later click on the second radio something to uncheck; without WS_GROUP the second
    // belongs to the first one's group.
    first->SendMessage(BM_SETCHECK, BST_CHECKED);
    box->SendMessage(BM_CLICK);
    EXPECT_EQ(box->SendMessage(BM_GETCHECK), BST_CHECKED);
    box->SendMessage(BM_CLICK);
    EXPECT_EQ(box->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(m_parent.Count(box->m_hWnd), 2);
    second->SendMessage(BM_CLICK);
    EXPECT_EQ(second->SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(first->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(m_parent.Count(second->m_hWnd), 1);
    // The simulated press must not leave the mouse captured.
    EXPECT_EQ(::GetCapture(), nullptr);
}

// A dialog coming into view gives its first control the focus before it
// paints its own background: a picture the button made then would be
// painted over, so the button waits to paint after its parent.
TEST_F(ButtonInputTest, FocusWhileTheParentHasStillToPaintLeavesTheButtonToPaintAfterIt)
{
    auto box = Make(L"All", BS_AUTOCHECKBOX, 10, 10, 120);
    auto other = Make(L"Other", BS_PUSHBUTTON, 10, 40, 121);
    other->SetFocus();
    Pump();
    // The box must have nothing left to paint here, or the update region checked below could be an
    // old one.
    ASSERT_FALSE(::GetUpdateRect(box->m_hWnd, nullptr, FALSE));
    // The parent waits for its paint; the button's own paint is not asked for.
    ::RedrawWindow(m_parent.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
    // The parent was invalidated without its children, so an update region on the box can only
    // come from this focus change.
    box->SetFocus();
    EXPECT_TRUE(::GetUpdateRect(box->m_hWnd, nullptr, FALSE)) << "the button paints after its parent";
    Pump();
    EXPECT_FALSE(::GetUpdateRect(box->m_hWnd, nullptr, FALSE));
    // With nothing pending in the parent the focus shows at once.
    other->SetFocus();
    // No Pump comes in between: an empty update region right after SetFocus means the paint is
    // already done.
    EXPECT_FALSE(::GetUpdateRect(other->m_hWnd, nullptr, FALSE));
}
