// The toolbar menu button: menus built from the sub-items and read back
// (flags, radio marks, breaks, tear-off ids), the archive form whose
// optional fields are written under the condition they are read, deep
// copies, the accessibility answers, the system glyphs and the label cut.
#include "ToolbarButtonFixture.h"

#include "VizoAccessibilityData.h"
#include "VizoMenuImages.h"
#include "VizoTearOffManager.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolBar.h"
#include "VizoToolbarServices.h"

#include <utility>

namespace {

// Builds menu buttons with sub-items, sends them through a Win32 menu handle, an archive or a
// copy, and compares what comes back with one shared fixture. FillMenuFixture sets up the five
// items and ExpectMenuFixture checks them by position, so the two must change together. MenuItem
// creates sub-items with new, and AddSubItem passes them to the parent button, which then owns
// them. The remaining tests draw into a canvas or ask for plain answers and need no menu handle.
CVizoToolbarMenuButton* MenuItem(UINT uiID, LPCTSTR lpszText, UINT nStyle = 0)
{
    auto* pItem = new CVizoToolbarMenuButton(uiID, nullptr, -1, lpszText);
    pItem->m_nStyle = nStyle;
    return pItem;
}

// File: Open (default), a separator, Read only (radio, checked), Print
// (grey, new column), Recent (sub-menu: One).
void FillMenuFixture(CVizoToolbarMenuButton& menu)
{
    // The ampersand and the tab with the shortcut stay in the stored text; ExpectMenuFixture wants
    // the whole string back.
    CVizoToolbarMenuButton* pOpen = MenuItem(100, L"&Open\tCtrl+O");
    pOpen->m_bDefault = TRUE;
    menu.AddSubItem(pOpen);
    // A separator is a sub-item like the others and takes index 1, so the radio item sits at
    // position 2.
    menu.AddSubItem(MenuItem(0, L"", TBBS_VIZO_SEPARATOR));
    CVizoToolbarMenuButton* pRadio = MenuItem(101, L"Read only", TBBS_VIZO_CHECKED);
    pRadio->m_bIsRadio = TRUE;
    menu.AddSubItem(pRadio);
    menu.AddSubItem(MenuItem(102, L"Print", TBBS_VIZO_DISABLED | TBBS_VIZO_BREAK));
    // The id -1 marks a button that only opens a sub-menu; its own commands hang below it.
    CVizoToolbarMenuButton* pRecent = MenuItem(static_cast<UINT>(-1), L"Recent");
    pRecent->AddSubItem(MenuItem(103, L"One"));
    menu.AddSubItem(pRecent);
}

// Returns null when i is past the end. The cast is unchecked, so the sub-items must all be menu
// buttons, as those from MenuItem are.
const CVizoToolbarMenuButton* SubItem(const CVizoToolbarMenuButton& menu, int i)
{
    POSITION pos = menu.GetCommands().FindIndex(i);
    return pos != nullptr ? static_cast<CVizoToolbarMenuButton*>(menu.GetCommands().GetAt(pos)) : nullptr;
}

// The default and radio marks live in menu handles only, not in archives.
void ExpectMenuFixture(const CVizoToolbarMenuButton& menu, bool bHandleFlags = true)
{
    // The lines below dereference SubItem without a null check, so a wrong count has to stop here.
    // The ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(menu.GetSubItemCount(), 5);
    EXPECT_EQ(SubItem(menu, 0)->m_nID, 100u);
    EXPECT_EQ(SubItem(menu, 0)->m_strText, CString(L"&Open\tCtrl+O"));
    // With bHandleFlags false the mark must be absent, so an archive that began to keep it would
    // fail here too.
    EXPECT_EQ(SubItem(menu, 0)->m_bDefault, bHandleFlags);
    EXPECT_TRUE(SubItem(menu, 1)->IsSeparator());
    // Masking with the tested bits lets an item carry other style bits without failing the
    // comparison.
    EXPECT_EQ(SubItem(menu, 2)->m_nStyle & TBBS_VIZO_CHECKED, TBBS_VIZO_CHECKED);
    EXPECT_EQ(SubItem(menu, 2)->m_bIsRadio, bHandleFlags);
    EXPECT_EQ(SubItem(menu, 3)->m_nStyle & (TBBS_VIZO_DISABLED | TBBS_VIZO_BREAK), TBBS_VIZO_DISABLED | TBBS_VIZO_BREAK);
    EXPECT_FALSE(SubItem(menu, 3)->m_bIsRadio);
    EXPECT_EQ(SubItem(menu, 4)->m_nID, static_cast<UINT>(-1));
    ASSERT_EQ(SubItem(menu, 4)->GetSubItemCount(), 1);
    EXPECT_EQ(SubItem(*SubItem(menu, 4), 0)->m_nID, 103u);
}

// The handle is checked with plain Win32 calls before a button reads it back, so an error that the
// writer and the reader share cannot cancel itself out.
TEST_F(ToolbarButtonTest, MenuHandleRoundTripKeepsEveryFlag)
{
    CVizoToolbarMenuButton menu(static_cast<UINT>(-1), nullptr, -1, L"&File");
    FillMenuFixture(menu);
    HMENU hMenu = menu.CreateMenu();
    ASSERT_NE(hMenu, nullptr);
    EXPECT_EQ(::GetMenuItemCount(hMenu), 5);
    EXPECT_EQ(::GetMenuState(hMenu, 2, MF_BYPOSITION) & (MF_CHECKED | MFT_RADIOCHECK), MF_CHECKED | MFT_RADIOCHECK);
    EXPECT_EQ(::GetMenuState(hMenu, 3, MF_BYPOSITION) & (MF_MENUBREAK | MF_GRAYED), MF_MENUBREAK | MF_GRAYED);
    // With FALSE as the second argument the answer is a command id, not a position, hence 100 and
    // not 0.
    EXPECT_EQ(::GetMenuDefaultItem(hMenu, FALSE, 0), 100u);

    // This constructor fills the sub-items from the handle. The handle is destroyed before the
    // comparison, so the button must have taken all it needs by then.
    CVizoToolbarMenuButton back(static_cast<UINT>(-1), hMenu, -1, L"&File");
    ::DestroyMenu(hMenu);
    ExpectMenuFixture(back);

    // An invalid handle gives no items.
    back.CreateFromMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0x7777)));
    // The button held five items before the call, so zero also shows that the old list is dropped.
    EXPECT_EQ(back.GetSubItemCount(), 0);
}

TEST_F(ToolbarButtonTest, TearOffIdsTravelInTheItemText)
{
    // The registry accepts 205 because it lies between 200 and 210. It must outlive the buttons,
    // which give their claims back when destroyed; the inner block ends their lives first.
    CVizoTearOffIdRegistry registry(200, 210);
    IVizoGlobalManager* pSaved = g_pMenuTearOffManager;
    // Buttons find the registry through this global, so it is set before the first SetTearOff.
    g_pMenuTearOffManager = &registry;
    {
        CVizoToolbarMenuButton menu(static_cast<UINT>(-1), nullptr, -1, L"Tools");
        CVizoToolbarMenuButton* pSub = MenuItem(static_cast<UINT>(-1), L"Colours");
        pSub->AddSubItem(MenuItem(300, L"Red"));
        pSub->SetTearOff(205);
        menu.AddSubItem(pSub);
        EXPECT_EQ(registry.GetUseCount(205), 1);

        HMENU hMenu = menu.CreateMenu();
        ASSERT_NE(hMenu, nullptr);
        // In the handle, a tear-off item is marked by the bar break flag, while its id is carried
        // by the text.
        EXPECT_NE(::GetMenuState(hMenu, 0, MF_BYPOSITION) & MF_MENUBARBREAK, 0u);
        CVizoToolbarMenuButton back(static_cast<UINT>(-1), hMenu, -1, L"Tools");
        ::DestroyMenu(hMenu);
        ASSERT_EQ(back.GetSubItemCount(), 1);
        EXPECT_EQ(SubItem(back, 0)->GetTearOffID(), 205u);
        // The reader takes the id out of the text again, leaving the bare label.
        EXPECT_EQ(SubItem(back, 0)->m_strText, CString(L"Colours"));
        // The button read back claims the id as well, so the original and the copy make two.
        EXPECT_EQ(registry.GetUseCount(205), 2);
    }
    // Every button gave its claim back.
    EXPECT_EQ(registry.GetUseCount(205), 0);
    g_pMenuTearOffManager = pSaved;
}

TEST_F(ToolbarButtonTest, MenuOnlyButtonsStillGiveAMenu)
{
    CVizoToolbarMenuButton command(400, nullptr, -1, L"Paste");
    // A button with a real command id and no sub-items has no menu to give; SetMenuOnly turns the
    // same button into one that gives an empty menu.
    EXPECT_EQ(command.CreateMenu(), nullptr);
    command.SetMenuOnly(TRUE);
    HMENU hMenu = command.CreateMenu();
    ASSERT_NE(hMenu, nullptr);
    EXPECT_EQ(::GetMenuItemCount(hMenu), 0);
    ::DestroyMenu(hMenu);
    // With the id -1 an empty button gives a menu even without SetMenuOnly.
    CVizoToolbarMenuButton container(static_cast<UINT>(-1), nullptr, -1, L"Empty");
    hMenu = container.CreateMenu();
    ASSERT_NE(hMenu, nullptr);
    ::DestroyMenu(hMenu);
}

// Writers and readers agree on the palette fields at every version, so the
// sub-items after them are read in place (at exactly 0x70000 too, and
// without a workspace, as the menu hash copies are written).
TEST_F(ToolbarButtonTest, ArchiveGatesKeepTheSubItemsInPlace)
{
    // The palette fields are absent at 6.51 and present at 6.52, yet absent again at 7.0 and back
    // at 7.1. With the major number in the upper 16 bits, 7.0 is the 0x70000 named above.
    const struct {
        int major, minor;
        BOOL paletteKept;
    } cases[] = {
        {0, 0, FALSE}, {6, 51, FALSE}, {6, 52, TRUE}, {7, 0, FALSE}, {7, 1, TRUE}, {30, 51, TRUE},
    };
    for (const auto& c : cases) {
        // The trace shows the version as one number: 6.52 appears as 652 and 30.51 as 3051.
        SCOPED_TRACE(c.major * 100 + c.minor);
        UseWorkspace(c.major, c.minor);
        CVizoToolbarMenuButton menu(static_cast<UINT>(-1), nullptr, -1, L"&File");
        FillMenuFixture(menu);
        // Both values differ from what a fresh button holds (FALSE and one row), so a field that
        // was skipped can be told from one that was read.
        menu.SetMenuPaletteMode(TRUE, 3);
        auto pBack = Load<CVizoToolbarMenuButton>(Store(&menu));
        ASSERT_NE(pBack, nullptr);
        ExpectMenuFixture(*pBack, false);
        EXPECT_EQ(pBack->m_bMenuPaletteMode, c.paletteKept);
        EXPECT_EQ(pBack->m_nPaletteRows, c.paletteKept ? 3 : 1);
    }
}

// Cut streams and a doubled reference must both make Load return null rather than a half-filled
// button.
TEST_F(ToolbarButtonTest, DamagedMenuArchivesAreRefused)
{
    UseWorkspace(0, 0);
    CVizoToolbarMenuButton menu(static_cast<UINT>(-1), nullptr, -1, L"&File");
    FillMenuFixture(menu);
    const std::vector<BYTE> bytes = Store(&menu);
    // Cut anywhere inside the sub-items: refused, nothing leaks.
    for (size_t n : {bytes.size() - 1, bytes.size() - 20, bytes.size() / 2})
        EXPECT_EQ(Load<CVizoToolbarMenuButton>(std::vector<BYTE>(bytes.begin(), bytes.begin() + n)), nullptr) << n;

    // A sub-item that refers back to an object read before would be owned
    // twice: two items, the second a reference to the first.
    std::vector<BYTE> hostile;
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.WriteClass(RUNTIME_CLASS(CVizoToolbarMenuButton)); // index 1; the holder is 2 when read
            CVizoToolbarMenuButton header(static_cast<UINT>(-1), nullptr, -1, L"H");
            // The qualified call writes the base class part alone; the menu's own fields follow by
            // hand. No palette fields are written, since version 0.0 has none.
            header.CVizoToolbarButton::Serialize(ar);
            ar << static_cast<UINT>(0); // tear-off id
            ar.WriteCount(2);
            CVizoToolbarMenuButton item(2, nullptr, -1, L"B");
            ar.WriteObject(&item);       // index 3 when read
            // The reference is written as a raw number because the writer never stored the holder
            // and so counts one object fewer than the reader will.
            ar << static_cast<WORD>(3); // the same object again
        }
        // Leaving the block has closed the archive and flushed its buffer, so the length is
        // complete only now.
        hostile.resize(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(hostile.data(), static_cast<UINT>(hostile.size()));
    }
    EXPECT_EQ(Load<CVizoToolbarMenuButton>(hostile), nullptr);
}

TEST_F(ToolbarButtonTest, MenuCopiesAreDeepAndCompareByCommands)
{
    CVizoToolbarMenuButton menu(static_cast<UINT>(-1), nullptr, -1, L"&File");
    FillMenuFixture(menu);
    std::unique_ptr<CVizoToolbarButton> pCopy(menu.CreateCopy());
    auto* pMenuCopy = dynamic_cast<CVizoToolbarMenuButton*>(pCopy.get());
    ASSERT_NE(pMenuCopy, nullptr);
    // Unlike an archive, a copy keeps the default and radio marks, so the check runs with
    // bHandleFlags at its default of true.
    ExpectMenuFixture(*pMenuCopy);
    // Different addresses show that the sub-items were cloned and not shared, which would leave
    // two owners for each.
    EXPECT_NE(SubItem(*pMenuCopy, 0), SubItem(menu, 0));
    EXPECT_TRUE(menu.HasSameCommand(pMenuCopy));
    pMenuCopy->AddSubItem(MenuItem(104, L"Extra"));
    EXPECT_FALSE(menu.HasSameCommand(pMenuCopy));
    // The plain button has the same id of -1, so comparing ids alone would wrongly call them
    // equal.
    CVizoToolbarButton plain(static_cast<UINT>(-1), -1, L"x", FALSE, TRUE);
    EXPECT_FALSE(menu.HasSameCommand(&plain));
}

TEST_F(ToolbarButtonTest, MenuItemAccessibility)
{
    // Each style adds its own bit to the state: checked turns 0x100004 into 0x100014, and disabled
    // makes that 0x100015. The action depends on m_bMenuMode alone: "Execute" in a menu, "Open"
    // outside one.
    const struct {
        UINT style;
        BOOL menuItem;
        int state;
        LPCTSTR action;
    } cases[] = {
        {0, TRUE, 0x100004, L"Execute"},
        {TBBS_VIZO_CHECKED, TRUE, 0x100014, L"Execute"},
        {TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED, TRUE, 0x100015, L"Execute"},
        {0, FALSE, 0x100004, L"Open"},
    };
    for (const auto& c : cases) {
        CVizoToolbarMenuButton item(500, nullptr, -1, L"&Save");
        item.m_nStyle = c.style;
        item.m_bMenuMode = c.menuItem;
        CVizoAccessibilityData data;
        ASSERT_TRUE(item.FillAccData(nullptr, data));
        EXPECT_EQ(data.m_nAccRole, 12);
        EXPECT_EQ(data.m_nAccState, c.state) << std::hex << c.style;
        EXPECT_EQ(data.m_strAccDefAction, CString(c.action));
        EXPECT_EQ(data.m_strAccHelp, CString(L"VIZOToolbarMenuButton"));
        // The name is the label without its ampersand.
        EXPECT_EQ(data.m_strAccName, CString(L"Save"));
    }
}

TEST(ToolbarMenuButtonGlyphs, SystemCommands)
{
    // The answer -1 means no glyph; it is expected for 0xF100 and for the ordinary command id 100.
    const struct {
        UINT cmd;
        int glyph;
    } cases[] = {{0xF020, 3}, {0xF030, 6}, {0xF060, 5}, {0xF120, 4}, {0xF100, -1}, {100, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CVizoToolbarMenuButton::GetSystemCommandGlyph(c.cmd), c.glyph) << std::hex << c.cmd;
}

TEST_F(ToolbarButtonTest, LabelIsCutWithAnEllipsisOnlyWhenTooWide)
{
    CButtonCanvas canvas(10, 10);
    CDC* pDC = canvas.DC();
    const CString strLabel = L"A rather long menu label";
    // Limits are taken from the measured width, so the test does not depend on the font. A label
    // exactly as wide as the limit stays whole.
    const int nWide = pDC->GetTextExtent(strLabel).cx;
    EXPECT_EQ(CVizoToolbarMenuButton::FitLabel(pDC, strLabel, nWide), strLabel);
    const CString strCut = CVizoToolbarMenuButton::FitLabel(pDC, strLabel, nWide / 2);
    EXPECT_EQ(strCut.Right(3), CString(L"..."));
    EXPECT_LE(pDC->GetTextExtent(strCut).cx, nWide / 2);
    // What stands before the three dots must be an unbroken beginning of the label.
    EXPECT_EQ(strLabel.Find(strCut.Left(strCut.GetLength() - 3)), 0);
    // Even with no room at all the dots remain, so here the result is wider than the limit.
    EXPECT_EQ(CVizoToolbarMenuButton::FitLabel(pDC, strLabel, 0), CString(L"..."));
}

// Pixels that differ from the background in a column range.
int MenuDrawnIn(CButtonCanvas& canvas, int xFrom, int xTo, int cy, COLORREF clrBack)
{
    // The column xTo itself is not counted; each differing pixel adds one.
    int n = 0;
    for (int y = 0; y < cy; y++)
        for (int x = xFrom; x < xTo; x++)
            n += canvas.At(x, y) != clrBack;
    return n;
}

TEST_F(ToolbarButtonTest, MenuItemsDrawArrowsAndShortcutsAtTheRight)
{
    const COLORREF kBack = RGB(1, 2, 3);
    const CRect rect(0, 0, 200, 22);
    CVizoToolbarMenuButton command(100, nullptr, -1, L"Open");
    CVizoToolbarMenuButton shortcut(100, nullptr, -1, L"Open\tCtrl+O");
    // This button has no sub-items; the id -1 alone is enough for the arrow.
    CVizoToolbarMenuButton submenu(static_cast<UINT>(-1), nullptr, -1, L"Open");
    CButtonCanvas canvasCommand(200, 22, kBack), canvasShortcut(200, 22, kBack), canvasSubmenu(200, 22, kBack);
    for (auto [pItem, pCanvas] : {std::pair{&command, &canvasCommand}, std::pair{&shortcut, &canvasShortcut},
                                  std::pair{&submenu, &canvasSubmenu}}) {
        pItem->m_bMenuMode = TRUE;
        pItem->OnDraw(pCanvas->DC(), rect, nullptr, TRUE, FALSE, FALSE);
    }
    // The ranges split the row: the label lies left of 100, the shortcut is looked for in 100 to
    // 179 and the arrow in the last 20 columns.
    EXPECT_EQ(MenuDrawnIn(canvasCommand, 120, 200, 22, kBack), 0);
    EXPECT_GT(MenuDrawnIn(canvasShortcut, 100, 180, 22, kBack), 0) << "the shortcut is right-aligned";
    EXPECT_GT(MenuDrawnIn(canvasSubmenu, 180, 200, 22, kBack), 0) << "a sub-menu item shows its arrow";
    // The label itself is the same in all three.
    EXPECT_GT(MenuDrawnIn(canvasCommand, 0, 100, 22, kBack), 0);
}

TEST_F(ToolbarButtonTest, BarMenuButtonKeepsItsArrowPart)
{
    const COLORREF kBack = RGB(1, 2, 3);
    CVizoToolbarMenuButton button(100, nullptr, -1, L"Undo");
    button.AddSubItem(MenuItem(101, L"Step"));
    CVizoToolBar bar;
    // The button lives on the stack, so it is only told of its parent; inserting it would make the
    // bar its owner.
    button.OnParentChanged(&bar);
    ASSERT_TRUE(button.m_bDrawDownArrow) << "a button with items on a bar shows an arrow";
    const CRect rect(0, 0, 60, 22);
    CButtonCanvas canvas(60, 22, kBack);
    button.OnDraw(canvas.DC(), rect, nullptr, TRUE, FALSE, FALSE);
    const CRect rectArrow = button.GetArrowRect();
    EXPECT_FALSE(rectArrow.IsRectEmpty());
    // In a 60 pixel wide button the arrow part has to begin right of column 30.
    EXPECT_GT(rectArrow.left, rect.left + rect.Width() / 2);
    EXPECT_GT(MenuDrawnIn(canvas, rectArrow.left, rectArrow.right, 22, kBack), 0);
}

} // namespace
