/*
 * Holds an ordered list of bands, arranges them into rows and places each band's child window
 * beside its header. Messages that insert, delete, move or change a band edit the list and then
 * call Layout, which computes the rectangles that Paint and RB_GETRECT read. Child handles are
 * borrowed: the control moves, shows, hides and reparents them but does not destroy them. When the
 * total height changes, Layout tells the parent, which may resize the control and so run Layout
 * again.
 */
#include "ReBarControl.h"

#include "ControlSupport.h"

#include <algorithm>
#include <cstddef>

namespace {
// The smallest record a caller may pass: everything before the chevron
// fields (the older layout).
constexpr UINT kReBarMinInfoSize = static_cast<UINT>(offsetof(REBARBANDINFOW, rcChevronLocation));
// A band's text is cut here; a longer one gains nothing on screen.
constexpr size_t kReBarMaxText = 1024;
// No band part is laid out wider or taller than this (band records may come
// from a damaged saved layout).
constexpr UINT kReBarMaxExtent = 0x7FFF;

// Band sizes are unsigned and come straight from callers. A value of 0xFFFFFFFF becomes 32767 here
// instead of turning into -1, and sums of a few such extents still fit an int.
int ReBarExtent(UINT v)
{
    return static_cast<int>(std::min(v, kReBarMaxExtent));
}
} // namespace

bool PlatformRegisterReBarControl()
{
    return CReBarControl::Register();
}

bool CReBarControl::Register()
{
    return ctl::RegisterControlClass(kClassName, &CReBarControl::WndProc, CS_DBLCLKS, IDC_ARROW, 0);
}

LRESULT CALLBACK CReBarControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CReBarControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CReBarControl(h); },
        [](CReBarControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

// Must pass before a record is read or written. Apply and Fill touch only fields that lie before
// rcChevronLocation, so the smallest accepted record already holds all they use.
bool CReBarControl::ValidInfo(const REBARBANDINFOW* info)
{
    return info != nullptr && info->cbSize >= kReBarMinInfoSize && info->cbSize <= sizeof(REBARBANDINFOW);
}

// Copies just the fields named in fMask; the rest of the band keeps its values, which is how
// RB_SETBANDINFOW makes partial changes. It does not arrange anything, so callers run Layout
// afterwards.
void CReBarControl::Apply(Band& band, const REBARBANDINFOW& info)
{
    const UINT mask = info.fMask;
    if (mask & RBBIM_STYLE)
        band.style = info.fStyle;
    if (mask & RBBIM_COLORS) {
        band.clrFore = info.clrFore;
        band.clrBack = info.clrBack;
    }
    // A null pointer with the text bit set clears the text. The scan stops at the terminator or at
    // the length cap, so an overlong string is cut, not refused.
    if (mask & RBBIM_TEXT) {
        band.text.clear();
        if (info.lpText != nullptr) {
            size_t n = 0;
            while (n < kReBarMaxText && info.lpText[n] != 0)
                ++n;
            band.text.assign(info.lpText, n);
        }
    }
    if (mask & RBBIM_IMAGE)
        band.image = info.iImage;
    if (mask & RBBIM_CHILD) {
        // The child being replaced is hidden, or it would stay on screen with no band to place it.
        // Passing the same child again skips this and avoids a flicker.
        if (band.child != nullptr && band.child != info.hwndChild && IsWindow(band.child))
            ShowWindow(band.child, SW_HIDE);
        // A handle that is not a live window is stored as null, leaving the band without a child.
        band.child = IsWindow(info.hwndChild) ? info.hwndChild : nullptr;
        // Layout places children in the rebar's client coordinates, so the child has to belong to
        // this window first.
        if (band.child != nullptr && GetParent(band.child) != m_hWnd)
            SetParent(band.child, m_hWnd);
    }
    // Sizes are kept exactly as given and limited where they are used, so RB_GETBANDINFOW returns
    // the caller's own numbers.
    if (mask & RBBIM_CHILDSIZE) {
        band.cxMinChild = info.cxMinChild;
        band.cyMinChild = info.cyMinChild;
        band.cyChild = info.cyChild;
        band.cyMaxChild = info.cyMaxChild;
        band.cyIntegral = info.cyIntegral;
    }
    if (mask & RBBIM_SIZE)
        band.cx = info.cx;
    if (mask & RBBIM_BACKGROUND)
        band.bitmap = info.hbmBack;
    if (mask & RBBIM_ID)
        band.id = info.wID;
    if (mask & RBBIM_IDEALSIZE)
        band.cxIdeal = info.cxIdeal;
    if (mask & RBBIM_LPARAM)
        band.lParam = info.lParam;
    // The flag, not the width, marks a caller's header, so an explicit width of 0 also overrides
    // the computed one.
    if (mask & RBBIM_HEADERSIZE) {
        band.cxHeader = info.cxHeader;
        band.headerSet = true;
    }
}

// The reverse of Apply: writes only what fMask asks for and leaves the other fields of the
// caller's record alone.
void CReBarControl::Fill(const Band& band, REBARBANDINFOW& info) const
{
    const UINT mask = info.fMask;
    if (mask & RBBIM_STYLE)
        info.fStyle = band.style;
    if (mask & RBBIM_COLORS) {
        info.clrFore = band.clrFore;
        info.clrBack = band.clrBack;
    }
    // cch counts the terminator. A text of 7 characters with cch 5 is returned as its first 4 and
    // a zero. A cch of 0 must be kept out, because cch - 1 would wrap to a huge count.
    if ((mask & RBBIM_TEXT) && info.lpText != nullptr && info.cch > 0) {
        const size_t n = std::min<size_t>(band.text.size(), info.cch - 1);
        std::copy_n(band.text.data(), n, info.lpText);
        info.lpText[n] = 0;
    }
    if (mask & RBBIM_IMAGE)
        info.iImage = band.image;
    if (mask & RBBIM_CHILD)
        info.hwndChild = band.child;
    if (mask & RBBIM_CHILDSIZE) {
        info.cxMinChild = band.cxMinChild;
        info.cyMinChild = band.cyMinChild;
        info.cyChild = band.cyChild;
        info.cyMaxChild = band.cyMaxChild;
        info.cyIntegral = band.cyIntegral;
    }
    if (mask & RBBIM_SIZE)
        info.cx = band.cx;
    if (mask & RBBIM_BACKGROUND)
        info.hbmBack = band.bitmap;
    if (mask & RBBIM_ID)
        info.wID = band.id;
    if (mask & RBBIM_IDEALSIZE)
        info.cxIdeal = band.cxIdeal;
    if (mask & RBBIM_LPARAM)
        info.lParam = band.lParam;
    // Gives the width in effect, computed from gripper and text when the caller has set none.
    if (mask & RBBIM_HEADERSIZE)
        info.cxHeader = static_cast<UINT>(HeaderWidth(band));
}

LRESULT CReBarControl::Insert(int index, const REBARBANDINFOW* info)
{
    if (!ValidInfo(info))
        return FALSE;
    Band band;
    Apply(band, *info);
    // Any index out of range, such as the usual -1, appends the band at the end.
    if (index < 0 || index > static_cast<int>(m_bands.size()))
        index = static_cast<int>(m_bands.size());
    m_bands.insert(m_bands.begin() + index, band);
    Layout();
    return TRUE;
}

// Distance from the band's left edge to its child. A gripper and a text 40 pixels wide give 2 + 8
// + 4 + 40 + 4 = 58, a gripper alone gives 14, and a band with neither gives 0. Layout and Paint
// both call this, so text and child meet at the same place.
int CReBarControl::HeaderWidth(const Band& band) const
{
    if (band.headerSet)
        return ReBarExtent(band.cxHeader);
    int width = 0;
    if ((band.style & RBBS_NOGRIPPER) == 0)
        width += kBorder + kGripper;
    if (!band.text.empty() && (band.style & RBBS_HIDETITLE) == 0)
        width += kHeaderGap + ctl::TextWidth(ctl::DefaultFont(), band.text.data(), static_cast<int>(band.text.size()));
    return width == 0 ? 0 : width + kHeaderGap;
}

// Works in passes: split the visible bands into rows, size each row and its bands, move the
// children, then store the totals and report a new height. Rows must be complete first, since a
// band's height and the stretching of the last band depend on its neighbours.
void CReBarControl::Layout()
{
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const int width = std::max<int>(0, client.right - client.left);
    const bool borders = (ctl::Style(m_hWnd) & RBS_BANDBORDERS) != 0;
    const int sep = borders ? kBorder : 0;

    // Rows: a band goes on the current row unless it breaks or would not fit.
    std::vector<std::vector<size_t>> rows;
    int x = 0;
    for (size_t i = 0; i < m_bands.size(); ++i) {
        Band& b = m_bands[i];
        // Cleared first so that a hidden band keeps -1, which the child pass below and Paint take
        // as the sign to skip it.
        b.row = -1;
        if (b.style & RBBS_HIDDEN)
            continue;
        const int want = HeaderWidth(b) + ReBarExtent(std::max(b.cx, b.cxMinChild));
        // With a width of 300 and three bands wanting 120 each, the third would reach 360 and
        // starts a new row. The x > 0 test keeps a band wider than the whole control on the row it
        // has just opened.
        if (rows.empty() || (b.style & RBBS_BREAK) || (x > 0 && x + want > width)) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(i);
        b.row = static_cast<int>(rows.size()) - 1;
        x += want + sep;
    }

    int y = 0;
    for (const std::vector<size_t>& row : rows) {
        int rowHeight = 0;
        for (size_t i : row) {
            const Band& b = m_bands[i];
            UINT cy = b.cyMinChild;
            // With variable heights the wanted height counts too, limited by cyMaxChild unless
            // that is 0. A minimum of 20, a height of 30 and a maximum of 25 give 25, and a row of
            // 29 once the borders are added.
            if (ctl::Style(m_hWnd) & RBS_VARHEIGHT)
                cy = std::max(cy, std::min(b.cyChild, b.cyMaxChild ? b.cyMaxChild : b.cyChild));
            rowHeight = std::max(rowHeight, ReBarExtent(cy));
        }
        rowHeight += 2 * kBorder;
        x = 0;
        for (size_t k = 0; k < row.size(); ++k) {
            Band& b = m_bands[row[k]];
            int bandWidth = HeaderWidth(b) + ReBarExtent(std::max(b.cx, b.cxMinChild));
            // The last band of a row takes what is left of it.
            if (k + 1 == row.size() && (b.style & RBBS_FIXEDSIZE) == 0)
                bandWidth = std::max(bandWidth, width - x);
            b.rc = RECT{x, y, x + bandWidth, y + rowHeight};
            x += bandWidth + sep;
        }
        // The cap leaves room to add another row height, so a long list of very tall rows cannot
        // overflow the coordinate.
        y = std::min(y + rowHeight + sep, 0x3FFFFFFF);
    }
    for (Band& b : m_bands) {
        // A child may have been destroyed since it was attached, so its handle is tested on each
        // layout.
        if (b.child == nullptr || !IsWindow(b.child))
            continue;
        if (b.row < 0) {
            ShowWindow(b.child, SW_HIDE);
            continue;
        }
        const int header = HeaderWidth(b);
        // The child gets its minimum height, limited to the row's inside; a height of 0 means fill
        // the row. It is then centred: a 20-pixel child in a 34-pixel row starts 7 below the row's
        // top.
        const int cy = std::min<int>(ReBarExtent(b.cyMinChild), b.rc.bottom - b.rc.top - 2 * kBorder);
        const int childHeight = cy > 0 ? cy : b.rc.bottom - b.rc.top - 2 * kBorder;
        const int top = b.rc.top + (b.rc.bottom - b.rc.top - childHeight) / 2;
        SetWindowPos(b.child, nullptr, b.rc.left + header, top, std::max(0, static_cast<int>(b.rc.right - b.rc.left) - header),
                     childHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }

    // Each row added a separator after itself, and the last one has nothing below it to separate.
    const int height = rows.empty() ? 0 : y - sep;
    // The new height is stored before the parent is told. If the parent resizes the control in
    // response, the nested Layout finds the height unchanged and sends no further notice, which
    // ends the recursion.
    const bool changed = height != m_height;
    m_rows = static_cast<int>(rows.size());
    m_height = height;
    InvalidateRect(m_hWnd, nullptr, TRUE);
    if (changed) {
        if (HWND parent = GetParent(m_hWnd)) {
            NMHDR hdr{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd)), RBN_HEIGHTCHANGE};
            SendMessageW(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
        }
    }
}

void CReBarControl::Paint(HDC hdc)
{
    RECT client{};
    GetClientRect(m_hWnd, &client);
    ::FillRect(hdc, &client, ctl::SysBrush(COLOR_BTNFACE));
    const bool borders = (ctl::Style(m_hWnd) & RBS_BANDBORDERS) != 0;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The previous font is put back at the end, because the device context belongs to the caller.
    HGDIOBJ oldFont = SelectObject(hdc, ctl::DefaultFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    for (const Band& b : m_bands) {
        if (b.row < 0)
            continue;
        if (b.clrBack != CLR_DEFAULT) {
            HBRUSH brush = CreateSolidBrush(b.clrBack);
            ::FillRect(hdc, &b.rc, brush);
            DeleteObject(brush);
        }
        int x = b.rc.left + kBorder;
        if ((b.style & RBBS_NOGRIPPER) == 0) {
            // Two raised lines make the gripper.
            for (int k = 0; k < 2; ++k) {
                RECT grip{x + k * 4, b.rc.top + kBorder, x + k * 4 + 3, b.rc.bottom - kBorder};
                ctl::Frame3d(hdc, grip, light, shadow);
            }
            x += kGripper;
        }
        if (!b.text.empty() && (b.style & RBBS_HIDETITLE) == 0) {
            // The right limit is where Layout put the child, so a text too long for a caller-set
            // header is clipped instead of running under it.
            RECT text{x + kHeaderGap, b.rc.top, b.rc.left + HeaderWidth(b), b.rc.bottom};
            DrawTextW(hdc, b.text.c_str(), static_cast<int>(b.text.size()), &text,
                      DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        }
        // These edges lie outside the band rectangle, in the gap Layout leaves between bands and
        // rows when this style is set.
        if (borders) {
            RECT edge{b.rc.right, b.rc.top, b.rc.right + kBorder, b.rc.bottom};
            ctl::Frame3d(hdc, edge, shadow, light);
            RECT bottom{b.rc.left, b.rc.bottom, b.rc.right + kBorder, b.rc.bottom + kBorder};
            ctl::Frame3d(hdc, bottom, shadow, light);
        }
    }
    SelectObject(hdc, oldFont);
}

LRESULT CReBarControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const int count = static_cast<int>(m_bands.size());
    // The index is compared as a signed value, so -1 passed in wParam is refused.
    auto valid = [count](WPARAM w) { return static_cast<INT_PTR>(w) >= 0 && static_cast<INT_PTR>(w) < count; };
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_NOTIFY:
    case WM_COMMAND:
        // Children talk to whoever holds the rebar.
        if (HWND parent = GetParent(m_hWnd))
            return SendMessageW(parent, msg, wParam, lParam);
        return 0;
    case RB_INSERTBANDW:
        return Insert(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<const REBARBANDINFOW*>(lParam));
    case RB_DELETEBAND:
        if (!valid(wParam))
            return FALSE;
        // The child is hidden but stays a live child of the rebar; destroying it or moving it
        // elsewhere is up to its creator.
        if (HWND child = m_bands[wParam].child; child != nullptr && IsWindow(child))
            ShowWindow(child, SW_HIDE);
        m_bands.erase(m_bands.begin() + static_cast<INT_PTR>(wParam));
        Layout();
        return TRUE;
    case RB_GETBANDCOUNT:
        return count;
    case RB_GETROWCOUNT:
        return m_rows;
    case RB_GETBARHEIGHT:
        return m_height;
    case RB_GETBANDINFOW: {
        auto* info = reinterpret_cast<REBARBANDINFOW*>(lParam);
        if (!valid(wParam) || !ValidInfo(info))
            return FALSE;
        Fill(m_bands[wParam], *info);
        return TRUE;
    }
    case RB_SETBANDINFOW: {
        const auto* info = reinterpret_cast<const REBARBANDINFOW*>(lParam);
        if (!valid(wParam) || !ValidInfo(info))
            return FALSE;
        Apply(m_bands[wParam], *info);
        Layout();
        return TRUE;
    }
    case RB_MOVEBAND: {
        if (!valid(wParam) || !valid(static_cast<WPARAM>(lParam)))
            return FALSE;
        const size_t from = wParam;
        const size_t to = static_cast<size_t>(lParam);
        // Copied before the erase, which would otherwise destroy the band being moved. The target
        // is its final index: moving A in A B C D from 0 to 2 gives B C A D. A target of count - 1
        // equals the size after the erase, which is a valid place to insert.
        Band band = m_bands[from];
        m_bands.erase(m_bands.begin() + static_cast<std::ptrdiff_t>(from));
        m_bands.insert(m_bands.begin() + static_cast<std::ptrdiff_t>(to), band);
        Layout();
        return TRUE;
    }
    // When several bands share an id the first one is found.
    case RB_IDTOINDEX:
        for (int i = 0; i < count; ++i)
            if (m_bands[i].id == static_cast<UINT>(wParam))
                return i;
        return -1;
    // A hidden band reports the rectangle from its last visible layout, or an empty one if it has
    // had none.
    case RB_GETRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!valid(wParam) || rc == nullptr)
            return FALSE;
        *rc = m_bands[wParam].rc;
        return TRUE;
    }
    default:
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
}
