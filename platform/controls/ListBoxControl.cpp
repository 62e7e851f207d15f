/*
 * Runs a list box window, either on its own or as the list of a combo box. Handle turns window and
 * LB_ messages into calls on m_model, which keeps the items, selection, caret and top index. After
 * a change the usual path is Show, or UpdateScrollBar and Redraw, so that bars and picture follow
 * the model; Paint then reads everything back from it. m_hCombo changes who owns the list:
 * OwnerWindow, OwnerCtlType, OwnerCtlId and Notify all look at it, and HandleDropped takes the
 * mouse first while a popup list is showing. The window style decides whether items have strings,
 * plain data or no data.
 */
#include "ListBoxControl.h"

#include "ControlSupport.h"
#include "DirListing.h"
#include "ScrollBarControl.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kWheelItems = 3;
// More items than this cannot be counted into a list without data: the
// selection state alone would take hundreds of megabytes.
constexpr int kMaxNoDataCount = 1 << 22;
} // namespace

bool CListBoxControl::Register()
{
    return ctl::RegisterControlClass(kClassName, &CListBoxControl::WndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, 0);
}

LRESULT CALLBACK CListBoxControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CListBoxControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CListBoxControl(h); },
        [](CListBoxControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

// From here on the list reports to the combo, and its owner-draw messages carry the combo's type,
// id and window. A handle without a list state is ignored.
void CListBoxControl::AttachToCombo(HWND hList, HWND hCombo)
{
    if (CListBoxControl* self = ctl::State<CListBoxControl>(hList))
        self->m_hCombo = hCombo;
}

// A registered message has a number that cannot clash with a WM_ or LB_ constant; the static asks
// for it once. wParam is TRUE when the button is released over an item, FALSE when the drop-down
// is given up.
UINT CListBoxControl::CloseUpMessage()
{
    static const UINT msg = RegisterWindowMessageW(L"LumbrComboListCloseUp");
    return msg;
}

UINT CListBoxControl::DirBaseMessage()
{
    static const UINT msg = RegisterWindowMessageW(L"LumbrListDirBase");
    return msg;
}

// For a combo's list this is the combo's parent, not the combo itself, so owner-draw requests
// reach the window that owns the whole control.
HWND CListBoxControl::OwnerWindow() const
{
    return GetParent(m_hCombo ? m_hCombo : m_hWnd);
}

UINT CListBoxControl::OwnerCtlType() const
{
    return m_hCombo ? ODT_COMBOBOX : ODT_LISTBOX;
}

UINT CListBoxControl::OwnerCtlId() const
{
    return static_cast<UINT>(GetDlgCtrlID(m_hCombo ? m_hCombo : m_hWnd));
}

DWORD CListBoxControl::Style() const
{
    return ctl::Style(m_hWnd);
}

bool CListBoxControl::OwnerDraw() const
{
    return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// A list that is not owner-drawn has strings whether or not LBS_HASSTRINGS is set.
bool CListBoxControl::HasStrings() const
{
    return !OwnerDraw() || (Style() & LBS_HASSTRINGS);
}

// LBS_NODATA counts only together with LBS_OWNERDRAWFIXED and without LBS_HASSTRINGS or LBS_SORT.
// In other combinations the bit is ignored and the items keep their data.
bool CListBoxControl::NoData() const
{
    const DWORD s = Style();
    return (s & LBS_NODATA) && (s & LBS_OWNERDRAWFIXED) && !(s & (LBS_HASSTRINGS | LBS_SORT));
}

// Returns the index of the last name added, or LB_ERR when nothing matched. Each name goes through
// AddOrInsert, so a sorted list puts it in its place.
LRESULT CListBoxControl::Dir(UINT attrs, const wchar_t* spec)
{
    if (!HasStrings())
        return LB_ERR;
    std::vector<std::wstring> names;
    if (!CDirListing::List(spec ? spec : L"", attrs, m_dirBase, names))
        return LB_ERR;
    LRESULT last = LB_ERR;
    for (const std::wstring& n : names)
        last = AddOrInsert(-1, reinterpret_cast<LPARAM>(n.c_str()), true);
    return last;
}

// In multiple and no-selection lists only the caret moves. In the other modes this acts like a
// plain click, so a changed selection is also reported to the owner.
void CListBoxControl::MoveCaretTo(int index)
{
    if (!m_model.Valid(index))
        return;
    if (m_model.m_mode == CListBoxModel::SelMode::Multiple || m_model.m_mode == CListBoxModel::SelMode::None) {
        m_model.SetCaret(index);
        Show(index);
        return;
    }
    if (m_model.Click(index, false, false))
        SelectionChangedByUser();
    else
        Show(index);
}

void CListBoxControl::ScrollHorz(UINT code, int thumb)
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const int width = std::max(1, static_cast<int>(rc.right));
    const int step = ctl::MeasureFont(m_font).aveChar;
    int x = m_xScroll;
    switch (code) {
    case SB_LINELEFT: x -= step; break;
    case SB_LINERIGHT: x += step; break;
    case SB_PAGELEFT: x -= width; break;
    case SB_PAGERIGHT: x += width; break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = m_horzExtent; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: x = thumb; break;
    default: return;
    }
    // One clamp covers all the codes. With an extent of 500 and a width of 200, SB_RIGHT asks for
    // 500 and gets 300; an extent no wider than the window gives 0.
    x = std::clamp(x, 0, std::max(0, m_horzExtent - width));
    if (x == m_xScroll)
        return;
    m_xScroll = x;
    UpdateScrollBar();
    Redraw();
}

// Copies the style into the model, which cannot see the window. It must run again after each style
// change. When several selection bits are set, LBS_NOSEL wins over LBS_EXTENDEDSEL, and that over
// LBS_MULTIPLESEL.
void CListBoxControl::SyncStyle()
{
    const DWORD s = Style();
    m_model.m_bSort = (s & LBS_SORT) != 0;
    m_model.m_bVariable = (s & LBS_OWNERDRAWVARIABLE) != 0;
    if (s & LBS_NOSEL)
        m_model.m_mode = CListBoxModel::SelMode::None;
    else if (s & LBS_EXTENDEDSEL)
        m_model.m_mode = CListBoxModel::SelMode::Extended;
    else if (s & LBS_MULTIPLESEL)
        m_model.m_mode = CListBoxModel::SelMode::Multiple;
    else
        m_model.m_mode = CListBoxModel::SelMode::Single;
}

int CListBoxControl::ClientHeight() const
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    return rc.bottom - rc.top;
}

int CListBoxControl::Visible() const
{
    if (m_model.m_rows > 0) {
        RECT rc;
        GetClientRect(m_hWnd, &rc);
        // Only whole columns count, but at least one: 10 rows in a 250-pixel client with 100-pixel
        // columns make 2 columns and 20 items.
        return m_model.m_rows * std::max(1, static_cast<int>(rc.right) / std::max(1, m_model.m_columnWidth));
    }
    return m_model.VisibleCount(ClientHeight());
}

// Takes and returns a window height, frame included. With a frame of 4 and items of 16, a height
// of 104 leaves 100 for the client, which shrinks to 96, so the answer is 100. Lists with variable
// item heights and lists in a combo keep the height they ask for.
int CListBoxControl::IntegralHeight(int cy) const
{
    if ((Style() & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) || m_hCombo)
        return cy;
    RECT wr, cr;
    GetWindowRect(m_hWnd, &wr);
    GetClientRect(m_hWnd, &cr);
    const int frame = (wr.bottom - wr.top) - cr.bottom;
    const int h = std::max(1, m_model.DefaultHeight());
    const int client = cy - frame;
    // A client no taller than one item is left alone; rounding down would shrink it to nothing.
    return client > h ? frame + client / h * h : cy;
}

// The rest of the class takes m_rows above 0 as the sign of a multi-column list. It is kept at 1
// or more here because other methods divide by it. Call this after the client size, item height or
// column width changes.
void CListBoxControl::UpdateColumns()
{
    if (!(Style() & LBS_MULTICOLUMN))
        return;
    const int h = std::max(1, m_model.DefaultHeight());
    m_model.m_rows = std::max(1, ClientHeight() / h);
    if (m_columnWidth <= 0)
        m_columnWidth = 15 * ctl::MeasureFont(m_font).aveChar; // until LB_SETCOLUMNWIDTH says otherwise
    m_model.m_columnWidth = m_columnWidth;
}

// A combo hears every code, with id 0 and the list's handle; any other parent hears them only if
// the list has LBS_NOTIFY.
void CListBoxControl::Notify(int code)
{
    if (m_hCombo)
        SendMessageW(m_hCombo, WM_COMMAND, MAKEWPARAM(0, code), reinterpret_cast<LPARAM>(m_hWnd));
    else if (Style() & LBS_NOTIFY)
        ctl::NotifyParent(m_hWnd, code);
}

void CListBoxControl::Redraw()
{
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

// EnsureVisible comes first, since the scroll bar takes its position from the top index that it
// may change.
void CListBoxControl::Show(int index)
{
    m_model.EnsureVisible(index, Visible());
    UpdateScrollBar();
    Redraw();
}

void CListBoxControl::UpdateScrollBar()
{
    if (m_model.m_rows > 0) {
        // Multi-column lists scroll sideways by columns.
        if (!m_bHScrollBar)
            return;
        const int rows = m_model.m_rows;
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // Counts columns rounded up, less one for a range that starts at 0: 23 items in rows of 10
        // make 3 columns and an nMax of 2.
        si.nMax = std::max(0, (m_model.Count() + rows - 1) / rows - 1);
        si.nPage = static_cast<UINT>(std::max(1, Visible() / rows));
        si.nPos = m_model.TopIndex() / rows;
        SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
        return;
    }
    if (m_bHScrollBar) {
        // A one-column list scrolls sideways over its horizontal extent.
        RECT rc;
        GetClientRect(m_hWnd, &rc);
        const int width = std::max(1, static_cast<int>(rc.right));
        // The window may have grown or the extent shrunk since the last scroll, so the old offset
        // is brought back into range first.
        m_xScroll = std::clamp(m_xScroll, 0, std::max(0, m_horzExtent - width));
        SCROLLINFO hs{};
        hs.cbSize = sizeof(hs);
        hs.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | ((Style() & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0u);
        hs.nMax = std::max(0, m_horzExtent - 1);
        // When all of it fits, a page larger than the range makes Windows hide the bar, or disable
        // it with LBS_DISABLENOSCROLL. Otherwise the furthest position is nMax - nPage + 1: for
        // extent 500 and width 200 that is 300, the same limit ScrollHorz uses.
        hs.nPage = static_cast<UINT>(m_horzExtent > width ? width : m_horzExtent + 1);
        hs.nPos = m_xScroll;
        SetScrollInfo(m_hWnd, SB_HORZ, &hs, TRUE);
    }
    if (!m_bScrollBar)
        return;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | ((Style() & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0u);
    si.nMin = 0;
    si.nMax = std::max(0, m_model.Count() - 1);
    si.nPage = static_cast<UINT>(Visible());
    si.nPos = m_model.TopIndex();
    SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

// Asks the owner for a height. The structure starts with the default height, so an owner that does
// not answer leaves that in force. An invalid index, such as the -1 used for a fixed height, is
// sent as item 0 with no data.
void CListBoxControl::MeasureItem(int index)
{
    HWND parent = OwnerWindow();
    if (!parent)
        return;
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = OwnerCtlType();
    mis.CtlID = OwnerCtlId();
    mis.itemID = static_cast<UINT>(std::max(index, 0));
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    mis.itemWidth = static_cast<UINT>(rc.right);
    mis.itemHeight = static_cast<UINT>(m_model.DefaultHeight());
    mis.itemData = m_model.Valid(index) ? m_model.Data(index) : 0;
    SendMessageW(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    m_model.SetItemHeight(index, static_cast<int>(mis.itemHeight));
}

// Must be called while the item is still in the model, because the message carries its data.
// Owner-drawn items are always announced, others only when their data is not 0, and a list without
// data sends nothing.
void CListBoxControl::DeleteItemNotify(int index)
{
    HWND parent = OwnerWindow();
    if (!parent || !m_model.Valid(index) || NoData())
        return;
    // The owner frees what the item data points to.
    if (!OwnerDraw() && m_model.Data(index) == 0)
        return;
    DELETEITEMSTRUCT dis{};
    dis.CtlType = OwnerCtlType();
    dis.CtlID = OwnerCtlId();
    dis.itemID = static_cast<UINT>(index);
    dis.hwndItem = m_hCombo ? m_hCombo : m_hWnd;
    dis.itemData = m_model.Data(index);
    SendMessageW(parent, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// Common path for adding and inserting; index is ignored when bAdd is set. Returns the place the
// item got, LB_ERR, or LB_ERRSPACE when a list without data is full.
LRESULT CListBoxControl::AddOrInsert(int index, LPARAM lParam, bool bAdd)
{
    std::wstring text;
    ULONG_PTR data = 0;
    if (HasStrings())
        text = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
    else if (!NoData())
        data = static_cast<ULONG_PTR>(lParam); // owner-drawn without strings: the value is the item
    if (NoData() && m_model.Count() >= kMaxNoDataCount)
        return LB_ERRSPACE;
    int at;
    if (bAdd && m_model.m_bSort && !HasStrings()) {
        // The parent orders items it owns.
        HWND parent = OwnerWindow();
        const UINT id = OwnerCtlId(), type = OwnerCtlType();
        HWND self = m_hCombo ? m_hCombo : m_hWnd;
        // The lambda keeps copies of the owner's handle, id and type. Without a parent it answers
        // 0, so all items rank as equal.
        at = m_model.Add(text, data, [parent, id, type, self](const std::wstring&, ULONG_PTR a, const std::wstring&, ULONG_PTR b) {
            COMPAREITEMSTRUCT cis{};
            cis.CtlType = type;
            cis.CtlID = id;
            cis.hwndItem = self;
            cis.itemID1 = static_cast<UINT>(-1);
            cis.itemData1 = a;
            cis.itemData2 = b;
            return parent ? static_cast<int>(SendMessageW(parent, WM_COMPAREITEM, id, reinterpret_cast<LPARAM>(&cis))) : 0;
        });
    } else if (bAdd) {
        at = m_model.Add(text, data);
    } else {
        at = m_model.Insert(index, text, data);
    }
    if (at < 0)
        return LB_ERR;
    // Done after the item is in place, because MeasureItem reads the item's data and stores its
    // height by index.
    if (Style() & LBS_OWNERDRAWVARIABLE)
        MeasureItem(at);
    UpdateScrollBar();
    Redraw();
    return at;
}

// The width is at least the horizontal extent, so a highlight still covers the window after
// scrolling sideways. Multi-column lists scroll through the top index instead, so m_xScroll is not
// applied to them.
RECT CListBoxControl::ItemRect(int index) const
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    RECT item = m_model.ItemRect(index, std::max(static_cast<int>(rc.right), m_horzExtent));
    if (m_model.m_rows <= 0)
        ctl::Offset(item, -m_xScroll, 0);
    return item;
}

// For changes made by the keyboard or by an owner's answer to a key. The picture is updated before
// the owner hears of it. LB_SETCURSEL and the other selection messages do not come through here,
// so a program's own changes send no LBN_SELCHANGE.
void CListBoxControl::SelectionChangedByUser()
{
    Show(m_model.Caret());
    Notify(LBN_SELCHANGE);
}

void CListBoxControl::Paint(HDC hdc)
{
    HBRUSH brush = ctl::ControlColor(m_hWnd, hdc, WM_CTLCOLORLISTBOX, m_hCombo ? m_hCombo : nullptr);
    // Read right after the colour message, since the owner sets the text colour on this device
    // context and the loop below overwrites it for each item.
    const COLORREF text = GetTextColor(hdc);
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    FillRect(hdc, &rc, brush);
    HGDIOBJ oldFont = SelectObject(hdc, m_font ? m_font : ctl::DefaultFont());
    const bool enabled = IsWindowEnabled(m_hWnd);
    const bool owner = OwnerDraw();
    HWND parent = OwnerWindow();
    for (int i = m_model.TopIndex(); i < m_model.Count(); ++i) {
        const RECT item = ItemRect(i);
        // Items run downwards and then, with several columns, to the right, so the first one past
        // the bottom or right edge ends the loop.
        if (item.top >= rc.bottom || item.left >= rc.right)
            break;
        const bool selected = m_model.IsSelected(i);
        const bool focus = m_bFocus && i == m_model.Caret();
        if (owner) {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = OwnerCtlType();
            dis.CtlID = OwnerCtlId();
            dis.itemID = static_cast<UINT>(i);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = (selected ? ODS_SELECTED : 0u) | (focus ? ODS_FOCUS : 0u) | (enabled ? 0u : ODS_DISABLED);
            dis.hwndItem = m_hCombo ? m_hCombo : m_hWnd;
            dis.hDC = hdc;
            dis.rcItem = item;
            dis.itemData = m_model.Data(i);
            if (parent)
                SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            // The owner draws the whole item, including highlight and focus, going by itemState;
            // none of the code below applies.
            continue;
        }
        if (selected)
            FillRect(hdc, &item, ctl::SysBrush(COLOR_HIGHLIGHT));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        const std::wstring& s = m_model.Text(i);
        const ctl::FONTINFO fi = ctl::MeasureFont(m_font);
        const int y = item.top + (item.bottom - item.top - fi.height) / 2;
        if (Style() & LBS_USETABSTOPS) {
            // Tab stops come in dialog units: a quarter of the average character across.
            std::vector<INT> px(m_tabs.size());
            for (size_t k = 0; k < m_tabs.size(); ++k)
                px[k] = m_tabs[k] * fi.aveChar / 4;
            if (px.empty())
                px.push_back(2 * fi.aveChar * 4); // every 32 dialog units
            TabbedTextOutW(hdc, item.left + 2, y, s.c_str(), static_cast<int>(s.size()), static_cast<int>(px.size()),
                           px.data(), item.left + 2);
        } else
            TextOutW(hdc, item.left + 2, y, s.c_str(), static_cast<int>(s.size()));
        if (focus)
            DrawFocusRect(hdc, &item);
    }
    SelectObject(hdc, oldFont);
}

// Handles the mouse for a list that is dropped down. True means the message is finished and result
// is the answer; false lets Handle go on as for any other list.
bool CListBoxControl::HandleDropped(UINT msg, WPARAM, LPARAM lParam, LRESULT& result)
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const POINT pt{ctl::XOf(lParam), ctl::YOf(lParam)};
    const bool inside = ctl::PtIn(rc, pt);
    result = 0;
    switch (msg) {
    case WM_MOUSEACTIVATE:
        // A click must not activate the popup, or the focus would leave the window that has it.
        result = MA_NOACTIVATE;
        return true;
    case WM_MOUSEMOVE:
        // The item under the pointer follows it while the list is down.
        if (inside) {
            const int hit = m_model.ItemFromY(pt.y);
            if (hit >= 0 && hit != m_model.CurSel()) {
                // The selection is set directly, without LBN_SELCHANGE; the combo is told only
                // when the list is to close.
                m_model.SetCurSel(hit);
                Show(hit);
            }
        }
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!inside) {
            SendMessageW(m_hCombo, CloseUpMessage(), FALSE, 0);
        } else {
            const int hit = m_model.ItemFromY(pt.y);
            if (hit >= 0) {
                m_model.SetCurSel(hit);
                Show(hit);
            }
        }
        return true;
    case WM_LBUTTONUP:
        // Releasing outside the list or below the last item does not close it, so the button may
        // come up elsewhere without making a choice.
        if (inside && m_model.ItemFromY(pt.y) >= 0)
            SendMessageW(m_hCombo, CloseUpMessage(), TRUE, 0);
        return true;
    case WM_CAPTURECHANGED:
        // Someone else took the mouse (another window, a menu): the choice is off.
        if (reinterpret_cast<HWND>(lParam) != m_hWnd)
            SendMessageW(m_hCombo, CloseUpMessage(), FALSE, 0);
        return true;
    default:
        return false;
    }
}

LRESULT CListBoxControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only a visible popup gets the drop-down treatment. A combo's list without WS_POPUP takes the
    // mouse like an ordinary list.
    if (m_hCombo && (Style() & WS_POPUP) && IsWindowVisible(m_hWnd)) {
        LRESULT r = 0;
        if (HandleDropped(msg, wParam, lParam, r))
            return r;
    }
    // The count before the message takes effect; cases that change the items and need the new
    // number ask the model again.
    const int count = m_model.Count();
    auto validIndex = [&](WPARAM w) { return m_model.Valid(static_cast<int>(static_cast<INT_PTR>(w))); };
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (msg) {
    case WM_NCCREATE:
        SyncStyle();
        // Noted once at creation, because Windows clears the style bit while SetScrollInfo keeps a
        // bar hidden. Testing the style later would then stop the bar from ever coming back.
        m_bScrollBar = (Style() & WS_VSCROLL) != 0;
        m_bHScrollBar = (Style() & WS_HSCROLL) != 0;
        m_model.SetItemHeight(0, ctl::MeasureFont(nullptr).height);
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    case WM_CREATE: {
        // The owner's height has to be known first: the number of rows, the scroll range and the
        // whole-item height all derive from it.
        if (Style() & LBS_OWNERDRAWFIXED)
            MeasureItem(-1); // one height for every item
        UpdateColumns();
        UpdateScrollBar();
        // The height rule below applies to the created size too.
        RECT wr;
        GetWindowRect(m_hWnd, &wr);
        const int cy = IntegralHeight(wr.bottom - wr.top);
        if (cy != wr.bottom - wr.top)
            SetWindowPos(m_hWnd, nullptr, 0, 0, wr.right - wr.left, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_WINDOWPOSCHANGING: {
        // Without LBS_NOINTEGRALHEIGHT a list shows whole items only: its
        // client height shrinks to a multiple of the item height.
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (wp && !(wp->flags & SWP_NOSIZE))
            wp->cy = IntegralHeight(wp->cy);
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
    // The owner hears of every item while the model still holds its data.
    case WM_DESTROY:
        for (int i = 0; i < count; ++i)
            DeleteItemNotify(i);
        return 0;
    case WM_STYLECHANGED:
        SyncStyle();
        Redraw();
        return 0;
    case WM_SETREDRAW:
        DefWindowProcW(m_hWnd, msg, wParam, lParam);
        if (wParam) {
            // Items came and went unseen: the bar and the frame catch up,
            // as the bar may have come or gone while nothing was drawn.
            UpdateScrollBar();
            RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
        }
        return 0;
    case WM_SIZE:
        // The rows are refreshed first, since Visible, and through it EnsureVisible and the scroll
        // bar, depends on them.
        UpdateColumns();
        m_model.EnsureVisible(m_model.Caret(), Visible());
        UpdateScrollBar();
        Redraw();
        return 0;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        // Owner-drawn lists keep the height the owner gave; a new font does not change it.
        if (!OwnerDraw())
            m_model.SetItemHeight(0, ctl::MeasureFont(m_font).height);
        UpdateColumns();
        UpdateScrollBar();
        if (LOWORD(lParam))
            Redraw();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ENABLE:
        Redraw();
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so erasing first would only add flicker.
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_SETFOCUS:
        m_bFocus = true;
        // Gives a list that has items but no caret a starting point for the keys and the focus
        // rectangle.
        if (m_model.Caret() < 0 && count)
            m_model.SetCaret(0);
        Redraw();
        Notify(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_bFocus = false;
        Redraw();
        Notify(LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    // A double click also goes through the full press handling, so it selects and tracks as well
    // as sending LBN_DBLCLK.
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != m_hWnd)
            SetFocus(m_hWnd);
        const int hit = m_model.ItemFromPoint(ctl::XOf(lParam), ctl::YOf(lParam));
        if (hit < 0)
            return 0;
        m_selAtDown = m_model.TakeSnapshot();
        m_model.Click(hit, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0);
        Show(hit);
        m_bTracking = true;
        SetCapture(m_hWnd);
        if (msg == WM_LBUTTONDBLCLK)
            Notify(LBN_DBLCLK);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (!m_bTracking || GetCapture() != m_hWnd)
            return 0;
        // Dragging moves the selection in single and extended lists; above
        // or below the list it scrolls one item at a time.
        int hit = m_model.ItemFromPoint(std::max<int>(0, ctl::XOf(lParam)), std::max<int>(0, ctl::YOf(lParam)));
        if (ctl::YOf(lParam) < 0)
            hit = std::max(0, m_model.TopIndex() - 1);
        else if (hit < 0)
            hit = std::min(count - 1, m_model.TopIndex() + Visible());
        if (hit < 0 || hit == m_model.Caret())
            return 0;
        if (m_model.m_mode == CListBoxModel::SelMode::Single)
            m_model.Click(hit, false, false);
        else if (m_model.m_mode == CListBoxModel::SelMode::Extended)
            m_model.Click(hit, true, (wParam & MK_CONTROL) != 0);
        else
            return 0;
        Show(hit);
        return 0;
    }
    case WM_LBUTTONUP:
        if (m_bTracking) {
            m_bTracking = false;
            if (GetCapture() == m_hWnd)
                ReleaseCapture();
            const bool changed = !m_model.SameSelection(m_selAtDown);
            m_selAtDown = {}; // a multiple selection's copy is not kept past the click
            // In a multiple-selection list every tracked click is reported on release, whether or
            // not the selection differs.
            if (changed || m_model.m_mode == CListBoxModel::SelMode::Multiple)
                Notify(LBN_SELCHANGE);
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_bTracking = false;
        m_selAtDown = {};
        return 0;
    case WM_MOUSEWHEEL: {
        // The delta is signed and counts 120 to a notch. A delta of -240 gives -2 notches, which
        // moves the top index 6 items down.
        const int notches = static_cast<short>(HIWORD(wParam)) / 120;
        m_model.SetTopIndex(m_model.TopIndex() - notches * kWheelItems);
        UpdateScrollBar();
        Redraw();
        return 0;
    }
    case WM_VSCROLL: {
        int top = m_model.TopIndex();
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        // A page keeps one item of the old view in sight, but always moves by at least one.
        case SB_PAGEUP: top -= std::max(1, Visible() - 1); break;
        case SB_PAGEDOWN: top += std::max(1, Visible() - 1); break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = count; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: top = static_cast<short>(HIWORD(wParam)); break;
        default: return 0;
        }
        // Stops with the last items filling the window: with 100 items and 10 visible, SB_BOTTOM
        // asks for 100 and gets 90.
        m_model.SetTopIndex(std::min(top, std::max(0, count - Visible())));
        UpdateScrollBar();
        Redraw();
        return 0;
    }
    case WM_HSCROLL: {
        const int rows = m_model.m_rows;
        if (rows <= 0) {
            ScrollHorz(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
            return 0;
        }
        int col = m_model.TopIndex() / rows;
        const int cols = std::max(1, Visible() / rows);
        switch (LOWORD(wParam)) {
        case SB_LINELEFT: --col; break;
        case SB_LINERIGHT: ++col; break;
        case SB_PAGELEFT: col -= cols; break;
        case SB_PAGERIGHT: col += cols; break;
        case SB_LEFT: col = 0; break;
        case SB_RIGHT: col = count; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: col = static_cast<short>(HIWORD(wParam)); break;
        default: return 0;
        }
        // The first column of the last full view. For 23 items, 10 rows and 2 visible columns it
        // is 1, so SB_RIGHT ends with item 10 on top. Multiplying by rows makes the top item the
        // head of a column.
        const int lastCol = std::max(0, (count + rows - 1) / rows - cols);
        m_model.SetTopIndex(std::clamp(col, 0, lastCol) * rows);
        UpdateScrollBar();
        Redraw();
        return 0;
    }
    case WM_KEYDOWN: {
        if ((Style() & LBS_WANTKEYBOARDINPUT) && !m_hCombo && GetParent(m_hWnd)) {
            // The owner answers -2 (done), -1 (go on) or the item the key acts from.
            const LRESULT r = SendMessageW(GetParent(m_hWnd), WM_VKEYTOITEM, MAKEWPARAM(LOWORD(wParam), m_model.Caret()),
                                           reinterpret_cast<LPARAM>(m_hWnd));
            if (r == -2 || !IsWindow(m_hWnd))
                return 0;
            // The caret moves to the item the owner named, and the key below then acts from there.
            // The old caret is therefore read only after this.
            if (r >= 0 && m_model.Valid(static_cast<int>(r)))
                m_model.SetCaret(static_cast<int>(r));
        }
        if ((wParam == VK_LEFT || wParam == VK_RIGHT) && m_model.m_rows <= 0 && m_bHScrollBar) {
            // A one-column list wider than its window: the side keys scroll it.
            RECT rc;
            GetClientRect(m_hWnd, &rc);
            if (m_horzExtent > rc.right) {
                ScrollHorz(wParam == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT, 0);
                return 0;
            }
        }
        const int before = m_model.Caret();
        const bool changed = m_model.Key(static_cast<UINT>(wParam), ctl::KeyIsDown(VK_SHIFT), ctl::KeyIsDown(VK_CONTROL), Visible());
        if (changed)
            SelectionChangedByUser();
        else if (m_model.Caret() != before)
            Show(m_model.Caret());
        else if (wParam == VK_SPACE)
            Redraw();
        return 0;
    }
    case WM_CHAR: {
        if ((Style() & LBS_WANTKEYBOARDINPUT) && !HasStrings() && !m_hCombo && GetParent(m_hWnd)) {
            // Lists without strings cannot search: the owner names the item.
            const LRESULT r = SendMessageW(GetParent(m_hWnd), WM_CHARTOITEM, MAKEWPARAM(LOWORD(wParam), m_model.Caret()),
                                           reinterpret_cast<LPARAM>(m_hWnd));
            // The owner may destroy the list while it answers, so the window is checked before
            // anything is moved. A negative answer leaves the caret where it is.
            if (r >= 0 && IsWindow(m_hWnd))
                MoveCaretTo(static_cast<int>(r));
            return 0;
        }
        // Control characters take no part in the search, and without strings there is nothing to
        // search.
        if (!HasStrings() || wParam < 0x20)
            return 0;
        const int before = m_model.Caret();
        if (m_model.Char(static_cast<wchar_t>(wParam)))
            SelectionChangedByUser();
        else if (m_model.Caret() != before)
            Show(m_model.Caret());
        return 0;
    }

    // ---- items ----
    case LB_ADDSTRING:
        return AddOrInsert(-1, lParam, true);
    case LB_INSERTSTRING:
        return AddOrInsert(index, lParam, false);
    case LB_DELETESTRING:
        if (!validIndex(wParam))
            return LB_ERR;
        // The owner must be told first; after Delete the index names another item or none.
        DeleteItemNotify(index);
        m_model.Delete(index);
        UpdateScrollBar();
        Redraw();
        return m_model.Count();
    case LB_RESETCONTENT:
        for (int i = 0; i < count; ++i)
            DeleteItemNotify(i);
        m_model.Reset();
        UpdateScrollBar();
        Redraw();
        return LB_OKAY;
    case LB_GETCOUNT:
        return count;
    case LB_GETTEXT:
        if (!validIndex(wParam) || !lParam || NoData())
            return LB_ERR;
        // Without strings the buffer receives the item's data value, and the answer is its size in
        // bytes.
        if (!HasStrings()) {
            const ULONG_PTR data = m_model.Data(index);
            std::memcpy(reinterpret_cast<void*>(lParam), &data, sizeof(data));
            return sizeof(data);
        }
        // The buffer's size is not passed in, so the caller must provide room for LB_GETTEXTLEN
        // characters plus the closing null.
        m_model.Text(index).copy(reinterpret_cast<wchar_t*>(lParam), m_model.Text(index).size());
        reinterpret_cast<wchar_t*>(lParam)[m_model.Text(index).size()] = 0;
        return static_cast<LRESULT>(m_model.Text(index).size());
    case LB_GETTEXTLEN:
        if (!validIndex(wParam) || NoData())
            return LB_ERR;
        return HasStrings() ? static_cast<LRESULT>(m_model.Text(index).size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
        if (NoData())
            return LB_ERR;
        int found = -1;
        if (HasStrings()) {
            const std::wstring s = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
            found = m_model.Find(index, s, msg == LB_FINDSTRINGEXACT);
        } else {
            for (int k = 1; k <= count && found < 0; ++k) {
                // The search starts after index and wraps round, ending on index itself: with 5
                // items and index 3 the order is 4, 0, 1, 2, 3. An index out of range counts as -1
                // and starts at item 0. An empty list never enters the loop, so there is no
                // division by zero.
                const int i = ((index < -1 || index >= count ? -1 : index) + k) % count;
                if (m_model.Data(i) == static_cast<ULONG_PTR>(lParam))
                    found = i;
            }
        }
        if (found < 0)
            return LB_ERR;
        if (msg == LB_SELECTSTRING) {
            // Only a single-selection list selects the match; in the other modes just the caret
            // goes there.
            if (m_model.m_mode == CListBoxModel::SelMode::Single)
                m_model.SetCurSel(found);
            else
                m_model.SetCaret(found);
            Show(found);
        }
        return found;
    }
    case LB_GETITEMDATA:
        return validIndex(wParam) ? static_cast<LRESULT>(m_model.Data(index)) : LB_ERR;
    case LB_SETITEMDATA:
        if (!validIndex(wParam) || NoData())
            return LB_ERR;
        m_model.SetData(index, static_cast<ULONG_PTR>(lParam));
        return TRUE;
    case LB_INITSTORAGE:
        // No storage is set aside here; the requested count is simply returned.
        return static_cast<LRESULT>(wParam);
    case LB_SETCOUNT: {
        if (!NoData())
            return LB_ERR;
        const int n = static_cast<int>(static_cast<INT_PTR>(wParam));
        // The limit is tested on the full wParam, as n is cut to an int: on 64-bit Windows
        // 4294967297 would become 1 and slip through.
        if (n < 0 || static_cast<INT_PTR>(wParam) > kMaxNoDataCount)
            return LB_ERRSPACE;
        m_model.SetCount(n);
        UpdateScrollBar();
        Redraw();
        return 0;
    }
    case LB_DIR:
        return Dir(static_cast<UINT>(wParam), reinterpret_cast<const wchar_t*>(lParam));

    // ---- selection ----
    case LB_GETCURSEL:
        return m_model.CurSel();
    case LB_SETCURSEL:
        if (m_model.m_mode != CListBoxModel::SelMode::Single)
            return LB_ERR;
        if (index < -1 || index >= count)
            return LB_ERR;
        m_model.SetCurSel(index);
        if (index >= 0)
            Show(index);
        else
            Redraw();
        // An index of -1 clears the selection and still answers LB_ERR, so a caller cannot tell it
        // from a failure by the result.
        return index < 0 ? LB_ERR : index;
    case LB_GETSEL:
        return validIndex(wParam) ? (m_model.IsSelected(index) ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
        // Unlike most of these messages, this one has the index in lParam and the on/off flag in
        // wParam. A negative index that SetSel accepts names no single item to scroll to, so the
        // list is only redrawn.
        const int i = static_cast<int>(lParam);
        if (!m_model.SetSel(wParam != 0, i))
            return LB_ERR;
        if (i >= 0)
            Show(i);
        else
            Redraw();
        return LB_OKAY;
    }
    case LB_GETSELCOUNT:
        return m_model.m_mode == CListBoxModel::SelMode::Single ? LB_ERR : m_model.SelCount();
    case LB_GETSELITEMS: {
        if (m_model.m_mode == CListBoxModel::SelMode::Single)
            return LB_ERR;
        const std::vector<int> sel = m_model.SelItems();
        auto* out = reinterpret_cast<INT*>(lParam);
        // wParam is the room in the caller's array; at most that many indexes are written, and the
        // number written is returned. A null array gives 0.
        const size_t n = std::min(sel.size(), static_cast<size_t>(wParam));
        for (size_t k = 0; out && k < n; ++k)
            out[k] = sel[k];
        return static_cast<LRESULT>(out ? n : 0);
    }
    case LB_SELITEMRANGE:
        if (!m_model.SelectRange(wParam != 0, LOWORD(lParam), HIWORD(lParam)))
            return LB_ERR;
        Redraw();
        return LB_OKAY;
    case LB_SELITEMRANGEEX: {
        const int first = static_cast<int>(static_cast<INT_PTR>(wParam)), last = static_cast<int>(lParam);
        // A reversed range deselects.
        if (!m_model.SelectRange(first <= last, first, last))
            return LB_ERR;
        Redraw();
        return LB_OKAY;
    }
    case LB_GETCARETINDEX:
        return m_model.Caret();
    case LB_SETCARETINDEX:
        if (!validIndex(wParam))
            return LB_ERR;
        m_model.SetCaret(index);
        Show(index);
        return LB_OKAY;
    case LB_GETANCHORINDEX:
        return m_model.Anchor();
    case LB_SETANCHORINDEX:
        if (!validIndex(wParam))
            return LB_ERR;
        m_model.SetAnchor(index);
        return LB_OKAY;

    // ---- geometry ----
    case LB_GETTOPINDEX:
        return m_model.TopIndex();
    case LB_SETTOPINDEX:
        if (count && !validIndex(wParam))
            return LB_ERR;
        m_model.SetTopIndex(index);
        UpdateScrollBar();
        Redraw();
        return LB_OKAY;
    case LB_GETITEMRECT:
        // An empty list still answers for index 0, which lets a caller learn where a first item
        // would go.
        if (!lParam || (count && !validIndex(wParam)) || (!count && index != 0))
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(index);
        return LB_OKAY;
    case LB_GETITEMHEIGHT:
        return m_model.ItemHeight(m_model.m_bVariable ? index : 0);
    case LB_SETITEMHEIGHT:
        // Heights from 1 to 255 are accepted. The index matters only when items have heights of
        // their own.
        if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255 || (m_model.m_bVariable && !validIndex(wParam)))
            return LB_ERR;
        m_model.SetItemHeight(index, LOWORD(lParam));
        UpdateScrollBar();
        Redraw();
        return LB_OKAY;
    case LB_ITEMFROMPOINT: {
        const int y = ctl::YOf(lParam);
        int hit = m_model.ItemFromPoint(std::max<int>(0, ctl::XOf(lParam)), y);
        const bool outside = hit < 0 || ctl::XOf(lParam) < 0 || y < 0;
        // A point that hits nothing still names an item: the top one when it lies above the list,
        // otherwise the last. The high word then holds 1; for the last of 30 items the answer is
        // 0x0001001D.
        if (hit < 0)
            hit = y < 0 ? m_model.TopIndex() : std::max(0, count - 1);
        return MAKELRESULT(static_cast<WORD>(hit), outside ? 1 : 0);
    }
    case LB_SETTABSTOPS:
        // A null array, whatever the count, empties the list of stops, and Paint falls back to its
        // default spacing.
        m_tabs.assign(reinterpret_cast<const INT*>(lParam), reinterpret_cast<const INT*>(lParam) + (lParam ? wParam : 0));
        Redraw();
        return TRUE;
    case LB_GETHORIZONTALEXTENT:
        return m_horzExtent;
    case LB_SETHORIZONTALEXTENT:
        m_horzExtent = std::max(0, static_cast<int>(wParam));
        // This also pulls the current sideways offset back when the new extent is smaller and the
        // list has a horizontal bar.
        UpdateScrollBar();
        Redraw();
        return 0;
    case LB_SETCOLUMNWIDTH:
        m_columnWidth = static_cast<int>(wParam);
        UpdateColumns();
        UpdateScrollBar();
        Redraw();
        return 0;
    case LB_GETLISTBOXINFO:
        return Visible();
    default:
        // Tested here because a registered message number is known only at run time and cannot be
        // a case label. With wParam 0 the answer points into m_dirBase, so it holds only until the
        // base is next set.
        if (msg == DirBaseMessage()) {
            if (!wParam)
                return reinterpret_cast<LRESULT>(m_dirBase.c_str());
            m_dirBase = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
            return TRUE;
        }
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
}
