// The colour bar and the colour menu button: the grid size rule, which cell
// is current, picking by press and release, a pick reaching every button and
// torn-off bar of the command with one command, control-owned popups closing
// on Escape, the button's strip, and archives.
#include "buttons/ButtonsFixture.h"

#include "VizoColorBar.h"
#include "VizoColorMenuButton.h"
#include "VizoColorPopup.h"
#include "VizoToolBarColorButton.h"

#include "VizoGlobalData.h"
#include "VizoGridColorItem.h"
#include "VizoGridColorPopup.h"
#include "VizoGridCtrl.h"
#include "VizoGlobalUtils.h"

#include <algorithm>

namespace {

constexpr UINT kColorBarCmd = 33401;
// RGB() leaves the top byte zero, so this all-ones value cannot equal any colour built with it.
// The tests use it for a button or bar on its automatic colour, with nothing picked.
constexpr COLORREF kColorBarNone = static_cast<COLORREF>(-1);

// Builds n colours that all differ, so a colour found later identifies its index: entry 2 is
// RGB(20, 235, 10). Red and green stay within a byte up to index 25, where they are 250 and 5.
// Callers that need the same palette twice simply call this again, because the result depends on n
// alone.
std::vector<COLORREF> ColorBarPalette(int n)
{
    std::vector<COLORREF> colors;
    for (int i = 0; i < n; ++i)
        colors.push_back(RGB(i * 10, 255 - i * 10, i * 5));
    return colors;
}

// A control that owns a colour popup, as a colour push button would.
class CColorBarFakeOwner : public IVizoColorBarOwner {
public:
    // Each call is appended rather than overwriting the last one, so a test can tell no update,
    // one update and a repeated update apart.
    void UpdateColor(COLORREF color) override { m_updates.push_back(color); }
    void OnPopupClosed() override { ++m_nClosed; }
    BOOL DrawColorBox(CDC*, const CRect&, COLORREF, BOOL, BOOL, BOOL) override { return FALSE; }
    std::vector<COLORREF> m_updates;
    int m_nClosed = 0;
};

class ColorBarTest : public ButtonsTest {
protected:
    // Undoes what a test may have left open, from the inside out: first an active popup, then the
    // bars, then the base fixture. The bars are children of m_frame, so they go while the frame is
    // still the fixture's.
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave its popup open. Closing it here keeps it
        // from reaching the next test as the active popup.
        if (CVizoPopupMenu* pOpen = CVizoPopupMenu::GetSafeActivePopupMenu())
            pOpen->SendMessage(WM_CLOSE);
        Pump();
        // Some tests destroy a bar's window themselves and leave the object in the list, hence the
        // handle check before DestroyWindow.
        for (auto& p : m_colorBars)
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
        m_colorBars.clear();
        ButtonsTest::TearDown();
    }
    // A stand-alone bar in the frame, made as a torn-off copy is.
    CVizoColorBar* AddColorBar(const std::vector<COLORREF>& colors, COLORREF selected, LPCTSTR lpszAuto,
                               LPCTSTR lpszOther, LPCTSTR lpszDoc, const std::vector<COLORREF>& docs,
                               BOOL bTearOff = FALSE)
    {
        CList<COLORREF, COLORREF> lst;
        for (COLORREF c : docs)
            lst.AddTail(c);
        // RGB(1, 2, 3) is the automatic colour. It is an unlikely value on purpose of comparison:
        // the archive test reads it back through GetAutomaticColor.
        auto pBar = std::make_unique<CVizoColorBar>(colors, selected, lpszAuto, lpszOther, lpszDoc, lst, 0, 0, 0,
                                                    RGB(1, 2, 3), kColorBarCmd);
        if (bTearOff) {
            // The new bar is fully copied from the old one before the assignment deletes the old
            // one, so reading *pBar here is sound. The copy is the torn-off kind, for which
            // IsTearOff is true, and it takes its command from the second argument.
            pBar = std::make_unique<CVizoColorBar>(*pBar, kColorBarCmd);
        }
        EXPECT_TRUE(pBar->CreateColorBar(m_frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE950));
        // The bar reports the size it wants and the window is given exactly that, so LayoutButtons
        // below has room for each cell. Without a layout the cell rectangles that Click and
        // Current depend on would not be set.
        const CSize size = pBar->GetExtraSize(TRUE);
        ::SetWindowPos(pBar->GetSafeHwnd(), HWND_TOP, 0, 0, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        pBar->LayoutButtons();
        Pump();
        // m_colorBars owns the bar and the caller gets a plain pointer. The pointer stays good
        // when more bars are added, since the vector moves the unique_ptrs and not the bars, and
        // it ends with TearDown.
        m_colorBars.push_back(std::move(pBar));
        return m_colorBars.back().get();
    }
    // Keeps the bar's button order and skips whatever is not a colour button. A bar with an
    // Automatic button has it at index 0, which shifts the palette by one; without it, cells[i] is
    // palette colour i.
    static std::vector<CVizoToolBarColorButton*> Cells(CVizoColorBar& bar)
    {
        std::vector<CVizoToolBarColorButton*> cells;
        for (int i = 0; i < bar.GetCount(); ++i)
            if (auto* p = DYNAMIC_DOWNCAST(CVizoToolBarColorButton, bar.GetButton(i)))
                cells.push_back(p);
        return cells;
    }
    // The cells shown as current (a hidden cell may carry the mark).
    static std::vector<CVizoToolBarColorButton*> Current(CVizoColorBar& bar)
    {
        // An empty rectangle is how the layout hides a cell, so both the mark and the rectangle
        // are tested. Counting marks alone could report two current cells where the user sees one.
        std::vector<CVizoToolBarColorButton*> current;
        for (CVizoToolBarColorButton* p : Cells(bar))
            if (p->m_bHighlight && !p->m_rect.IsRectEmpty())
                current.push_back(p);
        return current;
    }
    // Returns null when the bar has no such cell. The callers use the result unchecked, which
    // holds because they build their bars with an Other caption.
    static CVizoToolBarColorButton* OtherColorCell(CVizoColorBar& bar)
    {
        for (CVizoToolBarColorButton* p : Cells(bar))
            if (p->m_bIsOtherColor)
                return p;
        return nullptr;
    }
    // Sends a full press and release at the centre of the rectangle, converted to screen
    // coordinates for the simulated mouse. A pick may close the popup that holds the bar, so a
    // caller must save the colours and window handles it needs beforehand.
    void Click(CVizoToolBar& bar, const CRect& rectClient)
    {
        CPoint pt = rectClient.CenterPoint();
        bar.ClientToScreen(&pt);
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        Pump();
    }
    // Drops the popup as a click on the button's arrow does.
    CColorPopup* OpenPopup(CVizoColorMenuButton* pButton, CVizoToolBar* pBar)
    {
        // Two pixels in from the right edge puts the pointer on the arrow part of the button. The
        // pointer is moved there and the move is processed before OnClick, which is called
        // directly and gets no position of its own.
        CPoint pt(pButton->m_rect.right - 2, pButton->m_rect.CenterPoint().y);
        pBar->ClientToScreen(&pt);
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
        EXPECT_TRUE(pButton->OnClick(pBar, FALSE));
        Pump();
        // Gives null both when no popup opened and when the popup is of another class, so callers
        // assert on the result before using it.
        return DYNAMIC_DOWNCAST(CColorPopup, pButton->GetPopupMenu());
    }
    std::vector<std::unique_ptr<CVizoColorBar>> m_colorBars;
};

TEST_F(ColorBarTest, GridSizeFollowsColumnsAndDocking)
{
    // The rows are the colours divided by the columns, rounded up: 20 colours in 3 columns need 7
    // rows. Docked at the top the rule turns round, and 21 colours in 2 rows need 11 columns.
    // Automatic columns give 5 for 20 colours and also for 16, although 4 by 4 would fit exactly.
    struct Case {
        const char* name;
        int nColors, nColumns, nDockRows, nDockColumns;
        BOOL bTearOff, bFloating, bVertical;
        CSize expected; // columns, rows
    } cases[] = {
        {"20 colours, automatic columns", 20, 0, 0, 0, FALSE, FALSE, TRUE, CSize(5, 4)},
        {"20 colours, 3 columns", 20, 3, 0, 0, FALSE, FALSE, TRUE, CSize(3, 7)},
        {"21 colours docked left, 8 columns", 21, 0, 0, 8, TRUE, FALSE, TRUE, CSize(8, 3)},
        {"21 colours docked at the top, 2 rows", 21, 0, 2, 8, TRUE, FALSE, FALSE, CSize(11, 2)},
        {"floating ignores the docked sizes", 21, 4, 2, 8, TRUE, TRUE, FALSE, CSize(4, 6)},
        {"a popup ignores the docked sizes", 16, 0, 2, 8, FALSE, FALSE, FALSE, CSize(5, 4)},
    };
    for (const Case& c : cases) {
        // A new bar for each case, without a window: GetGridSize works from these fields alone, so
        // no case can inherit a setting from the one before.
        CVizoColorBar bar;
        bar.m_colors = ColorBarPalette(c.nColors);
        bar.m_nNumColumns = c.nColumns;
        bar.m_nNumRowsHorzDocked = c.nDockRows;
        bar.m_nNumColumnsVertDocked = c.nDockColumns;
        bar.m_bIsOnToolBar = c.bTearOff;
        bar.m_bFloating = c.bFloating;
        EXPECT_EQ(bar.GetGridSize(c.bVertical), c.expected) << c.name;
    }
}

TEST_F(ColorBarTest, ExtraHeightCountsTheOptionalRows)
{
    // The optional rows are switched on one after another on the same bar, so each expectation
    // includes the rows added before it. No window is needed for these sizes.
    CVizoColorBar bar;
    bar.m_colors = ColorBarPalette(20);
    bar.SetBoxSize(CSize(10, 10)); // row height 15
    bar.m_bIsOnToolBar = FALSE;
    bar.m_bShowDocColorsWhenDocked = TRUE;
    EXPECT_EQ(bar.GetExtraHeight(5), 0);
    bar.m_strOtherColor = L"More...";
    EXPECT_EQ(bar.GetExtraHeight(5), 4 + 15) << "margin and the Other row";
    bar.m_strAutoColor = L"Automatic";
    // One row each for Automatic and Other, 30 in all. The margin of 4 that was counted with Other
    // alone is not part of the sum once Automatic is there.
    EXPECT_EQ(bar.GetExtraHeight(5), 15 + 15);
    bar.m_strDocColors = L"Document";
    for (COLORREF c : ColorBarPalette(7))
        bar.m_lstDocColors.AddTail(c);
    // Seven document colours in five columns take two rows of 10. With two margins of 4, the label
    // row of 15 and the 30 from before, that makes 73.
    EXPECT_EQ(bar.GetExtraHeight(5), 2 * 10 + 4 + 4 + 15 + 30) << "two rows of document colours and the label";
    // The automatic grid for 20 colours is 5 by 4. The width is 50 plus a border of 8, so 58, and
    // the height is 40 for the palette, 73 for the optional rows and 8 for the border, so 121.
    EXPECT_EQ(bar.GetExtraSize(TRUE), CSize(5 * 10 + 8, 4 * 10 + 2 * 10 + 4 + 4 + 15 + 30 + 8));
}

TEST_F(ColorBarTest, TheCurrentCellFollowsTheModel)
{
    const std::vector<COLORREF> colors = ColorBarPalette(6);
    struct Case {
        const char* name;
        COLORREF selected;
        LPCTSTR lpszAuto;
        std::vector<COLORREF> docs;
        // What is current: 'a' automatic, 'p' a palette cell, 'd' a
        // document cell, 'o' the other-colour cell.
        char current;
        // The other-colour cell appears only in the cases where it is the current one; in the rest
        // the layout must leave it hidden.
        BOOL bOtherCellShown;
    } cases[] = {
        {"no Automatic, automatic colour: the other-colour cell", kColorBarNone, nullptr, {}, 'o', TRUE},
        {"Automatic and automatic colour: the Automatic button", kColorBarNone, L"Automatic", {}, 'a', FALSE},
        {"a palette colour", colors[2], L"Automatic", {}, 'p', FALSE},
        {"in palette and documents: the palette cell only", colors[3], nullptr, {RGB(9, 9, 9), colors[3]}, 'p',
         FALSE},
        {"only in the documents", RGB(9, 9, 9), nullptr, {RGB(9, 9, 9)}, 'd', FALSE},
        {"anywhere else: the other-colour cell", RGB(7, 7, 7), L"Automatic", {}, 'o', TRUE},
    };
    for (const Case& c : cases) {
        CVizoColorBar* pBar = AddColorBar(colors, c.selected, c.lpszAuto, L"More...", L"Document", c.docs);
        // Exactly one current cell is required before the first is read. This catches a colour
        // that is marked twice, such as one found both in the palette and among the document
        // colours.
        const auto current = Current(*pBar);
        ASSERT_EQ(current.size(), 1u) << c.name;
        const CVizoToolBarColorButton* p = current[0];
        // A cell can be described by more than one flag, so the order decides: automatic first,
        // then other-colour, then document. What has none of these flags counts as a palette cell.
        const char kind = p->m_bIsAutomatic ? 'a' : p->m_bIsOtherColor ? 'o' : p->m_bIsDocument ? 'd' : 'p';
        EXPECT_EQ(kind, c.current) << c.name;
        // Both sides are brought to bool, because a BOOL may hold any nonzero value for true and
        // would then compare unequal.
        EXPECT_EQ(!OtherColorCell(*pBar)->m_rect.IsRectEmpty(), !!c.bOtherCellShown) << c.name;
        ExpectValid(*pBar);
        // The bars all sit at the same place in the frame, so each one goes before the next is
        // made. The object itself stays in m_colorBars until TearDown, which skips it for having
        // no window.
        pBar->DestroyWindow();
    }
}

TEST_F(ColorBarTest, SetSelectedColorMovesTheMarkAndShowsTheOtherCellWhenNeeded)
{
    const std::vector<COLORREF> colors = ColorBarPalette(6);
    CVizoColorBar* pBar = AddColorBar(colors, colors[0], L"Automatic", L"More...", nullptr, {});
    // The pointer is kept across the colour changes below, so the test also relies on
    // SetSelectedColor moving marks and layout without replacing the buttons.
    CVizoToolBarColorButton* pOther = OtherColorCell(*pBar);
    EXPECT_TRUE(pOther->m_rect.IsRectEmpty());

    pBar->SetSelectedColor(RGB(7, 7, 7));
    EXPECT_FALSE(pOther->m_rect.IsRectEmpty()) << "a colour outside the palette shows beside Other";
    EXPECT_EQ(pOther->m_Color, RGB(7, 7, 7));
    ASSERT_EQ(Current(*pBar).size(), 1u);
    EXPECT_TRUE(Current(*pBar)[0]->m_bIsOtherColor);

    // Going back to a palette colour has to hide the other-colour cell again and not just unmark
    // it. The hot index must move too, since keyboard movement starts from the hot button.
    pBar->SetSelectedColor(colors[4]);
    EXPECT_TRUE(pOther->m_rect.IsRectEmpty());
    ASSERT_EQ(Current(*pBar).size(), 1u);
    EXPECT_EQ(Current(*pBar)[0]->m_Color, colors[4]);
    EXPECT_EQ(pBar->GetButton(pBar->GetHotIndex()), Current(*pBar)[0]);

    pBar->SetSelectedColor(kColorBarNone);
    ASSERT_EQ(Current(*pBar).size(), 1u);
    EXPECT_TRUE(Current(*pBar)[0]->m_bIsAutomatic);
}

TEST_F(ColorBarTest, APickReachesEveryButtonAndTornOffBarOfTheCommandOnce)
{
    // Two buttons on separate bars share the command and a third has the next number. The third
    // shows that a pick spreads by command and not to every colour button.
    auto* pFirst = new CVizoColorMenuButton(kColorBarCmd, L"Colour");
    auto* pSecond = new CVizoColorMenuButton(kColorBarCmd, L"Colour");
    auto* pOther = new CVizoColorMenuButton(kColorBarCmd + 1, L"Other");
    CVizoToolBar* pBar = AddBar({pFirst, pOther});
    AddBar({pSecond}, 0xE802);
    CVizoColorBar* pTorn = AddColorBar(pFirst->m_Colors, kColorBarNone, nullptr, nullptr, nullptr, {}, TRUE);
    // Empties the list of commands received so far, so that the count after the click covers the
    // pick alone.
    TakeCommands();

    CColorPopup* pPopup = OpenPopup(pFirst, pBar);
    ASSERT_NE(pPopup, nullptr);
    CVizoColorBar& bar = pPopup->GetColorBar();
    ASSERT_TRUE(::IsWindow(bar.GetSafeHwnd()));
    EXPECT_EQ(bar.GetParentColorMenuButton(), pFirst);
    const std::vector<CVizoToolBarColorButton*> cells = Cells(bar);
    // Twenty cells and no more means there is no Automatic or Other cell here, so the index used
    // below is also the palette index.
    ASSERT_EQ(cells.size(), 20u) << "the stock palette";
    // The colour is copied before the click, because the pick closes the popup and the cells may
    // not be read after that.
    const COLORREF picked = cells[7]->m_Color;
    Click(bar, cells[7]->m_rect);

    EXPECT_EQ(pFirst->GetColor(), picked);
    EXPECT_EQ(pSecond->GetColor(), picked);
    EXPECT_EQ(pOther->GetColor(), kColorBarNone);
    EXPECT_EQ(pTorn->GetSelectedColor(), picked);
    const std::vector<UINT> commands = TakeCommands();
    // Two buttons and a torn-off bar took the colour, yet the application must hear of it once. A
    // command from each of them would run its handler several times for one pick.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), kColorBarCmd), 1);
    EXPECT_EQ(pFirst->GetPopupMenu(), nullptr);
    ExpectValid(*pBar);
}

TEST_F(ColorBarTest, TheReleaseDecidesThePick)
{
    auto* pButton = new CVizoColorMenuButton(kColorBarCmd, L"Colour");
    CVizoToolBar* pBar = AddBar({pButton});
    TakeCommands();
    CColorPopup* pPopup = OpenPopup(pButton, pBar);
    ASSERT_NE(pPopup, nullptr);
    CVizoColorBar& bar = pPopup->GetColorBar();
    const std::vector<CVizoToolBarColorButton*> cells = Cells(bar);

    // Pressed on a cell, released between the margin and the first cell.
    CPoint ptDown = cells[0]->m_rect.CenterPoint(), ptUp(1, 1);
    bar.ClientToScreen(&ptDown);
    bar.ClientToScreen(&ptUp);
    PlatformTestMouseMove(ptDown.x, ptDown.y);
    PlatformTestMouseButton(BackendButton::Left, true, ptDown.x, ptDown.y);
    PlatformTestMouseMove(ptUp.x, ptUp.y);
    PlatformTestMouseButton(BackendButton::Left, false, ptUp.x, ptUp.y);
    Pump();
    // The press on a cell must leave no trace: no colour, no command, and the same popup still
    // open. The second half of the test goes on using that popup and its cells.
    EXPECT_EQ(pButton->GetColor(), kColorBarNone);
    EXPECT_TRUE(TakeCommands().empty());
    ASSERT_EQ(pButton->GetPopupMenu(), pPopup) << "the popup stays open";

    // Pressed outside every cell, released on one: that one is picked.
    const COLORREF expected = cells[5]->m_Color;
    // The position is taken from the layout while the popup is open. The press below uses ptUp,
    // the margin point from the first half, so the press and the release are on different spots
    // again.
    CPoint ptCell = cells[5]->m_rect.CenterPoint();
    bar.ClientToScreen(&ptCell);
    PlatformTestMouseMove(ptUp.x, ptUp.y);
    PlatformTestMouseButton(BackendButton::Left, true, ptUp.x, ptUp.y);
    PlatformTestMouseMove(ptCell.x, ptCell.y);
    PlatformTestMouseButton(BackendButton::Left, false, ptCell.x, ptCell.y);
    Pump();
    EXPECT_EQ(pButton->GetColor(), expected);
}

TEST_F(ColorBarTest, AControlOwnedPopupClosesOnEscapeWithoutAColour)
{
    CColorBarFakeOwner owner;
    CList<COLORREF, COLORREF> none;
    auto* pPopup = new CColorPopup(ColorBarPalette(10), kColorBarNone, nullptr, nullptr, nullptr, none, 5, 0, 0, 0, kColorBarCmd);
    // The owner is set before Create, so the popup has somewhere to report from the moment it is
    // shown. With an owner control, picks go to UpdateColor and closing goes to OnPopupClosed.
    pPopup->GetColorBar().SetOwnerControl(&owner);
    ASSERT_TRUE(pPopup->Create(m_frame, 300, 300, nullptr));
    Pump();
    // The handle is saved because the popup object may not be used once it has closed; IsWindow on
    // the handle can still be asked.
    const HWND hPopup = pPopup->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hPopup));
    // Escape must tell the owner that the popup closed and give it no colour. An owner that waits
    // for the close notice to redraw itself needs it on this path as well.
    PlatformTestKey(VK_ESCAPE, true);
    PlatformTestKey(VK_ESCAPE, false);
    Pump();
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_TRUE(owner.m_updates.empty());
    EXPECT_EQ(owner.m_nClosed, 1);

    // A pick hands the colour to the owner and closes.
    pPopup = new CColorPopup(ColorBarPalette(10), kColorBarNone, nullptr, nullptr, nullptr, none, 5, 0, 0, 0, kColorBarCmd);
    pPopup->GetColorBar().SetOwnerControl(&owner);
    ASSERT_TRUE(pPopup->Create(m_frame, 300, 300, nullptr));
    Pump();
    CVizoColorBar& bar = pPopup->GetColorBar();
    const auto cells = Cells(bar);
    const HWND hSecond = pPopup->GetSafeHwnd();
    const COLORREF expected = cells[3]->m_Color;
    Click(bar, cells[3]->m_rect);
    // The result is stored first and checked after the clean-up, so that even a failing run closes
    // the popup while the owner, a local of this test, still exists.
    const BOOL bClosed = !::IsWindow(hSecond);
    if (!bClosed)
        pPopup->SendMessage(WM_CLOSE); // the owner must not outlive the test
    Pump();
    EXPECT_TRUE(bClosed);
    // The same owner served both popups, so a size of one also confirms that the Escape before it
    // added nothing.
    ASSERT_EQ(owner.m_updates.size(), 1u);
    EXPECT_EQ(owner.m_updates[0], expected);
    EXPECT_EQ(expected, ColorBarPalette(10)[3]);
}

TEST_F(ColorBarTest, AccessibleNamesAndTooltips)
{
    CVizoColorBar* pBar = AddColorBar({RGB(0x12, 0x34, 0x56)}, kColorBarNone, L"&Automatic", L"More...", nullptr, {});
    VARIANT v{};
    // CHILDID_SELF asks for the name of the bar itself and not of one of its buttons. The returned
    // BSTR belongs to the caller, who frees it.
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    ASSERT_EQ(pBar->get_accName(v, &name), S_OK);
    EXPECT_STREQ(name, L"ColorPicker");
    ::SysFreeString(name);

    const auto cells = Cells(*pBar);
    ASSERT_GE(cells.size(), 2u);
    // The Automatic cell returns its caption as given, with the ampersand still in it, while a
    // palette cell without a caption is named after its colour.
    EXPECT_EQ(cells[0]->GetColorText(), CString(L"&Automatic"));
    EXPECT_EQ(cells[1]->GetColorText(), CVizoGlobalUtils::GetColorName(RGB(0x12, 0x34, 0x56)));
    TOOLINFO ti{};
    // The tooltip text comes back in memory that the caller must release with free. It is compared
    // as a CString copy first and freed last.
    ASSERT_TRUE(cells[1]->GetToolTipText(pBar, &ti));
    EXPECT_EQ(CString(ti.lpszText), CVizoGlobalUtils::GetColorName(RGB(0x12, 0x34, 0x56)));
    ::free(ti.lpszText);
}

TEST_F(ColorBarTest, ABarArchiveKeepsItsSettingsButNotTheCurrentColour)
{
    // The selected colour and the document colour are set so that there is something to lose: both
    // belong to the moment and must be absent from the loaded bar.
    CVizoColorBar* pBar = AddColorBar(ColorBarPalette(9), ColorBarPalette(9)[2], L"Auto", L"Other", L"Doc", {RGB(1, 1, 1)}, TRUE);
    pBar->m_nNumColumns = 3;
    pBar->m_bStdColorDlg = TRUE;
    CMemFile file;
    {
        // The inner block ends the archive before the file is rewound. CArchive buffers its output
        // and writes the rest when it closes, so reading earlier could meet a short file.
        CArchive ar(&file, CArchive::store);
        pBar->Serialize(ar);
    }
    file.SeekToBegin();
    CVizoColorBar copy;
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    EXPECT_EQ(copy.m_nNumColumns, 3);
    EXPECT_EQ(copy.m_strAutoColor, CString(L"Auto"));
    EXPECT_EQ(copy.m_strOtherColor, CString(L"Other"));
    EXPECT_EQ(copy.m_strDocColors, CString(L"Doc"));
    EXPECT_EQ(copy.GetAutomaticColor(), RGB(1, 2, 3));
    EXPECT_TRUE(copy.IsTearOff());
    EXPECT_EQ(copy.GetCommandID(), kColorBarCmd);
    EXPECT_TRUE(copy.m_bStdColorDlg);
    EXPECT_EQ(copy.GetColors(), ColorBarPalette(9));
    // The source had entry 2 selected, RGB(20, 235, 10). The loaded bar starts without a colour
    // instead.
    EXPECT_EQ(copy.GetSelectedColor(), kColorBarNone);
    EXPECT_TRUE(copy.m_lstDocColors.IsEmpty());
}

TEST_F(ColorBarTest, ADamagedColourCountIsRefused)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CVizoColorBar bar;
        bar.m_colors = ColorBarPalette(2);
        bar.Serialize(ar);
    }
    // Works on a copy of the archive's bytes, which can be changed at a known place before it is
    // read again.
    std::vector<BYTE> bytes(file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
    // The count sits before the two colours at the end.
    const size_t nCountAt = bytes.size() - 3 * 4;
    // The count and the two colours take 4 bytes each, so the count starts 12 bytes from the end.
    // Its last byte is the highest one, which turns 2 into 0x7F000002, over two thousand million
    // colours.
    bytes[nCountAt + 3] = 0x7F;
    // A CMemFile built this way reads the given buffer in place, so the vector has to live as long
    // as the file does.
    CMemFile damaged(bytes.data(), static_cast<UINT>(bytes.size()));
    CVizoColorBar copy;
    CArchive ar(&damaged, CArchive::load);
    BOOL bThrown = FALSE;
    try {
        copy.Serialize(ar);
    } catch (CArchiveException* e) {
        bThrown = TRUE;
        // MFC throws its exceptions as pointers, and whoever catches one without passing it on
        // must call Delete or it leaks.
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_TRUE(copy.GetColors().empty()) << "nothing half-read is kept";
}

// ---- a grid's colour cell ----

class ColorBarGridTest : public ColorBarTest {
protected:
    void SetUp() override
    {
        ColorBarTest::SetUp();
        // The factory is global to the process. The previous one is kept so that TearDown can put
        // it back for tests that expect the usual popup.
        m_pfnOldFactory = VizoSetGridColorPopupFactory(&VIZOCreateGridColorBarPopup);
        m_grid = std::make_unique<CVizoGridCtrl>();
        ASSERT_TRUE(m_grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 100), m_frame, 7));
        m_grid->EnableColumnHeader(FALSE);
        m_grid->InsertColumn(0, L"c", 200);
        CVizoGridRow* pRow = m_grid->CreateRowWithItems(1);
        pRow->ReplaceItem(0, new CVizoGridColorItem(RGB(255, 0, 16)));
        m_grid->AddRow(pRow, FALSE);
        // The item's rectangle is only worked out by the layout, and the click below aims at its
        // centre.
        m_grid->AdjustLayout();
        ::SetWindowPos(m_grid->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Pump();
        // A click selects the cell, as the user does before dropping it.
        CPoint pt = Item()->GetRect().CenterPoint();
        m_grid->ClientToScreen(&pt);
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        Pump();
        // The tests drop the popup from the current item, so a click that missed would make them
        // fail for the wrong reason. Stopping here names the real cause.
        ASSERT_EQ(m_grid->GetCurrentItem(), Item());
    }
    void TearDown() override
    {
        // The grid goes first, while the factory it was used with is still installed and the frame
        // that is its parent still exists.
        m_grid.reset();
        VizoSetGridColorPopupFactory(m_pfnOldFactory);
        ColorBarTest::TearDown();
    }
    // The cast is unchecked and row 0 is assumed to exist. Once the rows have been removed this
    // must not be called.
    CVizoGridColorItem* Item() const
    {
        return static_cast<CVizoGridColorItem*>(m_grid->GetRow(0)->GetItem(0));
    }
    // Calls the cell's button handler directly and then looks up whichever popup is active. The
    // result is null if none opened or if it is not a colour popup.
    CColorPopup* Open()
    {
        Item()->OnButtonClick(CPoint());
        Pump();
        return DYNAMIC_DOWNCAST(CColorPopup, CVizoPopupMenu::GetSafeActivePopupMenu());
    }
    std::unique_ptr<CVizoGridCtrl> m_grid;
    VizoGridColorPopupFactory m_pfnOldFactory = nullptr;
};

TEST_F(ColorBarGridTest, TheCellDropsAColourBarThatSetsItsColour)
{
    CColorPopup* pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    ASSERT_NE(Item()->GetColorPopup(), nullptr);
    // The popup has to open on the cell's present colour, otherwise it would mark the wrong cell
    // as current.
    EXPECT_EQ(Item()->GetColorPopup()->GetColor(), RGB(255, 0, 16));
    CVizoColorBar& bar = pPopup->GetColorBar();
    const auto cells = Cells(bar);
    ASSERT_EQ(cells.size(), 20u);
    const COLORREF picked = cells[6]->m_Color;
    const HWND hPopup = pPopup->GetSafeHwnd();
    Click(bar, cells[6]->m_rect);
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(Item()->GetColor(), picked);
    // The item must forget its popup when that closes; a pointer kept here would refer to a window
    // that is gone.
    EXPECT_EQ(Item()->GetColorPopup(), nullptr);
}

TEST_F(ColorBarGridTest, EscapeAndTheEndOfTheEditCloseWithoutAChange)
{
    CColorPopup* pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    HWND hPopup = pPopup->GetSafeHwnd();
    PlatformTestKey(VK_ESCAPE, true);
    PlatformTestKey(VK_ESCAPE, false);
    Pump();
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(Item()->GetColor(), RGB(255, 0, 16));
    EXPECT_EQ(Item()->GetColorPopup(), nullptr);

    // The item going away abandons an open popup.
    pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    hPopup = pPopup->GetSafeHwnd();
    // Removes the item while its popup is open. Item() is no longer usable after this, so the
    // check goes through the saved handle.
    m_grid->RemoveAll();
    Pump();
    EXPECT_FALSE(::IsWindow(hPopup));
}

// ---- the colour menu button ----

class ColorMenuButtonTest : public ColorBarTest {};

TEST_F(ColorMenuButtonTest, SetColorTellsOtherButtonsAndBarsOnlyWhenAsked)
{
    auto* pFirst = new CVizoColorMenuButton(kColorBarCmd, L"Colour");
    auto* pSecond = new CVizoColorMenuButton(kColorBarCmd, L"Colour");
    AddBar({pFirst, pSecond});
    CVizoColorBar* pTorn = AddColorBar(ColorBarPalette(5), kColorBarNone, nullptr, nullptr, nullptr, {}, TRUE);
    // FALSE keeps the change to this button, even for a button with the same command on the same
    // bar. TRUE below reaches the second button and the torn-off bar.
    pFirst->SetColor(RGB(1, 1, 1), FALSE);
    EXPECT_EQ(pSecond->GetColor(), kColorBarNone);
    EXPECT_EQ(pTorn->GetSelectedColor(), kColorBarNone);
    pFirst->SetColor(ColorBarPalette(5)[1], TRUE);
    EXPECT_EQ(pSecond->GetColor(), ColorBarPalette(5)[1]);
    EXPECT_EQ(pTorn->GetSelectedColor(), ColorBarPalette(5)[1]);
}

TEST_F(ColorMenuButtonTest, ALoadedButtonTakesTheColourOfALiveCopy)
{
    auto* pLive = new CVizoColorMenuButton(kColorBarCmd, L"Colour");
    AddBar({pLive});
    // FALSE is enough, as the loaded button is expected to look for a live button of its command
    // and not to be told.
    pLive->SetColor(RGB(40, 50, 60), FALSE);

    CVizoColorMenuButton stored(kColorBarCmd, L"Colour");
    stored.EnableAutomaticButton(L"Auto", RGB(9, 8, 7));
    // The FALSE passed here comes back after loading as m_bStdColorDlg being TRUE, so the archive
    // has to carry the choice of dialog along with the caption.
    stored.EnableOtherButton(L"More", FALSE);
    stored.EnableDocumentColors(L"Doc");
    stored.m_nColumns = 4;
    const std::vector<BYTE> bytes = Store(stored);

    CVizoColorMenuButton loaded;
    EXPECT_EQ(Load(loaded, bytes), kArchiveEnd);
    // The stored button was given no colour, so RGB(40, 50, 60) can only come from the live
    // button. The palette and the settings checked below come from the archive.
    EXPECT_EQ(loaded.GetColor(), RGB(40, 50, 60));
    EXPECT_EQ(loaded.m_Colors, stored.m_Colors);
    EXPECT_EQ(loaded.m_nColumns, 4);
    EXPECT_TRUE(loaded.m_bIsAutomaticButton);
    EXPECT_EQ(loaded.GetAutomaticColor(), RGB(9, 8, 7));
    EXPECT_TRUE(loaded.m_bIsOtherButton);
    EXPECT_TRUE(loaded.m_bStdColorDlg);
    EXPECT_EQ(loaded.m_strDocumentColorsLabel, CString(L"Doc"));

    // A button alone keeps the automatic colour.
    pLive->m_nID = kColorBarCmd + 7;
    // The live button now has another command number, so the same bytes find no button to copy
    // from and the colour stays automatic.
    CVizoColorMenuButton alone;
    EXPECT_EQ(Load(alone, bytes), kArchiveEnd);
    EXPECT_EQ(alone.GetColor(), kColorBarNone);
}

// The arrows move in the grid the popup shows: Automatic above the first
// row, "More Colors..." below the last; Enter picks the hot cell.
struct ColorKeysCase {
    const char* pszName;
    std::vector<UINT> keys;
    // Negative values are free for the two buttons because palette indexes start at 0.
    int nHot; // colour index, or -1 Automatic, -2 "More Colors..."
};

// The fixture takes the parameter interface as well, so the table-driven test and the single Enter
// test can share the same button. GetParam may be used in the former alone.
class ColorPopupKeysTest : public ColorBarTest, public ::testing::WithParamInterface<ColorKeysCase> {
protected:
    // A button whose popup has Automatic (current), ten colours in rows of
    // five and "More Colors...".
    CVizoColorMenuButton* AddColourButton()
    {
        auto* pButton = new CVizoColorMenuButton(kColorBarCmd, L"Colour");
        pButton->SetColors(ColorBarPalette(10));
        pButton->SetColumnsNumber(5);
        pButton->EnableAutomaticButton(L"Automatic", RGB(0, 0, 0));
        pButton->EnableOtherButton(L"More Colors...");
        // The bar is remembered because OpenPopup needs it to turn the button's rectangle into
        // screen coordinates.
        m_pBar = AddBar({pButton});
        return pButton;
    }
    // Queues one key press without processing it. Callers pump after each key, so that the next
    // one starts from the cell the last one reached.
    static void Press(UINT vk)
    {
        PlatformTestKey(vk, true);
        PlatformTestKey(vk, false);
    }
    CVizoToolBar* m_pBar = nullptr;
};

TEST_P(ColorPopupKeysTest, ArrowsMoveInTheGrid)
{
    const ColorKeysCase& c = GetParam();
    CVizoColorMenuButton* pButton = AddColourButton();
    CColorPopup* pPopup = OpenPopup(pButton, m_pBar);
    ASSERT_NE(pPopup, nullptr);
    CVizoColorBar& bar = pPopup->GetColorBar();
    for (UINT vk : c.keys) {
        Press(vk);
        Pump();
    }
    // A key sequence that ends on no colour button at all gives null here, and the test stops
    // before reading the flags.
    auto* pHot = DYNAMIC_DOWNCAST(CVizoToolBarColorButton, bar.GetHighlightedButton());
    ASSERT_NE(pHot, nullptr) << c.pszName;
    if (c.nHot == -1)
        EXPECT_TRUE(pHot->m_bIsAutomatic) << c.pszName;
    else if (c.nHot == -2)
        EXPECT_TRUE(pHot->m_bIsOther) << c.pszName;
    else
        EXPECT_TRUE(pHot->IsPlainCell() && pHot->m_Color == ColorBarPalette(10)[c.nHot] && !pHot->m_bIsOtherColor)
            << c.pszName << ": hot colour " << std::hex << pHot->m_Color;
}

// With rows of five, Down, Right, Down goes from Automatic to 0, to 1, to 6. Left from 5 continues
// at the end of the row above, at 4. Up from "More Colors..." enters the last row at its first
// cell, 5. The tests are named by number because the case names contain spaces, which test names
// may not.
INSTANTIATE_TEST_SUITE_P(
    Keys, ColorPopupKeysTest,
    ::testing::Values(ColorKeysCase{"down from Automatic", {VK_DOWN}, 0},
                      ColorKeysCase{"right along the row", {VK_DOWN, VK_RIGHT, VK_RIGHT}, 2},
                      ColorKeysCase{"down a column", {VK_DOWN, VK_RIGHT, VK_DOWN}, 6},
                      ColorKeysCase{"up a column", {VK_DOWN, VK_RIGHT, VK_DOWN, VK_UP}, 1},
                      ColorKeysCase{"left from a row's start", {VK_DOWN, VK_DOWN, VK_LEFT}, 4},
                      ColorKeysCase{"right from a row's end", {VK_DOWN, VK_LEFT, VK_RIGHT}, 0},
                      ColorKeysCase{"up to Automatic", {VK_DOWN, VK_RIGHT, VK_UP}, -1},
                      ColorKeysCase{"down to More Colors", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN}, -2},
                      ColorKeysCase{"up from Automatic wraps", {VK_UP}, -2},
                      ColorKeysCase{"up from More Colors", {VK_UP, VK_UP}, 5},
                      ColorKeysCase{"down from More Colors wraps", {VK_UP, VK_DOWN}, -1}),
    [](const ::testing::TestParamInfo<ColorKeysCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(ColorPopupKeysTest, EnterPicksTheHotColour)
{
    CVizoColorMenuButton* pButton = AddColourButton();
    CColorPopup* pPopup = OpenPopup(pButton, m_pBar);
    ASSERT_NE(pPopup, nullptr);
    const HWND hPopup = pPopup->GetSafeHwnd();
    // Down reaches colour 0, Right colour 1 and Down colour 6, which Enter then picks: RGB(60,
    // 195, 30). The popup is closed by the pick, hence the handle saved before.
    for (UINT vk : {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}) {
        Press(vk);
        Pump();
    }
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(pButton->GetColor(), ColorBarPalette(10)[6]);
}

TEST_F(ColorMenuButtonTest, NoPopupWhileCustomising)
{
    auto* pButton = new CVizoColorMenuButton(kColorBarCmd, L"Colour");
    CVizoToolBar* pBar = AddBar({pButton});
    // Makes the popup object without showing it, so that the refusal can be seen in the result of
    // Create itself.
    CVizoPopupMenu* pPopup = pButton->CreatePopupMenu();
    auto* pColorPopup = DYNAMIC_DOWNCAST(CColorPopup, pPopup);
    ASSERT_NE(pColorPopup, nullptr);
    CVizoToolBar::SetCustomizeMode(m_frame);
    EXPECT_FALSE(pColorPopup->Create(pBar, 10, 10, nullptr));
    // The mode is shared by all toolbars, so it is switched off again here. The check in between
    // does not end the test when it fails, so this line is reached either way.
    CVizoToolBar::SetCustomizeMode(nullptr);
    // A popup whose Create was refused has no window whose closing could end it, so the test
    // deletes it.
    delete pColorPopup;
}

} // namespace
