// The customise sheet's window-free core: command names and paths, the
// catalogue's categories, and the image editor's grid and tools on an
// image in memory.
#include "VizoCommandCatalogue.h"
#include "VizoImagePaintCore.h"
#include "VizoToolbarButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each case goes through VIZOMakeCommandName, and the last two checks join such a name to a
// category with VIZOMakeCommandPath.
TEST(CommandNameTest, NamesComeFromTextsOrTheTooltipPartOfTheResource)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* resource;
        BOOL keep;
        const wchar_t* name;
    };
    // A text wins over the resource: the tab and the shortcut after it go, outer blanks are
    // trimmed, and ampersands go unless keep is set. Only an empty text falls back to the
    // resource, and then only to the part after the newline, so "Prompt only" gives an empty name.
    const Case cases[] = {
        {L"", L"Prompt\nOpen", FALSE, L"Open"},
        {L"", L"Prompt only", FALSE, L""},
        {L"", L"", FALSE, L""},
        {L"&Save\tCtrl+S", L"", FALSE, L"Save"},
        {L"&Save\tCtrl+S", L"", TRUE, L"&Save"},
        {L"  Cu&t ", L"Prompt\nIgnored", FALSE, L"Cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.text) + L"|" + c.resource);
        EXPECT_EQ(std::wstring(VIZOMakeCommandName(c.text, c.resource, c.keep)), c.name);
    }
    // Blanks are dropped and the letter after one is raised: "save as" becomes "saveAs", its first
    // letter unchanged because "File" ends without a blank. In the next check the blank ending
    // "EditFind " raises the n of "next", and two blanks in a row count as one.
    EXPECT_EQ(std::wstring(VIZOMakeCommandPath(L"File", L"save as\tCtrl+A")), L"FilesaveAs");
    EXPECT_EQ(std::wstring(VIZOMakeCommandPath(L"EditFind ", L"next  one")), L"EditFindNextOne");
}

TEST(CommandCatalogueTest, ACommandIsOncePerCategoryAndOnceInAllCommands)
{
    CVizoCommandCatalogue catalogue(L"All Commands");
    const CVizoToolbarButton open(101, -1, L"Open", FALSE, TRUE);
    const CVizoToolbarButton save(102, -1, L"Save", FALSE, TRUE);
    // Add answers null when the category already holds the command; the same id in another
    // category is accepted. Index -1 appends.
    EXPECT_NE(catalogue.Add(L"File", open, L"Open", -1, FALSE), nullptr);
    EXPECT_NE(catalogue.Add(L"Edit", open, L"Open", -1, FALSE), nullptr);
    EXPECT_EQ(catalogue.Add(L"File", open, L"Open", -1, FALSE), nullptr) << "a repeat in one category";
    // An index past the end appends; 0 inserts first.
    EXPECT_NE(catalogue.Add(L"File", save, L"Save", 7, FALSE), nullptr);
    const CVizoToolbarButton cut(103, -1, L"Cut", FALSE, TRUE);
    catalogue.Add(L"File", cut, L"Cut", 0, TRUE);

    const auto* pFile = catalogue.Find(L"File");
    ASSERT_NE(pFile, nullptr);
    std::vector<UINT> ids;
    for (const CVizoToolbarButton* p : pFile->m_buttons)
        ids.push_back(p->m_nID);
    // Open was appended, Save came after it because 7 is past the end, then Cut went in at 0:
    // {101}, {101, 102}, {103, 101, 102}.
    EXPECT_EQ(ids, (std::vector<UINT>{103, 101, 102}));
    // Cut was built with image -1; adding it with TRUE as the last argument is what gives the
    // stored button image 0.
    EXPECT_EQ(pFile->m_buttons[0]->GetImage(), 0) << "a user tool shows image 0";
    // Four adds have succeeded so far, but Open counts once here although it is in both File and
    // Edit.
    EXPECT_EQ(catalogue.Find(L"All Commands")->m_buttons.size(), 3u);
    // Categories stand in the order of their first Add; the all-commands category is not among
    // them.
    EXPECT_EQ(catalogue.GetOrder(), (std::vector<CString>{L"File", L"Edit"}));
    EXPECT_STREQ(catalogue.FindCommandText(102), L"Save");
    EXPECT_EQ(catalogue.FindCommandText(999), nullptr);

    // Two submenus of one text: the second is not added.
    CVizoToolbarButton menu(static_cast<UINT>(-1), -1, L"Recent", FALSE, TRUE);
    // Submenus share the id -1, so the id cannot tell them apart and the text has to.
    EXPECT_NE(catalogue.Add(L"File", menu, L"Recent", -1, FALSE), nullptr);
    EXPECT_EQ(catalogue.Add(L"File", menu, L"Recent", -1, FALSE), nullptr);
    EXPECT_EQ(catalogue.CountSameText(L"File", L"Recent"), 1);
    EXPECT_TRUE(catalogue.CheckInvariants());
}

TEST(ImagePaintCoreTest, CellsFillTheAreaLessItsFrameAndPointsClampToTheImage)
{
    CVizoImagePaintCore core;
    core.SetImage(16, 15, std::vector<COLORREF>(16 * 15, 0xC0C0C0));
    // The frame takes one pixel on each side, leaving 192 x 192. 192 / 16 and 192 / 15 both give
    // 12 in whole pixels, so the grid is 192 wide but only 180 high, with 12 rows of pixels left
    // over below it.
    core.SetLayout(CRect(0, 0, 194, 194), 16, 15);
    EXPECT_EQ(core.GetCellWidth(), 12);
    EXPECT_EQ(core.GetCellHeight(), 12);
    EXPECT_EQ(core.GetGridRect(), CRect(1, 1, 1 + 16 * 12, 1 + 15 * 12));
    // Left is 1 + 2 * 12 = 25 and top is 1 + 1 * 12 = 13; right and bottom are exclusive.
    EXPECT_EQ(core.GetCellRect(2, 1), CRect(25, 13, 37, 25));
    // The way back takes off the frame first: (30 - 1) / 12 = 2 and (20 - 1) / 12 = 1.
    EXPECT_EQ(core.PointToPixel(CPoint(30, 20)), CPoint(2, 1));
    EXPECT_EQ(core.PointToPixel(CPoint(-40, 500)), CPoint(0, 14));
    // The band point is the middle of the cell: 1 + 12 + 6 = 19 on both axes.
    EXPECT_EQ(core.PixelToBandPoint(CPoint(1, 1)), CPoint(19, 19));
}

TEST(ImagePaintCoreTest, ToolsWriteThePlainColourTheyAreGiven)
{
    auto blank = [] {
        CVizoImagePaintCore core;
        core.SetImage(6, 6, std::vector<COLORREF>(36, 0xC0C0C0));
        return core;
    };
    // Draws the image as text, one '#' for each pixel of exactly the given colour and a '/' after
    // each row, so a failed comparison shows the shape.
    auto marked = [](const CVizoImagePaintCore& core, COLORREF clr) {
        std::string rows;
        for (int y = 0; y < core.GetHeight(); ++y) {
            for (int x = 0; x < core.GetWidth(); ++x)
                rows += core.GetPixel(x, y) == clr ? '#' : '.';
            rows += '/';
        }
        return rows;
    };
    const COLORREF kRed = RGB(255, 0, 0);
    {
        // Dragged from (3, 3) to (1, 1): the outline runs through 1..3.
        CVizoImagePaintCore core = blank();
        // MakeInclusive orders the corners and moves right and bottom one past the dragged pixel,
        // giving (1, 1, 4, 4). DrawRectangle leaves out right and bottom, so the outline ends on
        // 3.
        core.DrawRectangle(CVizoImagePaintCore::MakeInclusive(CRect(3, 3, 1, 1)), kRed);
        EXPECT_EQ(marked(core, kRed), "....../.###../.#.#../.###../....../....../");
        EXPECT_EQ(core.GetPixel(1, 1), kRed) << "no system colour stands in for the plain value";
    }
    {
        // The line includes its end pixel.
        CVizoImagePaintCore core = blank();
        // One pixel per column: y rises by 2 over 4 steps of x, so columns 1 and 2 fall on row 1,
        // and 3 and 4 on row 2.
        core.DrawLine(CPoint(0, 0), CPoint(4, 2), kRed);
        EXPECT_EQ(marked(core, kRed), "#...../.##.../...##./....../....../....../");
    }
    {
        // The fill stops at the outline (4-connected) and leaves the outside.
        CVizoImagePaintCore core = blank();
        // The outline covers 0..3, which leaves a 2 x 2 inside at 1..2 for the fill.
        core.DrawRectangle(CRect(0, 0, 4, 4), kRed);
        EXPECT_TRUE(core.DrawFill(CPoint(1, 1), RGB(0, 0, 255)));
        EXPECT_EQ(marked(core, RGB(0, 0, 255)), "....../.##.../.##.../....../....../....../");
        EXPECT_FALSE(core.DrawFill(CPoint(1, 1), RGB(0, 0, 255))) << "same colour: nothing to do";
    }
    {
        // Out of the image: nothing; an ellipse stays inside its box.
        CVizoImagePaintCore core = blank();
        // Columns run from 0 to 5, so x = 6 is the first one outside.
        EXPECT_FALSE(core.DrawPencil(CPoint(6, 0), kRed));
        core.DrawEllipse(CRect(0, 0, 6, 6), kRed);
        // One point on each side of the box: top row 0, left column 0, right column 5, bottom row
        // 5. Pixel (2, 2) below shows that the inside stays unfilled.
        for (const CPoint& pt : {CPoint(2, 0), CPoint(0, 2), CPoint(5, 3), CPoint(3, 5)})
            EXPECT_EQ(core.GetPixel(pt.x, pt.y), kRed) << pt.x << "," << pt.y;
        EXPECT_NE(core.GetPixel(2, 2), kRed);
    }
}
