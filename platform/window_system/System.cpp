// The emulated system's answers: metrics, colours and their brushes,
// system parameters, monitors and DPI, flashing, and the clipboard.
#include "DeviceContext.h"
#include "BackBuffer.h"
#include "WindowInternal.h"

#include "ClipboardHtml.h"
#include "CodePage.h"
#include "Kernel.h"
#include "LargeBlock.h"
#include "Modules.h"
#include "PngChunks.h"
#include "Utf16.h"

#include <algorithm>
#include <png.h>
#include <atomic>
#include <cstring>

namespace {

// Windows 10 defaults at 96 DPI without visual styles.
int FixedMetric(int index)
{
    // An index missing from this list gives 0, the same as a metric whose real value is 0, and no
    // last error is set, so a caller can't tell the two apart. The sizes are returned as they
    // stand, with no scaling by GetDpiForSystem.
    switch (index) {
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 17;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXICON: case SM_CYICON: return 32;
    case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 20;
    case SM_CYKANJIWINDOW: return 0;
    case SM_MOUSEPRESENT: return 1;
    case SM_DEBUG: return 0;
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXSIZE: return 36;
    case SM_CYSIZE: return 22;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXMINTRACK: return 136;
    case SM_CYMINTRACK: return 39;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
    case SM_MENUDROPALIGNMENT: return 0;
    case SM_DBCSENABLED: return 0;
    case SM_CMOUSEBUTTONS: return 5;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXMINSPACING: return 160;
    case SM_CYMINSPACING: return 28;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 19;
    case SM_CXSMSIZE: case SM_CYSMSIZE: return 18;
    case SM_CXMENUSIZE: case SM_CYMENUSIZE: return 19;
    case SM_ARRANGE: return 8;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 28;
    case SM_NETWORK: return 3;
    case SM_CLEANBOOT: return 0;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_SHOWSOUNDS: return 0;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 15;
    case SM_SLOWMACHINE: return 0;
    case SM_MIDEASTENABLED: return 0;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_CXFOCUSBORDER: case SM_CYFOCUSBORDER: return 1;
    case SM_TABLETPC: case SM_MEDIACENTER: return 0;
    case SM_CXPADDEDBORDER: return 4;
    case SM_DIGITIZER: case SM_MAXIMUMTOUCHES: return 0;
    default: return 0;
    }
}

// The classic Windows 10 palette, as COLORREFs (0x00BBGGRR); SetSysColors may change it.
std::atomic<COLORREF> kSysColors[] = {
    RGB(200, 200, 200), // COLOR_SCROLLBAR
    RGB(0, 0, 0),       // COLOR_BACKGROUND
    RGB(153, 180, 209), // COLOR_ACTIVECAPTION
    RGB(191, 205, 219), // COLOR_INACTIVECAPTION
    RGB(240, 240, 240), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(100, 100, 100), // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(0, 0, 0),       // COLOR_CAPTIONTEXT
    RGB(180, 180, 180), // COLOR_ACTIVEBORDER
    RGB(244, 247, 252), // COLOR_INACTIVEBORDER
    RGB(171, 171, 171), // COLOR_APPWORKSPACE
    RGB(0, 120, 215),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240), // COLOR_BTNFACE
    RGB(160, 160, 160), // COLOR_BTNSHADOW
    RGB(109, 109, 109), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105), // COLOR_3DDKSHADOW
    RGB(227, 227, 227), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(0, 0, 0),       // (unused)
    RGB(0, 102, 204),   // COLOR_HOTLIGHT
    RGB(185, 209, 234), // COLOR_GRADIENTACTIVECAPTION
    RGB(215, 228, 242), // COLOR_GRADIENTINACTIVECAPTION
    RGB(51, 153, 255),  // COLOR_MENUHILIGHT
    RGB(240, 240, 240), // COLOR_MENUBAR
};
// 31 entries, so valid indices run from 0 to 30. The count bounds the index checks below and sizes
// g_sysBrushes. A colour appended here needs its own number in that list too: an initialiser left
// out becomes 0, and the new brush would paint in the scroll bar colour.
constexpr int kColorCount = static_cast<int>(sizeof(kSysColors) / sizeof(kSysColors[0]));

// One object per system colour: their addresses are the brush handles.
struct SYS_BRUSH {
    // Position in kSysColors. The brush holds no colour of its own, so after SetSysColors a handle
    // given out earlier resolves to the new colour.
    int index;
};
// Static storage keeps these addresses, and so the brush handles, valid and unchanged for the life
// of the process.
SYS_BRUSH g_sysBrushes[kColorCount] = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15},
                                       {16}, {17}, {18}, {19}, {20}, {21}, {22}, {23}, {24}, {25}, {26}, {27}, {28}, {29}, {30}};

// Asked last by BrushColor, for brushes that are not system ones. Until one is set, such brushes
// have no known colour and BrushColor returns false for them.
PFN_BRUSH_COLOR g_brushResolver = nullptr;

// Takes the first monitor marked primary, then the first in the list, then a made-up 1024 x 768
// screen when the list is empty, so callers can do arithmetic on the result without a check.
RECT PrimaryWork()
{
    // The result is dropped: the call is made for its effect before the monitor list is read, so
    // it has to stay first.
    ws::Backend();
    auto& mons = ws::Sys().monitors;
    for (const auto& m : mons)
        if (m.bPrimary)
            return m.rcWork;
    return mons.empty() ? RECT{0, 0, 1024, 768} : mons.front().rcWork;
}

// The same search and the same fallbacks as PrimaryWork, but for the whole monitor, including the
// parts its work area leaves out.
RECT PrimaryMonitor()
{
    ws::Backend();
    auto& mons = ws::Sys().monitors;
    for (const auto& m : mons)
        if (m.bPrimary)
            return m.rcMonitor;
    return mons.empty() ? RECT{0, 0, 1024, 768} : mons.front().rcMonitor;
}

// The system fonts' height (given for 96 DPI) at the system DPI, as the
// system reports its fonts to a DPI-aware program.
void FillLogFont(LOGFONTW& lf, LONG height)
{
    // Clears the record first, so the fields not set below (width, escapement, italic and the
    // rest) are 0 and the tail of the face name holds no leftovers.
    lf = LOGFONTW{};
    const LONG dpi = static_cast<LONG>(GetDpiForSystem());
    // Integer division cuts toward zero, so half of 96 is added away from zero to round to the
    // nearest. For -12 at 110 DPI: -1320 - 48 = -1368, and -1368 / 96 gives -14, where the exact
    // value is -13.75. Without the sign test a negative height would round the wrong way.
    lf.lfHeight = dpi == 96 ? height : static_cast<LONG>((height * dpi + (height < 0 ? -48 : 48)) / 96);
    lf.lfWeight = 400;
    lf.lfCharSet = 1; // DEFAULT_CHARSET
    lf.lfQuality = 5; // CLEARTYPE_QUALITY
    const wchar_t face[] = L"Segoe UI";
    // std::end of the array lies past the terminator, so nine characters are copied, the closing
    // zero among them.
    std::copy(std::begin(face), std::end(face), lf.lfFaceName);
}

} // namespace

namespace ws {

// Resolves a brush in three steps: a small number standing for a colour, then one of the system
// brush objects, then the registered resolver. A null brush is refused at once and leaves color
// untouched.
bool BrushColor(HBRUSH brush, COLORREF& color)
{
    if (!brush)
        return false;
    const auto value = reinterpret_cast<ULONG_PTR>(brush);
    // Window classes may give a colour index plus one in place of a brush; the one keeps index 0
    // apart from a null brush. COLOR_WINDOW is 5, so the value 6 reads kSysColors[5], white by
    // default. Values from 1 to 31 are taken this way.
    if (value >= 1 && value <= static_cast<ULONG_PTR>(kColorCount)) {
        color = kSysColors[value - 1]; // COLOR_x + 1
        return true;
    }
    // Compares addresses one by one, so an unknown handle is never dereferenced here; only a match
    // gives access to the index.
    for (const SYS_BRUSH& b : g_sysBrushes)
        if (reinterpret_cast<HBRUSH>(const_cast<SYS_BRUSH*>(&b)) == brush) {
            color = kSysColors[b.index];
            return true;
        }
    return g_brushResolver && g_brushResolver(brush, &color);
}

} // namespace ws

// Holds one resolver at a time: a later call replaces the earlier one, and null returns BrushColor
// to system brushes only.
void PlatformSetBrushColorResolver(PFN_BRUSH_COLOR resolver)
{
    g_brushResolver = resolver;
}

namespace {
// Settings of the emulated system that tests change and restore.
std::atomic<BOOL> g_highContrast{FALSE};
std::atomic<BOOL> g_remoteSession{FALSE};
} // namespace

// Stores strictly TRUE or FALSE whatever nonzero value comes in. SPI_GETHIGHCONTRAST reports it
// from the next call on; no WM_SETTINGCHANGE goes out from here, so a window that cached the old
// state keeps it.
void PlatformSetHighContrast(BOOL on)
{
    g_highContrast = on ? TRUE : FALSE;
}

BOOL PlatformGetHighContrast()
{
    return g_highContrast;
}

// Answers SM_REMOTESESSION from then on. As with high contrast, no window is notified.
void PlatformSetRemoteSession(BOOL on)
{
    g_remoteSession = on ? TRUE : FALSE;
}

BOOL PlatformGetRemoteSession()
{
    return g_remoteSession;
}

// Works out the metrics that depend on the monitors or on the session switch, and leaves the
// others to FixedMetric. Because the monitor list is read on each call, a screen size should not
// be expected to stay the same between two calls.
int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_REMOTESESSION: return g_remoteSession ? 1 : 0;
    case SM_CXSCREEN: { RECT r = PrimaryMonitor(); return r.right - r.left; }
    case SM_CYSCREEN: { RECT r = PrimaryMonitor(); return r.bottom - r.top; }
    case SM_CXFULLSCREEN: { RECT r = PrimaryWork(); return r.right - r.left; }
    // The client height of a maximised window: the work area less one caption. A work area 1040
    // high gives 1040 - 23 = 1017.
    case SM_CYFULLSCREEN: { RECT r = PrimaryWork(); return r.bottom - r.top - FixedMetric(SM_CYCAPTION); }
    // The virtual screen is the desktop window's rectangle. Its left and top can be negative when
    // a monitor lies left of or above the origin, so the width and height below are differences,
    // not the right and bottom edges.
    case SM_XVIRTUALSCREEN: ws::Backend(); return ws::Sys().pDesktop->rcWindow.left;
    case SM_YVIRTUALSCREEN: ws::Backend(); return ws::Sys().pDesktop->rcWindow.top;
    case SM_CXVIRTUALSCREEN: { ws::Backend(); RECT r = ws::Sys().pDesktop->rcWindow; return r.right - r.left; }
    case SM_CYVIRTUALSCREEN: { ws::Backend(); RECT r = ws::Sys().pDesktop->rcWindow; return r.bottom - r.top; }
    case SM_CMONITORS: ws::Backend(); return static_cast<int>(ws::Sys().monitors.size());
    // The frame (4) and the padded border (4) are added on both sides, so a window can be tracked
    // until its borders lie outside the screen: a virtual screen 1920 wide gives 1920 + 2 * 8 =
    // 1936.
    case SM_CXMAXTRACK: return GetSystemMetrics(SM_CXVIRTUALSCREEN) + 2 * (FixedMetric(SM_CXFRAME) + FixedMetric(SM_CXPADDEDBORDER));
    case SM_CYMAXTRACK: return GetSystemMetrics(SM_CYVIRTUALSCREEN) + 2 * (FixedMetric(SM_CYFRAME) + FixedMetric(SM_CXPADDEDBORDER));
    // Uses the primary work area and not the virtual screen, with the same 8 pixels a side: a
    // maximised window's frame hangs over the edges of the work area.
    case SM_CXMAXIMIZED: { RECT r = PrimaryWork(); return r.right - r.left + 2 * (FixedMetric(SM_CXFRAME) + FixedMetric(SM_CXPADDEDBORDER)); }
    case SM_CYMAXIMIZED: { RECT r = PrimaryWork(); return r.bottom - r.top + 2 * (FixedMetric(SM_CYFRAME) + FixedMetric(SM_CXPADDEDBORDER)); }
    default: return FixedMetric(index);
    }
}

// An index out of range gives 0, which is also black, so the result alone does not show that the
// index was wrong. GetSysColorBrush can be used to tell: it returns null for the same indices.
DWORD GetSysColor(int index)
{
    return (index >= 0 && index < kColorCount) ? kSysColors[index].load() : 0;
}

// Hands out the address of a shared static object, so asking twice for one index gives the same
// handle. The caller does not own it and must not delete it.
HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= kColorCount)
        return nullptr;
    return reinterpret_cast<HBRUSH>(&g_sysBrushes[index]);
}

// Fixed answers of the emulated system; asks it does not know fail.
BOOL SetSysColors(int count, const int* elements, const COLORREF* values)
{
    // A count of zero is accepted even with null arrays; it changes nothing but still broadcasts
    // WM_SYSCOLORCHANGE.
    if (count < 0 || (count > 0 && (!elements || !values))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Checks the whole list before the first write, so one bad index leaves the palette as it was.
    // Joining this loop with the next would leave part of the colours changed on failure.
    for (int i = 0; i < count; ++i)
        if (elements[i] < 0 || elements[i] >= kColorCount) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    // The mask clears the top byte, so the table holds plain 0x00BBGGRR values. When an index
    // appears twice, the later value stands.
    for (int i = 0; i < count; ++i)
        kSysColors[elements[i]] = values[i] & 0x00FFFFFFu;
    // Windows cache colours and brushes; let them drop their copies.
    SendMessageW(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}

namespace {

// The few settings callers may change; the rest keep their fixed answers.
std::atomic<BOOL> g_dragFullWindows{TRUE};
// Lines scrolled for one notch of the wheel. SPI_SETWHEELSCROLLLINES stores its argument
// unchecked, so readers must cope with 0 and with very large values such as WHEEL_PAGESCROLL.
std::atomic<UINT> g_wheelScrollLines{3};
// Menu animation and its fade kind: off until a caller switches them on.
std::atomic<BOOL> g_menuAnimation{FALSE};
std::atomic<BOOL> g_menuFade{FALSE};
// Animations inside windows (page transitions): off, as the system starts.
std::atomic<BOOL> g_clientAreaAnimation{FALSE};

// Common end of the SET actions. The new value must be stored before this is called, because the
// windows reached by the broadcast may read it back at once. Only SPIF_SENDCHANGE is looked at;
// the setting itself lives in memory and ends with the process.
BOOL SettingChanged(UINT action, UINT winIni)
{
    if (winIni & SPIF_SENDCHANGE)
        SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, action, 0);
    return TRUE;
}

} // namespace

BOOL SystemParametersInfoW(UINT action, UINT param, PVOID pv, UINT winIni)
{
    // Writes a whole BOOL through the caller's pointer. A null pointer makes the query fail,
    // without setting a last error.
    auto setBool = [&](BOOL v) {
        if (!pv)
            return FALSE;
        *static_cast<BOOL*>(pv) = v;
        return TRUE;
    };
    // The same for numbers, where the caller's variable must be a UINT.
    auto setUint = [&](UINT v) {
        if (!pv)
            return FALSE;
        *static_cast<UINT*>(pv) = v;
        return TRUE;
    };
    switch (action) {
    case SPI_GETNONCLIENTMETRICS: {
        auto* ncm = static_cast<NONCLIENTMETRICSW*>(pv);
        // The older record lacks the padded border.
        const UINT oldSize = static_cast<UINT>(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth));
        // The caller must fill in cbSize beforehand; it tells which of the two record layouts the
        // buffer has. Other sizes are refused, since copying into a buffer of unknown length could
        // run past its end.
        if (!ncm || (ncm->cbSize != sizeof(NONCLIENTMETRICSW) && ncm->cbSize != oldSize))
            return FALSE;
        const UINT size = ncm->cbSize;
        // The full record is built in a local variable and only the caller's size is copied out at
        // the end. With the older layout the copy stops just before iPaddedBorderWidth, so a
        // shorter buffer is not overrun.
        NONCLIENTMETRICSW m{};
        // Must be the caller's size and not sizeof: the copy below overwrites the caller's cbSize
        // with this value.
        m.cbSize = size;
        m.iBorderWidth = 1;
        m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
        m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
        m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
        m.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
        FillLogFont(m.lfCaptionFont, -12);
        m.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
        m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
        FillLogFont(m.lfSmCaptionFont, -12);
        m.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
        m.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
        FillLogFont(m.lfMenuFont, -12);
        FillLogFont(m.lfStatusFont, -12);
        FillLogFont(m.lfMessageFont, -12);
        m.iPaddedBorderWidth = GetSystemMetrics(SM_CXPADDEDBORDER);
        std::memcpy(ncm, &m, size);
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
        if (!pv || param < sizeof(LOGFONTW))
            return pv ? (FillLogFont(*static_cast<LOGFONTW*>(pv), -12), TRUE) : FALSE;
        FillLogFont(*static_cast<LOGFONTW*>(pv), -12);
        return TRUE;
    case SPI_GETWORKAREA:
        if (!pv)
            return FALSE;
        *static_cast<RECT*>(pv) = PrimaryWork();
        return TRUE;
    case SPI_GETHIGHCONTRAST: {
        auto* hc = static_cast<HIGHCONTRASTW*>(pv);
        if (!hc)
            return FALSE;
        hc->dwFlags = HCF_AVAILABLE | (g_highContrast ? HCF_HIGHCONTRASTON : 0);
        // No scheme name is offered, so callers have to check this pointer before they read it.
        hc->lpszDefaultScheme = nullptr;
        return TRUE;
    }
    case SPI_GETDRAGFULLWINDOWS: return setBool(g_dragFullWindows.load());
    // This setting and the wheel lines carry their new value in param, unlike the animation
    // settings further down, which carry it in pv.
    case SPI_SETDRAGFULLWINDOWS:
        g_dragFullWindows = param ? TRUE : FALSE;
        return SettingChanged(action, winIni);
    case SPI_SETWHEELSCROLLLINES:
        g_wheelScrollLines = param;
        return SettingChanged(action, winIni);
    case SPI_GETMENUANIMATION: return setBool(g_menuAnimation.load());
    case SPI_GETMENUFADE: return setBool(g_menuFade.load());
    // The SET forms carry the flag in the pointer argument itself.
    case SPI_SETMENUANIMATION:
        g_menuAnimation = pv != nullptr ? TRUE : FALSE;
        return SettingChanged(action, winIni);
    case SPI_SETMENUFADE:
        g_menuFade = pv != nullptr ? TRUE : FALSE;
        return SettingChanged(action, winIni);
    case SPI_GETKEYBOARDCUES: return setBool(FALSE);
    case SPI_GETCOMBOBOXANIMATION: return setBool(FALSE);
    case SPI_GETLISTBOXSMOOTHSCROLLING: return setBool(FALSE);
    case SPI_GETGRADIENTCAPTIONS: return setBool(TRUE);
    case SPI_GETHOTTRACKING: return setBool(TRUE);
    case SPI_GETSELECTIONFADE: return setBool(FALSE);
    case SPI_GETTOOLTIPANIMATION: return setBool(FALSE);
    case SPI_GETTOOLTIPFADE: return setBool(FALSE);
    case SPI_GETCURSORSHADOW: return setBool(FALSE);
    case SPI_GETUIEFFECTS: return setBool(FALSE);
    case SPI_GETCLIENTAREAANIMATION: return setBool(g_clientAreaAnimation.load());
    case SPI_SETCLIENTAREAANIMATION:
        g_clientAreaAnimation = pv != nullptr ? TRUE : FALSE;
        return SettingChanged(action, winIni);
    case SPI_GETFONTSMOOTHING: return setBool(TRUE);
    case SPI_GETSCREENREADER: return setBool(FALSE);
    case SPI_GETKEYBOARDPREF: return setBool(FALSE);
    case SPI_GETACTIVEWINDOWTRACKING: return setBool(FALSE);
    case SPI_GETBEEP: return setBool(TRUE);
    case SPI_GETMENUDROPALIGNMENT: return setBool(FALSE);
    case SPI_GETWHEELSCROLLLINES: return setUint(g_wheelScrollLines.load());
    case SPI_GETWHEELSCROLLCHARS: return setUint(3);
    case SPI_GETMOUSEHOVERTIME: return setUint(400);
    case SPI_GETMOUSEHOVERWIDTH: return setUint(4);
    case SPI_GETMOUSEHOVERHEIGHT: return setUint(4);
    case SPI_GETMENUSHOWDELAY: return setUint(400);
    case SPI_GETFOCUSBORDERWIDTH: return setUint(1);
    case SPI_GETFOCUSBORDERHEIGHT: return setUint(1);
    case SPI_GETKEYBOARDSPEED: return setUint(31);
    case SPI_GETKEYBOARDDELAY: return setUint(1);
    default:
        // An unknown action is told apart by its last error; the failures above for a null pointer
        // or a wrong record size return FALSE without setting one.
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}

// ---------------------------------------------------------------- monitors

namespace {

// A handle is the monitor's position in the list plus 0x10000, so the first is 0x10000 and the
// second 0x10001. The offset keeps the first one from being null. The handle names a position, not
// a display: after the list changes it stands for whatever is there now.
HMONITOR MonitorHandle(size_t index)
{
    return reinterpret_cast<HMONITOR>(static_cast<ULONG_PTR>(0x10000 + index));
}

// Turns a handle back into a list entry, or null when it is below the offset or past the end. The
// pointer goes straight into the list, so it must not be kept across a change to the monitors.
const BACKEND_MONITOR* MonitorFromHandle(HMONITOR h, size_t* pIndex = nullptr)
{
    ws::Backend();
    const auto value = reinterpret_cast<ULONG_PTR>(h);
    auto& mons = ws::Sys().monitors;
    if (value < 0x10000 || value - 0x10000 >= mons.size())
        return nullptr;
    if (pIndex)
        *pIndex = value - 0x10000;
    return &mons[value - 0x10000];
}

// Squared distance from a point to a rectangle, 0 exactly when the point is inside. Right and
// bottom are exclusive, hence the + 1: with right = 1920, x = 1919 gives 0 and x = 1920 gives 1.
// Without it a point on that edge would count as inside two neighbouring monitors. The values are
// only compared, so no root is taken.
long long DistanceSq(const RECT& r, POINT p)
{
    const long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
    const long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

// Picks the monitor when none contains the point or overlaps the rectangle. Flags other than NULL
// and NEAREST are treated as PRIMARY. At equal distances the earlier monitor wins, and with none
// marked primary the first is used.
HMONITOR Fallback(DWORD flags, POINT near)
{
    auto& mons = ws::Sys().monitors;
    if (mons.empty() || flags == MONITOR_DEFAULTTONULL)
        return nullptr;
    size_t best = 0;
    if (flags == MONITOR_DEFAULTTONEAREST) {
        for (size_t i = 1; i < mons.size(); ++i)
            if (DistanceSq(mons[i].rcMonitor, near) < DistanceSq(mons[best].rcMonitor, near))
                best = i;
    } else {
        for (size_t i = 0; i < mons.size(); ++i)
            if (mons[i].bPrimary)
                best = i;
    }
    return MonitorHandle(best);
}

} // namespace

HMONITOR MonitorFromPoint(POINT pt, DWORD flags)
{
    ws::Backend();
    auto& mons = ws::Sys().monitors;
    // The edges are half-open, so with monitors that don't overlap at most one matches; with
    // mirrored ones the first in the list is returned.
    for (size_t i = 0; i < mons.size(); ++i)
        if (DistanceSq(mons[i].rcMonitor, pt) == 0)
            return MonitorHandle(i);
    return Fallback(flags, pt);
}

HMONITOR MonitorFromRect(LPCRECT rc, DWORD flags)
{
    if (!rc)
        return nullptr;
    ws::Backend();
    auto& mons = ws::Sys().monitors;
    // Starting at zero with a strict comparison, a rectangle that is empty or merely touches a
    // monitor leaves bestArea at 0 and goes to the fallback. Of two equal overlaps the earlier
    // monitor keeps its place.
    long long bestArea = 0;
    size_t best = 0;
    for (size_t i = 0; i < mons.size(); ++i) {
        RECT in = CRegion::IntersectRects(mons[i].rcMonitor, *rc);
        long long area = static_cast<long long>(in.right - in.left) * (in.bottom - in.top);
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    if (bestArea > 0)
        return MonitorHandle(best);
    // In 64 bits: a rectangle near the ends of the coordinates overflows an int.
    const auto mid = [](LONG a, LONG b) { return static_cast<LONG>((static_cast<long long>(a) + b) / 2); };
    return Fallback(flags, POINT{mid(rc->left, rc->right), mid(rc->top, rc->bottom)});
}

HMONITOR MonitorFromWindow(HWND hWnd, DWORD flags)
{
    RECT r;
    // Without a rectangle there is no nearest monitor, so NEAREST turns into PRIMARY here, while
    // NULL keeps its meaning. The point passed along then plays no part.
    if (!GetWindowRect(hWnd, &r))
        return Fallback(flags == MONITOR_DEFAULTTONULL ? MONITOR_DEFAULTTONULL : MONITOR_DEFAULTTOPRIMARY, POINT{0, 0});
    // A minimised window is judged by the rectangle it will be restored to, so the answer is the
    // monitor on which it will reappear.
    ws::WND* w = ws::FromHandle(hWnd);
    if (w && (w->style & WS_MINIMIZE))
        r = w->rcNormal;
    return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoW(HMONITOR hMonitor, LPMONITORINFO info)
{
    size_t index = 0;
    const BACKEND_MONITOR* m = MonitorFromHandle(hMonitor, &index);
    // cbSize must be set by the caller and decides whether the device name is written. Nothing is
    // written to the record when this test fails.
    if (!m || !info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW)))
        return FALSE;
    info->rcMonitor = m->rcMonitor;
    info->rcWork = m->rcWork;
    info->dwFlags = m->bPrimary ? MONITORINFOF_PRIMARY : 0;
    if (info->cbSize == sizeof(MONITORINFOEXW)) {
        auto* ex = static_cast<MONITORINFOEXW*>(info);
        // Names count from 1 while the list counts from 0: index 0 becomes \\.\DISPLAY1. The cut
        // at 31 leaves room for the terminator in the 32 characters of szDevice.
        std::wstring name = L"\\\\.\\DISPLAY" + std::to_wstring(index + 1);
        const size_t n = std::min<size_t>(name.size(), 31);
        std::copy_n(name.c_str(), n, ex->szDevice);
        ex->szDevice[n] = 0;
    }
    return TRUE;
}

BOOL EnumDisplayMonitors(HDC, LPCRECT clip, MONITORENUMPROC proc, LPARAM data)
{
    if (!proc)
        return FALSE;
    ws::Backend();
    // A copy of the list, so its length and rectangles hold still while the callback runs program
    // code between the steps.
    auto mons = ws::Sys().monitors;
    for (size_t i = 0; i < mons.size(); ++i) {
        RECT r = mons[i].rcMonitor;
        // With a clip rectangle the callback gets only the overlapping part of each monitor, and
        // monitors outside it are skipped. Without one it gets the full monitor rectangle.
        if (clip) {
            r = CRegion::IntersectRects(r, *clip);
            if (CRegion::IsRectEmpty(r))
                continue;
        }
        // A callback that returns zero ends the enumeration, and the whole call then returns
        // FALSE, so FALSE need not mean an error. The device context passed on is null. The
        // callback receives a local rectangle, so changes to it go nowhere.
        if (!proc(MonitorHandle(i), nullptr, &r, data))
            return FALSE;
    }
    return TRUE;
}

// A back end that reports 0 is read as 96, so callers may divide by the result. The lock is
// recursive, so a thread that already holds it can call this.
UINT GetDpiForSystem()
{
    std::lock_guard<std::recursive_mutex> g(ws::Sys().lock);
    UINT dpi = ws::Backend().GetDpi();
    return dpi ? dpi : 96;
}

// Windows share the one system DPI, so this does not change when a window moves between monitors.
// An invalid window gives 0, which callers must check before scaling with it.
UINT GetDpiForWindow(HWND hWnd)
{
    return ws::FromHandle(hWnd) ? GetDpiForSystem() : 0;
}

// Agrees and stores nothing: the DPI reported above does not depend on what the program declares.
// The two calls below check their argument but otherwise do the same.
BOOL SetProcessDPIAware()
{
    return TRUE;
}

BOOL IsValidDpiAwarenessContext(DPI_AWARENESS_CONTEXT value)
{
    // The contexts are not real handles but small negative numbers, from -1 (unaware) to -5
    // (unaware with GDI scaling), so the pointer is compared as a signed integer.
    const INT_PTR v = reinterpret_cast<INT_PTR>(value);
    return v <= -1 && v >= -5;
}

BOOL SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT value)
{
    if (!IsValidDpiAwarenessContext(value)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

HRESULT SetProcessDpiAwareness(PROCESS_DPI_AWARENESS value)
{
    return (value >= PROCESS_DPI_UNAWARE && value <= PROCESS_PER_MONITOR_DPI_AWARE) ? S_OK : E_INVALIDARG;
}

// Help files are documents like any other: the desktop's opener shows them.
// Nothing stays open on our side, so quitting has nothing to close.
BOOL WinHelpW(HWND hWndMain, LPCWSTR helpFile, UINT command, ULONG_PTR)
{
    // Quitting and a missing file name both count as success and open nothing.
    if (command == HELP_QUIT || !helpFile || !*helpFile)
        return TRUE;
    // ShellExecuteW reports success by a value above 32; 32 and below are error codes. The help
    // command and its data are not passed on, so the document opens at its start.
    return reinterpret_cast<INT_PTR>(ShellExecuteW(hWndMain, L"open", helpFile, nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

namespace {
int g_flashCount = 0;
}

BOOL FlashWindow(HWND hWnd, BOOL)
{
    ws::WND* w = ws::FromHandle(hWnd);
    if (!w)
        return FALSE;
    ++g_flashCount; // the caption look is unchanged
    // The desktop's own flashing: the window manager marks the window until
    // the user activates it. The active window already has the user's eye.
    ws::WND* top = ws::TopLevelOf(w);
    // The foreground window is compared with the top-level window and not with w, so a request
    // made for a child is judged by the window the user sees. A top-level window without a surface
    // has nothing to mark.
    if (top != nullptr && top->surface != 0 && GetForegroundWindow() != top->hwnd) {
        std::lock_guard<std::recursive_mutex> g(ws::Sys().lock);
        ws::Backend().SetSurfaceAttention(top->surface, true);
    }
    // Reports whether the caption was drawn active, as FlashWindow's result does on Windows. It
    // says nothing about whether attention was asked for.
    return w->bNcActive;
}

BOOL FlashWindowEx(const FLASHWINFO* fwi)
{
    return fwi ? FlashWindow(fwi->hwnd, TRUE) : FALSE;
}

// ---------------------------------------------------------------- clipboard

namespace {

// One clipboard for the process. The lock is not recursive: code called with it held, including
// the registered deleter and bitmap maker, must not call a clipboard function, or the thread would
// wait for itself. Where the functions below hold both locks, this one is taken first and the
// system's second.
struct CLIPBOARD {
    std::mutex lock;
    // The opening belongs to a thread, not to a window: setting, reading, emptying and closing
    // compare this id with the calling thread and refuse when they differ.
    DWORD openerTid = 0;
    bool bOpen = false;
    // The window that last emptied the clipboard, which is told when its data goes. Opening alone
    // does not change it; EmptyClipboard makes the opener the owner.
    HWND hwndOwner = nullptr;
    HWND hwndOpener = nullptr;
    // A null handle is a valid entry: the format has been announced without data. Code that reads
    // an item therefore tests both that the entry exists and that its handle is not null.
    std::map<UINT, HANDLE> data;  // format -> global memory handle (owned)
    // Set by EmptyClipboard and cleared by OnClipboardLost, where it decides whether there is
    // anything to give up.
    bool bOwnedHere = false;      // the data came from this process
    // Covers pictures and registered formats as well as text. It lets further formats be fetched
    // from the other program during the same opening, and makes CloseClipboard drop everything
    // held.
    bool bForeignCopy = false;    // data holds text read from another program
    // What other programs are offered is handed over once, on closing: a
    // copy puts several large formats, each of which would otherwise hand
    // over everything put so far again.
    bool bOfferText = false, bOfferFormats = false, bOfferBitmap = false, bOfferDib = false;
};

// Created on first use, so code running before this file's globals are set up can still reach it.
CLIPBOARD& Clip()
{
    static CLIPBOARD c;
    return c;
}

PFN_DELETE_GDI_OBJECT g_deleteGdiObject = nullptr;
PFN_MAKE_CLIPBOARD_BITMAP g_makeBitmap = nullptr;
// Pictures pass between programs in this one form, whether they are held here as CF_BITMAP or as
// CF_DIB.
constexpr const char* kPngTarget = "image/png";

// Drops one item the clipboard owns, by what its format says it is.
void ReleaseItem(UINT format, HANDLE h)
{
    if (!h)
        return;
    // These three are graphics objects and not global memory, so GlobalFree must not see them.
    // Without a registered deleter they are let go without being destroyed.
    if (format == CF_BITMAP || format == CF_DSPBITMAP || format == CF_PALETTE) {
        if (g_deleteGdiObject)
            g_deleteGdiObject(h);
        return;
    }
    GlobalFree(h);
}

// The caller holds the lock and sets the flags itself; only the items and the map are cleared
// here.
void FreeAll(CLIPBOARD& c)
{
    for (auto& [fmt, h] : c.data)
        ReleaseItem(fmt, h);
    c.data.clear();
}

// The extra character is the terminator: "abc" takes four. Ownership of the block passes to the
// caller, which here puts it in the clipboard's map.
HGLOBAL TextToGlobal(const std::wstring& text)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (auto* p = static_cast<wchar_t*>(GlobalLock(h))) {
        std::copy(text.begin(), text.end(), p);
        p[text.size()] = 0;
        GlobalUnlock(h);
    }
    return h;
}

// The first call measures, the second converts into a string of exactly that size. The length is
// passed explicitly, so no terminator is counted and zeros inside the text survive. A failed
// measurement gives an empty string.
std::wstring AnsiToWide(const std::string& s)
{
    if (s.empty())
        return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(std::max(n, 0)), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

// The reverse of AnsiToWide. Characters the ANSI code page lacks come out as its default
// character, so a trip there and back can lose text.
std::string WideToAnsi(const std::wstring& w)
{
    if (w.empty())
        return {};
    const int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(std::max(n, 0)), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// Reads a block that may have no terminator. A 10-byte block holding "ab", a zero and two stray
// characters gives max = 5 and n = 2; with no zero among the five, all five are taken. Returns
// false only when the block can't be locked, so empty text still counts as text.
bool GlobalToText(HANDLE h, std::wstring& text)
{
    const SIZE_T size = GlobalSize(h);
    auto* p = static_cast<const wchar_t*>(GlobalLock(h));
    if (!p)
        return false;
    // Up to the terminator, never past the block.
    const size_t max = size / sizeof(wchar_t);
    const size_t n = std::wmemchr(p, L'\0', max) ? static_cast<size_t>(std::wmemchr(p, L'\0', max) - p) : max;
    text.clear();
    // The order matters: reserving first makes data() point at the final memory, the advice then
    // applies to that memory before it is written, and the assignment fits without moving the text
    // elsewhere.
    text.reserve(n);
    PlatformAdviseLargeBlock(text.data(), n * sizeof(wchar_t));
    text.assign(p, n);
    GlobalUnlock(h);
    return true;
}

// The name another program knows a registered format by ("HTML Format" is
// text/html there); "" for the predefined formats.
std::string TargetOf(UINT format)
{
    // Registered formats are numbered from 0xC000 up. Callers use the empty result as the test for
    // "not a registered format", which also covers a number in that range that has no name.
    std::wstring name;
    if (format < 0xC000 || !ws::AtomName(format, name) || name.empty())
        return {};
    if (name == L"HTML Format")
        return "text/html";
    return PlatformWideToUtf8(name);
}

// A copy of bytes that may run to tens of megabytes.
std::string LargeCopy(std::string_view bytes)
{
    // Reserve, advise, then copy, in the same order and for the same reason as in GlobalToText.
    std::string out;
    out.reserve(bytes.size());
    PlatformAdviseLargeBlock(out.data(), bytes.size());
    out.assign(bytes);
    return out;
}

// Takes the block at its full size and does not stop at a zero, since a registered format may hold
// binary data. A block that can't be locked gives an empty string.
std::string GlobalBytes(HANDLE h)
{
    std::string bytes;
    if (const char* p = static_cast<const char*>(GlobalLock(h))) {
        bytes = LargeCopy(std::string_view(p, GlobalSize(h)));
        GlobalUnlock(h);
    }
    return bytes;
}

// A packed device-independent bitmap: a 40-byte header, then 32-bit rows
// bottom-up, as CF_DIB carries it.
constexpr size_t kDibHeader = 40;

// Writes byte by byte, lowest first, so neither the processor's byte order nor the alignment of p
// matters. PutLE(p, 40, 4) stores 40, 0, 0, 0.
void PutLE(unsigned char* p, std::uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Reads what PutLE writes. Fewer than four bytes leave the upper part 0; signed fields need a cast
// by the caller.
std::uint32_t GetLE(const unsigned char* p, int n)
{
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}

HGLOBAL DibFromImage(const CBackBuffer& image)
{
    const int cx = image.Width(), cy = image.Height();
    if (cx <= 0 || cy <= 0)
        return nullptr;
    // Four bytes a pixel always end on the 4-byte boundary a DIB row needs, so no padding is
    // added. A 3 x 2 image has rows of 12 bytes and takes 40 + 24 = 64 bytes.
    const size_t rowBytes = static_cast<size_t>(cx) * 4;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, kDibHeader + rowBytes * static_cast<size_t>(cy));
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    if (!p) {
        if (h)
            GlobalFree(h);
        return nullptr;
    }
    // The fields not written below stay 0, among them the compression, where 0 means plain pixels.
    std::memset(p, 0, kDibHeader);
    PutLE(p, kDibHeader, 4);
    PutLE(p + 4, static_cast<std::uint32_t>(cx), 4);
    PutLE(p + 8, static_cast<std::uint32_t>(cy), 4); // positive: bottom-up
    PutLE(p + 12, 1, 2);
    PutLE(p + 14, 32, 2);
    PutLE(p + 20, static_cast<std::uint32_t>(rowBytes * static_cast<size_t>(cy)), 4);
    // The image is stored top-down and the DIB bottom-up, so rows are written in reverse: in a 3 x
    // 2 image row 0 goes to offset 40 + 12 * 1 = 52 and row 1 to offset 40.
    for (int y = 0; y < cy; ++y)
        std::memcpy(p + kDibHeader + rowBytes * static_cast<size_t>(cy - 1 - y), image.Row(y), rowBytes);
    GlobalUnlock(h);
    return h;
}

// Reads a packed DIB (24 or 32 bits, uncompressed or 32-bit fields) into
// pixels; false for anything malformed, truncated or over the size limit.
bool ImageFromDib(HANDLE h, CBackBuffer& image)
{
    const SIZE_T size = GlobalSize(h);
    const auto* p = static_cast<const unsigned char*>(GlobalLock(h));
    if (!p)
        return false;
    bool ok = false;
    // A loop that runs once: each failed check breaks out to the unlock below. A return from
    // inside would leave the block locked.
    do {
        // Has to come before the header is read, as the fields below reach up to byte 20.
        if (size < kDibHeader)
            break;
        const std::uint32_t headerSize = GetLE(p, 4);
        const auto cx = static_cast<std::int32_t>(GetLE(p + 4, 4));
        const auto cyRaw = static_cast<std::int32_t>(GetLE(p + 8, 4));
        const std::uint32_t bits = GetLE(p + 14, 2), compression = GetLE(p + 16, 4);
        // The header may be longer than 40 bytes but not longer than the block. INT32_MIN is
        // refused because its negation, needed below for top-down images, does not fit in 32 bits.
        if (headerSize < kDibHeader || headerSize > size || cx <= 0 || cyRaw == 0 || cyRaw == INT32_MIN)
            break;
        const bool topDown = cyRaw < 0;
        const std::int32_t cy = topDown ? -cyRaw : cyRaw;
        // Limits both sides before the row size is worked out and before pixel memory is taken, so
        // a few header bytes cannot demand a huge image.
        if (cx > PLATFORM_CLIPBOARD_IMAGE_MAX || cy > PLATFORM_CLIPBOARD_IMAGE_MAX || (bits != 24 && bits != 32))
            break;
        size_t offset = headerSize;
        if (compression == 3 && bits == 32 && headerSize == kDibHeader)
            offset += 12; // the three colour masks follow a plain header
        else if (compression != 0 && compression != 3)
            break;
        // Rows are rounded up to 4 bytes. Three pixels at 24 bits are 72 bits: (72 + 31) / 32 = 3
        // words, so 12 bytes, 9 of pixels and 3 of padding.
        const size_t rowBytes = ((static_cast<size_t>(cx) * bits + 31) / 32) * 4;
        // Checks that the rows fit by dividing the space left, which avoids a product that might
        // overflow. The first test must stay first: with offset beyond size the unsigned
        // subtraction would wrap to a huge number.
        if (offset > size || (size - offset) / rowBytes < static_cast<size_t>(cy))
            break;
        image.Resize(cx, cy);
        for (std::int32_t y = 0; y < cy; ++y) {
            const unsigned char* row = p + offset + rowBytes * static_cast<size_t>(topDown ? y : cy - 1 - y);
            std::uint32_t* out = image.Row(y);
            for (std::int32_t x = 0; x < cx; ++x) {
                // Bytes lie in the order blue, green, red. The fourth byte of a 32-bit pixel is
                // not used and alpha is set to opaque, since programs often leave that byte 0,
                // which would make the picture invisible.
                const unsigned char* px = row + static_cast<size_t>(x) * (bits / 8);
                out[x] = 0xFF000000u | (static_cast<std::uint32_t>(px[2]) << 16) | (static_cast<std::uint32_t>(px[1]) << 8) | px[0];
            }
        }
        ok = true;
    } while (false);
    GlobalUnlock(h);
    return ok;
}

std::string ImageToPng(const CBackBuffer& image)
{
    if (image.Width() <= 0 || image.Height() <= 0)
        return {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    png.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // With no buffer given, libpng only works out how many bytes are needed. The second call below
    // then writes into a string of that size.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.Bits(), image.StrideBytes(), nullptr) || size == 0) {
        png_image_free(&png);
        return {};
    }
    std::string bytes(size, '\0');
    const bool ok = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.Bits(), image.StrideBytes(), nullptr);
    png_image_free(&png);
    if (!ok)
        return {};
    // The second call puts the number of bytes actually written into size, so the string is cut to
    // match.
    bytes.resize(size);
    return bytes;
}

bool PngToImage(const std::string& bytes, CBackBuffer& image)
{
    // A PNG starts with an 8-byte signature, so anything shorter is refused before libpng is
    // called.
    if (bytes.size() < 8 || !PlatformPngChunksFit(bytes.data(), bytes.size()))
        return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return false;
    // Checked before any pixel memory is taken: a hostile header cannot ask
    // for more than 4,096 x 4,096.
    if (png.width == 0 || png.height == 0 || png.width > PLATFORM_CLIPBOARD_IMAGE_MAX ||
        png.height > PLATFORM_CLIPBOARD_IMAGE_MAX) {
        png_image_free(&png);
        return false;
    }
    // Must follow the begin call, which fills in the file's own format. Setting it here asks
    // libpng to convert to the byte order the image buffer uses.
    png.format = PNG_FORMAT_BGRA;
    image.Resize(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.Bits(), image.StrideBytes(), nullptr)) {
        png_image_free(&png);
        return false;
    }
    return true;
}

// What other programs are offered: every registered format we hold.
std::vector<std::pair<std::string, std::string>> OfferedFormats(const CLIPBOARD& c)
{
    // Runs under the clipboard's lock, held by the caller, and copies the bytes so they can be
    // handed over after it is released. Formats announced without data are left out.
    std::vector<std::pair<std::string, std::string>> formats;
    for (const auto& [fmt, h] : c.data) {
        const std::string target = TargetOf(fmt);
        if (target.empty() || !h)
            continue;
        std::string bytes;
        if (target == "text/html") {
            if (const char* p = static_cast<const char*>(GlobalLock(h))) {
                // Programs here keep HTML behind a header of offsets, while others expect the bare
                // markup, so it is converted on the way out. ReadForeignFormat does the reverse.
                bytes = PlatformHtmlFormatToHtml(std::string_view(p, GlobalSize(h)));
                GlobalUnlock(h);
            }
        } else {
            bytes = GlobalBytes(h);
        }
        formats.emplace_back(target, std::move(bytes));
    }
    return formats;
}

// Another program's data for a registered format, as global memory.
HANDLE ReadForeignFormat(UINT format)
{
    // The caller holds the system's lock around this, as it asks the back end. The returned memory
    // goes to the caller.
    const std::string target = TargetOf(format);
    std::string bytes;
    if (target.empty() || !ws::Backend().GetClipboardFormat(target, bytes))
        return nullptr;
    if (target == "text/html")
        bytes = PlatformHtmlToHtmlFormat(bytes) + '\0';
    // At least one byte is allocated, so empty data still gives a usable block and is not mistaken
    // for a failure.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    if (void* p = GlobalLock(h)) {
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(h);
    } else {
        GlobalFree(h);
        return nullptr;
    }
    return h;
}

} // namespace

void PlatformSetClipboardObjectDeleter(PFN_DELETE_GDI_OBJECT deleter)
{
    g_deleteGdiObject = deleter;
}

void PlatformSetClipboardBitmapMaker(PFN_MAKE_CLIPBOARD_BITMAP maker)
{
    g_makeBitmap = maker;
}

std::string PlatformClipboardBitmapToPng(HBITMAP hBitmap)
{
    CBackBuffer image;
    if (!hBitmap || !PlatformReadBitmapPixels(hBitmap, image))
        return {};
    return ImageToPng(image);
}

// Checks for a maker first, so no picture is decoded when nothing could hold it. The result
// belongs to the caller.
HBITMAP PlatformClipboardPngToBitmap(const std::string& bytes)
{
    CBackBuffer image;
    if (!g_makeBitmap || !PngToImage(bytes, image))
        return nullptr;
    return g_makeBitmap(image);
}

BOOL OpenClipboard(HWND hWndNewOwner)
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> g(c.lock);
    // The same thread may open again; openings are not counted, so a single CloseClipboard ends
    // them. A second opening also replaces the window that EmptyClipboard will make the owner.
    if (c.bOpen && c.openerTid != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.bOpen = true;
    c.openerTid = GetCurrentThreadId();
    c.hwndOpener = hWndNewOwner;
    return TRUE;
}

BOOL CloseClipboard()
{
    CLIPBOARD& c = Clip();
    std::unique_lock<std::mutex> g(c.lock);
    if (!c.bOpen || c.openerTid != GetCurrentThreadId())
        return FALSE;
    c.bOpen = false;
    c.openerTid = 0;
    // What goes out is copied into these locals while the lock is held; the back end gets it only
    // after the lock is released.
    std::wstring text;
    bool bText = false;
    std::vector<std::pair<std::string, std::string>> formats;
    if (auto it = c.data.find(CF_UNICODETEXT); c.bOfferText && it != c.data.end() && it->second)
        bText = GlobalToText(it->second, text);
    if (c.bOfferFormats)
        formats = OfferedFormats(c);
    // A bitmap takes precedence over a DIB, so a program that set both offers one PNG and not two.
    if (auto it = c.data.find(CF_BITMAP); c.bOfferBitmap && it != c.data.end() && it->second) {
        std::string png = PlatformClipboardBitmapToPng(static_cast<HBITMAP>(it->second));
        if (!png.empty())
            formats.emplace_back(kPngTarget, std::move(png));
    } else if (auto dib = c.data.find(CF_DIB); c.bOfferDib && dib != c.data.end() && dib->second) {
        // A picture given only as a DIB goes out as PNG too.
        CBackBuffer image;
        std::string png = ImageFromDib(dib->second, image) ? ImageToPng(image) : std::string();
        if (!png.empty())
            formats.emplace_back(kPngTarget, std::move(png));
    }
    // Clearing the marks keeps a later opening that only reads from offering the same data again.
    c.bOfferText = c.bOfferFormats = c.bOfferBitmap = c.bOfferDib = false;
    // Text read from another program is theirs to change at any time: the
    // copy made for this opening must not answer the next one.
    if (c.bForeignCopy) {
        FreeAll(c);
        c.bForeignCopy = false;
    }
    if (!bText && formats.empty())
        return TRUE;
    // The system's lock is taken with the clipboard's let go, as everywhere
    // the clipboard hands something to the display.
    g.unlock();
    std::lock_guard<std::recursive_mutex> sg(ws::Sys().lock);
    if (!formats.empty())
        ws::Backend().SetClipboardFormats(std::move(formats));
    if (bText)
        ws::Backend().SetClipboardText(std::move(text));
    return TRUE;
}

BOOL EmptyClipboard()
{
    CLIPBOARD& c = Clip();
    HWND previous;
    {
        std::lock_guard<std::mutex> g(c.lock);
        if (!c.bOpen || c.openerTid != GetCurrentThreadId())
            return FALSE;
        FreeAll(c);
        previous = c.hwndOwner;
        // The window given to OpenClipboard becomes the owner; opened with null, the clipboard has
        // no owner afterwards.
        c.hwndOwner = c.hwndOpener;
        c.bOwnedHere = true;
        c.bForeignCopy = false;
        c.bOfferText = c.bOfferFormats = c.bOfferBitmap = c.bOfferDib = false;
    }
    {
        std::lock_guard<std::recursive_mutex> g(ws::Sys().lock);
        ws::Backend().EmptyClipboardOffer();
    }
    // Sent with both locks released: the handler may call clipboard functions, and the clipboard's
    // lock can't be taken twice by one thread. A window that empties its own clipboard is not
    // told.
    if (previous && previous != c.hwndOwner && IsWindow(previous))
        SendMessageW(previous, WM_DESTROYCLIPBOARD, 0, 0);
    return TRUE;
}

// The clipboard takes the memory; CF_UNICODETEXT and the registered formats
// also go to the display's clipboard, when the clipboard is closed, so other
// programs can paste them.
HANDLE SetClipboardData(UINT format, HANDLE hMem)
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> g(c.lock);
    if (!c.bOpen || c.openerTid != GetCurrentThreadId())
        return nullptr;
    auto it = c.data.find(format);
    // The old item is released before it is replaced, unless the same handle is set again;
    // releasing it then would leave the map with a dead handle.
    if (it != c.data.end() && it->second != hMem)
        ReleaseItem(format, it->second);
    c.data[format] = hMem; // null: announced, rendered on request
    if (!hMem)
        return hMem;
    // Only marks what to offer; the data is read on closing, so the last handle set for a format
    // is the one that goes out. Formats not named here stay within this process.
    if (!TargetOf(format).empty())
        c.bOfferFormats = true;
    else if (format == CF_UNICODETEXT)
        c.bOfferText = true;
    else if (format == CF_BITMAP)
        c.bOfferBitmap = true;
    else if (format == CF_DIB)
        c.bOfferDib = true;
    return hMem;
}

HANDLE GetClipboardData(UINT format)
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> g(c.lock);
    if (!c.bOpen || c.openerTid != GetCurrentThreadId())
        return nullptr;
    auto it = c.data.find(format);
    // The handle stays the clipboard's, so the caller must copy the data and not free it. An
    // announced format without data returns null here and does not reach the conversions below.
    if (it != c.data.end())
        return it->second;
    // The two picture forms stand in for each other in this process.
    if (format == CF_DIB) {
        CBackBuffer image;
        bool have = false;
        if (auto b = c.data.find(CF_BITMAP); b != c.data.end() && b->second)
            have = PlatformReadBitmapPixels(static_cast<HBITMAP>(b->second), image);
        else if (c.data.empty() || c.bForeignCopy) {
            std::string bytes;
            std::lock_guard<std::recursive_mutex> sg(ws::Sys().lock);
            have = ws::Backend().GetClipboardFormat(kPngTarget, bytes) && PngToImage(bytes, image);
            c.bForeignCopy = c.bForeignCopy || have;
        }
        // The converted picture is kept in the map, so the clipboard owns it and a second request
        // returns the same handle.
        HGLOBAL h = have ? DibFromImage(image) : nullptr;
        if (h)
            c.data[CF_DIB] = h;
        return h;
    }
    if (format == CF_BITMAP) {
        if (auto d = c.data.find(CF_DIB); d != c.data.end() && d->second && g_makeBitmap) {
            CBackBuffer image;
            HBITMAP h = ImageFromDib(d->second, image) ? g_makeBitmap(image) : nullptr;
            if (h)
                c.data[CF_BITMAP] = h;
            return h;
        }
        // Another program's picture, as a bitmap this process owns.
        if (!c.data.empty() && !c.bForeignCopy)
            return nullptr;
        std::string bytes;
        {
            std::lock_guard<std::recursive_mutex> sg(ws::Sys().lock);
            if (!ws::Backend().GetClipboardFormat(kPngTarget, bytes))
                return nullptr;
        }
        // Decoding happens after the system's lock is released, so a large picture does not hold
        // up other users of it. The clipboard's own lock is still held.
        HBITMAP h = PlatformClipboardPngToBitmap(bytes);
        if (h) {
            c.data[CF_BITMAP] = h;
            c.bForeignCopy = true;
        }
        return h;
    }
    if (!TargetOf(format).empty()) {
        // Another program is asked only when nothing of this process is held: its data must not be
        // mixed with what was put here.
        if (!c.data.empty() && !c.bForeignCopy)
            return nullptr;
        std::lock_guard<std::recursive_mutex> sg(ws::Sys().lock);
        HANDLE h = ReadForeignFormat(format);
        if (h) {
            c.data[format] = h;
            c.bForeignCopy = true;
        }
        return h;
    }
    // Text synthesised between the two forms, or taken from the display.
    std::wstring text;
    bool have = false;
    // The requested format is not in the map at this point, so for a text request this finds the
    // other form. Unicode is tried first because it loses nothing.
    if (auto u = c.data.find(CF_UNICODETEXT); u != c.data.end() && u->second)
        have = GlobalToText(u->second, text);
    else if (auto a = c.data.find(CF_TEXT); a != c.data.end() && a->second) {
        const SIZE_T size = GlobalSize(a->second);
        if (auto* p = static_cast<const char*>(GlobalLock(a->second))) {
            // Stops at the terminator or at the end of the block, whichever comes first, so text
            // without a terminator is not read past its memory.
            std::string narrow(p, strnlen(p, size));
            GlobalUnlock(a->second);
            text = AnsiToWide(narrow);
            have = true;
        }
    } else if (c.data.empty() || c.bForeignCopy) {
        std::lock_guard<std::recursive_mutex> sg(ws::Sys().lock);
        have = ws::Backend().GetClipboardText(text);
        c.bForeignCopy = c.bForeignCopy || have;
    }
    if (!have)
        return nullptr;
    if (format == CF_UNICODETEXT) {
        // Kept in the map like the pictures, so it is freed with the other items and the caller
        // must not free it.
        HGLOBAL h = TextToGlobal(text);
        c.data[CF_UNICODETEXT] = h;
        return h;
    }
    if (format == CF_TEXT) {
        std::string narrow = WideToAnsi(text);
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, narrow.size() + 1);
        if (auto* p = static_cast<char*>(GlobalLock(h))) {
            std::memcpy(p, narrow.c_str(), narrow.size() + 1);
            GlobalUnlock(h);
        }
        c.data[CF_TEXT] = h;
        return h;
    }
    return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> g(c.lock);
    // Needs no opening, unlike GetClipboardData. An announced format counts as available even
    // though its handle is null.
    if (c.data.count(format))
        return TRUE;
    const bool textAsked = format == CF_TEXT || format == CF_UNICODETEXT;
    if (textAsked && (c.data.count(CF_TEXT) || c.data.count(CF_UNICODETEXT)))
        return TRUE;
    if (textAsked && (c.data.empty() || c.bForeignCopy)) {
        std::wstring text;
        std::lock_guard<std::recursive_mutex> sg(ws::Sys().lock);
        return ws::Backend().GetClipboardText(text) ? TRUE : FALSE;
    }
    if ((format == CF_DIB && c.data.count(CF_BITMAP)) || (format == CF_BITMAP && c.data.count(CF_DIB)))
        return TRUE;
    // Either picture form is looked for as PNG at the other program, matching what
    // GetClipboardData can convert. Only the presence of the format is asked for; no picture is
    // fetched.
    const std::string target = format == CF_BITMAP || format == CF_DIB ? std::string(kPngTarget) : TargetOf(format);
    if (!target.empty() && (c.data.empty() || c.bForeignCopy)) {
        std::lock_guard<std::recursive_mutex> sg(ws::Sys().lock);
        return ws::Backend().HasClipboardFormat(target) ? TRUE : FALSE;
    }
    return FALSE;
}

UINT RegisterClipboardFormatW(LPCWSTR format)
{
    if (!format || !*format)
        return 0;
    // The result is an atom; TargetOf later turns it back into the name under which other programs
    // see the format.
    return ws::RegisterAtom(format);
}

int GetClipboardFormatNameW(UINT format, LPWSTR buffer, int cchMax)
{
    std::wstring name;
    if (!buffer || cchMax <= 0 || !ws::AtomName(format, name))
        return 0;
    // A long name is cut to fit, with one place kept for the terminator: "HTML Format" into a
    // buffer of 5 gives "HTML" and returns 4.
    const int n = std::min<int>(static_cast<int>(name.size()), cchMax - 1);
    std::copy_n(name.c_str(), n, buffer);
    buffer[n] = 0;
    return n;
}

// Another program copied: what we put on the clipboard is no longer what a
// paste should give, so it goes, and its owner is told as by EmptyClipboard.
void ws::CSystem::OnClipboardLost()
{
    // When the work is put off, this call ends here and the lambda runs the same function again
    // later.
    if (DeferFromDispatch([this] { OnClipboardLost(); }))
        return;
    CLIPBOARD& c = Clip();
    HWND previous = nullptr;
    {
        std::lock_guard<std::mutex> g(c.lock);
        // A repeated notice, or one for data that was never ours, ends here, so the owner is told
        // once.
        if (!c.bOwnedHere)
            return;
        FreeAll(c);
        previous = c.hwndOwner;
        c.hwndOwner = nullptr;
        c.bOwnedHere = false;
        c.bForeignCopy = false;
    }
    // Sent after the lock's scope has ended, because the handler may call back into the clipboard.
    if (previous && IsWindow(previous))
        SendMessageW(previous, WM_DESTROYCLIPBOARD, 0, 0);
}

HWND GetClipboardOwner()
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> g(c.lock);
    // The owner may have been destroyed since it emptied the clipboard, so the stored handle is
    // checked before it is given out.
    return IsWindow(c.hwndOwner) ? c.hwndOwner : nullptr;
}

LPWSTR CharUpperW(LPWSTR text)
{
    const auto bits = reinterpret_cast<ULONG_PTR>(text);
    // A value whose upper bits are all zero is a single character and not an address. For 'a' the
    // argument is 0x61 and the result 0x41, again packed into the pointer.
    if (bits >> 16 == 0) {
        const auto ch = static_cast<wchar_t>(bits & 0xFFFF);
        return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(PlatformCharUpper(ch))));
    }
    // Changes the string in place, so it must be writable and end in a zero; the same pointer is
    // returned.
    for (wchar_t* p = text; *p; ++p)
        *p = PlatformCharUpper(*p);
    return text;
}

void PlatformRegisterWindowSystemProcs()
{
    // The name strings must match the Windows exports letter for letter, since a lookup by name
    // has nothing else to go by.
    PlatformRegisterProcOf(L"user32.dll", "SetLayeredWindowAttributes", &SetLayeredWindowAttributes);
    PlatformRegisterProcOf(L"user32.dll", "GetLayeredWindowAttributes", &GetLayeredWindowAttributes);
    PlatformRegisterProcOf(L"user32.dll", "UpdateLayeredWindow", &UpdateLayeredWindow);
    PlatformRegisterProcOf(L"user32.dll", "PrintWindow", &PrintWindow);
    PlatformRegisterProcOf(L"user32.dll", "ChangeWindowMessageFilter", &ChangeWindowMessageFilter);
    PlatformRegisterProcOf(L"user32.dll", "ChangeWindowMessageFilterEx", &ChangeWindowMessageFilterEx);
    PlatformRegisterProcOf(L"user32.dll", "NotifyWinEvent", &NotifyWinEvent);
    PlatformRegisterProcOf(L"user32.dll", "SetProcessDPIAware", &SetProcessDPIAware);
    PlatformRegisterProcOf(L"user32.dll", "SetProcessDpiAwarenessContext", &SetProcessDpiAwarenessContext);
    PlatformRegisterProcOf(L"user32.dll", "IsValidDpiAwarenessContext", &IsValidDpiAwarenessContext);
    PlatformRegisterProcOf(L"user32.dll", "GetDpiForWindow", &GetDpiForWindow);
    PlatformRegisterProcOf(L"user32.dll", "GetDpiForSystem", &GetDpiForSystem);
    PlatformRegisterProcOf(L"user32.dll", "MonitorFromPoint", &MonitorFromPoint);
    PlatformRegisterProcOf(L"user32.dll", "MonitorFromRect", &MonitorFromRect);
    PlatformRegisterProcOf(L"user32.dll", "MonitorFromWindow", &MonitorFromWindow);
    PlatformRegisterProcOf(L"user32.dll", "GetMonitorInfoW", &GetMonitorInfoW);
    PlatformRegisterProcOf(L"user32.dll", "EnumDisplayMonitors", &EnumDisplayMonitors);
    // Listed under shcore.dll, which is where Windows exports this one; the other two DPI calls
    // that declare awareness belong to user32.dll.
    PlatformRegisterProcOf(L"shcore.dll", "SetProcessDpiAwareness", &SetProcessDpiAwareness);
}
