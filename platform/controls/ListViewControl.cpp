#include "ListViewControl.h"

#include "ControlSupport.h"
#include "HeaderControl.h"
#include "ListViewParts.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kDefaultListColumn = 128;
constexpr int kMaxText = 1024;  // what a callback text may fill, as the system's buffer

} // namespace


bool CListViewControl::Register()
{
    return ctl::RegisterControlClass(kClassName, &CListViewControl::WndProc, CS_DBLCLKS, IDC_ARROW, COLOR_WINDOW + 1);
}

LRESULT CALLBACK CListViewControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CListViewControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CListViewControl(h); },
        [](CListViewControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

CListViewControl::~CListViewControl()
{
    if (m_ownChecks)
        ImageList_Destroy(m_ownChecks);
}

void CListViewControl::Create()
{
    const DWORD style = ctl::Style(m_hWnd);
    m_view = static_cast<int>(style & LVS_TYPEMASK);
    m_model.SetOwnerData((style & LVS_OWNERDATA) != 0);
    m_model.onStateChanged = nullptr;
    m_header = CreateWindowExW(0, WC_HEADERW, nullptr,
                               WS_CHILD | HDS_HORZ | ((style & LVS_NOSORTHEADER) ? 0u : HDS_BUTTONS), 0, 0, 0, 0, m_hWnd,
                               nullptr, nullptr, nullptr);
    m_created = true;
    LayoutHeader();
}

// ---- Geometry ----

RECT CListViewControl::Client() const
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    return rc;
}

int CListViewControl::ItemHeight() const
{
    if (m_cachedItemHeight > 0)
        return m_cachedItemHeight;
    int h = ctl::MeasureFont(m_font ? m_font : ctl::DefaultFont()).height + 4;
    h = std::max(h, lvc::IconSize(m_small).cy + 1);
    h = std::max(h, lvc::IconSize(m_state).cy + 1);
    return h;
}

int CListViewControl::HeaderHeight() const
{
    if (m_cachedHeaderHeight >= 0)
        return m_cachedHeaderHeight;
    if (!m_header || m_view != LV_VIEW_DETAILS || !IsWindowVisible(m_header))
        return 0;
    RECT rc;
    GetWindowRect(m_header, &rc);
    return rc.bottom - rc.top;
}

int CListViewControl::RowsPerPage() const
{
    const RECT rc = Client();
    return std::max(1, (rc.bottom - HeaderHeight()) / ItemHeight());
}

int CListViewControl::ListRowsPerColumn() const
{
    return std::max(1, Client().bottom / ItemHeight());
}

SIZE CListViewControl::CellSize() const
{
    const auto fi = ctl::MeasureFont(m_font ? m_font : ctl::DefaultFont());
    if (m_view == LV_VIEW_ICON) {
        if (m_iconSpacing.cx > 0 && m_iconSpacing.cy > 0)
            return m_iconSpacing;
        const SIZE ic = lvc::IconSize(m_normal);
        return SIZE{std::max(75, ic.cx + 16), std::max(ic.cy, 32) + 6 + 2 * fi.height + 4};
    }
    if (m_view == LV_VIEW_TILE) {
        const SIZE ic = lvc::IconSize(m_normal);
        return SIZE{std::max(ic.cx, 32) + 4 + 24 * fi.aveChar, std::max(std::max(ic.cy, 32), 3 * fi.height) + 8};
    }
    // Small icons sit in cells as wide as a list column.
    return SIZE{m_listColumn > 0 ? m_listColumn : kDefaultListColumn, ItemHeight()};
}

int CListViewControl::CellsPerRow() const
{
    return std::max(1, static_cast<int>(Client().right / std::max<LONG>(1, CellSize().cx)));
}

POINT CListViewControl::CellOrigin(int i) const
{
    const CListViewModel::Row* r = m_model.At(i);
    if (r && r->posSet && !(ctl::Style(m_hWnd) & LVS_AUTOARRANGE))
        return r->pos;
    const SIZE cell = CellSize();
    const int n = CellsPerRow();
    if (ctl::Style(m_hWnd) & LVS_ALIGNLEFT) {
        const int perCol = std::max(1, static_cast<int>(Client().bottom / std::max<LONG>(1, cell.cy)));
        return POINT{(i / perCol) * cell.cx, (i % perCol) * cell.cy};
    }
    return POINT{(i % n) * cell.cx, (i / n) * cell.cy};
}

RECT CListViewControl::ColumnRect(int column) const
{
    // While painting, the columns are read once (the header is asked
    // through messages, a few per cell otherwise).
    if (m_columnsCached)
        return column >= 0 && column < static_cast<int>(m_columns.size()) ? m_columns[static_cast<size_t>(column)] : RECT{};
    RECT rc{};
    if (!m_header || !SendMessageW(m_header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&rc)))
        return RECT{};
    return rc;
}

void CListViewControl::CacheColumns(bool on)
{
    m_columnsCached = false;
    m_columns.clear();
    m_cachedItemHeight = 0;
    m_cachedHeaderHeight = -1;
    if (!on)
        return;
    for (int c = 0; c < m_model.ColumnCount(); ++c)
        m_columns.push_back(ColumnRect(c));
    m_columnsCached = true;
    // Font metrics and the header's window are asked for a few times per cell.
    m_cachedItemHeight = ItemHeight();
    m_cachedHeaderHeight = HeaderHeight();
}

int CListViewControl::ColumnLeft(int column) const
{
    return static_cast<int>(ColumnRect(column).left) - m_scrollX;
}

int CListViewControl::ColumnWidth(int column) const
{
    const RECT rc = ColumnRect(column);
    return rc.right - rc.left;
}

RECT CListViewControl::ItemBounds(int i) const
{
    const int h = ItemHeight();
    switch (m_view) {
    case LV_VIEW_DETAILS: {
        const int y = HeaderHeight() + (i - m_model.TopRow()) * h;
        int total = 0;
        for (int c = 0; c < m_model.ColumnCount(); ++c)
            total += ColumnWidth(c);
        return RECT{-m_scrollX, y, total - m_scrollX, y + h};
    }
    case LV_VIEW_LIST: {
        const int rows = ListRowsPerColumn();
        const int w = m_listColumn > 0 ? m_listColumn : kDefaultListColumn;
        const int x = (i / rows - m_scrollX) * w;
        const int y = (i % rows) * h;
        return RECT{x, y, x + w, y + h};
    }
    default: {
        const POINT o = CellOrigin(i);
        const SIZE cell = CellSize();
        const int x = o.x - m_scrollX, y = o.y - m_scrollY;
        return RECT{x, y, x + cell.cx, y + cell.cy};
    }
    }
}

bool CListViewControl::ItemRect(int i, int code, RECT* out) const
{
    if (!m_model.Valid(i) || !out)
        return false;
    const RECT b = ItemBounds(i);
    RECT icon = b, label = b;
    if (m_view == LV_VIEW_ICON) {
        const SIZE ic = lvc::IconSize(m_normal);
        const int iw = std::max(ic.cx, 32), ih = std::max(ic.cy, 32);
        icon = RECT{b.left + (b.right - b.left - iw) / 2, b.top + 2, 0, 0};
        icon.right = icon.left + iw;
        icon.bottom = icon.top + ih;
        label = RECT{b.left + 1, icon.bottom + lvc::kLabelGap, b.right - 1, b.bottom - 2};
    } else if (m_view == LV_VIEW_TILE) {
        const SIZE ic = lvc::IconSize(m_normal);
        const int iw = std::max(ic.cx, 32);
        icon = RECT{b.left + 2, b.top + 4, b.left + 2 + iw, b.top + 4 + std::max(ic.cy, 32)};
        label = RECT{icon.right + 4, b.top + 4, b.right - 2, b.bottom - 4};
    } else {
        int x = b.left + lvc::kPad;
        const CListViewModel::Row* r = m_model.At(i);
        if (m_view == LV_VIEW_DETAILS && r)
            x += r->indent * std::max(lvc::SmallIconCx(m_small), 16);
        if (m_state || (m_ex & LVS_EX_CHECKBOXES))
            x += std::max(lvc::SmallIconCx(m_state), 16);
        const int iw = lvc::SmallIconCx(m_small);
        icon = RECT{x, b.top, x + iw, b.bottom};
        int right = b.right;
        if (m_view == LV_VIEW_DETAILS)
            right = ColumnLeft(0) + ColumnWidth(0);
        label = RECT{icon.right + (iw ? lvc::kLabelGap : 0), b.top, std::max(icon.right, static_cast<LONG>(right)), b.bottom};
    }
    switch (code) {
    case LVIR_BOUNDS:
        *out = b;
        return true;
    case LVIR_ICON:
        *out = icon;
        return true;
    case LVIR_LABEL:
        *out = label;
        return true;
    case LVIR_SELECTBOUNDS:
        if (m_view == LV_VIEW_DETAILS && (m_ex & LVS_EX_FULLROWSELECT))
            *out = RECT{icon.left, b.top, b.right, b.bottom};
        else
            *out = RECT{std::min(icon.left, label.left), std::min(icon.top, label.top), std::max(icon.right, label.right),
                        std::max(icon.bottom, label.bottom)};
        return true;
    default:
        return false;
    }
}

bool CListViewControl::SubItemRect(int i, int sub, int code, RECT* out) const
{
    if (!out || !m_model.Valid(i) || sub < 0 || (sub > 0 && sub >= m_model.ColumnCount()))
        return false;
    if (sub == 0 && code != LVIR_BOUNDS)
        return ItemRect(i, code, out);
    RECT b = ItemBounds(i);
    if (m_view != LV_VIEW_DETAILS)
        return ItemRect(i, code, out);
    b.left = ColumnLeft(sub);
    b.right = b.left + ColumnWidth(sub);
    if (code == LVIR_ICON) {
        const int iw = (m_ex & LVS_EX_SUBITEMIMAGES) ? lvc::SmallIconCx(m_small) : 0;
        *out = RECT{b.left + lvc::kPad, b.top, b.left + lvc::kPad + iw, b.bottom};
        return true;
    }
    if (sub == 0 && code == LVIR_BOUNDS) {
        // Sub-item 0's bounds are the whole row, as the system answers.
        *out = ItemBounds(i);
        return true;
    }
    *out = b;
    return true;
}

int CListViewControl::HitTest(LVHITTESTINFO* info, bool subItems) const
{
    info->iItem = -1;
    info->iSubItem = 0;
    info->flags = LVHT_NOWHERE;
    const POINT pt = info->pt;
    const RECT client = Client();
    if (pt.y < 0) {
        info->flags = LVHT_ABOVE;
        return -1;
    }
    if (pt.y >= client.bottom) {
        info->flags = LVHT_BELOW;
        return -1;
    }
    if (pt.x < 0) {
        info->flags = LVHT_TOLEFT;
        return -1;
    }
    if (pt.x >= client.right) {
        info->flags = LVHT_TORIGHT;
        return -1;
    }
    int hit = -1;
    const int n = m_model.Count();
    if (m_view == LV_VIEW_DETAILS) {
        const int y = pt.y - HeaderHeight();
        if (y < 0)
            return -1;
        const int i = m_model.TopRow() + y / ItemHeight();
        if (i < n) {
            const RECT b = ItemBounds(i);
            if (pt.x >= b.left && pt.x < b.right)
                hit = i;
        }
    } else if (m_view == LV_VIEW_LIST) {
        const int w = m_listColumn > 0 ? m_listColumn : kDefaultListColumn;
        const int col = pt.x / w + m_scrollX;
        const int row = pt.y / ItemHeight();
        const int i = col * ListRowsPerColumn() + row;
        if (row < ListRowsPerColumn() && i < n)
            hit = i;
    } else {
        // Cells are found by arithmetic unless someone placed items.
        bool placed = false;
        for (int k = 0; k < n && !placed; ++k)
            placed = m_model.At(k) && m_model.At(k)->posSet;
        if (placed || (ctl::Style(m_hWnd) & LVS_ALIGNLEFT)) {
            for (int k = n - 1; k >= 0; --k) {
                RECT sel;
                ItemRect(k, LVIR_SELECTBOUNDS, &sel);
                if (ctl::PtIn(sel, pt)) {
                    hit = k;
                    break;
                }
            }
        } else {
            const SIZE cell = CellSize();
            const int x = pt.x + m_scrollX, y = pt.y + m_scrollY;
            const int per = CellsPerRow();
            if (x < per * cell.cx) {
                const int i = (y / cell.cy) * per + x / cell.cx;
                if (i < n)
                    hit = i;
            }
        }
    }
    if (hit < 0)
        return -1;
    RECT icon, label, bounds;
    ItemRect(hit, LVIR_ICON, &icon);
    ItemRect(hit, LVIR_LABEL, &label);
    ItemRect(hit, LVIR_BOUNDS, &bounds);
    const int stateW = (m_state || (m_ex & LVS_EX_CHECKBOXES)) ? std::max(lvc::SmallIconCx(m_state), 16) : 0;
    if (stateW && m_view != LV_VIEW_ICON && pt.x >= icon.left - stateW && pt.x < icon.left)
        info->flags = LVHT_ONITEMSTATEICON;
    else if (ctl::PtIn(icon, pt))
        info->flags = LVHT_ONITEMICON;
    else if (ctl::PtIn(label, pt) || (m_view == LV_VIEW_DETAILS && (m_ex & LVS_EX_FULLROWSELECT)))
        info->flags = LVHT_ONITEMLABEL;
    else if (m_view == LV_VIEW_DETAILS)
        info->flags = LVHT_ONITEMLABEL; // another column's cell
    else
        info->flags = ctl::PtIn(bounds, pt) ? LVHT_NOWHERE : LVHT_NOWHERE;
    if (info->flags == LVHT_NOWHERE)
        return -1;
    info->iItem = hit;
    if (subItems && m_view == LV_VIEW_DETAILS) {
        for (int c = 0; c < m_model.ColumnCount(); ++c) {
            const int l = ColumnLeft(c);
            if (pt.x >= l && pt.x < l + ColumnWidth(c)) {
                info->iSubItem = c;
                break;
            }
        }
    }
    return hit;
}

// ---- Texts and images ----

std::wstring CListViewControl::Text(int i, int sub) const
{
    const CListViewModel::Row* r = m_model.At(i);
    bool callback = m_model.OwnerData();
    if (r) {
        if (sub == 0)
            callback = r->textCallback;
        else if (static_cast<size_t>(sub - 1) < r->subCallback.size())
            callback = r->subCallback[static_cast<size_t>(sub - 1)] != 0;
    }
    if (!callback)
        return m_model.Text(i, sub);
    wchar_t buffer[kMaxText + 1] = {};
    NMLVDISPINFOW di{};
    di.item.mask = LVIF_TEXT;
    di.item.iItem = i;
    di.item.iSubItem = sub;
    di.item.pszText = buffer;
    di.item.cchTextMax = kMaxText;
    di.item.lParam = r ? r->param : 0;
    tlc::Notify(m_hWnd, LVN_GETDISPINFOW, &di.hdr);
    if (!di.item.pszText || di.item.pszText == LPSTR_TEXTCALLBACKW)
        return {};
    // The owner may point elsewhere; read no further than the buffer size.
    return std::wstring(di.item.pszText, wcsnlen(di.item.pszText, kMaxText));
}

int CListViewControl::Image(int i) const
{
    const CListViewModel::Row* r = m_model.At(i);
    if (r && r->image != I_IMAGECALLBACK)
        return r->image;
    NMLVDISPINFOW di{};
    di.item.mask = LVIF_IMAGE;
    di.item.iItem = i;
    di.item.iImage = I_IMAGENONE;
    di.item.lParam = r ? r->param : 0;
    tlc::Notify(m_hWnd, LVN_GETDISPINFOW, &di.hdr);
    return di.item.iImage;
}

// ---- State ----

bool CListViewControl::ChangeState(int i, UINT state, UINT mask)
{
    const UINT old = m_model.State(i);
    const UINT next = (old & ~mask) | (state & mask);
    if (old == next)
        return true;
    NMLISTVIEW nm{};
    nm.iItem = i;
    nm.uNewState = next;
    nm.uOldState = old;
    nm.uChanged = LVIF_STATE;
    nm.lParam = m_model.At(i) ? m_model.At(i)->param : 0;
    if (tlc::Notify(m_hWnd, LVN_ITEMCHANGING, &nm.hdr))
        return false;
    if (!IsWindow(m_hWnd) || !m_model.Valid(i))
        return false;
    const int oldFocus = m_model.Focus();
    m_model.SetState(i, state, mask);
    if (oldFocus != m_model.Focus() && oldFocus >= 0 && m_model.Valid(oldFocus))
        InvalidateItem(oldFocus);
    InvalidateItem(i);
    nm.uNewState = m_model.State(i);
    tlc::Notify(m_hWnd, LVN_ITEMCHANGED, &nm.hdr);
    return true;
}

void CListViewControl::SelectOnly(int keep)
{
    // Only the selected rows are visited: far fewer than all in long lists.
    for (int i = m_model.NextItem(-1, LVNI_SELECTED); i >= 0; i = m_model.NextItem(i, LVNI_SELECTED))
        if (i != keep)
            ChangeState(i, 0, LVIS_SELECTED);
}

void CListViewControl::SelectRange(int from, int to, bool keepOthers)
{
    if (from > to)
        std::swap(from, to);
    if (!keepOthers)
        for (int i = m_model.NextItem(-1, LVNI_SELECTED); i >= 0; i = m_model.NextItem(i, LVNI_SELECTED))
            if (i < from || i > to)
                ChangeState(i, 0, LVIS_SELECTED);
    for (int i = std::max(0, from); i <= to && i < m_model.Count(); ++i)
        ChangeState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void CListViewControl::SetFocusTo(int i, bool select, bool keepOthers, bool range)
{
    if (!m_model.Valid(i))
        return;
    const bool single = (ctl::Style(m_hWnd) & LVS_SINGLESEL) != 0;
    if (select) {
        if (range && !single && m_model.Valid(m_model.Mark()))
            SelectRange(m_model.Mark(), i, keepOthers);
        else {
            if (!keepOthers || single)
                SelectOnly(i);
            ChangeState(i, LVIS_SELECTED, LVIS_SELECTED);
            m_model.SetMark(i);
        }
    }
    ChangeState(i, LVIS_FOCUSED, LVIS_FOCUSED);
    EnsureVisible(i, false);
}

// ---- Scrolling ----

void CListViewControl::ScrollLater()
{
    tlc::PostScrollFlush(m_hWnd, m_scrollPending);
}

void CListViewControl::UpdateScroll()
{
    m_scrollPending = false;
    if (ctl::Style(m_hWnd) & LVS_NOSCROLL)
        return;
    const RECT rc = Client();
    SCROLLINFO v{sizeof(v), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    SCROLLINFO hz{sizeof(hz), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    const int n = m_model.Count();
    switch (m_view) {
    case LV_VIEW_DETAILS: {
        v.nMax = std::max(0, n - 1);
        v.nPage = static_cast<UINT>(RowsPerPage());
        v.nPos = m_model.TopRow();
        int total = 0;
        for (int c = 0; c < m_model.ColumnCount(); ++c)
            total += ColumnWidth(c);
        hz.nMax = std::max(0, total - 1);
        hz.nPage = static_cast<UINT>(std::max<LONG>(0, rc.right));
        hz.nPos = m_scrollX;
        break;
    }
    case LV_VIEW_LIST: {
        const int cols = (n + ListRowsPerColumn() - 1) / ListRowsPerColumn();
        const int w = m_listColumn > 0 ? m_listColumn : kDefaultListColumn;
        hz.nMax = std::max(0, cols - 1);
        hz.nPage = static_cast<UINT>(std::max<LONG>(1, rc.right / w));
        hz.nPos = m_scrollX;
        break;
    }
    default: {
        int bottom = 0, right = 0;
        const int per = CellsPerRow();
        const SIZE cell = CellSize();
        bottom = ((n + per - 1) / per) * cell.cy;
        right = std::min(n, per) * cell.cx;
        for (int k = 0; k < n; ++k) {
            const CListViewModel::Row* r = m_model.At(k);
            if (r && r->posSet) {
                bottom = std::max(bottom, static_cast<int>(r->pos.y + cell.cy));
                right = std::max(right, static_cast<int>(r->pos.x + cell.cx));
            }
        }
        v.nMax = std::max(0, bottom - 1);
        v.nPage = static_cast<UINT>(std::max<LONG>(0, rc.bottom));
        v.nPos = m_scrollY;
        hz.nMax = std::max(0, right - 1);
        hz.nPage = static_cast<UINT>(std::max<LONG>(0, rc.right));
        hz.nPos = m_scrollX;
        break;
    }
    }
    tlc::SetScrollIfChanged(m_hWnd, SB_VERT, v);
    tlc::SetScrollIfChanged(m_hWnd, SB_HORZ, hz);
}

void CListViewControl::ScrollBy(int dx, int dy)
{
    const int h = ItemHeight();
    switch (m_view) {
    case LV_VIEW_DETAILS: {
        // Whole rows: a part of a row rounds away from zero, so that any
        // request moves.
        const int rows = dy == 0 ? 0 : (dy > 0 ? (dy + h - 1) / h : -((-dy + h - 1) / h));
        m_model.SetTopRow(m_model.TopRow() + rows, RowsPerPage());
        int total = 0;
        for (int c = 0; c < m_model.ColumnCount(); ++c)
            total += ColumnWidth(c);
        m_scrollX = std::clamp(m_scrollX + dx, 0, std::max(0, total - static_cast<int>(Client().right)));
        LayoutHeader();
        break;
    }
    case LV_VIEW_LIST: {
        const int w = m_listColumn > 0 ? m_listColumn : kDefaultListColumn;
        const int cols = (m_model.Count() + ListRowsPerColumn() - 1) / ListRowsPerColumn();
        const int cols2 = dx == 0 ? 0 : (dx > 0 ? (dx + w - 1) / w : -((-dx + w - 1) / w));
        m_scrollX = std::clamp(m_scrollX + cols2, 0, std::max(0, cols - static_cast<int>(std::max<LONG>(1, Client().right / w))));
        break;
    }
    default: {
        SCROLLINFO v{sizeof(v), SIF_ALL, 0, 0, 0, 0, 0};
        UpdateScroll();
        GetScrollInfo(m_hWnd, SB_VERT, &v);
        SCROLLINFO hz{sizeof(hz), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(m_hWnd, SB_HORZ, &hz);
        m_scrollY = std::clamp(m_scrollY + dy, 0, std::max(0, v.nMax + 1 - static_cast<int>(v.nPage)));
        m_scrollX = std::clamp(m_scrollX + dx, 0, std::max(0, hz.nMax + 1 - static_cast<int>(hz.nPage)));
        break;
    }
    }
    ScrollLater();
    Invalidate();
}

void CListViewControl::EnsureVisible(int i, bool partialOk)
{
    if (!m_model.Valid(i))
        return;
    if (m_view == LV_VIEW_DETAILS) {
        const int page = RowsPerPage();
        const int top = m_model.TopRow();
        if (i < top)
            m_model.SetTopRow(i, page);
        else if (i >= top + page && !(partialOk && i == top + page))
            m_model.SetTopRow(i - page + 1, page);
        else
            return;
    } else if (m_view == LV_VIEW_LIST) {
        const int col = i / ListRowsPerColumn();
        const int w = m_listColumn > 0 ? m_listColumn : kDefaultListColumn;
        const int shown = std::max<LONG>(1, Client().right / w);
        if (col < m_scrollX)
            m_scrollX = col;
        else if (col >= m_scrollX + shown)
            m_scrollX = col - shown + 1;
        else
            return;
    } else {
        const RECT b = ItemBounds(i);
        const RECT c = Client();
        if (b.top >= 0 && b.bottom <= c.bottom && b.left >= 0 && b.right <= c.right)
            return;
        if (b.top < 0 || b.bottom > c.bottom)
            m_scrollY = std::max(0, static_cast<int>(m_scrollY + (b.top < 0 ? b.top : b.bottom - c.bottom)));
    }
    ScrollLater();
    Invalidate();
}

void CListViewControl::LayoutHeader()
{
    if (!m_header)
        return;
    RECT rc = Client();
    WINDOWPOS wp{};
    HDLAYOUT layout{&rc, &wp};
    SendMessageW(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    const bool show = m_view == LV_VIEW_DETAILS && !(ctl::Style(m_hWnd) & LVS_NOCOLUMNHEADER);
    // The header scrolls with the columns: it starts left of the client.
    SetWindowPos(m_header, nullptr, wp.x - m_scrollX, wp.y, wp.cx + m_scrollX, wp.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CListViewControl::InvalidateItem(int i)
{
    if (!m_redraw)
        return;
    // A report row off the page needs nothing (and no header queries).
    if (m_view == LV_VIEW_DETAILS && (i < m_model.TopRow() || i > m_model.TopRow() + RowsPerPage()))
        return;
    RECT rc = ItemBounds(i);
    if (m_view == LV_VIEW_DETAILS)
        rc.right = std::max(rc.right, Client().right);
    InvalidateRect(m_hWnd, &rc, TRUE);
}

// ---- Input ----

void CListViewControl::Click(POINT pt, UINT keys, bool dbl, bool right)
{
    if (GetFocus() != m_hWnd)
        SetFocus(m_hWnd);
    m_tip.Hide();
    LVHITTESTINFO info{};
    info.pt = pt;
    HitTest(&info, true);
    const int i = info.iItem;
    const bool ctrl = (keys & MK_CONTROL) != 0, shift = (keys & MK_SHIFT) != 0;
    if (i >= 0 && (info.flags & LVHT_ONITEMSTATEICON) && (m_ex & LVS_EX_CHECKBOXES) && !right) {
        const UINT st = m_model.State(i) & LVIS_STATEIMAGEMASK;
        ChangeState(i, st == INDEXTOSTATEIMAGEMASK(2) ? INDEXTOSTATEIMAGEMASK(1) : INDEXTOSTATEIMAGEMASK(2),
                    LVIS_STATEIMAGEMASK);
    } else if (i >= 0) {
        const bool wasOnlyFocus = (m_model.State(i) & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED);
        if (right && (m_model.State(i) & LVIS_SELECTED))
            ChangeState(i, LVIS_FOCUSED, LVIS_FOCUSED);
        else if (ctrl && !shift && !(ctl::Style(m_hWnd) & LVS_SINGLESEL)) {
            ChangeState(i, m_model.State(i) ^ LVIS_SELECTED, LVIS_SELECTED);
            m_model.SetMark(i);
            ChangeState(i, LVIS_FOCUSED, LVIS_FOCUSED);
        } else
            SetFocusTo(i, true, ctrl, shift);
        if (!right && !dbl && wasOnlyFocus && (ctl::Style(m_hWnd) & LVS_EDITLABELS) && (info.flags & LVHT_ONITEMLABEL) &&
            m_model.SelectedCount() == 1)
            SetTimer(m_hWnd, 1, GetDoubleClickTime(), nullptr); // a slow second click edits the label
        m_press = pt;
        m_pressItem = i;
        m_pressRight = right;
        m_dragSent = false;
    } else {
        if (!ctrl && !shift)
            SelectOnly(-1);
        if (!right && !dbl && IsWindow(m_hWnd) && !(ctl::Style(m_hWnd) & LVS_SINGLESEL))
            ArmMarquee(pt, ctrl);
    }
    if (!IsWindow(m_hWnd))
        return;
    NMITEMACTIVATE act{};
    act.iItem = i;
    act.iSubItem = info.iSubItem;
    act.ptAction = pt;
    act.uKeyFlags = (ctrl ? 1u : 0u) | (shift ? 2u : 0u);
    if (dbl) {
        KillTimer(m_hWnd, 1);
        tlc::Notify(m_hWnd, right ? NM_RDBLCLK : NM_DBLCLK, &act.hdr);
        if (!right && i >= 0 && IsWindow(m_hWnd)) {
            NMITEMACTIVATE a2 = act;
            tlc::Notify(m_hWnd, LVN_ITEMACTIVATE, &a2.hdr);
        }
    } else {
        tlc::Notify(m_hWnd, right ? NM_RCLICK : NM_CLICK, &act.hdr);
    }
}

void CListViewControl::Key(UINT vk)
{
    NMLVKEYDOWN kd{};
    kd.wVKey = static_cast<WORD>(vk);
    tlc::Notify(m_hWnd, LVN_KEYDOWN, &kd.hdr);
    if (!IsWindow(m_hWnd))
        return;
    const int n = m_model.Count();
    if (n == 0)
        return;
    const int cur = m_model.Focus() >= 0 ? m_model.Focus() : -1;
    const bool shift = ctl::KeyIsDown(VK_SHIFT), ctrl = ctl::KeyIsDown(VK_CONTROL);
    int next = cur;
    const int page = m_view == LV_VIEW_DETAILS ? RowsPerPage() : m_view == LV_VIEW_LIST ? ListRowsPerColumn() : CellsPerRow();
    const int across = m_view == LV_VIEW_LIST ? ListRowsPerColumn() : (m_view == LV_VIEW_DETAILS ? 0 : 1);
    const int down = m_view == LV_VIEW_DETAILS || m_view == LV_VIEW_LIST ? 1 : CellsPerRow();
    switch (vk) {
    case VK_DOWN:
        next = cur < 0 ? 0 : std::min(n - 1, cur + down);
        break;
    case VK_UP:
        next = cur < 0 ? 0 : std::max(0, cur - down);
        break;
    case VK_RIGHT:
        if (across == 0) {
            ScrollBy(16, 0);
            return;
        }
        next = cur < 0 ? 0 : std::min(n - 1, cur + across);
        break;
    case VK_LEFT:
        if (across == 0) {
            ScrollBy(-16, 0);
            return;
        }
        next = cur < 0 ? 0 : std::max(0, cur - across);
        break;
    case VK_NEXT:
        if (m_view == LV_VIEW_DETAILS) {
            // The first press goes to the page's last row, the next pages on.
            const int bottom = std::min(n - 1, m_model.TopRow() + page - 1);
            next = cur < bottom ? bottom : std::min(n - 1, cur + page - 1);
        } else
            next = cur < 0 ? 0 : std::min(n - 1, cur + page);
        break;
    case VK_PRIOR:
        if (m_view == LV_VIEW_DETAILS) {
            const int top = m_model.TopRow();
            next = cur > top ? top : std::max(0, cur - page + 1);
        } else
            next = cur < 0 ? 0 : std::max(0, cur - page);
        break;
    case VK_HOME:
        next = 0;
        break;
    case VK_END:
        next = n - 1;
        break;
    case VK_SPACE:
        if ((m_ex & LVS_EX_CHECKBOXES) && cur >= 0) {
            const UINT st = m_model.State(cur) & LVIS_STATEIMAGEMASK;
            const UINT to = st == INDEXTOSTATEIMAGEMASK(2) ? INDEXTOSTATEIMAGEMASK(1) : INDEXTOSTATEIMAGEMASK(2);
            for (int i = m_model.NextItem(-1, LVNI_SELECTED); i >= 0; i = m_model.NextItem(i, LVNI_SELECTED))
                ChangeState(i, to, LVIS_STATEIMAGEMASK);
            if (!(m_model.State(cur) & LVIS_SELECTED))
                ChangeState(cur, to, LVIS_STATEIMAGEMASK);
        } else if (cur >= 0 && ctrl) {
            ChangeState(cur, m_model.State(cur) ^ LVIS_SELECTED, LVIS_SELECTED);
        } else if (cur >= 0) {
            SetFocusTo(cur, true, false, false);
        }
        return;
    case VK_RETURN: {
        NMITEMACTIVATE act{};
        act.iItem = cur;
        NMHDR hdr{};
        tlc::Notify(m_hWnd, NM_RETURN, &hdr);
        if (cur >= 0 && IsWindow(m_hWnd))
            tlc::Notify(m_hWnd, LVN_ITEMACTIVATE, &act.hdr);
        return;
    }
    case VK_F2:
        if (cur >= 0 && (ctl::Style(m_hWnd) & LVS_EDITLABELS))
            EditLabel(cur);
        return;
    case 'A':
        if (ctrl && !(ctl::Style(m_hWnd) & LVS_SINGLESEL))
            for (int i = 0; i < n; ++i)
                ChangeState(i, LVIS_SELECTED, LVIS_SELECTED);
        return;
    default:
        return;
    }
    if (next < 0 || next >= n)
        return;
    if (ctrl && !shift) {
        ChangeState(next, LVIS_FOCUSED, LVIS_FOCUSED);
        EnsureVisible(next, false);
    } else {
        SetFocusTo(next, true, false, shift);
    }
}

bool CListViewControl::EditLabel(int i)
{
    m_editor.End(true);
    if (!m_model.Valid(i))
        return false;
    EnsureVisible(i, false);
    const std::wstring text = Text(i, 0);
    RECT rc;
    ItemRect(i, LVIR_LABEL, &rc);
    rc.bottom = std::max(rc.bottom, static_cast<LONG>(rc.top + ItemHeight()));
    const HWND self = m_hWnd;
    // The edit exists (hidden) while the owner hears the begin: it may
    // reach it through LVM_GETEDITCONTROL and subclass it.
    if (!m_editor.Begin(m_hWnd, rc, text, m_font ? m_font : ctl::DefaultFont(),
                        [this, self, i](const std::wstring& edited, bool accepted) {
                            if (!IsWindow(self))
                                return;
                            m_editItem = -1;
                            NMLVDISPINFOW end{};
                            end.item.mask = LVIF_TEXT;
                            end.item.iItem = i;
                            std::wstring copy = edited;
                            end.item.pszText = accepted ? copy.data() : nullptr;
                            end.item.cchTextMax = static_cast<int>(copy.size());
                            const LRESULT keep = tlc::Notify(self, LVN_ENDLABELEDITW, &end.hdr);
                            if (!IsWindow(self))
                                return;
                            if (accepted && keep && m_model.Valid(i)) {
                                LVITEMW set{};
                                set.mask = LVIF_TEXT;
                                set.iItem = i;
                                set.pszText = copy.data();
                                m_model.Set(set);
                            }
                            InvalidateItem(i);
                        }))
        return false;
    NMLVDISPINFOW di{};
    di.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    di.item.iItem = i;
    di.item.pszText = const_cast<LPWSTR>(text.c_str());
    di.item.lParam = m_model.At(i) ? m_model.At(i)->param : 0;
    if (tlc::Notify(m_hWnd, LVN_BEGINLABELEDITW, &di.hdr) || !IsWindow(self) || !m_model.Valid(i)) {
        if (IsWindow(self))
            m_editor.Discard(); // the owner refuses
        return false;
    }
    m_editItem = i;
    m_editor.Show();
    InvalidateItem(i);
    return true;
}

void CListViewControl::TrackLabelTip(POINT pt)
{
    if (!(m_ex & (LVS_EX_LABELTIP | LVS_EX_INFOTIP)) || m_view == LV_VIEW_TILE) {
        m_tip.Hide();
        return;
    }
    LVHITTESTINFO info{};
    info.pt = pt;
    HitTest(&info, true);
    // An info tip is for the whole item (icon or label), a label tip for a
    // clipped label.
    const bool onItem = info.iItem >= 0 && (info.flags & (LVHT_ONITEMLABEL | LVHT_ONITEMICON));
    if (!onItem || (!(m_ex & LVS_EX_INFOTIP) && !(info.flags & LVHT_ONITEMLABEL))) {
        m_tip.Hide();
        m_tipItem = -1;
        return;
    }
    // The owner is asked for an info tip once per item the mouse enters.
    if (info.iItem == m_tipItem && info.iSubItem == m_tipSub && (m_tip.Shown() || m_tipSettled))
        return;
    m_tipItem = info.iItem;
    m_tipSub = info.iSubItem;
    m_tipSettled = false;
    RECT label;
    if (!SubItemRect(info.iItem, info.iSubItem, LVIR_LABEL, &label)) {
        m_tip.Hide();
        return;
    }
    if (info.iSubItem == 0)
        ItemRect(info.iItem, LVIR_LABEL, &label);
    const std::wstring text = Text(info.iItem, info.iSubItem);
    const int w = ctl::TextWidth(m_font ? m_font : ctl::DefaultFont(), text.c_str(), static_cast<int>(text.size()));
    const bool clipped = !text.empty() && w + 2 * lvc::kPad > label.right - label.left;
    if (m_ex & LVS_EX_INFOTIP) {
        // The owner gets the whole label of a clipped one to keep or replace,
        // else an empty buffer; an empty answer shows nothing.
        std::vector<wchar_t> buffer(1024, L'\0');
        NMLVGETINFOTIPW tip{};
        tip.dwFlags = clipped ? 0u : LVGIT_UNFOLDED;
        if (clipped)
            text.copy(buffer.data(), buffer.size() - 1);
        tip.pszText = buffer.data();
        tip.cchTextMax = static_cast<int>(buffer.size());
        tip.iItem = info.iItem;
        tip.iSubItem = info.iSubItem;
        tip.lParam = m_model.Valid(info.iItem) && !m_model.OwnerData() ? m_model.At(info.iItem)->param : 0;
        const HWND self = m_hWnd;
        tlc::Notify(m_hWnd, LVN_GETINFOTIPW, &tip.hdr);
        if (!IsWindow(self))
            return;
        buffer.back() = L'\0';
        const std::wstring answer(buffer.data());
        if (!answer.empty()) {
            m_tip.Show(m_hWnd, label, answer, m_font ? m_font : ctl::DefaultFont());
            return;
        }
    }
    if (!clipped || !(m_ex & LVS_EX_LABELTIP) || !(info.flags & LVHT_ONITEMLABEL)) {
        m_tip.Hide();
        m_tipSettled = (m_ex & LVS_EX_INFOTIP) != 0;
        return;
    }
    m_tip.Show(m_hWnd, label, text, m_font ? m_font : ctl::DefaultFont());
}

void CListViewControl::ArmMarquee(POINT pt, bool ctrl)
{
    m_marqueeArmed = true;
    m_marquee = false;
    m_marqueeFrom = pt;
    m_marqueeRect = RECT{pt.x, pt.y, pt.x, pt.y};
    m_marqueeKeep.clear();
    if (ctrl) {
        m_marqueeKeep.resize(static_cast<size_t>(m_model.Count()), 0);
        for (int i = 0; i < m_model.Count(); ++i)
            m_marqueeKeep[static_cast<size_t>(i)] = (m_model.State(i) & LVIS_SELECTED) ? 1 : 0;
    }
    SetCapture(m_hWnd);
}

void CListViewControl::UpdateMarquee(POINT pt)
{
    RECT old = m_marqueeRect;
    m_marqueeRect = RECT{std::min(pt.x, m_marqueeFrom.x), std::min(pt.y, m_marqueeFrom.y),
                         std::max(pt.x, m_marqueeFrom.x) + 1, std::max(pt.y, m_marqueeFrom.y) + 1};
    ctl::Inflate(old, 1, 1);
    InvalidateRect(m_hWnd, &old, TRUE);
    RECT now = m_marqueeRect;
    ctl::Inflate(now, 1, 1);
    InvalidateRect(m_hWnd, &now, TRUE);
    // Report rows off the page cannot meet a rectangle in the client area.
    int first = 0, last = m_model.Count() - 1;
    if (m_view == LV_VIEW_DETAILS) {
        first = std::max(0, m_model.TopRow());
        last = std::min(last, m_model.TopRow() + RowsPerPage());
    }
    for (int i = first; i <= last && IsWindow(m_hWnd) && i < m_model.Count(); ++i) {
        RECT bounds;
        if (!ItemRect(i, LVIR_SELECTBOUNDS, &bounds))
            continue;
        bool want = bounds.left < m_marqueeRect.right && m_marqueeRect.left < bounds.right &&
                    bounds.top < m_marqueeRect.bottom && m_marqueeRect.top < bounds.bottom;
        if (static_cast<size_t>(i) < m_marqueeKeep.size() && m_marqueeKeep[static_cast<size_t>(i)])
            want = !want;
        if (((m_model.State(i) & LVIS_SELECTED) != 0) != want)
            ChangeState(i, want ? LVIS_SELECTED : 0u, LVIS_SELECTED);
    }
}

void CListViewControl::EndMarquee()
{
    if (!m_marqueeArmed)
        return;
    const bool drawn = m_marquee;
    m_marqueeArmed = m_marquee = false;
    m_marqueeKeep.clear();
    if (drawn) {
        RECT r = m_marqueeRect;
        ctl::Inflate(r, 1, 1);
        InvalidateRect(m_hWnd, &r, TRUE);
    }
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
}

void CListViewControl::EnsureCheckImages()
{
    if (!(m_ex & LVS_EX_CHECKBOXES) || m_state)
        return;
    if (!m_ownChecks)
        m_ownChecks = tlc::MakeCheckBoxImages(16, 16, tlc::CheckImages::List);
    m_state = m_ownChecks;
}

void CListViewControl::SetExtendedStyle(DWORD mask, DWORD style)
{
    const DWORD old = m_ex;
    if (mask == 0)
        mask = 0xFFFFFFFFu;
    m_ex = (m_ex & ~mask) | (style & mask);
    if ((m_ex & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES)) {
        EnsureCheckImages();
        // Every item starts unchecked.
        for (int i = 0; i < m_model.Count(); ++i)
            if (!(m_model.State(i) & LVIS_STATEIMAGEMASK))
                m_model.SetState(i, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
    } else if (!(m_ex & LVS_EX_CHECKBOXES) && (old & LVS_EX_CHECKBOXES) && m_state == m_ownChecks) {
        m_state = nullptr;
    }
    if (m_header) {
        LONG_PTR hs = GetWindowLongPtrW(m_header, GWL_STYLE);
        hs = (m_ex & LVS_EX_HEADERDRAGDROP) ? (hs | HDS_DRAGDROP) : (hs & ~static_cast<LONG_PTR>(HDS_DRAGDROP));
        SetWindowLongPtrW(m_header, GWL_STYLE, hs);
    }
    if (!(m_ex & LVS_EX_LABELTIP))
        m_tip.Hide();
    Invalidate();
}

// ---- Messages ----

LRESULT CListViewControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (tlc::FlushScroll(msg, m_scrollPending, [this] { UpdateScroll(); }))
        return 0;
    switch (msg) {
    case WM_CREATE:
        Create();
        break;
    case LVM_GETITEMCOUNT:
        return m_model.Count();
    case LVM_SETITEMCOUNT:
        if (!m_model.SetCount(static_cast<int>(wParam)))
            return FALSE;
        if (!(lParam & LVSICF_NOINVALIDATEALL))
            Invalidate();
        ScrollLater();
        return TRUE;
    case LVM_INSERTITEMW: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!item || item->iSubItem != 0)
            return -1;
        const DWORD style = ctl::Style(m_hWnd);
        const int dir = (style & LVS_SORTASCENDING) ? 1 : (style & LVS_SORTDESCENDING) ? -1 : 0;
        const int at = m_model.Insert(*item, dir);
        if (at < 0)
            return -1;
        if (m_ex & LVS_EX_CHECKBOXES && !(m_model.State(at) & LVIS_STATEIMAGEMASK))
            m_model.SetState(at, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
        NMLISTVIEW nm{};
        nm.iItem = at;
        nm.lParam = m_model.At(at)->param;
        tlc::Notify(m_hWnd, LVN_INSERTITEM, &nm.hdr);
        if (m_redraw) {
            // Rows below the new one move: repaint from it down.
            RECT rc = ItemBounds(at);
            RECT client = Client();
            if (m_view == LV_VIEW_DETAILS) {
                rc.left = 0;
                rc.right = client.right;
                rc.bottom = client.bottom;
                if (rc.top < client.bottom)
                    InvalidateRect(m_hWnd, &rc, TRUE);
            } else
                Invalidate();
            ScrollLater();
        }
        return at;
    }
    case LVM_DELETEITEM: {
        const int i = static_cast<int>(wParam);
        if (!m_model.Valid(i))
            return FALSE;
        NMLISTVIEW nm{};
        nm.iItem = i;
        nm.lParam = m_model.At(i) ? m_model.At(i)->param : 0;
        tlc::Notify(m_hWnd, LVN_DELETEITEM, &nm.hdr);
        if (!IsWindow(m_hWnd) || !m_model.Valid(i))
            return FALSE;
        if (m_editItem == i)
            m_editor.End(false);
        m_model.Delete(i);
        m_model.SetTopRow(m_model.TopRow(), RowsPerPage());
        Invalidate();
        ScrollLater();
        return TRUE;
    }
    case LVM_DELETEALLITEMS: {
        m_editor.End(false);
        NMLISTVIEW nm{};
        nm.iItem = -1;
        const bool quiet = tlc::Notify(m_hWnd, LVN_DELETEALLITEMS, &nm.hdr) != 0;
        if (!quiet && !m_model.OwnerData())
            for (int i = 0; i < m_model.Count(); ++i) {
                NMLISTVIEW one{};
                one.iItem = i;
                one.lParam = m_model.At(i)->param;
                tlc::Notify(m_hWnd, LVN_DELETEITEM, &one.hdr);
            }
        m_model.DeleteAll();
        m_scrollX = m_scrollY = 0;
        Invalidate();
        ScrollLater();
        LayoutHeader();
        return TRUE;
    }
    case LVM_GETITEMW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (!item || !m_model.Valid(item->iItem))
            return FALSE;
        const CListViewModel::Row* r = m_model.At(item->iItem);
        if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
            const bool cb = r && (item->iSubItem == 0 ? r->textCallback
                                                      : static_cast<size_t>(item->iSubItem - 1) < r->subCallback.size() &&
                                                            r->subCallback[static_cast<size_t>(item->iSubItem - 1)]);
            if (cb || m_model.OwnerData())
                item->pszText = LPSTR_TEXTCALLBACKW;
            else {
                const std::wstring t = m_model.Text(item->iItem, item->iSubItem);
                const size_t n = std::min(t.size(), static_cast<size_t>(item->cchTextMax - 1));
                std::memcpy(item->pszText, t.data(), n * sizeof(wchar_t));
                item->pszText[n] = 0;
            }
        }
        if (item->mask & LVIF_IMAGE)
            item->iImage = r ? r->image : I_IMAGECALLBACK;
        if (item->mask & LVIF_PARAM)
            item->lParam = r ? r->param : 0;
        if (item->mask & LVIF_STATE)
            item->state = m_model.State(item->iItem) & item->stateMask;
        if (item->mask & LVIF_INDENT)
            item->iIndent = r ? r->indent : 0;
        return TRUE;
    }
    case LVM_SETITEMW: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!item || !m_model.Valid(item->iItem))
            return FALSE;
        LVITEMW copy = *item;
        copy.mask &= ~static_cast<UINT>(LVIF_STATE);
        if (!m_model.Set(copy))
            return FALSE;
        if ((item->mask & LVIF_STATE) && item->iSubItem == 0)
            ChangeState(item->iItem, item->state, item->stateMask);
        InvalidateItem(item->iItem);
        return TRUE;
    }
    case LVM_SETITEMTEXTW: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!item)
            return FALSE;
        LVITEMW copy = *item;
        copy.iItem = static_cast<int>(wParam);
        copy.mask = LVIF_TEXT;
        if (!m_model.Set(copy))
            return FALSE;
        InvalidateItem(copy.iItem);
        return TRUE;
    }
    case LVM_GETITEMTEXTW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        const int i = static_cast<int>(wParam);
        if (!item || !item->pszText || item->cchTextMax <= 0 || !m_model.Valid(i))
            return 0;
        const std::wstring t = Text(i, item->iSubItem);
        const size_t n = std::min(t.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::memcpy(item->pszText, t.data(), n * sizeof(wchar_t));
        item->pszText[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!item)
            return FALSE;
        const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (i == -1) {
            for (int k = 0; k < m_model.Count(); ++k) {
                // Only rows that change are visited with notifications.
                const UINT old = m_model.State(k);
                UINT mask = item->stateMask;
                if ((item->state & mask & LVIS_FOCUSED))
                    mask &= ~static_cast<UINT>(LVIS_FOCUSED);
                if (((old & ~mask) | (item->state & mask)) != old)
                    ChangeState(k, item->state, mask);
            }
            return TRUE;
        }
        if (!m_model.Valid(i))
            return FALSE;
        return ChangeState(i, item->state, item->stateMask);
    }
    case LVM_GETITEMSTATE:
        return m_model.State(static_cast<int>(wParam)) & static_cast<UINT>(lParam);
    case LVM_GETNEXTITEM:
        return m_model.NextItem(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT:
        return m_model.SelectedCount();
    case LVM_GETSELECTIONMARK:
        return m_model.Mark();
    case LVM_SETSELECTIONMARK: {
        const int old = m_model.Mark();
        m_model.SetMark(static_cast<int>(lParam));
        return old;
    }
    case LVM_GETHOTITEM:
        return m_model.Hot();
    case LVM_SETHOTITEM: {
        const int old = m_model.Hot();
        m_model.SetHot(static_cast<int>(static_cast<INT_PTR>(wParam)));
        return old;
    }
    case LVM_INSERTCOLUMNW: {
        const auto* col = reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (!col)
            return -1;
        const int at = m_model.InsertColumn(static_cast<int>(wParam), *col);
        if (at < 0)
            return -1;
        const CListViewModel::Column& c = *m_model.ColumnAt(at);
        HDITEMW hi{};
        hi.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM;
        hi.cxy = c.cx;
        hi.pszText = const_cast<LPWSTR>(c.text.c_str());
        hi.fmt = (c.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
        hi.lParam = c.subItem;
        if (col->mask & LVCF_IMAGE) {
            hi.mask |= HDI_IMAGE;
            hi.iImage = c.image;
            hi.fmt |= HDF_IMAGE;
        }
        if (col->mask & LVCF_ORDER) {
            hi.mask |= HDI_ORDER;
            hi.iOrder = col->iOrder;
        }
        SendMessageW(m_header, HDM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&hi));
        Invalidate();
        ScrollLater();
        return at;
    }
    case LVM_DELETECOLUMN: {
        const int i = static_cast<int>(wParam);
        if (!m_model.DeleteColumn(i))
            return FALSE;
        SendMessageW(m_header, HDM_DELETEITEM, static_cast<WPARAM>(i), 0);
        Invalidate();
        ScrollLater();
        return TRUE;
    }
    case LVM_GETCOLUMNW: {
        auto* col = reinterpret_cast<LVCOLUMNW*>(lParam);
        const CListViewModel::Column* c = m_model.ColumnAt(static_cast<int>(wParam));
        if (!col || !c)
            return FALSE;
        if (col->mask & LVCF_FMT)
            col->fmt = c->fmt;
        if (col->mask & LVCF_WIDTH)
            col->cx = ColumnWidth(static_cast<int>(wParam));
        if ((col->mask & LVCF_TEXT) && col->pszText && col->cchTextMax > 0) {
            const size_t n = std::min(c->text.size(), static_cast<size_t>(col->cchTextMax - 1));
            std::memcpy(col->pszText, c->text.data(), n * sizeof(wchar_t));
            col->pszText[n] = 0;
        }
        if (col->mask & LVCF_SUBITEM)
            col->iSubItem = c->subItem;
        if (col->mask & LVCF_IMAGE)
            col->iImage = c->image;
        if (col->mask & LVCF_ORDER) {
            HDITEMW hi{};
            hi.mask = HDI_ORDER;
            SendMessageW(m_header, HDM_GETITEMW, wParam, reinterpret_cast<LPARAM>(&hi));
            col->iOrder = hi.iOrder;
        }
        if (col->mask & LVCF_MINWIDTH)
            col->cxMin = c->cxMin;
        return TRUE;
    }
    case LVM_SETCOLUMNW: {
        const auto* col = reinterpret_cast<const LVCOLUMNW*>(lParam);
        const int i = static_cast<int>(wParam);
        if (!col || !m_model.SetColumn(i, *col))
            return FALSE;
        const CListViewModel::Column& c = *m_model.ColumnAt(i);
        HDITEMW hi{};
        if (col->mask & LVCF_WIDTH) {
            hi.mask |= HDI_WIDTH;
            hi.cxy = c.cx;
        }
        if (col->mask & LVCF_TEXT) {
            hi.mask |= HDI_TEXT;
            hi.pszText = const_cast<LPWSTR>(c.text.c_str());
        }
        if (col->mask & (LVCF_FMT | LVCF_IMAGE)) {
            HDITEMW cur{};
            cur.mask = HDI_FORMAT;
            SendMessageW(m_header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&cur));
            hi.mask |= HDI_FORMAT;
            hi.fmt = (cur.fmt & ~HDF_JUSTIFYMASK) | (c.fmt & LVCFMT_JUSTIFYMASK);
            if (col->mask & LVCF_IMAGE) {
                hi.mask |= HDI_IMAGE;
                hi.iImage = c.image;
                hi.fmt |= HDF_IMAGE;
            }
        }
        if (col->mask & LVCF_ORDER) {
            hi.mask |= HDI_ORDER;
            hi.iOrder = col->iOrder;
        }
        if (hi.mask)
            SendMessageW(m_header, HDM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hi));
        Invalidate();
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        if (m_view == LV_VIEW_LIST)
            return m_listColumn > 0 ? m_listColumn : kDefaultListColumn;
        return m_model.ColumnAt(static_cast<int>(wParam)) ? ColumnWidth(static_cast<int>(wParam)) : 0;
    case LVM_SETCOLUMNWIDTH: {
        int cx = static_cast<short>(LOWORD(lParam));
        if (m_view == LV_VIEW_LIST) {
            m_listColumn = std::max(1, cx);
            Invalidate();
            ScrollLater();
            return TRUE;
        }
        const int i = static_cast<int>(wParam);
        const CListViewModel::Column* c = m_model.ColumnAt(i);
        if (!c)
            return FALSE;
        HFONT font = m_font ? m_font : ctl::DefaultFont();
        if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
            int w = 0;
            const int n = std::min(m_model.Count(), 100000);
            for (int k = 0; k < n; ++k) {
                const std::wstring t = Text(k, c->subItem);
                w = std::max(w, ctl::TextWidth(font, t.c_str(), static_cast<int>(t.size())));
            }
            w += 2 * lvc::kPad + 4;
            if (c->subItem == 0) {
                RECT icon{}, b{};
                if (m_model.Count() > 0) {
                    ItemRect(0, LVIR_ICON, &icon);
                    ItemRect(0, LVIR_BOUNDS, &b);
                    w += icon.right + lvc::kLabelGap - b.left;
                }
            }
            if (cx == LVSCW_AUTOSIZE_USEHEADER) {
                w = std::max(w, ctl::TextWidth(font, c->text.c_str(), static_cast<int>(c->text.size())) + 12);
                if (i == m_model.ColumnCount() - 1) {
                    // The last column fills what the client leaves.
                    const int left = ColumnLeft(i) + m_scrollX;
                    w = std::max(w, static_cast<int>(Client().right) - left);
                }
            }
            cx = w;
        }
        HDITEMW hi{};
        hi.mask = HDI_WIDTH;
        hi.cxy = std::max(0, cx);
        m_model.ColumnAt(i)->cx = hi.cxy;
        SendMessageW(m_header, HDM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hi));
        Invalidate();
        ScrollLater();
        return TRUE;
    }
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(m_header);
    case LVM_SETCOLUMNORDERARRAY: {
        const BOOL ok = static_cast<BOOL>(SendMessageW(m_header, HDM_SETORDERARRAY, wParam, lParam));
        Invalidate();
        return ok;
    }
    case LVM_GETCOLUMNORDERARRAY:
        return SendMessageW(m_header, HDM_GETORDERARRAY, wParam, lParam);
    case LVM_SETIMAGELIST: {
        HIMAGELIST il = reinterpret_cast<HIMAGELIST>(lParam);
        HIMAGELIST old = nullptr;
        if (wParam == LVSIL_NORMAL) {
            old = m_normal;
            m_normal = il;
        } else if (wParam == LVSIL_SMALL) {
            old = m_small;
            m_small = il;
            SendMessageW(m_header, HDM_SETIMAGELIST, 0, lParam);
        } else if (wParam == LVSIL_STATE) {
            old = m_state;
            m_state = il;
        } else
            return 0;
        Invalidate();
        ScrollLater();
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == LVSIL_NORMAL ? m_normal : wParam == LVSIL_SMALL ? m_small
                                                                  : wParam == LVSIL_STATE ? m_state : nullptr);
    case LVM_SETBKCOLOR:
        m_bk = static_cast<COLORREF>(lParam);
        Invalidate();
        return TRUE;
    case LVM_GETBKCOLOR:
        return tlc::ColorOrSystem(m_bk, COLOR_WINDOW);
    case LVM_SETTEXTCOLOR:
        m_text = static_cast<COLORREF>(lParam);
        Invalidate();
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return tlc::ColorOrSystem(m_text, COLOR_WINDOWTEXT);
    case LVM_SETTEXTBKCOLOR:
        m_textBk = static_cast<COLORREF>(lParam);
        Invalidate();
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return tlc::ColorOrSystem(m_textBk, COLOR_WINDOW);
    case LVM_SETCALLBACKMASK:
        m_callbackMask = static_cast<UINT>(wParam);
        return TRUE;
    case LVM_GETCALLBACKMASK:
        return m_callbackMask;
    case LVM_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!rc)
            return FALSE;
        return ItemRect(static_cast<int>(wParam), rc->left, rc);
    }
    case LVM_GETSUBITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!rc)
            return FALSE;
        return SubItemRect(static_cast<int>(wParam), rc->top, rc->left, rc);
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        return HitTest(info, msg == LVM_SUBITEMHITTEST);
    }
    case LVM_GETITEMPOSITION: {
        auto* pt = reinterpret_cast<POINT*>(lParam);
        RECT rc;
        if (!pt || !ItemRect(static_cast<int>(wParam), LVIR_BOUNDS, &rc))
            return FALSE;
        *pt = POINT{rc.left, rc.top};
        return TRUE;
    }
    case LVM_SETITEMPOSITION:
    case LVM_SETITEMPOSITION32: {
        CListViewModel::Row* r = m_model.At(static_cast<int>(wParam));
        if (!r)
            return FALSE;
        POINT pt = msg == LVM_SETITEMPOSITION ? POINT{ctl::XOf(lParam), ctl::YOf(lParam)}
                                              : (lParam ? *reinterpret_cast<const POINT*>(lParam) : POINT{0, 0});
        r->pos = POINT{pt.x + m_scrollX, pt.y + m_scrollY};
        r->posSet = true;
        Invalidate();
        ScrollLater();
        return TRUE;
    }
    case LVM_ARRANGE:
        for (int i = 0; i < m_model.Count(); ++i)
            if (CListViewModel::Row* r = m_model.At(i))
                r->posSet = false;
        m_scrollY = 0;
        Invalidate();
        ScrollLater();
        return TRUE;
    case LVM_SETICONSPACING: {
        const SIZE old = CellSize();
        const int cx = static_cast<short>(LOWORD(lParam)), cy = static_cast<short>(HIWORD(lParam));
        m_iconSpacing = (cx <= 0 || cy <= 0) ? SIZE{0, 0} : SIZE{cx, cy};
        Invalidate();
        return MAKELONG(old.cx, old.cy);
    }
    case LVM_GETITEMSPACING: {
        const SIZE cell = wParam ? SIZE{CellSize().cx, ItemHeight()} : CellSize();
        return MAKELONG(cell.cx, cell.cy);
    }
    case LVM_GETVIEWRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!rc)
            return FALSE;
        *rc = RECT{0, 0, 0, 0};
        for (int i = 0; i < m_model.Count() && i < 100000; ++i) {
            const RECT b = ItemBounds(i);
            if (i == 0)
                *rc = b;
            else
                *rc = RECT{std::min(rc->left, b.left), std::min(rc->top, b.top), std::max(rc->right, b.right),
                           std::max(rc->bottom, b.bottom)};
        }
        return TRUE;
    }
    case LVM_GETORIGIN: {
        auto* pt = reinterpret_cast<POINT*>(lParam);
        if (!pt)
            return FALSE;
        *pt = (m_view == LV_VIEW_ICON || m_view == LV_VIEW_SMALLICON || m_view == LV_VIEW_TILE) ? POINT{m_scrollX, m_scrollY}
                                                                                                  : POINT{0, 0};
        return m_view != LV_VIEW_DETAILS && m_view != LV_VIEW_LIST;
    }
    case LVM_GETTOPINDEX:
        if (m_view == LV_VIEW_DETAILS)
            return m_model.TopRow();
        if (m_view == LV_VIEW_LIST)
            return m_scrollX * ListRowsPerColumn();
        return 0;
    case LVM_GETCOUNTPERPAGE:
        if (m_view == LV_VIEW_DETAILS)
            return RowsPerPage();
        if (m_view == LV_VIEW_LIST)
            return ListRowsPerColumn() * std::max(1, static_cast<int>(Client().right / (m_listColumn > 0 ? m_listColumn : kDefaultListColumn)));
        return m_model.Count();
    case LVM_ENSUREVISIBLE:
        EnsureVisible(static_cast<int>(wParam), lParam != 0);
        return m_model.Valid(static_cast<int>(wParam));
    case LVM_ISITEMVISIBLE: {
        const int i = static_cast<int>(wParam);
        if (!m_model.Valid(i))
            return FALSE;
        RECT b = ItemBounds(i);
        const RECT c = Client();
        return b.bottom > HeaderHeight() && b.top < c.bottom && b.right > 0 && b.left < c.right;
    }
    case LVM_SCROLL: {
        NMLVSCROLL s{};
        s.dx = static_cast<int>(wParam);
        s.dy = static_cast<int>(lParam);
        tlc::Notify(m_hWnd, LVN_BEGINSCROLL, &s.hdr);
        ScrollBy(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
        if (IsWindow(m_hWnd))
            tlc::Notify(m_hWnd, LVN_ENDSCROLL, &s.hdr);
        return TRUE;
    }
    case LVM_REDRAWITEMS:
        for (int i = std::max(0, static_cast<int>(wParam)); i <= static_cast<int>(lParam) && i < m_model.Count(); ++i)
            InvalidateItem(i);
        return TRUE;
    case LVM_UPDATE:
        InvalidateItem(static_cast<int>(wParam));
        return TRUE;
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX: {
        m_editor.End(false);
        const BOOL ok = m_model.Sort(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), msg == LVM_SORTITEMSEX);
        Invalidate();
        return ok;
    }
    case LVM_FINDITEMW: {
        const auto* info = reinterpret_cast<const LVFINDINFOW*>(lParam);
        if (!info)
            return -1;
        if (m_model.OwnerData()) {
            NMLVFINDITEMW f{};
            f.iStart = static_cast<int>(static_cast<INT_PTR>(wParam)) + 1;
            f.lvfi = *info;
            return tlc::Notify(m_hWnd, LVN_ODFINDITEMW, &f.hdr);
        }
        return m_model.Find(static_cast<int>(static_cast<INT_PTR>(wParam)), *info);
    }
    case LVM_GETSTRINGWIDTHW: {
        const auto* s = reinterpret_cast<const wchar_t*>(lParam);
        if (!s)
            return 0;
        return ctl::TextWidth(m_font ? m_font : ctl::DefaultFont(), s, static_cast<int>(wcsnlen(s, 1 << 20)));
    }
    case LVM_EDITLABELW:
        if (static_cast<int>(static_cast<INT_PTR>(wParam)) < 0) {
            m_editor.End(false);
            return 0;
        }
        EditLabel(static_cast<int>(wParam));
        return reinterpret_cast<LRESULT>(m_editor.Window());
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(m_editor.Window());
    case LVM_CANCELEDITLABEL:
        m_editor.End(false);
        return 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = m_ex;
        SetExtendedStyle(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return m_ex;
    case LVM_SETVIEW: {
        const int v = static_cast<int>(wParam);
        if (v < LV_VIEW_ICON || v > LV_VIEW_TILE)
            return -1;
        m_view = v;
        if (v != LV_VIEW_TILE) {
            const LONG_PTR st = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
            if ((static_cast<DWORD>(st) & LVS_TYPEMASK) != static_cast<DWORD>(v))
                SetWindowLongPtrW(m_hWnd, GWL_STYLE, (st & ~static_cast<LONG_PTR>(LVS_TYPEMASK)) | v);
        }
        m_view = v;
        m_scrollX = m_scrollY = 0;
        LayoutHeader();
        Invalidate();
        ScrollLater();
        return 1;
    }
    case LVM_GETVIEW:
        return m_view;
    case LVM_SETSELECTEDCOLUMN:
        m_selectedColumn = static_cast<int>(wParam);
        Invalidate();
        return 0;
    case LVM_GETSELECTEDCOLUMN:
        return m_selectedColumn;
    case LVM_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(m_tip.Window(m_hWnd));
    case LVM_SETTOOLTIPS:
        return 0;
    case LVM_APPROXIMATEVIEWRECT: {
        const int n = static_cast<int>(static_cast<INT_PTR>(wParam)) < 0 ? m_model.Count() : static_cast<int>(wParam);
        if (m_view == LV_VIEW_DETAILS) {
            int total = 0;
            for (int c = 0; c < m_model.ColumnCount(); ++c)
                total += ColumnWidth(c);
            return MAKELONG(total, HeaderHeight() + n * ItemHeight());
        }
        const SIZE cell = CellSize();
        return MAKELONG(std::min(n, CellsPerRow()) * cell.cx, ((n + CellsPerRow() - 1) / CellsPerRow()) * cell.cy);
    }
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (!hdr || hdr->hwndFrom != m_header || !m_header)
            break;
        if (hdr->code == HDN_ITEMCLICKW) {
            const auto* nh = reinterpret_cast<const NMHEADERW*>(lParam);
            NMLISTVIEW nm{};
            nm.iItem = -1;
            nm.iSubItem = nh->iItem;
            tlc::Notify(m_hWnd, LVN_COLUMNCLICK, &nm.hdr);
            return 0;
        }
        if (hdr->code == HDN_ITEMCHANGEDW || hdr->code == HDN_ENDTRACKW || hdr->code == HDN_TRACKW || hdr->code == HDN_ENDDRAG) {
            const auto* nh = reinterpret_cast<const NMHEADERW*>(lParam);
            if (hdr->code == HDN_ITEMCHANGEDW && m_model.ColumnAt(nh->iItem) && nh->pitem && (nh->pitem->mask & HDI_WIDTH))
                m_model.ColumnAt(nh->iItem)->cx = nh->pitem->cxy;
            Invalidate();
            if (hdr->code == HDN_ITEMCHANGEDW)
                ScrollLater();
        }
        // The owner hears the header as well (and may refuse a change).
        HWND parent = GetParent(m_hWnd);
        return parent ? SendMessageW(parent, WM_NOTIFY, wParam, lParam) : 0;
    }
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (m_header)
            SendMessageW(m_header, WM_SETFONT, wParam, lParam);
        LayoutHeader();
        ScrollLater();
        if (LOWORD(lParam))
            Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETREDRAW:
        m_redraw = wParam != 0;
        if (m_redraw) {
            ScrollLater();
            Invalidate();
        }
        break;
    case WM_SIZE:
        LayoutHeader();
        m_model.SetTopRow(m_model.TopRow(), RowsPerPage());
        ScrollLater();
        Invalidate();
        return 0;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
            const auto* ss = reinterpret_cast<const STYLESTRUCT*>(lParam);
            if (ss && m_view != LV_VIEW_TILE && (ss->styleNew & LVS_TYPEMASK) != static_cast<DWORD>(m_view)) {
                m_view = static_cast<int>(ss->styleNew & LVS_TYPEMASK);
                m_scrollX = m_scrollY = 0;
            }
            m_model.SetOwnerData(ss && (ss->styleNew & LVS_OWNERDATA));
            LayoutHeader();
            ScrollLater();
            Invalidate();
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        tlc::PaintMessage(m_hWnd, msg, wParam, m_buffer, (m_ex & LVS_EX_DOUBLEBUFFER) != 0, [this](HDC dc) { Paint(dc); });
        return 0;
    case WM_SETFOCUS: {
        m_focus = true;
        NMHDR hdr{};
        tlc::Notify(m_hWnd, NM_SETFOCUS, &hdr);
        Invalidate();
        return 0;
    }
    case WM_KILLFOCUS: {
        m_focus = false;
        NMHDR hdr{};
        tlc::Notify(m_hWnd, NM_KILLFOCUS, &hdr);
        Invalidate();
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        Key(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR: {
        const wchar_t c = static_cast<wchar_t>(wParam);
        if (c < L' ' || m_model.Count() == 0 || ctl::KeyIsDown(VK_CONTROL))
            return 0;
        bool fromNext = false;
        const std::wstring prefix = m_typeAhead.Add(c, &fromNext);
        LVFINDINFOW f{};
        f.flags = LVFI_PARTIAL | LVFI_WRAP;
        f.psz = prefix.c_str();
        const int focus = m_model.Focus();
        const int start = fromNext ? focus : focus - 1;
        int found;
        if (m_model.OwnerData()) {
            NMLVFINDITEMW fi{};
            fi.iStart = start + 1;
            fi.lvfi = f;
            found = static_cast<int>(tlc::Notify(m_hWnd, LVN_ODFINDITEMW, &fi.hdr));
        } else {
            found = m_model.Find(start, f);
        }
        if (m_model.Valid(found))
            SetFocusTo(found, true, false, false);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        Click(POINT{ctl::XOf(lParam), ctl::YOf(lParam)}, static_cast<UINT>(wParam),
              msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK, msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK);
        return 0;
    case WM_LBUTTONUP:
        m_pressItem = -1;
        EndMarquee();
        return 0;
    case WM_RBUTTONUP:
        m_pressItem = -1;
        break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hWnd)
            EndMarquee();
        break;
    case WM_MOUSEMOVE: {
        const POINT pt{ctl::XOf(lParam), ctl::YOf(lParam)};
        const bool pastDrag = std::abs(pt.x - m_press.x) > GetSystemMetrics(SM_CXDRAG) ||
                              std::abs(pt.y - m_press.y) > GetSystemMetrics(SM_CYDRAG);
        if ((wParam & (m_pressRight ? MK_RBUTTON : MK_LBUTTON)) && m_pressItem >= 0 && !m_dragSent && pastDrag) {
            m_dragSent = true;
            KillTimer(m_hWnd, 1);
            NMLISTVIEW nm{};
            nm.iItem = m_pressItem;
            nm.ptAction = m_press;
            tlc::Notify(m_hWnd, m_pressRight ? LVN_BEGINRDRAG : LVN_BEGINDRAG, &nm.hdr);
            return 0;
        }
        if (m_marqueeArmed) {
            if (!(wParam & MK_LBUTTON)) {
                EndMarquee();
            } else {
                m_marquee = m_marquee || std::abs(pt.x - m_marqueeFrom.x) > GetSystemMetrics(SM_CXDRAG) ||
                            std::abs(pt.y - m_marqueeFrom.y) > GetSystemMetrics(SM_CYDRAG);
                if (m_marquee)
                    UpdateMarquee(pt);
                return 0;
            }
        }
        if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
            TrackLabelTip(pt);
        if (m_ex & LVS_EX_TRACKSELECT) {
            LVHITTESTINFO info{};
            info.pt = pt;
            const int hot = HitTest(&info, false);
            if (hot != m_model.Hot()) {
                if (m_model.Valid(m_model.Hot()))
                    InvalidateItem(m_model.Hot());
                m_model.SetHot(hot);
                if (hot >= 0)
                    InvalidateItem(hot);
            }
        }
        return 0;
    }
    case WM_TIMER:
        if (wParam == 1) {
            KillTimer(m_hWnd, 1);
            if (m_model.Valid(m_model.Focus()))
                EditLabel(m_model.Focus());
            return 0;
        }
        break;
    case WM_MOUSEWHEEL: {
        m_tip.Hide();
        const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
        if (m_view == LV_VIEW_DETAILS)
            ScrollBy(0, -notches * 3 * ItemHeight());
        else if (m_view == LV_VIEW_LIST)
            ScrollBy(-notches * (m_listColumn > 0 ? m_listColumn : kDefaultListColumn), 0);
        else
            ScrollBy(0, -notches * 3 * ItemHeight());
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL: {
        const bool vert = msg == WM_VSCROLL;
        SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
        UpdateScroll();
        GetScrollInfo(m_hWnd, vert ? SB_VERT : SB_HORZ, &si);
        // One unit: a row (report, vertical), a column (list), else a line of pixels.
        int unit = 1;
        if (vert && m_view == LV_VIEW_DETAILS)
            unit = ItemHeight();
        else if (!vert && m_view == LV_VIEW_LIST)
            unit = m_listColumn > 0 ? m_listColumn : kDefaultListColumn;
        else
            unit = vert ? ItemHeight() : 16;
        const int lineInPos = (vert && m_view == LV_VIEW_DETAILS) || (!vert && m_view == LV_VIEW_LIST) ? 1 : unit;
        int delta = 0;
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            delta = -lineInPos;
            break;
        case SB_LINEDOWN:
            delta = lineInPos;
            break;
        case SB_PAGEUP:
            delta = -static_cast<int>(std::max(1u, si.nPage));
            break;
        case SB_PAGEDOWN:
            delta = static_cast<int>(std::max(1u, si.nPage));
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            delta = si.nTrackPos - si.nPos;
            break;
        case SB_TOP:
            delta = si.nMin - si.nPos;
            break;
        case SB_BOTTOM:
            delta = si.nMax - si.nPos;
            break;
        default:
            return 0;
        }
        // Positions count rows or columns in those views: back to pixels.
        const int pixels = lineInPos == 1 ? delta * unit : delta;
        ScrollBy(vert ? 0 : pixels, vert ? pixels : 0);
        return 0;
    }
    case WM_CANCELMODE:
        m_tip.Hide();
        m_pressItem = -1;
        EndMarquee();
        break;
    case WM_DESTROY: {
        m_editor.End(false);
        NMLISTVIEW nm{};
        nm.iItem = -1;
        const bool quiet = tlc::Notify(m_hWnd, LVN_DELETEALLITEMS, &nm.hdr) != 0;
        if (!quiet && !m_model.OwnerData())
            for (int i = 0; i < m_model.Count(); ++i) {
                NMLISTVIEW one{};
                one.iItem = i;
                one.lParam = m_model.At(i)->param;
                tlc::Notify(m_hWnd, LVN_DELETEITEM, &one.hdr);
            }
        break;
    }
    default:
        break;
    }
    return DefWindowProcW(m_hWnd, msg, wParam, lParam);
}
