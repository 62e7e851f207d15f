// The ribbon edit on a real ribbon bar: sizes, the hosted rich edit, typed
// input committed by Enter, focus loss and spin steps, Esc, the prompt and
// the clear button, and committed values mirrored into same-id edits (the
// tab-row element and its quick access copy) without their commands.
#include "RibbonElementFixture.h"

#include "VizoGlobalData.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonEditClearButton.h"
#include "VizoRibbonEditCtrl.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonSpinButtonCtrl.h"

#include "DC.h"

#include <algorithm>

namespace {

// Drives a ribbon edit with simulated keys, clicks and the clipboard, then checks its text, its
// commit reason and the commands that reach the frame. MakeEdits puts an edit and its quick access
// copy under this one id, so Copy can find the second element and Commands counts what either of
// them sends. Input is pumped with PumpAll rather than the fixture's Pump, because Enter and Esc
// have to pass pre-translation. Tests that use a hosted control lay the bar out first; those about
// sizes and the prompt use a bare element without a bar.
constexpr UINT kEditId = 4100;

class RibbonEditTest : public RibbonElementTest {
protected:
    // A tab-row edit and its quick access copy on a laid-out bar.
    CVizoRibbonEdit* MakeEdits(int nWidth = 80)
    {
        if (MakeBar() == nullptr)
            return nullptr;
        auto* pEdit = new CVizoRibbonEdit(kEditId, nWidth, L"Find");
        m_bar->AddToTabs(pEdit);
        // The copy is added before the layout below, so one layout pass covers both elements.
        m_bar->GetQuickAccessToolbar()->AddCommand(pEdit);
        m_bar->ForceRecalcLayout(TRUE);
        PumpAll();
        return pEdit;
    }
    // The quick access copy.
    CVizoRibbonEdit* Copy(CVizoRibbonEdit* pEdit)
    {
        CVizoRibbonElementArray ar;
        // The result holds every element with this id, the tab-row one included, so the loop skips
        // pEdit and returns the first other edit.
        m_bar->GetElementsByID(kEditId, ar);
        for (int i = 0; i < ar.GetSize(); ++i)
            if (ar[i] != pEdit)
                if (auto* p = DYNAMIC_DOWNCAST(CVizoRibbonEdit, ar[i]))
                    return p;
        return nullptr;
    }
    // Messages through the pre-translation chain, as the application's loop runs them.
    static void PumpAll()
    {
        MSG m;
        // The guard ends the loop after 100,000 messages, so windows that keep posting to each
        // other fail a test instead of hanging it.
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            // A message taken by pre-translation must not be dispatched too.
            if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
        }
    }
    static void TypeText(const wchar_t* text)
    {
        for (const wchar_t* p = text; *p != 0; ++p) {
            // Virtual key codes of letters are those of the capitals: 'b' becomes 'B', 0x42. Other
            // characters pass through as their own code, which fits digits and the space.
            const UINT vk = (*p >= L'a' && *p <= L'z') ? static_cast<UINT>(*p - L'a' + 'A') : static_cast<UINT>(*p);
            PlatformTestKey(vk, true, *p);
            PlatformTestKey(vk, false, *p);
            // Pumping after each character lets the edit handle it fully before the next arrives.
            PumpAll();
        }
    }
    static void Press(UINT vk)
    {
        PlatformTestKey(vk, true);
        PlatformTestKey(vk, false);
        PumpAll();
    }
    // Counts only commands with lParam 0, so change notifications from the hosted rich edit do not
    // look like commits.
    int Commands() const { return static_cast<int>(std::count(m_frame->m_plainCommands.begin(), m_frame->m_plainCommands.end(), kEditId)); }
    // Reads the window's text, whereas GetEditText reads the element's value; comparing the two
    // shows whether they are in step. The hosted control must exist.
    static CString CtrlText(CVizoRibbonEdit* p)
    {
        CString s;
        p->GetEditCtrl()->GetWindowText(s);
        return s;
    }
};

TEST_F(RibbonEditTest, SizesRoundTheFontHeightUpAndCapTheBox)
{
    CVizoRibbonEdit edit(kEditId, 100);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Find a font 13 pixels high: the box takes 14.
    CFont font;
    BOOL bFound = FALSE;
    // A negative height asks for the character height, while tmHeight also includes internal
    // leading. The matching request is therefore found by trying 8 to 23.
    for (int h = 8; h < 24 && !bFound; ++h) {
        LOGFONT lf{};
        VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf);
        lf.lfHeight = -h;
        font.DeleteObject();
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        // An odd height is needed, since an even one would not show the rounding.
        bFound = tm.tmHeight == 13;
    }
    ASSERT_TRUE(bFound) << "no font of 13 pixels";
    const CSize size = edit.GetIntermediateSize(&dc);
    EXPECT_EQ(edit.GetTextHeight(), 14);
    // The rounded text height plus a margin of 3 above and below, less one: 14 + 6 - 1 = 19.
    EXPECT_EQ(size.cy, 14 + 2 * 3 - 1);

    struct Case {
        int nMax;
        int cx;
    };
    // The box is 100 wide. Limits of -1 and 0 mean no cap, 1 and 60 cut it to that width, and 150
    // leaves it at 100 because a limit does not widen it.
    for (const Case& c : {Case{-1, 100}, Case{0, 100}, Case{1, 1}, Case{60, 60}, Case{150, 100}}) {
        edit.SetMaxWidth(c.nMax);
        EXPECT_EQ(edit.GetCompactSize(&dc).cx, c.cx) << "max width " << c.nMax;
    }
}

TEST_F(RibbonEditTest, EnterCommitsOnceAndMirrorsIntoTheQuickAccessCopy)
{
    CVizoRibbonEdit* pEdit = MakeEdits();
    ASSERT_NE(pEdit, nullptr);
    CVizoRibbonEdit* pCopy = Copy(pEdit);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_NE(pEdit->GetEditCtrl(), nullptr) << "laid out: the rich edit is hosted";
    wchar_t cls[32] = {};
    ::GetClassNameW(pEdit->GetEditCtrl()->GetSafeHwnd(), cls, 31);
    EXPECT_STREQ(cls, L"RichEdit20W");

    // Focus given to the element has to end up in the hosted window, which the GetFocus check
    // below confirms.
    pEdit->OnSetFocus(TRUE);
    PumpAll();
    EXPECT_TRUE(pEdit->IsEditMode());
    EXPECT_EQ(::GetFocus(), pEdit->GetEditCtrl()->GetSafeHwnd());
    // The first character is typed alone to show that the change from empty to filled does not
    // move the focus.
    TypeText(L"a");
    EXPECT_EQ(::GetFocus(), pEdit->GetEditCtrl()->GetSafeHwnd());
    TypeText(L"bc");
    EXPECT_EQ(pEdit->GetEditText(), CString(L"abc")) << "typing keeps the value in step";
    EXPECT_EQ(pCopy->GetEditText(), CString()) << "plain typing is not mirrored";
    EXPECT_EQ(Commands(), 0);

    Press(VK_RETURN);
    // The edit and its copy share one id, so a command sent by the mirrored copy would make this
    // 2.
    EXPECT_EQ(Commands(), 1);
    EXPECT_EQ(pEdit->GetCommitReason(), CVizoRibbonEdit::CommitEnter);
    EXPECT_EQ(pCopy->GetEditText(), CString(L"abc"));
    EXPECT_EQ(CtrlText(pCopy), CString(L"abc")) << "the copy's window shows it too";
    EXPECT_EQ(pCopy->GetCommitReason(), CVizoRibbonEdit::CommitEnter);
    EXPECT_FALSE(pEdit->IsEditMode()) << "Enter gives the focus back";
    // The focus loss that followed sent nothing more.
    PumpAll();
    // Enter already committed the text, so the loss of focus it causes must not commit the same
    // text again.
    EXPECT_EQ(Commands(), 1);
}

TEST_F(RibbonEditTest, FocusLossCommitsAndEscRestoresTheFocusText)
{
    CVizoRibbonEdit* pEdit = MakeEdits();
    ASSERT_NE(pEdit, nullptr);
    // Set before the focus arrives, because Esc goes back to the text the edit had at that moment.
    pEdit->SetEditText(L"old");
    pEdit->OnSetFocus(TRUE);
    PumpAll();
    TypeText(L"new");
    Press(VK_ESCAPE);
    EXPECT_EQ(pEdit->GetEditText(), CString(L"old"));
    EXPECT_EQ(CtrlText(pEdit), CString(L"old"));
    EXPECT_EQ(Commands(), 0) << "Esc sends nothing";
    EXPECT_EQ(Copy(pEdit)->GetEditText(), CString(L"old"));

    // A second round from the restored text, ended this time by a click elsewhere.
    pEdit->OnSetFocus(TRUE);
    PumpAll();
    TypeText(L"x");
    // A press on the bar beside the edit ends the editing.
    CRect rectBar;
    m_bar->GetClientRect(rectBar);
    // A point 3 pixels inside the bar's lower right corner. The check below makes sure it misses
    // the edit, since a click inside would keep the focus.
    CPoint pt(rectBar.right - 3, rectBar.bottom - 3);
    ASSERT_FALSE(pEdit->GetRect().PtInRect(pt));
    // Converted only after the check, because GetRect is in the bar's client coordinates and the
    // click needs screen ones.
    m_bar->ClientToScreen(&pt);
    PlatformTestClick(pt.x, pt.y);
    PumpAll();
    EXPECT_FALSE(pEdit->IsEditMode());
    // Esc sent nothing, so this one command can only come from the loss of focus.
    EXPECT_EQ(Commands(), 1);
    EXPECT_EQ(pEdit->GetCommitReason(), CVizoRibbonEdit::CommitFocusLost);
    EXPECT_EQ(Copy(pEdit)->GetEditText(), pEdit->GetEditText());
}

TEST_F(RibbonEditTest, SpinStepCommitsTheNewNumber)
{
    if (MakeBar() == nullptr)
        FAIL();
    auto* pEdit = new CVizoRibbonEdit(kEditId, 60);
    pEdit->EnableSpinButtons(0, 10);
    // 4 lies inside the range 0 to 10, so the step is not stopped at a limit.
    pEdit->SetEditText(L"4");
    m_bar->AddToTabs(pEdit);
    m_bar->ForceRecalcLayout(TRUE);
    PumpAll();
    CVizoRibbonSpinButtonCtrl* pSpin = pEdit->GetSpinCtrl();
    ASSERT_NE(pSpin, nullptr);
    EXPECT_TRUE(pSpin->IsRibbonSpin());
    CRect rect;
    pSpin->GetWindowRect(rect);
    ASSERT_FALSE(rect.IsRectEmpty());
    // Hits the upper button, 2 pixels below the top edge and halfway across, which takes 4 to 5.
    PlatformTestClick(rect.left + rect.Width() / 2, rect.top + 2);
    PumpAll();
    EXPECT_EQ(pEdit->GetEditText(), CString(L"5"));
    // Press and release together make one step and one command.
    EXPECT_EQ(Commands(), 1);
    EXPECT_EQ(pEdit->GetCommitReason(), CVizoRibbonEdit::CommitSpin);
}

TEST_F(RibbonEditTest, PromptOnlyWhileEmptyIdleAndEnabled)
{
    CVizoRibbonEdit edit(kEditId, 80);
    edit.SetPrompt(L"Search");
    EXPECT_TRUE(edit.IsPromptShown());
    // The flags are set directly and each is put back before the next, so every check fails for
    // one reason only.
    edit.m_bEditMode = TRUE;
    EXPECT_FALSE(edit.IsPromptShown());
    edit.m_bEditMode = FALSE;
    edit.m_bIsDisabled = TRUE;
    EXPECT_FALSE(edit.IsPromptShown());
    edit.m_bIsDisabled = FALSE;
    edit.SetEditText(L"x");
    EXPECT_FALSE(edit.IsPromptShown());
    // The text is emptied as well, so that only the missing prompt can keep it hidden.
    edit.SetPrompt(nullptr);
    edit.SetEditText(L"");
    EXPECT_FALSE(edit.IsPromptShown());
}

TEST_F(RibbonEditTest, ClearButtonFollowsTheTextAndEmptiesTheBox)
{
    if (MakeBar() == nullptr)
        FAIL();
    auto* pEdit = new CVizoRibbonEdit(kEditId, 100);
    pEdit->EnableSearchMode(TRUE, L"Search");
    m_bar->AddToTabs(pEdit);
    m_bar->ForceRecalcLayout(TRUE);
    PumpAll();
    CVizoClearButton* pClear = pEdit->GetClearButton();
    ASSERT_NE(pClear, nullptr);
    // An empty box has nothing to clear, so the button exists but is hidden.
    EXPECT_FALSE(pClear->IsWindowVisible());
    pEdit->OnSetFocus(TRUE);
    PumpAll();
    TypeText(L"q");
    EXPECT_TRUE(pClear->IsWindowVisible()) << "shown with the first character";
    CRect rect;
    pClear->GetWindowRect(rect);
    PlatformTestClick(rect.CenterPoint().x, rect.CenterPoint().y);
    PumpAll();
    // The click has to empty both the stored value and the window, and that in turn hides the
    // button again.
    EXPECT_EQ(pEdit->GetEditText(), CString());
    EXPECT_EQ(CtrlText(pEdit), CString());
    EXPECT_FALSE(pClear->IsWindowVisible());
}

TEST_F(RibbonEditTest, HostileTextKeepsOneLineAndTheLimit)
{
    if (MakeBar() == nullptr)
        FAIL();
    auto* pEdit = new CVizoRibbonEdit(kEditId, 100);
    // Set before the layout that creates the hosted control, so the control must pick the limit up
    // from the element.
    pEdit->SetTextLimit(50);
    m_bar->AddToTabs(pEdit);
    m_bar->ForceRecalcLayout(TRUE);
    PumpAll();
    ASSERT_NE(pEdit->GetEditCtrl(), nullptr);
    // The text combines a line break, an embedded null, an unpaired surrogate and over ten million
    // more characters. The null is pushed separately because a literal would end there.
    std::wstring hostile = L"a\r\nb";
    hostile.push_back(L'\0');
    hostile += L"c\xD800" + std::wstring(10 * 1024 * 1024, L'z');
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // Clipboard memory has to be movable. After SetClipboardData the system owns the block, so it
    // is not freed here.
    HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, (hostile.size() + 1) * sizeof(wchar_t));
    auto* p = static_cast<wchar_t*>(::GlobalLock(mem));
    // Copies by length and so carries the embedded null along; copy adds no terminator, which the
    // next line supplies.
    hostile.copy(p, hostile.size());
    p[hostile.size()] = 0;
    ::GlobalUnlock(mem);
    ::SetClipboardData(CF_UNICODETEXT, mem);
    ::CloseClipboard();
    pEdit->OnSetFocus(TRUE);
    pEdit->GetEditCtrl()->SendMessage(WM_PASTE);
    PumpAll();
    const CString text = CtrlText(pEdit);
    // Only an upper bound is checked, because the control may stop earlier, at the line break or
    // the null.
    EXPECT_LE(text.GetLength(), 50);
    EXPECT_LT(text.Find(L'\n'), 0);
    EXPECT_EQ(pEdit->GetEditText(), text);
}

} // namespace

TEST_F(RibbonEditTest, TheHostedControlShowsItsElementsTooltipWhileEnabled)
{
    CVizoRibbonEdit* pEdit = MakeEdits();
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetToolTipText(L"Find a name");
    pEdit->SetDescription(L"Searches the list");
    CVizoRibbonEditCtrl* pCtrl = pEdit->GetEditCtrl();
    ASSERT_NE(pCtrl, nullptr);
    CToolTipCtrl* pTip = m_bar->GetToolTip();
    ASSERT_NE(pTip, nullptr);
    const HWND hTip = pTip->GetSafeHwnd();
    // With a manual clock the tooltip delay passes only when the test advances it, so nothing
    // depends on real time.
    PlatformSetManualClock(true);
    const auto hover = [&]() {
        // Off the bar first, so that the tip starts over.
        PlatformTestMouseMove(0, 0);
        PumpAll();
        CRect rect;
        pCtrl->GetWindowRect(rect);
        PlatformTestMouseMove(rect.CenterPoint().x, rect.CenterPoint().y);
        PumpAll();
        // A tooltip's initial delay is by default the double-click time; one millisecond more
        // makes it due.
        PlatformAdvanceClock(::GetDoubleClickTime() + 1);
        PumpAll();
    };

    hover();
    EXPECT_TRUE(::IsWindowVisible(hTip)) << "the bar never sees the mouse over its control";
    wchar_t text[64] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.lpszText = text;
    ASSERT_TRUE(::SendMessageW(hTip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    // The tool is identified by the control's window, which shows that the tip belongs to the
    // hosted edit and not to an area of the bar.
    EXPECT_EQ(reinterpret_cast<HWND>(ti.uId), pCtrl->GetSafeHwnd());
    // Set again because the call above may have replaced the pointer in the structure.
    ti.lpszText = text;
    ::SendMessageW(hTip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, L"Find a name");

    // Disabled: nothing.
    pTip->SendMessage(TTM_POP);
    pCtrl->EnableWindow(FALSE);
    hover();
    EXPECT_FALSE(::IsWindowVisible(hTip));

    // The control leaves the tooltip's tools when it goes.
    pCtrl->EnableWindow(TRUE);
    // Counted just before the control goes, so the difference of one is its own tool.
    const LRESULT nTools = ::SendMessageW(hTip, TTM_GETTOOLCOUNT, 0, 0);
    pCtrl->DestroyWindow();
    EXPECT_EQ(::SendMessageW(hTip, TTM_GETTOOLCOUNT, 0, 0), nTools - 1);
    // The clock setting outlives this test, so real time is switched back on for the next.
    PlatformSetManualClock(false);
}
