/*
 * Gathers the toolkit's stateless helpers: DPI scaling, rectangle arithmetic, icons and cursors,
 * keyboard and wheel routing, quoted lists, docking hit tests and currency or decimal text.
 * Questions about what kind of window a CWnd is go through the neighbour service objects, and
 * shared settings and cached handles come from the global data record. The docking part is
 * layered: CalcDockRect asks FindDockTarget for a bar, which asks FindDockAlignment for a side,
 * which ends in HitStrips. A few member flags change how methods act or are set by them while they
 * run.
 */
#include "VizoGlobalUtils.h"

#include "VizoBitmapColorOps.h"

#include "VizoCalendarServices.h"
#include "VizoDialogServices.h"
#include "VizoDockingServices.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalHooks.h"
#include "VizoListServices.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonServices.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarServices.h"
#include "VizoToolkitStartUp.h"
#include "toolkit_resource.h"

#include "Bstr.h"
#include "DC.h"
#include "Modules.h"
#include "Rect.h"
#include "Resources.h"
#include "WinApp.h"
#include "Wnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

BOOL CVizoGlobalUtils::s_bSkipPaddedBorder = TRUE;

namespace {

void OffsetBy(RECT& r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

// A toolkit dialog, property page or sheet, form view or dialog bar.
BOOL IsDialogLike(CWnd* p)
{
    return VizoDialogNeighbour::Get().IsDialog(p) || VizoListNeighbour::Get().IsPropertyPage(p) ||
           VizoListNeighbour::Get().IsPropertySheet(p) || VizoFrameNeighbour::Get().IsFormView(p) ||
           VizoDockingNeighbour::Get().IsDialogBar(p);
}

// Tests only that the window exists: a hidden window passes, while a null pointer, a missing
// handle or a destroyed window fails. Callers that care about visibility ask Windows separately,
// as EnableWindowShadow and ForceAdjustLayout do.
BOOL IsVisibleWindow(CWnd* pWnd)
{
    HWND h = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    return h && ::IsWindow(h);
}

} // namespace

// ---------------------------------------------------------------- DPI

int CVizoGlobalUtils::ScaleByDPI(int nValue, double dblScale)
{
    if (dblScale == 1.0)
        return nValue;
    // Adding one half before the cast rounds non-negative values to the nearest integer, because
    // the cast drops the fraction: 7 at 1.5 gives 10.5, then 11, and 5 at 1.25 gives 6.25, then 6.
    return static_cast<int>(nValue * dblScale + 0.5);
}

int CVizoGlobalUtils::ScaleByDPI(int nValue)
{
    return ScaleByDPI(nValue, VIZOGetDPIScale());
}

SIZE CVizoGlobalUtils::ScaleSizeByDPI(int cx, int cy)
{
    return SIZE{ScaleByDPI(cx), ScaleByDPI(cy)};
}

// Scales the four edges separately, so the resulting width can differ by one from the scaled
// width. At 1.25 the edges 2 and 4 become 3 and 5, a width of 2, whereas ScaleByDPI(2) gives 3.
RECT CVizoGlobalUtils::ScaleRectByDPI(int left, int top, int right, int bottom)
{
    return RECT{ScaleByDPI(left), ScaleByDPI(top), ScaleByDPI(right), ScaleByDPI(bottom)};
}

// Unlike the integer version this does not round, so fractions survive for callers that compute
// further with the value.
float CVizoGlobalUtils::ScaleFloatByDPI(float value)
{
    const double scale = VIZOGetDPIScale();
    return scale == 1.0 ? value : static_cast<float>(value * scale);
}

double CVizoGlobalUtils::ScaleDoubleByDPI(double value)
{
    const double scale = VIZOGetDPIScale();
    return scale == 1.0 ? value : value * scale;
}

SIZE CVizoGlobalUtils::ScaleImagesByDPI(CVizoToolBarImages& images)
{
    const double scale = VIZOGetDPIScale();
    // Only a set that still reports a scale of 1.0 is resized, so images that already carry a
    // scale are not enlarged a second time. The size returned below is read after the resize and
    // is what layout code should use.
    if (scale != 1.0 && images.GetScale() == 1.0 && VIZOGetGlobalData().m_bScaleImagesByDPI)
        images.SmoothResize(scale);
    return images.GetImageSize();
}

// ---------------------------------------------------------------- geometry

RECT CVizoGlobalUtils::AlignRect(const RECT& bounds, SIZE size, int nHorzAlign, int nVertAlign)
{
    RECT r{};
    switch (nHorzAlign) {
    // Half the size is rounded up before it is subtracted, so an odd size leans to the left: in
    // bounds 0 to 100 a width of 25 gives 50 - 13 = 37, and the box ends at 62.
    case 6: r.left = (bounds.left + bounds.right) / 2 - static_cast<int>(size.cx * 0.5 + 0.5); break;
    case 2: r.left = bounds.right - size.cx; break;
    default: r.left = bounds.left; break;
    }
    switch (nVertAlign) {
    case 6: r.top = (bounds.top + bounds.bottom) / 2 - static_cast<int>(size.cy * 0.5 + 0.5); break;
    case 8: r.top = bounds.bottom - size.cy; break;
    default: r.top = bounds.top; break;
    }
    r.right = r.left + size.cx;
    r.bottom = r.top + size.cy;
    return r;
}

// Moves the rectangle only when it has left the work area, margins counted in, and never resizes
// it. A margin is the strip that must stay in view: with a work area starting at 0 and a left
// margin of 20, a rectangle from -150 to -50 moves to -80 to 20. One that merely hangs over an
// edge stays where it is.
void CVizoGlobalUtils::KeepRectInWorkArea(RECT& rect, const RECT* pMargins) const
{
    const RECT margins = pMargins ? *pMargins : RECT{0, 0, 0, 0};
    RECT work{};
    HMONITOR monitor = nullptr;
    // The monitor is chosen either by the cursor or by the rectangle's top left corner. The
    // nearest-monitor flag still yields a monitor when that point lies on none of them.
    if (m_bKeepAtCursorMonitor) {
        POINT pt{};
        ::GetCursorPos(&pt);
        monitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
    } else {
        monitor = ::MonitorFromPoint(POINT{rect.left, rect.top}, MONITOR_DEFAULTTONEAREST);
    }
    MONITORINFO mi{};
    // GetMonitorInfoW fails unless the structure size is filled in beforehand; the primary
    // monitor's work area would then be used instead.
    mi.cbSize = sizeof(mi);
    if (monitor && ::GetMonitorInfoW(monitor, &mi))
        work = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);

    if (rect.right <= work.left + margins.left)
        OffsetBy(rect, work.left + margins.left - rect.right, 0);
    if (rect.left >= work.right - margins.right)
        OffsetBy(rect, work.right - margins.right - rect.left, 0);
    if (rect.top >= work.bottom - margins.bottom)
        OffsetBy(rect, 0, work.bottom - margins.bottom - rect.top);
    if (rect.bottom < work.top + margins.top)
        OffsetBy(rect, 0, work.top + margins.top - rect.bottom);
}

// Turns the four margins along with a rotated element. Margins of left 1, top 2, right 3, bottom 4
// become 4, 1, 2, 3 at 90 and 2, 3, 4, 1 at -90. At 180 only top and bottom change places, and an
// angle without a case leaves the margins as they are.
void CVizoGlobalUtils::RotateMargins(RECT& m, int nAngle)
{
    // The copy is needed because each new side is read from another old side, which a direct
    // assignment could already have overwritten.
    const RECT old = m;
    switch (nAngle) {
    case 90: m = RECT{old.bottom, old.left, old.top, old.right}; break;
    case 180: m = RECT{old.left, old.bottom, old.right, old.top}; break;
    case -90:
    case 275: m = RECT{old.top, old.right, old.bottom, old.left}; break;
    default: break;
    }
}

// Computes the filled part of a progress bar, growing rightwards or, when vertical, upwards from
// the bottom. In marquee mode it returns a block that slides along the bar instead. An empty range
// or empty bounds gives an empty rectangle, which also keeps the divisions by range valid.
RECT CVizoGlobalUtils::CalcProgressFillRect(const RECT& bounds, int nMin, int nMax, int nPos, BOOL bVertical,
                                            BOOL bMarquee)
{
    RECT r{};
    if (nMin >= nMax || CRect(bounds).IsRectEmpty())
        return r;
    // The arithmetic is done in 64 bits because both the range and the product of position and
    // length can exceed 32 bits.
    const int64_t range = static_cast<int64_t>(nMax) - nMin;
    r = bounds;
    const int64_t width = bounds.right - bounds.left;
    const int64_t height = bounds.bottom - bounds.top;

    if (!bMarquee) {
        const int64_t length = bVertical ? height : width;
        // Multiplying before dividing keeps the precision: position 50 in a range of 0 to 200 on a
        // bar 100 wide gives 50 * 100 / 200 = 25 pixels. Positions past the maximum are cut to the
        // bounds below.
        const int64_t fill = (static_cast<int64_t>(nPos) - nMin) * length / range;
        if (bVertical)
            r.top = static_cast<LONG>(std::max<int64_t>(bounds.top, bounds.bottom - fill));
        else
            r.right = static_cast<LONG>(std::min<int64_t>(bounds.left + fill, bounds.right));
        return r;
    }

    if (bVertical) {
        // The block is three times as long as the bar is thick, but at most a third of its height.
        // The track is lengthened by one block at both ends so that the block can slide in and out
        // completely.
        const int64_t block = std::min<int64_t>(3 * width, height / 3);
        const int64_t top = bounds.top - block, bottom = bounds.bottom + block;
        const int64_t grown = bottom - top;
        const int64_t end = bottom - static_cast<int64_t>(nPos) * grown / range;
        const int64_t start = end - block;
        r.top = static_cast<LONG>(std::max<int64_t>(start, bounds.top));
        r.bottom = static_cast<LONG>(std::min<int64_t>(end, bounds.bottom));
    } else {
        const int64_t block = std::min<int64_t>(3 * height, width / 6);
        const int64_t left = bounds.left - block, right = bounds.right + block;
        const int64_t grown = right - left;
        // With bounds 600 by 20 the block is min(60, 100) = 60 and the track runs from -60 to 660.
        // In a range of 0 to 100, position 50 gives x = -60 + 50 * 720 / 100 = 300, so the block
        // covers 300 to 360; at position 0 it is still wholly outside on the left.
        const int64_t x = left + static_cast<int64_t>(nPos) * grown / range;
        r.left = static_cast<LONG>(std::max<int64_t>(x, bounds.left));
        r.right = static_cast<LONG>(std::min<int64_t>(x + block, bounds.right));
    }
    // A block wholly outside collapses onto the nearest edge.
    r.left = std::min(r.left, bounds.right);
    r.top = std::min(r.top, bounds.bottom);
    // These two lines come after left and top are settled, so that the result can't have a
    // negative width or height.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

// Tells a drag from a click with a shaky hand. Either axis is enough, and the distance must exceed
// the threshold: if the system value is 4, a move of 4 pixels is not yet a drag and one of 5 is.
// The threshold is at least 2 even when the system reports less.
BOOL CVizoGlobalUtils::IsBeyondDragThreshold(POINT pt1, POINT pt2)
{
    const int cx = std::max(2, ::GetSystemMetrics(SM_CXDRAG));
    const int cy = std::max(2, ::GetSystemMetrics(SM_CYDRAG));
    return std::abs(pt1.x - pt2.x) > cx || std::abs(pt1.y - pt2.y) > cy;
}

// Derives the frame thickness of one side from the style bits alone, without a window, so
// GetSystemBorders can adjust the bits first. Sizing frames are tested before captions and
// borders, and a style with none of these gives 0 by 0.
SIZE CVizoGlobalUtils::GetSystemBordersFromStyle(DWORD dwStyle)
{
    SIZE size{0, 0};
    const BOOL hasCaption = (dwStyle & WS_CAPTION) != 0;
    if (dwStyle & WS_THICKFRAME) {
        // Child and minimized windows are measured with the dialog frame although they carry the
        // sizing style, and other windows with the sizing frame.
        if (dwStyle & (WS_CHILD | WS_MINIMIZE)) {
            size.cx = ::GetSystemMetrics(SM_CXDLGFRAME);
            size.cy = ::GetSystemMetrics(SM_CYDLGFRAME);
        } else {
            size.cx = ::GetSystemMetrics(SM_CXSIZEFRAME);
            size.cy = ::GetSystemMetrics(SM_CYSIZEFRAME);
            if (!hasCaption) {
                size.cx -= ::GetSystemMetrics(SM_CXBORDER);
                size.cy -= ::GetSystemMetrics(SM_CYBORDER);
            }
        }
        // The padding is added only on top of a real frame; a thickness that came out as 0 in
        // either direction stays without it.
        if (size.cx && size.cy) {
            const int padded = ::GetSystemMetrics(SM_CXPADDEDBORDER);
            size.cx += padded;
            size.cy += padded;
        }
    } else if (hasCaption || (dwStyle & (WS_BORDER | 0x80))) {
        size.cx = ::GetSystemMetrics(SM_CXDLGFRAME);
        size.cy = ::GetSystemMetrics(SM_CYDLGFRAME);
        if (hasCaption && !IsPaddedBorderSkipped() && !(dwStyle & WS_MINIMIZE)) {
            const int padded = ::GetSystemMetrics(SM_CXPADDEDBORDER);
            size.cx += padded + ::GetSystemMetrics(SM_CXBORDER);
            size.cy += padded + ::GetSystemMetrics(SM_CYBORDER);
        }
    }
    return size;
}

// Corrects the style before it is measured. Dialogs and property sheets that have their own
// caption may lack the caption bit, so it is added. MDI children lose the child bit, which would
// otherwise send them to the dialog frame branch of GetSystemBordersFromStyle.
SIZE CVizoGlobalUtils::GetSystemBorders(CWnd* pWnd)
{
    if (!IsVisibleWindow(pWnd))
        return SIZE{0, 0};
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(pWnd->GetSafeHwnd(), GWL_STYLE));
    CVizoDialogServices& dialogs = VizoDialogNeighbour::Get();
    CVizoListServices& lists = VizoListNeighbour::Get();
    if ((dialogs.IsDialog(pWnd) && dialogs.HasOwnCaption(pWnd)) ||
        (lists.IsPropertySheet(pWnd) && lists.PropertySheetHasOwnCaption(pWnd)))
        style |= WS_CAPTION;
    if (VizoFrameNeighbour::Get().IsMDIChildWnd(pWnd))
        style &= ~static_cast<DWORD>(WS_CHILD);
    return GetSystemBordersFromStyle(style);
}

SIZE CVizoGlobalUtils::GetSystemCaptionButtonSize(CWnd* pWnd, UINT /*nSysCommand*/)
{
    NONCLIENTMETRICSW ncm;
    // The system metrics are the starting value and are replaced as a pair once the non-client
    // metrics can be read, so width and height always come from the same source.
    SIZE size{::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE)};
    if (VIZOGetGlobalData().GetNonClientMetrics(ncm))
        size = SIZE{ncm.iCaptionWidth, ncm.iCaptionHeight};
    // The title-bar information query is not offered by this system's
    // windows, so the metrics stand.
    (void)pWnd;
    return size;
}

// ---------------------------------------------------------------- windows

SIZE CVizoGlobalUtils::GetIconSize(HICON hIcon)
{
    SIZE size{0, 0};
    ICONINFO info{};
    if (!hIcon || !::GetIconInfo(hIcon, &info))
        return size;
    BITMAP bm{};
    if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof(bm), &bm))
        size = SIZE{bm.bmWidth, bm.bmHeight};
    else if (info.hbmMask && ::GetObjectW(info.hbmMask, sizeof(bm), &bm))
        size = SIZE{bm.bmWidth, bm.bmHeight / 2};
    // GetIconInfo creates both bitmaps for the caller, so they have to be deleted here or each
    // call would leak GDI objects.
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return size;
}

HCURSOR CVizoGlobalUtils::GetSizeCursor(BOOL bHorizontal)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    // The reference points into the global data record, so whatever is loaded below is cached
    // there and later calls return at once. Callers share this handle and must not destroy it.
    HCURSOR& slot = bHorizontal ? data.m_hcurStretch : data.m_hcurStretchVert;
    if (slot)
        return slot;
    // Three sources are tried in turn: the toolkit's own resource at a DPI-scaled size, then the
    // application's resource at the default size, and last the system's sizing cursor.
    const int size = ScaleByDPI(32);
    slot = static_cast<HCURSOR>(::LoadImageW(VIZOGetToolkitResourceModule(),
                                             MAKEINTRESOURCEW(bHorizontal ? IDC_VIZO_SPLIT_HORZ : IDC_VIZO_SPLIT_VERT),
                                             IMAGE_CURSOR, size, size, 0));
    if (!slot)
        slot = static_cast<HCURSOR>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(bHorizontal ? 30980 : 30981),
                                                 IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    if (!slot)
        slot = ::LoadCursorW(nullptr, bHorizontal ? IDC_SIZEWE : IDC_SIZENS);
    return slot;
}

// Looks for an icon in the order small window icon, large window icon shrunk to small size, small
// class icon, large class icon, application icon. Only the shrunk one is created here; for it
// *pbDestroyIcon becomes TRUE and the caller has to destroy it. The others belong to the window,
// its class or the application.
HICON CVizoGlobalUtils::GetWndIcon(CWnd* pWnd, BOOL* pbDestroyIcon, BOOL bNoDefault)
{
    if (pbDestroyIcon)
        *pbDestroyIcon = FALSE;
    if (!IsVisibleWindow(pWnd))
        return nullptr;
    HWND h = pWnd->GetSafeHwnd();
    if (HICON small = reinterpret_cast<HICON>(::SendMessageW(h, WM_GETICON, ICON_SMALL, 0)))
        return small;
    if (HICON big = reinterpret_cast<HICON>(::SendMessageW(h, WM_GETICON, ICON_BIG, 0))) {
        const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
        // A temporary image list of the small icon size does the shrinking. ImageList_GetIcon
        // makes an independent icon, so the list can be destroyed right after. If a step fails,
        // the search goes on with the class icons.
        if (HIMAGELIST list = ::ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 1, 1)) {
            ::ImageList_ReplaceIcon(list, -1, big);
            HICON shrunk = ::ImageList_GetIcon(list, 0, ILD_NORMAL);
            ::ImageList_Destroy(list);
            if (shrunk) {
                if (pbDestroyIcon)
                    *pbDestroyIcon = TRUE;
                return shrunk;
            }
        }
    }
    if (HICON cls = reinterpret_cast<HICON>(::GetClassLongPtrW(h, GCLP_HICONSM)))
        return cls;
    if (HICON cls = reinterpret_cast<HICON>(::GetClassLongPtrW(h, GCLP_HICON)))
        return cls;
    // Frame windows get null instead of the application icon, whatever bNoDefault says.
    if (bNoDefault || pWnd->IsFrameWnd())
        return nullptr;
    return VIZOGetGlobalData().m_hiconApp;
}

// Passes the icon through a one-image CVizoToolBarImages and extracts it again. The image size
// must be set before the icon is added, and a negative index from AddIcon means that there is
// nothing to extract.
HICON CVizoGlobalUtils::CreateAlphaIcon(HICON hIcon)
{
    if (!hIcon)
        return nullptr;
    const SIZE size = GetIconSize(hIcon);
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    CVizoToolBarImages images;
    images.SetImageSize(size);
    if (images.AddIcon(hIcon, TRUE) < 0)
        return nullptr;
    return images.ExtractIcon(0);
}

void CVizoGlobalUtils::NotifyReleasedCapture(CWnd* pControl)
{
    if (!IsVisibleWindow(pControl))
        return;
    HWND h = pControl->GetSafeHwnd();
    HWND parent = ::GetParent(h);
    if (!parent)
        return;
    // The structure can live on the stack because SendMessageW returns only after the parent has
    // handled the notification.
    NMHDR nm{};
    nm.hwndFrom = h;
    nm.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(h));
    nm.code = static_cast<UINT>(-16); // NM_RELEASEDCAPTURE
    ::SendMessageW(parent, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Switches the drop shadow through the class style, so the change concerns the other windows of
// the same class too, not just this one. Returns TRUE as well when the style is already as wanted,
// and then skips the flicker of hiding and showing.
BOOL CVizoGlobalUtils::EnableWindowShadow(CWnd* pFrame, BOOL bEnable)
{
    if (!IsVisibleWindow(pFrame) || !VIZOGetGlobalData().m_bIsWindowsVista)
        return FALSE;
    HWND h = pFrame->GetSafeHwnd();
    const ULONG_PTR style = ::GetClassLongPtrW(h, GCL_STYLE);
    const ULONG_PTR wanted = bEnable ? (style | CS_DROPSHADOW) : (style & ~static_cast<ULONG_PTR>(CS_DROPSHADOW));
    if (wanted == style)
        return TRUE;
    ::SetClassLongPtrW(h, GCL_STYLE, static_cast<LONG_PTR>(wanted));
    // A visible window is hidden and shown again so that the new class style takes effect. The
    // show command is picked from the zoomed or iconic state so that the window comes back the way
    // it was.
    if (::IsWindowVisible(h)) {
        ::ShowWindow(h, SW_HIDE);
        ::ShowWindow(h, ::IsZoomed(h) ? SW_SHOWMAXIMIZED : ::IsIconic(h) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
        ::SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        CWnd* pMain = AfxGetMainWnd();
        // Hiding can let another window come to the front, so the main window is raised again.
        if (pMain && pMain->GetSafeHwnd() == h)
            ::BringWindowToTop(h);
    }
    return TRUE;
}

// ---------------------------------------------------------------- input and text

int CVizoGlobalUtils::NormalizeWheelDelta(int nDelta, BOOL bAsNotches)
{
    if (nDelta >= 0 && nDelta < WHEEL_DELTA)
        nDelta = WHEEL_DELTA;
    else if (nDelta < 0 && nDelta > -WHEEL_DELTA)
        nDelta = -WHEEL_DELTA;
    return bAsNotches ? nDelta / WHEEL_DELTA : nDelta;
}

// Follows the same rule as the integer version but keeps fractions of a notch above the first: 300
// gives 2.5.
float CVizoGlobalUtils::NormalizeWheelDeltaFloat(float fDelta, BOOL bAsNotches)
{
    const float notch = static_cast<float>(WHEEL_DELTA);
    if (fDelta >= 0 && fDelta < notch)
        fDelta = notch;
    else if (fDelta < 0 && fDelta > -notch)
        fDelta = -notch;
    return bAsNotches ? fDelta / notch : fDelta;
}

// Removes single ampersands and treats a doubled one as a literal character. "Save && E&xit"
// becomes "Save & Exit", or "Save && Exit" when bKeepEscapedAsSingle is FALSE, which suits text
// that will be drawn with mnemonics enabled later.
void CVizoGlobalUtils::StripMnemonics(CStringW& str, BOOL bKeepEscapedAsSingle) const
{
    if (!m_bStripMnemonics)
        return;
    std::wstring out;
    const int n = str.GetLength();
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const wchar_t c = str[i];
        if (c != L'&') {
            out += c;
            continue;
        }
        if (i + 1 < n && str[i + 1] == L'&') {
            out += bKeepEscapedAsSingle ? L"&" : L"&&";
            // Skips the second ampersand of the pair, which would otherwise be examined again as
            // the start of a new mnemonic.
            ++i;
        }
    }
    str = out.c_str();
}

// Lends a control the font of the dialog that holds it, unless it already has a live font. Returns
// TRUE only if hFont received a different handle. The font still belongs to the dialog, so the
// control must not delete it.
BOOL CVizoGlobalUtils::UpdateFontFromParentDialog(CWnd* pWnd, HFONT& hFont, BOOL bLookTwoLevelsUp)
{
    if (!VIZOGetGlobalData().m_bUseDialogFont)
        return FALSE;
    if (hFont) {
        // A handle that no longer names a font, for instance after it was deleted, is dropped here
        // and then looked up afresh.
        if (::GetObjectType(hFont) == OBJ_FONT)
            return FALSE;
        hFont = nullptr;
    }
    if (!IsVisibleWindow(pWnd))
        return FALSE;
    HWND candidates[2] = {::GetParent(pWnd->GetSafeHwnd()), nullptr};
    if (bLookTwoLevelsUp && candidates[0])
        candidates[1] = ::GetParent(candidates[0]);
    for (HWND h : candidates) {
        if (!h)
            continue;
        CWnd* p = CWnd::FromHandlePermanent(h);
        if (!p || !IsDialogLike(p))
            continue;
        HFONT font = reinterpret_cast<HFONT>(::SendMessageW(h, WM_GETFONT, 0, 0));
        const BOOL changed = font != hFont;
        hFont = font;
        // The nearest dialog decides: the grandparent is not asked once the parent is a dialog,
        // even if that one reports no font.
        return changed;
    }
    return FALSE;
}

// Three sources can name the colour, and the strongest wins: the main window's answer, then the
// registered lookup, then a hexadecimal text. RGB 255, 128, 0 without a name gives
// "Hex={FF,80,00}".
CStringW CVizoGlobalUtils::GetColorName(COLORREF color)
{
    // The graphics layer's named colours, when it has registered them.
    CStringW name;
    VIZO_COLOR_NAME_QUERY query{color, &name};
    const BOOL named = VizoRunGlobalHook(VizoGlobalHook::NamedColorLookup, reinterpret_cast<LPARAM>(&query)) != 0;

    CWnd* pMain = AfxGetMainWnd();
    // The last condition keeps message number 0 from being sent when the registered message has no
    // value. The reply is written through a pointer to a local string, which works because the
    // call is synchronous and stays within the process.
    if (pMain && ::IsWindow(pMain->GetSafeHwnd()) && VIZOMSG_DOVO_GETCOLORTOOLTIP) {
        CStringW answer;
        if (::SendMessageW(pMain->GetSafeHwnd(), VIZOMSG_DOVO_GETCOLORTOOLTIP, static_cast<WPARAM>(color),
                           reinterpret_cast<LPARAM>(&answer)) != 0)
            return answer;
    }
    if (named)
        return name;
    CStringW hex;
    hex.Format(L"Hex={%02X,%02X,%02X}", GetRValue(color), GetGValue(color), GetBValue(color));
    return hex;
}

// Draws the whole text normally and then paints the highlighted part over it. The return value is
// the height from the first DrawTextW, also when no highlight follows. Only single-line text is
// highlighted, since the position is computed from widths on one line.
int CVizoGlobalUtils::DrawTextWithHighlight(CDC* pDC, const CStringW& str, RECT rect, UINT nFormat, int nStart,
                                            int nLength, COLORREF clrHighlight, COLORREF clrHighlightText)
{
    if (!pDC)
        return 0;
    HDC hdc = pDC->GetSafeHdc();
    const int height = ::DrawTextW(hdc, str, str.GetLength(), &rect, nFormat);
    const int len = str.GetLength();
    if (!(nFormat & DT_SINGLELINE) || nStart < 0 || nLength <= 0 || clrHighlight == static_cast<COLORREF>(-1) ||
        len == 0)
        return height;
    // Start and length are cut to the text: with 10 characters, start 8 and length 5 leave 2
    // characters, and start 20 becomes 9 with one character.
    nStart = std::min(nStart, len - 1);
    nLength = std::min(nLength, len - nStart);

    SIZE before{}, part{}, whole{};
    ::GetTextExtentPoint32W(hdc, str, nStart, &before);
    ::GetTextExtentPoint32W(hdc, static_cast<LPCWSTR>(str) + nStart, nLength, &part);
    ::GetTextExtentPoint32W(hdc, str, len, &whole);
    // Finds the left edge of the text as the first call drew it; the width of the characters
    // before the highlight is then added to reach the highlighted part.
    int x = rect.left;
    if (nFormat & DT_RIGHT)
        x = rect.right - whole.cx;
    else if (nFormat & DT_CENTER)
        x = (rect.left + rect.right - whole.cx) / 2;
    RECT hl{x + before.cx, rect.top, x + before.cx + part.cx, rect.bottom};
    // Clipping to the text rectangle keeps the fill from spilling over when the text is wider than
    // its space.
    hl = CRect(hl) & rect;

    HBRUSH br = ::CreateSolidBrush(clrHighlight);
    ::FillRect(hdc, &hl, br);
    ::DeleteObject(br);
    COLORREF oldColor = 0;
    if (clrHighlightText != static_cast<COLORREF>(-1))
        oldColor = ::SetTextColor(hdc, clrHighlightText);
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    // The highlight rectangle already sits at the right place, so centring or right alignment must
    // be taken out; otherwise a clipped part would be shifted within it.
    UINT partFormat = (nFormat & ~static_cast<UINT>(DT_CENTER | DT_RIGHT)) | DT_LEFT;
    ::DrawTextW(hdc, static_cast<LPCWSTR>(str) + nStart, nLength, &hl, partFormat);
    ::SetBkMode(hdc, oldMode);
    if (clrHighlightText != static_cast<COLORREF>(-1))
        ::SetTextColor(hdc, oldColor);
    return height;
}

// Adds an item so that GetNextListToken can find its limits again. An item is quoted if it is
// empty or contains the delimiter or the quote, and inner quotes are doubled: with a comma and
// double quotes, a,b becomes "a,b" and a"b becomes "a""b". An empty item is stored as "" and so
// remains visible in the list.
void CVizoGlobalUtils::AppendToQuotedList(CStringW& list, const CStringW& item, BOOL bPrepend, wchar_t chDelimiter,
                                          wchar_t chQuote)
{
    CStringW entry = item;
    if (item.IsEmpty() || item.Find(chDelimiter) >= 0 || item.Find(chQuote) >= 0) {
        std::wstring quoted;
        quoted += chQuote;
        for (int i = 0; i < item.GetLength(); ++i) {
            quoted += item[i];
            if (item[i] == chQuote)
                quoted += chQuote;
        }
        quoted += chQuote;
        entry = quoted.c_str();
    }
    if (list.IsEmpty()) {
        list = entry;
        return;
    }
    CStringW joined;
    if (bPrepend)
        joined = entry + CStringW(chDelimiter) + list;
    else
        joined = list + CStringW(chDelimiter) + entry;
    list = joined;
}

// Returns the token at nPos and moves nPos behind the delimiter that ends it. For a,b the calls
// give a with nPos 2 and then b with nPos 3, the length. An empty token can also occur in the
// middle, as in a,,b, so a loop has to compare nPos with the length instead of waiting for an
// empty result.
CStringW CVizoGlobalUtils::GetNextListToken(const CStringW& list, LPCWSTR lpszDelimiters, int& nPos, wchar_t chQuote)
{
    const int len = list.GetLength();
    if (nPos < 0)
        nPos = 0;
    if (nPos >= len)
        return CStringW();
    // Without delimiters the remaining text is one token and nPos does not move, so a caller must
    // not loop on nPos in that case.
    if (!lpszDelimiters || !*lpszDelimiters)
        return list.Mid(nPos);
    auto isDelimiter = [&](wchar_t c) { return std::wcschr(lpszDelimiters, c) != nullptr; };

    const int start = nPos;
    int i = nPos;
    std::wstring token;
    if (list[i] == chQuote) {
        // Quoted: ends at a quote followed by a delimiter or the end; a
        // doubled quote inside stands for one.
        token += chQuote;
        ++i;
        while (i < len) {
            const wchar_t c = list[i];
            if (c == chQuote) {
                if (i + 1 >= len) {
                    ++i;
                    break;
                }
                // In "x,y",z the comma inside the quotes is copied, and the quote at index 4
                // closes the token because a delimiter follows. The index then stands on that
                // delimiter, and nPos becomes 6, the start of z.
                if (isDelimiter(list[i + 1])) {
                    token += chQuote;
                    ++i;
                    break;
                }
                if (list[i + 1] == chQuote) {
                    token += chQuote;
                    i += 2;
                    continue;
                }
                // A lone quote in the middle, followed by neither a delimiter nor another quote,
                // is dropped and the token continues.
                ++i;
                continue;
            }
            token += c;
            ++i;
        }
    } else {
        while (i < len && !isDelimiter(list[i]))
            token += list[i++];
    }
    (void)start;
    // Past the delimiter, at most to the end.
    nPos = std::min(i + 1, len);
    return CStringW(token.c_str());
}

// Carries out editing keys by sending the matching messages to the control itself. TRUE means that
// the key is used up and should not be processed further, and bChanged reports that a command was
// sent which may alter the text. Commands that modify need bEditable, while copying and selecting
// do not.
BOOL CVizoGlobalUtils::ProcessEditShortcut(CWnd* pWnd, UINT nVirtKey, BOOL bEditable, BOOL& bChanged)
{
    bChanged = FALSE;
    if (!IsVisibleWindow(pWnd))
        return FALSE;
    HWND h = pWnd->GetSafeHwnd();
    // AltGr reaches Windows as Ctrl plus the right Alt key, so it is excluded; otherwise typing a
    // character with AltGr could trigger a shortcut.
    const BOOL ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_RMENU) & 0x8000);
    const BOOL shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    wchar_t cls[64] = {};
    ::GetClassNameW(h, cls, 63);
    // Only the first eight letters are compared, so class names with a version suffix such as
    // RichEdit20W match too.
    const BOOL richEdit = ::wcsncasecmp(cls, L"RichEdit", 8) == 0;
    const LRESULT dlgCode = ::SendMessageW(h, WM_GETDLGCODE, 0, 0);
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(h, GWL_STYLE));

    switch (nVirtKey) {
    case 'A':
        if (ctrl && richEdit) {
            ::SendMessageW(h, EM_SETSEL, 0, -1);
            return TRUE;
        }
        // Other controls are sent the selection message only if their dialog code says that they
        // understand it.
        if (ctrl && (dlgCode & DLGC_HASSETSEL)) {
            ::SendMessageW(h, EM_SETSEL, 0, -1);
            return TRUE;
        }
        break;
    case 'C':
        if (ctrl) {
            ::SendMessageW(h, WM_COPY, 0, 0);
            return TRUE;
        }
        break;
    case VK_INSERT:
        if (ctrl) {
            ::SendMessageW(h, WM_COPY, 0, 0);
            return TRUE;
        }
        if (shift && bEditable) {
            ::SendMessageW(h, WM_PASTE, 0, 0);
            bChanged = TRUE;
            return TRUE;
        }
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
        // Plain arrow keys are forwarded only if the control asks for them; otherwise they stay
        // available to the caller. With Ctrl or Shift they move or extend the selection and go to
        // the control in any case.
        if (ctrl || shift || (dlgCode & DLGC_WANTARROWS)) {
            ::SendMessageW(h, WM_KEYDOWN, nVirtKey, 0);
            return TRUE;
        }
        break;
    case VK_UP:
    case VK_DOWN:
        // Vertical arrows additionally need a multi-line control, since a single line has nowhere
        // to go up or down.
        if ((ctrl || shift || (dlgCode & DLGC_WANTARROWS)) && (style & ES_MULTILINE)) {
            ::SendMessageW(h, WM_KEYDOWN, nVirtKey, 0);
            return TRUE;
        }
        break;
    case 'V':
        if (ctrl && bEditable) {
            ::SendMessageW(h, WM_PASTE, 0, 0);
            bChanged = TRUE;
            return TRUE;
        }
        break;
    case 'X':
        if (ctrl && bEditable) {
            ::SendMessageW(h, WM_CUT, 0, 0);
            bChanged = TRUE;
            return TRUE;
        }
        break;
    case VK_DELETE:
        if (shift && bEditable) {
            ::SendMessageW(h, WM_CUT, 0, 0);
            bChanged = TRUE;
            return TRUE;
        }
        // Shift+Delete was handled above as a cut. This branch passes on a plain Delete, and also
        // one pressed with Ctrl.
        if (!shift && bEditable) {
            ::SendMessageW(h, WM_KEYDOWN, VK_DELETE, 0);
            bChanged = TRUE;
            return TRUE;
        }
        break;
    case 'Z':
        if (ctrl && bEditable) {
            ::SendMessageW(h, richEdit ? EM_UNDO : WM_UNDO, 0, 0);
            bChanged = TRUE;
            return TRUE;
        }
        break;
    case 'Y':
        if (ctrl && bEditable && richEdit) {
            ::SendMessageW(h, EM_REDO, 0, 0);
            return TRUE;
        }
        break;
    default: break;
    }
    // On a read-only control the remaining Ctrl and Shift combinations are swallowed, so that a
    // refused paste, for example, does not run as a command somewhere else.
    if ((ctrl || shift) && !bEditable)
        return TRUE;
    return FALSE;
}

// Sends the wheel to the window under the cursor instead of the focused one. FALSE means that
// nothing was sent and the caller should go on as usual.
BOOL CVizoGlobalUtils::ProcessMouseWheel(WPARAM wParam, LPARAM lParam)
{
    POINT pt{};
    ::GetCursorPos(&pt);
    HWND under = ::WindowFromPoint(pt);
    if (!under || !CWnd::FromHandlePermanent(under))
        return FALSE;
    HWND focus = ::GetFocus();
    if (focus) {
        wchar_t cls[64] = {};
        ::GetClassNameW(focus, cls, 63);
        const BOOL combo = ::wcscasecmp(cls, L"COMBOBOX") == 0 || ::wcscasecmp(cls, L"ComboBoxEx32") == 0;
        CWnd* pFocus = CWnd::FromHandlePermanent(focus);
        CVizoCalendarServices& calendars = VizoCalendarNeighbour::Get();
        const BOOL calendarOpen = pFocus && calendars.IsCalendar(pFocus) && calendars.IsPopupOpen(pFocus);
        // An open drop-down list or calendar popup takes the wheel first, wherever the cursor is
        // over a toolkit window, so that its content scrolls and not the window behind it.
        if ((combo && ::SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0)) || calendarOpen) {
            ::SendMessageW(focus, WM_MOUSEWHEEL, wParam, lParam);
            return TRUE;
        }
    }
    // The ribbon scrolls its own galleries.
    for (HWND h = ::GetParent(under); h; h = ::GetParent(h)) {
        CWnd* p = CWnd::FromHandlePermanent(h);
        if (p && VizoRibbonNeighbour::Get().IsRibbonBar(p))
            return FALSE;
    }
    ::SendMessageW(under, WM_MOUSEWHEEL, wParam, lParam);
    return TRUE;
}

// Renders a window into a new 32-bit bitmap, taking the main window if pWnd is null. On success
// the bitmap belongs to the caller, who must delete it; on failure hBitmap is null.
BOOL CVizoGlobalUtils::CreateWindowSnapshot(HBITMAP& hBitmap, CWnd* pWnd)
{
    hBitmap = nullptr;
    if (!pWnd)
        pWnd = AfxGetMainWnd();
    if (!IsVisibleWindow(pWnd))
        return FALSE;
    HWND h = pWnd->GetSafeHwnd();
    RECT rc;
    ::GetWindowRect(h, &rc);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0)
        return FALSE;
    void* bits = nullptr;
    HBITMAP hbm = VIZOCreateDib(cx, cy, 32, &bits); // bottom-up rows
    if (!hbm || !bits)
        return FALSE;
    HDC mem = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(mem, hbm);
    RECT all{0, 0, cx, cy};
    ::FillRect(mem, &all, VIZOGetGlobalData().m_brWindow);

    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(h, GWL_STYLE));
    BOOL viaPrintWindow = FALSE;
    // Child windows are asked to print themselves. Top-level windows go through PrintWindow first
    // and fall back to the same print message if that fails.
    if (style & WS_CHILD) {
        ::SendMessageW(h, WM_PRINT, reinterpret_cast<WPARAM>(mem),
                       PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    } else if (VIZOGetGlobalData().PrintWindow(h, mem, 2)) {
        viaPrintWindow = TRUE;
    } else {
        ::SendMessageW(h, WM_PRINT, reinterpret_cast<WPARAM>(mem),
                       PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    }

    auto* px = static_cast<BYTE*>(bits);
    RECT client{};
    if (viaPrintWindow && VIZOGetGlobalData().m_bIsWindows8) {
        ::GetClientRect(h, &client);
        POINT o{0, 0};
        ::ClientToScreen(h, &o);
        // The client area is shifted from screen to bitmap coordinates, whose origin is the
        // window's top left corner including the frame.
        OffsetBy(client, o.x - rc.left, o.y - rc.top);
    }
    for (int y = 0; y < cy; ++y) {
        const int top = cy - 1 - y; // bottom-up: row y of memory is line top of the picture
        for (int x = 0; x < cx; ++x) {
            BYTE* p = px + (static_cast<size_t>(y) * cx + x) * 4;
            if (!(viaPrintWindow && VIZOGetGlobalData().m_bIsWindows8)) {
                // GDI drawing generally leaves the alpha byte at 0, which would make the picture
                // transparent wherever alpha is honoured, so every pixel is made opaque.
                p[3] = 255;
                continue;
            }
            const POINT pt{x, top};
            const BOOL black = p[0] == 0 && p[1] == 0 && p[2] == 0;
            // Client pixels and coloured frame pixels keep their colour. A black pixel in the
            // frame turns white if its alpha was already 255 and stays black otherwise; in each
            // case the result is opaque.
            if (CRect(client).PtInRect(pt) || !black) {
                p[3] = 255;
            } else if (p[3] == 255) {
                p[0] = p[1] = p[2] = 255;
            } else {
                p[3] = 255;
            }
        }
    }
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    // By now the bitmap has been selected out of the memory DC, which it must be before anyone
    // else can select it into another one.
    hBitmap = hbm;
    return TRUE;
}

// ---------------------------------------------------------------- frames and docking

IVizoDockManager* CVizoGlobalUtils::GetDockManager(CWnd* pWnd)
{
    // A mini frame chain is short; the bound only guards a corrupt one.
    for (int depth = 0; depth < 64 && IsVisibleWindow(pWnd); ++depth) {
        if (IVizoDockManager* pManager = VizoFrameNeighbour::Get().GetDockManager(pWnd))
            return pManager;
        CVizoDockingServices& docking = VizoDockingNeighbour::Get();
        if (docking.IsMiniFrame(pWnd)) {
            if (IVizoDockManager* pOwn = docking.GetMiniFrameDockManager(pWnd))
                return pOwn;
            HWND next = m_bUseMiniFrameOwner ? docking.GetMiniFrameOwner(pWnd) : ::GetParent(pWnd->GetSafeHwnd());
            pWnd = next ? CWnd::FromHandlePermanent(next) : nullptr;
            continue;
        }
        if (pWnd->IsFrameWnd()) {
            CWnd* pMain = AfxGetMainWnd();
            // Reaching the main frame without finding a manager means that it is not one of the
            // toolkit's frames. The flag records this as a side effect, and this method does not
            // clear it again.
            if (pMain && pMain->GetSafeHwnd() == pWnd->GetSafeHwnd())
                m_bIsNonToolkitFrame = TRUE;
        }
        return nullptr;
    }
    return nullptr;
}

// Makes a frame recompute its docked bars by resizing it for a moment. bForce overrides the global
// layout switch, and bIncludeHidden lets a hidden frame through.
void CVizoGlobalUtils::ForceAdjustLayout(IVizoDockManager* pDockManager, BOOL bForce, BOOL bIncludeHidden,
                                         BOOL bFrameChanged)
{
    CWnd* pSite = pDockManager ? pDockManager->GetDockSite() : nullptr;
    HWND h = pSite ? pSite->GetSafeHwnd() : nullptr;
    if (!h || !::IsWindow(h))
        return;
    if (!VizoDockingNeighbour::Get().IsAdjustLayoutEnabled() && !bForce)
        return;
    if (!::IsWindowVisible(h) && !bIncludeHidden)
        return;
    // Set for the duration of the resizing, so that code running inside the size messages can tell
    // that the frame was maximized; it is reset at the end.
    m_bFrameWasMaximized = (::GetWindowLongPtrW(h, GWL_STYLE) & WS_MAXIMIZE) != 0;
    RECT rc;
    ::GetWindowRect(h, &rc);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    ::SendMessageW(h, WM_SETREDRAW, FALSE, 0);
    // One pixel larger and back makes every bar lay itself out again.
    ::SetWindowPos(h, nullptr, 0, 0, cx + 1, cy + 1, flags);
    ::SetWindowPos(h, nullptr, 0, 0, cx, cy, flags);
    ::SendMessageW(h, WM_SETREDRAW, TRUE, 0);
    // The border is recalculated only after redrawing is switched on again; the closing
    // RedrawWindow then paints everything that was suppressed in between.
    if (bFrameChanged)
        ::SetWindowPos(h, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_FRAMECHANGED);
    ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_bFrameWasMaximized = FALSE;
}

// Only changes the parent and leaves the coordinates alone, so the bar can jump on the screen;
// MoveBarsToParent keeps the position. A null parent makes the desktop the parent.
void CVizoGlobalUtils::SetBarParent(CWnd* pBar, CWnd* pParent)
{
    if (IsVisibleWindow(pBar))
        ::SetParent(pBar->GetSafeHwnd(), pParent ? pParent->GetSafeHwnd() : nullptr);
}

void CVizoGlobalUtils::MoveBarsToParent(const std::vector<CWnd*>& bars, CWnd* pParent, BOOL bOnlyVisible)
{
    HWND hParent = pParent ? pParent->GetSafeHwnd() : nullptr;
    if (!hParent || !::IsWindow(hParent))
        return;
    for (CWnd* pBar : bars) {
        if (!IsVisibleWindow(pBar))
            continue;
        HWND h = pBar->GetSafeHwnd();
        // Reads the bar's own visible bit. IsWindowVisible would also demand visible ancestors and
        // so skip every bar of a frame that is hidden at the moment.
        if (bOnlyVisible && !(::GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE))
            continue;
        if (VizoDockingNeighbour::Get().IsSlider(pBar)) {
            ::SetParent(h, hParent);
            continue;
        }
        // The screen position is taken before the parent changes and converted to the new parent's
        // client coordinates afterwards, so the bar stays in place. It is hidden meanwhile to
        // avoid flicker, and it ends up shown even if it was hidden before.
        RECT rc;
        ::GetWindowRect(h, &rc);
        ::ShowWindow(h, SW_HIDE);
        ::SetParent(h, hParent);
        POINT pt{rc.left, rc.top};
        ::ScreenToClient(hParent, &pt);
        ::SetWindowPos(h, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(h, SW_SHOWNOACTIVATE);
    }
}

namespace {

constexpr DWORD kAlignLeft = 0x1000, kAlignTop = 0x2000, kAlignRight = 0x4000, kAlignBottom = 0x8000;
constexpr DWORD kAlignAny = kAlignLeft | kAlignTop | kAlignRight | kAlignBottom;

// Strips around (outer) or inside (inner) a rectangle, in the test order
// top, left, bottom, right.
BOOL HitStrips(CPoint pt, const CRect& r, int s, BOOL bOuter, int topDepth, int bottomDepth, DWORD dwAllowed,
               DWORD& dwAlignment)
{
    struct {
        DWORD align;
        CRect strip;
    } strips[4];
    if (bOuter) {
        strips[0] = {kAlignTop, CRect(r.left - s, r.top - s, r.right + s, r.top)};
        strips[1] = {kAlignLeft, CRect(r.left - s, r.top - s, r.left, r.bottom + s)};
        strips[2] = {kAlignBottom, CRect(r.left - s, r.bottom, r.right + s, r.bottom + s)};
        strips[3] = {kAlignRight, CRect(r.right, r.top - s, r.right + s, r.bottom + s)};
    } else {
        strips[0] = {kAlignTop, CRect(r.left, r.top, r.right, r.top + topDepth)};
        strips[1] = {kAlignLeft, CRect(r.left, r.top, r.left + s, r.bottom)};
        strips[2] = {kAlignBottom, CRect(r.left, r.bottom - bottomDepth, r.right, r.bottom)};
        strips[3] = {kAlignRight, CRect(r.right - s, r.top, r.right, r.bottom)};
    }
    for (const auto& st : strips)
        if ((dwAllowed & st.align) && st.strip.PtInRect(pt)) {
            dwAlignment = st.align;
            return TRUE;
        }
    return FALSE;
}

} // namespace

BOOL CVizoGlobalUtils::FindDockAlignment(CPoint pt, const CRect& rectBar, int nSensitivity,
                                         IVizoDockManager* pDockManager, BOOL bOuter, DWORD& dwAlignment,
                                         DWORD dwAllowed)
{
    // While smart docking runs, the highlighted marker alone decides, and the point, the rectangle
    // and dwAllowed are ignored. Markers 0 to 3 and 4 to 7 stand for the same four sides, and an
    // index outside 0 to 7 means no side.
    if (pDockManager && pDockManager->IsSmartDockingStarted()) {
        static const DWORD kMarkers[8] = {kAlignLeft, kAlignRight, kAlignTop, kAlignBottom,
                                          kAlignLeft, kAlignRight, kAlignTop, kAlignBottom};
        const int marker = pDockManager->GetHighlightedSmartMarker();
        if (marker < 0 || marker > 7)
            return FALSE;
        dwAlignment = kMarkers[marker];
        return TRUE;
    }
    return HitStrips(pt, rectBar, nSensitivity, bOuter, nSensitivity, nSensitivity, dwAllowed, dwAlignment);
}

BOOL CVizoGlobalUtils::FindDockAlignment(CPoint pt, CWnd* pBar, int nSensitivity, IVizoDockManager* pDockManager,
                                         BOOL bOuter, DWORD& dwAlignment, DWORD dwAllowed)
{
    if (!IsVisibleWindow(pBar))
        return FALSE;
    // The markers make the bar's rectangle irrelevant, so an empty one is handed to the other
    // overload.
    if (pDockManager && pDockManager->IsSmartDockingStarted())
        return FindDockAlignment(pt, CRect(), nSensitivity, pDockManager, bOuter, dwAlignment, dwAllowed);
    CRect r;
    ::GetWindowRect(pBar->GetSafeHwnd(), &r);
    CVizoDockingServices& docking = VizoDockingNeighbour::Get();
    // The inner top and bottom strips are deepened by the caption and the tab area: with a caption
    // of 20 and a sensitivity of 15, the top strip reaches 35 pixels down. Without this, the
    // caption would use up the strip.
    const int top = docking.GetCaptionHeight(pBar) + nSensitivity;
    const int bottom = docking.GetTabAreaRect(pBar).Height() + nSensitivity;
    return HitStrips(pt, r, nSensitivity, bOuter, top, bottom, dwAllowed, dwAlignment);
}

// Looks for the bar under the point in two steps, first by caption or tab area, then by the bar's
// edges. The return value is TRUE on every path, so callers must look at pTarget to learn whether
// something was found.
BOOL CVizoGlobalUtils::FindDockTarget(IVizoBarContainerManager* pContainer, CPoint pt, CWnd*& pTarget,
                                      DWORD& dwAlignment, BOOL& bCaptionHit, BOOL& bTabAreaHit)
{
    pTarget = nullptr;
    dwAlignment = 0;
    bCaptionHit = bTabAreaHit = FALSE;
    if (!pContainer)
        return TRUE;
    if (CWnd* pBar = pContainer->BarFromCaptionOrTabArea(pt, bCaptionHit, bTabAreaHit)) {
        if (bCaptionHit || bTabAreaHit) {
            pTarget = pBar;
            return TRUE;
        }
    }
    const int s = VizoDockingNeighbour::Get().GetDockSensitivity();
    if (CWnd* pBar = pContainer->BarFromPoint(pt, s, TRUE, bCaptionHit, bTabAreaHit)) {
        // A bar that is hit away from its edges gives no target, because no side could be derived.
        // The null manager makes the test purely geometric, unaffected by smart docking markers.
        if (bCaptionHit || bTabAreaHit ||
            FindDockAlignment(pt, pBar, s, nullptr, FALSE, dwAlignment, kAlignAny))
            pTarget = pBar;
        return TRUE;
    }
    // The found bar is not used here; the call only lets the container update the two hit flags.
    pContainer->BarFromPoint(pt, s, FALSE, bCaptionHit, bTabAreaHit);
    return TRUE;
}

// Decides where a dragged bar would dock and returns the rectangle for it. All outputs are reset
// first, and pTarget is set only on success. Holding Ctrl suppresses docking.
BOOL CVizoGlobalUtils::CalcDockRect(IVizoBarContainerManager* pContainer, CWnd* pDragged, CPoint pt,
                                    CRect& rectDock, BOOL& bDockAsTab, CWnd*& pTarget)
{
    rectDock.SetRectEmpty();
    bDockAsTab = FALSE;
    pTarget = nullptr;
    if (!pContainer || !IsVisibleWindow(pDragged) || (::GetKeyState(VK_CONTROL) & 0x8000))
        return FALSE;
    DWORD dwAlignment = 0;
    BOOL caption = FALSE, tab = FALSE;
    CWnd* pFound = nullptr;
    FindDockTarget(pContainer, pt, pFound, dwAlignment, caption, tab);
    if (!pFound)
        return FALSE;

    CVizoDockingServices& docking = VizoDockingNeighbour::Get();
    CWnd* pDraggedWnd = pDragged;
    // A dragged mini frame stands for the bar inside it: the bar supplies the docking rules, while
    // the frame that is actually being moved supplies the rectangle further down.
    CWnd* pBar = docking.IsMiniFrame(pDragged) ? docking.GetMiniFrameBar(pDragged) : pDragged;
    if (!pBar)
        return FALSE;
    const DWORD enabledDragged = docking.GetEnabledAlignment(pBar);
    const DWORD enabledTarget = docking.GetEnabledAlignment(pFound);
    const BOOL targetFloats = docking.IsBarFloating(pFound);
    // A floating target must allow exactly the same sides as the dragged bar. For a docked target
    // it is enough that the dragged bar may dock on the side where the target currently is.
    if (targetFloats ? enabledDragged != enabledTarget : !(enabledDragged & docking.GetCurrentAlignment(pFound)))
        return FALSE;

    // A hit on the caption or tabs means joining as a tab, which needs a docking pane as the
    // target and equal sides on both. The preview is then the target's whole window, and no side
    // is needed.
    if (caption || tab) {
        const BOOL draggedPaneLike = docking.IsBarFloating(pBar) || docking.IsDockingPane(pBar);
        if (!docking.IsDockingPane(pFound) || !draggedPaneLike || enabledDragged != enabledTarget)
            return FALSE;
        bDockAsTab = TRUE;
        pTarget = pFound;
        ::GetWindowRect(pFound->GetSafeHwnd(), &rectDock);
        return TRUE;
    }

    // Docking beside a floating bar needs a mini frame that can hold several bars, hence the extra
    // test on the dragged one.
    if (targetFloats && !IsBarInMultiMiniFrame(pBar))
        return FALSE;
    if (!docking.CanAcceptBar(pFound, pBar) || pFound == pBar || pFound == pDraggedWnd)
        return FALSE;
    // The side that was hit must be enabled for the dragged bar, unless the global switch permits
    // any side.
    if (!docking.IsAnyAlignmentAllowed() && !(enabledDragged & dwAlignment))
        return FALSE;
    CRect rectDragged, rectTarget;
    ::GetWindowRect(pDraggedWnd->GetSafeHwnd(), &rectDragged);
    ::GetWindowRect(pFound->GetSafeHwnd(), &rectTarget);
    if (!pContainer->CalcDockRect(rectDragged, rectTarget, dwAlignment, rectDock))
        return FALSE;
    pTarget = pFound;
    return TRUE;
}

BOOL CVizoGlobalUtils::IsBarFloatingOrDockingPane(CWnd* pWnd)
{
    CVizoDockingServices& docking = VizoDockingNeighbour::Get();
    if (!pWnd)
        return FALSE;
    if (docking.IsMiniFrame(pWnd))
        return docking.MiniFrameFloatsDockingPane(pWnd);
    return docking.IsDockingPane(pWnd);
}

BOOL CVizoGlobalUtils::IsBarInMultiMiniFrame(CWnd* pWnd)
{
    CVizoDockingServices& docking = VizoDockingNeighbour::Get();
    if (!pWnd)
        return FALSE;
    CWnd* pBar = docking.IsMiniFrame(pWnd) ? docking.GetMiniFrameBar(pWnd) : pWnd;
    if (!pBar)
        return FALSE;
    // The style bit is sufficient by itself; only without it is the mini frame around the bar
    // examined, so a bar that is not floating can qualify as well.
    if (docking.GetBarStyle(pBar) & 0x40)
        return TRUE;
    CWnd* pMini = docking.GetParentMiniFrame(pBar);
    return pMini && docking.IsMultiMiniFrame(pMini);
}

BOOL CVizoGlobalUtils::IsInPopupMenu(CWnd* pWnd)
{
    HWND menu = g_pOpenPopupMenu ? g_pOpenPopupMenu->GetSafeHwnd() : nullptr;
    HWND h = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    // IsChild accepts descendants at any depth but not the menu window itself, so passing the open
    // menu gives FALSE.
    return menu && h && ::IsWindow(menu) && ::IsChild(menu, h);
}

// ---------------------------------------------------------------- text and values

BOOL CVizoGlobalUtils::SetAutoComplete(CWnd* pEdit, BOOL bDirectoriesOnly, LPCWSTR /*lpszFolder*/)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    if (!IsVisibleWindow(pEdit) || data.m_bIsWindowsNT4 || data.m_bIsWindows9x)
        return FALSE;
    // The shell's auto-complete object is not registered on this system;
    // the plain shell function is the fallback when it exists.
    HMODULE shlwapi = ::LoadLibraryW(L"shlwapi.dll");
    if (!shlwapi)
        return FALSE;
    using PFN = HRESULT (*)(HWND, DWORD);
    auto pfn = reinterpret_cast<PFN>(::GetProcAddress(shlwapi, "SHAutoComplete"));
    // The function is looked up at run time, and a missing export gives FALSE instead of
    // preventing the program from loading.
    const BOOL done = pfn && SUCCEEDED(pfn(pEdit->GetSafeHwnd(), bDirectoriesOnly ? 0x10000028u : 0x10000018u));
    ::FreeLibrary(shlwapi);
    return done;
}

void CVizoGlobalUtils::RichEditUndo(CWnd* pRichEdit)
{
    if (IsVisibleWindow(pRichEdit))
        ::SendMessageW(pRichEdit->GetSafeHwnd(), EM_UNDO, 0, 0);
}

namespace {

// Converts text by way of a variant. Null or empty text is read as "0", so an empty field gives
// zero and not an error. The callers ask for currency and decimal, which own no memory, so they
// need not clear out; a type that allocates would require it.
BOOL ChangeFromText(LPCWSTR lpszText, VARTYPE vt, VARIANT& out)
{
    VARIANT in;
    ::VariantInit(&in);
    in.vt = VT_BSTR;
    in.bstrVal = ::SysAllocString(lpszText && *lpszText ? lpszText : L"0");
    ::VariantInit(&out);
    const HRESULT hr = ::VariantChangeType(&out, &in, 0, vt);
    ::VariantClear(&in);
    return SUCCEEDED(hr);
}

// Leaves text unchanged on failure. The string is copied before the variant is cleared, because
// clearing frees it; a null string stands for an empty one.
BOOL ChangeToText(VARIANT& in, CStringW& text)
{
    VARIANT out;
    ::VariantInit(&out);
    const HRESULT hr = ::VariantChangeType(&out, &in, 0, VT_BSTR);
    if (FAILED(hr))
        return FALSE;
    text = out.bstrVal ? out.bstrVal : L"";
    ::VariantClear(&out);
    return TRUE;
}

} // namespace

BOOL CVizoGlobalUtils::StringToCurrency(LPCWSTR lpszText, CY& value)
{
    VARIANT v;
    if (!ChangeFromText(lpszText, VT_CY, v))
        return FALSE;
    value = v.cyVal;
    return TRUE;
}

BOOL CVizoGlobalUtils::StringToDecimal(LPCWSTR lpszText, DECIMAL& value)
{
    VARIANT v;
    if (!ChangeFromText(lpszText, VT_DECIMAL, v))
        return FALSE;
    value = v.decVal;
    // In a variant this field shares its storage with the type and holds VT_DECIMAL after the
    // conversion, so it is reset to leave a plain DECIMAL.
    value.wReserved = 0;
    return TRUE;
}

BOOL CVizoGlobalUtils::CurrencyToString(const CY& value, CStringW& text)
{
    VARIANT v;
    ::VariantInit(&v);
    // A currency value is a 64-bit integer counted in ten-thousandths, so 12345 stands for 1.2345;
    // the type tag makes the conversion read it that way.
    v.vt = VT_CY;
    v.cyVal = value;
    return ChangeToText(v, text);
}

BOOL CVizoGlobalUtils::DecimalToString(const DECIMAL& value, CStringW& text)
{
    // The DECIMAL itself serves as the variant: its reserved first field
    // carries the type.
    VARIANT v;
    ::VariantInit(&v);
    v.decVal = value;
    // The type has to be set after the value, since assigning decVal overwrites the whole variant,
    // including the type field.
    v.vt = VT_DECIMAL;
    return ChangeToText(v, text);
}
