// The tree view, list view and header windows through their messages and
// input: notifications in order (and the owner refusing a change), clicks
// on items, buttons, check boxes and column headings, divider drags, hit
// tests and rectangles, callback texts, custom-draw stages, LVM_SCROLL and
// label editing.
#include "ControlTestFixture.h"
#include "TreeListDefs.h"

#include <map>

namespace {

// Every notification the hook sees except NM_CUSTOMDRAW lands in m_codes in arrival order, so a
// test acts on a control and then reads Count() or the other record members. To steer the owner's
// side, a test fills m_answers or m_drawAnswers before it acts. Both maps stay in force until they
// are changed, so an answer meant for one step has to be cleared before the next.
class TreeListTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // Returning true ends the handling with r as the owner's result, and returning false
        // leaves the message without an answer from here. The blocks that fill in callback texts
        // do not return, so they go on to the m_answers lookup at the end. A test can therefore
        // supply a text and set a result for the same code.
        ParentHook() = [this](UINT msg, WPARAM, LPARAM l, LRESULT& r) {
            if (msg == WM_DRAWITEM) {
                // The structure is copied because the pointer is good only while the message is
                // being handled. The copied fields can be compared later, but the device context
                // in the copy must not be drawn on after the paint.
                m_drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
                r = TRUE;
                return true;
            }
            if (msg != WM_NOTIFY)
                return false;
            const auto* hdr = reinterpret_cast<const NMHDR*>(l);
            if (hdr->code == NM_CUSTOMDRAW) {
                const auto* cd = reinterpret_cast<const NMCUSTOMDRAW*>(l);
                // Stages are recorded only for the window in m_drawFrom and only while
                // m_recordDraw is set, which keeps other windows and stray paints out of the
                // expected sequence. The answer below is given either way.
                if (m_recordDraw && hdr->hwndFrom == m_drawFrom)
                    m_stages.push_back(cd->dwDrawStage);
                auto it = m_drawAnswers.find(cd->dwDrawStage);
                // A stage without an entry gets 0, which is CDRF_DODEFAULT: the control draws the
                // part itself and sends no deeper stages for it.
                r = it == m_drawAnswers.end() ? 0 : it->second;
                return true;
            }
            // The code is stored before any answer is worked out, so a refused notification is
            // still counted. Custom-draw notes have returned above and do not show up in Count().
            m_codes.push_back(hdr->code);
            if (hdr->code == LVN_GETDISPINFOW) {
                auto* di = reinterpret_cast<NMLVDISPINFOW*>(l);
                // The text names the cell that asked, for instance "cb0.1" for row 0, sub-item 1,
                // so a mixed-up index shows in the result. wcsncpy adds no terminator when the
                // source fills the buffer; these short texts leave room for it.
                if (di->item.mask & LVIF_TEXT)
                    wcsncpy(di->item.pszText, (L"cb" + std::to_wstring(di->item.iItem) + L"." + std::to_wstring(di->item.iSubItem)).c_str(),
                            static_cast<size_t>(di->item.cchTextMax));
            }
            if (hdr->code == HDN_GETDISPINFOW) {
                auto* di = reinterpret_cast<NMHDDISPINFOW*>(l);
                if (m_headerFloods) // no terminator within the buffer
                    std::fill_n(di->pszText, di->cchTextMax, L'x');
                else
                    wcsncpy(di->pszText, (L"hd" + std::to_wstring(di->iItem)).c_str(), static_cast<size_t>(di->cchTextMax));
                if (m_headerKeeps)
                    di->mask |= HDI_DI_SETITEM;
            }
            if (hdr->code == TVN_GETDISPINFOW) {
                auto* di = reinterpret_cast<NMTVDISPINFOW*>(l);
                // This lets an item inserted with I_CHILDRENCALLBACK show a button and expand
                // although nothing has been inserted under it.
                if (di->item.mask & TVIF_CHILDREN)
                    di->item.cChildren = 1;
            }
            if (hdr->code == LVN_ENDLABELEDITW || hdr->code == TVN_ENDLABELEDITW) {
                // A null text means that the edit was cancelled. It is stored as a marker so that
                // a test can tell it from a label that was emptied. TRUE accepts the new text, and
                // because this block returns, an entry in m_answers for the two end-edit codes has
                // no effect.
                const auto* text = hdr->code == LVN_ENDLABELEDITW ? reinterpret_cast<const NMLVDISPINFOW*>(l)->item.pszText
                                                                  : reinterpret_cast<const NMTVDISPINFOW*>(l)->item.pszText;
                m_edited = text ? text : L"<cancelled>";
                r = TRUE;
                return true;
            }
            if (hdr->code == LVN_GETINFOTIPW) {
                auto* tip = reinterpret_cast<NMLVGETINFOTIPW*>(l);
                m_infoTipFlags.push_back(tip->dwFlags);
                // The list's own text has to be saved before the owner's answer is written over
                // the same buffer. With m_infoTip empty the buffer is left as offered.
                m_infoTipOffered = tip->pszText;
                if (!m_infoTip.empty())
                    wcsncpy(tip->pszText, m_infoTip.c_str(), static_cast<size_t>(tip->cchTextMax));
            }
            // The list is asked again from inside its own notification, so the stored handle is
            // non-null only if the edit control already exists when the owner hears that editing
            // begins.
            if (hdr->code == LVN_BEGINLABELEDITW)
                m_editDuringBegin = reinterpret_cast<HWND>(SendMessageW(hdr->hwndFrom, LVM_GETEDITCONTROL, 0, 0));
            // What a value means depends on the code: TRUE refuses a change for LVN_ITEMCHANGING,
            // TVN_SELCHANGINGW or HDN_BEGINTRACKW, while TVN_SINGLEEXPAND takes TVNRET flags.
            auto it = m_answers.find(hdr->code);
            if (it != m_answers.end()) {
                r = it->second;
                return true;
            }
            return false;
        };
    }

    // The tests count on this layout. Three columns of 80 pixels cover x 0 to 240 of the 300 wide
    // window, which leaves empty space on the right. Row i has the label "item" plus i, "sub" plus
    // i in column 1, nothing in column 2, and 100 + i as its item data. A change to these widths
    // or values breaks the fixed coordinates and numbers in the tests below.
    HWND MakeReport(DWORD style = 0, int rows = 3)
    {
        HWND h = Make(WC_LISTVIEWW, L"", LVS_REPORT | style, 0, 0, 300, 200, 50);
        for (int c = 0; c < 3; ++c) {
            LVCOLUMNW col{};
            col.mask = LVCF_TEXT | LVCF_WIDTH;
            col.cx = 80;
            std::wstring t = L"col" + std::to_wstring(c);
            col.pszText = t.data();
            EXPECT_EQ(SendMessageW(h, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col)), c);
        }
        for (int i = 0; i < rows; ++i) {
            std::wstring t = L"item" + std::to_wstring(i);
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = i;
            item.pszText = t.data();
            item.lParam = 100 + i;
            EXPECT_EQ(SendMessageW(h, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), i);
            std::wstring s = L"sub" + std::to_wstring(i);
            LVITEMW sub{};
            sub.iSubItem = 1;
            sub.pszText = s.data();
            SendMessageW(h, LVM_SETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&sub));
        }
        // Building the list sends notifications of its own, and dropping them lets each test count
        // from zero.
        m_codes.clear();
        return h;
    }
    // Needs at least two rows. The height is the distance between the tops of rows 0 and 1, which
    // stays the same when the list is scrolled because both tops move together.
    static int RowHeight(HWND h)
    {
        // LVM_GETITEMRECT reads the wanted part from the left member and then writes the rectangle
        // over it. Each call therefore needs a RECT with the LVIR code set anew.
        RECT r0{LVIR_BOUNDS}, r1{LVIR_BOUNDS};
        SendMessageW(h, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
        SendMessageW(h, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r1));
        return r1.top - r0.top;
    }
    // Gives client coordinates at half the row's height, for the current scroll position. The
    // default x of 40 is the middle of the first 80 pixel column, so a caller that narrows the
    // column has to pass its own x.
    static POINT RowPoint(HWND h, int i, int x = 40)
    {
        RECT r{LVIR_BOUNDS};
        SendMessageW(h, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return POINT{x, (r.top + r.bottom) / 2};
    }
    // The row goes in wParam and the column in iSubItem, 0 being the label itself. The buffer
    // starts zeroed, so a read that writes nothing comes back as an empty string.
    static std::wstring ItemText(HWND h, int i, int sub)
    {
        wchar_t buf[64] = {};
        LVITEMW item{};
        item.iSubItem = sub;
        item.pszText = buf;
        item.cchTextMax = 64;
        SendMessageW(h, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        return buf;
    }
    // Counts since m_codes was last cleared, not since the last action, so a test with several
    // steps either clears the vector or expects the running total.
    int Count(UINT code) const { return static_cast<int>(std::count(m_codes.begin(), m_codes.end(), code)); }

    std::vector<UINT> m_codes;
    std::map<UINT, LRESULT> m_answers;
    bool m_headerFloods = false; // HDN_GETDISPINFOW fills the whole buffer
    bool m_headerKeeps = false;  // HDN_GETDISPINFOW answers HDI_DI_SETITEM
    // Keyed by the full stage value: CDDS_ITEMPREPAINT and CDDS_ITEMPREPAINT | CDDS_SUBITEM are
    // separate entries.
    std::map<DWORD, LRESULT> m_drawAnswers;
    std::vector<DWORD> m_stages;
    bool m_recordDraw = false;
    std::vector<DRAWITEMSTRUCT> m_drawn;
    HWND m_editDuringBegin = nullptr;
    std::vector<DWORD> m_infoTipFlags;
    std::wstring m_infoTipOffered; // what the list put in the buffer
    std::wstring m_infoTip;        // the owner's answer; empty: none
    HWND m_drawFrom = nullptr;
    std::wstring m_edited;
};

TEST_F(TreeListTest, ListClicksSelectWithNotificationsAndTheOwnerCanRefuse)
{
    HWND h = MakeReport();
    const POINT p1 = RowPoint(h, 1);
    Click(h, p1.x, p1.y);
    EXPECT_EQ(SendMessageW(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    EXPECT_EQ(SendMessageW(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);
    EXPECT_GE(Count(LVN_ITEMCHANGED), 2);
    EXPECT_EQ(Count(NM_CLICK), 1);

    // Shift+click selects the range from the mark; a refused change keeps
    // the row as it was.
    const POINT p2 = RowPoint(h, 2);
    // The first click left the mark on row 1, so a click on row 2 with Shift down selects rows 1
    // and 2. The key has to be let go afterwards, or the next click would extend the range as
    // well.
    PlatformTestKey(VK_SHIFT, true);
    Click(h, p2.x, p2.y);
    PlatformTestKey(VK_SHIFT, false);
    EXPECT_EQ(SendMessageW(h, LVM_GETSELECTEDCOUNT, 0, 0), 2);
    // A plain click on row 0 would clear rows 1 and 2 and select row 0. With each change refused,
    // the count stays at 2, row 0 stays unselected and the focus stays on row 2, which is where
    // the Up key below starts from. The answer is cleared before that key, since it would block
    // that move too.
    m_answers[LVN_ITEMCHANGING] = TRUE;
    const POINT p0 = RowPoint(h, 0);
    Click(h, p0.x, p0.y);
    EXPECT_EQ(SendMessageW(h, LVM_GETSELECTEDCOUNT, 0, 0), 2);
    EXPECT_FALSE(SendMessageW(h, LVM_GETITEMSTATE, 0, LVIS_SELECTED));
    m_answers.clear();

    // Up moves focus and selection from the focused row (2) alone.
    Key(VK_UP);
    EXPECT_EQ(SendMessageW(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    EXPECT_EQ(SendMessageW(h, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    DestroyWindow(h);
}

TEST_F(TreeListTest, ListGeometryHitTestsAndScrolling)
{
    HWND h = MakeReport(0, 50);
    const int rh = RowHeight(h);
    ASSERT_GT(rh, 0);
    HWND header = reinterpret_cast<HWND>(SendMessageW(h, LVM_GETHEADER, 0, 0));
    ASSERT_TRUE(header);
    RECT hr;
    GetWindowRect(header, &hr);
    RECT r0{LVIR_BOUNDS};
    SendMessageW(h, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    EXPECT_EQ(r0.top, hr.bottom - hr.top); // rows start under the header

    // For LVM_GETSUBITEMRECT the left member carries the part and the top member the column, so
    // this asks for column 2. With 80 pixel columns it runs from 160 to 240.
    RECT sub{LVIR_BOUNDS, 2};
    ASSERT_TRUE(SendMessageW(h, LVM_GETSUBITEMRECT, 3, reinterpret_cast<LPARAM>(&sub)));
    EXPECT_EQ(sub.left, 160);
    EXPECT_EQ(sub.right, 240);

    LVHITTESTINFO info{};
    // x 170 lies in column 2, and y is two pixels into row 3, measured from the top of row 0. The
    // same structure is used again below, where only the point is replaced.
    info.pt = POINT{170, r0.top + 3 * rh + 2};
    EXPECT_EQ(SendMessageW(h, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info)), 3);
    EXPECT_EQ(info.iSubItem, 2);
    EXPECT_TRUE(info.flags & LVHT_ONITEM);
    info.pt = POINT{280, r0.top + 2}; // right of the last column
    EXPECT_EQ(SendMessageW(h, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), -1);
    info.pt = POINT{10, 5}; // on the header
    EXPECT_EQ(SendMessageW(h, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), -1);

    // LVM_SCROLL in report view moves whole rows; a part of a row counts.
    SendMessageW(h, LVM_SCROLL, 0, rh * 5);
    EXPECT_EQ(SendMessageW(h, LVM_GETTOPINDEX, 0, 0), 5);
    // One pixel is rounded up to a whole row, so the top index goes from 5 to 6. The large
    // negative distance that follows stops at row 0.
    SendMessageW(h, LVM_SCROLL, 0, 1);
    EXPECT_EQ(SendMessageW(h, LVM_GETTOPINDEX, 0, 0), 6);
    SendMessageW(h, LVM_SCROLL, 0, -100000);
    EXPECT_EQ(SendMessageW(h, LVM_GETTOPINDEX, 0, 0), 0);
    // One for each of the three LVM_SCROLL messages. The count is taken before LVM_ENSUREVISIBLE,
    // which scrolls again.
    EXPECT_EQ(Count(LVN_BEGINSCROLL), 3);
    SendMessageW(h, LVM_ENSUREVISIBLE, 49, FALSE);
    const int top = static_cast<int>(SendMessageW(h, LVM_GETTOPINDEX, 0, 0));
    // FALSE asks for the whole row to be visible, so row 49 ends up as the last full row of the
    // page. If ten rows fit, the top index is 40 and 40 + 10 - 1 is 49.
    EXPECT_EQ(top + SendMessageW(h, LVM_GETCOUNTPERPAGE, 0, 0) - 1, 49);
    DestroyWindow(h);
}

TEST_F(TreeListTest, ListViewsLayOutItemsTheirOwnWay)
{
    HWND h = MakeReport(0, 30);
    struct Case {
        int view;
        bool secondBelowFirst;
    } cases[] = {{LV_VIEW_LIST, true}, {LV_VIEW_ICON, false}, {LV_VIEW_SMALLICON, false}, {LV_VIEW_TILE, true}}; // one tile fits a row
    for (const Case& c : cases) {
        // LVM_SETVIEW returns 1 when the view was changed and -1 when it was not.
        ASSERT_EQ(SendMessageW(h, LVM_SETVIEW, static_cast<WPARAM>(c.view), 0), 1);
        EXPECT_EQ(SendMessageW(h, LVM_GETVIEW, 0, 0), c.view);
        RECT a{LVIR_BOUNDS}, b{LVIR_BOUNDS};
        SendMessageW(h, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&a));
        SendMessageW(h, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&b));
        // The two checks together say that the second item is either below the first or to its
        // right, but not both: a column keeps the left edges equal and a row keeps the tops from
        // growing.
        EXPECT_EQ(b.top > a.top, c.secondBelowFirst) << c.view;
        EXPECT_EQ(b.left > a.left, !c.secondBelowFirst) << c.view;
        // Whatever the view, a point inside a label hits that item.
        RECT label{LVIR_LABEL};
        SendMessageW(h, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&label));
        LVHITTESTINFO info{};
        info.pt = POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
        EXPECT_EQ(SendMessageW(h, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), 1) << c.view;
    }
    // Without auto-arrange an item keeps the place it is given.
    SendMessageW(h, LVM_SETVIEW, LV_VIEW_ICON, 0);
    // The style given to MakeReport has no LVS_AUTOARRANGE, so the position sticks.
    // LVM_SETITEMPOSITION32 takes a pointer to the point. LVM_ARRANGE then puts the items back on
    // the grid, which brings item 0 to x 0.
    POINT at{150, 120};
    SendMessageW(h, LVM_SETITEMPOSITION32, 0, reinterpret_cast<LPARAM>(&at));
    POINT got{};
    SendMessageW(h, LVM_GETITEMPOSITION, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.x, 150);
    EXPECT_EQ(got.y, 120);
    SendMessageW(h, LVM_ARRANGE, LVA_DEFAULT, 0);
    SendMessageW(h, LVM_GETITEMPOSITION, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.x, 0);
    DestroyWindow(h);
}

TEST_F(TreeListTest, ListCustomDrawStagesAndCallbackTexts)
{
    HWND h = Make(WC_LISTVIEWW, L"", LVS_REPORT, 0, 0, 300, 200, 51);
    LVCOLUMNW col{};
    col.mask = LVCF_WIDTH;
    col.cx = 100;
    SendMessageW(h, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
    SendMessageW(h, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&col));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    // LPSTR_TEXTCALLBACKW makes the list store no text and ask its owner through LVN_GETDISPINFOW.
    // The fixture answers with row and column, so "cb0.1" shows that the list asked for the right
    // cell.
    item.pszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(h, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    LVITEMW sub{};
    sub.iSubItem = 1;
    sub.pszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(h, LVM_SETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&sub));
    EXPECT_EQ(ItemText(h, 0, 1), L"cb0.1");

    // Each answer opens the next level. The prepaint answer asks for item stages, the item answer
    // asks for sub-item stages, and CDRF_NOTIFYPOSTPAINT adds the closing stage of its own level.
    // One row with two columns gives 1 + 1 + 2 * 2 + 1 + 1, which are the eight stages listed
    // below.
    m_drawAnswers[CDDS_PREPAINT] = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    m_drawAnswers[CDDS_ITEMPREPAINT] = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    m_drawAnswers[CDDS_ITEMPREPAINT | CDDS_SUBITEM] = CDRF_NOTIFYPOSTPAINT;
    m_recordDraw = true;
    m_drawFrom = h;
    // UpdateWindow paints before it returns, so the recording holds just this one paint and can be
    // switched off straight after.
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    m_recordDraw = false;
    const std::vector<DWORD> want{CDDS_PREPAINT,
                                  CDDS_ITEMPREPAINT,
                                  CDDS_ITEMPREPAINT | CDDS_SUBITEM,
                                  CDDS_ITEMPOSTPAINT | CDDS_SUBITEM,
                                  CDDS_ITEMPREPAINT | CDDS_SUBITEM,
                                  CDDS_ITEMPOSTPAINT | CDDS_SUBITEM,
                                  CDDS_ITEMPOSTPAINT,
                                  CDDS_POSTPAINT};
    EXPECT_EQ(m_stages, want);
    DestroyWindow(h);
}

TEST_F(TreeListTest, HeaderClicksAndDividerDragsReachTheListOwner)
{
    HWND h = MakeReport();
    HWND header = reinterpret_cast<HWND>(SendMessageW(h, LVM_GETHEADER, 0, 0));
    // x 40 is the middle of the first heading, well away from the divider at 80, so this is a
    // click and not the start of a drag.
    Click(header, 40, 5);
    EXPECT_EQ(Count(HDN_ITEMCLICKW), 0); // the list turns it into a column click
    EXPECT_EQ(Count(LVN_COLUMNCLICK), 1);

    // Drag the first divider 30 pixels right: tracking notes, then the width.
    Down(header, 79, 5);
    // The grab at 79 is one pixel left of the divider, and that offset is kept: the width becomes
    // 80 + (109 - 79) = 110. Each of the two moves sends one HDN_TRACKW, while the single
    // HDN_ITEMCHANGEDW shows that the width is stored once.
    Move(header, 95, 5);
    Move(header, 109, 5);
    Up(header, 109, 5);
    EXPECT_EQ(Count(HDN_BEGINTRACKW), 1);
    EXPECT_EQ(Count(HDN_TRACKW), 2);
    EXPECT_EQ(Count(HDN_ENDTRACKW), 1);
    EXPECT_EQ(Count(HDN_ITEMCHANGEDW), 1);
    EXPECT_EQ(SendMessageW(h, LVM_GETCOLUMNWIDTH, 0, 0), 110);
    RECT sub{LVIR_BOUNDS, 1};
    SendMessageW(h, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&sub));
    EXPECT_EQ(sub.left, 110);

    // An owner that refuses the start keeps the width.
    m_answers[HDN_BEGINTRACKW] = TRUE;
    // The divider now stands at 110, so 109 grabs it again. If the drag were accepted, the width
    // would come out at 151.
    Down(header, 109, 5);
    Move(header, 150, 5);
    Up(header, 150, 5);
    EXPECT_EQ(SendMessageW(h, LVM_GETCOLUMNWIDTH, 0, 0), 110);

    HDHITTESTINFO hit{};
    // x 120 is ten pixels past the divider at 110. It therefore hits column 1, and the flags hold
    // HHT_ONHEADER without a divider flag.
    hit.pt = POINT{120, 5};
    EXPECT_EQ(SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, HHT_ONHEADER);
    DestroyWindow(h);
}

TEST_F(TreeListTest, HeaderLayoutFilterRowAndCheckBoxes)
{
    HWND header = Make(WC_HEADERW, L"", HDS_BUTTONS | HDS_FILTERBAR | HDS_CHECKBOXES, 0, 0, 300, 40, 52);
    // rc is the area the header may use. HDM_LAYOUT writes the header's own place into wp and
    // moves the top of rc below it, so rc.top equals the header's height. The message moves no
    // window, which is why SetWindowPos applies wp before any point is tested.
    RECT rc{0, 0, 300, 200};
    WINDOWPOS wp{};
    HDLAYOUT layout{&rc, &wp};
    ASSERT_TRUE(SendMessageW(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    EXPECT_EQ(rc.top, wp.cy);
    SetWindowPos(header, nullptr, wp.x, wp.y, wp.cx, wp.cy, SWP_NOZORDER);
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_FORMAT;
    item.cxy = 100;
    item.fmt = HDF_STRING | HDF_CHECKBOX;
    SendMessageW(header, HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    HDHITTESTINFO hit{};
    // Three pixels above the bottom edge is inside the filter row, which lies under the headings.
    hit.pt = POINT{50, wp.cy - 3};
    SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, HHT_ONFILTER);
    // A quarter of the full height falls in the heading above the filter row, and x 8 is on the
    // check box at its left end. The header sets HDF_CHECKED itself, as the fixture gives no
    // answer to the notification.
    Click(header, 8, wp.cy / 4);
    EXPECT_EQ(Count(HDN_ITEMSTATEICONCLICK), 1);
    HDITEMW got{};
    got.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_TRUE(got.fmt & HDF_CHECKED);
    DestroyWindow(header);
}

// The filter row's field: a click or HDM_EDITFILTER opens an edit over it;
// Enter stores the text and reports HDN_FILTERCHANGE, Escape keeps the old
// filter; a number filter refuses text that is no whole number.
TEST_F(TreeListTest, HeaderFilterFieldsEditInPlace)
{
    HWND header = Make(WC_HEADERW, L"", HDS_BUTTONS | HDS_FILTERBAR, 0, 0, 300, 40, 55);
    for (int i = 0; i < 2; ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_FILTER;
        item.cxy = 150;
        // HDFT_HASNOVALUE starts both fields empty, so pvFilter can stay null here.
        item.type = i == 0 ? HDFT_ISSTRING | HDFT_HASNOVALUE : HDFT_ISNUMBER | HDFT_HASNOVALUE;
        SendMessageW(header, HDM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    // Looks for the edit as a child window of the header on each call. A null result means that no
    // field is open.
    auto edit = [&] { return GetWindow(header, GW_CHILD); };
    // Reads filter i back as its text and whether it has no value. Filter 0 is read as text into
    // the local buffer. Any other index is read as a number into the caller's variable, and the
    // text returned is then empty.
    auto filter = [&](int i, int& number) {
        wchar_t buf[64] = L"";
        HD_TEXTFILTERW tf{buf, 64};
        HDITEMW item{};
        item.mask = HDI_FILTER;
        item.type = i == 0 ? HDFT_ISSTRING : HDFT_ISNUMBER;
        item.pvFilter = i == 0 ? static_cast<void*>(&tf) : static_cast<void*>(&number);
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        return std::make_pair(std::wstring(buf), (item.type & HDFT_HASNOVALUE) != 0);
    };
    int number = 0;
    RECT client;
    GetClientRect(header, &client);
    Click(header, 40, client.bottom - 4); // the first field
    ASSERT_TRUE(edit());
    SetWindowTextW(edit(), L"example.org");
    Key(VK_RETURN);
    EXPECT_FALSE(edit());
    EXPECT_EQ(filter(0, number), std::make_pair(std::wstring(L"example.org"), false));
    EXPECT_EQ(Count(HDN_FILTERCHANGE), 1);

    struct CASE {
        const wchar_t* typed;
        UINT key;
        int number;       // the number filter afterwards
        bool noValue;     // HDFT_HASNOVALUE afterwards
        int changes;      // HDN_FILTERCHANGE sent
    };
    // The cases run in order on one header, so each starts from the number the one before left
    // behind: 42 survives the cancelled and the refused entries until -5 replaces it.
    // "99999999999" does not fit a 32-bit int, whose largest value is 2147483647. An emptied field
    // keeps -5 but is marked as having no value.
    const CASE cases[] = {
        {L"42", VK_RETURN, 42, false, 1},
        {L"7", VK_ESCAPE, 42, false, 0},       // cancelled
        {L"1e3", VK_RETURN, 42, false, 0},     // no whole number
        {L"99999999999", VK_RETURN, 42, false, 0}, // out of range
        {L"-5", VK_RETURN, -5, false, 1},
        {L"", VK_RETURN, -5, true, 1},         // emptied: no value
    };
    for (const CASE& c : cases) {
        m_codes.clear();
        ASSERT_TRUE(SendMessageW(header, HDM_EDITFILTER, 1, 0));
        ASSERT_TRUE(edit());
        SetWindowTextW(edit(), c.typed);
        Key(c.key);
        // The edit closes on text the filter refuses as well, and the refusal shows in the
        // unchanged number and the missing HDN_FILTERCHANGE.
        EXPECT_FALSE(edit());
        const auto got = filter(1, number);
        EXPECT_EQ(number, c.number) << c.typed;
        EXPECT_EQ(got.second, c.noValue) << c.typed;
        EXPECT_EQ(Count(HDN_FILTERCHANGE), c.changes) << c.typed;
    }
    // An open edit goes with its header.
    ASSERT_TRUE(SendMessageW(header, HDM_EDITFILTER, 0, 0));
    // The handle is kept because the header can no longer be asked for its child once it is
    // destroyed.
    HWND open = edit();
    ASSERT_TRUE(open);
    DestroyWindow(header);
    EXPECT_FALSE(IsWindow(open));
}

TEST_F(TreeListTest, ListCheckBoxesAndLabelEditing)
{
    HWND h = MakeReport(LVS_EDITLABELS);
    SendMessageW(h, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    // The check box is the item's state image: index 1 is unchecked and 2 is checked.
    // INDEXTOSTATEIMAGEMASK shifts the index by 12 bits, giving 0x1000 and 0x2000.
    EXPECT_EQ(SendMessageW(h, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1)); // unchecked
    RECT icon{LVIR_ICON};
    SendMessageW(h, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&icon));
    LVHITTESTINFO info{};
    // The check box stands directly left of the icon, so four pixels left of the icon's edge is on
    // it. The hit test confirms the point before the same point is clicked.
    info.pt = POINT{icon.left - 4, (icon.top + icon.bottom) / 2};
    SendMessageW(h, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.flags, LVHT_ONITEMSTATEICON);
    Click(h, info.pt.x, info.pt.y);
    EXPECT_EQ(SendMessageW(h, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));

    HWND edit = reinterpret_cast<HWND>(SendMessageW(h, LVM_EDITLABELW, 2, 0));
    ASSERT_TRUE(edit);
    EXPECT_EQ(Count(LVN_BEGINLABELEDITW), 1);
    EXPECT_EQ(m_editDuringBegin, edit); // the owner can subclass it while it hears the begin
    EXPECT_EQ(Text(edit), L"item2");
    SetWindowTextW(edit, L"renamed");
    Key(VK_RETURN);
    EXPECT_EQ(m_edited, L"renamed");
    EXPECT_EQ(ItemText(h, 2, 0), L"renamed");
    EXPECT_FALSE(SendMessageW(h, LVM_GETEDITCONTROL, 0, 0));

    edit = reinterpret_cast<HWND>(SendMessageW(h, LVM_EDITLABELW, 0, 0));
    ASSERT_TRUE(edit);
    SetWindowTextW(edit, L"thrown away");
    Key(VK_ESCAPE);
    EXPECT_EQ(m_edited, L"<cancelled>");
    EXPECT_EQ(ItemText(h, 0, 0), L"item0");

    m_answers[LVN_BEGINLABELEDITW] = TRUE; // the owner refuses
    // The two edits above have left their end notes in m_codes. After the clear, a count of zero
    // shows that a refused begin is not followed by LVN_ENDLABELEDITW.
    m_codes.clear();
    EXPECT_FALSE(SendMessageW(h, LVM_EDITLABELW, 0, 0));
    EXPECT_EQ(Count(LVN_ENDLABELEDITW), 0);
    DestroyWindow(h);
}

// Gets the two items' lParam values, not their indexes, and returns -1 for the larger first, 1 for
// the smaller first and 0 for equal values.
int CALLBACK ByDataDescending(LPARAM a, LPARAM b, LPARAM)
{
    return a > b ? -1 : a < b;
}

TEST_F(TreeListTest, ListSortsByDataAndKeepsTheFocusedRow)
{
    HWND h = MakeReport(0, 5);
    LVITEMW st{};
    // state holds the new bits and stateMask says which bits to change; without the mask nothing
    // would be set.
    st.state = st.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageW(h, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&st));
    ASSERT_TRUE(SendMessageW(h, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&ByDataDescending)));
    EXPECT_EQ(ItemText(h, 0, 0), L"item4");
    EXPECT_EQ(ItemText(h, 0, 1), L"sub4"); // sub-items travel with their row
    // The item data are 100 to 104, so the descending order of the old rows is 4, 3, 2, 1, 0. Old
    // row 1 moves to index 3 and takes the focus with it.
    EXPECT_EQ(SendMessageW(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);
    DestroyWindow(h);
}

// LVM_GETNEXTITEM starts its search after the index it is given, so -1 begins at row 0 and passing
// the last hit moves on. It returns -1 when no selected row is left, which ends the loop with the
// rows in ascending order.
std::vector<int> SelectedRows(HWND h)
{
    std::vector<int> rows;
    for (int i = -1; (i = static_cast<int>(SendMessageW(h, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0;)
        rows.push_back(i);
    return rows;
}

TEST_F(TreeListTest, ListMarqueeFromEmptySpaceSelectsTheRowsItMeets)
{
    struct Case {
        const char* what;
        DWORD style;
        bool ctrl;
        std::vector<int> before, after;
    } cases[] = {
        {"a plain drag selects rows 1 and 2", 0, false, {0}, {1, 2}},
        {"Ctrl toggles what it meets and keeps the rest", 0, true, {0, 2}, {0, 1}},
        {"a single-selection list has none", LVS_SINGLESEL, false, {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND h = MakeReport(c.style, 3);
        for (int i : c.before) {
            LVITEMW st{};
            st.state = st.stateMask = LVIS_SELECTED;
            SendMessageW(h, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&st));
        }
        const POINT p1 = RowPoint(h, 1);
        // Three row heights below the middle of the last row is clear of the rows, so the press
        // lands on no item and can start a marquee. That distance has to stay inside the 200 pixel
        // high window.
        const int yBelow = RowPoint(h, 2).y + 3 * RowHeight(h); // empty space under the rows
        if (c.ctrl)
            PlatformTestKey(VK_CONTROL, true);
        Down(h, p1.x, yBelow);
        Move(h, p1.x + 1, yBelow - 1); // within the drag distance: nothing yet
        // The rectangle reaches from the empty space up to the middle of row 1, so it meets rows 2
        // and 1 but not row 0. With Ctrl and rows 0 and 2 selected before, row 1 is switched on,
        // row 2 is switched off and row 0 is left alone, which gives 0 and 1.
        Move(h, p1.x + 10, p1.y);
        Up(h, p1.x + 10, p1.y);
        if (c.ctrl)
            PlatformTestKey(VK_CONTROL, false);
        EXPECT_EQ(SelectedRows(h), c.after);
        // The list has to give up the mouse capture when the button is released, or it would go on
        // receiving the mouse input.
        EXPECT_NE(GetCapture(), h);
        DestroyWindow(h);
    }
}

TEST_F(TreeListTest, ListRightDragsAndInfoTipsGoToTheOwner)
{
    HWND h = MakeReport();
    const POINT p = RowPoint(h, 1);
    // The platform's mouse calls take screen coordinates, so the client points are converted
    // first. The queue is pumped after each step to let the list handle the press, the move and
    // the release one by one.
    const POINT at = ToScreen(h, p.x, p.y);
    PlatformTestMouseButton(BackendButton::Right, true, at.x, at.y);
    PlatformPumpMessages();
    // Thirty pixels each way is well past the distance that turns a press into a drag.
    const POINT far = ToScreen(h, p.x + 30, p.y + 30);
    PlatformTestMouseMove(far.x, far.y);
    PlatformPumpMessages();
    PlatformTestMouseButton(BackendButton::Right, false, far.x, far.y);
    PlatformPumpMessages();
    EXPECT_EQ(Count(LVN_BEGINRDRAG), 1);
    EXPECT_EQ(Count(LVN_BEGINDRAG), 0);

    // Info tips: a whole label comes unfolded with an empty buffer; the
    // owner's text shows, an empty answer shows nothing.
    SendMessageW(h, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_INFOTIP, LVS_EX_INFOTIP);
    m_infoTip = L"the second row";
    Move(h, p.x, p.y);
    ASSERT_EQ(m_infoTipFlags.size(), 1u);
    EXPECT_EQ(m_infoTipFlags[0], LVGIT_UNFOLDED);
    EXPECT_EQ(m_infoTipOffered, L"");
    // The list owns its tooltip window. The same handle is used for the checks further down, after
    // the pointer has moved to other rows.
    const HWND shown = reinterpret_cast<HWND>(SendMessageW(h, LVM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(IsWindowVisible(shown));
    wchar_t text[64] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = h;
    // The tooltip finds a tool by the pair of window and id, and the list's tool is registered
    // with the list itself as the window and 1 as the id. A different pair would leave the text
    // buffer empty.
    ti.uId = 1;
    ti.lpszText = text;
    SendMessageW(shown, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, L"the second row");
    m_infoTip.clear();
    const POINT p0 = RowPoint(h, 0);
    Move(h, p0.x, p0.y);
    EXPECT_FALSE(IsWindowVisible(shown));
    // Three pixels further is still row 0, so the owner is not asked again: one question for row 1
    // and one for row 0 make two.
    Move(h, p0.x + 3, p0.y);
    EXPECT_EQ(m_infoTipFlags.size(), 2u) << "asked once per item entered";

    // A clipped label is offered whole, and kept when the owner adds nothing.
    LVCOLUMNW narrow{};
    narrow.mask = LVCF_WIDTH;
    narrow.cx = 20;
    SendMessageW(h, LVM_SETCOLUMNW, 0, reinterpret_cast<LPARAM>(&narrow));
    m_infoTipFlags.clear();
    // The first column is now 20 pixels wide, so the default x of 40 would fall in the next
    // column. x 8 stays on the clipped label.
    const POINT p2 = RowPoint(h, 2, 8);
    Move(h, p2.x, p2.y);
    ASSERT_FALSE(m_infoTipFlags.empty());
    // A flag of 0 instead of LVGIT_UNFOLDED says that the label is cut off. The list then puts the
    // whole label in the buffer, and since m_infoTip is empty the fixture leaves it there to be
    // shown.
    EXPECT_EQ(m_infoTipFlags.back(), 0u);
    EXPECT_EQ(m_infoTipOffered, L"item2");
    EXPECT_TRUE(IsWindowVisible(shown));
    DestroyWindow(h);
}

class TreeTest : public TreeListTest {
protected:
    // Appends under the parent and returns null when the tree refuses the insert, which a test
    // below relies on. children sets the button without adding any item: 1 shows one, and
    // I_CHILDRENCALLBACK makes the tree ask the owner.
    HTREEITEM Insert(HWND h, HTREEITEM parent, const wchar_t* text, int children = 0)
    {
        TVINSERTSTRUCTW ins{};
        ins.hParent = parent;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT | TVIF_CHILDREN;
        ins.item.pszText = const_cast<wchar_t*>(text);
        ins.item.cChildren = children;
        return reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
    }
    static RECT ItemRect(HWND h, HTREEITEM item, BOOL textOnly)
    {
        RECT rc{};
        // TVM_GETITEMRECT expects the item handle in the first bytes of the rectangle it will
        // fill. Copying the bytes avoids writing a handle through a pointer to a RECT. textOnly
        // picks the label alone instead of the whole row, and the message fails for an item hidden
        // in a closed branch.
        std::memcpy(&rc, &item, sizeof(item));
        EXPECT_TRUE(SendMessageW(h, TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(&rc)));
        return rc;
    }
};

TEST_F(TreeTest, ExpandNotifiesTheFirstTimeAndButtonsToggle)
{
    HWND h = Make(WC_TREEVIEWW, L"", TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0, 0, 200, 200, 60);
    HTREEITEM a = Insert(h, TVI_ROOT, L"a");
    HTREEITEM b = Insert(h, TVI_ROOT, L"b", I_CHILDRENCALLBACK); // the owner says it has children
    Insert(h, a, L"a1");
    m_codes.clear();
    EXPECT_TRUE(SendMessageW(h, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a)));
    EXPECT_EQ(Count(TVN_ITEMEXPANDINGW), 1);
    SendMessageW(h, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(a));
    SendMessageW(h, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(Count(TVN_ITEMEXPANDINGW), 1); // messages after the first stay quiet

    // A click on b's button (centred in the indent column) asks the owner,
    // who may refuse.
    TVHITTESTINFO hit{};
    const RECT rb = ItemRect(h, b, FALSE);
    const RECT tb = ItemRect(h, b, TRUE);
    // Without an icon or a check box the button's column ends where the label begins, so half an
    // indent left of the label is the middle of the button.
    hit.pt = POINT{tb.left - static_cast<LONG>(SendMessageW(h, TVM_GETINDENT, 0, 0)) / 2, (rb.top + rb.bottom) / 2};
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), b);
    EXPECT_EQ(hit.flags, TVHT_ONITEMBUTTON);
    m_answers[TVN_ITEMEXPANDINGW] = TRUE;
    Click(h, hit.pt.x, hit.pt.y);
    EXPECT_FALSE(SendMessageW(h, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(b), TVIS_EXPANDED));
    m_answers.clear();
    m_codes.clear();
    PlatformAdvanceClock(2000); // not a double click
    Click(h, hit.pt.x, hit.pt.y);
    // Nothing was inserted under b, but the fixture answers the children callback with 1, so the
    // button works and the branch counts as expanded.
    EXPECT_EQ(Count(TVN_ITEMEXPANDEDW), 1);
    EXPECT_EQ(Count(TVN_SELCHANGEDW), 0); // the button does not select

    hit.pt = POINT{tb.left + 2, hit.pt.y};
    SendMessageW(h, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, TVHT_ONITEMLABEL);
    hit.pt = POINT{tb.right + 5, hit.pt.y};
    SendMessageW(h, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, TVHT_ONITEMRIGHT);
    DestroyWindow(h);
}

TEST_F(TreeTest, SingleExpandOpensTheChosenBranchAndClosesTheOld)
{
    HWND h = Make(WC_TREEVIEWW, L"", TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SINGLEEXPAND, 0, 0, 200, 200, 62);
    HTREEITEM a = Insert(h, TVI_ROOT, L"a");
    HTREEITEM a1 = Insert(h, a, L"a1");
    Insert(h, a1, L"a11");
    HTREEITEM b = Insert(h, TVI_ROOT, L"b");
    Insert(h, b, L"b1");
    // The label's rectangle is fetched anew for each click, because opening and closing branches
    // moves the rows below them.
    auto clickOn = [&](HTREEITEM item) {
        PlatformAdvanceClock(2000); // never a double click
        const RECT r = ItemRect(h, item, TRUE);
        Click(h, r.left + 3, (r.top + r.bottom) / 2);
    };
    auto open = [&](HTREEITEM item) { return SendMessageW(h, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) != 0; };
    m_codes.clear();
    clickOn(a);
    EXPECT_TRUE(open(a));
    clickOn(a1);
    EXPECT_TRUE(open(a1));
    EXPECT_TRUE(open(a)) << "the new item lies under it";
    // b lies outside the branch of a, so both a1 and a close. The earlier click on a1 left a open
    // because a1 is inside it.
    clickOn(b);
    EXPECT_TRUE(open(b));
    EXPECT_FALSE(open(a1));
    EXPECT_FALSE(open(a));
    // One for each of the three clicks on a, a1 and b, as each click chose a new item.
    EXPECT_EQ(Count(TVN_SINGLEEXPAND), 3);

    // The owner keeps the old branch open; the program's selection is no
    // user's and expands nothing.
    m_answers[TVN_SINGLEEXPAND] = TVNRET_SKIPOLD;
    // TVNRET_SKIPOLD stops the tree from closing the branch being left, so b stays open while a
    // opens as usual.
    clickOn(a);
    EXPECT_TRUE(open(a));
    EXPECT_TRUE(open(b));
    m_answers.clear();
    SendMessageW(h, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(b));
    ASSERT_TRUE(SendMessageW(h, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b)));
    EXPECT_FALSE(open(b));
    EXPECT_TRUE(open(a));
    // A click on the selected closed item opens it.
    clickOn(b);
    EXPECT_TRUE(open(b));
    DestroyWindow(h);
}

// Orders by the larger key first. With bias 1000 the values 4, 1, 2, 3 get the keys 4, 1001, 2,
// 1003, which gives the order 3, 1, 4, 2.
int CALLBACK ByParamWithBias(LPARAM a, LPARAM b, LPARAM bias)
{
    // bias 1000 puts the odd values first, each group descending
    const long long ka = (a % 2) * bias + a, kb = (b % 2) * bias + b;
    return ka > kb ? -1 : ka < kb ? 1 : 0;
}

TEST_F(TreeTest, SortingByCallbackComparesItemValuesAndDragImagesShowTheLabel)
{
    HWND h = Make(WC_TREEVIEWW, L"", TVS_HASBUTTONS, 0, 0, 200, 200, 63);
    HTREEITEM root = Insert(h, TVI_ROOT, L"root");
    for (int v : {4, 1, 2, 3}) {
        TVINSERTSTRUCTW ins{};
        ins.hParent = root;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT | TVIF_PARAM;
        std::wstring t = L"v" + std::to_wstring(v);
        ins.item.pszText = t.data();
        ins.item.lParam = v;
        SendMessageW(h, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins));
    }
    // The last member is handed to the callback unchanged as its third argument. Only the direct
    // children of root are sorted.
    TVSORTCB sort{root, ByParamWithBias, 1000};
    ASSERT_TRUE(SendMessageW(h, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort)));
    std::vector<LPARAM> order;
    // TVGN_CHILD gives the first child and TVGN_NEXT the following sibling. A null handle ends the
    // walk, so order holds the values as displayed.
    for (auto k = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root))); k;
         k = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(k)))) {
        TVITEMW item{};
        item.mask = TVIF_PARAM;
        item.hItem = k;
        SendMessageW(h, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        order.push_back(item.lParam);
    }
    EXPECT_EQ(order, (std::vector<LPARAM>{3, 1, 4, 2}));

    EXPECT_EQ(SendMessageW(h, TVM_CREATEDRAGIMAGE, 0, 0), 0);
    auto list = reinterpret_cast<HIMAGELIST>(SendMessageW(h, TVM_CREATEDRAGIMAGE, 0, reinterpret_cast<LPARAM>(root)));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 1);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    const RECT label = ItemRect(h, root, TRUE);
    EXPECT_EQ(cy, label.bottom - label.top);
    EXPECT_GE(cx, label.right - label.left - 2);
    // The label's ink is in the image.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, cx, cy);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all{0, 0, cx, cy};
    // The white ground matters because transparent drawing leaves the image's empty pixels alone.
    // Whatever is dark afterwards, with red below 128, was drawn by the label.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ImageList_Draw(list, 0, dc, 0, 0, ILD_TRANSPARENT);
    int ink = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            ink += GetRValue(GetPixel(dc, x, y)) < 128 ? 1 : 0;
    EXPECT_GT(ink, 5);
    // The bitmap has to be taken out of the device context before it is deleted. The drag image
    // list belongs to the caller, so the test destroys it as well.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ImageList_Destroy(list);
    DestroyWindow(h);
}

TEST_F(TreeTest, SelectionCanBeRefusedAndFollowsACollapse)
{
    HWND h = Make(WC_TREEVIEWW, L"", TVS_HASBUTTONS, 0, 0, 200, 200, 61);
    HTREEITEM a = Insert(h, TVI_ROOT, L"a");
    HTREEITEM a1 = Insert(h, a, L"a1");
    // a1 sits in a closed branch, and selecting it opens a.
    ASSERT_TRUE(SendMessageW(h, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a1)));
    EXPECT_TRUE(SendMessageW(h, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(a), TVIS_EXPANDED)); // shown to be selected
    m_answers[TVN_SELCHANGINGW] = TRUE;
    EXPECT_FALSE(SendMessageW(h, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a)));
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_CARET, 0)), a1);
    m_answers.clear();
    m_codes.clear();
    // Collapsing a hides the selected a1, so the caret moves up to a and is reported once. The
    // refusal was cleared above, because it would apply to this change as well.
    SendMessageW(h, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_CARET, 0)), a);
    EXPECT_EQ(Count(TVN_SELCHANGEDW), 1);
    // Deleting an item by a stale handle does nothing.
    ASSERT_TRUE(SendMessageW(h, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a1)));
    EXPECT_FALSE(SendMessageW(h, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a1)));
    EXPECT_EQ(SendMessageW(h, TVM_GETCOUNT, 0, 0), 1);
    DestroyWindow(h);
}

TEST_F(TreeTest, CheckBoxesCustomDrawAndLabelEditing)
{
    HWND h = Make(WC_TREEVIEWW, L"", TVS_CHECKBOXES | TVS_EDITLABELS, 0, 0, 200, 200, 62);
    HTREEITEM a = Insert(h, TVI_ROOT, L"alpha");
    EXPECT_EQ(SendMessageW(h, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(a), TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    const RECT row = ItemRect(h, a, FALSE);
    TVHITTESTINFO hit{};
    // The style has neither buttons nor lines at the root, so the check box starts at the left
    // edge and x 4 is on it.
    hit.pt = POINT{4, (row.top + row.bottom) / 2};
    SendMessageW(h, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, TVHT_ONITEMSTATEICON);
    Click(h, hit.pt.x, hit.pt.y);
    EXPECT_EQ(SendMessageW(h, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(a), TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));

    // There is no answer for CDDS_ITEMPREPAINT, so the item gets 0 and sends no postpaint of its
    // own. One item then gives three stages.
    m_drawAnswers[CDDS_PREPAINT] = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    m_recordDraw = true;
    m_drawFrom = h;
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    m_recordDraw = false;
    EXPECT_EQ(m_stages, (std::vector<DWORD>{CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_POSTPAINT}));

    HWND edit = reinterpret_cast<HWND>(SendMessageW(h, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(a)));
    ASSERT_TRUE(edit);
    SetWindowTextW(edit, L"beta");
    Key(VK_RETURN);
    EXPECT_EQ(m_edited, L"beta");
    wchar_t buf[32] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = a;
    item.pszText = buf;
    item.cchTextMax = 32;
    SendMessageW(h, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(buf, L"beta");
    DestroyWindow(h);
}

} // namespace

namespace {

TEST_F(TreeListTest, ScrollBarsFollowTheRowsOnceTheBurstIsOver)
{
    HWND h = MakeReport(0, 200);
    // The bars are brought up to date by work left in the message queue, so the queue has to be
    // run before they are read.
    PlatformPumpMessages();
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(h, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 199);
    EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_VSCROLL);
    SendMessageW(h, WM_KEYDOWN, VK_END, 0);
    UpdateWindow(h);
    GetScrollInfo(h, SB_VERT, &si);
    // The bar counts rows and the largest position is the last row, 199. At the end, position plus
    // page is one more than that: a page of ten rows would stand at position 190.
    EXPECT_EQ(si.nPos + static_cast<int>(si.nPage), 200);
    DestroyWindow(h);
}

} // namespace

namespace {

TEST_F(TreeListTest, OwnerDrawnReportRowsAreTheOwnersToDraw)
{
    HWND h = MakeReport(LVS_OWNERDRAWFIXED, 4);
    LVITEMW st{};
    st.state = st.stateMask = LVIS_SELECTED;
    SendMessageW(h, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&st));
    // Filling the list and selecting a row may already have painted, so the record is emptied to
    // hold one full paint, with one entry per row.
    m_drawn.clear();
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    ASSERT_EQ(m_drawn.size(), 4u);
    for (UINT i = 0; i < 4; ++i) {
        EXPECT_EQ(m_drawn[i].CtlType, static_cast<UINT>(ODT_LISTVIEW));
        EXPECT_EQ(m_drawn[i].itemID, i);
        EXPECT_EQ((m_drawn[i].itemState & ODS_SELECTED) != 0, i == 2);
        // The item data given in MakeReport reaches the owner unchanged, so an owner can find its
        // own record from it.
        EXPECT_EQ(m_drawn[i].itemData, static_cast<ULONG_PTR>(100 + i));
    }
    DestroyWindow(h);
}

} // namespace

namespace {

// Callback texts: asked for on every read and paint until the owner's
// answer says keep it; an answer filling the whole buffer stays in it.
TEST_F(TreeListTest, HeaderCallbackTextsComeFromTheOwner)
{
    HWND header = Make(WC_HEADERW, L"", HDS_BUTTONS, 0, 0, 400, 24, 54);
    const wchar_t* texts[] = {LPSTR_TEXTCALLBACKW, L"plain"};
    for (int i = 0; i < 2; ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_TEXT;
        item.cxy = 100;
        item.pszText = const_cast<wchar_t*>(texts[i]);
        SendMessageW(header, HDM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    // The buffer starts as "?" so that a read which leaves it untouched is not mistaken for an
    // empty text.
    auto text = [&](int i) {
        wchar_t buf[64] = L"?";
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = buf;
        item.cchTextMax = 64;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        return std::wstring(buf);
    };
    m_codes.clear();
    EXPECT_EQ(text(0), L"hd0");
    EXPECT_EQ(text(1), L"plain");
    EXPECT_EQ(text(0), L"hd0");
    // The two reads of item 0 each asked the owner, and the plain item did not.
    EXPECT_EQ(Count(HDN_GETDISPINFOW), 2);
    InvalidateRect(header, nullptr, TRUE);
    UpdateWindow(header);
    EXPECT_EQ(Count(HDN_GETDISPINFOW), 3); // the paint asks too

    m_headerFloods = true;
    // The owner fills all 64 characters and leaves no terminator, so the header has to end the
    // text itself. 63 letters remain.
    EXPECT_EQ(text(0), std::wstring(63, L'x'));
    m_headerFloods = false;

    m_headerKeeps = true;
    m_codes.clear();
    // This read carries HDI_DI_SETITEM in the answer, so the header stores the text. The later
    // read and the paint use the stored text, which leaves the count at 1.
    EXPECT_EQ(text(0), L"hd0");
    m_headerKeeps = false;
    EXPECT_EQ(text(0), L"hd0");
    InvalidateRect(header, nullptr, TRUE);
    UpdateWindow(header);
    EXPECT_EQ(Count(HDN_GETDISPINFOW), 1); // kept after the first answer
    DestroyWindow(header);
}

TEST_F(TreeListTest, HeaderItemsReorderByDrag)
{
    HWND header = Make(WC_HEADERW, L"", HDS_BUTTONS | HDS_DRAGDROP, 0, 0, 400, 24, 53);
    for (int i = 0; i < 3; ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = 100;
        SendMessageW(header, HDM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    // The array lists item indexes from left to right as displayed, so {1, 2, 0} means that item 0
    // stands last. The indexes themselves do not change when headings are moved.
    auto order = [&] {
        std::vector<int> o(3);
        SendMessageW(header, HDM_GETORDERARRAY, 3, reinterpret_cast<LPARAM>(o.data()));
        return o;
    };
    // Goes there in four steps, for example 50 to 102, 155, 207 and 260, so that the header sees a
    // real drag and not a jump. The clock is moved on afterwards to keep the next press from
    // counting as a double click.
    auto drag = [&](int x0, int x1) {
        Down(header, x0, 10);
        for (int k = 1; k <= 4; ++k)
            Move(header, x0 + (x1 - x0) * k / 4, 10);
        Up(header, x1, 10);
        PlatformAdvanceClock(1000);
    };
    drag(50, 260); // item 0 onto the right half of item 2: last
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Count(HDN_BEGINDRAG), 1);
    EXPECT_EQ(Count(HDN_ENDDRAG), 1);
    EXPECT_EQ(Count(HDN_ITEMCLICKW), 0); // a drag is no click
    // Item 0 now covers 200 to 300, so 250 picks it up, and x 10 is in the left half of the first
    // heading.
    drag(250, 10); // item 0 back to the front
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    m_answers[HDN_ENDDRAG] = TRUE; // the owner keeps the order
    // Left to itself the header would move item 1 to the end and give {0, 2, 1}. TRUE for
    // HDN_ENDDRAG stops it from applying the new order.
    drag(150, 290);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    DestroyWindow(header);
}

} // namespace

namespace {

// While a label is edited by F2 the rest of its row is still drawn: the
// icon, the tree's button and the list's other columns.
TEST_F(TreeTest, EditedRowsKeepTheirIconsButtonsAndColumns)
{
    constexpr COLORREF kIcon = RGB(220, 30, 40);
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
    HBITMAP red = SolidBitmap(16, 16, kIcon);
    ASSERT_EQ(ImageList_Add(images, red, nullptr), 0);
    // ImageList_Add copies the picture, so the bitmap can go at once.
    DeleteObject(red);
    auto iconPixels = [&](HWND h, RECT rc) { return CountColor(h, rc, kIcon); };

    // LVS_SHAREIMAGELISTS keeps the list from destroying the images with itself. They are still
    // needed for the tree below and are destroyed at the end of the test.
    HWND list = MakeReport(LVS_EDITLABELS | LVS_SHAREIMAGELISTS);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iImage = 0;
    SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    RECT icon{LVIR_ICON}, sub{LVIR_BOUNDS};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&icon));
    // The top member selects column 1 for LVM_GETSUBITEMRECT, while left still holds LVIR_BOUNDS.
    sub.top = 1;
    SendMessageW(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&sub));
    const POINT at = RowPoint(list, 0);
    Click(list, at.x, at.y);
    // The dark pixels are counted after the click, with the row already selected, so the count
    // taken while editing is compared with the same row state. The check for more than five rules
    // out a comparison of two empty areas.
    const int subInk = CountDark(list, sub);
    ASSERT_GT(subInk, 5);
    Key(VK_F2);
    ASSERT_TRUE(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
    InvalidateRect(list, nullptr, TRUE);
    // The editor has the focus: the icon is drawn plain, not blended.
    EXPECT_GT(iconPixels(list, icon), 100) << "the list's icon while editing";
    EXPECT_EQ(CountDark(list, sub), subInk) << "sub-item 1 while editing";
    Key(VK_ESCAPE);
    DestroyWindow(list);

    HWND tree = Make(WC_TREEVIEWW, L"", TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS, 0, 0, 200, 200, 64);
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    HTREEITEM a = Insert(tree, TVI_ROOT, L"alpha", 1);
    Insert(tree, TVI_ROOT, L"beta");
    const RECT row = ItemRect(tree, a, FALSE), label = ItemRect(tree, a, TRUE);
    // From the window's left edge to the start of the label, so the edit control over the label
    // does not enter into the count.
    const RECT lead{0, row.top, label.left, row.bottom}; // button, lines and icon
    Click(tree, label.left + 4, (label.top + label.bottom) / 2);
    const int leadInk = CountDark(tree, lead);
    ASSERT_GT(leadInk, 5);
    Key(VK_F2);
    ASSERT_TRUE(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
    InvalidateRect(tree, nullptr, TRUE);
    EXPECT_GT(iconPixels(tree, lead), 100) << "the tree's icon while editing";
    EXPECT_EQ(CountDark(tree, lead), leadInk) << "the button and lines while editing";
    Key(VK_ESCAPE);
    DestroyWindow(tree);
    ImageList_Destroy(images);
}

// A wide row cut by the bottom edge: the horizontal bar that shows for it
// would hide it. The bars must settle at once, and the queue must empty so
// that timers still run.
TEST_F(TreeTest, BarsForAWideRowAtTheBottomEdgeSettleAndTimersStillRun)
{
    HWND h = Make(WC_TREEVIEWW, L"", TVS_HASLINES, 0, 0, 200, 100, 63);
    const int ih = static_cast<int>(SendMessageW(h, TVM_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(ih, 0);
    // Five and a half rows; the sixth, cut in half, is the wide one.
    SetWindowPos(h, nullptr, 0, 0, 200, 5 * ih + ih / 2, SWP_NOZORDER | SWP_NOMOVE);
    for (int i = 0; i < 12; ++i)
        Insert(h, TVI_ROOT, i == 5 ? L"A very long folder name that cannot fit across this narrow tree" : L"short");
    // The argument limits how many messages are handled. A result below it shows that the queue
    // ran dry, while bars that kept switching each other on and off would use up all 400.
    EXPECT_LT(PlatformPumpMessages(400), 400) << "the bars keep toggling";
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(h, SB_HORZ, &si));
    EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_HSCROLL);
    // The range is wider than one page, so the horizontal bar is there because there really is
    // something to scroll to.
    EXPECT_GT(si.nMax + 1, static_cast<int>(si.nPage));
    // The timer callback is a plain function pointer, so its lambda can capture nothing and needs
    // a static counter. The value outlives the test, which is why it is set to zero each time.
    static int fired;
    fired = 0;
    SetTimer(m_parent, 7, 50, [](HWND, UINT, UINT_PTR, DWORD) { ++fired; });
    PlatformAdvanceClock(100);
    PlatformPumpMessages(400);
    EXPECT_GE(fired, 1);
    KillTimer(m_parent, 7);
    DestroyWindow(h);
}

TEST_F(TreeTest, DeletingTheCaretSelectsANeighbourAndOwnersCannotPullItemsAway)
{
    HWND h = Make(WC_TREEVIEWW, L"", TVS_HASBUTTONS, 0, 0, 200, 200, 63);
    HTREEITEM a = Insert(h, TVI_ROOT, L"a");
    HTREEITEM b = Insert(h, TVI_ROOT, L"b");
    HTREEITEM b1 = Insert(h, b, L"b1");
    HTREEITEM c = Insert(h, TVI_ROOT, L"c");
    SendMessageW(h, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b1));
    // While it hears a deletion the owner tries to delete and insert more.
    int refusedDeletes = 0, refusedInserts = 0;
    // This replaces the fixture's hook, so nothing is recorded in m_codes here. The lambda holds
    // references to locals of this test and is removed after the deletion, so that destroying the
    // tree does not run it again.
    ParentHook() = [&](UINT msg, WPARAM, LPARAM l, LRESULT& r) {
        if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(l)->code == TVN_DELETEITEMW) {
            refusedDeletes += SendMessageW(h, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)) == FALSE;
            refusedInserts += Insert(h, TVI_ROOT, L"late") == nullptr;
            r = 0;
            return true;
        }
        return false;
    };
    ASSERT_TRUE(SendMessageW(h, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(b)));
    ParentHook() = nullptr;
    EXPECT_EQ(refusedDeletes, 2); // b1 and b
    EXPECT_EQ(refusedInserts, 2);
    // b1 and its parent b are both gone, so the caret goes to c, the next sibling of b. The count
    // of two is a and c, with none of the "late" items added.
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_CARET, 0)), c);
    EXPECT_EQ(SendMessageW(h, TVM_GETCOUNT, 0, 0), 2);
    DestroyWindow(h);
}

} // namespace

namespace {

TEST_F(TreeListTest, TypingJumpsToTheFirstMatchingLabel)
{
    HWND h = Make(WC_LISTVIEWW, L"", LVS_LIST, 0, 0, 300, 200, 54);
    for (const wchar_t* t : {L"apple", L"banana", L"blueberry", L"cherry", L"bluebell"}) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        // An index past the end appends, so the items keep the order of the list above: apple is 0
        // and bluebell is 4.
        item.iItem = 100;
        item.pszText = const_cast<wchar_t*>(t);
        SendMessageW(h, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    SetFocus(h);
    auto focused = [&] { return SendMessageW(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED); };
    struct Step {
        const wchar_t* typed;
        DWORD pauseBefore;
        LRESULT want;
    } steps[] = {
        {L"b", 0, 1},      // first b
        {L"l", 0, 2},      // "bl": blueberry
        {L"ueb", 0, 2},    // "blueb": still blueberry, the search includes the current item
        {L"el", 0, 4},     // "bluebel": bluebell
        {L"c", 2000, 3},   // after a pause a new search: cherry
        {L"bb", 2000, 1},  // from cherry the next b is bluebell; the same letter again wraps to banana
    };
    // The typed letters add up across steps until a pause of 2000 milliseconds starts a new
    // search. After "blueb" the letter e still fits blueberry, and the l makes "bluebel", which
    // fits only bluebell at index 4.
    for (const Step& s : steps) {
        PlatformAdvanceClock(s.pauseBefore);
        for (const wchar_t* p = s.typed; *p; ++p)
            SendMessageW(h, WM_CHAR, *p, 0);
        EXPECT_EQ(focused(), s.want) << s.typed;
    }
    DestroyWindow(h);
}

} // namespace
