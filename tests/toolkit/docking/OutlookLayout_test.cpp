// The Outlook family's and the caption bar's window-free cores: saved custom
// pages read back with every value checked, the Outlook window's layouts,
// an Outlook page's scrolling, the bottom toolbar and the caption bar line.
#include "VizoCaptionBarLayout.h"
#include "VizoOutlookPages.h"
#include "VizoOutlookPaneScroll.h"
#include "VizoOutlookToolBarLayout.h"
#include "VizoOutlookWndLayout.h"

#include "Archive.h"
#include "MemFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// An archive as a hostile writer might make it: a count, then records of
// (id, name), then the visible-buttons field when bVisible.
std::vector<BYTE> PagesArchive(int nCount, const std::vector<std::pair<int, CString>>& records, bool bVisible, int nVisible)
{
    // The count and the records are written independently, so a caller can claim more or fewer
    // records than follow, as the cases with a count of -3 and of 0x7FFFFFFF do.
    CMemFile file;
    {
        // The archive gets its own scope so that it is flushed and destroyed before the file's
        // buffer is taken away from under it.
        CArchive ar(&file, CArchive::store);
        ar << nCount;
        for (const auto& [nID, strName] : records)
            ar << nID << strName;
        if (bVisible)
            ar << nVisible;
        ar.Flush();
    }
    // The length is read while the file still holds its buffer. After Detach the buffer belongs to
    // this function, which copies it and then frees it.
    const UINT n = static_cast<UINT>(file.GetLength());
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    std::free(p);
    return bytes;
}

TEST(OutlookPages, RoundTripsAndFormsItsKey)
{
    CVizoOutlookPages pages;
    pages.m_arPages = {{0xF000, L"Mail"}, {0xF063, L"Notes"}};
    pages.m_nVisiblePageButtons = 2;
    const std::vector<BYTE> bytes = pages.Write();
    CVizoOutlookPages back;
    // The TRUE tells Read to expect the visible-buttons field after the records. Write puts it
    // there, so 2 comes back along with both pages.
    ASSERT_TRUE(back.Read(bytes.data(), bytes.size(), TRUE));
    ASSERT_EQ(2u, back.m_arPages.size());
    EXPECT_EQ(0xF063u, back.m_arPages[1].nID);
    EXPECT_EQ(CString(L"Notes"), back.m_arPages[1].strName);
    EXPECT_EQ(2, back.m_nVisiblePageButtons);

    // A real second id is appended in lower-case hex straight after the 3, with no separator, and
    // puts an "s" before the name: 3 and 0x1A give "31a". An id of -1 leaves out both the "s" and
    // the suffix.
    EXPECT_EQ(CString(L"Root\\sVIZOOutlookBar-31a"), CVizoOutlookPages::FormatKey(L"Root\\", 3, 0x1A));
    EXPECT_EQ(CString(L"Root\\VIZOOutlookBar-3"), CVizoOutlookPages::FormatKey(L"Root\\", 3, static_cast<UINT>(-1)));
    EXPECT_TRUE(CVizoOutlookPages::VersionHasVisibleButtons(0x60710));
    EXPECT_FALSE(CVizoOutlookPages::VersionHasVisibleButtons(0x60709));
    // 0x70000 is larger than 0x60710 and still answers no, so the check is not a plain "this
    // version or newer" comparison.
    EXPECT_FALSE(CVizoOutlookPages::VersionHasVisibleButtons(0x70000));
}

TEST(OutlookPages, HostileRecordsAreDroppedNeverWrittenOutsideTheTable)
{
    // The table is indexed by the id's distance from 0xF000, so entry 7 stands for 0xF007. Ids
    // from 0xF000 to 0xF063 have a place in it; 0xEFFF and 0xF064 lie just outside on either side.
    BYTE abTaken[CVizoOutlookPages::kIdCount] = {};
    abTaken[7] = 1; // 0xF007 is a page already
    const CString strLong(L'x', 3000);
    // In the first case only the first 0xF005 survives, yet the visible count of 1 is still read
    // correctly, which shows that dropped records are consumed in full. In the truncated case both
    // records are complete and only the trailing field is missing: Read returns FALSE, keeps both
    // pages and leaves the visible count at -1.
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        BOOL bResult;
        std::vector<UINT> ids;
        int nVisible;
    } cases[] = {
        {"ids outside the table, repeated or taken are read and dropped",
         PagesArchive(6, {{0xEFFF, L"a"}, {0xF064, L"b"}, {-1, L"c"}, {0xF005, L"d"}, {0xF005, L"e"}, {0xF007, L"f"}}, true, 1),
         TRUE, {0xF005}, 1},
        {"a negative count keeps nothing", PagesArchive(-3, {{0xF001, L"a"}}, true, 1), FALSE, {}, -1},
        {"a count beyond the bytes keeps nothing", PagesArchive(0x7FFFFFFF, {{0xF001, L"a"}}, false, 0), FALSE, {}, -1},
        {"truncated: the pages read so far stay", PagesArchive(2, {{0xF001, L"a"}, {0xF002, L"b"}}, false, 0), FALSE, {0xF001, 0xF002}, -1},
        {"visible buttons below -1 become -1", PagesArchive(1, {{0xF001, L"a"}}, true, -40), TRUE, {0xF001}, -1},
        {"a long name is cut", PagesArchive(1, {{0xF009, strLong}}, true, 0), TRUE, {0xF009}, 0},
    };
    for (Case& c : cases) {
        CVizoOutlookPages pages;
        EXPECT_EQ(c.bResult, pages.Read(c.bytes.data(), c.bytes.size(), TRUE, abTaken)) << c.what;
        std::vector<UINT> ids;
        for (const auto& page : pages.m_arPages) {
            ids.push_back(page.nID);
            EXPECT_LE(page.strName.GetLength(), CVizoOutlookPages::kMaxName) << c.what;
        }
        EXPECT_EQ(c.ids, ids) << c.what;
        EXPECT_EQ(c.nVisible, pages.m_nVisiblePageButtons) << c.what;
    }
}

TEST(OutlookPages, OlderDataCarriesNoVisibleButtonsField)
{
    const std::vector<BYTE> bytes = PagesArchive(1, {{0xF001, L"a"}}, false, 0);
    CVizoOutlookPages pages;
    // With FALSE the data may end right after the last record: Read succeeds and the flag records
    // that no visible count was found.
    EXPECT_TRUE(pages.Read(bytes.data(), bytes.size(), FALSE));
    EXPECT_FALSE(pages.m_bHasVisiblePageButtons);
    EXPECT_EQ(1u, pages.m_arPages.size());
}

// Builds a 200 by 400 window with 30-pixel buttons and every page visible, already laid out. A
// test that changes a member afterwards must call Layout again before it looks at the rectangles.
CVizoOutlookWndLayout Window(CVizoOutlookWndLayout::Look look, int nPages, int nActive)
{
    CVizoOutlookWndLayout l;
    l.m_rectClient = CRect(0, 0, 200, 400);
    l.m_look = look;
    l.m_nButtonHeight = 30;
    l.m_nToolbarHeight = look == CVizoOutlookWndLayout::Classic ? 0 : 30;
    l.m_nCaptionTextHeight = 13;
    l.m_nSplitterHeight = 4;
    l.m_arVisible.assign(nPages, TRUE);
    l.m_nActive = nActive;
    l.Layout();
    return l;
}

TEST(OutlookWndLayout, ClassicStacksThePagesUpToTheActiveAtTheTop)
{
    CVizoOutlookWndLayout l = Window(CVizoOutlookWndLayout::Classic, 4, 2);
    const int y = 1; // inside the one-pixel edge
    // Pages 0 to 2 stack downwards from 1, 31 and 61, and page 3, after the active one, sits at
    // the bottom from 369 to 399. The page area takes what is left between them, 91 to 368, with
    // one pixel kept free above the lower button.
    EXPECT_EQ(CRect(1, y, 200, y + 30), l.m_arButtons[0]);
    EXPECT_EQ(y + 30, l.m_arButtons[1].top);
    EXPECT_EQ(y + 60, l.m_arButtons[2].top);
    EXPECT_EQ(CRect(1, 399 - 30, 200, 399), l.m_arButtons[3]);
    EXPECT_EQ(CRect(1, y + 90, 199, 399 - 30 - 1), l.m_rectPageArea);
    EXPECT_EQ("", l.CheckInvariants());

    // Scroll buttons take the right-hand square of the active button and
    // of the next; with the last page active the down button sits below.
    l.m_bScrollButtons = TRUE;
    l.Layout();
    EXPECT_EQ(CRect(170, y + 60, 200, y + 90), l.m_rectScrollUp);
    EXPECT_EQ(CRect(170, 369, 200, 399), l.m_rectScrollDown);
    // With page 3 active there is no next button to hold the down button, so it goes into the
    // bottom right corner of the client area, reaching 400 instead of 399.
    l.m_nActive = 3;
    l.Layout();
    EXPECT_EQ(CRect(170, 370, 200, 400), l.m_rectScrollDown);
    EXPECT_EQ("", l.CheckInvariants());

    // With no visible page there is nothing to show, so the layout asks for the page window to be
    // hidden.
    l.m_arVisible.assign(4, FALSE);
    l.Layout();
    EXPECT_TRUE(l.m_bHideWindow);
}

TEST(OutlookWndLayout, NavigationRunUnderTheSplitterFollowsItsDrag)
{
    CVizoOutlookWndLayout l = Window(CVizoOutlookWndLayout::Navigation, 8, 0);
    // (398 - 30 - 30) / 60 = 5 fit, of 8.
    EXPECT_EQ(5, l.m_nMaxPageButtons);
    // The wanted count stays at 8 although only 5 buttons fit; the limit affects the rectangles
    // and not the setting. Counted up from the bottom, the toolbar starts at 369, the five buttons
    // at 219, and the splitter ends there.
    EXPECT_EQ(8, l.m_nVisiblePageButtons);
    EXPECT_EQ(399 - 30 - 5 * 30, l.m_rectSplitter.bottom);
    EXPECT_EQ(CRect(1, 1, 199, 1 + 13 + 8), l.m_rectCaption);
    EXPECT_EQ(l.m_rectCaption.bottom, l.m_rectPageArea.top);
    EXPECT_EQ(l.m_rectSplitter.top, l.m_rectPageArea.bottom);
    EXPECT_TRUE(l.m_arButtons[5].IsRectEmpty()); // in the toolbar instead
    EXPECT_EQ("", l.CheckInvariants());

    // Two buttons put the splitter's bottom at 399 - 30 - 60 = 309. Dragging it up by 60 makes
    // room for two more, giving 4, and dragging it far down stops at 0. The upper limit is the 8
    // visible pages, not the 5 that fit.
    l.m_nVisiblePageButtons = 2;
    l.Layout();
    EXPECT_EQ(4, l.SplitterDrag(l.m_rectSplitter.top - 60));
    EXPECT_EQ(0, l.SplitterDrag(l.m_rectSplitter.top + 300));
    EXPECT_EQ(8, l.SplitterDrag(-1000)); // never past the visible pages

    // This look has neither splitter nor page buttons, so the page area runs down to 368, one
    // pixel above the toolbar at 369.
    CVizoOutlookWndLayout t = Window(CVizoOutlookWndLayout::ToolbarOnly, 3, 0);
    EXPECT_TRUE(t.m_rectSplitter.IsRectEmpty());
    EXPECT_EQ(399 - 30 - 1, t.m_rectPageArea.bottom);
    for (const CRect& r : t.m_arButtons)
        EXPECT_TRUE(r.IsRectEmpty());
}

TEST(OutlookWndLayout, NarrowWindowsCountAsCollapsed)
{
    // max(25, 16 + 8) + 10 = 35.
    EXPECT_TRUE(CVizoOutlookWndLayout::IsCollapsedWidth(34, 16, 4, 25));
    // The limit itself, 35, still counts as collapsed; 36 is the first width that does not.
    EXPECT_TRUE(CVizoOutlookWndLayout::IsCollapsedWidth(35, 16, 4, 25));
    EXPECT_FALSE(CVizoOutlookWndLayout::IsCollapsedWidth(36, 16, 4, 25));
    // The collapsed width is max(25, 32 + 2 * 4) = 40, without the extra 10 that the check above
    // allows.
    EXPECT_EQ(40, CVizoOutlookWndLayout::CollapsedWidth(32, 4, 25));
}

CVizoOutlookPaneScroll Pane(int nButtons, int nHeight, int nClient)
{
    CVizoOutlookPaneScroll p;
    p.m_rectClient = CRect(0, 0, 100, nClient);
    p.m_arSizes.assign(nButtons, CSize(60, nHeight));
    p.Layout();
    return p;
}

TEST(OutlookPaneScroll, StepsAButtonAtATimeAndShowsItsButtons)
{
    // The third width is held between 32 + 4 = 36 and the maximum of 98: 20 is raised to 36, 70
    // passes unchanged and 300 is cut to 98.
    EXPECT_EQ(36, CVizoOutlookPaneScroll::ButtonWidth(32, 98, 20));
    EXPECT_EQ(70, CVizoOutlookPaneScroll::ButtonWidth(32, 98, 70));
    EXPECT_EQ(98, CVizoOutlookPaneScroll::ButtonWidth(32, 98, 300));

    // Ten buttons of 60 need 600 pixels and the page has 200, so only the down button shows until
    // the first step.
    CVizoOutlookPaneScroll p = Pane(10, 60, 200);
    EXPECT_FALSE(p.m_rectDown.IsRectEmpty());
    EXPECT_TRUE(p.m_rectUp.IsRectEmpty());
    EXPECT_EQ(CRect(19, 0, 79, 60), p.m_arRects[0]); // centred in 99
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(p.ScrollDown());
    EXPECT_EQ(180, p.m_nScrollOffset);
    EXPECT_FALSE(p.m_rectUp.IsRectEmpty());
    // Held down it stops at the end: the timer then stops.
    int nSteps = 0;
    while (p.ScrollDown())
        ++nSteps;
    // Three steps came before, so seven in all give an offset of 420. The last button then ends at
    // 600 - 420 = 180, inside the 200; after six steps it still ended at 240.
    EXPECT_EQ(4, nSteps);
    EXPECT_FALSE(p.m_bCanScrollDown);

    // Growing the page scrolls back while room is left below.
    p.m_rectClient.bottom = 700;
    // All 600 pixels now fit into 700, so the last button's bottom has to come back from 180 to at
    // least 600.
    p.OnResize();
    EXPECT_GE(p.m_arRects.back().bottom, 600);
    EXPECT_LE(p.m_nScrollOffset, 0 + 60 * 3);

    // The wheel up on an unscrolled page only reports an overshoot.
    CVizoOutlookPaneScroll q = Pane(2, 60, 200);
    int nOver = 0;
    EXPECT_TRUE(q.ScrollChild(-120, nOver));
    EXPECT_EQ(-120, nOver);
    EXPECT_EQ(0, q.m_nScrollOffset);
}

TEST(OutlookPaneScroll, RemovalKeepsTheFirstVisibleButtonInsideTheList)
{
    CVizoOutlookPaneScroll p = Pane(10, 60, 200);
    while (p.ScrollDown()) {
    }
    // The index must follow the shrinking list: once the third removal leaves 7 buttons, index 7
    // is past the end. After six removals 4 buttons remain, so it rests on the last one, 3, with
    // an offset of 3 * 60 = 180.
    ASSERT_EQ(7, p.m_nFirstVisible);
    for (int i = 0; i < 6; ++i) {
        p.RemoveAt(p.GetCount() - 1);
        EXPECT_EQ("", p.CheckInvariants()) << "after removing " << i + 1;
    }
    EXPECT_EQ(3, p.m_nFirstVisible);
    EXPECT_EQ(180, p.m_nScrollOffset);
    // Scrolling back reads only live buttons and reaches the top.
    while (p.ScrollUp()) {
    }
    EXPECT_EQ(0, p.m_nScrollOffset);
    EXPECT_EQ(0, p.m_nFirstVisible);
    // One removal at the front and then emptying the list check that the invariants also hold with
    // no buttons at all.
    p.RemoveAt(0);
    p.RemoveAll();
    EXPECT_EQ("", p.CheckInvariants());
}

TEST(OutlookToolBarLayout, ButtonSizesAndWhatGoesIntoTheMenu)
{
    EXPECT_EQ(CSize(26, 30), CVizoOutlookToolBarLayout::CalcButtonSize(16, 16, FALSE));
    EXPECT_EQ(CSize(36, 36), CVizoOutlookToolBarLayout::CalcButtonSize(0, 0, TRUE));

    CVizoOutlookToolBarLayout t;
    t.m_rectClient = CRect(0, 0, 100, 30);
    t.m_nPageButtons = 5;
    t.m_sizeButton = CSize(26, 30);
    t.m_nCustomizeWidth = 26;
    t.m_nCustomizeHeight = 30;
    t.Layout();
    // The run is packed leftwards from 98: the customize button starts at 72, and buttons 2, 1 and
    // 0 at 46, 20 and -6. Buttons 3 and 4 go into the menu.
    EXPECT_EQ((std::vector<int>{3, 4}), t.m_arHidden);
    EXPECT_EQ(CRect(72, 0, 98, 31), t.m_rectCustomize);
    EXPECT_EQ(CRect(46, 0, 72, 31), t.m_arRects[2]);
    EXPECT_EQ(CRect(-6, 0, 20, 31), t.m_arRects[0]);

    t.m_bToolbarOnly = TRUE;
    // Here the buttons run from the left: the sum is 62 for the first, 98 for the second and 134
    // for the third, so two stay on the bar.
    t.m_sizeButton = CSize(36, 36);
    t.Layout();
    // x + 36 + 26 reaches 100 from the third button on.
    EXPECT_EQ((std::vector<int>{2, 3, 4}), t.m_arHidden);
    EXPECT_EQ(CRect(72, 0, 98, 30), t.m_rectCustomize);
}

CVizoCaptionBarLayout Caption(int nWidth)
{
    CVizoCaptionBarLayout c;
    c.m_rectClient = CRect(0, 0, nWidth, 19);
    c.m_sizeText = CSize(0, 0);
    return c;
}

TEST(CaptionBarLayout, TextMarkupSplitsIntoPartsAndComesOutWhole)
{
    std::vector<CString> parts;
    std::vector<int> kinds;
    // A hex escape takes in every hex digit that follows it, so the text right after a marker must
    // not begin with a digit or a letter from a to f.
    const CString str = L"Read \x0007the guide\x0007 or \x0008now\x0008\x0007!\x0007";
    CVizoCaptionBarLayout::SplitText(str, parts, kinds);
    ASSERT_EQ(5u, parts.size());
    // Kind 0 is plain text, 1 is text between \x0007 marks and 2 is text between \x0008 marks. The
    // two marks that meet before the "!" produce no empty part.
    EXPECT_EQ((std::vector<int>{0, 1, 0, 2, 1}), kinds);
    EXPECT_EQ(CString(L"the guide"), parts[1]);
    EXPECT_EQ(CString(L"Read the guide or now!"), CVizoCaptionBarLayout::PlainText(str));
}

TEST(CaptionBarLayout, HeightTruncationAndCrowdedButton)
{
    CVizoCaptionBarLayout c = Caption(0);
    // Caption(0) still has a height of 19, so the rectangle is cleared completely. Layout works
    // out the bar's height, 27, even without a client area.
    c.m_rectClient.SetRectEmpty();
    c.Layout();
    EXPECT_EQ(13 + 2 + 4 + 8, c.m_nCurrentHeight);

    c = Caption(200);
    c.m_sizeText = CSize(500, 13);
    c.Layout();
    EXPECT_TRUE(c.m_bTextIsTruncated);
    // Text 500 wide is cut to the 200-pixel bar less 4 pixels on each side, which gives 4 to 196.
    EXPECT_EQ(4, c.m_rectDrawText.left);
    EXPECT_EQ(196, c.m_rectDrawText.right);

    c = Caption(100);
    c.m_sizeImage = CSize(48, 16);
    c.m_nButtonTextWidth = 40;
    c.Layout();
    // When the image and the button do not both fit into 100 pixels, the button gives way and the
    // image stays.
    EXPECT_TRUE(c.m_rectButton.IsRectEmpty());
    EXPECT_FALSE(c.m_rectImage.IsRectEmpty());

    c = Caption(400);
    c.m_bMessageBarMode = TRUE;
    c.m_sizeText = CSize(100, 13);
    c.m_nButtonTextWidth = 40;
    c.Layout();
    EXPECT_FALSE(c.m_rectClose.IsRectEmpty());
    // From the right come the close button, the button and then the text; they may touch but not
    // overlap.
    EXPECT_LE(c.m_rectButton.right, c.m_rectClose.left);
    EXPECT_LE(c.m_rectDrawText.right, c.m_rectButton.left);
}

} // namespace
