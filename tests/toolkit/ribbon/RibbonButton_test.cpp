// The ribbon button: text measuring and the two-line layout, sizes, split
// parts, mouse and key input, sub-items from menus and copies; the check
// box and radio button sizes and copies.
#include "RibbonElementFixture.h"

#include "VizoCommandManager.h"
#include "VizoGlobalData.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMenuImages.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCheckBox.h"
#include "VizoRibbonCmdUI.h"
#include "VizoRibbonRadioButton.h"
#include "VizoRibbonSeparator.h"

#include <memory>

namespace {

// Makes a square icon for measuring and layout. The bitmaps are created without pixel data, so
// only the size of the result means anything; no test may rely on what such an icon looks like.
HICON ButtonTestIcon(int nSize)
{
    ICONINFO info{};
    info.fIcon = TRUE;
    // The colour bitmap is made from the screen DC because a fresh memory DC would yield a
    // monochrome one.
    HDC hdc = ::GetDC(nullptr);
    info.hbmColor = ::CreateCompatibleBitmap(hdc, nSize, nSize);
    info.hbmMask = ::CreateBitmap(nSize, nSize, 1, 1, nullptr);
    ::ReleaseDC(nullptr, hdc);
    // CreateIconIndirect copies both bitmaps into the icon, so the originals still belong to this
    // function and have to be deleted here.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return hIcon;
}

// A large button with its own icons (no category needed).
std::unique_ptr<CVizoRibbonButton> LargeButton(UINT nID, LPCTSTR lpszText)
{
    // Both sizes are supplied, 32 pixels for the large layout and 16 for the small one, so a test
    // can bring the button into either layout just by choosing its rectangle or mode.
    return std::make_unique<CVizoRibbonButton>(nID, lpszText, ButtonTestIcon(32), FALSE, ButtonTestIcon(16), TRUE);
}

// Adds a measuring DC to the element fixture. The same DC is handed to the buttons and used for
// the expected values, so the tests hold for whatever font and resolution the machine has.
class RibbonButtonTest : public RibbonElementTest {
protected:
    void SetUp() override
    {
        RibbonElementTest::SetUp();
        m_dc.CreateCompatibleDC(nullptr);
        // The font has to be in place before anything is measured. The DC keeps the 1 x 1 bitmap a
        // new memory DC starts with, so OnDraw calls on it serve to compute rectangles, not to
        // produce pixels.
        m_dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    }
    int TextWidth(LPCTSTR s) { return m_dc.GetTextExtent(CString(s)).cx; }
    CDC m_dc;
};

} // namespace

// Recomputes the best break by trying every space and compares it with the button's own choice.
// "Import emails now" has two candidates, index 6 and index 13; "Paste Special" has only index 5,
// and "Single" has none.
TEST_F(RibbonButtonTest, LargeTextBreaksWhereTheBlockIsNarrowestAndEven)
{
    const int nArrow = CVizoMenuImages::GetImageSize().cx;
    struct Case {
        LPCTSTR text;
        BOOL menu;
    } cases[] = {
        {L"Paste Special", TRUE},
        {L"Paste Special", FALSE},
        {L"Import emails now", FALSE},
        {L"Single", TRUE},
    };
    for (const Case& c : cases) {
        auto button = LargeButton(1, c.text);
        if (c.menu)
            button->AddSubItem(new CVizoRibbonButton(2, L"Item"));
        button->OnCalcTextSize(&m_dc);
        const CString text(c.text);
        // The menu arrow stands behind the second line, so it widens only that line. This can
        // change which break is the narrowest, which is why the same text is tried with and
        // without a menu.
        const int arrow = c.menu ? nArrow : 0;
        // The narrowest of the candidates, the first on ties.
        int best = 0x7FFF;
        // Stays -1 when the text has no space, which is also what GetSplitIndex reports for a text
        // that can't be broken.
        int bestIndex = -1;
        for (int i = 0; i < text.GetLength(); ++i)
            if (text[i] == L' ') {
                const int w = std::max(TextWidth(text.Left(i)), TextWidth(text.Mid(i + 1)) + arrow);
                if (w < best) {
                    best = w;
                    bestIndex = i;
                }
            }
        // Without a break the whole text is the width and the arrow is not added, even though
        // "Single" has a menu.
        if (bestIndex < 0)
            best = TextWidth(c.text);
        EXPECT_EQ(button->GetSplitIndex(), bestIndex) << c.text;
        // The width is rounded down to an even number: 41 becomes 40, and 40 stays 40.
        EXPECT_EQ(button->GetLargeTextSize().cx, best - best % 2) << c.text;
        EXPECT_EQ(button->GetLargeTextSize().cx % 2, 0);
        // The height is two text lines in every case, also for "Single" with its one line, so
        // large buttons reserve equal text blocks.
        EXPECT_EQ(button->GetLargeTextSize().cy, 2 * m_dc.GetTextExtent(text).cy);
    }
}

// A measured size belongs to one text. SetText drops it to zero, and it stays zero until the next
// OnCalcTextSize, so a caller that changes the text must measure again before asking for sizes.
TEST_F(RibbonButtonTest, TextSizesAreClearedWhenTheTextChanges)
{
    auto button = LargeButton(1, L"Paste");
    button->OnCalcTextSize(&m_dc);
    const CSize before = button->GetTextSize();
    ASSERT_NE(before, CSize(0, 0));
    button->SetText(L"Paste Special");
    EXPECT_EQ(button->GetTextSize(), CSize(0, 0));
    button->OnCalcTextSize(&m_dc);
    EXPECT_GT(button->GetTextSize().cx, before.cx);

    // An empty text measures as nothing at all: the large size is zero too, not two empty lines
    // high.
    CVizoRibbonButton empty(2, L"");
    empty.OnCalcTextSize(&m_dc);
    EXPECT_EQ(empty.GetTextSize(), CSize(0, 0));
    EXPECT_EQ(empty.GetLargeTextSize(), CSize(0, 0));
}

TEST_F(RibbonButtonTest, AlwaysShownDescriptionWrapsUntilTwoLinesAndHidesTheToolTip)
{
    // The last argument makes the description part of the button's text block instead of leaving
    // it to the tooltip.
    CVizoRibbonButton button(1, L"Open", -1, -1, TRUE);
    button.SetToolTipText(L"Open a file");
    button.SetDescription(L"Opens a document from the disk and shows it in a new window of its own");
    button.OnCalcTextSize(&m_dc);
    const CSize sizeTitle = m_dc.GetTextExtent(CString(L"Open"));
    const CSize size = button.GetTextSize();
    EXPECT_GT(size.cx, sizeTitle.cx);
    // The wrapped description may widen the block only to about ten titles: with a title of 26
    // pixels the limit is 270. The lower bounds around this check show that the description really
    // was counted in both directions.
    EXPECT_LE(size.cx, 10 * sizeTitle.cx + 10);
    EXPECT_GT(size.cy, sizeTitle.cy);
    // The description is visible: no tooltip, except on a quick-access copy.
    EXPECT_TRUE(button.GetToolTipText().IsEmpty());
    // The flag alone brings the tooltip back; nothing is measured again.
    button.m_bQuickAccessMode = TRUE;
    EXPECT_EQ(button.GetToolTipText(), CString(L"Open a file"));
}

// Checks the small layout piece by piece. With a text 20 pixels wide the plain button comes to 16
// + 20 + 6 + 3 + 1 = 46, and the later checks build on that value.
TEST_F(RibbonButtonTest, SizesAddPaddingAndTheArrowOfAMenu)
{
    CVizoRibbonButton plain(1, ButtonTestIcon(16), L"Cut", TRUE, FALSE);
    plain.OnCalcTextSize(&m_dc);
    const CSize sizePlain = plain.GetIntermediateSize(&m_dc);
    const CSize sizeText = m_dc.GetTextExtent(CString(L"Cut"));
    // image + text + 2 margins + gap + 1
    EXPECT_EQ(sizePlain.cx, 16 + sizeText.cx + 2 * 3 + 3 + 1);

    CVizoRibbonButton menu(2, ButtonTestIcon(16), L"Cut", TRUE, FALSE);
    menu.AddSubItem(new CVizoRibbonButton(3, L"Item"));
    menu.OnCalcTextSize(&m_dc);
    // The same image and text with one sub-item added, so the whole difference in width must be
    // the drop-down arrow.
    EXPECT_EQ(menu.GetIntermediateSize(&m_dc).cx, sizePlain.cx + menu.GetDropDownImageWidth());

    plain.SetPadding(CSize(4, 2));
    // Padding is added once to the total, not once per side: 4 more in width and 2 more in height.
    EXPECT_EQ(plain.GetIntermediateSize(&m_dc), sizePlain + CSize(4, 2));

    // The quick access toolbar reserves a 16 x 16 image even without one.
    CVizoRibbonButton noImage(4, L"Text only");
    // This button's text is neither measured beforehand nor counted: the result is 22 x 22, the
    // image plus 3 pixels on each side.
    noImage.m_bQuickAccessMode = TRUE;
    EXPECT_EQ(noImage.GetRegularSize(&m_dc), CSize(16 + 2 * 3, 16 + 2 * 3));
}

// Checks the two parts that a split button is divided into, which later decide what a click does.
// A split button needs its own command id, sub-items and the default-command setting together.
TEST_F(RibbonButtonTest, SplitButtonDrawsItsMenuPartAsTheRightStrip)
{
    ASSERT_NE(MakeBar(), nullptr);
    CVizoRibbonButton split(2011, ButtonTestIcon(16), L"Export", TRUE, FALSE);
    split.SetParentRibbonBar(m_bar);
    split.AddSubItem(new CVizoRibbonButton(2012, L"As text"));
    split.SetDefaultCommand(TRUE);
    ASSERT_TRUE(split.IsSplitButton());
    split.SetCompactMode(TRUE); // intermediate: small layout
    split.m_rect = CRect(0, 0, 100, 22);
    // The rectangle is assigned directly, so the layout has to be told of the change before
    // drawing. The part rectangles are read only after OnDraw.
    split.OnAfterChangeRect(&m_dc);
    split.OnDraw(&m_dc);
    const int nArrow = split.GetDropDownImageWidth();
    // The strip is the arrow with 2 pixels before it and 1 after. With an arrow 5 wide it takes 8
    // pixels, so the command part ends at 92 and the menu part runs from 92 to 100, with no gap or
    // overlap.
    EXPECT_EQ(split.m_rectMenu, CRect(100 - (2 + nArrow + 1), 0, 100, 22));
    EXPECT_EQ(split.m_rectCommand, CRect(0, 0, 100 - (2 + nArrow + 1), 22));
    EXPECT_FALSE(split.m_bVertSplit);

    // Large: the split runs 3 pixels below the image.
    auto large = LargeButton(2013, L"Import");
    large->SetParentRibbonBar(m_bar);
    large->AddSubItem(new CVizoRibbonButton(2014, L"Item"));
    large->m_rect = CRect(0, 0, 60, 80);
    large->OnAfterChangeRect(&m_dc);
    ASSERT_TRUE(large->IsLargeLayout());
    large->OnDraw(&m_dc);
    EXPECT_TRUE(large->m_bVertSplit);
    // 2 + 1 + 32 puts the image bottom at 35. The command part therefore ends at 38 and the menu
    // part takes the rest, from 38 to 80, both over the full width.
    const int nImageBottom = 0 + 2 * 1 + 1 + 32;
    EXPECT_EQ(large->m_rectCommand, CRect(0, 0, 60, nImageBottom + 3));
    EXPECT_EQ(large->m_rectMenu, CRect(0, nImageBottom + 3, 60, 80));

    // A menu button without a command has no parts: the whole opens the menu.
    CVizoRibbonButton menuOnly(0, L"UI Style");
    // Id 0 means no command of its own, so there is nothing to separate from the menu and both
    // part rectangles stay empty.
    menuOnly.SetParentRibbonBar(m_bar);
    menuOnly.AddSubItem(new CVizoRibbonButton(32864, L"&Blue"));
    menuOnly.m_rect = CRect(0, 0, 80, 22);
    menuOnly.OnDraw(&m_dc);
    EXPECT_TRUE(menuOnly.m_rectMenu.IsRectEmpty());
    EXPECT_TRUE(menuOnly.m_rectCommand.IsRectEmpty());
}

// Command ids recorded by the frame show whether a click was sent on. A click counts only if the
// button is enabled, was pressed before, and the release falls on the command part.
TEST_F(RibbonButtonTest, ClicksSendTheCommandOnlyFromTheCommandPart)
{
    ASSERT_NE(MakeBar(), nullptr);
    CVizoRibbonButton split(2011, ButtonTestIcon(16), L"Export", TRUE, FALSE);
    split.SetParentRibbonBar(m_bar);
    split.AddSubItem(new CVizoRibbonButton(2012, L"As text"));
    split.SetCompactMode(TRUE);
    split.m_rect = CRect(0, 0, 100, 22);
    // The parts are taken from the drawn layout, so the button is drawn once before the first
    // click.
    split.OnDraw(&m_dc);
    const CPoint ptCommand(10, 10);
    // The strip is at least 3 pixels wide whatever the arrow size, so it starts at 97 or further
    // left and x = 98 is always inside it.
    const CPoint ptMenu(98, 10);

    struct Case {
        CPoint pt;
        BOOL disabled;
        size_t commands;
    } cases[] = {
        {ptCommand, FALSE, 1},
        {ptMenu, FALSE, 0},
        {ptCommand, TRUE, 0},
    };
    for (const Case& c : cases) {
        m_frame->m_commands.clear();
        split.m_bIsDisabled = c.disabled;
        // Set again for every case, because a release without a preceding press sends nothing and
        // would make the later cases pass or fail for the wrong reason.
        split.m_bIsHighlighted = split.m_bIsPressed = TRUE;
        split.OnLButtonUp(c.pt);
        // Lets queued messages through before counting, so a command that arrives by message is
        // seen as well.
        Pump();
        EXPECT_EQ(m_frame->m_commands.size(), c.commands) << c.pt.x << " disabled " << c.disabled;
    }

    // Not pressed (the press began elsewhere): nothing.
    m_frame->m_commands.clear();
    split.m_bIsDisabled = FALSE;
    split.m_bIsHighlighted = TRUE;
    split.m_bIsPressed = FALSE;
    split.OnLButtonUp(ptCommand);
    EXPECT_TRUE(m_frame->m_commands.empty());

    // A double click on the command part sends it too.
    split.OnLButtonDblClk(ptCommand);
    // Counted without pumping, so the command of a double click has to reach the frame before
    // OnLButtonDblClk returns. The list was still empty after the unpressed release, so the one
    // entry comes from the double click.
    EXPECT_EQ(m_frame->m_commands.size(), 1u);
}

// Uses the frame's before-menu notices to tell whether a press opened the menu. Being disabled
// stops only the button that has a command; one that merely holds a menu still lets the user see
// its items.
TEST_F(RibbonButtonTest, PressOpensTheMenuOfMenuButtonsButNotOfDisabledSplitButtons)
{
    ASSERT_NE(MakeBar(), nullptr);
    struct Case {
        UINT id;
        BOOL disabled;
        BOOL opens;
    } cases[] = {
        {0, FALSE, TRUE},    // menu button
        {0, TRUE, TRUE},     // a disabled menu-only button still opens
        {2011, FALSE, TRUE}, // split button, press on the menu part
        {2011, TRUE, FALSE}, // a disabled split button never opens
    };
    for (const Case& c : cases) {
        m_frame->m_beforeMenu.clear();
        CVizoRibbonButton button(c.id, L"Menu");
        button.SetParentRibbonBar(m_bar);
        button.AddSubItem(new CVizoRibbonButton(32864, L"&Blue"));
        button.m_rect = CRect(0, 0, 80, 22);
        button.OnDraw(&m_dc);
        button.m_bIsDisabled = c.disabled;
        // x = 78 of 80 lies in the menu part of the split button. The menu-only button has no
        // parts, so there the position does not matter.
        button.OnLButtonDown(CPoint(78, 10));
        // The before-show notice is the first step of every opening.
        EXPECT_EQ(m_frame->m_beforeMenu.size(), c.opens ? 1u : 0u) << c.id << " disabled " << c.disabled;
        // The popup is closed and its messages are processed while the button still exists, since
        // the button goes out of scope at the end of each pass.
        button.ClosePopupMenu();
        Pump();
    }
}

// Builds sub-items from a Windows menu with a command, a separator and a nested popup, then looks
// at the resulting elements after the menu itself is gone.
TEST_F(RibbonButtonTest, SubItemsFromAMenuCutAcceleratorsAndNest)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 32864, L"&Blue\tCtrl+B");
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    // Appending it with MF_POPUP hands this menu to its parent, so the one DestroyMenu call below
    // frees both.
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuW(hSub, MF_STRING, 32867, L"Blac&k");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), L"More");

    CVizoRibbonButton button(0, L"UI Style");
    // The items must not depend on the menu afterwards: it is destroyed right after this call and
    // everything below reads the elements only.
    button.SetMenu(hMenu, TRUE);
    ::DestroyMenu(hMenu);
    EXPECT_FALSE(button.IsDefaultCommand()) << "no command: a plain menu button";
    const CVizoRibbonElementArray& items = button.GetSubItems();
    ASSERT_EQ(items.GetSize(), 3);
    // The text is cut at the tab, so "&Blue\tCtrl+B" leaves "&Blue". The ampersand that marks the
    // mnemonic is kept.
    EXPECT_EQ(items[0]->GetText(), CString(L"&Blue"));
    EXPECT_EQ(items[0]->GetID(), 32864u);
    EXPECT_TRUE(items[0]->IsMenuMode());
    ASSERT_TRUE(items[1]->IsSeparator());
    EXPECT_TRUE(static_cast<CVizoRibbonSeparator*>(items[1])->IsHorizontal());
    auto* pMore = DYNAMIC_DOWNCAST(CVizoRibbonButton, items[2]);
    ASSERT_NE(pMore, nullptr);
    ASSERT_EQ(pMore->GetSubItems().GetSize(), 1);
    EXPECT_EQ(pMore->GetSubItems()[0]->GetID(), 32867u);
    // The search goes down into nested menus and returns the element itself, not a copy.
    EXPECT_EQ(button.FindByID(32867), pMore->GetSubItems()[0]);

    CList<UINT, UINT> ids;
    button.GetItemIDsList(ids);
    // The separator adds no id either, so three items with one nested item give two ids.
    EXPECT_EQ(ids.GetCount(), 2); // 32864 and 32867; the sub-menu's -1 is no command
}

// Covers the three ways in which one button takes content from another: a full copy, a merge that
// respects what is already there, and the replacement of a single sub-item.
TEST_F(RibbonButtonTest, CopiesTakeSubItemsAndLinkThemToTheOriginals)
{
    CVizoRibbonButton button(2011, L"Export", 3, 4);
    button.AddSubItem(new CVizoRibbonButton(2012, L"As text"));
    button.AddSubItem(new CVizoRibbonSeparator);
    button.SetKeys(L"E", L"X");
    button.SetKeepMenuOpen(TRUE);

    CVizoRibbonButton copy;
    copy.CopyFrom(button);
    // Set after the copy, when the copied sub-items already exist. The checks below expect each
    // level to be linked, the button and also its sub-items.
    copy.SetOriginal(&button);
    EXPECT_EQ(copy.GetText(), CString(L"Export"));
    EXPECT_EQ(copy.GetImageIndex(FALSE), 3);
    EXPECT_EQ(copy.GetImageIndex(TRUE), 4);
    EXPECT_EQ(copy.GetMenuKeys(), CString(L"X"));
    ASSERT_EQ(copy.GetSubItems().GetSize(), 2);
    // The sub-item must be a separate object, because both buttons hold their own list; the link
    // back to the source goes through GetOriginal instead.
    EXPECT_NE(copy.GetSubItems()[0], button.GetSubItems()[0]);
    EXPECT_EQ(copy.GetSubItems()[0]->GetOriginal(), button.GetSubItems()[0]);
    EXPECT_TRUE(copy.GetSubItems()[1]->IsSeparator());
    // The setting was made on the button itself, yet it must be found on the copied sub-item too.
    EXPECT_TRUE(static_cast<CVizoRibbonButton*>(copy.GetSubItems()[0])->m_bKeepMenuOpen);

    // Copying again replaces the sub-items, it does not add to them.
    copy.CopyFrom(button);
    EXPECT_EQ(copy.GetSubItems().GetSize(), 2);

    // A merge fills only what is missing.
    CVizoRibbonButton merged(0, L"Mine");
    // Id 0 and the absent image count as missing and are filled with 2011 and 3. The text "Mine"
    // is present, so it wins over "Export".
    merged.MergeFrom(button);
    EXPECT_EQ(merged.GetID(), 2011u);
    EXPECT_EQ(merged.GetText(), CString(L"Mine"));
    EXPECT_EQ(merged.GetImageIndex(FALSE), 3);

    // Replacing a sub-item by id deletes the old one.
    auto* pNew = new CVizoRibbonButton(0, L"");
    EXPECT_TRUE(button.ReplaceSubItemByID(2012, pNew, TRUE));
    EXPECT_EQ(button.GetSubItems()[0], pNew);
    EXPECT_EQ(pNew->GetText(), CString(L"As text"));
    // Nothing with that id: FALSE, and the caller keeps the element.
    CVizoRibbonButton unused(0, L"");
    EXPECT_FALSE(button.ReplaceSubItemByID(9999, &unused, TRUE));
}

// The expected widths start from the mark sizes of the active visual manager, so the test follows
// the current look. A check box has no smaller form, hence one size for all three modes.
TEST_F(RibbonButtonTest, CheckBoxSizesAreEqualAndFollowTheMark)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    ASSERT_NE(pVM, nullptr);
    const CSize sizeMark = pVM->GetCheckBoxSize();
    CVizoRibbonCheckBox check(3009, L"Monitor panel");
    check.OnCalcTextSize(&m_dc);
    const CSize regular = check.GetRegularSize(&m_dc);
    EXPECT_EQ(regular, check.GetCompactSize(&m_dc));
    EXPECT_EQ(regular, check.GetIntermediateSize(&m_dc));
    const CSize sizeText = m_dc.GetTextExtent(CString(L"Monitor panel"));
    // With a mark of 13 and a text of 70 pixels this gives 13 + 70 + 2 + 10 = 95.
    EXPECT_EQ(regular.cx, sizeMark.cx + sizeText.cx + 2 + 10);

    CVizoRibbonCheckBox empty(1, L"");
    empty.SetPadding(CSize(3, 0));
    empty.OnCalcTextSize(&m_dc);
    // The fixed 12 pixels stay even without a text, and the horizontal padding comes on top.
    EXPECT_EQ(empty.GetRegularSize(&m_dc).cx, 3 + sizeMark.cx + 12);

    // The third argument selects the switch style: the mark is then as wide as the look's switch,
    // while the other 12 pixels stay the same.
    CVizoRibbonCheckBox sw(2, L"On", 1);
    sw.OnCalcTextSize(&m_dc);
    EXPECT_EQ(sw.GetRegularSize(&m_dc).cx, pVM->GetSwitchSize().cx + m_dc.GetTextExtent(CString(L"On")).cx + 12);
}

TEST_F(RibbonButtonTest, CheckBoxMarkSitsAtTheTextSideAndCopiesKeepTheStyle)
{
    CVizoRibbonCheckBox left(1, L"Text", 0, FALSE);
    left.OnCalcTextSize(&m_dc);
    // The returned size is not needed; the call makes sure the element has been measured before
    // its mark is placed.
    left.GetRegularSize(&m_dc);
    left.m_rect = CRect(0, 0, 120, 24);
    const CRect mark = left.GetMarkRect();
    // With the text on the left the mark moves to the right edge and ends at 117, the mirror image
    // of the default below, where it begins at 3.
    EXPECT_EQ(mark.right, 120 - 2 - 1);

    CVizoRibbonCheckBox right(1, L"Text");
    right.GetRegularSize(&m_dc);
    right.m_rect = CRect(0, 0, 120, 24);
    EXPECT_EQ(right.GetMarkRect().left, 2 + 1);

    // The text side is not the default here, so the copy can only have it from the source.
    CVizoRibbonRadioButton radio(2, L"Option", FALSE);
    CVizoRibbonRadioButton radioCopy;
    radioCopy.CopyFrom(radio);
    EXPECT_FALSE(radioCopy.IsTextOnRight());

    CVizoAccessibilityData data;
    radio.m_rect = CRect(0, 0, 10, 10);
    // The default action names what a click would do next: a checked element offers "Uncheck", an
    // unchecked one "Check". The same data object is used for both calls, so the second must
    // overwrite the role left by the first.
    radio.m_nCheckState = 1;
    ASSERT_TRUE(radio.FillAccData(nullptr, data));
    EXPECT_EQ(data.m_nAccRole, ROLE_SYSTEM_RADIOBUTTON);
    EXPECT_EQ(data.m_strAccDefAction, CString(L"Uncheck"));
    ASSERT_TRUE(left.FillAccData(nullptr, data));
    EXPECT_EQ(data.m_nAccRole, ROLE_SYSTEM_CHECKBUTTON);
    EXPECT_EQ(data.m_strAccDefAction, CString(L"Check"));
}

namespace {

class CButtonTestMDIFrame : public CVizoMDIFrameWnd {
public:
    std::vector<UINT> m_commands;
    // The low word of wParam is the command id. The message still goes on to the base class, so
    // the frame behaves as usual and the list is a pure record.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CVizoMDIFrameWnd::OnCommand(wParam, lParam);
    }
};

} // namespace

// Follows the window list of a menu through repeated openings, a detached frame in front, and the
// choice of an entry. It needs real MDI windows, so it builds its own frame instead of calling
// MakeBar.
TEST_F(RibbonButtonTest, WindowListShowsNineWindowsAndActivatesInsteadOfSendingACommand)
{
    auto* pFrame = new CButtonTestMDIFrame; // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    m_app.m_pMainWnd = pFrame;
    CVizoRibbonBar bar;
    ASSERT_TRUE(bar.Create(pFrame));
    std::vector<CVizoMDIChildWnd*> children;
    // Eleven children, two more than the list shows, so that the limit of nine comes into play.
    for (int i = 1; i <= 11; ++i) {
        auto* pChild = new CVizoMDIChildWnd;
        CString title;
        title.Format(L"Doc%d", i);
        ASSERT_TRUE(pChild->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                                   pFrame));
        pChild->SetWindowText(title);
        children.push_back(pChild);
    }
    // Activating the first child brings it to the top of the window order, although it was created
    // first and would otherwise lie under the others.
    pFrame->MDIActivate(children[0]);
    Pump();

    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 0xE130, L"&New Window");
    CVizoRibbonButton windows(0, L"Windows");
    windows.SetParentRibbonBar(&bar);
    windows.SetMenu(hMenu);
    ::DestroyMenu(hMenu);
    windows.m_rect = CRect(0, 0, 60, 22);

    // The second opening must give the same eleven elements: the menu's own item, the separator
    // and nine windows. Entries left over from the first opening would raise the count.
    for (int opening = 0; opening < 2; ++opening) {
        windows.OnShowPopupMenu();
        windows.ClosePopupMenu();
        Pump();
        const CVizoRibbonElementArray& items = windows.GetSubItems();
        ASSERT_EQ(items.GetSize(), 1 + 1 + 9) << "opening " << opening;
        EXPECT_TRUE(items[1]->IsSeparator());
        // Numbered in window order, the active one first.
        std::vector<CString> order;
        // Walks the MDI client's children from the topmost down, which gives the expected order
        // independently of the button.
        for (HWND h = ::GetWindow(pFrame->m_hWndMDIClient, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            CString title;
            CWnd::FromHandle(h)->GetWindowText(title);
            order.push_back(title);
        }
        ASSERT_EQ(order.size(), 11u);
        EXPECT_EQ(order[0], CString(L"Doc1"));
        for (int i = 0; i < 9; ++i) {
            CString expect;
            // The ampersand makes the digit the mnemonic, so the first entry reads "&1 Doc1".
            expect.Format(L"&%d %s", i + 1, order[static_cast<size_t>(i)].GetString());
            EXPECT_EQ(CStringA(items[2 + i]->GetText()), CStringA(expect));
            // Every window entry has the same id, so the id can't tell which window is meant; the
            // window handle kept in the entry's data does that.
            EXPECT_EQ(items[2 + i]->GetID(), 0xFF00u);
            EXPECT_TRUE(items[2 + i]->IsTemporary());
        }
        EXPECT_TRUE(items[2]->IsChecked()) << "the active child";
        EXPECT_FALSE(items[3]->IsChecked());
    }

    // A detached frame in front: the list marks no window of this frame
    // active; once that frame is gone, the active child is marked again.
    auto* pDetached = new CVizoMDIFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pDetached->Create(nullptr, L"Detached", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    // Puts the detached frame in the place of the active one by hand, without having to activate a
    // real window.
    CVizoMDIFrameWnd::s_hwndActiveDetached = pDetached->GetSafeHwnd();
    EXPECT_EQ(GetRememberedMDIFrame(), pDetached);
    windows.OnShowPopupMenu();
    windows.ClosePopupMenu();
    Pump();
    // Starts behind the menu's own item and the separator, at the first window entry.
    for (int i = 2; i < windows.GetSubItems().GetSize(); ++i)
        EXPECT_FALSE(windows.GetSubItems()[i]->IsChecked()) << i;
    pDetached->m_bClosing = TRUE;
    pDetached->DestroyWindow();
    Pump();
    // Once its window is destroyed the remembered frame must no longer be returned, otherwise the
    // list would go on marking nothing.
    EXPECT_EQ(GetRememberedMDIFrame(), nullptr);
    windows.OnShowPopupMenu();
    windows.ClosePopupMenu();
    Pump();
    EXPECT_TRUE(windows.GetSubItems()[2]->IsChecked());

    // Choosing an entry of a minimised window restores and activates it.
    CVizoBaseRibbonElement* pEntry = windows.GetSubItems()[2 + 4];
    // FromHandlePermanent returns only objects that already exist, never a temporary wrapper, so
    // this is the very child created above. Index 2 + 4 is the fifth window, which is not the
    // active one.
    auto* pTarget = DYNAMIC_DOWNCAST(CVizoMDIChildWnd, CWnd::FromHandlePermanent(reinterpret_cast<HWND>(pEntry->GetData())));
    ASSERT_NE(pTarget, nullptr);
    pTarget->ShowWindow(SW_MINIMIZE);
    Pump();
    // TRUE means that the entry handled the choice itself. The frame's empty command list below
    // shows that nothing was sent on to it.
    EXPECT_TRUE(pEntry->NotifyCommand(FALSE));
    Pump();
    EXPECT_FALSE(pTarget->IsIconic());
    EXPECT_EQ(pFrame->MDIGetActive(), pTarget);
    EXPECT_TRUE(pFrame->m_commands.empty()) << "no WM_COMMAND for a window entry";

    // The entries hold handles of the child windows, so they are removed before the frame takes
    // those windows with it.
    windows.RemoveAllSubItems();
    pFrame->m_bClosing = TRUE;
    pFrame->DestroyWindow();
    // The frame has deleted itself by now, so the application must not keep pointing at it.
    m_app.m_pMainWnd = nullptr;
    Pump();
}

// The argument of OnKey tells the two key tips apart, TRUE for the menu key and FALSE for the
// command key. A result of TRUE ends the key-tip mode.
TEST_F(RibbonButtonTest, KeyTipOfAPlainButtonRunsItsCommandAndAMenuKeyOpensTheMenu)
{
    ASSERT_NE(MakeBar(), nullptr);
    CVizoRibbonButton plain(2001, L"Paste");
    plain.SetParentRibbonBar(m_bar);
    plain.m_rect = CRect(0, 0, 40, 22);
    EXPECT_TRUE(plain.OnKey(FALSE));
    Pump();
    ASSERT_EQ(m_frame->m_commands.size(), 1u);
    EXPECT_EQ(m_frame->m_commands[0], 2001u);

    plain.m_bIsDisabled = TRUE;
    // A disabled button reports FALSE, so a key tip that does nothing does not end the mode.
    EXPECT_FALSE(plain.OnKey(FALSE));

    // A split button: its menu key tip opens the popup and key tips go on.
    CVizoRibbonButton split(2011, L"Export");
    split.SetParentRibbonBar(m_bar);
    split.AddSubItem(new CVizoRibbonButton(2012, L"As text"));
    split.SetKeys(L"E", L"X");
    split.m_rect = CRect(50, 0, 120, 22);
    // Drops the command of the plain button, so the empty list below speaks for the split button
    // alone.
    m_frame->m_commands.clear();
    EXPECT_FALSE(split.OnKey(TRUE));
    EXPECT_EQ(m_frame->m_beforeMenu.size(), 1u);
    EXPECT_TRUE(m_frame->m_commands.empty());
    split.ClosePopupMenu();
    Pump();
    // Its command key tip sends the command and ends the key-tip mode.
    EXPECT_TRUE(split.OnKey(FALSE));
    Pump();
    EXPECT_EQ(m_frame->m_commands.size(), 1u);
}

// The part of the text after the line break becomes the key tip, here "K". The sample figures in
// this test assume a tip of 16 x 18 pixels; the rectangle's centre is at (130, 45).
TEST_F(RibbonButtonTest, KeyTipSitsByTheKindOfButton)
{
    CVizoRibbonButton probe(1, L"x\nK");
    const CSize k = probe.GetKeyTipSize(&m_dc);
    ASSERT_NE(k, CSize(0, 0));
    const CRect rect(100, 10, 160, 80);
    const CPoint c = rect.CenterPoint();

    // A quick-access copy: centred.
    CVizoRibbonButton qat(1, L"x\nK");
    qat.m_bQuickAccessMode = TRUE;
    qat.m_rect = rect;
    // Half the tip is taken off on both axes, which puts its corner at (122, 36).
    EXPECT_EQ(qat.GetKeyTipRect(&m_dc, FALSE), CRect(CPoint(c.x - k.cx / 2, c.y - k.cy / 2), k));

    // Large layout: centred horizontally on the bottom edge.
    auto large = LargeButton(2, L"Import\nK");
    large->m_rect = rect;
    large->OnAfterChangeRect(&m_dc);
    ASSERT_TRUE(large->IsLargeLayout());
    // Half of the tip hangs below the button: the top is at 80 - 9 = 71, while the left side is
    // again 122.
    EXPECT_EQ(large->GetKeyTipRect(&m_dc, FALSE), CRect(CPoint(c.x - k.cx / 2, rect.bottom - k.cy / 2), k));

    // A large image beside the text: 4 pixels inside the lower left image corner.
    auto right = LargeButton(3, L"Import\nK");
    // Chosen before the rectangle is announced, so that the layout is worked out with the text
    // beside the image instead of below it.
    right->SetTextAlwaysOnRight();
    right->m_rect = rect;
    right->OnAfterChangeRect(&m_dc);
    // The left side is 100 + 32 - 16 + 4 = 120 and the top 80 - 18 - 4 = 58.
    EXPECT_EQ(right->GetKeyTipRect(&m_dc, FALSE),
              CRect(CPoint(rect.left + 32 - k.cx + 4, rect.bottom - k.cy - 4), k));

    // A tab-row element sits 2 pixels lower; nothing without a rectangle.
    CVizoRibbonButton tabRow(4, L"x\nK");
    tabRow.m_bIsTabElement = TRUE;
    tabRow.m_rect = rect;
    // Starts 10 pixels in from the left edge, at 110, with the top at 80 - 9 + 2 = 73.
    EXPECT_EQ(tabRow.GetKeyTipRect(&m_dc, FALSE), CRect(CPoint(rect.left + 10, rect.bottom - k.cy / 2 + 2), k));
    tabRow.m_rect.SetRectEmpty();
    EXPECT_TRUE(tabRow.GetKeyTipRect(&m_dc, FALSE).IsRectEmpty());
}

namespace {

// A command target whose handlers check 3009 and disable 3010.
class CButtonTestTarget : public CCmdTarget {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Update requests carry the CCmdUI object in pExtra. FALSE for everything else tells the
        // caller that this target has no handler.
        if (nCode != CN_UPDATE_COMMAND_UI || pExtra == nullptr)
            return FALSE;
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (nID == 3009) {
            pCmdUI->SetCheck(1);
            return TRUE;
        }
        if (nID == 3010) {
            pCmdUI->Enable(FALSE);
            return TRUE;
        }
        return FALSE;
    }
};

} // namespace

// The same CCmdUI object serves several elements one after another, so no update may leave traces
// in it for the next.
TEST_F(RibbonButtonTest, CommandUpdateChecksAndDisablesThroughTheCommandTarget)
{
    CButtonTestTarget target;
    CVizoRibbonCmdUI cmdUI;
    CVizoRibbonCheckBox monitor(3009, L"Monitor panel");
    monitor.OnUpdateCmdUI(&cmdUI, nullptr, FALSE);
    EXPECT_FALSE(monitor.IsChecked()) << "no frame, no target: nothing";
    monitor.m_pCommandTarget = &target;
    monitor.OnUpdateCmdUI(&cmdUI, nullptr, FALSE);
    EXPECT_TRUE(monitor.IsChecked());
    // The pointer to the element is cleared after the update, so the object never refers to an
    // element that may be gone later.
    EXPECT_EQ(cmdUI.m_pUpdated, nullptr);

    CVizoRibbonButton other(3010, L"Other");
    other.m_pCommandTarget = &target;
    other.OnUpdateCmdUI(&cmdUI, nullptr, FALSE);
    EXPECT_TRUE(other.IsDisabled());

    // System commands and window entries are never updated.
    CVizoRibbonButton system(0xF060, L"Close");
    system.m_pCommandTarget = &target;
    system.m_bIsDisabled = FALSE;
    // The target has no handler for this id, and the button still stays enabled because the update
    // passes it over.
    system.OnUpdateCmdUI(&cmdUI, nullptr, TRUE);
    EXPECT_FALSE(system.IsDisabled());
}

// Each grouped button carries its share of the dividing lines. The expected lists show the
// pattern: a single button gets 2, of two buttons only the first gets 1, and in longer groups the
// ends get 1 and the inner ones 2.
TEST_F(RibbonButtonTest, GroupedButtonsWidenForTheLinesBetweenThem)
{
    // Returns plain numbers because the buttons are deleted together with the group at the end of
    // the call; a pointer to one must not leave it.
    auto widths = [](int nButtons) {
        CVizoRibbonButtonsGroup group; // owns and deletes its buttons
        std::vector<CVizoRibbonButton*> buttons;
        for (int i = 0; i < nButtons; ++i) {
            auto* pButton = new CVizoRibbonButton(100 + i, ButtonTestIcon(16), L"", TRUE, FALSE);
            group.AddButton(pButton);
            buttons.push_back(pButton);
        }
        std::vector<int> extra;
        for (CVizoRibbonButton* p : buttons)
            extra.push_back(p->GetGroupExtraWidth());
        return extra;
    };
    EXPECT_EQ(widths(1), std::vector<int>({2}));
    EXPECT_EQ(widths(2), std::vector<int>({1, 0}));
    EXPECT_EQ(widths(4), std::vector<int>({1, 2, 2, 1}));

    // Outside a group nothing is added; a grouped button starts compact.
    CVizoRibbonButton alone(1, ButtonTestIcon(16), L"", TRUE, FALSE);
    EXPECT_EQ(alone.GetGroupExtraWidth(), 0);
    CVizoRibbonButtonsGroup group;
    auto* pBold = new CVizoRibbonButton(2, L"Bold", ButtonTestIcon(32), FALSE, ButtonTestIcon(16), TRUE);
    group.AddButton(pBold);
    // Called after the button has joined the group, since membership is what makes it start
    // compact despite its large image.
    pBold->SetInitialMode(FALSE);
    EXPECT_TRUE(pBold->IsCompactMode());
}

TEST_F(RibbonButtonTest, ACheckBoxClickSendsItsCommand)
{
    ASSERT_NE(MakeBar(), nullptr);
    CVizoRibbonCheckBox monitor(3009, L"Monitor panel");
    monitor.SetParentRibbonBar(m_bar);
    monitor.OnCalcTextSize(&m_dc);
    // Uses the element's own measured size, so the centre is a point that really belongs to the
    // check box.
    monitor.m_rect = CRect(CPoint(0, 0), monitor.GetRegularSize(&m_dc));
    monitor.m_bIsHighlighted = monitor.m_bIsPressed = TRUE;
    monitor.OnLButtonUp(monitor.m_rect.CenterPoint());
    Pump();
    ASSERT_EQ(m_frame->m_commands.size(), 1u);
    EXPECT_EQ(m_frame->m_commands[0], 3009u);
    // A check box draws no image in a popup menu.
    EXPECT_FALSE(monitor.OnDrawMenuImage(&m_dc, CRect(0, 0, 16, 16)));
}

// An item of a menu-look popup is drawn as a menu item: checked, its mark
// stands in the image column (the look menu's current look).
TEST_F(RibbonButtonTest, CheckedMenuItemShowsItsMarkInTheImageColumn)
{
    ASSERT_NE(MakeBar(), nullptr);
    // Draws one menu item and counts the pixels in the left 20 columns that differ from the
    // column's background. Since the checked and unchecked items are otherwise the same, the
    // difference is the mark.
    auto columnInk = [this](BOOL bChecked) {
        CVizoRibbonButton item(32864, L"Blue");
        item.SetParentRibbonBar(m_bar);
        item.m_bMenuMode = TRUE;
        item.m_nCheckState = bChecked ? 1 : 0;
        item.m_bIsRadio = TRUE;
        item.m_rect = CRect(0, 0, 120, 22);
        CBitmap bmp;
        // m_dc still holds its initial one-bit bitmap, so this one is monochrome too and each
        // pixel reads back as black or white.
        bmp.CreateCompatibleBitmap(&m_dc, 120, 22);
        CBitmap* pOld = m_dc.SelectObject(&bmp);
        m_dc.FillSolidRect(CRect(0, 0, 120, 22), RGB(255, 255, 255));
        item.OnDraw(&m_dc);
        // The background the column was filled with, then everything else.
        const COLORREF clrColumn = m_dc.GetPixel(1, 1);
        int nInk = 0;
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 20; ++x)
                nInk += m_dc.GetPixel(x, y) != clrColumn ? 1 : 0;
        // Taken out of the DC before bmp is destroyed, because a bitmap can't be deleted while it
        // is selected.
        m_dc.SelectObject(pOld);
        return nInk;
    };
    const int nPlain = columnInk(FALSE);
    const int nChecked = columnInk(TRUE);
    // The unchecked item may have some ink of its own, so the mark must add at least five pixels
    // to it.
    EXPECT_GT(nChecked, nPlain + 4) << "a radio dot in the column";
}

namespace {

// A frame that draws the command images registered with value 7 itself, as
// a red square of 10 pixels; other values leave the size to the look.
class CImageTestFrame : public CElemTestFrame {
public:
    std::vector<UINT> m_drawn;
    // A size of -1 x -1 tells the caller that the frame has no wish, and the look's size is used
    // instead.
    CSize GetButtonCustomImageSize(const CVizoCommandImageInfo& info, CSize) const override
    {
        return info.dwValue == 7 ? CSize(10, 10) : CSize(-1, -1);
    }
    // Recording the command shows later how often, and for which button's command, the frame was
    // asked to draw.
    void DrawButtonCustomImage(CDC* pDC, const CVizoCommandImageInfo& info, const CRect& rect) override
    {
        pDC->FillSolidRect(rect, RGB(255, 0, 0));
        m_drawn.push_back(info.nCmd);
    }
};

// The button drawn into a white bitmap; which of the points came out red.
std::vector<bool> RedAt(CVizoRibbonButton& button, std::initializer_list<CPoint> points)
{
    // The bitmap comes from the screen DC so that it has colours; red could not be told apart in
    // the monochrome bitmap a new memory DC would give.
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 200, 40);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    dc.FillSolidRect(CRect(0, 0, 200, 40), RGB(255, 255, 255));
    button.OnDraw(&dc);
    std::vector<bool> red;
    for (CPoint pt : points)
        red.push_back(dc.GetPixel(pt) == RGB(255, 0, 0));
    dc.SelectObject(pOld);
    return red;
}

} // namespace

// A command image registered with the command manager: a frame-drawn one
// sized by the frame (or by the look when the frame leaves it), or a glyph
// of the look; menu-look buttons make room for it, and every button draws
// it in its place: at the bottom right of a small button, centred in the
// strip a menu item keeps for it.
TEST_F(RibbonButtonTest, ACommandImageIsMeasuredAndDrawnWhereTheButtonKeepsIt)
{
    constexpr UINT kCmd = 2001;
    auto* pFrame = new CImageTestFrame; // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 900, 700)));
    // Does by hand what MakeBar does for the other tests, since the frame has to be the one that
    // draws images. The fixture's members are filled so that Pump and the bar's ownership work as
    // usual.
    m_frame = pFrame;
    m_app.m_pMainWnd = pFrame;
    m_bar = new CVizoRibbonBar;
    m_ownedBar.reset(m_bar);
    ASSERT_TRUE(m_bar->Create(pFrame));
    Pump();
    CVizoCommandManager& manager = CVizoCommandManager::Instance();

    CVizoRibbonButton item(kCmd, L"Paste");
    item.SetParentRibbonBar(m_bar);
    item.m_bMenuMode = TRUE;
    item.OnCalcTextSize(&m_dc);
    // The width before any image is registered, the basis for each case and for the last check
    // after removal.
    const int nPlain = item.GetRegularSize(&m_dc).cx;
    EXPECT_FALSE(item.HasCustomImage());
    item.m_rect = CRect(0, 0, 160, 22);
    // The look derives its image size from the button's size, so the rectangle has to be set
    // before this value is taken.
    const int nGlyph = CVizoVisualManager::GetActive()->GetExplorerButtonImageSize(item.m_rect.Size()).cx;

    struct Case {
        const char* what;
        int glyph;       // > 0: a glyph of the look
        DWORD_PTR value; // else the frame's image of this value
        int width;
    } cases[] = {{"frame size", 0, 7, 10}, {"frame leaves it to the look", 0, 8, nGlyph}, {"glyph", 3, 0, nGlyph}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.glyph > 0)
            manager.SetCommandGlyph(kCmd, c.glyph);
        else
            manager.SetCommandFrameImage(kCmd, c.value);
        EXPECT_TRUE(item.HasCustomImage());
        EXPECT_EQ(item.GetCustomImageSize().cx, c.width);
        // The room added is the image plus a gap of 3: the frame's image of 10 makes the item 13
        // pixels wider. No new text measuring is needed after the registration changes.
        EXPECT_EQ(item.GetRegularSize(&m_dc).cx, nPlain + c.width + 3);
    }
    // One image per command: the frame's replaces the glyph.
    manager.SetCommandFrameImage(kCmd, 7);
    int n = 0;
    COLORREF clr = 0;
    EXPECT_FALSE(manager.GetCommandGlyph(kCmd, n, clr));

    // The menu item: centred in its strip of 13 pixels at the right.
    EXPECT_EQ(RedAt(item, {CPoint(153, 11), CPoint(140, 11)}), (std::vector<bool>{true, false}));
    // A small button: at its bottom right.
    CVizoRibbonButton small(kCmd, L"Paste");
    // The image is 10 pixels high in a button of 24, so at the bottom it covers y = 19 and can't
    // reach y = 4. Both points have the same x, so the pair proves the vertical position.
    small.SetParentRibbonBar(m_bar);
    small.OnCalcTextSize(&m_dc);
    small.m_rect = CRect(0, 0, 120, 24);
    EXPECT_EQ(RedAt(small, {CPoint(115, 19), CPoint(115, 4)}), (std::vector<bool>{true, false}));
    // One entry for each of the two drawings above, so the frame was asked exactly once per
    // button.
    EXPECT_EQ(pFrame->m_drawn, (std::vector<UINT>{kCmd, kCmd}));

    // The manager is one shared instance, so an image left registered would show up on buttons of
    // other tests with the same command. Removing it also has to give the item its old width back.
    manager.RemoveCommandImage(kCmd);
    EXPECT_FALSE(item.HasCustomImage());
    EXPECT_EQ(item.GetRegularSize(&m_dc).cx, nPlain);
    manager.SetCommandGlyph(0, 1); // no command: ignored
    EXPECT_FALSE(manager.HasCommandImage(0));
}
