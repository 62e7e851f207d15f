// The ribbon element base: texts and key tips, size modes, copies and their
// originals, search, command routing and accessibility.
#include "RibbonElementFixture.h"

#include "VizoRibbonButton.h"
#include "VizoRibbonCheckBox.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonRadioButton.h"
#include "VizoRibbonSeparator.h"

#include "VizoGlobalData.h"
#include "VizoToolBar.h"
#include "VizoToolTipCtrl.h"

#include <memory>

namespace {

// Checks ribbon elements one rule at a time, often on buttons built on the stack without any
// window. Tests of commands, menu notices, accessibility and shortcuts call MakeBar first and link
// the button with SetParentRibbonBar, because their results depend on the bar and its frame;
// CElemTestFrame records what arrives there. Several tests walk a table of cases whose last
// columns are the expected results. This helper supplies icons of a given size, since the icons a
// button gets decide which size modes it has. Settings shared between tests, such as the hidden
// commands, are undone where they were made.
HICON ElemTestIcon(int nSize)
{
    ICONINFO info{};
    info.fIcon = TRUE;
    HDC hdc = ::GetDC(nullptr);
    info.hbmColor = ::CreateCompatibleBitmap(hdc, nSize, nSize);
    // The mask has one bit per pixel. Neither bitmap is given any content, because the tests
    // depend only on which icons a button has.
    info.hbmMask = ::CreateBitmap(nSize, nSize, 1, 1, nullptr);
    ::ReleaseDC(nullptr, hdc);
    // The icon gets its own copies of both bitmaps, so the originals are deleted below.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return hIcon;
}

} // namespace

TEST_F(RibbonElementTest, SetTextSplitsOffTheKeyTipAfterALineBreak)
{
    // Only the first line break splits: "A\nB\nC" gives the text "A" and the keys "B\nC". A null
    // text counts as empty.
    struct Case {
        LPCTSTR text;
        LPCTSTR expectText;
        LPCTSTR expectKeys;
    } cases[] = {
        {L"Paste\nV", L"Paste", L"V"},
        {L"Paste", L"Paste", L""},
        {nullptr, L"", L""},
        {L"\nX", L"", L"X"},
        {L"A\nB\nC", L"A", L"B\nC"},
    };
    for (const Case& c : cases) {
        CVizoRibbonButton button;
        button.SetText(c.text);
        // The message replaces a null text, because streaming a null string pointer is not
        // allowed.
        EXPECT_EQ(button.GetText(), CString(c.expectText)) << (c.text ? c.text : L"(null)");
        EXPECT_EQ(button.GetKeys(), CString(c.expectKeys));
    }
}

TEST_F(RibbonElementTest, CompactModeShrinksOneStepAndGrowsBackOnlyToIntermediate)
{
    // A large icon, a small icon and a text together give the button all three size modes, from
    // which the steps below start.
    CVizoRibbonButton button(1, L"Paste", ElemTestIcon(32), FALSE, ElemTestIcon(16), TRUE);
    ASSERT_TRUE(button.HasLargeMode());
    ASSERT_TRUE(button.HasCompactMode());
    EXPECT_TRUE(button.IsLargeMode());
    EXPECT_TRUE(button.CanBeCompacted());

    button.SetCompactMode(TRUE);
    EXPECT_TRUE(button.IsIntermediateMode());
    button.SetCompactMode(TRUE);
    EXPECT_TRUE(button.IsCompactMode());
    EXPECT_FALSE(button.CanBeCompacted());
    // A further step at the smallest size changes nothing.
    button.SetCompactMode(TRUE);
    EXPECT_TRUE(button.IsCompactMode());

    button.SetCompactMode(FALSE);
    EXPECT_TRUE(button.IsIntermediateMode());
    button.SetCompactMode(FALSE);
    EXPECT_TRUE(button.IsIntermediateMode()) << "FALSE undoes compact only";

    // Never from large straight to compact, and never below the large size
    // when always large.
    CVizoRibbonButton large(2, L"Import", ElemTestIcon(32), FALSE, ElemTestIcon(16), TRUE);
    // The flag overrides the icons: this button has the same images as the one above, yet it may
    // not shrink.
    large.m_bIsAlwaysLarge = TRUE;
    EXPECT_FALSE(large.CanBeCompacted());
}

TEST_F(RibbonElementTest, InitialModeStartsGroupedAndOneRowElementsCompact)
{
    CVizoRibbonButton button(1, L"Bold", ElemTestIcon(32), FALSE, ElemTestIcon(16), TRUE);
    // Goes to compact in one call, unlike SetCompactMode, which needs two from large.
    button.SetInitialMode(TRUE);
    EXPECT_TRUE(button.IsCompactMode());
    button.SetInitialMode(FALSE);
    EXPECT_TRUE(button.IsLargeMode());

    // Without a large image a panel starts it intermediate.
    CVizoRibbonButton small(2, ElemTestIcon(16), L"Cut", TRUE, FALSE);
    small.SetInitialMode(FALSE);
    EXPECT_TRUE(small.IsIntermediateMode());
}

TEST_F(RibbonElementTest, HiddenElementReportsZeroSize)
{
    CVizoRibbonButton button(7, ElemTestIcon(16), L"Cut", TRUE, FALSE);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The text is measured first, since GetSize uses the result. The nonzero size shows that the
    // later zero comes from hiding and not from a missing measurement.
    button.OnCalcTextSize(&dc);
    EXPECT_NE(button.GetSize(&dc), CSize(0, 0));

    // A second button with the same id: hiding goes by command id, so both objects are affected.
    auto* pOriginal = new CVizoRibbonButton(7, L"Cut");
    std::unique_ptr<CVizoRibbonButton> owner(pOriginal);
    CList<UINT, UINT> hidden;
    hidden.AddTail(7);
    // Both settings are needed, the list that names the command and the switch that hides what is
    // listed.
    CVizoToolBar::SetNonPermittedCommands(hidden);
    CVizoToolBar::SetHideNonPermittedCommands(TRUE);
    EXPECT_EQ(button.GetSize(&dc), CSize(0, 0));
    EXPECT_TRUE(pOriginal->IsHidden());
    // These settings are static and would hide command 7 in later tests as well.
    CVizoToolBar::SetHideNonPermittedCommands(FALSE);
    CVizoToolBar::SetNonPermittedCommands(CList<UINT, UINT>());
}

TEST_F(RibbonElementTest, MenuItemTakesItsKeyTipFromTheMnemonic)
{
    CVizoRibbonPanelMenuBar menuBar; // no window: only the link matters
    // "&&" stands for a plain ampersand and marks no key, and an ampersand at the end has no
    // letter after it. The last case repeats the first in quick access mode, where the mnemonic is
    // ignored.
    struct Case {
        LPCTSTR text;
        BOOL quickAccess;
        LPCTSTR expect;
    } cases[] = {
        {L"&Open", FALSE, L"O"},
        {L"Save &&Exit", FALSE, L""},
        {L"Trailing&", FALSE, L""},
        {L"&Open", TRUE, L""},
    };
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (const Case& c : cases) {
        CVizoRibbonButton item(10, c.text);
        item.SetParentMenu(&menuBar);
        item.m_bQuickAccessMode = c.quickAccess;
        // Called for its side effect: measuring the key tip is what fills in missing keys from the
        // mnemonic, so the size itself is dropped.
        item.GetKeyTipSize(&dc);
        EXPECT_EQ(item.GetKeys(), CString(c.expect)) << c.text;
    }
    // Outside popups the mnemonic gives nothing.
    CVizoRibbonButton onPanel(11, L"&Open");
    onPanel.GetKeyTipSize(&dc);
    EXPECT_TRUE(onPanel.GetKeys().IsEmpty());
}

TEST_F(RibbonElementTest, KeyTipSizeIsTheWiderOfOAndTheKeysPlusMargins)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The expected extents are measured in the regular font, so this selection has to come before
    // them.
    dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    const CSize sizeO = dc.GetTextExtent(CString(L"O"));
    const CSize sizeWide = dc.GetTextExtent(CString(L"WWW"));
    // The wide case proves something only if its keys really are wider than the letter O.
    ASSERT_GT(sizeWide.cx, sizeO.cx);

    CVizoRibbonButton narrow(1, L"x\ni");
    // "i" is narrower than "O", so O sets the width. If O measured 9 by 15, the result would be 19
    // by 17.
    EXPECT_EQ(narrow.GetKeyTipSize(&dc), CSize(sizeO.cx + 10, sizeO.cy + 2));
    CVizoRibbonButton wide(2, L"x\nWWW");
    EXPECT_EQ(wide.GetKeyTipSize(&dc), CSize(sizeWide.cx + 10, std::max(sizeO.cy, sizeWide.cy) + 2));
    CVizoRibbonButton none(3, L"x");
    // Without keys there is no tip, and the minimum width of O does not apply.
    EXPECT_EQ(none.GetKeyTipSize(&dc), CSize(0, 0));
}

TEST_F(RibbonElementTest, CopiesPointToTheRootOriginalAndNeverToATemporary)
{
    CVizoRibbonButton root(5, L"Paste");
    // The caller owns the copy. It is declared after root and therefore destroyed before the
    // original it points to.
    std::unique_ptr<CVizoBaseRibbonElement> copy(root.CreateQuickAccessCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetOriginal(), &root);
    EXPECT_TRUE(copy->IsQuickAccessToolbarMode());
    EXPECT_EQ(copy->GetRuntimeClass(), root.GetRuntimeClass());

    std::unique_ptr<CVizoBaseRibbonElement> copyOfCopy(copy->CreateQuickAccessCopy());
    // Links are flattened: a copy of a copy names the root, so no element depends on a copy in
    // between staying alive.
    EXPECT_EQ(copyOfCopy->GetOriginal(), &root);
    CVizoRibbonButton other;
    other.SetOriginal(copy.get());
    // SetOriginal follows the same rule when it is handed a copy.
    EXPECT_EQ(other.GetOriginal(), &root);

    CVizoRibbonButton temporary(0xFF00, L"&1 Doc");
    temporary.m_bIsTemporary = TRUE;
    CVizoRibbonButton linked;
    linked.SetOriginal(&temporary);
    // A link to a temporary element is refused, so no pointer is left behind when that element
    // goes.
    EXPECT_EQ(linked.GetOriginal(), nullptr);
    std::unique_ptr<CVizoBaseRibbonElement> tempCopy(temporary.CreateQuickAccessCopy());
    // The copy is still made; it just has no original.
    EXPECT_EQ(tempCopy->GetOriginal(), nullptr);
}

TEST_F(RibbonElementTest, QuickAccessTypeChoosesTheCopysKind)
{
    // Types 0, 1 and 2 choose a button, a check box and a radio button. Values on either side, 3
    // and -1, give no copy at all.
    struct Case {
        int type;
        CRuntimeClass* expect;
    } cases[] = {
        {0, RUNTIME_CLASS(CVizoRibbonButton)},
        {1, RUNTIME_CLASS(CVizoRibbonCheckBox)},
        {2, RUNTIME_CLASS(CVizoRibbonRadioButton)},
        {3, nullptr},
        {-1, nullptr},
    };
    for (const Case& c : cases) {
        CVizoRibbonButton button(3009, L"Monitor panel");
        button.SetQuickAccessType(c.type);
        std::unique_ptr<CVizoBaseRibbonElement> copy(button.CreateQuickAccessCopy());
        if (c.expect == nullptr) {
            EXPECT_EQ(copy, nullptr) << c.type;
            // There is no copy to look at, so the remaining checks are skipped.
            continue;
        }
        ASSERT_NE(copy, nullptr) << c.type;
        // Compares the exact class, so a derived kind would not pass for its base.
        EXPECT_EQ(copy->GetRuntimeClass(), c.expect) << c.type;
        EXPECT_EQ(copy->GetOriginal(), &button);
        EXPECT_TRUE(copy->IsQuickAccessToolbarMode());
        EXPECT_EQ(copy->GetText(), CString(L"Monitor panel"));
        // Plain button copies fail this cast and skip the check box settings.
        if (auto* pCheck = DYNAMIC_DOWNCAST(CVizoRibbonCheckBox, copy.get())) {
            EXPECT_EQ(pCheck->GetCheckStyle(), 0);
            EXPECT_TRUE(pCheck->IsTextOnRight());
        }
    }
}

TEST_F(RibbonElementTest, SearchMatchesWordStartsOfTextAndToolTip)
{
    // The ampersand before "Special" must not hide the start of the word from the search for "sp".
    CVizoRibbonButton pasteSpecial(1, L"Paste &Special");
    CVizoRibbonButton pageSetup(2, L"Page Setup");
    // Contains "pa", but inside a word, so it must not be found.
    CVizoRibbonButton repaint(3, L"Repaint");
    CVizoRibbonButton byTip(4, L"Go");
    // Its text matches nothing; only the tooltip "Spacing" can bring it up for "sp".
    byTip.SetToolTipText(L"Spacing");
    CVizoBaseRibbonElement* all[] = {&pasteSpecial, &pageSetup, &repaint, &byTip};

    // With allWords set, every word has to match: "pa" and "sp" together leave only "Paste
    // &Special", although "Page Setup" matches the first.
    struct Case {
        std::vector<LPCTSTR> words;
        BOOL allWords;
        std::vector<CVizoBaseRibbonElement*> expect;
    } cases[] = {
        {{L"pa"}, FALSE, {&pasteSpecial, &pageSetup}},
        {{L"pa", L"sp"}, TRUE, {&pasteSpecial}},
        {{L"sp"}, FALSE, {&pasteSpecial, &byTip}},
        {{L"xyz"}, FALSE, {}},
    };
    for (const Case& c : cases) {
        CStringArray words;
        for (LPCTSTR w : c.words)
            words.Add(w);
        CVizoRibbonElementArray result;
        // Matches are appended in the order of this loop, so the expected lists follow the order
        // of the array.
        for (CVizoBaseRibbonElement* p : all)
            p->QueryElements(words, result, 100, FALSE, c.allWords);
        ASSERT_EQ(result.GetSize(), static_cast<INT_PTR>(c.expect.size())) << c.words[0];
        for (size_t i = 0; i < c.expect.size(); ++i)
            EXPECT_EQ(result[static_cast<INT_PTR>(i)], c.expect[i]);
    }

    // The result is full: the element tells the caller to stop.
    CStringArray words;
    words.Add(L"pa");
    CVizoRibbonElementArray result;
    // The limit is 1 and this match reaches it, so the call returns TRUE.
    EXPECT_TRUE(pasteSpecial.QueryElements(words, result, 1, FALSE, FALSE));
}

TEST_F(RibbonElementTest, SearchFindsAButtonOnceThroughItsSubItems)
{
    // The parent's own text does not match "paste", so it can be found only through its sub-items.
    CVizoRibbonButton parent(0, L"Clipboard");
    parent.AddSubItem(new CVizoRibbonButton(10, L"Paste Special"));
    parent.AddSubItem(new CVizoRibbonButton(11, L"Paste Link"));
    CStringArray words;
    words.Add(L"paste");
    CVizoRibbonElementArray result;
    parent.QueryElements(words, result, 100, FALSE, FALSE);
    // Two sub-items match, yet the result holds the parent once and neither of the children.
    ASSERT_EQ(result.GetSize(), 1);
    EXPECT_EQ(result[0], &parent);
}

TEST_F(RibbonElementTest, CommandGoesToTheFrameThroughTheOriginal)
{
    ASSERT_NE(MakeBar(), nullptr);
    CVizoRibbonButton button(2005, L"Import");
    button.SetParentRibbonBar(m_bar);
    // Both flags are set beforehand so that the checks below can see the command clear them.
    button.m_bIsHighlighted = button.m_bIsPressed = TRUE;
    EXPECT_TRUE(button.NotifyCommand(FALSE));
    // The command is already recorded although nothing has been pumped since the call, so with
    // FALSE it is delivered directly.
    ASSERT_EQ(m_frame->m_commands.size(), 1u);
    EXPECT_EQ(m_frame->m_commands[0], 2005u);
    EXPECT_FALSE(button.IsHighlighted());
    EXPECT_FALSE(button.IsPressed());

    // A copy without a window of its own sends the original's command.
    std::unique_ptr<CVizoBaseRibbonElement> copy(button.CreateQuickAccessCopy());
    // Takes away the copy's own way to a window, so that it has to go through its original.
    copy->SetParentRibbonBar(nullptr);
    EXPECT_TRUE(copy->NotifyCommand(TRUE));
    // This call passed TRUE, and the messages are pumped before the frame's record is read.
    Pump();
    ASSERT_EQ(m_frame->m_commands.size(), 2u);
    EXPECT_EQ(m_frame->m_commands[1], 2005u);

    // No command for ids 0 and -1, nor without a window.
    for (UINT id : {0u, static_cast<UINT>(-1)}) {
        CVizoRibbonButton none(id, L"None");
        none.SetParentRibbonBar(m_bar);
        EXPECT_FALSE(none.NotifyCommand(FALSE));
    }
    // A valid id but no bar, so there is no window to send to.
    CVizoRibbonButton orphan(2006, L"Orphan");
    EXPECT_FALSE(orphan.NotifyCommand(FALSE));
    // Still the two commands from above: none of the refused calls got through.
    EXPECT_EQ(m_frame->m_commands.size(), 2u);
}

TEST_F(RibbonElementTest, BeforeShowMenuNoticeGoesOutOncePerPopup)
{
    ASSERT_NE(MakeBar(), nullptr);
    CVizoRibbonButton button(0, L"UI Style");
    button.SetParentRibbonBar(m_bar);
    // The qualified name runs the base version and bypasses any override in the button.
    button.CVizoBaseRibbonElement::OnShowPopupMenu();
    button.CVizoBaseRibbonElement::OnShowPopupMenu();
    ASSERT_EQ(m_frame->m_beforeMenu.size(), 1u);
    // lParam carries the element itself, so the frame can tell whose menu is about to open.
    EXPECT_EQ(m_frame->m_beforeMenu[0], reinterpret_cast<LPARAM>(&button));
    // The popup closed: the next opening notifies again.
    button.SetDroppedDown(nullptr);
    button.CVizoBaseRibbonElement::OnShowPopupMenu();
    EXPECT_EQ(m_frame->m_beforeMenu.size(), 2u);
}

TEST_F(RibbonElementTest, AccessibilityDescribesStateNameAndShortcut)
{
    ASSERT_NE(MakeBar(), nullptr);
    // The text covers two rules at once: "&" is dropped from the accessible name, and the part
    // after the line break becomes the shortcut "Alt, V".
    CVizoRibbonButton button(2001, L"&Paste\nV");
    button.SetParentRibbonBar(m_bar);
    button.SetDescription(L"Paste from the clipboard");
    // A rectangle that is not empty makes the element count as shown.
    button.m_rect = CRect(10, 10, 60, 30);
    button.m_nCheckState = 1;
    button.m_bIsDisabled = TRUE;
    CVizoAccessibilityData data;
    ASSERT_TRUE(button.FillAccData(m_bar, data));
    EXPECT_EQ(data.m_strAccName, CString(L"Paste"));
    EXPECT_EQ(data.m_nAccRole, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(data.m_strAccDefAction, CString(L"Press"));
    // Compares the whole value, so a stray extra state bit would fail as well.
    EXPECT_EQ(data.m_nAccState, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_UNAVAILABLE);
    EXPECT_EQ(data.m_strAccKeys, CString(L"Alt, V"));
    EXPECT_EQ(data.m_strDescription, CString(L"Paste from the clipboard"));
    CRect rectScreen(10, 10, 60, 30);
    // The element's rectangle is relative to the bar, while accessibility clients expect screen
    // coordinates.
    m_bar->ClientToScreen(rectScreen);
    EXPECT_EQ(CRect(data.m_rectAccLocation), rectScreen);

    // Not shown: invisible, nothing else.
    button.m_rect.SetRectEmpty();
    ASSERT_TRUE(button.FillAccData(m_bar, data));
    EXPECT_EQ(data.m_nAccState, STATE_SYSTEM_INVISIBLE);

    // A separator has no command, so it gets a fixed name and no default action.
    CVizoRibbonSeparator separator;
    ASSERT_TRUE(separator.FillAccData(m_bar, data));
    EXPECT_EQ(data.m_strAccName, CString(L"Separator"));
    EXPECT_EQ(data.m_nAccRole, ROLE_SYSTEM_SEPARATOR);
    EXPECT_TRUE(data.m_strAccDefAction.IsEmpty());

    // Null out pointers are refused.
    VARIANT self;
    self.vt = VT_I4;
    // Addresses the element itself, which leaves the null pointers as the only wrong arguments.
    self.lVal = CHILDID_SELF;
    EXPECT_EQ(button.accLocation(nullptr, nullptr, nullptr, nullptr, self), E_INVALIDARG);
    EXPECT_EQ(button.accHitTest(0, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(button.get_accParent(nullptr), E_INVALIDARG);
}

TEST_F(RibbonElementTest, CustomisationRulesForQuickAccessAndCommands)
{
    // The two rules differ for -1, which may be customised but not added to the quick access
    // toolbar. The last case repeats the valid id 2005 with the themes flag, which alone rules out
    // both.
    struct Case {
        UINT id;
        BOOL fromThemes;
        BOOL canAdd;
        BOOL customizable;
    } cases[] = {
        {2005, FALSE, TRUE, TRUE},
        {0, FALSE, FALSE, FALSE},
        {static_cast<UINT>(-1), FALSE, FALSE, TRUE},
        {0xE110, FALSE, FALSE, FALSE}, // recent files are the framework's
        {0xF060, FALSE, FALSE, FALSE}, // system commands
        {2005, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        CVizoRibbonButton button(c.id, L"X");
        button.m_bFromThemesMenu = c.fromThemes;
        EXPECT_EQ(button.CanBeAddedToQuickAccessToolbar(), c.canAdd) << std::hex << c.id;
        EXPECT_EQ(button.IsCustomizableCommand(), c.customizable) << std::hex << c.id;
    }
    CVizoRibbonSeparator separator;
    EXPECT_TRUE(separator.CanBeAddedToQuickAccessToolbar());
    // A separator adds no entry to the property grid, so nothing comes back.
    EXPECT_EQ(separator.AddToGrid(nullptr, nullptr), nullptr);
}

TEST_F(RibbonElementTest, ToolTipShowsTheFooterOnlyForElementsWithACommand)
{
    CVizoToolTipCtrl tip;
    CVizoRibbonButton command(2005, L"Import");
    tip.SetRibbonElement(&command, L"Press F1 for help");
    EXPECT_EQ(tip.GetFooter(), CString(L"Press F1 for help"));
    // The tip still holds the footer from the call above, so the first pass also shows that an old
    // footer is removed.
    for (UINT id : {0u, static_cast<UINT>(-1)}) {
        CVizoRibbonButton none(id, L"Menu");
        tip.SetRibbonElement(&none, L"Press F1 for help");
        EXPECT_TRUE(tip.GetFooter().IsEmpty()) << id;
    }
    tip.SetRibbonElement(&command, nullptr);
    EXPECT_TRUE(tip.GetFooter().IsEmpty());
}

TEST_F(RibbonElementTest, ToolTipEndsWithTheKeyboardShortcut)
{
    ASSERT_NE(MakeBar(), nullptr);
    // Maps Ctrl+V to 2001, the id of the button below; the shared id is what ties the shortcut to
    // the tooltip.
    ACCEL accel{FVIRTKEY | FCONTROL, 'V', 2001};
    HACCEL hAccel = ::CreateAcceleratorTableW(&accel, 1);
    // The frame's own table is kept so that it can be put back at the end.
    HACCEL hSaved = m_frame->m_hAccelTable;
    m_frame->m_hAccelTable = hAccel;

    CVizoRibbonButton paste(2001, L"&Paste");
    // The link to the bar leads to the frame, whose table holds the shortcut.
    paste.SetParentRibbonBar(m_bar);
    paste.SetToolTipText(L"Paste");
    EXPECT_EQ(paste.GetToolTipText(), CString(L"Paste (Ctrl+V)"));
    // Turns off only the shortcut part; the tooltip text stays.
    paste.m_bShowShortcut = FALSE;
    EXPECT_EQ(paste.GetToolTipText(), CString(L"Paste"));

    // A quick-access copy without a tooltip shows its text without '&'.
    CVizoRibbonButton cut(2002, L"Cu&t");
    cut.SetParentRibbonBar(m_bar);
    cut.m_bQuickAccessMode = TRUE;
    EXPECT_EQ(cut.GetToolTipText(), CString(L"Cut"));
    // No tooltip while its popup is open.
    cut.m_bIsDroppedDown = TRUE;
    EXPECT_TRUE(cut.GetToolTipText().IsEmpty());

    // Put back before the test table is destroyed, so the frame does not keep a dead handle.
    m_frame->m_hAccelTable = hSaved;
    ::DestroyAcceleratorTable(hAccel);
}
