/*
 * Implements a tree-view window: it answers the TVM_ messages, paints the rows, handles mouse and
 * keyboard, and reports to its owner through TVN_ and NM_ notifications. Handle receives each
 * message and turns it into a change of m_model, which holds the nodes, the caret and the list of
 * shown rows. A change is usually followed by SetTopRow, Invalidate and ScrollLater, and the
 * scroll bars are brought up to date later in UpdateScroll. Because an owner may delete items or
 * destroy the window while it hears a notification, much of the code keeps an HTREEITEM across the
 * call, then checks IsWindow and finds the node again. Painting, hit testing and label editing
 * share the geometry of ItemHeight, ContentLeft and TextRect, so a change to one of these moves
 * them together.
 */
#include "TreeViewControl.h"

#include "ControlSupport.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPad = 2;
constexpr int kMaxText = 1024;
constexpr int kButton = 9; // the plus/minus box

// A missing list, or one whose size can't be read, counts as 0 by 0, so callers can add or compare
// the result without a check of their own.
SIZE IconSize(HIMAGELIST il)
{
    int cx = 0, cy = 0;
    if (il && ImageList_GetIconSize(il, &cx, &cy))
        return SIZE{cx, cy};
    return SIZE{0, 0};
}

} // namespace

bool CTreeViewControl::Register()
{
    // CS_DBLCLKS is required: without it Windows sends no WM_LBUTTONDBLCLK, and Click would
    // neither toggle items on a double click nor cancel the pending label edit.
    return ctl::RegisterControlClass(kClassName, &CTreeViewControl::WndProc, CS_DBLCLKS, IDC_ARROW, COLOR_WINDOW + 1);
}

LRESULT CALLBACK CTreeViewControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The first lambda creates the control object for a window, the second forwards a message to
    // its Handle method. Neither holds any state, so everything about a window lives in its own
    // object.
    return ctl::RunControlProc<CTreeViewControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CTreeViewControl(h); },
        [](CTreeViewControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

CTreeViewControl::CTreeViewControl(HWND hWnd) : m_hWnd(hWnd)
{
    // Lets the model ask for an item's text through Text, so that items whose text comes from the
    // owner are seen with that text and not with an empty stored string.
    m_model.textOf = [this](const Node& n) { return Text(n); };
}

CTreeViewControl::~CTreeViewControl()
{
    // Only the check box images made by EnsureCheckImages are destroyed here. Lists set with
    // TVM_SETIMAGELIST stay the caller's property, as does the font from WM_SETFONT.
    if (m_ownChecks)
        ImageList_Destroy(m_ownChecks);
}

// ---- Geometry ----

int CTreeViewControl::ItemHeight() const
{
    // A height set by TVM_SETITEMHEIGHT wins. Otherwise the tallest of the font plus 3 pixels, the
    // normal icons and the state icons decides, so a change of font or image list also changes the
    // page size and has to be followed by a new SetTopRow.
    if (m_itemHeight > 0)
        return m_itemHeight;
    int h = ctl::MeasureFont(m_font ? m_font : ctl::DefaultFont()).height + 3;
    h = std::max(h, static_cast<int>(IconSize(m_normal).cy));
    h = std::max(h, static_cast<int>(IconSize(m_state).cy));
    // Rounds an odd height up to an even one: a font 16 high gives 19, then 20. TVS_NONEVENHEIGHT
    // keeps the 19.
    if (!(ctl::Style(m_hWnd) & TVS_NONEVENHEIGHT))
        h += h & 1;
    return h;
}

int CTreeViewControl::PageRows() const
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    // At least one row, even in a window lower than a row, so that paging and scrolling never work
    // with a page of zero. The division needs ItemHeight to be positive.
    return std::max(1, static_cast<int>(rc.bottom) / ItemHeight());
}

int CTreeViewControl::Level(const Node* n) const
{
    // With TVS_LINESATROOT the root items too get a column for their lines and button, which moves
    // each item one indent to the right.
    const bool atRoot = (ctl::Style(m_hWnd) & TVS_LINESATROOT) != 0;
    return n->level + (atRoot ? 1 : 0);
}

int CTreeViewControl::ContentLeft(const Node* n) const
{
    // The x where the item's images and text begin, after the indent columns and shifted by the
    // horizontal scroll. With an indent of 20, an item at level 1 under TVS_LINESATROOT starts at
    // 2 * 20 = 40, or at 30 once scrolled by 10. The result can be negative.
    return Level(n) * m_indent - m_scrollX;
}

bool CTreeViewControl::RowRect(Node* n, RECT* rc)
{
    // A negative row means the item is in no shown row, for instance below a closed parent. The
    // rectangle is then left untouched and false is returned. A row that is merely scrolled out of
    // view still succeeds, with coordinates outside the client area.
    const int row = m_model.RowOf(n);
    if (row < 0)
        return false;
    RECT client;
    GetClientRect(m_hWnd, &client);
    const int h = ItemHeight();
    const int y = (row - m_model.TopRow()) * h;
    *rc = RECT{0, y, client.right, y + h * std::max(1, n->integral)};
    return true;
}

bool CTreeViewControl::TextRect(Node* n, RECT* rc)
{
    RECT row;
    if (!RowRect(n, &row))
        return false;
    // The order and widths of state icon, normal icon and text must match those in HitTest and
    // PaintRow, or clicks would land beside what is drawn.
    int x = ContentLeft(n);
    if (m_state)
        x += IconSize(m_state).cx;
    if (m_normal)
        x += IconSize(m_normal).cx + kPad;
    const std::wstring t = Text(*n);
    HFONT font = m_font ? m_font : ctl::DefaultFont();
    // Adds kPad on both sides and 2 pixels more: a text 50 wide gives a label 56 wide. Text may
    // ask the owner, so measuring a label can send a notification.
    const int w = ctl::TextWidth(font, t.c_str(), static_cast<int>(t.size())) + 2 * kPad + 2;
    *rc = RECT{x, row.top, x + w, row.bottom};
    return true;
}

UINT CTreeViewControl::HitTest(POINT pt, Node** hit)
{
    *hit = nullptr;
    RECT client;
    GetClientRect(m_hWnd, &client);
    UINT out = 0;
    // Points outside the client area may set two flags at once, such as TVHT_ABOVE with
    // TVHT_TOLEFT. They return before the row is worked out, so no item is reported for them.
    if (pt.y < 0)
        out |= TVHT_ABOVE;
    else if (pt.y >= client.bottom)
        out |= TVHT_BELOW;
    if (pt.x < 0)
        out |= TVHT_TOLEFT;
    else if (pt.x >= client.right)
        out |= TVHT_TORIGHT;
    if (out)
        return out;
    const auto& rows = m_model.Rows();
    // With a top row of 4 and rows 20 high, y = 45 gives 4 + 2 = row 6. Past the last row the
    // answer is TVHT_NOWHERE and the item stays null.
    const int r = m_model.TopRow() + pt.y / ItemHeight();
    if (r < 0 || r >= static_cast<int>(rows.size()))
        return TVHT_NOWHERE;
    Node* n = rows[static_cast<size_t>(r)];
    *hit = n;
    const int left = ContentLeft(n);
    if (pt.x < left) {
        // The button sits centred in the last indent column.
        const int bx = left - m_indent / 2;
        // The hit zone reaches one pixel past the drawn box: kButton / 2 + 1 is 5, so a button
        // centred at 30 takes x from 25 to 35. The last condition mirrors PaintRow, where a root
        // item has a button only under TVS_LINESATROOT.
        if (HasButton(*n) && (ctl::Style(m_hWnd) & TVS_HASBUTTONS) && std::abs(pt.x - bx) <= kButton / 2 + 1 &&
            (n->level > 0 || (ctl::Style(m_hWnd) & TVS_LINESATROOT)))
            return TVHT_ONITEMBUTTON;
        return TVHT_ONITEMINDENT;
    }
    // From here on the point is right of the indent. Each part is passed from left to right, and
    // the first whose right edge lies beyond the point is the answer.
    int x = left;
    if (m_state) {
        x += IconSize(m_state).cx;
        if (pt.x < x)
            return TVHT_ONITEMSTATEICON;
    }
    if (m_normal) {
        x += IconSize(m_normal).cx + kPad;
        if (pt.x < x)
            return TVHT_ONITEMICON;
    }
    RECT text;
    TextRect(n, &text);
    if (pt.x < text.right)
        return TVHT_ONITEMLABEL;
    return TVHT_ONITEMRIGHT;
}

// ---- Owner's answers ----

std::wstring CTreeViewControl::Text(const Node& n) const
{
    // Stored text is returned directly. For a callback item the owner is asked on each call, so
    // painting, measuring and type-ahead may all run the owner's code.
    if (!n.textCallback)
        return n.text;
    // One element longer than the size told to the owner and filled with zeros, so that 1024
    // characters without a terminator still end inside the buffer.
    wchar_t buffer[kMaxText + 1] = {};
    NMTVDISPINFOW di{};
    di.item.mask = TVIF_TEXT;
    di.item.hItem = n.handle;
    di.item.state = n.state;
    di.item.lParam = n.param;
    di.item.pszText = buffer;
    di.item.cchTextMax = kMaxText;
    tlc::Notify(m_hWnd, TVN_GETDISPINFOW, &di.hdr);
    // The owner may fill the buffer or point pszText at a string of its own, so the pointer is
    // read back after the call. A null pointer or another callback marker gives an empty text.
    if (!di.item.pszText || di.item.pszText == LPSTR_TEXTCALLBACKW)
        return {};
    // The copy is made before the local buffer goes away, and wcsnlen limits the reading to
    // kMaxText characters whichever string the owner chose.
    return std::wstring(di.item.pszText, wcsnlen(di.item.pszText, kMaxText));
}

int CTreeViewControl::ImageOf(const Node& n, bool selected) const
{
    const int image = selected ? n.selectedImage : n.image;
    // Other values, negative ones included, are passed through as they are; callers draw only when
    // the index is 0 or more. For I_IMAGECALLBACK the owner is asked, and since the record starts
    // zeroed, an owner that sets nothing yields image 0.
    if (image != I_IMAGECALLBACK)
        return image;
    NMTVDISPINFOW di{};
    di.item.mask = selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
    di.item.hItem = n.handle;
    di.item.state = n.state;
    di.item.lParam = n.param;
    tlc::Notify(m_hWnd, TVN_GETDISPINFOW, &di.hdr);
    return selected ? di.item.iSelectedImage : di.item.iImage;
}

bool CTreeViewControl::HasButton(const Node& n) const
{
    // The lambda gives the model a way to ask the owner whether an item has children. An owner
    // that leaves the zeroed cChildren alone answers no. This can run during painting, hit testing
    // and key handling.
    return m_model.HasChildren(&n, [this](const Node& x) {
        NMTVDISPINFOW di{};
        di.item.mask = TVIF_CHILDREN;
        di.item.hItem = x.handle;
        di.item.lParam = x.param;
        tlc::Notify(m_hWnd, TVN_GETDISPINFOW, &di.hdr);
        return di.item.cChildren;
    });
}

void CTreeViewControl::FillItem(const Node& n, TVITEMW& item) const
{
    // Copies only handle, state and param. The caller sets the mask to say which of them count,
    // and fills again after a change when the owner should see the new state.
    item.hItem = n.handle;
    item.state = n.state;
    item.lParam = n.param;
}

// ---- Actions ----

bool CTreeViewControl::Expand(Node* n, UINT code, bool byUser)
{
    if (!n)
        return false;
    // The low two bits carry the action and higher bits are flags. TVE_COLLAPSE with
    // TVE_COLLAPSERESET is 0x8001, and 0x8001 & 3 is 1, a collapse. TVE_TOGGLE is 3 and opens only
    // an item that is closed.
    const UINT action = code & 3u;
    const bool open = (n->state & TVIS_EXPANDED) != 0;
    const bool opening = action == TVE_EXPAND || (action == TVE_TOGGLE && !open);
    // The owner hears every expansion by the user, and the first one asked
    // by a message (when it fills the children in).
    const bool tell = byUser || (opening && !(n->state & TVIS_EXPANDEDONCE)) || (code & TVE_COLLAPSERESET);
    // Nothing to do when the item is already in the wanted state: opening an open item reports
    // true, closing a closed one false. A reset goes on even for a closed item, since its children
    // are still to be removed.
    if (opening == open && !(code & TVE_COLLAPSERESET))
        return opening ? true : false;
    NMTREEVIEWW nm{};
    nm.action = opening ? TVE_EXPAND : TVE_COLLAPSE;
    nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    FillItem(*n, nm.itemNew);
    // Kept because the owner may delete the item while it hears TVN_ITEMEXPANDING. The node
    // pointer is replaced by a fresh lookup after the call.
    const HTREEITEM h = n->handle;
    if (tell && tlc::Notify(m_hWnd, TVN_ITEMEXPANDINGW, &nm.hdr))
        return false; // refused
    if (!IsWindow(m_hWnd) || !(n = m_model.Find(h)))
        return false;
    // Tested only after the owner was told, because TVN_ITEMEXPANDING is where an owner may insert
    // the children on demand. An item that still has none and shows no button can't be opened.
    if (opening && !HasButton(*n) && n->count == 0)
        return false;
    // Remembered so that a caret moved by the model, when the branch that held it closes, can be
    // noticed and reported below.
    Node* caret = m_model.Caret();
    // The callback tells the owner of each item the model removes, which gives it the chance to
    // free what the param refers to.
    const bool changed = m_model.Expand(n, code, [this](Node& d) {
        NMTREEVIEWW del{};
        del.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        FillItem(d, del.itemOld);
        tlc::Notify(m_hWnd, TVN_DELETEITEMW, &del.hdr);
    });
    if (caret != m_model.Caret() && m_model.Caret()) {
        // Collapsing moved the caret up: the owner hears the new selection.
        NMTREEVIEWW sel{};
        sel.action = TVC_UNKNOWN;
        sel.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
        FillItem(*m_model.Caret(), sel.itemNew);
        tlc::Notify(m_hWnd, TVN_SELCHANGEDW, &sel.hdr);
    }
    // Closing a branch leaves fewer rows, so the old top row may now lie too far down. Giving it
    // to the model again with the page size lets it be corrected.
    m_model.SetTopRow(m_model.TopRow(), PageRows());
    Invalidate();
    ScrollLater();
    // TVN_ITEMEXPANDED goes out only if TVN_ITEMEXPANDING did. The item is looked up and filled
    // once more so that the owner sees the state after the change.
    if (tell && IsWindow(m_hWnd) && (n = m_model.Find(h))) {
        FillItem(*n, nm.itemNew);
        tlc::Notify(m_hWnd, TVN_ITEMEXPANDEDW, &nm.hdr);
    }
    return changed || opening;
}

bool CTreeViewControl::Select(Node* n, UINT action, UINT how)
{
    // Selecting the caret again succeeds silently, without notifications. A null n is valid and
    // clears the selection.
    Node* old = m_model.Caret();
    if (n == old)
        return true;
    NMTREEVIEWW nm{};
    nm.action = how;
    nm.itemOld.mask = nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    if (old)
        FillItem(*old, nm.itemOld);
    if (n)
        FillItem(*n, nm.itemNew);
    // The owner may delete either item while it hears the notifications, so only the handles are
    // carried across them.
    const HTREEITEM h = n ? n->handle : nullptr;
    const HTREEITEM hOld = old ? old->handle : nullptr;
    (void)action;
    // A non-zero answer refuses the change. Up to this point neither the model nor the screen has
    // been touched, so there is nothing to undo.
    if (tlc::Notify(m_hWnd, TVN_SELCHANGINGW, &nm.hdr))
        return false;
    if (!IsWindow(m_hWnd))
        return false;
    n = h ? m_model.Find(h) : nullptr;
    if (h && !n)
        return false;
    // The old caret's row is marked for repaint before the caret moves, since afterwards the model
    // no longer says which row it was.
    if (m_model.Caret())
        InvalidateNode(m_model.Caret());
    m_model.SetCaret(n);
    if (n) {
        // Opens closed ancestors first where needed. That shifts the rows below, so the whole
        // window is repainted and not just the two rows concerned.
        if (m_model.EnsureShown(n))
            Invalidate();
        EnsureVisible(n);
        InvalidateNode(n);
    }
    // Filled again after SetCaret, so that TVN_SELCHANGED carries the state the item has now and
    // not the one sent with TVN_SELCHANGING.
    if (n)
        FillItem(*n, nm.itemNew);
    tlc::Notify(m_hWnd, TVN_SELCHANGEDW, &nm.hdr);
    // Only a selection by mouse or keyboard expands by itself. One made by message arrives with
    // TVC_UNKNOWN and leaves the branches as they are.
    if (n && IsWindow(m_hWnd) && (ctl::Style(m_hWnd) & TVS_SINGLEEXPAND) && how != TVC_UNKNOWN)
        SingleExpand(hOld, h, how);
    return true;
}

void CTreeViewControl::SingleExpand(HTREEITEM hOld, HTREEITEM hNew, UINT how)
{
    // Runs after the selection has changed, under TVS_SINGLEEXPAND. The answer to TVN_SINGLEEXPAND
    // can keep the old branch open with TVNRET_SKIPOLD, and keep the new item from opening with
    // TVNRET_SKIPNEW.
    Node* n = m_model.Find(hNew);
    if (!n)
        return;
    NMTREEVIEWW nm{};
    nm.action = how;
    nm.itemOld.mask = nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    if (Node* old = hOld ? m_model.Find(hOld) : nullptr)
        FillItem(*old, nm.itemOld);
    FillItem(*n, nm.itemNew);
    const LRESULT answer = tlc::Notify(m_hWnd, TVN_SINGLEEXPAND, &nm.hdr);
    if (!IsWindow(m_hWnd))
        return;
    // Ctrl keeps the old branch open.
    if (!(answer & TVNRET_SKIPOLD) && hOld && !ctl::KeyIsDown(VK_CONTROL)) {
        // The old item and its ancestors up to the first one the new item
        // lies under; handles, since each collapse tells the owner.
        std::vector<HTREEITEM> chain;
        // Collected from the old item upwards. If the old item is C in A > B > C and the new one
        // is D directly under A, the chain is C, B, A.
        for (Node* a = m_model.Find(hOld); a; a = a->parent)
            chain.push_back(a->handle);
        for (HTREEITEM h : chain) {
            Node* a = m_model.Find(h);
            Node* now = m_model.Find(hNew);
            if (!a || !now)
                return;
            bool shared = false;
            // Starts at the new item itself, so moving up to an ancestor of the old item doesn't
            // close that ancestor. In the example C and B are closed if open, and the loop stops
            // at A because D lies under it.
            for (Node* p = now; p && !shared; p = p->parent)
                shared = p == a;
            if (shared)
                break;
            if (a->state & TVIS_EXPANDED)
                Expand(a, TVE_COLLAPSE, true);
            if (!IsWindow(m_hWnd))
                return;
        }
    }
    if (!(answer & TVNRET_SKIPNEW))
        if (Node* now = m_model.Find(hNew))
            Expand(now, TVE_EXPAND, true);
}

HIMAGELIST CTreeViewControl::CreateDragImage(Node* n)
{
    HFONT font = m_font ? m_font : ctl::DefaultFont();
    // Control characters become spaces, as in PaintRow, so that tabs and line breaks don't show as
    // odd glyphs in the single line.
    std::wstring s = Text(*n);
    for (wchar_t& c : s)
        if (c < 0x20 || c == 0x7F)
            c = L' ';
    const SIZE is = m_normal ? IconSize(m_normal) : SIZE{0, 0};
    const int textW = ctl::TextWidth(font, s.c_str(), static_cast<int>(s.size()));
    const int iconW = m_normal ? is.cx + kPad : 0;
    // A label of any length makes an image no wider than the screen.
    const int w = std::clamp(iconW + textW + 2 * kPad, 1, std::max(1, GetSystemMetrics(SM_CXSCREEN)));
    const int h = std::max<int>(ItemHeight(), is.cy);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC and not the memory DC: a new memory DC holds a monochrome bitmap,
    // and a bitmap compatible with it would have no colours.
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const COLORREF bk = m_bk == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOW) : m_bk;
    HBRUSH b = CreateSolidBrush(bk);
    RECT all{0, 0, w, h};
    FillRect(dc, &all, b);
    DeleteObject(b);
    if (m_normal) {
        const int image = ImageOf(*n, (n->state & TVIS_SELECTED) != 0);
        if (image >= 0)
            ImageList_Draw(m_normal, image, dc, 0, (h - is.cy) / 2, ILD_TRANSPARENT);
    }
    SetTextColor(dc, m_text == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOWTEXT) : m_text);
    SetBkMode(dc, TRANSPARENT);
    RECT tr{iconW + kPad, 0, w - kPad, h};
    DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The bitmap must be out of the DC before ImageList_AddMasked can use it, and font and bitmap
    // must be deselected before the DC is deleted.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBmp);
    DeleteDC(dc);
    HIMAGELIST list = ImageList_Create(w, h, ILC_COLOR32 | ILC_MASK, 1, 0);
    // The background colour serves as the mask, so pixels of that colour become transparent and
    // only icon and text remain. The list takes a copy, so the bitmap is deleted on both paths.
    // The caller gets ownership of the returned list, or null on failure.
    if (list && ImageList_AddMasked(list, bmp, bk) < 0) {
        ImageList_Destroy(list);
        list = nullptr;
    }
    DeleteObject(bmp);
    return list;
}

void CTreeViewControl::EnsureVisible(Node* n)
{
    if (!n)
        return;
    // Must come before RowOf: an item under a closed parent has no row until its ancestors are
    // open.
    if (m_model.EnsureShown(n))
        Invalidate();
    const int row = m_model.RowOf(n);
    const int page = PageRows();
    const int top = m_model.TopRow();
    if (row < top)
        m_model.SetTopRow(row, page);
    else if (row >= top + page)
        m_model.SetTopRow(row - page + 1, page);
    else {
        // Already in view. The bars are still brought up to date, as EnsureShown may have added
        // rows.
        ScrollLater();
        return;
    }
    ScrollLater();
    Invalidate();
}

void CTreeViewControl::ScrollLater()
{
    // Defers the work of UpdateScroll, with m_scrollPending as the mark that a flush is due.
    // Callers may ask after each of many inserts without the label widths being measured each
    // time.
    tlc::PostScrollFlush(m_hWnd, m_scrollPending);
}

void CTreeViewControl::UpdateScroll()
{
    // Cleared before the early return. While redraw is off the request is dropped, and
    // WM_SETREDRAW asks again when drawing is turned back on.
    m_scrollPending = false;
    const DWORD style = ctl::Style(m_hWnd);
    if (!m_redraw || (style & TVS_NOSCROLL))
        return;
    // Both bars are decided from the room the tree has with neither shown,
    // and from rows that do not depend on either: were the horizontal bar
    // decided from the rows it leaves in view, a wide row at the bottom
    // edge would show the bar, the bar would hide the row, and so on for
    // ever.
    RECT client;
    GetClientRect(m_hWnd, &client);
    const int cxV = GetSystemMetrics(SM_CXVSCROLL), cyH = GetSystemMetrics(SM_CYHSCROLL);
    // The client area excludes a bar that is shown, so its size is added back. A client 183 wide
    // with a vertical bar of 17 counts as 200.
    const int fullW = static_cast<int>(client.right) + ((style & WS_VSCROLL) ? cxV : 0);
    const int fullH = static_cast<int>(client.bottom) + ((style & WS_HSCROLL) ? cyH : 0);
    const int ih = std::max(1, ItemHeight());
    auto rowsIn = [ih](int height) { return std::max(1, height / ih); };
    const int n = static_cast<int>(m_model.Rows().size());
    const int fit = rowsIn(fullH);
    int widest = 0;
    if (!(style & TVS_NOHSCROLL)) {
        // The rows on screen decide, measuring all rows of a long tree
        // would cost more than the bar is worth. Near the end the top row
        // moves as the bar comes and goes, so the last rows that fit
        // without it are measured instead.
        const int top = m_model.TopRow();
        // With 30 rows of which 5 fit, and a top row of 27, the start is min(27, 25) = 25. Rows 25
        // to 29 are measured whether or not the top row later moves.
        const int first = std::max(0, std::min(top, n - fit));
        const auto& rows = m_model.Rows();
        for (int r = first; r < std::min(n, first + fit + 1); ++r) {
            RECT t;
            if (TextRect(rows[static_cast<size_t>(r)], &t))
                widest = std::max(widest, static_cast<int>(t.right + m_scrollX));
        }
    }
    // Example with rows 20 high, bars 17 thick and a room of 200 by 100: 5 rows fit, so 5 rows
    // need no vertical bar. A label reaching to 250 needs the horizontal one, which leaves 83
    // pixels or 4 rows, and so the vertical bar is needed after all.
    bool needV = n > fit;
    bool needH = widest > fullW - (needV ? cxV : 0);
    if (needH && !needV && n > rowsIn(fullH - cyH))
        needV = true; // the horizontal bar takes the room of the last row
    const int width = std::max(0, fullW - (needV ? cxV : 0));
    const int height = std::max(0, fullH - (needH ? cyH : 0));
    // The maximum is the last index, not the count, as Windows hides a bar whose page covers the
    // range: 5 rows give a maximum of 4, and a page of 5 hides the bar.
    SCROLLINFO v{sizeof(v), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, n - 1), static_cast<UINT>(rowsIn(height)),
                 m_model.TopRow(), 0};
    tlc::SetScrollIfChanged(m_hWnd, SB_VERT, v);
    if (!(style & TVS_NOHSCROLL)) {
        SCROLLINFO hz{sizeof(hz), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, widest - 1), static_cast<UINT>(width),
                      m_scrollX, 0};
        tlc::SetScrollIfChanged(m_hWnd, SB_HORZ, hz);
    }
}

void CTreeViewControl::ScrollRows(int rows)
{
    // The target may lie before the first or after the last page. It isn't limited here; the model
    // receives the page size along with it for that purpose.
    m_model.SetTopRow(m_model.TopRow() + rows, PageRows());
    ScrollLater();
    Invalidate();
}

void CTreeViewControl::InvalidateNode(Node* n)
{
    RECT rc;
    // Accepts null and items without a row and does nothing for them, which callers rely on when
    // there is no hot item or insert mark.
    if (m_redraw && n && RowRect(n, &rc))
        InvalidateRect(m_hWnd, &rc, TRUE);
}

bool CTreeViewControl::Delete(HTREEITEM h)
{
    // An owner that changes the tree while it hears TVN_DELETEITEM would
    // pull items from under the walk: those requests are refused meanwhile.
    if (m_deleting)
        return false;
    // Ends a running edit without saving when its item, or the whole tree, is about to go. This
    // comes before the lookup of the target, because the editor's callback notifies the owner.
    if (m_editNode && (!h || h == TVI_ROOT || m_editNode == m_model.Find(h)))
        m_editor.End(false);
    // A null handle and TVI_ROOT both mean the whole tree, with target left null. Another handle
    // that isn't found fails before anything has changed.
    Node* target = (h && h != TVI_ROOT) ? m_model.Find(h) : nullptr;
    if (h && h != TVI_ROOT && !target)
        return false;
    m_tipNode = nullptr;
    m_tip.Hide();
    Node* caret = m_model.Caret();
    // A caret inside the deleted branch moves to the next sibling, else the
    // previous one, else the parent, as the user would expect.
    Node* successor = nullptr;
    // Chosen while the links are still intact. The successor lies outside the deleted branch, so
    // it survives the deletion. When the whole tree goes there is none.
    if (caret && target) {
        bool inside = false;
        for (Node* a = caret; a && !inside; a = a->parent)
            inside = a == target;
        if (inside)
            successor = target->next ? target->next : target->prev ? target->prev : target->parent;
    }
    m_deleting = true;
    const bool ok = m_model.Delete(h, [this](Node& d) {
        // These members are plain pointers to nodes, so each has to be dropped as its node goes. A
        // new member of this kind needs the same line here.
        if (m_insertMark == &d)
            m_insertMark = nullptr;
        if (m_editNode == &d)
            m_editNode = nullptr;
        if (m_pressNode == &d)
            m_pressNode = nullptr;
        NMTREEVIEWW del{};
        del.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        FillItem(d, del.itemOld);
        tlc::Notify(m_hWnd, TVN_DELETEITEMW, &del.hdr);
    });
    m_deleting = false;
    // The model has lost its caret through the deletion. With a successor, Select sends the usual
    // pair of notifications; otherwise the owner hears a TVN_SELCHANGED with both items empty.
    // m_deleting is already false here, so the owner may change the tree again.
    if (caret && !m_model.Caret() && IsWindow(m_hWnd)) {
        if (successor && m_model.Find(successor->handle)) {
            Select(successor, TVGN_CARET, TVC_UNKNOWN);
        } else {
            NMTREEVIEWW sel{};
            sel.action = TVC_UNKNOWN;
            tlc::Notify(m_hWnd, TVN_SELCHANGEDW, &sel.hdr);
        }
    }
    m_model.SetTopRow(m_model.TopRow(), PageRows());
    Invalidate();
    ScrollLater();
    return ok;
}

// ---- Painting ----

void CTreeViewControl::PaintRow(HDC hdc, Node* n, int y, DWORD cdFlags)
{
    RECT client;
    GetClientRect(m_hWnd, &client);
    const int h = ItemHeight() * std::max(1, n->integral);
    const DWORD style = ctl::Style(m_hWnd);
    // Without focus the selection is drawn only under TVS_SHOWSELALWAYS, and then in the button
    // colours. The custom draw record still reports CDIS_SELECTED for an item whose highlight is
    // hidden.
    const bool selected = (n->state & TVIS_SELECTED) && (m_focus || (style & TVS_SHOWSELALWAYS));
    const bool drop = (n->state & TVIS_DROPHILITED) != 0;
    NMTVCUSTOMDRAW cd{};
    cd.nmcd.hdc = hdc;
    cd.nmcd.rc = RECT{0, y, client.right, y + h};
    cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(n->handle);
    cd.nmcd.lItemlParam = n->param;
    cd.nmcd.uItemState = ((n->state & TVIS_SELECTED) ? CDIS_SELECTED : 0u) | (n == m_model.Hot() ? CDIS_HOT : 0u) |
                         ((n->state & TVIS_SELECTED) && m_focus ? CDIS_FOCUS : 0u) | (drop ? CDIS_DROPHILITED : 0u);
    const COLORREF windowText = m_text == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOWTEXT) : m_text;
    const COLORREF windowBk = m_bk == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOW) : m_bk;
    // Set before the owner is asked, because it may change both colours in the record. The text is
    // later drawn with what stands there after the call.
    cd.clrText = windowText;
    cd.clrTextBk = windowBk;
    if (selected || drop) {
        cd.clrText = (m_focus || drop) ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_BTNTEXT);
        cd.clrTextBk = (m_focus || drop) ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE);
    }
    cd.iLevel = n->level;
    LRESULT answer = 0;
    if (cdFlags & CDRF_NOTIFYITEMDRAW) {
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        answer = tlc::Notify(m_hWnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
        if (answer & CDRF_SKIPDEFAULT)
            return;
    }
    const int left = ContentLeft(n);
    // Uses the height of one row and not h, so on an item several rows high the lines, button and
    // icons sit in its first row.
    const int mid = y + ItemHeight() / 2;
    // Lines: a dotted connector from the parent's column, the vertical run
    // down to the next sibling, and the ancestors' runs.
    if (style & TVS_HASLINES) {
        const COLORREF lc = tlc::ColorOrSystem(m_line, COLOR_GRAYTEXT);
        auto dot = [&](int x, int yy) { SetPixel(hdc, x, yy, lc); };
        const bool root = (style & TVS_LINESATROOT) != 0;
        if (n->level > 0 || root) {
            const int x = left - m_indent / 2;
            for (int xx = x; xx < left; xx += 2)
                dot(xx, mid);
            // The first root item has nothing above it and starts its line at the middle; a last
            // sibling ends there. Others run through the full height, so the lines of neighbouring
            // rows meet.
            const int yTop = (n->prev || n->parent) ? y : mid;
            const int yBottom = n->next ? y + h : mid;
            // Starts on a y with the same parity as x, so the dots keep their spacing across rows.
            // For x = 10 and y = 21, (21 ^ 10) & 1 is 1, and the first dot falls on 22.
            for (int yy = yTop + ((yTop ^ x) & 1); yy < yBottom; yy += 2)
                dot(x, yy);
        }
        // The item's own column, already drawn above; each ancestor lies one further left. With
        // Level 3 and an indent of 20 the item's line is at x = 50, its parent's at 30 and its
        // grandparent's at 10. A column below 0 belongs to a root without lines.
        int col = Level(n) - 1;
        for (Node* a = n->parent; a; a = a->parent) {
            --col;
            if (col < 0)
                break;
            if (a->next) {
                const int x = col * m_indent + m_indent / 2 - m_scrollX;
                for (int yy = y + ((y ^ x) & 1); yy < y + h; yy += 2)
                    dot(x, yy);
            }
        }
    }
    if ((style & TVS_HASBUTTONS) && HasButton(*n) && (n->level > 0 || (style & TVS_LINESATROOT))) {
        const int cx = left - m_indent / 2;
        // Right and bottom are exclusive, hence the + 1: the box runs from cx - 4 to cx + 4, which
        // is 9 pixels. The strokes leave 2 pixels on each side and are 5 long.
        RECT box{cx - kButton / 2, mid - kButton / 2, cx + kButton / 2 + 1, mid + kButton / 2 + 1};
        FillRect(hdc, &box, ctl::SysBrush(COLOR_WINDOW));
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_GRAYTEXT));
        FrameRect(hdc, &box, frame);
        DeleteObject(frame);
        RECT minus{box.left + 2, mid, box.right - 2, mid + 1};
        FillRect(hdc, &minus, ctl::SysBrush(COLOR_WINDOWTEXT));
        if (!(n->state & TVIS_EXPANDED)) {
            RECT plus{cx, box.top + 2, cx + 1, box.bottom - 2};
            FillRect(hdc, &plus, ctl::SysBrush(COLOR_WINDOWTEXT));
        }
    }
    int x = left;
    if (m_state) {
        const SIZE ss = IconSize(m_state);
        // The state image index sits in bits 12 to 15, so a state of 0x2000 gives image 2. Index 0
        // means no image, yet the width is still reserved, as TextRect and HitTest count on it.
        const int idx = static_cast<int>((n->state & TVIS_STATEIMAGEMASK) >> 12);
        if (idx > 0)
            ImageList_Draw(m_state, idx, hdc, x, mid - ss.cy / 2, ILD_TRANSPARENT);
        x += ss.cx;
    }
    if (m_normal) {
        const SIZE is = IconSize(m_normal);
        int image = ImageOf(*n, (n->state & TVIS_SELECTED) != 0);
        // Replaces the normal or selected image while the item is open. I_IMAGENONE and
        // I_IMAGECALLBACK are both negative, so items without an expanded image keep the one
        // chosen above.
        if ((n->state & TVIS_EXPANDED) && n->expandedImage >= 0)
            image = n->expandedImage;
        if (image >= 0)
            ImageList_Draw(m_normal, image, hdc, x, mid - is.cy / 2,
                           ILD_TRANSPARENT | (n->state & TVIS_OVERLAYMASK) | ((n->state & TVIS_CUT) ? ILD_BLEND50 : 0u));
        x += is.cx + kPad;
    }
    RECT text;
    TextRect(n, &text);
    if (style & TVS_FULLROWSELECT)
        text.right = client.right;
    // The label being edited is the editor's; lines, buttons and images stay.
    if (n != m_editNode || !m_editor.Window()) {
        const COLORREF back = cd.clrTextBk == CLR_DEFAULT ? windowBk : cd.clrTextBk;
        // Paint has already filled the window with its background, so the label is filled only
        // where it differs from that or is highlighted.
        if (back != windowBk || selected || drop) {
            HBRUSH b = CreateSolidBrush(back);
            FillRect(hdc, &text, b);
            DeleteObject(b);
        }
        std::wstring s = Text(*n);
        for (wchar_t& c : s)
            if (c < 0x20 || c == 0x7F)
                c = L' ';
        HFONT bold = nullptr, oldFont = nullptr;
        // If the owner answered CDRF_NEWFONT, it has selected a font of its own into the DC, and
        // that one is kept. Otherwise a bold variant of the control's font is made for this row
        // and deleted after use.
        if ((n->state & TVIS_BOLD) && !(answer & CDRF_NEWFONT)) {
            LOGFONTW lf{};
            GetObjectW(m_font ? m_font : ctl::DefaultFont(), sizeof(lf), &lf);
            lf.lfWeight = FW_BOLD;
            bold = CreateFontIndirectW(&lf);
            oldFont = static_cast<HFONT>(SelectObject(hdc, bold));
        }
        SetTextColor(hdc, cd.clrText == CLR_DEFAULT ? windowText : cd.clrText);
        SetBkMode(hdc, TRANSPARENT);
        RECT tr = text;
        ctl::Inflate(tr, -kPad, 0);
        DrawTextW(hdc, s.c_str(), static_cast<int>(s.size()), &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (bold) {
            SelectObject(hdc, oldFont);
            DeleteObject(bold);
        }
        if ((n->state & TVIS_SELECTED) && m_focus)
            DrawFocusRect(hdc, &text);
    }
    if (n == m_insertMark) {
        // A bar 2 pixels high along the bottom edge of the row, as wide as the label or, under
        // TVS_FULLROWSELECT, up to the right edge.
        RECT mark{text.left, y + h - 2, text.right, y + h};
        HBRUSH b = CreateSolidBrush(m_insertColor);
        FillRect(hdc, &mark, b);
        DeleteObject(b);
    }
    if (answer & CDRF_NOTIFYPOSTPAINT) {
        cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
        tlc::Notify(m_hWnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
    }
}

void CTreeViewControl::Paint(HDC hdc)
{
    RECT client;
    GetClientRect(m_hWnd, &client);
    const COLORREF bk = m_bk == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOW) : m_bk;
    // The whole client area is filled here because WM_ERASEBKGND is answered without erasing.
    HBRUSH b = CreateSolidBrush(bk);
    FillRect(hdc, &client, b);
    DeleteObject(b);
    HFONT oldFont = static_cast<HFONT>(SelectObject(hdc, m_font ? m_font : ctl::DefaultFont()));
    NMTVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = hdc;
    cd.nmcd.rc = client;
    // The answer decides the rest of the pass: CDRF_SKIPDEFAULT leaves out the rows,
    // CDRF_NOTIFYITEMDRAW makes PaintRow ask for each row, and CDRF_NOTIFYPOSTPAINT asks for a
    // final call after the rows.
    const DWORD flags = static_cast<DWORD>(tlc::Notify(m_hWnd, NM_CUSTOMDRAW, &cd.nmcd.hdr));
    if (!(flags & CDRF_SKIPDEFAULT)) {
        const auto rows = m_model.Rows(); // a copy: custom draw may change the tree
        const int h = ItemHeight();
        int y = 0;
        for (size_t r = static_cast<size_t>(m_model.TopRow()); r < rows.size() && y < client.bottom; ++r) {
            Node* n = rows[r];
            if (!m_model.Find(n->handle))
                break;
            PaintRow(hdc, n, y, flags);
            y += h * std::max(1, n->integral);
        }
    }
    SelectObject(hdc, oldFont);
    if (flags & CDRF_NOTIFYPOSTPAINT) {
        cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
        tlc::Notify(m_hWnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
    }
}

// ---- Input ----

void CTreeViewControl::Click(POINT pt, bool dbl, bool right)
{
    // Handles the four button-down messages. A right click is only reported and changes no
    // selection. A left click acts on the part that was hit, then NM_CLICK is sent.
    m_tip.Hide();
    if (GetFocus() != m_hWnd)
        SetFocus(m_hWnd);
    Node* n = nullptr;
    const UINT where = HitTest(pt, &n);
    const HTREEITEM h = n ? n->handle : nullptr;
    NMHDR hdr{};
    if (right) {
        if (!dbl)
            tlc::Notify(m_hWnd, NM_RCLICK, &hdr);
        else
            tlc::Notify(m_hWnd, NM_RDBLCLK, &hdr);
        return;
    }
    if (dbl) {
        // The first click of the pair may have started the label-edit timer. It is stopped so that
        // a double click doesn't end in an edit.
        KillTimer(m_hWnd, 1);
        // The item toggles only if the owner answers 0, the window still stands, the item still
        // exists and the click was on its icon or label.
        if (!tlc::Notify(m_hWnd, NM_DBLCLK, &hdr) && IsWindow(m_hWnd) && h && (n = m_model.Find(h)) &&
            (where & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)))
            Expand(n, TVE_TOGGLE, true);
        return;
    }
    if (n && where == TVHT_ONITEMBUTTON) {
        Expand(n, TVE_TOGGLE, true);
    } else if (n && where == TVHT_ONITEMSTATEICON && (ctl::Style(m_hWnd) & TVS_CHECKBOXES)) {
        // State image 2 becomes 1, and anything else becomes 2. Only the state image bits change;
        // the other state bits are kept.
        const UINT st = n->state & TVIS_STATEIMAGEMASK;
        n->state = (n->state & ~TVIS_STATEIMAGEMASK) | (st == INDEXTOSTATEIMAGEMASK(2) ? INDEXTOSTATEIMAGEMASK(1) : INDEXTOSTATEIMAGEMASK(2));
        InvalidateNode(n);
    } else if (n && (where & (TVHT_ONITEM | TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT))) {
        // Noted before Select, after which the clicked item is normally the caret and the question
        // could no longer be answered.
        const bool again = n == m_model.Caret();
        Select(n, TVGN_CARET, TVC_BYMOUSE);
        // A click on the selected closed item opens it in single-expand.
        if (again && (ctl::Style(m_hWnd) & TVS_SINGLEEXPAND) && (where & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) &&
            !(n->state & TVIS_EXPANDED))
            Expand(n, TVE_EXPAND, true);
        // Waits for the double-click time before editing. A second click in time arrives as a
        // double click and stops the timer, as does the start of a drag; otherwise WM_TIMER opens
        // the editor on the caret.
        if (again && (where & TVHT_ONITEMLABEL) && (ctl::Style(m_hWnd) & TVS_EDITLABELS))
            SetTimer(m_hWnd, 1, GetDoubleClickTime(), nullptr);
        m_press = pt;
        // Looked up again by handle, as the owner may have deleted the item during the selection.
        // Only this branch records a press, so a press on the button or a check box can't begin a
        // drag.
        m_pressNode = m_model.Find(h);
        m_dragSent = false;
    }
    if (IsWindow(m_hWnd))
        tlc::Notify(m_hWnd, NM_CLICK, &hdr);
}

void CTreeViewControl::Key(UINT vk)
{
    NMTVKEYDOWN kd{};
    kd.wVKey = static_cast<WORD>(vk);
    // The owner hears the key first and may change the tree or destroy the window, so rows and
    // caret are read only afterwards.
    tlc::Notify(m_hWnd, TVN_KEYDOWN, &kd.hdr);
    if (!IsWindow(m_hWnd))
        return;
    const auto& rows = m_model.Rows();
    if (rows.empty())
        return;
    Node* cur = m_model.Caret();
    // Without a caret the row is -1, and the arrow and page keys then go to the first row.
    const int row = cur ? m_model.RowOf(cur) : -1;
    const int n = static_cast<int>(rows.size());
    int next = row;
    switch (vk) {
    case VK_DOWN:
        next = row < 0 ? 0 : std::min(n - 1, row + 1);
        break;
    case VK_UP:
        next = row < 0 ? 0 : std::max(0, row - 1);
        break;
    case VK_NEXT:
        // Moves a page less one row, so one row of context remains: with 10 rows per page, row 3
        // goes to 12, or to the last row if that comes first.
        next = row < 0 ? 0 : std::min(n - 1, row + PageRows() - 1);
        break;
    case VK_PRIOR:
        next = row < 0 ? 0 : std::max(0, row - PageRows() + 1);
        break;
    case VK_HOME:
        next = 0;
        break;
    case VK_END:
        next = n - 1;
        break;
    case VK_LEFT:
        // Left closes an open item that has children, and otherwise goes to the parent. Right
        // mirrors this: it opens a closed item that has a button, and on an open one goes to the
        // first child.
        if (cur && (cur->state & TVIS_EXPANDED) && cur->first)
            Expand(cur, TVE_COLLAPSE, true);
        else if (cur && cur->parent)
            Select(cur->parent, TVGN_CARET, TVC_BYKEYBOARD);
        return;
    case VK_RIGHT:
        if (cur && !(cur->state & TVIS_EXPANDED) && HasButton(*cur))
            Expand(cur, TVE_EXPAND, true);
        else if (cur && cur->first && (cur->state & TVIS_EXPANDED))
            Select(cur->first, TVGN_CARET, TVC_BYKEYBOARD);
        return;
    case VK_ADD:
        if (cur)
            Expand(cur, TVE_EXPAND, true);
        return;
    case VK_SUBTRACT:
        if (cur)
            Expand(cur, TVE_COLLAPSE, true);
        return;
    case VK_SPACE:
        if (cur && (ctl::Style(m_hWnd) & TVS_CHECKBOXES)) {
            const UINT st = cur->state & TVIS_STATEIMAGEMASK;
            cur->state = (cur->state & ~TVIS_STATEIMAGEMASK) |
                         (st == INDEXTOSTATEIMAGEMASK(2) ? INDEXTOSTATEIMAGEMASK(1) : INDEXTOSTATEIMAGEMASK(2));
            InvalidateNode(cur);
        }
        return;
    case VK_RETURN: {
        NMHDR hdr{};
        tlc::Notify(m_hWnd, NM_RETURN, &hdr);
        return;
    }
    case VK_F2:
        if (cur && (ctl::Style(m_hWnd) & TVS_EDITLABELS))
            EditLabel(cur);
        return;
    default:
        return;
    }
    // Here only for keys that move the caret; the others have returned. If the row is unchanged,
    // Select sees the same caret and does nothing.
    if (next >= 0 && next < n)
        Select(rows[static_cast<size_t>(next)], TVGN_CARET, TVC_BYKEYBOARD);
}

bool CTreeViewControl::EditLabel(Node* n)
{
    // Saves and closes an edit that is still running before another one begins, since there is one
    // editor per control.
    m_editor.End(true);
    if (!n || !m_model.Find(n->handle))
        return false;
    EnsureVisible(n);
    const HTREEITEM h = n->handle;
    const std::wstring text = Text(*n);
    RECT rc;
    TextRect(n, &rc);
    RECT client;
    GetClientRect(m_hWnd, &client);
    // Gives short labels at least 80 pixels to type in, as far as the client area allows. With the
    // left edge at 150 in a client 200 wide, min(200, 230) extends the field to 200.
    rc.right = std::max(rc.right, std::min(client.right, rc.left + 80));
    const HWND self = m_hWnd;
    // The edit exists (hidden) while the owner hears the begin.
    if (!m_editor.Begin(m_hWnd, rc, text, m_font ? m_font : ctl::DefaultFont(),
                        [this, self, h](const std::wstring& edited, bool accepted) {
                            if (!IsWindow(self))
                                return;
                            m_editNode = nullptr;
                            Node* node = m_model.Find(h);
                            NMTVDISPINFOW end{};
                            end.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM;
                            if (node)
                                FillItem(*node, end.item);
                            // The record needs a writable string. The text is later stored from
                            // this same copy, so changes the owner makes in it are kept. After a
                            // cancel pszText is null.
                            std::wstring copy = edited;
                            end.item.pszText = accepted ? copy.data() : nullptr;
                            end.item.cchTextMax = static_cast<int>(copy.size());
                            const LRESULT keep = tlc::Notify(self, TVN_ENDLABELEDITW, &end.hdr);
                            if (!IsWindow(self) || !(node = m_model.Find(h)))
                                return;
                            // The new text is stored only if the user accepted it and the owner
                            // answered non-zero. The node was looked up again just before, as the
                            // owner may have deleted it.
                            if (accepted && keep) {
                                TVITEMEXW set{};
                                set.mask = TVIF_TEXT;
                                set.pszText = copy.data();
                                m_model.Set(node, set, false);
                            }
                            InvalidateNode(node);
                        }))
        return false;
    NMTVDISPINFOW di{};
    di.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    FillItem(*n, di.item);
    di.item.pszText = const_cast<LPWSTR>(text.c_str());
    // A non-zero answer refuses the edit. If the owner destroyed the window, the editor isn't
    // touched any more.
    if (tlc::Notify(m_hWnd, TVN_BEGINLABELEDITW, &di.hdr) || !IsWindow(self) || !(n = m_model.Find(h))) {
        if (IsWindow(self))
            m_editor.Discard();
        return false;
    }
    // Set only once the owner has agreed, so PaintRow keeps drawing the label up to then and
    // leaves it out while the editor covers it.
    m_editNode = n;
    m_editor.Show();
    InvalidateNode(n);
    return true;
}

void CTreeViewControl::TrackLabelTip(POINT pt)
{
    if (ctl::Style(m_hWnd) & TVS_NOTOOLTIPS) {
        m_tip.Hide();
        return;
    }
    Node* n = nullptr;
    const UINT where = HitTest(pt, &n);
    if (!n || where != TVHT_ONITEMLABEL) {
        m_tip.Hide();
        m_tipNode = nullptr;
        return;
    }
    // Keeps a tip that is already up for this item, so small mouse movements don't show it again
    // each time.
    if (n == m_tipNode && m_tip.Shown())
        return;
    m_tipNode = n;
    RECT text, client;
    TextRect(n, &text);
    GetClientRect(m_hWnd, &client);
    // A tip is needed only for a label cut off at the left or right edge. For one that fits,
    // m_tipNode is still set while the tip stays hidden.
    if (text.right <= client.right && text.left >= 0) {
        m_tip.Hide();
        return;
    }
    m_tip.Show(m_hWnd, text, Text(*n), m_font ? m_font : ctl::DefaultFont());
}

void CTreeViewControl::EnsureCheckImages()
{
    // A state list that is already set has priority over the built-in boxes. These are made once,
    // on first need, and kept in m_ownChecks so that the destructor can free them even if m_state
    // is replaced later.
    if (!(ctl::Style(m_hWnd) & TVS_CHECKBOXES) || m_state)
        return;
    if (!m_ownChecks)
        m_ownChecks = tlc::MakeCheckBoxImages(16, 16, tlc::CheckImages::Tree);
    m_state = m_ownChecks;
}

// ---- Messages ----

LRESULT CTreeViewControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Comes before the switch, so that the request posted by ScrollLater reaches UpdateScroll and
    // isn't taken for an ordinary message.
    if (tlc::FlushScroll(msg, m_scrollPending, [this] { UpdateScroll(); }))
        return 0;
    switch (msg) {
    case WM_CREATE:
        EnsureCheckImages();
        break;
    case TVM_INSERTITEMW: {
        const auto* ins = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
        if (!ins || m_deleting)
            return 0;
        // Both layouts start alike; only the extended one is read whole.
        TVITEMEXW item = ins->itemex;
        const bool ex = (item.mask & (TVIF_INTEGRAL | TVIF_EXPANDEDIMAGE | TVIF_STATEEX)) != 0;
        if (!ex) {
            item.iIntegral = 1;
            item.iExpandedImage = I_IMAGENONE;
        }
        Node* n = m_model.Insert(ins->hParent, ins->hInsertAfter, item, ex);
        if (!n)
            return 0;
        // State image 1 is the unchecked box. Without it a new item would have index 0 and show no
        // box at all.
        if ((ctl::Style(m_hWnd) & TVS_CHECKBOXES) && !(n->state & TVIS_STATEIMAGEMASK))
            n->state |= INDEXTOSTATEIMAGEMASK(1);
        // An item under a closed parent changes no row: nothing to repaint,
        // and the rows need not be counted again for it.
        bool shows = true;
        for (Node* p = n->parent; p && shows; p = p->parent)
            shows = (p->state & TVIS_EXPANDED) != 0;
        if (!shows) {
            // Only the first child makes a button appear; with later ones the parent looks the
            // same.
            if (n->parent && n->parent->count == 1 && m_redraw)
                InvalidateNode(n->parent); // its button appears
            return reinterpret_cast<LRESULT>(n->handle);
        }
        if (m_redraw) {
            RECT rc;
            if (RowRect(n, &rc)) {
                RECT client;
                GetClientRect(m_hWnd, &client);
                // The new row pushes down everything below it, so the area from the row to the
                // bottom is repainted. A row below the window needs no repaint.
                rc.bottom = client.bottom;
                if (rc.top < client.bottom)
                    InvalidateRect(m_hWnd, &rc, TRUE);
            }
            if (n->parent && m_model.RowOf(n->parent) >= 0)
                InvalidateNode(n->parent); // its button appears
            ScrollLater();
        }
        return reinterpret_cast<LRESULT>(n->handle);
    }
    case TVM_DELETEITEM:
        return Delete(reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND:
        // A collapse with reset deletes the children, which Delete has to keep out while it walks
        // the tree. Plain opening and closing is let through.
        if (m_deleting && (wParam & TVE_COLLAPSERESET))
            return FALSE;
        return Expand(m_model.Find(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam), false);
    case TVM_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!rc)
            return FALSE;
        HTREEITEM h;
        // The caller stores the item handle at the start of the rectangle that receives the
        // result. It has to be read out before TextRect or RowRect overwrites it.
        std::memcpy(&h, rc, sizeof(h));
        Node* n = m_model.Find(h);
        if (!n)
            return FALSE;
        return wParam ? TextRect(n, rc) : RowRect(n, rc);
    }
    case TVM_GETCOUNT:
        return m_model.Count();
    case TVM_GETINDENT:
        return m_indent;
    case TVM_SETINDENT:
        // A minimum of 4 pixels, so that the columns keep a width and each level stays visibly
        // apart.
        m_indent = std::max(static_cast<int>(wParam), 4);
        Invalidate();
        return 0;
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? m_state : wParam == TVSIL_NORMAL ? m_normal : nullptr);
    case TVM_SETIMAGELIST: {
        HIMAGELIST il = reinterpret_cast<HIMAGELIST>(lParam);
        HIMAGELIST old = nullptr;
        if (wParam == TVSIL_NORMAL) {
            old = m_normal;
            m_normal = il;
        } else if (wParam == TVSIL_STATE) {
            old = m_state;
            m_state = il;
        } else
            return 0;
        // The lists take part in ItemHeight, so the number of rows per page may have changed. The
        // former list is returned and not destroyed.
        m_model.SetTopRow(m_model.TopRow(), PageRows());
        Invalidate();
        ScrollLater();
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: {
        Node* from = m_model.Find(reinterpret_cast<HTREEITEM>(lParam));
        // An unknown non-null handle fails for relations that start from an item, such as next or
        // parent. The relations listed here don't depend on one and go ahead with null.
        if (!from && lParam && wParam != TVGN_ROOT && wParam != TVGN_CARET && wParam != TVGN_DROPHILITE &&
            wParam != TVGN_FIRSTVISIBLE && wParam != TVGN_LASTVISIBLE && wParam != TVGN_NEXTSELECTED &&
            !(wParam == TVGN_CHILD && reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT))
            return 0;
        Node* r = m_model.Next(static_cast<UINT>(wParam), from);
        return reinterpret_cast<LRESULT>(r ? r->handle : nullptr);
    }
    case TVM_SELECTITEM: {
        Node* n = m_model.Find(reinterpret_cast<HTREEITEM>(lParam));
        // A null handle is meant to clear the selection or the drop target, but a handle that
        // isn't found is an error.
        if (lParam && !n)
            return FALSE;
        // Only the low byte names the action; any flags above it are ignored.
        switch (wParam & 0xFFu) {
        case TVGN_CARET:
            return Select(n, TVGN_CARET, TVC_UNKNOWN);
        case TVGN_DROPHILITE:
            // The old target is repainted before it is replaced, the new one after. Unlike the
            // caret, the drop target changes without a notification.
            if (m_model.Drop())
                InvalidateNode(m_model.Drop());
            m_model.SetDrop(n);
            InvalidateNode(n);
            return TRUE;
        case TVGN_FIRSTVISIBLE:
            if (n) {
                if (m_model.EnsureShown(n))
                    Invalidate();
                m_model.SetTopRow(m_model.RowOf(n), PageRows());
                ScrollLater();
                Invalidate();
            }
            return TRUE;
        default:
            return FALSE;
        }
    }
    case TVM_GETITEMW: {
        auto* item = reinterpret_cast<TVITEMEXW*>(lParam);
        if (!item)
            return FALSE;
        Node* n = m_model.Find(item->hItem);
        if (!n)
            return FALSE;
        if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
            // Callback items give back the marker, without asking the owner. Other texts are cut
            // to fit: with room for 5, "folder" is returned as "fold" plus the terminator.
            if (n->textCallback)
                item->pszText = LPSTR_TEXTCALLBACKW;
            else {
                const size_t k = std::min(n->text.size(), static_cast<size_t>(item->cchTextMax - 1));
                std::memcpy(item->pszText, n->text.data(), k * sizeof(wchar_t));
                item->pszText[k] = 0;
            }
        }
        if (item->mask & TVIF_IMAGE)
            item->iImage = n->image;
        if (item->mask & TVIF_SELECTEDIMAGE)
            item->iSelectedImage = n->selectedImage;
        if (item->mask & TVIF_CHILDREN)
            item->cChildren = n->children == I_CHILDRENCALLBACK ? I_CHILDRENCALLBACK : (n->count > 0 ? 1 : n->children);
        if (item->mask & TVIF_PARAM)
            item->lParam = n->param;
        if (item->mask & TVIF_STATE)
            item->state = n->state & (item->stateMask ? item->stateMask : 0xFFFFu);
        if (item->mask & TVIF_INTEGRAL)
            item->iIntegral = n->integral;
        if (item->mask & TVIF_EXPANDEDIMAGE)
            item->iExpandedImage = n->expandedImage;
        return TRUE;
    }
    case TVM_SETITEMW: {
        const auto* item = reinterpret_cast<const TVITEMEXW*>(lParam);
        if (!item)
            return FALSE;
        Node* n = m_model.Find(item->hItem);
        if (!n)
            return FALSE;
        // Callers pass the short record unless they ask for the extended
        // fields: read no further than the mask says there is.
        const bool ex = (item->mask & (TVIF_INTEGRAL | TVIF_EXPANDEDIMAGE | TVIF_STATEEX)) != 0;
        TVITEMEXW copy{};
        std::memcpy(&copy, item, ex ? sizeof(TVITEMEXW) : sizeof(TVITEMW));
        if ((copy.mask & TVIF_STATE) && (copy.stateMask & TVIS_SELECTED)) {
            // Selecting through the state bit moves the caret as the control would.
            if ((copy.state & TVIS_SELECTED) && n != m_model.Caret() && !(m_ex & TVS_EX_MULTISELECT))
                m_model.SetCaret(n);
        }
        m_model.Set(n, copy, ex);
        // Set may have cleared the selected bit of the caret. The caret is then dropped, since it
        // shouldn't stay on an unselected item.
        if (m_model.Caret() && !(m_model.Caret()->state & TVIS_SELECTED))
            m_model.SetCaret(nullptr);
        Invalidate();
        ScrollLater();
        return TRUE;
    }
    case TVM_GETITEMSTATE: {
        Node* n = m_model.Find(reinterpret_cast<HTREEITEM>(wParam));
        return n ? (n->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(m_editor.Window());
    case TVM_EDITLABELW:
        EditLabel(m_model.Find(reinterpret_cast<HTREEITEM>(lParam)));
        return reinterpret_cast<LRESULT>(m_editor.Window());
    case TVM_ENDEDITLABELNOW:
        return m_editor.End(wParam == 0);
    case TVM_GETVISIBLECOUNT:
        return PageRows();
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!info)
            return 0;
        Node* n = nullptr;
        info->flags = HitTest(info->pt, &n);
        info->hItem = n ? n->handle : nullptr;
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_CREATEDRAGIMAGE: {
        Node* n = m_model.Find(reinterpret_cast<HTREEITEM>(lParam));
        return n ? reinterpret_cast<LRESULT>(CreateDragImage(n)) : 0;
    }
    case TVM_SORTCHILDREN: {
        Node* n = m_model.Find(reinterpret_cast<HTREEITEM>(lParam));
        // After this check a null node can only mean a null handle or TVI_ROOT, so a stale handle
        // never sorts the top level by mistake.
        if (lParam && reinterpret_cast<HTREEITEM>(lParam) != TVI_ROOT && !n)
            return FALSE;
        m_model.SortChildren(n, wParam != 0);
        Invalidate();
        return TRUE;
    }
    case TVM_SORTCHILDRENCB: {
        const auto* sort = reinterpret_cast<const TVSORTCB*>(lParam);
        if (!sort)
            return FALSE;
        Node* n = m_model.Find(sort->hParent);
        if (sort->hParent && sort->hParent != TVI_ROOT && !n)
            return FALSE;
        const BOOL ok = m_model.SortChildren(n, sort->lpfnCompare, sort->lParam);
        Invalidate();
        return ok;
    }
    case TVM_ENSUREVISIBLE: {
        Node* n = m_model.Find(reinterpret_cast<HTREEITEM>(lParam));
        if (!n)
            return FALSE;
        EnsureVisible(n);
        return TRUE;
    }
    case TVM_SETTOOLTIPS:
        return 0;
    case TVM_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>((ctl::Style(m_hWnd) & TVS_NOTOOLTIPS) ? nullptr : m_tip.Window(m_hWnd));
    case TVM_SETINSERTMARK:
        if (m_insertMark)
            InvalidateNode(m_insertMark);
        m_insertMark = m_model.Find(reinterpret_cast<HTREEITEM>(lParam));
        InvalidateNode(m_insertMark);
        return TRUE;
    case TVM_SETINSERTMARKCOLOR: {
        const COLORREF old = m_insertColor;
        m_insertColor = static_cast<COLORREF>(lParam);
        return old;
    }
    case TVM_GETINSERTMARKCOLOR:
        return m_insertColor;
    case TVM_SETITEMHEIGHT: {
        const int old = ItemHeight();
        // Taken as a signed 16-bit value: 0xFFFF becomes -1, and 0 or less goes back to the height
        // computed from font and icons.
        const int h = static_cast<short>(LOWORD(wParam));
        m_itemHeight = h <= 0 ? 0 : h;
        m_model.SetTopRow(m_model.TopRow(), PageRows());
        Invalidate();
        ScrollLater();
        return old;
    }
    case TVM_GETITEMHEIGHT:
        return ItemHeight();
    case TVM_SETBKCOLOR: {
        const COLORREF old = m_bk;
        // CLR_DEFAULT is stored as -1, the one value the painting code tests for to use the system
        // colour. The text colour is handled in the same way.
        m_bk = static_cast<COLORREF>(lParam) == CLR_DEFAULT ? static_cast<COLORREF>(-1) : static_cast<COLORREF>(lParam);
        Invalidate();
        return old;
    }
    case TVM_GETBKCOLOR:
        return m_bk;
    case TVM_SETTEXTCOLOR: {
        const COLORREF old = m_text;
        m_text = static_cast<COLORREF>(lParam) == CLR_DEFAULT ? static_cast<COLORREF>(-1) : static_cast<COLORREF>(lParam);
        Invalidate();
        return old;
    }
    case TVM_GETTEXTCOLOR:
        return m_text;
    case TVM_SETLINECOLOR: {
        const COLORREF old = m_line;
        m_line = static_cast<COLORREF>(lParam);
        Invalidate();
        return old;
    }
    case TVM_GETLINECOLOR:
        return m_line;
    case TVM_SETSCROLLTIME:
        return 0;
    case TVM_GETSCROLLTIME:
        return 0;
    case TVM_SETEXTENDEDSTYLE: {
        // A mask of 0 replaces the whole value. Otherwise only the masked bits change: with m_ex
        // at 5, a mask of 4 and a value of 0 leave 1.
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        m_ex = (m_ex & ~mask) | (static_cast<DWORD>(lParam) & mask);
        Invalidate();
        return S_OK;
    }
    case TVM_GETEXTENDEDSTYLE:
        return m_ex;
    case TVM_SETHOT: {
        m_model.SetHot(m_model.Find(reinterpret_cast<HTREEITEM>(lParam)));
        Invalidate();
        return TRUE;
    }
    case TVM_GETSELECTEDCOUNT: {
        int count = 0;
        for (Node* n = m_model.Next(TVGN_NEXTSELECTED, nullptr); n; n = m_model.Next(TVGN_NEXTSELECTED, n))
            ++count;
        return count;
    }
    case TVM_GETISEARCHSTRINGW:
        return 0;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        // A new font may change ItemHeight and with it the page size. This is done even if the
        // caller asked for no repaint.
        m_model.SetTopRow(m_model.TopRow(), PageRows());
        ScrollLater();
        if (LOWORD(lParam))
            Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETREDRAW:
        m_redraw = wParam != 0;
        // UpdateScroll gives up while redraw is off, so the bars are caught up here with what
        // changed in between.
        if (m_redraw) {
            ScrollLater();
            Invalidate();
        }
        break;
    case WM_STYLECHANGED:
        EnsureCheckImages();
        Invalidate();
        return 0;
    case WM_SIZE:
        m_model.SetTopRow(m_model.TopRow(), PageRows());
        ScrollLater();
        Invalidate();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as done. Paint fills it itself, and erasing beforehand would only
        // flicker.
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        tlc::PaintMessage(m_hWnd, msg, wParam, m_buffer, (m_ex & TVS_EX_DOUBLEBUFFER) != 0, [this](HDC dc) { Paint(dc); });
        return 0;
    case WM_SETFOCUS: {
        m_focus = true;
        NMHDR hdr{};
        tlc::Notify(m_hWnd, NM_SETFOCUS, &hdr);
        // The highlight and the focus rectangle depend on m_focus, so the selected row has to be
        // repainted both here and when focus is lost.
        if (m_model.Caret())
            InvalidateNode(m_model.Caret());
        return 0;
    }
    case WM_KILLFOCUS: {
        m_focus = false;
        NMHDR hdr{};
        tlc::Notify(m_hWnd, NM_KILLFOCUS, &hdr);
        if (m_model.Caret())
            InvalidateNode(m_model.Caret());
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        Key(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR: {
        const wchar_t c = static_cast<wchar_t>(wParam);
        const auto& rows = m_model.Rows();
        // Characters below the space come from keys such as Enter, Escape or Backspace and are no
        // part of a search, nor is anything typed with Ctrl held.
        if (c < L' ' || rows.empty() || ctl::KeyIsDown(VK_CONTROL))
            return 0;
        bool fromNext = false;
        const std::wstring prefix = m_typeAhead.Add(c, &fromNext);
        const int n = static_cast<int>(rows.size());
        const int at = std::max(0, m_model.RowOf(m_model.Caret()));
        for (int k = 0; k < n; ++k) {
            // Goes once round all shown rows from the caret, or from the one after it when
            // fromNext is set. With 5 rows, the caret on 3 and fromNext set, the order is 4, 0, 1,
            // 2, 3.
            Node* row = rows[static_cast<size_t>((at + k + (fromNext ? 1 : 0)) % n)];
            const std::wstring t = Text(*row);
            if (t.size() >= prefix.size() && TreeListCompareText(t.substr(0, prefix.size()), prefix) == 0) {
                Select(row, TVGN_CARET, TVC_BYKEYBOARD);
                break;
            }
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        Click(POINT{ctl::XOf(lParam), ctl::YOf(lParam)}, msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK,
              msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK);
        return 0;
    case WM_LBUTTONUP:
        m_pressNode = nullptr;
        return 0;
    case WM_MOUSEMOVE: {
        const POINT pt{ctl::XOf(lParam), ctl::YOf(lParam)};
        // A drag begins once the mouse has moved further than the system distance from the press
        // in either direction. m_dragSent limits this to one notification per press.
        if ((wParam & MK_LBUTTON) && m_pressNode && !m_dragSent && !(ctl::Style(m_hWnd) & TVS_DISABLEDRAGDROP) &&
            (std::abs(pt.x - m_press.x) > GetSystemMetrics(SM_CXDRAG) || std::abs(pt.y - m_press.y) > GetSystemMetrics(SM_CYDRAG))) {
            m_dragSent = true;
            KillTimer(m_hWnd, 1);
            NMTREEVIEWW nm{};
            nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
            FillItem(*m_pressNode, nm.itemNew);
            // The owner gets the point where the button went down, not the present one, so the
            // drag begins on the item that was grabbed.
            nm.ptDrag = m_press;
            tlc::Notify(m_hWnd, TVN_BEGINDRAGW, &nm.hdr);
            return 0;
        }
        if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
            TrackLabelTip(pt);
        if (ctl::Style(m_hWnd) & TVS_TRACKSELECT) {
            Node* n = nullptr;
            HitTest(pt, &n);
            // Repaints only when the hot item changes, and then just the old and the new row.
            // Leaving the items gives null, which InvalidateNode ignores.
            if (n != m_model.Hot()) {
                InvalidateNode(m_model.Hot());
                m_model.SetHot(n);
                InvalidateNode(n);
            }
        }
        return 0;
    }
    case WM_TIMER:
        if (wParam == 1) {
            // Windows timers repeat, so it is stopped before the edit opens. The edit goes to the
            // present caret.
            KillTimer(m_hWnd, 1);
            EditLabel(m_model.Caret());
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        m_tip.Hide();
        // Three rows per notch: a delta of 120 gives -3, which scrolls up, and -240 gives 6.
        // WHEEL_DELTA is 120.
        ScrollRows(-(static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA) * 3);
        return 0;
    case WM_VSCROLL: {
        SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(m_hWnd, SB_VERT, &si);
        int delta = 0;
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            delta = -1;
            break;
        case SB_LINEDOWN:
            delta = 1;
            break;
        case SB_PAGEUP:
            delta = -PageRows();
            break;
        case SB_PAGEDOWN:
            delta = PageRows();
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The position comes from GetScrollInfo because the one in wParam has only 16 bits and
            // would be wrong in trees of more than 65535 rows.
            delta = si.nTrackPos - m_model.TopRow();
            break;
        case SB_TOP:
            delta = -m_model.TopRow();
            break;
        case SB_BOTTOM:
            // Reaches past the end on purpose, counting on SetTopRow to stop at the last page.
            delta = static_cast<int>(m_model.Rows().size());
            break;
        default:
            return 0;
        }
        ScrollRows(delta);
        return 0;
    }
    case WM_HSCROLL: {
        SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(m_hWnd, SB_HORZ, &si);
        int x = m_scrollX;
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            x -= 8;
            break;
        case SB_LINEDOWN:
            x += 8;
            break;
        case SB_PAGEUP:
            x -= static_cast<int>(si.nPage);
            break;
        case SB_PAGEDOWN:
            x += static_cast<int>(si.nPage);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            x = si.nTrackPos;
            break;
        default:
            return 0;
        }
        // The furthest offset shows the right end of the range: with a maximum of 299 and a page
        // of 200 that is 100. If the page covers the range, only 0 is left.
        m_scrollX = std::clamp(x, 0, std::max(0, si.nMax + 1 - static_cast<int>(si.nPage)));
        ScrollLater();
        Invalidate();
        return 0;
    }
    case WM_CANCELMODE:
        m_tip.Hide();
        m_pressNode = nullptr;
        break;
    case WM_DESTROY:
        // The edit is ended first, while the items still exist for its callback. Deleting the tree
        // then sends TVN_DELETEITEM for the items, so that the owner can free its data before the
        // window is gone.
        m_editor.End(false);
        Delete(TVI_ROOT);
        break;
    default:
        break;
    }
    return DefWindowProcW(m_hWnd, msg, wParam, lParam);
}
