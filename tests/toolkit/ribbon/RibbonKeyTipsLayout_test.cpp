// Key-tip texts, the matching of typed letters and the arrow and Tab search
// among elements, without windows.
#include "RibbonKeyTips.h"
#include "RibbonStateValues.h"

#include "WinKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(RibbonKeyTipsText, CustomTipsCountInBase36)
{
    const struct {
        int n;
        const wchar_t* expected;
    } cases[] = {{1, L"Y1"}, {9, L"Y9"}, {10, L"YA"}, {11, L"YB"}, {35, L"YZ"}, {36, L"Y10"}, {37, L"Y11"},
                 {1296, L"Y100"}, {0, L"Y0"}, {-4, L"Y0"}};
    for (const auto& c : cases)
        EXPECT_EQ(VizoRibbonCustomKeyTip(L"Y", c.n), CString(c.expected)) << c.n;
    EXPECT_EQ(VizoRibbonCustomKeyTip(L"Z", 12), CString(L"ZC"));
    EXPECT_EQ(VizoRibbonCustomKeyTip(nullptr, 3), CString(L"3"));
}

TEST(RibbonKeyTipsText, QuickAccessTipsByPosition)
{
    const struct {
        int i;
        const wchar_t* expected;
    } cases[] = {{0, L"1"}, {8, L"9"}, {9, L"09"}, {17, L"01"}, {18, L"0a"}, {19, L"0b"}, {43, L"0z"}, {44, L""},
                 {-1, L""}};
    for (const auto& c : cases)
        EXPECT_EQ(VizoRibbonQatKeyTip(c.i), CString(c.expected)) << c.i;
}

TEST(RibbonKeyTipsMatch, TypedLettersNarrowThenComplete)
{
    // The print preview's key tips: q leaves the two zoom tips.
    const std::vector<CString> tips = {L"p", L"qi", L"qo", L"x", L"c", L"zp"};
    int nIndex = -1;
    EXPECT_EQ(VizoMatchKeyTip(tips, L"", L'Q', nIndex), VizoKeyTipMatch::Narrowed);
    EXPECT_EQ(VizoMatchKeyTip(tips, L"Q", L'I', nIndex), VizoKeyTipMatch::Complete);
    EXPECT_EQ(nIndex, 1);
    EXPECT_EQ(VizoMatchKeyTip(tips, L"q", L'o', nIndex), VizoKeyTipMatch::Complete);
    EXPECT_EQ(nIndex, 2);
    // x after q: nothing goes on with it, so it is not consumed.
    EXPECT_EQ(VizoMatchKeyTip(tips, L"Q", L'X', nIndex), VizoKeyTipMatch::None);
    EXPECT_EQ(nIndex, -1);
    EXPECT_EQ(VizoMatchKeyTip(tips, L"", L'x', nIndex), VizoKeyTipMatch::Complete);
    EXPECT_EQ(nIndex, 3);
    EXPECT_EQ(VizoMatchKeyTip(tips, L"", L'K', nIndex), VizoKeyTipMatch::None);
    // The first tip in order decides, and an empty tip never matches.
    EXPECT_EQ(VizoMatchKeyTip({L"", L"F", L"F"}, L"", L'F', nIndex), VizoKeyTipMatch::Complete);
    EXPECT_EQ(nIndex, 1);

    EXPECT_TRUE(VizoKeyTipShown(L"qi", L""));
    EXPECT_TRUE(VizoKeyTipShown(L"qi", L"Q"));
    EXPECT_FALSE(VizoKeyTipShown(L"x", L"Q"));
}

// A row of three small buttons over a second row, and a large button to
// the right, in a 300 x 100 client area:
//   [0: 10,10-40,30] [1: 50,10-80,30]   [3: large 120,10-160,90]
//   [2: 10,40-40,60]
std::vector<VIZO_RIBBON_NAV_ITEM> NavRibbon()
{
    std::vector<VIZO_RIBBON_NAV_ITEM> items(4);
    items[0].rect = CRect(10, 10, 40, 30);
    items[1].rect = CRect(50, 10, 80, 30);
    items[2].rect = CRect(10, 40, 40, 60);
    items[3].rect = CRect(120, 10, 160, 90);
    items[3].bTall = TRUE;
    return items;
}

const CRect kNavClient(0, 0, 300, 100);

TEST(RibbonKeyTipsNav, ArrowsFollowThePositions)
{
    const auto items = NavRibbon();
    int nRequest = 7;
    const struct {
        UINT key;
        int from;
        int to;
    } cases[] = {
        {VK_RIGHT, 0, 1}, {VK_RIGHT, 1, 3}, {VK_LEFT, 1, 0}, {VK_DOWN, 0, 2}, {VK_UP, 2, 0},
        {VK_LEFT, 3, 2},           // the tall one probes with its middle third only: row 1 is above it
        {VK_RIGHT, 2, 3},          // no neighbour at its height: the tall one's middle third reaches it
        {VK_RIGHT, 3, 2},          // past the right edge the strip goes round; its middle third meets 2
        {VK_LEFT, 0, 3},           // and the other way round
        {VK_UP, 0, -1},            // nothing above the top row
        {VK_DOWN, 1, 2},           // straight down finds nothing; the spreading probes find 2
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VizoRibbonFindElementByKey(c.key, FALSE, items, kNavClient, c.from, FALSE, FALSE, nRequest, TRUE),
                  c.to)
            << "key " << c.key << " from " << c.from;
        EXPECT_EQ(nRequest, VIZO_NAV_NONE);
    }
}

TEST(RibbonKeyTipsNav, EndOfRowAsksTheCategoryToScroll)
{
    const auto items = NavRibbon();
    int nRequest = 0;
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_RIGHT, FALSE, items, kNavClient, 3, FALSE, TRUE, nRequest, TRUE), -1);
    EXPECT_EQ(nRequest, VIZO_NAV_SCROLL_RIGHT);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_RIGHT, FALSE, items, kNavClient, 3, TRUE, FALSE, nRequest, TRUE), -1);
    EXPECT_EQ(nRequest, VIZO_NAV_GO_FIRST);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_LEFT, FALSE, items, kNavClient, 0, TRUE, FALSE, nRequest, TRUE), -1);
    EXPECT_EQ(nRequest, VIZO_NAV_SCROLL_LEFT);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_LEFT, FALSE, items, kNavClient, 0, FALSE, TRUE, nRequest, TRUE), -1);
    EXPECT_EQ(nRequest, VIZO_NAV_GO_LAST);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_TAB, FALSE, items, kNavClient, 3, FALSE, TRUE, nRequest, TRUE), -1);
    EXPECT_EQ(nRequest, VIZO_NAV_SCROLL_RIGHT);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_TAB, TRUE, items, kNavClient, 0, FALSE, TRUE, nRequest, TRUE), -1);
    EXPECT_EQ(nRequest, VIZO_NAV_GO_LAST);
}

TEST(RibbonKeyTipsNav, TabWalksTheOrderAndSkipsWhatCannotTakeTheFocus)
{
    auto items = NavRibbon();
    items[1].bTabStop = FALSE;
    items.push_back({});  // 4: hidden (empty rectangle)
    int nRequest = 0;
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_TAB, FALSE, items, kNavClient, 0, FALSE, FALSE, nRequest, TRUE), 2);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_TAB, TRUE, items, kNavClient, 2, FALSE, FALSE, nRequest, TRUE), 0);
    // The end wraps round in a frame; in a dialog the Tab is left to it.
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_TAB, FALSE, items, kNavClient, 3, FALSE, FALSE, nRequest, TRUE), 0);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_TAB, FALSE, items, kNavClient, 3, FALSE, FALSE, nRequest, FALSE), -1);
    // The only focusable element: coming round to it is no target.
    std::vector<VIZO_RIBBON_NAV_ITEM> lone(1);
    lone[0].rect = CRect(0, 0, 10, 10);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_TAB, FALSE, lone, kNavClient, 0, FALSE, FALSE, nRequest, TRUE), -1);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_RIGHT, FALSE, lone, kNavClient, 0, FALSE, FALSE, nRequest, TRUE), -1);
}

TEST(RibbonKeyTipsNav, TabsSkipEachOtherAndEditsKeepTheArrows)
{
    std::vector<VIZO_RIBBON_NAV_ITEM> items(4);
    items[0].rect = CRect(0, 0, 40, 20);
    items[0].bIsTab = TRUE;
    items[1].rect = CRect(40, 0, 80, 20);
    items[1].bIsTab = TRUE;
    items[2].rect = CRect(0, 30, 60, 50);
    items[2].bEditMode = TRUE;
    items[3].rect = CRect(70, 30, 100, 50);
    int nRequest = 0;
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_TAB, FALSE, items, kNavClient, 0, FALSE, FALSE, nRequest, TRUE), 2);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_RIGHT, FALSE, items, kNavClient, 2, FALSE, FALSE, nRequest, TRUE), -1);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_TAB, FALSE, items, kNavClient, 2, FALSE, FALSE, nRequest, TRUE), 3);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_RIGHT, FALSE, items, kNavClient, 0, FALSE, FALSE, nRequest, TRUE), 1);
    EXPECT_EQ(VizoRibbonFindElementByKey(VK_RIGHT, FALSE, items, kNavClient, 9, FALSE, FALSE, nRequest, TRUE), -1);
}

TEST(RibbonStateValues, CommandListsKeepTheirArchiveForm)
{
    const std::vector<BYTE> expected = {0x03, 0x00, 0x23, 0xE1, 0x00, 0x00, 0x00, 0x00,
                                        0x00, 0x00, 0x22, 0xE1, 0x00, 0x00};
    EXPECT_EQ(VizoRibbonEncodeCommands({0xE123, 0, 0xE122}), expected);
    std::vector<UINT> ids;
    EXPECT_TRUE(VizoRibbonDecodeCommands(expected.data(), expected.size(), ids));
    EXPECT_EQ(ids, (std::vector<UINT>{0xE123, 0, 0xE122}));

    std::vector<UINT> many(70000, 7u);
    const std::vector<BYTE> big = VizoRibbonEncodeCommands(many);
    ASSERT_EQ(big.size(), 6u + 4u * many.size());
    EXPECT_EQ(big[0], 0xFF);
    EXPECT_EQ(big[1], 0xFF);
    // Past the limit the rest is ignored, not taken as damage.
    EXPECT_TRUE(VizoRibbonDecodeCommands(big.data(), big.size(), ids));
    EXPECT_EQ(ids.size(), static_cast<size_t>(VIZO_RIBBON_MAX_QAT_COMMANDS));
}

TEST(RibbonStateValues, DamagedListsGiveWhatWasRead)
{
    const struct {
        std::vector<BYTE> bytes;
        BOOL bOK;
        std::vector<UINT> ids;
    } cases[] = {
        {{}, FALSE, {}},
        {{0x01}, FALSE, {}},
        {{0x00, 0x00}, TRUE, {}},
        {{0x03, 0x00, 1, 0, 0, 0, 2, 0, 0, 0}, FALSE, {1, 2}},                 // count 3, two ids
        {{0x01, 0x00, 1, 0, 0}, FALSE, {}},                                     // 3 bytes of an id
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0}, FALSE, {5}},         // a huge count sizes nothing
        {{0xFF, 0xFF, 0x01}, FALSE, {}},                                        // the escape cut short
        {{0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, TRUE, {0xFFFFFFFFu}},
    };
    for (const auto& c : cases) {
        std::vector<UINT> ids = {99};
        EXPECT_EQ(VizoRibbonDecodeCommands(c.bytes.data(), c.bytes.size(), ids), c.bOK) << c.bytes.size();
        EXPECT_EQ(ids, c.ids) << c.bytes.size();
    }
    std::vector<UINT> ids;
    EXPECT_FALSE(VizoRibbonDecodeCommands(nullptr, 4, ids));
}

} // namespace
