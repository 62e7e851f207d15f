// Reference renders of the themed list box and check list with every item
// feature and state (captions, separator, icons, disabled, bold, colour
// bars, indent, badges, pins, selection, hot item, check states, radios,
// descriptions) in the default, XP and Office 2016 looks.
#include "ButtonTestFixture.h"
#include "VizoCheckListBox.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include "HeadlessBackend.h"

#include "../../support/PngFiles.h"

#include <string>

namespace {

// The Office 2016 style is static state that outlives a test, so the fixture saves it and puts it
// back. Each test chooses its look first and then calls Render, which creates both lists, paints
// them and compares the composed screen with a stored picture.
class ListBoxLooksTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        m_savedStyle = CVizoVisualManager2016::GetStyle();
    }
    void TearDown() override
    {
        CVizoVisualManager2016::SetStyle(m_savedStyle);
        ButtonTest::TearDown();
    }
    CVizoVisualManager2016::Style m_savedStyle = CVizoVisualManager2016::Office2016_Blue;
    void Render(const char* pszName, BOOL bManagerStyle)
    {
        // LoadIconW returns a shared icon that must not be destroyed, so CopyImage makes a 16 by
        // 16 copy that this method owns and frees at the end.
        HICON hIcon = static_cast<HICON>(::CopyImage(::LoadIconW(nullptr, IDI_INFORMATION), IMAGE_ICON, 16, 16, 0));
        CVizoListBox list;
        list.m_bVisualManagerStyle = bManagerStyle;
        list.m_bColorBars = TRUE;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                    LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
                                CRect(4, 4, 194, 292), &m_parent, 501));
        // The setters below address items by position, counting the caption as 0 and the separator
        // as 4. Inserting or moving an entry here shifts every later index.
        list.AddCaption(L"Recent");
        list.AddString(L"Icon item");
        list.AddString(L"Disabled item");
        list.AddString(L"Bold item");
        list.AddSeparator();
        list.AddString(L"Coloured bar");
        list.AddString(L"Indented");
        list.AddString(L"Badge 7");
        list.AddString(L"Badge 120");
        list.AddString(L"Pinned");
        list.AddString(L"Selected, a long name that ends in an ellipsis");
        list.SetItemIcon(1, hIcon);
        list.SetItemIcon(2, hIcon);
        list.EnableItem(2, FALSE);
        list.m_nBoldItem = 3;
        list.SetItemColorBar(5, RGB(220, 60, 40));
        list.SetItemIndent(6, 16);
        list.SetItemBadge(7, 7);
        list.SetItemBadge(8, 120, RGB(30, 140, 60));
        list.EnablePins(TRUE);
        list.SetItemPinned(9, TRUE);
        list.SetCurSel(10);
        list.SetFocus();
        // Makes item 6 the hot item while item 10 stays selected, so both states appear in one
        // picture. The message goes straight to the list, without moving a real cursor.
        list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, ItemCentreY(list, 6)));

        CVizoCheckListBox check;
        check.m_bVisualManagerStyle = bManagerStyle;
        check.m_bDescriptions = TRUE;
        check.m_nDescriptionRows = 1;
        // The three-state style gives the "Mixed" item its state 2.
        check.SetCheckStyle(BS_AUTO3STATE);
        ASSERT_TRUE(check.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                     LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                                 CRect(198, 4, 396, 292), &m_parent, 502));
        check.AddCaption(L"Options");
        for (LPCTSTR s : {L"Unchecked", L"Checked", L"Mixed", L"Radio one", L"Radio two", L"Check disabled"})
            check.AddString(s);
        check.SetItemDescription(1, L"The second line of the first option");
        check.SetCheck(2, 1);
        check.SetCheck(3, 2);
        // Items 4 and 5 are neighbours and so form one radio run, of which only the second is set
        // to checked.
        check.SetItemRadio(4);
        check.SetItemRadio(5);
        check.SetCheck(5, 1);
        check.EnableItemCheck(6, FALSE);
        check.SetCheck(6, 1);
        // Handle what the setup left queued, then repaint the parent with its children at once, so
        // that the composed screen holds the final state of both lists.
        Pump();
        ::RedrawWindow(m_parent.GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();

        CRect rect;
        m_parent.GetWindowRect(rect);
        // The size is fixed at 400 by 296 from the parent's corner, which keeps the picture's
        // dimensions independent of the parent window's own size.
        rect = CRect(rect.left, rect.top, rect.left + 400, rect.top + 296);
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        std::vector<std::uint32_t> pixels;
        // Pixels are collected row by row from the top, in screen coordinates. Setting the alpha
        // byte makes each one opaque, so alpha can't cause a difference.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
        const std::string name = std::string("listbox_") + pszName;
        const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
        // Only the exact value "1" rewrites the reference, and such a run compares nothing. The
        // null test must come first, since a std::string can't be built from a null pointer.
        const char* rebase = std::getenv("LUMBR_REBASELINE");
        if (rebase != nullptr && std::string(rebase) == "1")
            ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
        else
            ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, name + "_actual.png",
                                   " (rebaseline-lists.sh rewrites the references on purpose)");
        CString why;
        EXPECT_TRUE(list.CheckInvariants(&why)) << static_cast<LPCTSTR>(why);
        EXPECT_TRUE(check.CheckInvariants(&why)) << static_cast<LPCTSTR>(why);
        // Both windows go before the icon, so no list that was given hIcon can still paint with a
        // destroyed handle.
        list.DestroyWindow();
        check.DestroyWindow();
        ::DestroyIcon(hIcon);
    }
    // Item heights vary in this list, so the position is read from the item's rectangle; its
    // client coordinates are what WM_MOUSEMOVE expects.
    static int ItemCentreY(CVizoListBox& list, int i)
    {
        CRect r;
        list.GetItemRect(i, r);
        return r.CenterPoint().y;
    }
};

} // namespace

TEST_F(ListBoxLooksTest, DefaultLookMatchesTheReference)
{
    Render("default", FALSE);
}

TEST_F(ListBoxLooksTest, XPLookMatchesTheReference)
{
    // The manager must be active before Render, which creates and paints the lists.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    Render("xp", TRUE);
}

TEST_F(ListBoxLooksTest, Office2016LookMatchesTheReference)
{
    // Set explicitly so that the picture doesn't depend on whichever style was current; TearDown
    // restores that one.
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));
    Render("office2016", TRUE);
}
