/*
 * Runs a tooltip popup: it keeps a list of tools (whole windows or rectangles inside them), waits
 * until the pointer rests on one, then shows a text bubble beside it. Mouse messages come in
 * through TTM_RELAYEVENT, sent by callers or by the hook placed on tool windows, and move a phase
 * from Idle through Waiting to Shown, with three timers for showing, popping and watching the
 * pointer. ShowTip fetches the text, measures it, places the window and lets the owner override
 * the result. m_current, m_tracking and m_suppressed are positions in m_tools, with -1 for none,
 * so removing a tool must also shift them. Calls to an owner window can change the tool list, so a
 * tool is looked up again by owner and id afterwards.
 */
#include "ToolTipControl.h"

#include "ControlSupport.h"
#include "WindowSystem.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace {

// Timer ids on the tooltip's own window. The show timer runs out the delay before a tip appears,
// the pop timer ends a tip that has been up long enough.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
// While a tool is under the pointer the control looks where the pointer is,
// so a pointer that leaves the tool without a relayed move still pops it.
constexpr UINT_PTR kWatchTimer = 3;
// In milliseconds, so a pointer that slips away unseen is noticed after about a tenth of a second.
constexpr UINT kWatchInterval = 100;
constexpr int kTitleGap = 4;
// Shared by all tooltips in the process, which is how a second tooltip finds the record the first
// one attached to a window.
constexpr wchar_t kSubclassProp[] = L"Lumbr.ToolTipSubclass";

// A tool window watched for its mouse messages (TTF_SUBCLASS): the procedure
// it had and the tooltips that asked. Kept as a window property so several
// tooltips can watch one window.
struct SubclassRecord {
    // Receives each message after the tooltips have seen it, and is put back when the last tooltip
    // stops watching.
    WNDPROC old = nullptr;
    // Holds each tooltip once, however many of its tools lie in the window.
    std::vector<HWND> tips;
};

// Text pointers below this are resource ids (MAKEINTRESOURCE); resource
// strings are not used, so such a text is empty rather than dereferenced.
bool IsTextPointer(LPCWSTR p)
{
    // MAKEINTRESOURCE yields a 16-bit number, so 0xFFFF is still an id and 0x10000 is the first
    // value taken as an address. Null fails the test too.
    return reinterpret_cast<ULONG_PTR>(p) >= 0x10000;
}

// Takes characters up to the terminator or up to cap, whichever comes first, so a long text is cut
// rather than refused. Null, the callback mark and resource ids give an empty string.
std::wstring CopyBounded(LPCWSTR p, size_t cap)
{
    // The callback mark is the pointer value -1, which would pass IsTextPointer, so it has to be
    // tested by itself.
    if (!p || p == LPSTR_TEXTCALLBACKW || !IsTextPointer(p))
        return {};
    return std::wstring(p, wcsnlen(p, cap));
}

// Selects what the hook relays: client mouse messages including the wheel, non-client moves and
// clicks, and the leave message.
bool IsMouseMessage(UINT msg)
{
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK) ||
           msg == WM_MOUSELEAVE;
}

// Selects what dismisses a tip. Both ranges start just after the move message, so plain moves stay
// out while button releases are included.
bool IsButtonMessage(UINT msg)
{
    return (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) || (msg >= WM_NCLBUTTONDOWN && msg <= WM_NCMBUTTONDBLCLK) ||
           msg == WM_MOUSEWHEEL;
}

// FillRect leaves out the right and bottom edges, so a rectangle from x + 7 to x + 9 paints two
// pixel columns.
void FillSolid(HDC hdc, const RECT& rc, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(hdc, &rc, b);
    DeleteObject(b);
}

// The title's standard icons, drawn small: an info disc, a warning
// triangle, an error disc.
void DrawTitleIcon(HDC hdc, int x, int y, UINT icon)
{
    // The outline follows kIcon, but most of the marks inside use fixed pixel offsets, so a change
    // of kIcon needs those offsets adjusted as well.
    const int s = CToolTipControl::kIcon;
    COLORREF fill = RGB(0, 96, 200);
    if (icon == TTI_WARNING)
        fill = RGB(240, 190, 0);
    else if (icon == TTI_ERROR)
        fill = RGB(210, 30, 30);
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, fill);
    HGDIOBJ ob = SelectObject(hdc, brush);
    HGDIOBJ op = SelectObject(hdc, pen);
    if (icon == TTI_WARNING) {
        const POINT tri[3] = {{x + s / 2, y}, {x + s - 1, y + s - 1}, {x, y + s - 1}};
        Polygon(hdc, tri, 3);
    } else {
        Ellipse(hdc, x, y, x + s, y + s);
    }
    // The old objects go back first, because a pen or brush must not be deleted while it is
    // selected into a device context.
    SelectObject(hdc, op);
    SelectObject(hdc, ob);
    DeleteObject(pen);
    DeleteObject(brush);
    const COLORREF mark = icon == TTI_WARNING ? RGB(0, 0, 0) : RGB(255, 255, 255);
    if (icon == TTI_INFO) {
        FillSolid(hdc, RECT{x + 7, y + 3, x + 9, y + 5}, mark);
        FillSolid(hdc, RECT{x + 7, y + 6, x + 9, y + 13}, mark);
    } else if (icon == TTI_WARNING) {
        FillSolid(hdc, RECT{x + 7, y + 5, x + 9, y + 11}, mark);
        FillSolid(hdc, RECT{x + 7, y + 12, x + 9, y + 14}, mark);
    } else {
        // Draws the cross one pixel per arm and row: at i = 4 the dots are at x + 4 and x + s - 5,
        // and the arms cross as i grows.
        for (int i = 4; i < 12; ++i) {
            FillSolid(hdc, RECT{x + i, y + i, x + i + 1, y + i + 1}, mark);
            FillSolid(hdc, RECT{x + s - 1 - i, y + i, x + s - i, y + i + 1}, mark);
        }
    }
}

} // namespace

bool CToolTipControl::Register()
{
    // CS_SAVEBITS-like behaviour is not needed: the window system repaints
    // what a hidden popup uncovers.
    return ctl::RegisterControlClass(kClassName, &CToolTipControl::WndProc, CS_DBLCLKS, IDC_ARROW, 0);
}

// Gives the shared control helper two things: how to create the object for a new window and how to
// pass a message on to Handle.
LRESULT CALLBACK CToolTipControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CToolTipControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CToolTipControl(h); },
        [](CToolTipControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

// ---------------------------------------------------------------- tools

int CToolTipControl::Find(HWND hwnd, UINT_PTR id) const
{
    // A tool is identified by the pair of owner window and id, so the same id may be used under
    // different owners.
    for (size_t i = 0; i < m_tools.size(); ++i)
        if (m_tools[i].hwnd == hwnd && m_tools[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// Accepts null and answers -1, which lets the message handlers pass lParam straight in and read
// the structure only after a match.
int CToolTipControl::Find(const TTTOOLINFOW* ti) const
{
    return ti ? Find(ti->hwnd, ti->uId) : -1;
}

// With TTF_IDISHWND the id is itself the handle of the watched window and hwnd is just the owner
// that gets notifications. Otherwise hwnd plays both parts.
HWND CToolTipControl::ToolWindow(const Tool& tool) const
{
    return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
}

// Expects a point in client coordinates of hwnd. Where tools overlap, the one added first wins,
// since the list is searched in order.
int CToolTipControl::ToolAt(HWND hwnd, POINT client) const
{
    if (!hwnd)
        return -1;
    for (size_t i = 0; i < m_tools.size(); ++i) {
        const Tool& t = m_tools[i];
        if (t.flags & TTF_TRACK)
            continue; // shown by TTM_TRACKACTIVATE only
        if (t.flags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(t.id) == hwnd)
                return static_cast<int>(i);
        } else if (t.hwnd == hwnd && ctl::PtIn(t.rect, client)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Asks for the real cursor position instead of trusting the last message, so it also works from a
// timer when no mouse message has arrived. An index out of range counts as not over the tool.
bool CToolTipControl::PointerOverTool(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_tools.size()))
        return false;
    const Tool& t = m_tools[static_cast<size_t>(index)];
    HWND win = ToolWindow(t);
    // The tool window may have been destroyed or hidden since the tool was added.
    if (!IsWindow(win) || !IsWindowVisible(win))
        return false;
    POINT pt{};
    GetCursorPos(&pt);
    HWND under = WindowFromPoint(pt);
    // Over our own popup (a transparent tip laid on its tool) only the
    // geometry counts.
    if (under != win && under != m_hWnd)
        return false;
    if (t.flags & TTF_IDISHWND) {
        // A whole-window tool includes its frame and is compared in screen coordinates. A
        // rectangle tool is stored in client coordinates, so there the point is converted first.
        RECT wr{};
        GetWindowRect(win, &wr);
        return ctl::PtIn(wr, pt);
    }
    POINT c = pt;
    ScreenToClient(win, &c);
    return ctl::PtIn(t.rect, c);
}

// The flag has to be recorded separately, because CopyBounded turns the callback mark into an
// empty text.
bool CToolTipControl::SetText(Tool& tool, LPCWSTR text)
{
    tool.callback = text == LPSTR_TEXTCALLBACKW;
    tool.text = CopyBounded(text, kMaxText);
    return true;
}

BOOL CToolTipControl::AddTool(const TTTOOLINFOW* ti)
{
    // Shorter structures from older callers end before lParam. They are accepted, and lParam is
    // read below only when cbSize covers it.
    if (!ti || ti->cbSize < offsetof(TTTOOLINFOW, lParam))
        return FALSE;
    Tool tool;
    tool.flags = ti->uFlags;
    tool.hwnd = ti->hwnd;
    tool.id = ti->uId;
    tool.rect = ti->rect;
    if (ti->cbSize >= offsetof(TTTOOLINFOW, lpReserved))
        tool.lParam = ti->lParam;
    HWND win = ToolWindow(tool);
    if (!IsWindow(win))
        return FALSE;
    // The text is copied before the old tool is deleted, because lpszText may point into that
    // tool's own string, as handed out by FillInfo.
    SetText(tool, ti->lpszText);
    const int existing = Find(tool.hwnd, tool.id);
    if (existing >= 0) {
        // Adding a tool again replaces it.
        DelTool(ti);
    }
    m_tools.push_back(std::move(tool));
    // Comes after the replacement, since DelTool may just have taken the hook off this same
    // window.
    if (ti->uFlags & TTF_SUBCLASS)
        Subclass(win);
    return TRUE;
}

void CToolTipControl::DelTool(const TTTOOLINFOW* ti)
{
    const int i = Find(ti);
    if (i < 0)
        return;
    // Has to run before the erase, so that TTN_POP is still sent for the right tool. It also sets
    // m_current to -1.
    if (i == m_current)
        Cancel(false);
    // A copy, because the flags and the window are needed after the entry has left the list.
    const Tool gone = m_tools[static_cast<size_t>(i)];
    m_tools.erase(m_tools.begin() + i);
    // Tools behind the removed one move down a place: deleting tool 1 while tool 3 is current
    // makes the current index 2. The other two indexes follow the same rule, or become -1 if they
    // named the removed tool.
    if (m_current > i)
        --m_current;
    if (m_tracking == i)
        m_tracking = -1;
    else if (m_tracking > i)
        --m_tracking;
    if (m_suppressed == i)
        m_suppressed = -1;
    else if (m_suppressed > i)
        --m_suppressed;
    // Runs after the erase, as Unsubclass keeps the hook while it still finds a tool in the list
    // that watches the window.
    if (gone.flags & TTF_SUBCLASS)
        Unsubclass(ToolWindow(gone));
}

void CToolTipControl::FillInfo(const Tool& tool, TTTOOLINFOW* ti) const
{
    if (!ti)
        return;
    ti->uFlags = tool.flags;
    ti->hwnd = tool.hwnd;
    ti->uId = tool.id;
    ti->rect = tool.rect;
    ti->hinst = nullptr;
    // The caller's buffer size is unknown here, so nothing is written into
    // it: the field points at the control's own copy (read it, never keep
    // it past the next change of the tool). TTM_GETTEXT copies with a size.
    ti->lpszText = tool.callback ? LPSTR_TEXTCALLBACKW : const_cast<LPWSTR>(tool.text.c_str());
    // Written only when the caller's structure is large enough to hold the field, judged by its
    // own cbSize.
    if (ti->cbSize >= offsetof(TTTOOLINFOW, lpReserved))
        ti->lParam = tool.lParam;
}

// Returns the stored text, or asks the owner through TTN_GETDISPINFOW when the tool was added with
// the callback mark. The index may be out of date once this returns, so callers that go on using
// the tool must find it again.
std::wstring CToolTipControl::QueryText(int index)
{
    if (index < 0 || index >= static_cast<int>(m_tools.size()))
        return {};
    Tool& tool = m_tools[static_cast<size_t>(index)];
    if (!tool.callback)
        return tool.text;
    // Owner and id are kept in locals, because the owner can change m_tools during the
    // notification and leave the reference dangling.
    const HWND owner = tool.hwnd;
    const UINT_PTR id = tool.id;
    if (!IsWindow(owner))
        return {};
    NMTTDISPINFOW di{};
    di.hdr.hwndFrom = m_hWnd;
    di.hdr.idFrom = id;
    di.hdr.code = TTN_GETDISPINFOW;
    di.uFlags = tool.flags & (TTF_IDISHWND | TTF_RTLREADING);
    di.lParam = tool.lParam;
    SendMessageW(owner, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&di));
    // Copied now: the owner's pointer is only good until it answers again.
    di.szText[std::size(di.szText) - 1] = L'\0';
    std::wstring text;
    // An owner can answer by filling szText, with lpszText pointing to it or left null, or by
    // pointing lpszText at a string of its own. An owner that does nothing ends up with an empty
    // text.
    if (di.lpszText == di.szText || (!di.lpszText && di.szText[0]))
        text = di.szText;
    else
        text = CopyBounded(di.lpszText, kMaxText);
    // The owner may have removed or changed tools while answering.
    const int again = Find(owner, id);
    // The owner asked for its answer to be kept, so the tool becomes one with plain text and is
    // not queried next time.
    if (again >= 0 && (di.uFlags & TTF_DI_SETITEM)) {
        m_tools[static_cast<size_t>(again)].callback = false;
        m_tools[static_cast<size_t>(again)].text = text;
    }
    return text;
}

// Hooks a window once and adds this tooltip to its list. If the window is already hooked, just the
// list changes.
void CToolTipControl::Subclass(HWND hwnd)
{
    auto* rec = static_cast<SubclassRecord*>(GetPropW(hwnd, kSubclassProp));
    if (!rec) {
        rec = new SubclassRecord;
        rec->old = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
        // The property is set before the procedure is swapped, because SubclassProc falls back to
        // DefWindowProcW when it finds no record.
        SetPropW(hwnd, kSubclassProp, rec);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CToolTipControl::SubclassProc));
    }
    // Two tools in one window must not enter the tooltip twice, or it would be sent each mouse
    // message twice.
    if (std::find(rec->tips.begin(), rec->tips.end(), m_hWnd) == rec->tips.end())
        rec->tips.push_back(m_hWnd);
}

// Call this after m_tools has been changed: it decides from the current list whether the window
// still needs watching.
void CToolTipControl::Unsubclass(HWND hwnd)
{
    for (const Tool& t : m_tools)
        if ((t.flags & TTF_SUBCLASS) && ToolWindow(t) == hwnd)
            return; // another tool of ours still watches it
    if (!IsWindow(hwnd))
        return;
    auto* rec = static_cast<SubclassRecord*>(GetPropW(hwnd, kSubclassProp));
    if (!rec)
        return;
    rec->tips.erase(std::remove(rec->tips.begin(), rec->tips.end(), m_hWnd), rec->tips.end());
    // If the hook has to stay in the chain, the record remains on the window with an empty list,
    // and a later Subclass picks it up again.
    if (!rec->tips.empty())
        return;
    // Someone subclassed after us: our procedure stays in the chain and just
    // forwards, since unhooking would cut theirs off.
    if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&CToolTipControl::SubclassProc))
        return;
    // The old procedure is restored before the record is freed, so no further message arrives at
    // the hook without its record.
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(rec->old));
    RemovePropW(hwnd, kSubclassProp);
    delete rec;
}

// Stands in for the tool window's procedure: relays mouse messages to the watching tooltips, then
// passes the message on unchanged.
LRESULT CALLBACK CToolTipControl::SubclassProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* rec = static_cast<SubclassRecord*>(GetPropW(hWnd, kSubclassProp));
    if (!rec)
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    // Saved now, since a tooltip may stop watching during the relay and free the record. Nothing
    // after the loop touches rec.
    const WNDPROC old = rec->old;
    // The last message a window gets, so the record is freed here. The procedure is put back only
    // if no later hook sits on top of this one.
    if (msg == WM_NCDESTROY) {
        if (GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CToolTipControl::SubclassProc))
            SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemovePropW(hWnd, kSubclassProp);
        delete rec;
        return CallWindowProcW(old, hWnd, msg, wParam, lParam);
    }
    if (IsMouseMessage(msg)) {
        MSG m{};
        m.hwnd = hWnd;
        m.message = msg;
        m.wParam = wParam;
        m.lParam = lParam;
        m.time = static_cast<DWORD>(GetMessageTime());
        GetCursorPos(&m.pt);
        // A copy: a tooltip may stop watching while it handles the message.
        const std::vector<HWND> tips = rec->tips;
        // A tooltip earlier in the list may have caused a later one to be destroyed, hence the
        // check. The call is synchronous, so the pointer to the local message stays valid.
        for (HWND tip : tips)
            if (IsWindow(tip))
                SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
    return CallWindowProcW(old, hWnd, msg, wParam, lParam);
}

// ---------------------------------------------------------------- pointer and timers

int CToolTipControl::Delay(int which) const
{
    // A delay set explicitly wins, while -1 means it is derived from the base below.
    if (which > TTDT_AUTOMATIC && which <= TTDT_INITIAL && m_delays[which] >= 0)
        return m_delays[which];
    // With a base of 500 ms the initial delay is 500, the reshow delay 100 and the time a tip
    // stays up 5000.
    const int base = m_delays[TTDT_AUTOMATIC] >= 0 ? m_delays[TTDT_AUTOMATIC] : static_cast<int>(GetDoubleClickTime());
    switch (which) {
    case TTDT_AUTOPOP:
        return base * 10;
    case TTDT_RESHOW:
        return base / 5;
    default:
        return base;
    }
}

// Turns raw mouse messages into moves over a tool, dismissals and leaves. Messages of the popup
// itself are ignored, so the tip does not react to its own window.
void CToolTipControl::Relay(const MSG& m)
{
    // A tracked tip is the owner's to move and hide.
    if (m.hwnd == m_hWnd || m_tracking >= 0)
        return;
    if (m.message == WM_MOUSEMOVE) {
        OnPointerMove(m.hwnd, POINT{ctl::XOf(m.lParam), ctl::YOf(m.lParam)});
    } else if (m.message == WM_NCMOUSEMOVE) {
        // Non-client messages carry screen coordinates, whereas ToolAt compares client ones.
        POINT c{ctl::XOf(m.lParam), ctl::YOf(m.lParam)};
        ScreenToClient(m.hwnd, &c);
        OnPointerMove(m.hwnd, c);
    } else if (IsButtonMessage(m.message)) {
        Cancel(true);
    } else if (m.message == WM_MOUSELEAVE) {
        // A leave message also comes when the popup slides under the pointer. The real position
        // decides, so the tip does not dismiss itself.
        if (m_current >= 0 && !PointerOverTool(m_current))
            Cancel(false);
    }
}

// Starts the wait when the pointer enters a new tool and cancels when it is over none.
void CToolTipControl::OnPointerMove(HWND hwnd, POINT client)
{
    const int t = ToolAt(hwnd, client);
    // A dismissed tool stays quiet just as long as the pointer remains on it. This runs before the
    // active check, so suppression ends even while the control is switched off.
    if (t != m_suppressed)
        m_suppressed = -1;
    if (!m_active)
        return;
    if (t < 0) {
        Cancel(false);
        return;
    }
    // Moving about inside the current tool does not restart the delay, which counts from the
    // moment of entry.
    if (t == m_suppressed || t == m_current)
        return;
    // From one tool straight to the next while a tip was up (or just went):
    // the reshow delay, else the initial one.
    const bool wasShown = m_phase == Phase::Shown ||
                          (m_recentlyShown && PlatformGetClock() - m_lastPop < static_cast<ULONGLONG>(Delay(TTDT_INITIAL)));
    // Must come before m_current changes, because HideTip sends TTN_POP for the current tool. The
    // phase was read into wasShown above, since hiding resets it.
    if (m_phase == Phase::Shown)
        HideTip();
    KillTimer(m_hWnd, kShowTimer);
    m_current = t;
    m_phase = Phase::Waiting;
    // At least 1 ms, so a delay of zero still goes through the timer and its checks.
    SetTimer(m_hWnd, kShowTimer, static_cast<UINT>(std::max(1, Delay(wasShown ? TTDT_RESHOW : TTDT_INITIAL))), nullptr);
    SetTimer(m_hWnd, kWatchTimer, kWatchInterval, nullptr);
}

// Hides any tip and ends a pending wait. Without suppress the tool is forgotten. With it the tool
// stays current and is marked, so further moves over it do not bring the tip back until the
// pointer has left.
void CToolTipControl::Cancel(bool suppress)
{
    KillTimer(m_hWnd, kShowTimer);
    if (m_phase == Phase::Shown)
        HideTip();
    m_phase = Phase::Idle;
    if (suppress && m_current >= 0) {
        m_suppressed = m_current;
        return; // the watch timer notices when the pointer leaves
    }
    m_current = -1;
    KillTimer(m_hWnd, kWatchTimer);
}

void CToolTipControl::OnTimer(UINT_PTR id)
{
    if (id == kShowTimer) {
        // Window timers repeat until killed, and this one should fire once.
        KillTimer(m_hWnd, kShowTimer);
        // Conditions may have changed during the wait. PointerOverTool also checks the index,
        // which the lookup below depends on.
        if (m_phase != Phase::Waiting || !m_active || !PointerOverTool(m_current)) {
            Cancel(false);
            return;
        }
        // Without TTS_ALWAYSTIP tips show only for an active window.
        const HWND win = ToolWindow(m_tools[static_cast<size_t>(m_current)]);
        if (!(ctl::Style(m_hWnd) & TTS_ALWAYSTIP)) {
            const HWND active = GetActiveWindow();
            bool ok = false;
            // Starts at the tool's top-level window and climbs its owners, so a tool in an owned
            // popup still shows its tip while the owner is the active window.
            for (HWND w = GetAncestor(win, GA_ROOT); w && !ok; w = GetWindow(w, GW_OWNER))
                ok = w == active;
            if (!ok) {
                // m_current is kept, so a pointer resting on the tool does not start the wait over
                // and over.
                m_phase = Phase::Idle;
                return;
            }
        }
        ShowTip(m_current);
    } else if (id == kPopTimer) {
        // Timed out: the tool is suppressed, or the tip would come back at the next small move.
        Cancel(true);
    } else if (id == kWatchTimer) {
        if (m_current < 0 || !PointerOverTool(m_current)) {
            m_suppressed = -1;
            Cancel(false);
        }
    }
}

// Goes to the owner window even when the tool is a window of its own. The call is synchronous and
// may change m_tools, so the reference is not used after it.
void CToolTipControl::Notify(int index, UINT code)
{
    if (index < 0 || index >= static_cast<int>(m_tools.size()))
        return;
    const Tool& t = m_tools[static_cast<size_t>(index)];
    if (!IsWindow(t.hwnd))
        return;
    NMHDR hdr{m_hWnd, t.id, code};
    SendMessageW(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&hdr));
}

// Shows a tip or refreshes the one on screen: fetch text, measure, size, place, ask the owner,
// show, then start the pop timer.
void CToolTipControl::ShowTip(int index)
{
    if (index < 0 || index >= static_cast<int>(m_tools.size()))
        return;
    // Two calls below let the owner run code, the text query and TTN_SHOW. After each, the tool is
    // found again by this pair.
    const HWND owner = m_tools[static_cast<size_t>(index)].hwnd;
    const UINT_PTR id = m_tools[static_cast<size_t>(index)].id;
    m_shownText = QueryText(index);
    index = Find(owner, id);
    // Tested on the displayed form: a text of just "&" is not empty in itself but shows nothing.
    if (index < 0 || DisplayText().empty()) {
        m_phase = Phase::Idle;
        return;
    }
    POINT pt{};
    GetCursorPos(&pt);
    const RECT work = WorkAreaAt(pt);
    const SIZE size = BubbleSize(work);
    // First guesses for the stem, which Place needs to shift a balloon sideways before it works
    // out the final position.
    m_stemAbove = true;
    m_stemX = std::min<int>(2 * kStem, std::max<int>(0, size.cx - 2 * kStem));
    SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Set before TTN_SHOW so that the owner can query the current tool while answering, and so
    // that a cancel during the call can be seen afterwards.
    m_phase = Phase::Shown;
    m_current = index;
    // The owner sees the tip where the control would put it; it may size
    // and place it itself (answer 1), or only size it.
    Place(index, size, work);
    NMHDR hdr{m_hWnd, id, TTN_SHOW};
    const LRESULT placed = IsWindow(owner) ? SendMessageW(owner, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&hdr)) : 0;
    index = Find(owner, id);
    if (index < 0 || m_phase != Phase::Shown)
        return; // the owner took the tool away while answering
    // The size is read back from the window, because an owner that answered 0 may still have
    // resized it.
    if (!placed) {
        RECT now{};
        GetWindowRect(m_hWnd, &now);
        Place(index, SIZE{now.right - now.left, now.bottom - now.top}, work);
    }
    // Shown without activation, so keyboard focus stays where it was.
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(m_hWnd, nullptr, TRUE);
    // Setting a running timer starts it anew, so refreshing a visible tip also gives it its full
    // time again.
    SetTimer(m_hWnd, kPopTimer, static_cast<UINT>(std::max(1, Delay(TTDT_AUTOPOP))), nullptr);
}

void CToolTipControl::RelayoutShownTip()
{
    // A tip on screen takes its new size and is painted again at once.
    if (m_phase != Phase::Shown || m_current < 0)
        return;
    ShowTip(m_current);
    if (m_tracking >= 0)
        KillTimer(m_hWnd, kPopTimer); // a tracked tip stays until asked
}

// Requires m_current to still name the tip's tool, since TTN_POP is sent for it. The time noted
// here lets OnPointerMove choose the shorter reshow delay for the next tool.
void CToolTipControl::HideTip()
{
    KillTimer(m_hWnd, kPopTimer);
    m_phase = Phase::Idle;
    // A popup that is not on screen sends no TTN_POP.
    if (IsWindowVisible(m_hWnd)) {
        ShowWindow(m_hWnd, SW_HIDE);
        m_recentlyShown = true;
        m_lastPop = PlatformGetClock();
        Notify(m_current, TTN_POP);
    }
}

// ---------------------------------------------------------------- layout and painting

HFONT CToolTipControl::Font() const
{
    return m_font ? m_font : ctl::DefaultFont();
}

// A bold copy of the text font, made on first use and kept. WM_SETFONT drops it so that it is
// rebuilt from the new font.
HFONT CToolTipControl::TitleFont()
{
    if (!m_titleFont) {
        LOGFONTW lf{};
        GetObjectW(Font(), sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        m_titleFont = CreateFontIndirectW(&lf);
    }
    return m_titleFont;
}

std::wstring CToolTipControl::DisplayText() const
{
    if (ctl::Style(m_hWnd) & TTS_NOPREFIX)
        return m_shownText;
    // Without TTS_NOPREFIX a single '&' marks a mnemonic and is hidden;
    // "&&" shows one ampersand.
    std::wstring out;
    out.reserve(m_shownText.size());
    for (size_t i = 0; i < m_shownText.size(); ++i) {
        // The character after a '&' is taken literally: "Save && &Quit" becomes "Save & Quit". A
        // '&' at the very end has no successor and is dropped.
        if (m_shownText[i] == L'&' && i + 1 < m_shownText.size())
            ++i;
        else if (m_shownText[i] == L'&')
            continue;
        out.push_back(m_shownText[i]);
    }
    return out;
}

UINT CToolTipControl::TextFormat() const
{
    // DT_NOPREFIX, because DisplayText has already dealt with the ampersands. Measuring and
    // painting both use these flags, which keeps their line breaks alike.
    UINT f = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS;
    // A negative maximum width means one line. From 0 up, the text wraps.
    f |= m_maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE;
    if (m_current >= 0 && m_current < static_cast<int>(m_tools.size()) &&
        (m_tools[static_cast<size_t>(m_current)].flags & TTF_RTLREADING))
        f |= DT_RTLREADING;
    return f;
}

// DT_CALCRECT makes DrawTextW compute the rectangle instead of drawing, so a memory device context
// is enough and the popup need not be visible.
SIZE CToolTipControl::MeasureText(const std::wstring& text, int maxWidth) const
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font());
    RECT rc{0, 0, maxWidth, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc, TextFormat() | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// Uses the monitor nearest to the point, and the primary screen's full size if that monitor cannot
// be queried.
RECT CToolTipControl::WorkAreaAt(POINT pt) const
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (GetMonitorInfoW(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
        return mi.rcWork;
    RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return r;
}

// Works from m_shownText, which must be set beforehand. The result is the whole window, with
// border, padding, margins, title and stem, and is at most the work area.
SIZE CToolTipControl::BubbleSize(const RECT& work)
{
    const bool balloon = (ctl::Style(m_hWnd) & TTS_BALLOON) != 0;
    const int padX = balloon ? kBalloonPad : kPadX;
    const int padY = balloon ? kBalloonPad / 2 : kPadY;
    // The space around the text. With 10 pixels of it across, a work area 1920 wide and a maximum
    // width of 300, the text gets 300 and the window is at most 310 wide, unless the title needs
    // more.
    const int chromeX = 2 * (kBorder + padX) + m_margin.left + m_margin.right;
    const int chromeY = 2 * (kBorder + padY) + m_margin.top + m_margin.bottom + (balloon ? kStem : 0);
    const int workW = std::max<int>(1, work.right - work.left);
    const int workH = std::max<int>(1, work.bottom - work.top);
    int limit = workW - chromeX;
    if (m_maxWidth >= 0)
        limit = std::min(limit, std::max(m_maxWidth, 1));
    SIZE text = MeasureText(DisplayText(), std::max(1, limit));
    // A single long word can measure wider than the limit it was given, so the width is cut back
    // here.
    text.cx = std::min<int>(text.cx, std::max(1, limit));
    int titleW = 0, titleH = 0;
    if (!m_title.empty()) {
        const int icon = m_titleIcon != TTI_NONE ? kIcon + kTitleGap : 0;
        titleW = icon + ctl::TextWidth(TitleFont(), m_title.c_str(), static_cast<int>(m_title.size()));
        titleH = std::max(ctl::MeasureFont(TitleFont()).height, m_titleIcon != TTI_NONE ? kIcon : 0) + kTitleGap;
        titleW = std::min(titleW, std::max(1, workW - chromeX));
    }
    // When height runs short the text gives way, while the title keeps its full height.
    text.cy = std::min<int>(text.cy, std::max(1, workH - chromeY - titleH));
    m_textSize = text;
    SIZE s{chromeX + std::max<int>(text.cx, titleW), chromeY + titleH + text.cy};
    s.cx = std::min<int>(s.cx, workW);
    s.cy = std::min<int>(s.cy, workH);
    return s;
}

// Moves the window without resizing it. The anchor is the tracked position, the bottom centre of a
// centred tool, or the pointer. The result is then fitted into the work area.
void CToolTipControl::Place(int index, SIZE size, const RECT& work)
{
    const Tool& tool = m_tools[static_cast<size_t>(index)];
    const bool balloon = (ctl::Style(m_hWnd) & TTS_BALLOON) != 0;
    POINT anchor{};
    GetCursorPos(&anchor);
    // The drop keeps the tip clear of the cursor image. A balloon has its stem reach the anchor
    // instead.
    int drop = balloon ? 0 : kCursorDrop;
    if (index == m_tracking) {
        anchor = m_trackPos;
        drop = 0;
    } else if (tool.flags & TTF_CENTERTIP) {
        // For a tool from 100 to 200 across with its bottom at 50, the anchor is (150, 50), and a
        // plain tip 60 wide starts at x = 120.
        RECT r = tool.rect;
        HWND win = ToolWindow(tool);
        if (tool.flags & TTF_IDISHWND)
            GetWindowRect(win, &r);
        else
            MapWindowPoints(win, nullptr, reinterpret_cast<POINT*>(&r), 2);
        anchor = POINT{(r.left + r.right) / 2, r.bottom};
        drop = 0;
    }
    int x = balloon ? anchor.x - m_stemX : anchor.x;
    if (tool.flags & TTF_CENTERTIP && !balloon)
        x = anchor.x - size.cx / 2;
    int y = anchor.y + drop;
    m_stemAbove = true;
    // With a work area ending at 1040, an anchor at 1030 and a tip 40 high, the tip would cross
    // the edge, so it goes to y = 990.
    if (y + size.cy > work.bottom) {
        // No room below: above the pointer instead.
        y = anchor.y - size.cy;
        m_stemAbove = false;
    }
    // The left and top limits are applied last, so they win if the tip does not fit, and its
    // beginning stays visible.
    x = std::max<int>(work.left, std::min<int>(x, work.right - size.cx));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - size.cy));
    if (balloon) {
        // Clamping may have moved the window, so the stem is set again to point at the anchor:
        // with the anchor at 1900 and the window pushed to 1720 it lands at 180. The limits keep
        // it off the rounded corners.
        m_stemX = std::max<int>(kBalloonRound / 2, std::min<int>(anchor.x - x, size.cx - kBalloonRound / 2 - kStem));
        // Depends on m_stemAbove and m_stemX, so it comes after both are final.
        SetBalloonRegion(size);
    }
    SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Cuts the window to a rounded body plus a triangular stem, above or below the body as m_stemAbove
// says.
void CToolTipControl::SetBalloonRegion(SIZE size)
{
    const int top = m_stemAbove ? kStem : 0;
    const int bottom = m_stemAbove ? size.cy : size.cy - kStem;
    // The extra pixel makes up for the right and bottom edges, which the region leaves out.
    HRGN body = CreateRoundRectRgn(0, top, size.cx + 1, bottom + 1, kBalloonRound, kBalloonRound);
    POINT stem[3];
    if (m_stemAbove) {
        stem[0] = POINT{m_stemX, 0};
        stem[1] = POINT{m_stemX, top + 1};
        stem[2] = POINT{m_stemX + kStem, top + 1};
    } else {
        stem[0] = POINT{m_stemX, size.cy};
        stem[1] = POINT{m_stemX, bottom - 1};
        stem[2] = POINT{m_stemX + kStem, bottom - 1};
    }
    HRGN tail = CreatePolygonRgn(stem, 3, WINDING);
    // The stem reaches one pixel into the body, so the union has no gap between them.
    CombineRgn(body, body, tail, RGN_OR);
    DeleteObject(tail);
    SetWindowRgn(m_hWnd, body, TRUE); // the window owns the region now
}

// Draws from m_shownText and the stem fields left by ShowTip and Place. Its paddings and title
// height must match those in BubbleSize, or the text will not fit the window.
void CToolTipControl::Paint(HDC hdc)
{
    RECT rc{};
    GetClientRect(m_hWnd, &rc);
    const COLORREF bk = m_bk != CLR_INVALID ? m_bk : GetSysColor(COLOR_INFOBK);
    const COLORREF fg = m_text != CLR_INVALID ? m_text : GetSysColor(COLOR_INFOTEXT);
    const bool balloon = (ctl::Style(m_hWnd) & TTS_BALLOON) != 0;
    RECT body = rc;
    if (balloon) {
        // The balloon painter: the rounded body and its stem, filled and
        // outlined as one shape.
        HRGN shape = CreateRectRgn(0, 0, 0, 0);
        // GetWindowRgn copies into a region that must already exist, hence the empty one above. If
        // the window has no region, its full rectangle is used.
        if (GetWindowRgn(m_hWnd, shape) == RGN_ERROR) {
            DeleteObject(shape);
            shape = CreateRectRgnIndirect(&rc);
        }
        HBRUSH b = CreateSolidBrush(bk);
        HBRUSH f = CreateSolidBrush(fg);
        FillRgn(hdc, shape, b);
        // Framed after filling, so the outline lies on top of the background.
        FrameRgn(hdc, shape, f, 1, 1);
        DeleteObject(f);
        DeleteObject(b);
        DeleteObject(shape);
        // The stem's strip belongs to the window but not to the area for title and text.
        if (m_stemAbove)
            body.top += kStem;
        else
            body.bottom -= kStem;
    } else {
        FillSolid(hdc, rc, bk);
        HBRUSH f = CreateSolidBrush(fg);
        FrameRect(hdc, &rc, f);
        DeleteObject(f);
    }
    const int padX = balloon ? kBalloonPad : kPadX;
    const int padY = balloon ? kBalloonPad / 2 : kPadY;
    int x = body.left + kBorder + padX + m_margin.left;
    int y = body.top + kBorder + padY + m_margin.top;
    const int right = body.right - kBorder - padX - m_margin.right;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, fg);
    if (!m_title.empty()) {
        int tx = x;
        if (m_titleIcon != TTI_NONE) {
            DrawTitleIcon(hdc, x, y, m_titleIcon);
            tx += kIcon + kTitleGap;
        }
        HGDIOBJ old = SelectObject(hdc, TitleFont());
        const int h = std::max(ctl::MeasureFont(TitleFont()).height, m_titleIcon != TTI_NONE ? kIcon : 0);
        RECT tr{tx, y, right, y + h};
        // The ellipsis covers titles whose width BubbleSize had to cap, as a title is not wrapped.
        DrawTextW(hdc, m_title.c_str(), static_cast<int>(m_title.size()), &tr,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(hdc, old);
        y += h + kTitleGap;
    }
    const std::wstring text = DisplayText();
    HGDIOBJ old = SelectObject(hdc, Font());
    RECT tr{x, y, std::max(x, right), body.bottom - kBorder - padY - m_margin.bottom};
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &tr, TextFormat());
    SelectObject(hdc, old);
}

// ---------------------------------------------------------------- messages

LRESULT CToolTipControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    case WM_DESTROY: {
        KillTimer(m_hWnd, kShowTimer);
        KillTimer(m_hWnd, kPopTimer);
        KillTimer(m_hWnd, kWatchTimer);
        // The list is emptied first, so Unsubclass finds no tool of this control still watching
        // and can release each window.
        std::vector<Tool> tools;
        tools.swap(m_tools);
        for (const Tool& t : tools)
            if (t.flags & TTF_SUBCLASS)
                Unsubclass(ToolWindow(t));
        // The bold font was created here and is deleted here. m_font belongs to whoever sent
        // WM_SETFONT and is left alone.
        if (m_titleFont)
            DeleteObject(m_titleFont);
        m_titleFont = nullptr;
        return 0;
    }
    case WM_MOUSEACTIVATE:
        // A click on the tip must not take activation from the window being used.
        return MA_NOACTIVATE;
    // HTTRANSPARENT passes the mouse on to the window of the same thread beneath, so a tip lying
    // on its own tool does not block it.
    case WM_NCHITTEST:
        if (m_phase == Phase::Shown && m_current >= 0 && m_current < static_cast<int>(m_tools.size()) &&
            (m_tools[static_cast<size_t>(m_current)].flags & TTF_TRANSPARENT))
            return HTTRANSPARENT;
        return HTCLIENT;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        Cancel(true);
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased. Paint fills it anyway, and erasing first would flicker.
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (m_titleFont)
            DeleteObject(m_titleFont);
        m_titleFont = nullptr;
        if (lParam)
            InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        // Null when no font was set, even though drawing then uses the default font.
        return reinterpret_cast<LRESULT>(m_font);
    // The window's text is the text of the tool on show.
    case WM_GETTEXT:
        return ctl::CopyText(m_shownText, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_shownText.size());
    case WM_SETTEXT:
        // Accepted but ignored, since the text comes from the tools.
        return TRUE;

    case TTM_ACTIVATE:
        m_active = wParam != 0;
        // Switched off and on again, the control starts afresh: a tool
        // whose tip was popped shows it again.
        if (!m_active) {
            m_suppressed = -1;
            Cancel(false);
        }
        return 0;
    case TTM_ADDTOOLW:
        return AddTool(reinterpret_cast<const TTTOOLINFOW*>(lParam));
    case TTM_DELTOOLW:
        DelTool(reinterpret_cast<const TTTOOLINFOW*>(lParam));
        return 0;
    case TTM_NEWTOOLRECTW: {
        const auto* ti = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        const int i = Find(ti);
        // A visible tip is not moved. The watch timer tests the pointer against the new rectangle
        // at its next tick.
        if (i >= 0)
            m_tools[static_cast<size_t>(i)].rect = ti->rect;
        return 0;
    }
    case TTM_GETTOOLINFOW: {
        auto* ti = reinterpret_cast<TTTOOLINFOW*>(lParam);
        const int i = Find(ti);
        if (i < 0)
            return FALSE;
        FillInfo(m_tools[static_cast<size_t>(i)], ti);
        return TRUE;
    }
    case TTM_SETTOOLINFOW: {
        const auto* ti = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        const int i = Find(ti);
        if (i < 0)
            return 0;
        Tool& t = m_tools[static_cast<size_t>(i)];
        // The old hook state is noted before the fields are overwritten, to compare with the new
        // one below.
        const bool watched = (t.flags & TTF_SUBCLASS) != 0;
        const HWND oldWin = ToolWindow(t);
        t.flags = ti->uFlags;
        t.rect = ti->rect;
        // Copy before assigning: the pointer may be the one GETTOOLINFO handed out.
        Tool copy = t;
        SetText(copy, ti->lpszText);
        t.text = std::move(copy.text);
        t.callback = copy.callback;
        if (ti->cbSize >= offsetof(TTTOOLINFOW, lpReserved))
            t.lParam = ti->lParam;
        const HWND newWin = ToolWindow(t);
        const bool watch = (t.flags & TTF_SUBCLASS) != 0;
        if (watch && IsWindow(newWin))
            Subclass(newWin);
        // By now the list holds the new flags and window, so Unsubclass keeps the old window
        // hooked if another tool still needs it.
        if (watched && (!watch || newWin != oldWin))
            Unsubclass(oldWin);
        if (i == m_current && m_phase == Phase::Shown)
            ShowTip(i);
        return 0;
    }
    case TTM_HITTESTW: {
        auto* hti = reinterpret_cast<TTHITTESTINFOW*>(lParam);
        if (!hti)
            return FALSE;
        // Tools with TTF_TRACK are not found this way, as ToolAt skips them.
        const int i = ToolAt(hti->hwnd, hti->pt);
        if (i < 0)
            return FALSE;
        FillInfo(m_tools[static_cast<size_t>(i)], &hti->ti);
        return TRUE;
    }
    case TTM_GETTEXTW: {
        auto* ti = reinterpret_cast<TTTOOLINFOW*>(lParam);
        const int i = Find(ti);
        // The callback mark handed out by GETTOOLINFO is no buffer.
        if (!ti || !ti->lpszText || ti->lpszText == LPSTR_TEXTCALLBACKW || !IsTextPointer(ti->lpszText))
            return 0;
        // Without a size the buffer is taken as the 80 characters older
        // callers pass.
        const size_t cch = wParam ? static_cast<size_t>(wParam) : 80;
        const std::wstring text = i >= 0 ? QueryText(i) : std::wstring();
        // cch is at least 1 here, so the subtraction cannot wrap. A buffer of 80 takes up to 79
        // characters and the terminator, and the count returned leaves the terminator out.
        const size_t n = std::min(text.size(), cch - 1);
        std::wmemcpy(ti->lpszText, text.data(), n);
        ti->lpszText[n] = L'\0';
        return static_cast<LRESULT>(n);
    }
    case TTM_UPDATETIPTEXTW: {
        const auto* ti = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        const int i = Find(ti);
        if (i < 0)
            return 0;
        SetText(m_tools[static_cast<size_t>(i)], ti->lpszText);
        if (i == m_current && m_phase == Phase::Shown)
            ShowTip(i);
        return 0;
    }
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(m_tools.size());
    case TTM_ENUMTOOLSW: {
        auto* ti = reinterpret_cast<TTTOOLINFOW*>(lParam);
        // wParam is a position in the list, so positions shift when a tool is deleted during an
        // enumeration.
        if (!ti || wParam >= m_tools.size())
            return FALSE;
        FillInfo(m_tools[wParam], ti);
        return TRUE;
    }
    case TTM_GETCURRENTTOOLW: {
        if (m_phase != Phase::Shown || m_current < 0)
            return FALSE;
        // lParam may be null to ask merely whether a tip is up, since FillInfo ignores a null
        // pointer.
        FillInfo(m_tools[static_cast<size_t>(m_current)], reinterpret_cast<TTTOOLINFOW*>(lParam));
        return TRUE;
    }
    case TTM_SETDELAYTIME: {
        const int which = static_cast<int>(wParam);
        // -1, also as a 16-bit word, goes back to the default.
        const int value = (static_cast<int>(lParam) < 0 || LOWORD(lParam) == 0xFFFF) ? -1 : static_cast<int>(LOWORD(lParam));
        // Setting the automatic delay clears the other three, so they follow it again: 200 gives
        // an initial delay of 200, reshow 40 and autopop 2000.
        if (which == TTDT_AUTOMATIC) {
            m_delays[TTDT_AUTOMATIC] = value;
            m_delays[TTDT_RESHOW] = m_delays[TTDT_AUTOPOP] = m_delays[TTDT_INITIAL] = -1;
        } else if (which > TTDT_AUTOMATIC && which <= TTDT_INITIAL) {
            m_delays[which] = value;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        // Reports the delay in effect, derived if need be, and not the stored -1.
        return Delay(static_cast<int>(wParam));
    case TTM_RELAYEVENT:
        if (lParam)
            Relay(*reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_POP:
        Cancel(true);
        return 0;
    case TTM_POPUP: {
        POINT pt{};
        GetCursorPos(&pt);
        HWND under = WindowFromPoint(pt);
        // Takes the current tool if there is one, even if suppressed, otherwise the one under the
        // pointer. It is shown without a delay.
        int i = m_current;
        if (i < 0 && under) {
            POINT c = pt;
            ScreenToClient(under, &c);
            i = ToolAt(under, c);
        }
        if (i >= 0 && m_active) {
            KillTimer(m_hWnd, kShowTimer);
            m_current = i;
            ShowTip(i);
            // The tip came up without a pointer move, so the watch is started here to pop it when
            // the pointer leaves.
            SetTimer(m_hWnd, kWatchTimer, kWatchInterval, nullptr);
        }
        return 0;
    }
    case TTM_TRACKPOSITION:
        // Screen coordinates, stored even when nothing is tracked, so a position sent ahead of
        // TTM_TRACKACTIVATE is used.
        m_trackPos = POINT{ctl::XOf(lParam), ctl::YOf(lParam)};
        if (m_tracking >= 0 && m_phase == Phase::Shown)
            ShowTip(m_tracking);
        return 0;
    case TTM_TRACKACTIVATE: {
        const int i = Find(reinterpret_cast<const TTTOOLINFOW*>(lParam));
        if (wParam && i >= 0 && (m_tools[static_cast<size_t>(i)].flags & TTF_TRACK)) {
            // Clears away a tip or wait caused by the pointer before tracking begins.
            Cancel(false);
            // Set before ShowTip, because Place compares the index with it to choose the tracked
            // position over the pointer.
            m_tracking = i;
            ShowTip(i);
            KillTimer(m_hWnd, kPopTimer); // a tracked tip stays until asked
        } else if (!wParam && m_tracking >= 0) {
            // Once this is -1, relayed mouse messages take effect again.
            m_tracking = -1;
            Cancel(false);
        }
        return 0;
    }
    case TTM_UPDATE:
        if (m_phase == Phase::Shown && m_current >= 0)
            ShowTip(m_current);
        return 0;
    case TTM_SETMAXTIPWIDTH: {
        const int old = m_maxWidth;
        // Any negative width is stored as -1, meaning a single line. Zero is kept, and BubbleSize
        // treats it as 1.
        m_maxWidth = static_cast<int>(lParam) < 0 ? -1 : static_cast<int>(lParam);
        RelayoutShownTip();
        return old;
    }
    case TTM_GETMAXTIPWIDTH:
        return m_maxWidth;
    case TTM_SETMARGIN:
        if (lParam) {
            const RECT& r = *reinterpret_cast<const RECT*>(lParam);
            // Negative margins would let text escape the frame.
            m_margin = RECT{std::max<LONG>(0, r.left), std::max<LONG>(0, r.top), std::max<LONG>(0, r.right),
                            std::max<LONG>(0, r.bottom)};
            RelayoutShownTip();
        }
        return 0;
    case TTM_GETMARGIN:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = m_margin;
        return 0;
    case TTM_SETTIPBKCOLOR:
        // CLR_INVALID returns to the system colour, which is looked up at each use.
        m_bk = static_cast<COLORREF>(wParam);
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case TTM_SETTIPTEXTCOLOR:
        m_text = static_cast<COLORREF>(wParam);
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case TTM_GETTIPBKCOLOR:
        return m_bk != CLR_INVALID ? m_bk : GetSysColor(COLOR_INFOBK);
    case TTM_GETTIPTEXTCOLOR:
        return m_text != CLR_INVALID ? m_text : GetSysColor(COLOR_INFOTEXT);
    case TTM_SETTITLEW: {
        const auto* title = reinterpret_cast<LPCWSTR>(lParam);
        m_title = CopyBounded(title, kMaxText);
        // Values beyond the standard icons, such as an icon handle, give no icon. The icon is also
        // dropped when the title is empty, since it is drawn as part of the title.
        m_titleIcon = wParam <= TTI_ERROR ? static_cast<UINT>(wParam) : TTI_NONE;
        if (m_title.empty())
            m_titleIcon = TTI_NONE;
        RelayoutShownTip();
        return TRUE;
    }
    case TTM_GETTITLE: {
        auto* gt = reinterpret_cast<TTGETTITLE*>(lParam);
        if (!gt)
            return 0;
        gt->uTitleBitmap = m_titleIcon;
        if (gt->pszTitle && gt->cch > 0) {
            const size_t n = std::min<size_t>(m_title.size(), gt->cch - 1);
            std::wmemcpy(gt->pszTitle, m_title.data(), n);
            gt->pszTitle[n] = L'\0';
        }
        return 0;
    }
    case TTM_GETBUBBLESIZE: {
        const int i = Find(reinterpret_cast<const TTTOOLINFOW*>(lParam));
        if (i < 0)
            return 0;
        // BubbleSize reads the shown text, so this tool's text is swapped in for the measurement
        // and the old one put back afterwards.
        const std::wstring keep = m_shownText;
        m_shownText = QueryText(i);
        POINT pt{};
        GetCursorPos(&pt);
        const SIZE s = BubbleSize(WorkAreaAt(pt));
        m_shownText = keep;
        // Width in the low word, height in the high word.
        return MAKELONG(s.cx, s.cy);
    }
    case TTM_ADJUSTRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return FALSE;
        const bool balloon = (ctl::Style(m_hWnd) & TTS_BALLOON) != 0;
        const int padX = balloon ? kBalloonPad : kPadX;
        const int padY = balloon ? kBalloonPad / 2 : kPadY;
        // With 4 pixels of border and padding and no margin, a left edge of 100 becomes 96 for
        // TRUE, and 96 becomes 100 again for FALSE. A balloon's stem is counted at the top in both
        // directions.
        const int sign = wParam ? 1 : -1; // TRUE: text rectangle to window rectangle
        r->left -= sign * (kBorder + padX + m_margin.left);
        r->right += sign * (kBorder + padX + m_margin.right);
        r->top -= sign * (kBorder + padY + m_margin.top + (balloon ? kStem : 0));
        r->bottom += sign * (kBorder + padY + m_margin.bottom);
        return TRUE;
    }
    case TTM_WINDOWFROMPOINT:
        return lParam ? reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<const POINT*>(lParam))) : 0;
    default:
        break;
    }
    return DefWindowProcW(m_hWnd, msg, wParam, lParam);
}
