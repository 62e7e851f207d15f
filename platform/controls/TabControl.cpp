/*
 * Lays out, paints and runs a strip of tabs or buttons beside a display area. Compute works in
 * strip coordinates, where the rows run downwards towards the display area, and ToClient turns the
 * result to the side the style asks for. Relayout stores that layout in m_layout and in the items,
 * and painting and hit testing read it from there, so a change of items, font, padding, images or
 * style has to be followed by Relayout. Handle receives the messages; user choices go through
 * SelectByUser, which asks and tells the parent, while TCM_SETCURSEL selects silently.
 */
#include "TabControl.h"

#include "ControlSupport.h"
#include "UpDownControl.h"

#include <algorithm>

namespace {

constexpr int kLift = 2;     // the selected tab stands this much above the others
constexpr int kInset = 4;    // display area inside the body frame
constexpr int kButtonGap = 3;
constexpr int kArrow = 16;   // each scroll arrow of an overflowing row
constexpr int kTabEdges = 3; // a tab's left and right edge lines

// The text as drawn: "&x" underlines x, "&&" is one ampersand.
std::wstring Visible(const std::wstring& s)
{
    std::wstring out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A lone ampersand at the very end has nothing to mark and is kept: "A&&B&" comes out as
        // "A&B&".
        if (s[i] == L'&' && i + 1 < s.size())
            ++i;
        out.push_back(s[i]);
    }
    return out;
}

} // namespace

bool PlatformRegisterTabControl()
{
    return CTabControl::Register();
}

bool CTabControl::Register()
{
    // CS_DBLCLKS makes the second press of a fast pair arrive as WM_LBUTTONDBLCLK, which Handle
    // treats like a first press. A class background given as a system colour has to be the colour
    // index plus one.
    return ctl::RegisterControlClass(kClassName, &CTabControl::WndProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW,
                                     COLOR_BTNFACE + 1);
}

LRESULT CALLBACK CTabControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CTabControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CTabControl(h); },
        [](CTabControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

bool CTabControl::Buttons() const
{
    return (ctl::Style(m_hWnd) & TCS_BUTTONS) != 0;
}

// A fixed height wins. Otherwise the taller of font and icon decides, plus the padding above and
// below: a 13 pixel font with 16 pixel icons and a padding of 3 gives 16 + 6 = 22.
int CTabControl::ItemHeight() const
{
    if (m_fixedHeight > 0)
        return m_fixedHeight;
    int h = ctl::MeasureFont(m_font ? m_font : ctl::DefaultFont()).height;
    int cx = 0, cy = 0;
    if (m_images && ImageList_GetIconSize(m_images, &cx, &cy))
        h = std::max(h, cy);
    return h + 2 * m_padY;
}

// The extent of a tab along the strip, which is its height on screen when the tabs stand at the
// left or right. A stored fixed width counts only while TCS_FIXEDWIDTH is set.
int CTabControl::ItemWidth(const Item& item) const
{
    if ((ctl::Style(m_hWnd) & TCS_FIXEDWIDTH) && m_fixedWidth > 0)
        return m_fixedWidth;
    // Measured without the prefix marks, which take no room on screen.
    const std::wstring text = Visible(item.text);
    // The padding is the room between the label and the tab's edges (one
    // light line on the left, shadow and dark shadow on the right).
    int w = ctl::TextWidth(m_font ? m_font : ctl::DefaultFont(), text.c_str(), static_cast<int>(text.size())) + 2 * m_padX + kTabEdges;
    int cx = 0, cy = 0;
    if (m_images && item.image >= 0 && ImageList_GetIconSize(m_images, &cx, &cy))
        w += cx + (text.empty() ? 0 : m_padX / 2);
    // A negative m_minWidth means the default, which follows the padding: with m_padX at 6 it is
    // 24.
    const int minWidth = m_minWidth >= 0 ? m_minWidth : 2 * m_padX + 12;
    return std::max(w, minWidth);
}

// Places the tabs for a strip of the given length without changing the control, so AdjustRect can
// also ask about sizes the window does not have. The first pass sets the horizontal positions and
// row numbers, the second stretches the rows, the last sets the vertical positions.
CTabControl::Layout CTabControl::Compute(int width) const
{
    Layout l;
    const bool buttons = Buttons();
    const bool multi = (ctl::Style(m_hWnd) & TCS_MULTILINE) != 0;
    const int gap = buttons ? kButtonGap : 0;
    // Tabs start kLift in, because the selected one grows that far to the left; buttons do not
    // grow.
    const int x0 = buttons ? 0 : kLift;
    const int h = ItemHeight();
    const int n = static_cast<int>(m_items.size());
    std::vector<int> rowOf(static_cast<size_t>(n), 0);
    l.rects.assign(static_cast<size_t>(n), RECT{});
    int x = x0, row = 0;
    for (int i = 0; i < n; ++i) {
        const int w = ItemWidth(m_items[static_cast<size_t>(i)]);
        // The x > x0 test lets a tab wider than the strip stand alone in its row instead of
        // leaving an empty row before it. With a width of 100 and tabs of 40, two tabs end at 82
        // and the third would reach 122, past 98, so it opens row 1.
        if (multi && x > x0 && x + w > width - kLift) {
            ++row;
            x = x0;
        }
        rowOf[static_cast<size_t>(i)] = row;
        l.rects[static_cast<size_t>(i)] = RECT{x, 0, x + w, h};
        x += w + gap;
    }
    // An empty control still counts one row, so the strip keeps its height without tabs.
    l.rows = row + 1;
    // x has already moved past the gap after the last tab, so the gap is taken off to get that
    // tab's real right edge.
    l.arrows = !multi && n > 0 && x - gap > width - kLift;
    // Several rows fill the width (unless ragged); each row's extra room is
    // shared among its tabs.
    if (multi && l.rows > 1 && !(ctl::Style(m_hWnd) & TCS_RAGGEDRIGHT)) {
        for (int r = 0; r < l.rows; ++r) {
            int first = -1, last = -1;
            for (int i = 0; i < n; ++i)
                if (rowOf[static_cast<size_t>(i)] == r) {
                    if (first < 0)
                        first = i;
                    last = i;
                }
            if (first < 0)
                continue;
            const int extra = (width - kLift) - l.rects[static_cast<size_t>(last)].right;
            const int count = last - first + 1;
            if (extra <= 0)
                continue;
            int shift = 0;
            for (int i = first; i <= last; ++i) {
                // The difference of two running totals, so the rounding is spread and the shares
                // add up to exactly extra. With 16 pixels for 3 tabs the totals are 5, 10 and 16,
                // and the shares 5, 5 and 6.
                const int add = extra * (i - first + 1) / count - extra * (i - first) / count;
                RECT& rc = l.rects[static_cast<size_t>(i)];
                // The left edge moves by what the earlier tabs gained, the right edge by that plus
                // this tab's own share, so neighbours keep their distance.
                rc.left += shift;
                shift += add;
                rc.right += shift;
            }
        }
    }
    // The selected tab's row lies next to the display area; the others keep
    // their cyclic order above it.
    const int selRow = m_cur >= 0 && m_cur < n ? rowOf[static_cast<size_t>(m_cur)] : l.rows - 1;
    const int rowGap = buttons ? kButtonGap : 0;
    for (int i = 0; i < n; ++i) {
        // Adding l.rows - 1 before subtracting keeps the value from going negative. With three
        // rows and the selection in row 0, row 0 is shown at 2, row 1 at 0 and row 2 at 1.
        const int shown = (rowOf[static_cast<size_t>(i)] + l.rows - 1 - selRow) % l.rows;
        RECT& rc = l.rects[static_cast<size_t>(i)];
        rc.top = kLift + shown * (h + rowGap);
        rc.bottom = rc.top + h;
    }
    // The depth of the whole strip, where the display area's frame begins. One row of height 20
    // gives 22 for tabs, and 25 for buttons, which keep a gap below them.
    l.tabsBottom = kLift + l.rows * h + (l.rows - 1) * rowGap + (buttons ? kButtonGap : 0);
    return l;
}

// TCS_RIGHT and TCS_BOTTOM are the same bit, so TCS_VERTICAL has to be looked at first to know
// which one is meant.
CTabControl::Side CTabControl::GetSide() const
{
    const DWORD style = ctl::Style(m_hWnd);
    if (style & TCS_VERTICAL)
        return (style & TCS_RIGHT) ? SideRight : SideLeft;
    return (style & TCS_BOTTOM) ? SideBottom : SideTop;
}

int CTabControl::StripLength() const
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const Side side = GetSide();
    return side == SideLeft || side == SideRight ? rc.bottom - rc.top : rc.right - rc.left;
}

// Top tabs pass unchanged and bottom tabs are mirrored: in a client area 200 high, strip rows 2 to
// 22 land at 178 to 198. Left tabs swap the two axes, and right tabs swap them and are mirrored as
// well. The axes are swapped, not rotated, so the first tab is the topmost one.
RECT CTabControl::ToClient(RECT r) const
{
    RECT client;
    GetClientRect(m_hWnd, &client);
    switch (GetSide()) {
    case SideBottom: return RECT{r.left, client.bottom - r.bottom, r.right, client.bottom - r.top};
    case SideLeft: return RECT{r.top, r.left, r.bottom, r.right};
    case SideRight: return RECT{client.right - r.bottom, r.left, client.right - r.top, r.right};
    default: return r;
    }
}

// Brings everything derived from the items and the style up to date and asks for a repaint. The
// item rectangles are stored before UpdateArrows runs, because MaxFirst measures with them.
void CTabControl::Relayout()
{
    m_layout = Compute(StripLength());
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i].rc = m_layout.rects[i];
    if (!m_layout.arrows)
        m_first = 0;
    // The inner max keeps the upper bound at 0 for an empty control; std::clamp needs its bounds
    // in order.
    m_first = std::clamp(m_first, 0, std::max(0, static_cast<int>(m_items.size()) - 1));
    UpdateArrows();
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

int CTabControl::MaxFirst() const
{
    // The first tab may move on while the last one still ends past the arrows.
    const int n = static_cast<int>(m_items.size());
    if (!m_layout.arrows || n == 0)
        return 0;
    // The room left for tabs once both arrows have taken their place at the end of the strip.
    const int limit = StripLength() - 2 * std::min(kArrow, ItemHeight());
    const int last = m_items[static_cast<size_t>(n - 1)].rc.right;
    int first = 0;
    // Tabs of 40 starting at 2, five of them, end at 202. With a limit of 88 the remaining ends
    // are 202, 162, 122 and 82, so the result is 3. Stopping at n - 1 keeps a last tab wider than
    // the room as a valid first tab.
    while (first < n - 1 && last - (m_items[static_cast<size_t>(first)].rc.left - kLift) > limit)
        ++first;
    return first;
}

void CTabControl::UpdateArrows()
{
    // Single-row overflow shows an up-down child (id 1) over the arrows'
    // place; its steps come back as WM_HSCROLL.
    if (!m_layout.arrows) {
        // Hidden rather than destroyed, so the same child is used again at the next overflow.
        if (m_hArrows && IsWindow(m_hArrows))
            ShowWindow(m_hArrows, SW_HIDE);
        return;
    }
    if (!m_hArrows || !IsWindow(m_hArrows)) {
        CUpDownControl::Register();
        // For a child window the menu argument carries the control id.
        m_hArrows = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | UDS_HORZ, 0, 0, 0, 0, m_hWnd,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1)), nullptr, nullptr);
        if (!m_hArrows)
            return;
    }
    const RECT left = ArrowRect(false), right = ArrowRect(true);
    SetWindowPos(m_hArrows, nullptr, left.left, left.top, right.right - left.left, left.bottom - left.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The up-down counts in tab indexes: its position is the first tab shown.
    SendMessageW(m_hArrows, UDM_SETRANGE32, 0, MaxFirst());
    SendMessageW(m_hArrows, UDM_SETPOS32, 0, m_first);
}

// The stored rectangles are those of the unscrolled row; scrolling is applied here, at the time of
// use. If the first shown tab is stored at 82, the row moves 80 to the left and that tab starts at
// 2. Tabs before it get negative positions. The index has to be valid.
RECT CTabControl::StripRect(int index) const
{
    RECT rc = m_items[static_cast<size_t>(index)].rc;
    if (m_layout.arrows && m_first > 0)
        ctl::Offset(rc, -(m_items[static_cast<size_t>(m_first)].rc.left - kLift), 0);
    return rc;
}

RECT CTabControl::ItemRect(int index) const
{
    return ToClient(StripRect(index));
}

// The arrows sit side by side at the end of the strip, centred on the first row, and shrink when
// the tabs are lower than kArrow. In a strip of 200 with full-size arrows, the left one takes 168
// to 184 and the right one 184 to 200.
RECT CTabControl::ArrowRect(bool bRight) const
{
    const int len = StripLength();
    const int h = ItemHeight();
    const int size = std::min(kArrow, h);
    const int top = kLift + (h - size) / 2;
    const int left = len - (bRight ? size : 2 * size);
    return ToClient(RECT{left, top, left + size, top + size});
}

// Returns the index of the tab at a client point, or -1. The flags are optional, and start as
// TCHT_NOWHERE so that the early return leaves them right too.
int CTabControl::HitTest(POINT pt, UINT* pFlags) const
{
    if (pFlags)
        *pFlags = TCHT_NOWHERE;
    if (m_layout.arrows) {
        const RECT left = ArrowRect(false);
        const RECT band = ToClient(RECT{0, 0, StripLength(), m_layout.tabsBottom});
        if (pt.x >= left.left && ctl::PtIn(band, pt))
            return -1;
    }
    // The selected tab is larger and overlaps its neighbours: ask it first.
    auto hits = [&](int i) {
        RECT rc = StripRect(i);
        // The same growth PaintItem gives the selected tab, so a click on its raised border counts
        // as a hit on it and not on the neighbour underneath.
        if (i == m_cur && !Buttons())
            rc = RECT{rc.left - kLift, rc.top - kLift, rc.right + kLift, rc.bottom};
        return ctl::PtIn(ToClient(rc), pt);
    };
    int found = -1;
    if (m_cur >= 0 && m_cur < static_cast<int>(m_items.size()) && hits(m_cur))
        found = m_cur;
    for (int i = 0; found < 0 && i < static_cast<int>(m_items.size()); ++i)
        if (hits(i))
            found = i;
    if (found >= 0 && pFlags) {
        *pFlags = TCHT_ONITEMLABEL;
        int cx = 0, cy = 0;
        const Item& item = m_items[static_cast<size_t>(found)];
        const RECT rcFound = ItemRect(found);
        const bool vertical = GetSide() == SideLeft || GetSide() == SideRight;
        // The icon zone runs from the tab's leading edge through the padding and the icon's width.
        // ImageList_GetIconSize has to come before the comparison, since it fills in cx.
        if (m_images && item.image >= 0 && ImageList_GetIconSize(m_images, &cx, &cy) &&
            (vertical ? pt.y < rcFound.top + m_padX + cx : pt.x < rcFound.left + m_padX + cx))
            *pFlags = TCHT_ONITEMICON;
    }
    return found;
}

// Scrolls an overflowing row just far enough to show the tab. It measures with the stored
// rectangles, so after a change Relayout has to run first.
void CTabControl::EnsureVisible(int index)
{
    if (!m_layout.arrows || index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    if (index < m_first) {
        m_first = index;
    } else {
        const int limit = StripLength() - 2 * std::min(kArrow, ItemHeight());
        // StripRect depends on m_first, so the edge moves left with each step. With tabs of 40
        // from 2 and a limit of 88, tab 3 ends at 162, 122, then 82, and m_first stops at 2. A tab
        // wider than the room ends up as the first one.
        while (m_first < index && StripRect(index).right > limit)
            ++m_first;
    }
    if (m_hArrows && IsWindow(m_hArrows))
        SendMessageW(m_hArrows, UDM_SETPOS32, 0, m_first);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Fills in the common header and sends WM_NOTIFY, returning the parent's answer, or 0 without a
// parent. Callers with a larger structure pass the NMHDR inside it; otherwise a local one serves,
// which lasts long enough because SendMessageW waits for the handler.
LRESULT CTabControl::Notify(UINT code, NMHDR* pHdr)
{
    NMHDR hdr{};
    if (!pHdr)
        pHdr = &hdr;
    pHdr->hwndFrom = m_hWnd;
    pHdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd));
    pHdr->code = code;
    HWND parent = GetParent(m_hWnd);
    return parent ? SendMessageW(parent, WM_NOTIFY, pHdr->idFrom, reinterpret_cast<LPARAM>(pHdr)) : 0;
}

// The path for mouse, keyboard and TCM_SETCURFOCUS. True means the tab is now selected, or already
// was, in which case only the focus moves and the parent hears nothing.
bool CTabControl::SelectByUser(int index)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return false;
    if (index == m_cur) {
        SetFocusItem(index);
        return true;
    }
    if (Notify(TCN_SELCHANGING))
        return false; // the parent keeps the current tab
    // The parent may have removed tabs while answering, so the index is checked again before use.
    if (!IsWindow(m_hWnd) || index >= static_cast<int>(m_items.size()))
        return false;
    m_cur = index;
    m_focus = index;
    // The new selection can bring another row next to the display area, so the layout is redone
    // before scrolling. TCN_SELCHANGE goes out last, so a parent that asks for the selection gets
    // the new one.
    Relayout();
    EnsureVisible(index);
    Notify(TCN_SELCHANGE);
    return true;
}

// Moves the keyboard focus among the tabs without touching m_cur and without a notification.
void CTabControl::SetFocusItem(int index)
{
    if (m_focus == index)
        return;
    m_focus = index;
    EnsureVisible(index);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CTabControl::InsertItem(int index, const TCITEMW* p)
{
    if (!p || index < 0)
        return -1;
    // An index past the end appends; a negative one was refused above.
    index = std::min(index, static_cast<int>(m_items.size()));
    Item item;
    if ((p->mask & TCIF_TEXT) && p->pszText)
        item.text = p->pszText;
    if (p->mask & TCIF_IMAGE)
        item.image = p->iImage;
    if (p->mask & TCIF_PARAM)
        item.param = p->lParam;
    if (p->mask & TCIF_STATE)
        item.state = p->dwState & p->dwStateMask;
    m_items.insert(m_items.begin() + index, item);
    // The selection stays on the same tab; the first tab becomes selected.
    if (m_cur >= index)
        ++m_cur;
    if (m_focus >= index)
        ++m_focus;
    // After the selected tab was deleted there may be tabs but no selection; the next insertion
    // then selects tab 0, wherever the new tab went. No notification is sent.
    if (m_cur < 0) {
        m_cur = 0;
        m_focus = 0;
    }
    Relayout();
    return index;
}

BOOL CTabControl::GetItem(int index, TCITEMW* p) const
{
    if (!p || index < 0 || index >= static_cast<int>(m_items.size()))
        return FALSE;
    const Item& item = m_items[static_cast<size_t>(index)];
    if ((p->mask & TCIF_TEXT) && p->pszText && p->cchTextMax > 0) {
        // Leaves room for the terminator and cuts longer text: a buffer of 4 gets "Gen" from
        // "General".
        const size_t n = std::min(item.text.size(), static_cast<size_t>(p->cchTextMax - 1));
        std::copy_n(item.text.c_str(), n, p->pszText);
        p->pszText[n] = L'\0';
    }
    if (p->mask & TCIF_IMAGE)
        p->iImage = item.image;
    if (p->mask & TCIF_PARAM)
        p->lParam = item.param;
    // The selected button is reported as pressed although that bit is not stored in the item.
    if (p->mask & TCIF_STATE)
        p->dwState = (item.state | (index == m_cur && Buttons() ? TCIS_BUTTONPRESSED : 0u)) & p->dwStateMask;
    return TRUE;
}

BOOL CTabControl::SetItem(int index, const TCITEMW* p)
{
    if (!p || index < 0 || index >= static_cast<int>(m_items.size()))
        return FALSE;
    Item& item = m_items[static_cast<size_t>(index)];
    // Asking for text with a null pointer clears the label.
    if (p->mask & TCIF_TEXT)
        item.text = p->pszText ? p->pszText : L"";
    if (p->mask & TCIF_IMAGE)
        item.image = p->iImage;
    if (p->mask & TCIF_PARAM)
        item.param = p->lParam;
    // Bits outside the mask keep their value: a stored 1 with mask 2 and a new value of 3 becomes
    // 3.
    if (p->mask & TCIF_STATE)
        item.state = (item.state & ~p->dwStateMask) | (p->dwState & p->dwStateMask);
    Relayout();
    return TRUE;
}

// With bLarger the rectangle is a display area and grows to the window around it, otherwise it is
// a window and shrinks to its display area. For top tabs 22 deep, a window of 0, 0, 200, 100 gives
// 4, 26, 196, 96, and that gives the window back.
void CTabControl::AdjustRect(BOOL bLarger, RECT* p) const
{
    if (!p)
        return;
    const int inset = Buttons() ? 0 : kInset;
    const Side side = GetSide();
    const bool vertical = side == SideLeft || side == SideRight;
    const int sign = bLarger ? -1 : 1;
    // A display area to the window that shows it, or back: the strip lies
    // along the side the tabs are on.
    const int length = vertical ? p->bottom - p->top : p->right - p->left;
    // The number of rows depends on the window's length, so a display area is first widened by its
    // insets; both directions then compute the same strip.
    const Layout l = Compute(bLarger ? length + 2 * inset : length);
    p->left += sign * inset;
    p->right -= sign * inset;
    p->top += sign * inset;
    p->bottom -= sign * inset;
    switch (side) {
    case SideTop: p->top += sign * l.tabsBottom; break;
    case SideBottom: p->bottom -= sign * l.tabsBottom; break;
    case SideLeft: p->left += sign * l.tabsBottom; break;
    case SideRight: p->right -= sign * l.tabsBottom; break;
    }
}

// Draws one tab in three steps: its body and edges, then icon and label or the parent's owner
// drawing, then the focus rectangle. It expects Paint to have selected the font into hdc, since
// DrawTextW uses the one found there.
void CTabControl::PaintItem(HDC hdc, int index)
{
    const Item& item = m_items[static_cast<size_t>(index)];
    const bool selected = index == m_cur;
    const bool buttons = Buttons();
    RECT rc = ItemRect(index);
    if (buttons) {
        const bool down = selected || index == m_pressed || (item.state & TCIS_BUTTONPRESSED);
        RECT edge = rc;
        // Flat buttons show an edge only while they are down.
        if (!(ctl::Style(m_hWnd) & TCS_FLATBUTTONS) || down)
            DrawEdge(hdc, &edge, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        // The edge was drawn from a copy before this, so only the contents shift and seem to be
        // pushed in.
        if (down)
            ctl::Offset(rc, 1, 1);
    } else if (GetSide() != SideTop) {
        // Bottom, left and right tabs: raised on every side but the body's.
        RECT strip = StripRect(index);
        // Grown in strip coordinates, before ToClient, so that one expression serves all three
        // sides. The extra pixel at the bottom reaches over the line of the body's frame.
        if (selected)
            strip = RECT{strip.left - kLift, strip.top - kLift, strip.right + kLift, strip.bottom + 1};
        rc = ToClient(strip);
        FillRect(hdc, &rc, ctl::SysBrush(COLOR_BTNFACE));
        const Side side = GetSide();
        // The side facing the display area: bottom tabs have it above them, left tabs on their
        // right.
        const UINT open = side == SideBottom ? BF_TOP : side == SideLeft ? BF_RIGHT : BF_LEFT;
        RECT edge = rc;
        DrawEdge(hdc, &edge, EDGE_RAISED, BF_RECT & ~open);
    } else {
        // The extra bottom pixel paints over the frame's top line. A tab at 2 to 22 is filled from
        // 0 up to and including row 22, where the frame runs, so the tab opens onto its page.
        if (selected)
            rc = RECT{rc.left - kLift, rc.top - kLift, rc.right + kLift, rc.bottom + 1};
        // Face, then the left and top light edges and the right shadow;
        // the bottom stays open onto the display area.
        FillRect(hdc, &rc, ctl::SysBrush(COLOR_BTNFACE));
        HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
        HGDIOBJ old = SelectObject(hdc, light);
        MoveToEx(hdc, rc.left, rc.bottom - 1, nullptr);
        // LineTo leaves out its end point but the next line starts there, so these calls join into
        // one outline with a slanted corner.
        LineTo(hdc, rc.left, rc.top + 2);
        LineTo(hdc, rc.left + 2, rc.top);
        LineTo(hdc, rc.right - 2, rc.top);
        SelectObject(hdc, shadow);
        MoveToEx(hdc, rc.right - 2, rc.top + 1, nullptr);
        LineTo(hdc, rc.right - 2, rc.bottom);
        SelectObject(hdc, dark);
        MoveToEx(hdc, rc.right - 1, rc.top + 2, nullptr);
        LineTo(hdc, rc.right - 1, rc.bottom);
        // The old pen goes back first, because GDI does not delete a pen that is still selected
        // into a device context.
        SelectObject(hdc, old);
        DeleteObject(light);
        DeleteObject(shadow);
        DeleteObject(dark);
    }
    RECT inner = rc;
    ctl::Inflate(inner, -m_padX / 2, -1);
    // The parent draws just the label area; face and edges are already there. It gets the item's
    // own LPARAM in itemData.
    if (ctl::Style(m_hWnd) & TCS_OWNERDRAWFIXED) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_TAB;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hWnd));
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (selected ? ODS_SELECTED : 0u) | (IsWindowEnabled(m_hWnd) ? 0u : ODS_DISABLED) |
                        (m_bFocus && index == m_focus ? ODS_FOCUS : 0u);
        dis.hwndItem = m_hWnd;
        dis.hDC = hdc;
        dis.rcItem = inner;
        dis.itemData = static_cast<ULONG_PTR>(item.param);
        if (HWND parent = GetParent(m_hWnd))
            SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    } else {
        RECT text = rc;
        text.left += m_padX;
        text.right -= m_padX;
        int cx = 0, cy = 0;
        const std::wstring visible = Visible(item.text);
        const int textWidth = ctl::TextWidth(m_font ? m_font : ctl::DefaultFont(), visible.c_str(), static_cast<int>(visible.size()));
        if (m_images && item.image >= 0 && ImageList_GetIconSize(m_images, &cx, &cy)) {
            // Icon and label are centred together.
            const int total = cx + (visible.empty() ? 0 : m_padX / 2 + textWidth);
            // In a tab of 100 with a 16 pixel icon, a padding of 6 and 40 pixels of text, the
            // total is 59, so the icon starts at 20 and the text at 39. If the tab is too narrow,
            // the icon starts at the padding.
            const int x = std::max(static_cast<int>(text.left), static_cast<int>(rc.left + (rc.right - rc.left - total) / 2));
            ImageList_Draw(m_images, item.image, hdc, x, rc.top + (rc.bottom - rc.top - cy) / 2 + (selected && !buttons ? -1 : 0),
                           ILD_TRANSPARENT);
            text.left = x + cx + m_padX / 2;
            // DrawTextW clips to its rectangle, so it is widened when the centred pair would not
            // fit.
            text.right = std::max(text.right, text.left + textWidth);
        }
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(IsWindowEnabled(m_hWnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        if (selected && !buttons)
            text.bottom -= 1;
        // Gets the raw text, because DrawTextW handles the ampersands itself. A nonzero cx means
        // the position was already worked out with the icon, so the text is not centred again.
        DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | (cx ? DT_LEFT : DT_CENTER));
    }
    if (m_bFocus && index == m_focus && !(ctl::Style(m_hWnd) & TCS_FOCUSNEVER)) {
        RECT focus = rc;
        ctl::Inflate(focus, -3, -3);
        DrawFocusRect(hdc, &focus);
    }
}

// Background and frame come before the tabs, because the selected tab has to cover the part of the
// frame's edge below it. Positions come from the last Relayout.
void CTabControl::Paint(HDC hdc)
{
    RECT client;
    GetClientRect(m_hWnd, &client);
    HGDIOBJ oldFont = SelectObject(hdc, m_font ? m_font : ctl::DefaultFont());
    FillRect(hdc, &client, ctl::SysBrush(COLOR_BTNFACE));
    if (!Buttons() && GetSide() != SideTop) {
        RECT b = client;
        switch (GetSide()) {
        case SideBottom: b.bottom -= m_layout.tabsBottom; break;
        case SideLeft: b.left += m_layout.tabsBottom; break;
        default: b.right -= m_layout.tabsBottom; break;
        }
        DrawEdge(hdc, &b, EDGE_RAISED, BF_RECT);
    } else if (!Buttons()) {
        // The display frame: light left and top, dark right and bottom,
        // the same edges as the tabs so that they join.
        const RECT b{client.left, m_layout.tabsBottom, client.right, client.bottom};
        HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
        HGDIOBJ old = SelectObject(hdc, light);
        MoveToEx(hdc, b.left, b.bottom - 1, nullptr);
        LineTo(hdc, b.left, b.top);
        LineTo(hdc, b.right - 1, b.top);
        SelectObject(hdc, dark);
        MoveToEx(hdc, b.right - 1, b.top, nullptr);
        LineTo(hdc, b.right - 1, b.bottom - 1);
        // Runs to one pixel left of the frame, since LineTo does not draw its end point and the
        // corner would stay open.
        LineTo(hdc, b.left - 1, b.bottom - 1);
        SelectObject(hdc, shadow);
        MoveToEx(hdc, b.right - 2, b.top + 1, nullptr);
        LineTo(hdc, b.right - 2, b.bottom - 2);
        LineTo(hdc, b.left, b.bottom - 2);
        SelectObject(hdc, old);
        DeleteObject(light);
        DeleteObject(shadow);
        DeleteObject(dark);
    }
    // Saving the state lets RestoreDC drop the clip region again once the tabs are drawn.
    const int saved = SaveDC(hdc);
    if (m_layout.arrows)
        IntersectClipRect(hdc, client.left, client.top, ArrowRect(false).left, client.bottom);
    const int n = static_cast<int>(m_items.size());
    for (int i = 0; i < n; ++i)
        if (i != m_cur)
            PaintItem(hdc, i);
    if (m_cur >= 0 && m_cur < n)
        PaintItem(hdc, m_cur); // last: it overlaps its neighbours
    RestoreDC(hdc, saved);
    SelectObject(hdc, oldFont);
}

// The parent sees the key first. The number of tabs is read after that, since its handler may
// change them.
void CTabControl::KeyDown(UINT vk)
{
    NMTCKEYDOWN kd{};
    kd.wVKey = static_cast<WORD>(vk);
    Notify(TCN_KEYDOWN, &kd.hdr);
    if (!IsWindow(m_hWnd))
        return;
    const int n = static_cast<int>(m_items.size());
    if (n == 0)
        return;
    // Starts from the focused tab, else the selected one, else the first.
    const int from = m_focus >= 0 ? m_focus : std::max(m_cur, 0);
    int to = -1;
    switch (vk) {
    case VK_LEFT:
    case VK_UP: to = from - 1; break;
    case VK_RIGHT:
    case VK_DOWN: to = from + 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_TAB:
        // Ctrl+Tab and Ctrl+Shift+Tab cycle through the tabs.
        to = (from + (ctl::KeyIsDown(VK_SHIFT) ? n - 1 : 1)) % n;
        SelectByUser(to);
        return;
    case VK_SPACE:
    case VK_RETURN:
        if (Buttons())
            SelectByUser(from);
        return;
    default: return;
    }
    if (to < 0 || to >= n)
        return;
    // Tabs follow the keyboard; buttons only move the focus until chosen.
    if (Buttons())
        SetFocusItem(to);
    else
        SelectByUser(to);
}

// Window messages come first, then the TCM_ messages. Indexes in wParam are cast to int and
// checked against the item count, so a -1 from a caller is refused rather than taken as a huge
// index.
LRESULT CTabControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        m_font = nullptr;
        Relayout();
        return 0;
    case WM_SIZE:
    case WM_STYLECHANGED:
        // Side, buttons and multiple rows are read from the style whenever needed, so a style
        // change takes no more than a new layout.
        Relayout();
        return msg == WM_SIZE ? 0 : DefWindowProcW(m_hWnd, msg, wParam, lParam);
    case WM_SETFONT:
        // The handle is kept for drawing and measuring but stays the sender's; the control does
        // not delete it.
        m_font = reinterpret_cast<HFONT>(wParam);
        Relayout();
        // Relayout has just invalidated the window; a low word of 0 means the sender wants no
        // redraw, so that is taken back.
        if (!LOWORD(lParam))
            ValidateRect(m_hWnd, nullptr);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        // Ctrl+Tab switches tabs rather than moving the focus on.
        const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
        // Claims Tab only together with Ctrl, so a plain Tab still leaves the control in a dialog.
        // lParam is null when the question is not about a particular message.
        if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && ctl::KeyIsDown(VK_CONTROL))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so erasing first would just add flicker.
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_SETFOCUS:
        m_bFocus = true;
        if (m_focus < 0)
            m_focus = m_cur;
        InvalidateRect(m_hWnd, nullptr, TRUE);
        Notify(NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_bFocus = false;
        m_pressed = -1;
        InvalidateRect(m_hWnd, nullptr, TRUE);
        Notify(NM_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
        KeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT pt{ctl::XOf(lParam), ctl::YOf(lParam)};
        // Looked up before the focus changes, because SetFocus runs the parent's notification
        // handlers, which may alter the tabs.
        const int hit = HitTest(pt, nullptr);
        if (!(ctl::Style(m_hWnd) & TCS_FOCUSNEVER) && GetFocus() != m_hWnd)
            SetFocus(m_hWnd);
        if (hit < 0 || !IsWindow(m_hWnd))
            return 0;
        // Buttons are chosen on release, so the press is remembered and the mouse captured to see
        // the release outside the window as well. Tabs switch on the press.
        if (Buttons()) {
            m_pressed = hit;
            SetCapture(m_hWnd);
            InvalidateRect(m_hWnd, nullptr, TRUE);
        } else {
            SelectByUser(hit);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        const POINT pt{ctl::XOf(lParam), ctl::YOf(lParam)};
        // Kept in a local and cleared first, because ReleaseCapture sends WM_CAPTURECHANGED, whose
        // handler also drops m_pressed.
        const int pressed = m_pressed;
        m_pressed = -1;
        if (GetCapture() == m_hWnd)
            ReleaseCapture();
        // Releasing over the same button chooses it; anywhere else calls the press off and just
        // repaints.
        if (pressed >= 0 && HitTest(pt, nullptr) == pressed)
            SelectByUser(pressed);
        else if (pressed >= 0)
            InvalidateRect(m_hWnd, nullptr, TRUE);
        Notify(NM_CLICK);
        return 0;
    }
    case WM_RBUTTONUP:
        // A nonzero answer from the parent ends it here; otherwise the default handling goes on to
        // produce WM_CONTEXTMENU.
        if (!Notify(NM_RCLICK))
            return DefWindowProcW(m_hWnd, msg, wParam, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        if (m_pressed >= 0) {
            m_pressed = -1;
            InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        return 0;

    case WM_HSCROLL:
        // The arrows moved the row.
        if (m_hArrows && reinterpret_cast<HWND>(lParam) == m_hArrows && LOWORD(wParam) == SB_THUMBPOSITION) {
            // The high word holds the new first tab. No Relayout is needed, because StripRect
            // applies m_first when the tabs are drawn or hit.
            m_first = std::clamp(static_cast<int>(static_cast<short>(HIWORD(wParam))), 0, MaxFirst());
            InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        return 0;
    case WM_NOTIFY:
        return 0; // the arrows' UDN_DELTAPOS: every step is allowed
    case WM_DESTROY:
        // The child is destroyed along with this window, so its handle is forgotten here.
        m_hArrows = nullptr;
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);

    case TCM_INSERTITEMW: return InsertItem(static_cast<int>(wParam), reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_DELETEITEM: {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return FALSE;
        m_items.erase(m_items.begin() + index);
        const int n = static_cast<int>(m_items.size());
        // Deleting the selected tab leaves no selection; later tabs move up.
        if (m_cur == index)
            m_cur = -1;
        else if (m_cur > index)
            --m_cur;
        if (m_focus == index)
            m_focus = m_cur;
        else if (m_focus > index)
            --m_focus;
        m_first = std::min(m_first, std::max(0, n - 1));
        Relayout();
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        m_items.clear();
        m_cur = m_focus = -1;
        m_first = 0;
        Relayout();
        return TRUE;
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(m_items.size());
    case TCM_GETITEMW: return GetItem(static_cast<int>(wParam), reinterpret_cast<TCITEMW*>(lParam));
    case TCM_SETITEMW: return SetItem(static_cast<int>(wParam), reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_GETCURSEL: return m_cur;
    case TCM_SETCURSEL: {
        // A program's choice: no notifications.
        const int index = static_cast<int>(wParam);
        // There is no way to clear the selection here: -1 is refused. The same value is returned
        // for a bad index and when nothing was selected before.
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return -1;
        const int old = m_cur;
        m_cur = m_focus = index;
        Relayout();
        EnsureVisible(index);
        return old;
    }
    case TCM_GETCURFOCUS: return m_focus;
    case TCM_SETCURFOCUS: {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return 0;
        // For tabs focus and selection go together, so this takes the user's path and the parent
        // may refuse it.
        if (Buttons())
            SetFocusItem(index);
        else
            SelectByUser(index);
        return 0;
    }
    // In client coordinates and with scrolling applied, so a tab scrolled out of view can have
    // negative positions. The selected tab's growth is not included.
    case TCM_GETITEMRECT: {
        const int index = static_cast<int>(wParam);
        RECT* p = reinterpret_cast<RECT*>(lParam);
        if (!p || index < 0 || index >= static_cast<int>(m_items.size()))
            return FALSE;
        *p = ItemRect(index);
        return TRUE;
    }
    case TCM_ADJUSTRECT: AdjustRect(static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam)); return 0;
    case TCM_HITTEST: {
        auto* p = reinterpret_cast<TCHITTESTINFO*>(lParam);
        return p ? HitTest(p->pt, &p->flags) : -1;
    }
    case TCM_SETIMAGELIST: {
        // The list stays the caller's: the old one is handed back, not destroyed.
        HIMAGELIST old = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        Relayout();
        return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(m_images);
    case TCM_REMOVEIMAGE: {
        const int image = static_cast<int>(wParam);
        if (m_images)
            ImageList_Remove(m_images, image);
        // Images above the removed one move down in the list, so the tabs' numbers follow: after
        // removing 2, a tab with 2 has no icon and one with 5 uses 4.
        for (Item& item : m_items) {
            if (item.image == image)
                item.image = -1;
            else if (item.image > image)
                --item.image;
        }
        Relayout();
        return 0;
    }
    case TCM_GETROWCOUNT: return m_layout.rows;
    case TCM_SETITEMSIZE: {
        // Taken before the new values are stored. The height is the one in effect, even if
        // computed; the width is 0 when none was set.
        const LRESULT old = MAKELONG(m_fixedWidth > 0 ? m_fixedWidth : 0, ItemHeight());
        m_fixedWidth = LOWORD(lParam);
        // A height of 0 goes back to the one computed from font and icon.
        m_fixedHeight = HIWORD(lParam);
        Relayout();
        return old;
    }
    case TCM_SETPADDING:
        m_padX = LOWORD(lParam);
        m_padY = HIWORD(lParam);
        Relayout();
        return 0;
    case TCM_SETMINTABWIDTH: {
        const int old = m_minWidth >= 0 ? m_minWidth : 2 * m_padX + 12;
        // A negative value, usually -1, brings back the default that depends on the padding.
        m_minWidth = static_cast<int>(lParam);
        Relayout();
        return old;
    }
    case TCM_SETITEMEXTRA:
        // Items carry one LPARAM; larger extras are not kept.
        return m_items.empty() && lParam <= static_cast<LPARAM>(sizeof(LPARAM));
    case TCM_HIGHLIGHTITEM: {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return FALSE;
        DWORD& s = m_items[static_cast<size_t>(index)].state;
        s = LOWORD(lParam) ? (s | TCIS_HIGHLIGHTED) : (s & ~TCIS_HIGHLIGHTED);
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return TRUE;
    }
    case TCM_DESELECTALL:
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!wParam || static_cast<int>(i) != m_cur)
                m_items[i].state &= ~TCIS_BUTTONPRESSED;
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case TCM_SETEXTENDEDSTYLE: {
        const DWORD old = m_exStyle;
        // A mask of 0 stands for all bits. With an old style of 1 and a new value of 2, mask 2
        // gives 3, while mask 0 replaces the style and gives 2.
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return old;
    }
    case TCM_GETEXTENDEDSTYLE: return m_exStyle;
    default: return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
}
