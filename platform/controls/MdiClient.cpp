#include "MdiClient.h"

#include "ControlSupport.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>
#include <vector>

namespace {

const wchar_t kClassName[] = L"MDICLIENT";

// The state of one client window (first extra slot).
struct MdiState {
    HWND hwnd = nullptr;
    HWND hwndFrame = nullptr;
    HMENU hWindowMenu = nullptr;
    UINT idFirstChild = 0;
    std::vector<HWND> children; // creation order: child i has id idFirstChild + i
    HWND hwndActive = nullptr;
    HWND hwndMaximized = nullptr;
    int nextDefault = 0; // cascade slot of the next default-placed child

    // The window list as appended last, so that it can be taken out again.
    HMENU hListMenu = nullptr;
    bool bListSeparator = false;

    // The frame menu carrying the maximised child's system menu and buttons.
    HMENU hDecoratedMenu = nullptr;
    HMENU hSysPopup = nullptr;

    // The frame's own title, without the maximised child's name.
    std::wstring frameTitle;
    bool bFrameTitleKnown = false;
    bool bDestroying = false; // the client is going: children just leave
    bool bCreating = false;   // a child is being made: it joins when made

    // Created with WS_HSCROLL or WS_VSCROLL: the bars come and go as the
    // children extend past the client.
    bool bScrollBars = false;
    bool bScrollPending = false; // a recalculation is posted
    bool bScrolling = false;     // children move because the client scrolls
};

// Posted to the client when a child moved, sized, came or went: the bars
// are worked out once the change is over.
constexpr UINT kCalcChildScroll = WM_USER + 0x3F0;

bool IsClientWindow(HWND hWnd)
{
    wchar_t name[32] = {};
    if (!hWnd || !GetClassNameW(hWnd, name, 32))
        return false;
    const wchar_t* a = name;
    const wchar_t* b = kClassName;
    for (; *a && *b; ++a, ++b)
        if (std::towupper(static_cast<wint_t>(*a)) != static_cast<wint_t>(*b))
            return false;
    return *a == 0 && *b == 0;
}

MdiState* StateOf(HWND hWndClient)
{
    return IsClientWindow(hWndClient) ? ctl::State<MdiState>(hWndClient) : nullptr;
}

bool Contains(const MdiState* s, HWND hWnd)
{
    return hWnd && std::find(s->children.begin(), s->children.end(), hWnd) != s->children.end();
}

void Renumber(MdiState* s);

// The list follows the window tree, as a client that reads its children
// from the tree would: a child given another parent (SetParent) leaves,
// an MDI child given this client as its parent joins, inactive.
void FollowReparenting(MdiState* s)
{
    if (s->bDestroying)
        return;
    bool bChanged = false;
    for (auto it = s->children.begin(); it != s->children.end();) {
        if (IsWindow(*it) && GetParent(*it) == s->hwnd) {
            ++it;
            continue;
        }
        if (s->hwndActive == *it)
            s->hwndActive = nullptr;
        if (s->hwndMaximized == *it)
            s->hwndMaximized = nullptr;
        it = s->children.erase(it);
        bChanged = true;
    }
    if (!s->bCreating)
        for (HWND h = GetWindow(s->hwnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            if ((GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_MDICHILD) && !Contains(s, h)) {
                s->children.push_back(h);
                bChanged = true;
            }
    if (bChanged)
        Renumber(s);
}

// The client holding hWnd as one of its children, or null.
MdiState* ClientOf(HWND hWndChild)
{
    MdiState* s = StateOf(GetParent(hWndChild));
    if (s && !Contains(s, hWndChild))
        FollowReparenting(s);
    return s && Contains(s, hWndChild) ? s : nullptr;
}

std::wstring TextOf(HWND hWnd)
{
    const int n = GetWindowTextLengthW(hWnd);
    std::wstring text(static_cast<size_t>(std::max(n, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(std::max(GetWindowTextW(hWnd, text.data(), n + 1), 0)));
    return text;
}

RECT ClientArea(const MdiState* s)
{
    RECT rc{};
    GetClientRect(s->hwnd, &rc);
    return rc;
}

// The client's MDI children from the top of the z-order down.
std::vector<HWND> ZOrder(const MdiState* s)
{
    std::vector<HWND> order;
    for (HWND h = GetWindow(s->hwnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (Contains(s, h))
            order.push_back(h);
    return order;
}

bool IsMinimized(HWND h)
{
    return (ctl::Style(h) & WS_MINIMIZE) != 0;
}

void PostCalcScroll(MdiState* s);
void CalcChildScroll(MdiState* s);

// ---- the frame's title and menu bar ----

void RefreshFrameTitle(MdiState* s)
{
    if (!s->hwndFrame || !IsWindow(s->hwndFrame))
        return;
    if (!s->bFrameTitleKnown) {
        s->frameTitle = TextOf(s->hwndFrame);
        s->bFrameTitleKnown = true;
    }
    std::wstring text = s->frameTitle;
    if (s->hwndMaximized) {
        const std::wstring child = TextOf(s->hwndMaximized);
        if (!child.empty())
            text += L" - [" + child + L"]";
    }
    // Straight to the default procedure: the frame's own WM_SETTEXT handling
    // would take the decorated text for its title.
    if (TextOf(s->hwndFrame) != text)
        DefWindowProcW(s->hwndFrame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Undecorate(MdiState* s)
{
    HMENU menu = s->hDecoratedMenu;
    s->hDecoratedMenu = nullptr;
    if (menu && IsMenu(menu)) {
        // The caption buttons at the end, then the system menu in front.
        for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
            const UINT id = GetMenuItemID(menu, i);
            if (id != SC_MINIMIZE && id != SC_RESTORE && id != SC_CLOSE)
                break;
            if (!(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_BITMAP))
                break;
            RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
        }
        if (GetMenuItemCount(menu) > 0 && GetSubMenu(menu, 0) == s->hSysPopup)
            RemoveMenu(menu, 0, MF_BYPOSITION);
        if (s->hwndFrame && GetMenu(s->hwndFrame) == menu)
            DrawMenuBar(s->hwndFrame);
    }
    if (s->hSysPopup) {
        DestroyMenu(s->hSysPopup);
        s->hSysPopup = nullptr;
    }
}

// The maximised child's system menu goes in front of the frame's menu bar
// and its minimise, restore and close buttons to the right end; choosing
// one reaches the child through DefFrameProcW.
void Decorate(MdiState* s)
{
    Undecorate(s);
    HMENU menu = s->hwndFrame ? GetMenu(s->hwndFrame) : nullptr;
    if (!s->hwndMaximized || !menu)
        return;
    const DWORD style = ctl::Style(s->hwndMaximized);
    HMENU popup = CreatePopupMenu();
    const UINT gray = MF_STRING | MF_GRAYED;
    AppendMenuW(popup, MF_STRING, SC_RESTORE, L"&Restore");
    AppendMenuW(popup, gray, SC_MOVE, L"&Move");
    AppendMenuW(popup, gray, SC_SIZE, L"&Size");
    AppendMenuW(popup, (style & WS_MINIMIZEBOX) ? MF_STRING : gray, SC_MINIMIZE, L"Mi&nimize");
    AppendMenuW(popup, gray, SC_MAXIMIZE, L"Ma&ximize");
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup, MF_STRING, SC_CLOSE, L"&Close\tCtrl+F4");
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup, MF_STRING, SC_NEXTWINDOW, L"Nex&t\tCtrl+F6");
    SetMenuDefaultItem(popup, SC_CLOSE, FALSE);
    InsertMenuW(menu, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, reinterpret_cast<UINT_PTR>(popup),
                reinterpret_cast<LPCWSTR>(HBMMENU_SYSTEM));
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_DATA;
    mii.dwItemData = reinterpret_cast<ULONG_PTR>(s->hwndMaximized);
    SetMenuItemInfoW(menu, 0, TRUE, &mii);
    UINT right = MF_HELP; // the first button starts the right-aligned group
    if (style & WS_MINIMIZEBOX) {
        AppendMenuW(menu, MF_BITMAP | right, SC_MINIMIZE, reinterpret_cast<LPCWSTR>(HBMMENU_MBAR_MINIMIZE));
        right = 0;
    }
    AppendMenuW(menu, MF_BITMAP | right, SC_RESTORE, reinterpret_cast<LPCWSTR>(HBMMENU_MBAR_RESTORE));
    AppendMenuW(menu, MF_BITMAP, SC_CLOSE, reinterpret_cast<LPCWSTR>(HBMMENU_MBAR_CLOSE));
    s->hDecoratedMenu = menu;
    s->hSysPopup = popup;
    DrawMenuBar(s->hwndFrame);
}

// ---- the window list in the window menu ----

bool IsListId(const MdiState* s, UINT id)
{
    return id >= s->idFirstChild && id < s->idFirstChild + MDI_MAX_LISTED_CHILDREN;
}

void RemoveWindowList(MdiState* s)
{
    HMENU menu = s->hListMenu;
    const bool bSeparator = s->bListSeparator;
    s->hListMenu = nullptr;
    s->bListSeparator = false;
    if (!menu || !IsMenu(menu))
        return;
    int first = -1;
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        const UINT id = GetMenuItemID(menu, i);
        if (id != static_cast<UINT>(-1) && IsListId(s, id)) {
            RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
            first = i;
        }
    }
    if (bSeparator && first > 0 && (GetMenuState(menu, static_cast<UINT>(first - 1), MF_BYPOSITION) & MF_SEPARATOR))
        RemoveMenu(menu, static_cast<UINT>(first - 1), MF_BYPOSITION);
}

void AppendWindowList(MdiState* s)
{
    HMENU menu = s->hWindowMenu;
    if (!menu || !IsMenu(menu) || s->children.empty())
        return;
    s->hListMenu = menu;
    if (GetMenuItemCount(menu) > 0) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        s->bListSeparator = true;
    }
    const size_t n = std::min<size_t>(s->children.size(), MDI_MAX_LISTED_CHILDREN);
    for (size_t i = 0; i < n; ++i) {
        HWND h = s->children[i];
        const std::wstring text = L"&" + std::to_wstring(i + 1) + L" " + TextOf(h);
        AppendMenuW(menu, MF_STRING | (h == s->hwndActive ? MF_CHECKED : MF_UNCHECKED), s->idFirstChild + i,
                    text.c_str());
    }
}

void RefreshWindowList(MdiState* s)
{
    RemoveWindowList(s);
    AppendWindowList(s);
}

void Renumber(MdiState* s)
{
    for (size_t i = 0; i < s->children.size(); ++i)
        SetWindowLongPtrW(s->children[i], GWLP_ID, static_cast<LONG_PTR>(s->idFirstChild + i));
}

// ---- activation and the maximised child ----

bool FrameHasFocus(const MdiState* s)
{
    HWND active = GetActiveWindow();
    HWND focus = GetFocus();
    return (s->hwndFrame && active == s->hwndFrame) || (focus && (focus == s->hwnd || IsChild(s->hwnd, focus)));
}

void Activate(MdiState* s, HWND hWnd);

// A child became maximised (its WM_SIZE): it is the one shown, any other
// maximised child is restored, and the frame takes its buttons and name.
void NoteMaximized(MdiState* s, HWND hWnd)
{
    if (s->hwndMaximized == hWnd)
        return;
    HWND old = s->hwndMaximized;
    s->hwndMaximized = hWnd;
    if (old && IsWindow(old) && (ctl::Style(old) & WS_MAXIMIZE))
        ShowWindow(old, SW_SHOWNORMAL);
    if (s->hwndActive != hWnd)
        Activate(s, hWnd);
    CalcChildScroll(s); // a maximised child fills the client: no bars
    Decorate(s);
    RefreshFrameTitle(s);
}

void NoteNotMaximized(MdiState* s, HWND hWnd)
{
    if (s->hwndMaximized != hWnd)
        return;
    s->hwndMaximized = nullptr;
    Undecorate(s);
    RefreshFrameTitle(s);
    PostCalcScroll(s);
}

void ArrangeIcons(MdiState* s);

// Deactivates the active child (WM_NCACTIVATE, WM_MDIACTIVATE) and
// activates hWnd: on top, active caption, WM_MDIACTIVATE and
// WM_CHILDACTIVATE, the focus when the frame has it. A maximised active
// child hands its state over.
void Activate(MdiState* s, HWND hWnd)
{
    if (hWnd && !Contains(s, hWnd))
        return;
    HWND old = s->hwndActive;
    if (old == hWnd) {
        if (hWnd)
            SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    const bool bHandOverMax = old && s->hwndMaximized == old && hWnd;
    s->hwndActive = hWnd;
    if (old && IsWindow(old)) {
        SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(hWnd));
    }
    if (hWnd && IsWindow(hWnd) && s->hwndActive == hWnd) {
        if (bHandOverMax && !(ctl::Style(hWnd) & WS_MAXIMIZE)) {
            if (ctl::Style(hWnd) & WS_MAXIMIZEBOX)
                ShowWindow(hWnd, SW_SHOWMAXIMIZED); // NoteMaximized restores the old one
            else if (IsWindow(old))
                ShowWindow(old, SW_SHOWNORMAL);
        }
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessageW(hWnd, WM_NCACTIVATE, TRUE, 0);
        SendMessageW(hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(hWnd));
        if (IsWindow(hWnd))
            SendMessageW(hWnd, WM_CHILDACTIVATE, 0, 0);
        if (IsWindow(hWnd) && s->hwndActive == hWnd && FrameHasFocus(s)) {
            HWND focus = GetFocus();
            if (focus != hWnd && !IsChild(hWnd, focus))
                SetFocus(hWnd);
        }
    }
    RefreshWindowList(s);
}

// The child that follows hWnd (or comes before it) in the z-order, among
// the visible, enabled ones other than hWnd.
HWND NextInOrder(MdiState* s, HWND hWnd, bool bPrevious)
{
    std::vector<HWND> order = ZOrder(s);
    std::vector<HWND> eligible;
    for (HWND h : order)
        if (h == hWnd || (IsWindowVisible(h) && IsWindowEnabled(h)))
            eligible.push_back(h);
    if (eligible.size() < 2)
        return nullptr;
    auto it = std::find(eligible.begin(), eligible.end(), hWnd);
    if (it == eligible.end())
        return eligible.front();
    if (bPrevious)
        return eligible.back() == hWnd ? eligible[eligible.size() - 2] : eligible.back();
    ++it;
    return it == eligible.end() ? eligible.front() : *it;
}

// WM_MDINEXT: the next child becomes active and the one left goes to the
// bottom, so that repeating it visits every child; the previous one is the
// bottom child.
void ActivateNext(MdiState* s, HWND hWnd, bool bPrevious)
{
    if (!hWnd)
        hWnd = s->hwndActive;
    if (!hWnd)
        return;
    HWND next = NextInOrder(s, hWnd, bPrevious);
    if (!next)
        return;
    Activate(s, next);
    if (!bPrevious && IsWindow(hWnd) && s->hwndActive != hWnd)
        SetWindowPos(hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Takes a child out of the client: another becomes active, the frame
// menu and title return when it was maximised, the ids close up.
void RemoveChild(MdiState* s, HWND hWnd, bool bDestroy)
{
    if (!Contains(s, hWnd))
        return;
    if (s->bDestroying) {
        s->children.erase(std::find(s->children.begin(), s->children.end(), hWnd));
        if (s->hwndActive == hWnd)
            s->hwndActive = nullptr;
        if (s->hwndMaximized == hWnd)
            s->hwndMaximized = nullptr;
        return;
    }
    if (s->hwndActive == hWnd) {
        HWND next = NextInOrder(s, hWnd, false);
        if (next) {
            Activate(s, next);
        } else {
            s->hwndActive = nullptr;
            SendMessageW(hWnd, WM_NCACTIVATE, FALSE, 0);
            SendMessageW(hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
        }
    }
    NoteNotMaximized(s, hWnd);
    RemoveWindowList(s);
    s->children.erase(std::find(s->children.begin(), s->children.end(), hWnd));
    Renumber(s);
    AppendWindowList(s);
    if (bDestroy && IsWindow(hWnd))
        DestroyWindow(hWnd);
    PostCalcScroll(s);
}

// ---- scroll bars over children that extend past the client ----

void PostCalcScroll(MdiState* s)
{
    if (!s->bScrollBars || s->bScrolling || s->bScrollPending || s->bDestroying)
        return;
    s->bScrollPending = true;
    PostMessageW(s->hwnd, kCalcChildScroll, 0, 0);
}

// Shows each bar while the visible children reach past that side of the
// client. The range covers the client and every child; the position is the
// client's own origin, so it starts at 0 after every recalculation. A bar
// takes room from the client, which can make the other one needed too.
void CalcChildScroll(MdiState* s)
{
    s->bScrollPending = false;
    if (!s->bScrollBars || s->bDestroying || !IsWindow(s->hwnd))
        return;
    const DWORD style = ctl::Style(s->hwnd);
    if (s->hwndMaximized) {
        if (style & (WS_HSCROLL | WS_VSCROLL))
            ShowScrollBar(s->hwnd, SB_BOTH, FALSE);
        return;
    }
    RECT all{};
    bool any = false;
    for (HWND h : s->children) {
        if (!IsWindowVisible(h))
            continue;
        RECT r{};
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, s->hwnd, reinterpret_cast<POINT*>(&r), 2);
        all = any ? RECT{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                         std::max(all.bottom, r.bottom)}
                  : r;
        any = true;
    }
    // The client as it would be without bars.
    const RECT now = ClientArea(s);
    const int cxBar = GetSystemMetrics(SM_CXVSCROLL), cyBar = GetSystemMetrics(SM_CYHSCROLL);
    const int cwFull = now.right + ((style & WS_VSCROLL) ? cxBar : 0);
    const int chFull = now.bottom + ((style & WS_HSCROLL) ? cyBar : 0);
    auto pastX = [&](int cw) { return any && (all.left < 0 || all.right > cw); };
    auto pastY = [&](int ch) { return any && (all.top < 0 || all.bottom > ch); };
    bool bHorz = pastX(cwFull), bVert = pastY(chFull);
    if (bHorz && !bVert)
        bVert = pastY(chFull - cyBar);
    if (bVert && !bHorz)
        bHorz = pastX(cwFull - cxBar);
    const int cw = std::max(cwFull - (bVert ? cxBar : 0), 0), ch = std::max(chFull - (bHorz ? cyBar : 0), 0);
    auto set = [&](int bar, bool bShow, int lo, int hi, int page) {
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        if (bShow) {
            si.nMin = std::min(lo, 0);
            si.nMax = std::max(hi, page) - 1;
            si.nPage = static_cast<UINT>(page);
        }
        SetScrollInfo(s->hwnd, bar, &si, TRUE); // shows or hides the bar with the range
    };
    set(SB_HORZ, bHorz, all.left, all.right, cw);
    set(SB_VERT, bVert, all.top, all.bottom, ch);
}

// WM_HSCROLL / WM_VSCROLL of the client: the children move the other way;
// the bars are worked out again when the scrolling ends.
void ScrollClient(MdiState* s, int bar, WPARAM wParam)
{
    if (!s->bScrollBars)
        return;
    const UINT code = LOWORD(wParam);
    if (code == SB_ENDSCROLL) {
        CalcChildScroll(s);
        return;
    }
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(s->hwnd, bar, &si) || si.nPage == 0)
        return;
    const int page = static_cast<int>(si.nPage);
    const int line = CMdiClient::CascadeStep();
    int pos = si.nPos;
    switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
    }
    pos = std::clamp(pos, si.nMin, std::max(si.nMin, si.nMax - page + 1));
    const int delta = pos - si.nPos;
    if (delta == 0)
        return;
    s->bScrolling = true;
    if (bar == SB_HORZ)
        ScrollWindowEx(s->hwnd, -delta, 0, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    else
        ScrollWindowEx(s->hwnd, 0, -delta, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    s->bScrolling = false;
    SCROLLINFO at{sizeof(at), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(s->hwnd, bar, &at, TRUE);
}

// Arranging starts from the whole client: the bars go and come back only
// if the arrangement still needs them.
void HideScrollBarsForArrange(MdiState* s)
{
    if (s->bScrollBars && (ctl::Style(s->hwnd) & (WS_HSCROLL | WS_VSCROLL)))
        ShowScrollBar(s->hwnd, SB_BOTH, FALSE);
}

// ---- creating and arranging ----

RECT DefaultPlace(MdiState* s, const MDICREATESTRUCTW& mcs)
{
    const RECT area = ClientArea(s);
    const int cw = area.right - area.left, ch = area.bottom - area.top;
    int cx = mcs.cx, cy = mcs.cy;
    if (cx == static_cast<int>(CW_USEDEFAULT) || cx <= 0)
        cx = std::max(cw * 3 / 4, 1);
    if (cy == static_cast<int>(CW_USEDEFAULT) || cy <= 0)
        cy = std::max(ch * 3 / 4, 1);
    int x = mcs.x, y = mcs.y;
    if (x == static_cast<int>(CW_USEDEFAULT)) {
        // The next cascade slot; back to the corner when it would not fit.
        const int step = CMdiClient::CascadeStep();
        int slot = s->nextDefault++;
        if (slot * step + cx > cw || slot * step + cy > ch) {
            slot = 0;
            s->nextDefault = 1;
        }
        x = y = slot * step;
    }
    return RECT{x, y, x + cx, y + cy};
}

HWND CreateChild(MdiState* s, const MDICREATESTRUCTW* mcs)
{
    if (!mcs || !mcs->szClass)
        return nullptr;
    DWORD style = mcs->style;
    if (!(ctl::Style(s->hwnd) & MDIS_ALLCHILDSTYLES))
        style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX |
                 WS_MAXIMIZEBOX;
    style = (style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP);
    const bool bVisible = (style & WS_VISIBLE) != 0;
    // A new child joins a maximised one maximised.
    const bool bMaximize = (style & WS_MAXIMIZE) || (s->hwndMaximized && (style & WS_MAXIMIZEBOX));
    const bool bMinimize = (style & WS_MINIMIZE) && !bMaximize;
    style &= ~static_cast<DWORD>(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
    const RECT place = DefaultPlace(s, *mcs);
    const UINT id = s->idFirstChild + static_cast<UINT>(s->children.size());
    const bool bWasCreating = s->bCreating;
    s->bCreating = true;
    HWND hWnd = CreateWindowExW(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle, style, place.left, place.top,
                                place.right - place.left, place.bottom - place.top, s->hwnd,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                static_cast<HINSTANCE>(mcs->hOwner), const_cast<MDICREATESTRUCTW*>(mcs));
    s->bCreating = bWasCreating;
    if (!hWnd)
        return nullptr;
    RemoveWindowList(s);
    if (!Contains(s, hWnd))
        s->children.push_back(hWnd);
    Renumber(s);
    AppendWindowList(s);
    if (bVisible) {
        if (bMaximize)
            ShowWindow(hWnd, SW_SHOWMAXIMIZED);
        else if (bMinimize)
            ShowWindow(hWnd, SW_SHOWMINNOACTIVE);
        else
            ShowWindow(hWnd, SW_SHOW);
        if (IsWindow(hWnd) && !bMinimize)
            Activate(s, hWnd);
    }
    return IsWindow(hWnd) ? hWnd : nullptr;
}

// The children an arrangement moves: visible, not minimised, enabled
// unless asked otherwise; top of the z-order first.
std::vector<HWND> Arrangeable(MdiState* s, UINT flags)
{
    std::vector<HWND> list;
    for (HWND h : ZOrder(s)) {
        if (!IsWindowVisible(h) || IsMinimized(h))
            continue;
        if ((flags & MDITILE_SKIPDISABLED) && !IsWindowEnabled(h))
            continue;
        list.push_back(h);
    }
    return list;
}

bool HasIcons(MdiState* s)
{
    for (HWND h : s->children)
        if (IsWindowVisible(h) && IsMinimized(h))
            return true;
    return false;
}

// The area the tiles and cascades use: the client less one row of icons
// when children are minimised.
RECT ArrangeArea(MdiState* s)
{
    RECT area = ClientArea(s);
    if (HasIcons(s))
        area.bottom = std::max(area.top, area.bottom - GetSystemMetrics(SM_CYMINSPACING));
    return area;
}

void RestoreMaximized(MdiState* s)
{
    if (s->hwndMaximized && IsWindow(s->hwndMaximized))
        ShowWindow(s->hwndMaximized, SW_SHOWNORMAL);
}

// Rows of equal height in columns of equal width: the rows come from the
// square root of the count; the last columns take the windows left over.
// Horizontal tiling is the same grid turned on its side.
BOOL Tile(MdiState* s, UINT flags)
{
    RestoreMaximized(s);
    HideScrollBarsForArrange(s);
    ArrangeIcons(s);
    const std::vector<HWND> list = Arrangeable(s, flags);
    if (list.empty())
        return FALSE;
    const RECT area = ArrangeArea(s);
    const int n = static_cast<int>(list.size());
    const bool bHorizontal = (flags & MDITILE_HORIZONTAL) != 0;
    const int lines = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    const int groups = n / lines; // columns (vertical) or rows (horizontal)
    const int extra = n - lines * groups;
    const int w = area.right - area.left, h = area.bottom - area.top;
    HDWP dwp = BeginDeferWindowPos(n);
    int k = 0;
    for (int g = 0; g < groups; ++g) {
        // The last `extra` groups hold one window more.
        const int inGroup = lines + (g >= groups - extra ? 1 : 0);
        for (int i = 0; i < inGroup; ++i, ++k) {
            RECT r;
            if (!bHorizontal) {
                const int x0 = area.left + w * g / groups, x1 = area.left + w * (g + 1) / groups;
                const int y0 = area.top + h * i / inGroup, y1 = area.top + h * (i + 1) / inGroup;
                r = RECT{x0, y0, x1, y1};
            } else {
                const int y0 = area.top + h * g / groups, y1 = area.top + h * (g + 1) / groups;
                const int x0 = area.left + w * i / inGroup, x1 = area.left + w * (i + 1) / inGroup;
                r = RECT{x0, y0, x1, y1};
            }
            dwp = DeferWindowPos(dwp, list[static_cast<size_t>(k)], nullptr, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    EndDeferWindowPos(dwp);
    return TRUE;
}

// Each window one step right and down from the one behind it, the active
// (top) one last and in front; all the same size, as large as the steps
// leave room for but at least half the area. A run that would leave the
// area starts again at the corner.
BOOL Cascade(MdiState* s, UINT flags)
{
    RestoreMaximized(s);
    HideScrollBarsForArrange(s);
    ArrangeIcons(s);
    std::vector<HWND> list = Arrangeable(s, flags);
    if (list.empty())
        return FALSE;
    std::reverse(list.begin(), list.end()); // bottom first
    const RECT area = ArrangeArea(s);
    const int n = static_cast<int>(list.size());
    const int step = CMdiClient::CascadeStep();
    const int w = area.right - area.left, h = area.bottom - area.top;
    const int cx = std::max(w - step * (n - 1), w / 2), cy = std::max(h - step * (n - 1), h / 2);
    int slot = 0;
    for (HWND hWnd : list) {
        if (slot > 0 && (slot * step + cx > w || slot * step + cy > h))
            slot = 0;
        SetWindowPos(hWnd, HWND_TOP, area.left + slot * step, area.top + slot * step, cx, cy, SWP_NOACTIVATE);
        ++slot;
    }
    return TRUE;
}

// Minimised children in a row along the bottom, left to right in creation
// order, wrapping upwards.
void ArrangeIcons(MdiState* s)
{
    const RECT area = ClientArea(s);
    const int sx = GetSystemMetrics(SM_CXMINSPACING), sy = GetSystemMetrics(SM_CYMINSPACING);
    const int perRow = std::max(1, static_cast<int>((area.right - area.left) / std::max(sx, 1)));
    int k = 0;
    for (HWND h : s->children) {
        if (!IsMinimized(h) || !IsWindowVisible(h))
            continue;
        const int x = area.left + (k % perRow) * sx, y = area.bottom - (k / perRow + 1) * sy;
        SetWindowPos(h, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ++k;
    }
}

LRESULT SetMenus(MdiState* s, HMENU hFrameMenu, HMENU hWindowMenu)
{
    if ((hFrameMenu && !IsMenu(hFrameMenu)) || (hWindowMenu && !IsMenu(hWindowMenu)))
        return 0;
    HMENU old = s->hwndFrame ? GetMenu(s->hwndFrame) : nullptr;
    RemoveWindowList(s);
    if (hFrameMenu && hFrameMenu != old && s->hwndFrame) {
        Undecorate(s);
        SetMenu(s->hwndFrame, hFrameMenu);
    }
    if (hWindowMenu)
        s->hWindowMenu = hWindowMenu;
    if (s->hwndMaximized && s->hwndFrame && GetMenu(s->hwndFrame) != s->hDecoratedMenu)
        Decorate(s);
    AppendWindowList(s);
    return reinterpret_cast<LRESULT>(old);
}

// The messages the client handles itself, the only ones that read its list
// of children; the rest go to DefWindowProcW untouched. A frame resize sends
// the client a dozen of those (position, frame, paint, erase), each of which
// walked all the children.
bool ReadsChildren(UINT msg)
{
    switch (msg) {
    case WM_SIZE:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case kCalcChildScroll:
    case WM_SETFOCUS:
    case WM_NCACTIVATE:
        return true;
    default:
        return msg >= WM_MDICREATE && msg <= WM_MDIREFRESHMENU;
    }
}

LRESULT HandleClient(MdiState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = s->hwnd;
    // The active child asked for while it is still ours needs no walk over
    // all children: documents ask for it on every move and size.
    const bool bActiveStill = msg == WM_MDIGETACTIVE && (!s->hwndActive || GetParent(s->hwndActive) == hWnd) &&
                              (!s->hwndMaximized || GetParent(s->hwndMaximized) == hWnd);
    if (ReadsChildren(msg) && !bActiveStill)
        FollowReparenting(s);
    switch (msg) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        s->hwndFrame = GetParent(hWnd);
        if (cs && cs->lpCreateParams) {
            const auto* ccs = static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams);
            s->hWindowMenu = IsMenu(static_cast<HMENU>(ccs->hWindowMenu)) ? static_cast<HMENU>(ccs->hWindowMenu) : nullptr;
            s->idFirstChild = ccs->idFirstChild;
        }
        // The bars asked for show only while children extend past the client.
        if (ctl::Style(hWnd) & (WS_HSCROLL | WS_VSCROLL)) {
            s->bScrollBars = true;
            ShowScrollBar(hWnd, SB_BOTH, FALSE);
        }
        return 0;
    }
    case WM_DESTROY:
        s->bDestroying = true;
        RemoveWindowList(s);
        Undecorate(s);
        return 0;
    case WM_MDICREATE:
        return reinterpret_cast<LRESULT>(CreateChild(s, reinterpret_cast<const MDICREATESTRUCTW*>(lParam)));
    case WM_MDIDESTROY:
        RemoveChild(s, reinterpret_cast<HWND>(wParam), true);
        return 0;
    case WM_MDIACTIVATE: {
        HWND child = reinterpret_cast<HWND>(wParam);
        if (Contains(s, child)) {
            if (IsMinimized(child) && child != s->hwndActive && s->hwndMaximized)
                ShowWindow(child, SW_SHOWNORMAL);
            Activate(s, child);
        }
        return 0;
    }
    case WM_MDIGETACTIVE:
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = s->hwndActive && s->hwndActive == s->hwndMaximized;
        return reinterpret_cast<LRESULT>(s->hwndActive);
    case WM_MDINEXT:
        ActivateNext(s, reinterpret_cast<HWND>(wParam), lParam != 0);
        return 0;
    case WM_MDIMAXIMIZE: {
        HWND child = reinterpret_cast<HWND>(wParam);
        if (Contains(s, child) && (ctl::Style(child) & WS_MAXIMIZEBOX))
            ShowWindow(child, SW_SHOWMAXIMIZED);
        return 0;
    }
    case WM_MDIRESTORE: {
        HWND child = reinterpret_cast<HWND>(wParam);
        if (Contains(s, child) && (ctl::Style(child) & (WS_MAXIMIZE | WS_MINIMIZE)))
            ShowWindow(child, SW_RESTORE);
        return 0;
    }
    case WM_MDITILE:
        return Tile(s, static_cast<UINT>(wParam));
    case WM_MDICASCADE:
        return Cascade(s, static_cast<UINT>(wParam));
    case WM_MDIICONARRANGE:
        ArrangeIcons(s);
        return 0;
    case WM_MDISETMENU:
        return SetMenus(s, reinterpret_cast<HMENU>(wParam), reinterpret_cast<HMENU>(lParam));
    case WM_MDIREFRESHMENU:
        RefreshWindowList(s);
        if (s->hwndMaximized && s->hwndFrame && GetMenu(s->hwndFrame) != s->hDecoratedMenu)
            Decorate(s);
        return reinterpret_cast<LRESULT>(s->hwndFrame ? GetMenu(s->hwndFrame) : nullptr);
    case WM_SIZE:
        // A maximised child keeps filling the client; icons keep the bottom.
        if (s->hwndMaximized && IsWindow(s->hwndMaximized)) {
            RECT wr{}, cr{};
            GetWindowRect(s->hwndMaximized, &wr);
            GetClientRect(s->hwndMaximized, &cr);
            POINT org{0, 0};
            ClientToScreen(s->hwndMaximized, &org);
            const int left = org.x - wr.left, top = org.y - wr.top;
            const int right = (wr.right - wr.left) - left - cr.right, bottom = (wr.bottom - wr.top) - top - cr.bottom;
            SetWindowPos(s->hwndMaximized, nullptr, -left, -top, LOWORD(lParam) + left + right,
                         HIWORD(lParam) + top + bottom, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        ArrangeIcons(s);
        PostCalcScroll(s);
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    case WM_HSCROLL:
    case WM_VSCROLL:
        ScrollClient(s, msg == WM_HSCROLL ? SB_HORZ : SB_VERT, wParam);
        return 0;
    case kCalcChildScroll:
        CalcChildScroll(s);
        return 0;
    case WM_SETFOCUS:
        if (s->hwndActive && IsWindow(s->hwndActive) && !IsMinimized(s->hwndActive))
            SetFocus(s->hwndActive);
        return 0;
    case WM_NCACTIVATE:
        // The frame's activation shows in the active child's caption.
        if (s->hwndActive)
            SendMessageW(s->hwndActive, WM_NCACTIVATE, wParam, lParam);
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    default:
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

} // namespace

int CMdiClient::CascadeStep()
{
    return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
}

bool CMdiClient::Register()
{
    return ctl::RegisterControlClass(kClassName, &CMdiClient::WndProc, 0, IDC_ARROW, COLOR_APPWORKSPACE);
}

LRESULT CALLBACK CMdiClient::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<MdiState>(
        hWnd, msg, wParam, lParam,
        [](HWND h) {
            auto* s = new MdiState;
            s->hwnd = h;
            return s;
        },
        [](MdiState* s, UINT m, WPARAM w, LPARAM l) { return HandleClient(s, m, w, l); });
}

LRESULT DefFrameProcW(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    MdiState* s = StateOf(hWndMDIClient);
    if (!s)
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        if (lParam == 0 && id >= s->idFirstChild && id - s->idFirstChild < s->children.size()) {
            HWND child = s->children[id - s->idFirstChild];
            if (IsMinimized(child))
                ShowWindow(child, SW_RESTORE);
            SendMessageW(hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
            return 0;
        }
        // The maximised child's buttons and system menu in the menu bar.
        if (lParam == 0 && id >= 0xF000 && s->hwndMaximized) {
            SendMessageW(s->hwndMaximized, WM_SYSCOMMAND, id, 0);
            return 0;
        }
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
    case WM_SETTEXT:
        s->frameTitle = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        s->bFrameTitleKnown = true;
        RefreshFrameTitle(s);
        return TRUE;
    case WM_NCACTIVATE:
        SendMessageW(hWndMDIClient, WM_NCACTIVATE, wParam, lParam);
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    case WM_SETFOCUS:
        SetFocus(hWndMDIClient);
        return 0;
    case WM_SIZE:
        MoveWindow(hWndMDIClient, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_NEXTWINDOW || (wParam & 0xFFF0) == SC_PREVWINDOW) {
            SendMessageW(hWndMDIClient, WM_MDINEXT, 0, (wParam & 0xFFF0) == SC_PREVWINDOW);
            return 0;
        }
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    default:
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
}

LRESULT DefMDIChildProcW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    MdiState* s = ClientOf(hWnd);
    if (!s)
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_SETFOCUS:
        if (s->hwndActive != hWnd)
            Activate(s, hWnd);
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    case WM_CHILDACTIVATE:
        Activate(s, hWnd);
        return 0;
    case WM_MOUSEACTIVATE: {
        // A press anywhere in an inactive child (its own frame or a window
        // inside it) activates it first.
        const LRESULT r = DefWindowProcW(hWnd, uMsg, wParam, lParam);
        if (r != MA_NOACTIVATE && r != MA_NOACTIVATEANDEAT && (s = ClientOf(hWnd)) && s->hwndActive != hWnd)
            Activate(s, hWnd);
        return r;
    }
    case WM_CLOSE:
        SendMessageW(s->hwnd, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
        return 0;
    case WM_DESTROY:
        RemoveChild(s, hWnd, false);
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    case WM_SIZE:
        if (wParam == SIZE_MAXIMIZED) {
            NoteMaximized(s, hWnd);
        } else {
            NoteNotMaximized(s, hWnd);
            if (wParam == SIZE_MINIMIZED)
                ArrangeIcons(s);
            PostCalcScroll(s);
        }
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    case WM_MOVE:
    case WM_SHOWWINDOW:
        PostCalcScroll(s);
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProcW(hWnd, uMsg, wParam, lParam);
        RefreshWindowList(s);
        if (s->hwndMaximized == hWnd)
            RefreshFrameTitle(s);
        return r;
    }
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            ActivateNext(s, hWnd, (wParam & 0xFFF0) == SC_PREVWINDOW);
            return 0;
        case SC_MAXIMIZE:
            // Already maximised: the frame is what grows.
            if (s->hwndMaximized == hWnd && s->hwndFrame)
                return SendMessageW(s->hwndFrame, WM_SYSCOMMAND, wParam, lParam);
            break;
        default:
            break;
        }
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    default:
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
}

BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg)
{
    MdiState* s = StateOf(hWndClient);
    if (!s || !lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    HWND active = s->hwndActive;
    if (!active || !IsWindowEnabled(active))
        return FALSE;
    // The frame disabled by a modal window takes no keys.
    if (HWND frame = GetParent(hWndClient); !IsWindowEnabled(hWndClient) || (frame && !IsWindowEnabled(frame)))
        return FALSE;
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0)
        return FALSE;
    UINT command = 0;
    switch (lpMsg->wParam) {
    case VK_F4:
        command = SC_CLOSE;
        break;
    case VK_F6:
    case VK_TAB:
        command = GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW;
        break;
    default:
        return FALSE;
    }
    SendMessageW(active, WM_SYSCOMMAND, command, static_cast<LPARAM>(lpMsg->wParam));
    return TRUE;
}

HWND CreateMDIWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                      HWND hWndParent, HINSTANCE hInstance, LPARAM lParam)
{
    MDICREATESTRUCTW mcs{lpClassName, lpWindowName, hInstance, x, y, nWidth, nHeight, dwStyle, lParam};
    return reinterpret_cast<HWND>(SendMessageW(hWndParent, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}
