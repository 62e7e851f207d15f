// The rebar: bands laid out in rows around their child windows, the band
// messages, and the common controls' start-up calls.
#include "ControlTestFixture.h"
#include "ReBarControl.h"

namespace {

// These tests build a rebar from plain static children and check where its layout puts them, how
// the band messages read, change, reorder and delete bands, and that the start-up calls register
// the class. A test creates the bar, creates the children, then inserts each child as a band; from
// then on the child is a child window of the bar. Band order is read back through the child's
// control id, which is also the band's id, and positions are compared in the bar's own client
// coordinates.
class ReBarTest : public ControlTest {
protected:
    HWND MakeReBar(int cx = 300, DWORD style = RBS_BANDBORDERS)
    {
        return Make(REBARCLASSNAMEW, nullptr, style, 0, 0, cx, 0, 50);
    }
    HWND MakeChild(int id, int cx, int cy) { return Make(L"Static", L"", 0, 0, 0, cx, cy, id); }
    // The one cx serves as both the band's width and the child's minimum width, so a band cannot
    // start out narrower than its child allows. With the default index of -1 the band goes after
    // the existing ones.
    static BOOL AddBand(HWND rebar, HWND child, UINT cx, UINT cy, UINT style = 0, int at = -1)
    {
        REBARBANDINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID;
        info.fStyle = style;
        info.hwndChild = child;
        info.cxMinChild = cx;
        info.cyMinChild = cy;
        info.cx = cx;
        info.wID = static_cast<UINT>(GetDlgCtrlID(child));
        return static_cast<BOOL>(SendMessageW(rebar, RB_INSERTBANDW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&info)));
    }
    static RECT ChildRect(HWND rebar, HWND child)
    {
        RECT rc{};
        GetWindowRect(child, &rc);
        // A RECT is two POINTs in a row, so a count of 2 converts both corners from screen to
        // rebar coordinates.
        MapWindowPoints(nullptr, rebar, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    // Asks for each band's child window and takes the id from that window, not from the band's
    // wID, so the list proves which child really sits at each index.
    static std::vector<int> ChildIds(HWND rebar)
    {
        std::vector<int> ids;
        const int n = static_cast<int>(SendMessageW(rebar, RB_GETBANDCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            REBARBANDINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = RBBIM_CHILD;
            SendMessageW(rebar, RB_GETBANDINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
            ids.push_back(GetDlgCtrlID(info.hwndChild));
        }
        return ids;
    }
};

// Gripper plus gaps before each child; bands are two pixels apart.
constexpr int kHeader = CReBarControl::kBorder + CReBarControl::kGripper + CReBarControl::kHeaderGap;

TEST_F(ReBarTest, BandsFillRowsAroundTheirChildrenAndWrap)
{
    HWND rebar = MakeReBar();
    HWND a = MakeChild(1, 10, 10), b = MakeChild(2, 10, 10), c = MakeChild(3, 10, 10);
    ASSERT_TRUE(AddBand(rebar, a, 100, 20));
    ASSERT_TRUE(AddBand(rebar, b, 120, 24));
    // Cleared after the first two insertions, which may change the height themselves, so that the
    // count below belongs to the third band alone.
    Notes().clear();
    // The NMHDR belongs to the sender and is only good during the call, so the hook copies the
    // window handle out of it.
    ParentHook() = [](UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
        if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == RBN_HEIGHTCHANGE)
            Notes().push_back(NOTE{reinterpret_cast<NMHDR*>(lParam)->hwndFrom, msg, 0, 0, 0});
        return false;
    };
    // The three widths alone make 100 + 120 + 90 = 310, more than the bar's 300 even before
    // headers and gaps, so the third band has to wrap.
    ASSERT_TRUE(AddBand(rebar, c, 90, 20)); // no room left in the first row
    EXPECT_EQ(GetParent(a), rebar);
    EXPECT_EQ(SendMessageW(rebar, RB_GETROWCOUNT, 0, 0), 2);
    // Row heights: the tallest child and a border above and below.
    const int row0 = 24 + 2 * CReBarControl::kBorder;
    const int row1 = 20 + 2 * CReBarControl::kBorder;
    // One border-wide gap lies between the two rows, and none is added above the first or below
    // the last.
    EXPECT_EQ(SendMessageW(rebar, RB_GETBARHEIGHT, 0, 0), row0 + CReBarControl::kBorder + row1);
    EXPECT_EQ(Notes().size(), 1u) << "the parent hears the height change";

    const RECT ra = ChildRect(rebar, a), rb = ChildRect(rebar, b), rc = ChildRect(rebar, c);
    EXPECT_EQ(ra.left, kHeader);
    EXPECT_EQ(ra.bottom - ra.top, 20);
    // The first band's header and its 100 pixels, then the gap, then the second band's own header.
    EXPECT_EQ(rb.left, kHeader + 100 + CReBarControl::kBorder + kHeader);
    EXPECT_EQ(rb.top, CReBarControl::kBorder);
    EXPECT_EQ(rb.right, 300) << "the last band of a row takes the rest";
    EXPECT_EQ(rc.left, kHeader);
    // Two borders are added after the first row: the gap between the rows and the second row's own
    // top border.
    EXPECT_EQ(rc.top, row0 + CReBarControl::kBorder + CReBarControl::kBorder);
    DestroyWindow(rebar);
}

TEST_F(ReBarTest, BreakAndHiddenStyles)
{
    // At 600 pixels the three 50-pixel bands have ample room on one row, so the second row can
    // only come from RBBS_BREAK.
    HWND rebar = MakeReBar(600);
    HWND a = MakeChild(1, 10, 10), b = MakeChild(2, 10, 10), c = MakeChild(3, 10, 10);
    AddBand(rebar, a, 50, 20);
    AddBand(rebar, b, 50, 20, RBBS_HIDDEN);
    AddBand(rebar, c, 50, 20, RBBS_BREAK);
    EXPECT_FALSE(IsWindowVisible(b));
    EXPECT_TRUE(IsWindowVisible(c));
    EXPECT_EQ(SendMessageW(rebar, RB_GETROWCOUNT, 0, 0), 2);
    EXPECT_GT(ChildRect(rebar, c).top, ChildRect(rebar, a).bottom);

    // Shown again it joins the first row.
    REBARBANDINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_STYLE;
    // With only RBBIM_STYLE in the mask, a zero style clears RBBS_HIDDEN and leaves size and child
    // alone. The hidden band has kept its index 1.
    info.fStyle = 0;
    ASSERT_TRUE(SendMessageW(rebar, RB_SETBANDINFOW, 1, reinterpret_cast<LPARAM>(&info)));
    EXPECT_TRUE(IsWindowVisible(b));
    EXPECT_EQ(ChildRect(rebar, b).top, ChildRect(rebar, a).top);
    DestroyWindow(rebar);
}

TEST_F(ReBarTest, BandMessagesMoveReadAndDelete)
{
    HWND rebar = MakeReBar(600);
    HWND a = MakeChild(1, 10, 10), b = MakeChild(2, 10, 10), c = MakeChild(3, 10, 10);
    for (HWND h : {a, b, c})
        AddBand(rebar, h, 40, 20);
    EXPECT_EQ(ChildIds(rebar), (std::vector<int>{1, 2, 3}));
    // Moves the band at index 2 to index 0 and shifts the others up by one, which is why id 2 is
    // found at index 2 further down.
    ASSERT_TRUE(SendMessageW(rebar, RB_MOVEBAND, 2, 0));
    EXPECT_EQ(ChildIds(rebar), (std::vector<int>{3, 1, 2}));
    EXPECT_LT(ChildRect(rebar, c).left, ChildRect(rebar, a).left);
    EXPECT_EQ(SendMessageW(rebar, RB_IDTOINDEX, 2, 0), 2);

    // What the mask asks is filled; the rest stays.
    REBARBANDINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_CHILDSIZE | RBBIM_ID;
    // A marker value. The band's real width is 40, but RBBIM_SIZE is not in the mask, so 777 must
    // survive the call.
    info.cx = 777;
    ASSERT_TRUE(SendMessageW(rebar, RB_GETBANDINFOW, 1, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(info.cxMinChild, 40u);
    EXPECT_EQ(info.cyMinChild, 20u);
    EXPECT_EQ(info.wID, 1u);
    EXPECT_EQ(info.cx, 777u);

    // With three bands the valid indexes are 0 to 2, so 3 is the first one refused.
    struct CASE {
        const char* name;
        UINT msg;
        WPARAM w;
        UINT cbSize;
    } refused[] = {
        {"read past the end", RB_GETBANDINFOW, 3, sizeof(REBARBANDINFOW)},
        {"read negative", RB_GETBANDINFOW, static_cast<WPARAM>(-1), sizeof(REBARBANDINFOW)},
        {"record too small", RB_GETBANDINFOW, 0, 8},
        {"record too large", RB_SETBANDINFOW, 0, sizeof(REBARBANDINFOW) + 4},
        {"move past the end", RB_MOVEBAND, 0, 0},
        {"delete past the end", RB_DELETEBAND, 3, 0},
    };
    for (const CASE& k : refused) {
        SCOPED_TRACE(k.name);
        REBARBANDINFOW bad{};
        bad.cbSize = k.cbSize;
        // For RB_MOVEBAND lParam is the target index, here 5 and out of range; the other rows pass
        // the address of the record.
        const LPARAM l = k.msg == RB_MOVEBAND ? 5 : reinterpret_cast<LPARAM>(&bad);
        EXPECT_EQ(SendMessageW(rebar, k.msg, k.w, l), FALSE);
    }
    EXPECT_EQ(SendMessageW(rebar, RB_INSERTBANDW, 0, 0), FALSE);

    // After the move above, index 0 holds the band of child c, so that is the child to be hidden.
    ASSERT_TRUE(SendMessageW(rebar, RB_DELETEBAND, 0, 0));
    EXPECT_EQ(ChildIds(rebar), (std::vector<int>{1, 2}));
    EXPECT_FALSE(IsWindowVisible(c)) << "a deleted band's child is hidden, not destroyed";
    EXPECT_TRUE(IsWindow(c));
    DestroyWindow(rebar);
}

TEST(CommonControls, StartUpCallsRegisterTheControls)
{
    EXPECT_TRUE(InitCommonControls());
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&icc));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    EXPECT_TRUE(GetClassInfoExW(nullptr, REBARCLASSNAMEW, &wc));
    // The size must match exactly: one byte too many is refused, just as a null pointer is.
    INITCOMMONCONTROLSEX wrong{sizeof(icc) + 1, ICC_COOL_CLASSES};
    EXPECT_FALSE(InitCommonControlsEx(&wrong));
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

} // namespace
