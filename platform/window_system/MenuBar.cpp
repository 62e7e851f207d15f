// The menu bar of a top-level window with a menu: layout, painting and
// clicks. Text items show their labels through the drawing layer's menu
// painter; the system's bitmap items are drawn here: the system item as the
// small icon of the window named in its item data (a maximised MDI child),
// the others as caption-button glyphs. Items from the first right-justified
// one on sit at the right end, where the MDI client puts a maximised child's
// buttons. Choosing an item sends WM_COMMAND with its id to the window; the
// MDI frame turns system-command ids into the child's WM_SYSCOMMAND.
#include "DeviceContext.h"
#include "MenuPainter.h"
#include "WindowInternal.h"
#include "WindowSystem.h"

#include <algorithm>

namespace ws {

namespace {

constexpr int kTextPad = 6;      // on each side of a label
constexpr int kGuessCharWidth = 7; // without a painter

PFN_MENU_BAR_ICON g_iconDrawer = nullptr;

int RowHeight()
{
    return GetSystemMetrics(SM_CYMENU);
}

// The hot item's edge: raised while selected, sunk while its popup is open.
void PaintHotEdge(HWND hwnd, const std::vector<MENUBAR_ITEM>& items, const std::function<void(const RECT&, COLORREF)>& fill)
{
    bool open = false, keyboard = false;
    const int hot = MenuBarHotItem(hwnd, open, keyboard);
    for (const MENUBAR_ITEM& it : items) {
        if (static_cast<int>(it.pos) != hot)
            continue;
        const RECT& r = it.rc;
        const COLORREF tl = GetSysColor(open ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
        const COLORREF br = GetSysColor(open ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
        fill(RECT{r.left, r.top, r.right - 1, r.top + 1}, tl);
        fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, tl);
        fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
        fill(RECT{r.right - 1, r.top, r.right, r.bottom}, br);
    }
}

bool IsSystemBitmap(HBITMAP b)
{
    const ULONG_PTR v = reinterpret_cast<ULONG_PTR>(b);
    return v >= 1 && v <= 11;
}

std::wstring LabelOf(const std::wstring& text)
{
    const size_t tab = text.find(L'\t');
    return tab == std::wstring::npos ? text : text.substr(0, tab);
}

} // namespace

std::vector<MENUBAR_ITEM> MenuBarItems(WND* w, const RECT& rcBar)
{
    std::vector<MENUBAR_ITEM> items;
    HMENU menu = w->hMenu;
    const int count = menu ? GetMenuItemCount(menu) : 0;
    const MENU_PAINTER* painter = PlatformGetMenuPainter();
    int rightFrom = -1;
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_BITMAP | MIIM_STRING;
        mii.dwTypeData = text;
        mii.cch = 256;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii))
            continue;
        MENUBAR_ITEM it;
        it.pos = static_cast<UINT>(i);
        it.id = mii.hSubMenu ? 0 : mii.wID;
        it.hSub = mii.hSubMenu;
        it.type = mii.fType;
        it.state = mii.fState;
        it.data = mii.dwItemData;
        it.bmp = mii.hbmpItem;
        it.text = text;
        int cx = 0;
        if (it.type & MFT_SEPARATOR) {
            cx = 0;
        } else if ((it.type & MFT_BITMAP) && IsSystemBitmap(it.bmp)) {
            cx = GetSystemMetrics(SM_CXMENUSIZE);
        } else {
            const std::wstring label = LabelOf(it.text);
            cx = painter && painter->pfnMeasure
                     ? painter->pfnMeasure(label.c_str(), static_cast<int>(label.size()), true, 0).cx
                     : static_cast<int>(label.size()) * kGuessCharWidth;
            cx += 2 * kTextPad;
        }
        it.rc = RECT{0, 0, cx, 0}; // the width, until placed
        if (rightFrom < 0 && (it.type & MFT_RIGHTJUSTIFY))
            rightFrom = static_cast<int>(items.size());
        items.push_back(it);
    }
    // Items flow left to right and wrap onto another row where they do not
    // fit (or where an item asks for a break); the right-justified group
    // ends the last row.
    const int right = std::max(rcBar.right, rcBar.left + 1);
    int x = rcBar.left, y = rcBar.top;
    auto place = [&](MENUBAR_ITEM& it) {
        const int cx = it.rc.right;
        if (x > rcBar.left && (x + cx > right || (it.type & (MFT_MENUBARBREAK | MFT_MENUBREAK)))) {
            x = rcBar.left;
            y += RowHeight();
        }
        it.rc = RECT{x, y, x + cx, y + RowHeight()};
        x += cx;
    };
    const size_t leftEnd = rightFrom < 0 ? items.size() : static_cast<size_t>(rightFrom);
    for (size_t i = 0; i < leftEnd; ++i)
        place(items[i]);
    int tail = 0;
    for (size_t i = leftEnd; i < items.size(); ++i)
        tail += items[i].rc.right;
    if (leftEnd < items.size()) {
        if (x > rcBar.left && x + tail > right) {
            x = rcBar.left;
            y += RowHeight();
        }
        x = std::max(x, right - tail);
        for (size_t i = leftEnd; i < items.size(); ++i)
            place(items[i]);
    }
    return items;
}

// Bitmap items, straight into the buffer; `fill` takes window coordinates.
void PaintMenuBarBitmaps(WND* w, const std::vector<MENUBAR_ITEM>& items, const std::function<void(const RECT&, COLORREF)>& fill)
{
    PaintHotEdge(w->hwnd, items, fill);
    for (const MENUBAR_ITEM& it : items) {
        if (!(it.type & MFT_BITMAP) || !IsSystemBitmap(it.bmp))
            continue;
        const ULONG_PTR kind = reinterpret_cast<ULONG_PTR>(it.bmp);
        const int bw = GetSystemMetrics(SM_CXMENUSIZE) - 2, bh = GetSystemMetrics(SM_CYMENUSIZE) - 2;
        const int left = it.rc.left + 1, top = it.rc.top + (it.rc.bottom - it.rc.top - bh) / 2;
        const RECT b{left, top, left + bw, top + bh};
        if (kind == 1) { // the system item: the window's small icon
            (void)w;
            continue; // drawn through a DC afterwards
        }
        // A caption button: a raised face and its glyph.
        const bool grey = kind == 6 || kind == 7 || (it.state & MFS_GRAYED);
        fill(b, GetSysColor(COLOR_BTNFACE));
        fill(RECT{b.left, b.top, b.right, b.top + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
        fill(RECT{b.left, b.top, b.left + 1, b.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
        fill(RECT{b.left, b.bottom - 1, b.right, b.bottom}, GetSysColor(COLOR_3DDKSHADOW));
        fill(RECT{b.right - 1, b.top, b.right, b.bottom}, GetSysColor(COLOR_3DDKSHADOW));
        const COLORREF glyph = GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        const int mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
        switch (kind) {
        case 5: // close
        case 6:
            for (int d = -3; d <= 3; ++d) {
                fill(RECT{mx + d, my + d, mx + d + 2, my + d + 1}, glyph);
                fill(RECT{mx + d, my - d, mx + d + 2, my - d + 1}, glyph);
            }
            break;
        case 3: // minimise
        case 7:
            fill(RECT{mx - 4, my + 3, mx + 3, my + 5}, glyph);
            break;
        case 2: // restore: two overlapping windows
            fill(RECT{mx - 2, my - 5, mx + 5, my - 3}, glyph);
            fill(RECT{mx + 4, my - 5, mx + 5, my + 1}, glyph);
            fill(RECT{mx - 5, my - 2, mx + 2, my}, glyph);
            fill(RECT{mx - 5, my - 2, mx - 4, my + 5}, glyph);
            fill(RECT{mx + 1, my - 2, mx + 2, my + 5}, glyph);
            fill(RECT{mx - 5, my + 4, mx + 2, my + 5}, glyph);
            break;
        default: // the other system bitmaps look like a plain button
            break;
        }
    }
}

void DrawSmallIcon(HDC dc, WND* owner, int x, int y)
{
    const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
    HICON icon = nullptr;
    if (owner) {
        icon = owner->hIconSmall ? owner->hIconSmall : owner->hIconBig;
        if (!icon)
            icon = reinterpret_cast<HICON>(GetClassLongPtrW(owner->hwnd, GCLP_HICONSM));
        if (!icon)
            icon = reinterpret_cast<HICON>(GetClassLongPtrW(owner->hwnd, GCLP_HICON));
    }
    if (!icon)
        icon = LoadIconW(nullptr, IDI_APPLICATION);
    if (!(g_iconDrawer && icon && g_iconDrawer(dc, x, y, icon, cx, cy)))
        PlatformFillDC(dc, RECT{x + 2, y + 2, x + cx - 2, y + cy - 2}, GetSysColor(COLOR_ACTIVECAPTION));
}

// The parts that need a DC: labels through the painter and the system
// item's icon through the drawing layer.
void PaintMenuBarThroughDC(WND* w, const std::vector<MENUBAR_ITEM>& items)
{
    const MENU_PAINTER* painter = PlatformGetMenuPainter();
    const bool labels = painter && painter->pfnPaint;
    bool icons = false;
    for (const MENUBAR_ITEM& it : items)
        icons |= (it.type & MFT_BITMAP) && it.bmp == HBMMENU_SYSTEM;
    bool open = false, keyboard = false;
    const int hot = MenuBarHotItem(w->hwnd, open, keyboard);
    if (!labels && !icons)
        return;
    const HWND hwnd = w->hwnd;
    HDC dc = GetWindowDC(hwnd);
    CDeviceContext* pdc = PlatformDCFromHandle(dc);
    if (!pdc)
        return;
    const CRegion full = pdc->m_rgnClip;
    const RECT rcBar = MenuBarRect(w);
    for (const MENUBAR_ITEM& it : items) {
        const RECT buf{it.rc.left + pdc->m_ptOrigin.x, it.rc.top + pdc->m_ptOrigin.y, it.rc.right + pdc->m_ptOrigin.x,
                       it.rc.bottom + pdc->m_ptOrigin.y};
        pdc->m_rgnClip = full;
        pdc->m_rgnClip.Intersect(buf); // the painter's row must not spill over the neighbours
        pdc->m_rgnClip.Intersect(RECT{rcBar.left + pdc->m_ptOrigin.x, rcBar.top + pdc->m_ptOrigin.y, rcBar.right + pdc->m_ptOrigin.x,
                                      rcBar.bottom + pdc->m_ptOrigin.y}); // nor into the frame
        if ((it.type & MFT_BITMAP) && it.bmp == HBMMENU_SYSTEM) {
            const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
            const int x = it.rc.left + (it.rc.right - it.rc.left - cx) / 2, y = it.rc.top + (it.rc.bottom - it.rc.top - cy) / 2;
            DrawSmallIcon(dc, FromHandle(reinterpret_cast<HWND>(it.data)), x, y);
        } else if (labels && !(it.type & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW))) {
            const std::wstring label = LabelOf(it.text);
            MENU_ITEM_PAINT p;
            p.pszLabel = label.c_str();
            p.cchLabel = static_cast<int>(label.size());
            p.fType = it.type & ~static_cast<UINT>(MFT_RIGHTJUSTIFY);
            p.fState = it.state & MFS_GRAYED;
            // A popup row's label column lies between the check column and
            // the sub-menu arrow; here it is the item less its padding.
            p.rc = RECT{it.rc.left + kTextPad - kMenuCheckColumn, it.rc.top, it.rc.right - kTextPad + kMenuArrowColumn,
                        it.rc.bottom};
            // The mnemonics show only while the keyboard runs the menu.
            p.bHidePrefix = !MenuLoopShowsMnemonics(hwnd);
            if (static_cast<int>(it.pos) == hot && open)
                p.rc = RECT{p.rc.left + 1, p.rc.top + 1, p.rc.right + 1, p.rc.bottom + 1}; // pressed in
            painter->pfnPaint(dc, p);
            if (static_cast<int>(it.pos) == hot)
                PaintHotEdge(hwnd, std::vector<MENUBAR_ITEM>{it}, [dc](const RECT& r, COLORREF c) { PlatformFillDC(dc, r, c); });
        }
    }
    pdc->m_rgnClip = full;
    ReleaseDC(hwnd, dc);
}

int MenuBarHeight(WND* w, int cxBar)
{
    const RECT probe{0, 0, cxBar, RowHeight()};
    int bottom = RowHeight();
    for (const MENUBAR_ITEM& it : MenuBarItems(w, probe))
        bottom = std::max<int>(bottom, it.rc.bottom);
    return bottom;
}

void RepaintMenuBar(WND* w)
{
    WND* top = TopLevelOf(w);
    const RECT bar = MenuBarRect(w);
    if (!top || !top->pBuffer || !IsVisibleChain(w) || CRegion::IsRectEmpty(bar))
        return;
    const POINT org = BufferOrigin(w, true);
    CRegion clip = VisibleRegion(w, true, 0);
    clip.Intersect(RECT{bar.left + org.x, bar.top + org.y, bar.right + org.x, bar.bottom + org.y});
    if (clip.IsEmpty())
        return;
    PaintFrame(w, *top->pBuffer, org, clip);
    MarkBufferDirty(top, clip.GetBox());
    PresentDirty(top);
    PaintMenuBarThroughDC(w, MenuBarItems(w, bar));
}

// A press on the bar: a button acts when released over it, an item with a
// sub-menu opens it below itself.
bool MenuBarClick(WND* w, POINT ptScreen, const RECT& rcBar)
{
    const HWND hwnd = w->hwnd;
    const RECT wr = WindowRectScreen(w);
    const POINT pt{ptScreen.x - wr.left, ptScreen.y - wr.top};
    const std::vector<MENUBAR_ITEM> items = MenuBarItems(w, rcBar);
    const MENUBAR_ITEM* hit = nullptr;
    for (const MENUBAR_ITEM& it : items)
        if (pt.x >= it.rc.left && pt.x < it.rc.right && pt.y >= it.rc.top && pt.y < it.rc.bottom)
            hit = &it;
    if (!hit || (hit->state & MFS_GRAYED) || (hit->type & MFT_SEPARATOR))
        return false;
    if (hit->hSub)
        return TrackMenuBar(w, MENUBAR_START::Click, hit->pos);
    const RECT rc = hit->rc;
    const UINT id = hit->id;
    const bool inside = TrackButtonPress(hwnd, [hwnd, rc](POINT ptScreen) {
        WND* cur = FromHandle(hwnd);
        if (!cur)
            return false;
        const RECT now = WindowRectScreen(cur);
        const int x = ptScreen.x - now.left, y = ptScreen.y - now.top;
        return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
    });
    if (inside)
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return inside;
}

} // namespace ws

void PlatformSetMenuBarIconDrawer(PFN_MENU_BAR_ICON drawer)
{
    ws::g_iconDrawer = drawer;
}
