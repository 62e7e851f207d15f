/*
 * Keeps windows, monitors, task bar, focus and clipboard as plain data and answers the window
 * system's questions from it. Each surface lives in m_surfaces, while m_stack holds the same ids
 * from bottom to top; creating and destroying keep the two in step. Present fills a surface's
 * image, and ComposeScreen later paints those images in stack order. Methods that play the outside
 * world (another program, the window manager, a display setting) change the state first and then
 * call the sink, so a handler that asks back sees the new values.
 */
#include "HeadlessBackend.h"

#include <algorithm>

// The sink is kept as a bare pointer and may be null: callbacks test it first, so changes made
// before Start are simply not reported.
bool CHeadlessBackend::Start(CWindowBackendSink* pSink)
{
    m_pSink = pSink;
    return true;
}

// The pointer stays valid while other surfaces come and go, as std::map does not move its nodes;
// it dies when this surface is erased.
CHeadlessBackend::SURFACE* CHeadlessBackend::Find(BACKEND_SURFACE surface)
{
    auto it = m_surfaces.find(surface);
    return it == m_surfaces.end() ? nullptr : &it->second;
}

const CHeadlessBackend::SURFACE* CHeadlessBackend::FindSurface(BACKEND_SURFACE surface) const
{
    auto it = m_surfaces.find(surface);
    return it == m_surfaces.end() ? nullptr : &it->second;
}

BACKEND_SURFACE CHeadlessBackend::CreateSurface(const BACKEND_SURFACE_DESC& desc)
{
    // Ids count up from 1 and are not reused, which leaves 0 free to mean "no surface" in m_focus,
    // m_grab and RestackSurface.
    BACKEND_SURFACE id = m_next++;
    SURFACE& s = m_surfaces[id];
    s.desc = desc;
    s.rcScreen = desc.rcScreen;
    s.image.Resize(desc.rcScreen.right - desc.rcScreen.left, desc.rcScreen.bottom - desc.rcScreen.top);
    // A new surface goes on top of the stack but stays out of ComposeScreen until ShowSurface
    // makes it visible.
    m_stack.push_back(id);
    return id;
}

void CHeadlessBackend::DestroySurface(BACKEND_SURFACE surface)
{
    m_surfaces.erase(surface);
    // Must go along with the map entry: ComposeScreen looks up each stacked id with at(), which
    // throws for a missing one.
    m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), surface), m_stack.end());
    if (m_grab == surface)
        m_grab = 0;
    if (m_focus == surface)
        m_focus = 0;
    // erase returns how many entries went, so the sink hears of a settings change only if the
    // surface held a dock strip and the work area may have grown.
    if (m_dockStrips.erase(surface) && m_pSink)
        m_pSink->OnSettingsChanged();
}

void CHeadlessBackend::SetSurfaceFullScreen(BACKEND_SURFACE surface, bool bFullScreen)
{
    if (SURFACE* s = Find(surface))
        s->bFullScreen = bFullScreen;
}

void CHeadlessBackend::SetSurfaceAttention(BACKEND_SURFACE surface, bool bDemands)
{
    if (SURFACE* s = Find(surface))
        s->bDemandsAttention = bDemands;
}

void CHeadlessBackend::ShowSurface(BACKEND_SURFACE surface, bool bShow)
{
    if (SURFACE* s = Find(surface))
        s->bVisible = bShow;
}

void CHeadlessBackend::SetSurfaceRect(BACKEND_SURFACE surface, const RECT& rcScreen)
{
    if (SURFACE* s = Find(surface)) {
        s->rcScreen = rcScreen;
        s->image.Resize(rcScreen.right - rcScreen.left, rcScreen.bottom - rcScreen.top);
    }
}

// Puts the surface directly below "above", or on top when that is 0 or not stacked. With the stack
// 1, 2, 3, restacking 1 under 3 first leaves 2, 3 and then gives 2, 1, 3.
void CHeadlessBackend::RestackSurface(BACKEND_SURFACE surface, BACKEND_SURFACE above)
{
    if (!Find(surface))
        return;
    m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), surface), m_stack.end());
    // Searched only after the removal, which would invalidate an earlier iterator. A surface named
    // as its own "above" is no longer found here and goes on top.
    auto it = std::find(m_stack.begin(), m_stack.end(), above);
    m_stack.insert(above && it != m_stack.end() ? it : m_stack.end(), surface);
}

void CHeadlessBackend::SetSurfaceIcons(BACKEND_SURFACE surface, const std::vector<BACKEND_ICON_IMAGE>& images)
{
    auto it = m_surfaces.find(surface);
    if (it == m_surfaces.end())
        return;
    it->second.icons = images;
    // Counts calls, not changes: setting the same images again still adds one.
    ++it->second.nIconSets;
}

void CHeadlessBackend::SetSurfaceTitle(BACKEND_SURFACE surface, const std::wstring& strTitle)
{
    if (SURFACE* s = Find(surface))
        s->desc.strTitle = strTitle;
}

void CHeadlessBackend::SetSurfaceShape(BACKEND_SURFACE surface, const std::vector<RECT>& rects)
{
    if (SURFACE* s = Find(surface))
        s->shape = rects;
}

void CHeadlessBackend::SetSurfaceOpacity(BACKEND_SURFACE surface, BYTE alpha, bool bPerPixel)
{
    if (SURFACE* s = Find(surface)) {
        s->alpha = alpha;
        s->bPerPixelAlpha = bPerPixel;
    }
}

// Focus asked for by the window system itself: the sink is not called and the stacking stays as it
// is. ManagerActivates is the path that raises and reports.
void CHeadlessBackend::FocusSurface(BACKEND_SURFACE surface)
{
    if (SURFACE* s = Find(surface)) {
        m_focus = surface;
        s->bDemandsAttention = false; // as a window manager does on activation
    }
}

void CHeadlessBackend::SetSurfaceState(BACKEND_SURFACE surface, BackendSurfaceState state)
{
    if (SURFACE* s = Find(surface))
        s->state = state;
}

void CHeadlessBackend::Present(BACKEND_SURFACE surface, const CBackBuffer& buffer, const RECT& rcDirty)
{
    SURFACE* s = Find(surface);
    if (!s)
        return;
    // The image takes the buffer's size, which need not match rcScreen; ComposeScreen goes by the
    // image's size.
    s->image.Resize(buffer.Width(), buffer.Height());
    const int l = std::max<int>(rcDirty.left, 0), r = std::min(rcDirty.right, buffer.Width());
    const int t = std::max<int>(rcDirty.top, 0), b = std::min(rcDirty.bottom, buffer.Height());
    // max(l, r) makes the range empty when clipping leaves nothing: with l = 50 and r = 20 it
    // copies from 50 to 50.
    for (int y = t; y < b; ++y)
        std::copy(buffer.Row(y) + l, buffer.Row(y) + std::max(l, r), s->image.Row(y) + l);
    // Empty presents count here too, but add no pixels below. A dirty rectangle of -10, 0, 50, 20
    // on a 100 x 100 buffer adds 50 * 20 = 1000.
    ++s->nPresents;
    if (r > l && b > t)
        s->nPixelsPresented += static_cast<long long>(r - l) * (b - t);
}

void CHeadlessBackend::SetMonitors(const std::vector<BACKEND_MONITOR>& monitors)
{
    m_monitors = monitors;
    if (m_pSink)
        m_pSink->OnSettingsChanged();
}

void CHeadlessBackend::FocusOtherProgram()
{
    const BACKEND_SURFACE old = m_focus;
    m_focus = 0;
    if (m_pSink && old)
        m_pSink->OnFocusChanged(old, false);
}

void CHeadlessBackend::ManagerActivates(BACKEND_SURFACE surface)
{
    if (!Find(surface))
        return;
    // Raises even a surface that already has the focus; only the focus reports are skipped then.
    RestackSurface(surface, 0);
    const BACKEND_SURFACE old = m_focus;
    if (old == surface)
        return;
    // Set before both callbacks, so GetFocusSurface names the new surface even while the old one's
    // loss is being reported. The loss comes before the gain.
    m_focus = surface;
    if (m_pSink && old)
        m_pSink->OnFocusChanged(old, false);
    if (m_pSink)
        m_pSink->OnFocusChanged(surface, true);
}

void CHeadlessBackend::ManagerCloses(BACKEND_SURFACE surface)
{
    // Only a request: the surface stays until someone calls DestroySurface.
    if (m_pSink && Find(surface))
        m_pSink->OnCloseRequest(surface);
}

void CHeadlessBackend::GrabInputElsewhere()
{
    // m_focus is left alone, and is passed as 0 when no surface has the focus.
    if (m_pSink)
        m_pSink->OnInputGrabbed(m_focus);
}

void CHeadlessBackend::SetDpi(UINT dpi)
{
    m_dpi = dpi;
    if (m_pSink)
        m_pSink->OnSettingsChanged();
}

namespace {

// The fixed monitor's task bar strip on an edge (ABE_* order).
RECT HeadlessTaskbarStrip(UINT uEdge)
{
    constexpr int w = CHeadlessBackend::kScreenWidth, h = CHeadlessBackend::kScreenHeight,
                  t = CHeadlessBackend::kTaskBarHeight;
    // With the 40-pixel bar, edge 2 gives 1880, 0, 1920, 1080 and the bottom edge gives 0, 1040,
    // 1920, 1080.
    switch (uEdge) {
    case 0: return RECT{0, 0, t, h};
    case 1: return RECT{0, 0, w, t};
    case 2: return RECT{w - t, 0, w, h};
    default: return RECT{0, h - t, w, h};
    }
}

} // namespace

std::vector<BACKEND_MONITOR> CHeadlessBackend::GetMonitors()
{
    if (!m_monitors.empty()) {
        // Works on a copy, so dock strips are taken off afresh at each call and m_monitors keeps
        // the layout as it was set.
        std::vector<BACKEND_MONITOR> monitors = m_monitors;
        for (BACKEND_MONITOR& p : monitors)
            if (p.bPrimary && !m_dockStrips.empty())
                ShrinkByDockStrips(p.rcWork);
        return monitors;
    }
    BACKEND_MONITOR m;
    m.rcMonitor = RECT{0, 0, kScreenWidth, kScreenHeight};
    m.rcWork = m.rcMonitor;
    // A bar that hides itself leaves the whole monitor to the windows.
    if (!m_bTaskbarAutoHide) {
        const RECT bar = HeadlessTaskbarStrip(m_uTaskbarEdge);
        switch (m_uTaskbarEdge) {
        case 0: m.rcWork.left = bar.right; break;
        case 1: m.rcWork.top = bar.bottom; break;
        case 2: m.rcWork.right = bar.left; break;
        default: m.rcWork.bottom = bar.top; break;
        }
    }
    // Comes after the task bar, as strips only tighten the area that is left.
    ShrinkByDockStrips(m.rcWork);
    m.bPrimary = true;
    m.strName = L"HEADLESS1";
    return {m};
}

// Strips on one edge overlap instead of adding up: two top strips ending at 30 and 50 leave the
// work area starting at 50. Taking the larger or smaller bound also makes the map's order
// irrelevant.
void CHeadlessBackend::ShrinkByDockStrips(RECT& rcWork) const
{
    for (const auto& [surface, strip] : m_dockStrips) {
        const RECT& r = strip.second;
        switch (strip.first) {
        case 0: rcWork.left = std::max(rcWork.left, r.right); break;
        case 1: rcWork.top = std::max(rcWork.top, r.bottom); break;
        case 2: rcWork.right = std::min(rcWork.right, r.left); break;
        case 3: rcWork.bottom = std::min(rcWork.bottom, r.top); break;
        default: break;
        }
    }
    // A strip never takes the whole monitor.
    rcWork.right = std::max(rcWork.right, rcWork.left + 1);
    rcWork.bottom = std::max(rcWork.bottom, rcWork.top + 1);
}

void CHeadlessBackend::SetSurfaceDockStrip(BACKEND_SURFACE surface, int nEdge, const RECT& rcStrip)
{
    // An edge outside 0 to 3 withdraws the strip; otherwise a new strip replaces the surface's
    // earlier one.
    if (nEdge < 0 || nEdge > 3)
        m_dockStrips.erase(surface);
    else
        m_dockStrips[surface] = {nEdge, rcStrip};
    if (m_pSink)
        m_pSink->OnSettingsChanged();
}

bool CHeadlessBackend::GetTaskbar(BACKEND_TASKBAR& bar)
{
    // The edge and auto-hide settings describe the fixed monitor only, so a replaced layout is
    // left to the base class.
    if (!m_monitors.empty())
        return CWindowBackend::GetTaskbar(bar);
    bar.rc = HeadlessTaskbarStrip(m_uTaskbarEdge);
    bar.uEdge = m_uTaskbarEdge;
    bar.bAutoHide = m_bTaskbarAutoHide;
    return true;
}

bool CHeadlessBackend::SetTaskbar(UINT uEdge, bool bAutoHide)
{
    // Refused before anything is stored, so m_uTaskbarEdge stays within 0 to 3 and the default
    // branches that use it mean the bottom edge.
    if (uEdge > 3)
        return false;
    m_uTaskbarEdge = uEdge;
    m_bTaskbarAutoHide = bAutoHide;
    if (m_pSink)
        m_pSink->OnSettingsChanged();
    return true;
}

bool CHeadlessBackend::SetClipboardText(std::wstring strText)
{
    std::lock_guard<std::mutex> g(m_clipLock);
    m_strClipboard = std::move(strText);
    // Kept apart from the string so that an empty text on the clipboard differs from no text at
    // all. m_clipFormats is untouched: text and formats can be offered together.
    m_bClipboardHasText = true;
    return true;
}

void CHeadlessBackend::EmptyClipboardOffer()
{
    std::lock_guard<std::mutex> g(m_clipLock);
    m_strClipboard.clear();
    m_bClipboardHasText = false;
    m_clipFormats.clear();
}

bool CHeadlessBackend::SetClipboardFormats(std::vector<std::pair<std::string, std::string>> formats)
{
    std::lock_guard<std::mutex> g(m_clipLock);
    m_clipFormats = std::move(formats);
    return true;
}

bool CHeadlessBackend::HasClipboardFormat(const std::string& target)
{
    std::string bytes;
    // Takes no lock itself: GetClipboardFormat does, and locking a std::mutex twice on one thread
    // is not allowed.
    return GetClipboardFormat(target, bytes);
}

bool CHeadlessBackend::GetClipboardFormat(const std::string& target, std::string& bytes)
{
    std::lock_guard<std::mutex> g(m_clipLock);
    // The first entry wins if a name occurs twice; bytes is left unchanged when none matches.
    for (const auto& [name, data] : m_clipFormats)
        if (name == target) {
            bytes = data;
            return true;
        }
    return false;
}

std::vector<std::pair<std::string, std::string>> CHeadlessBackend::GetOfferedClipboardFormats()
{
    std::lock_guard<std::mutex> g(m_clipLock);
    return m_clipFormats;
}

void CHeadlessBackend::TakeClipboardFormatsFromOtherProgram(const std::vector<std::pair<std::string, std::string>>& formats)
{
    {
        std::lock_guard<std::mutex> g(m_clipLock);
        m_strClipboard.clear();
        m_bClipboardHasText = false;
        m_clipFormats = formats;
    }
    // Called after the block above has released m_clipLock, so the handler can use the clipboard
    // methods without locking up.
    if (m_pSink)
        m_pSink->OnClipboardLost();
}

void CHeadlessBackend::TakeClipboardFromOtherProgram(const std::wstring& strText, bool bHasText)
{
    {
        std::lock_guard<std::mutex> g(m_clipLock);
        m_strClipboard = strText;
        m_bClipboardHasText = bHasText;
        m_clipFormats.clear();
    }
    if (m_pSink)
        m_pSink->OnClipboardLost();
}

bool CHeadlessBackend::GetClipboardText(std::wstring& strText)
{
    std::lock_guard<std::mutex> g(m_clipLock);
    // Overwritten even when the result is false.
    strText = m_strClipboard;
    return m_bClipboardHasText;
}

namespace {

// Adding 127 before dividing by 255 rounds to nearest. Constant alpha 128 with source 255 over 64
// gives 128 + 32 = 160. A premultiplied source already carries its own alpha, so its colour is
// scaled by the window's alpha alone, while the destination is weighted by both alphas combined.
std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, unsigned alpha, bool perPixel)
{
    // Source over, with premultiplied source when per-pixel.
    unsigned sa = perPixel ? ((src >> 24) * alpha + 127) / 255 : alpha;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        unsigned s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        unsigned sc = perPixel ? (s * alpha + 127) / 255 : (s * sa + 127) / 255;
        unsigned v = sc + (d * (255 - sa) + 127) / 255;
        // The clamp keeps a sum above 255 from spilling into the next channel: a per-pixel source
        // of 0x00FFFFFF over white adds up to 510.
        out |= std::min(v, 255u) << shift;
    }
    return out;
}

// Coordinates are the window's own. An empty list means uncut, and right and bottom are exclusive:
// 0, 0, 10, 10 holds (9, 9) but not (10, 10).
bool InShape(const std::vector<RECT>& shape, int x, int y)
{
    if (shape.empty())
        return true;
    for (const RECT& r : shape)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

} // namespace

void CHeadlessBackend::ComposeScreen(CBackBuffer& screen) const
{
    screen.Resize(kScreenWidth, kScreenHeight);
    screen.Fill(RECT{0, 0, kScreenWidth, kScreenHeight}, 0xFF204060u);
    // Painting from the bottom up lets each later surface cover or blend with what is already
    // there.
    for (BACKEND_SURFACE id : m_stack) {
        const SURFACE& s = m_surfaces.at(id);
        if (!s.bVisible || s.state == BackendSurfaceState::Minimized)
            continue;
        for (int y = 0; y < s.image.Height(); ++y) {
            // Rows and columns off the screen are skipped: with a top of -5, image row 5 is the
            // first one shown, on screen row 0.
            const int sy = s.rcScreen.top + y;
            if (sy < 0 || sy >= kScreenHeight)
                continue;
            for (int x = 0; x < s.image.Width(); ++x) {
                const int sx = s.rcScreen.left + x;
                if (sx < 0 || sx >= kScreenWidth || !InShape(s.shape, x, y))
                    continue;
                std::uint32_t& d = screen.Row(sy)[sx];
                const std::uint32_t p = s.image.Row(y)[x];
                // A fully opaque surface replaces the pixel; its top byte is forced to 0xFF
                // because it carries no alpha in this mode.
                d = (s.alpha == 255 && !s.bPerPixelAlpha) ? (p | 0xFF000000u) : Blend(d, p, s.alpha, s.bPerPixelAlpha);
            }
        }
    }
}

bool CHeadlessBackend::BeginNativeMoveResize(BACKEND_SURFACE surface, int hitTest, POINT)
{
    const SURFACE* s = Find(surface);
    if (!s || m_nManagerDragPolls <= 0 || s->desc.kind == BackendSurfaceKind::Popup)
        return false;
    m_managerDrag = surface;
    m_nManagerDragHit = hitTest;
    // Each drag starts with the full count, whatever an earlier one left over.
    m_nManagerDragLeft = m_nManagerDragPolls;
    return true;
}

// Asking uses the drag up: after SetManagerDrags(2) a drag answers true, true, then false.
// Questions about another surface cost nothing, and m_managerDrag stays set afterwards for the
// getters.
bool CHeadlessBackend::IsNativeMoveResizeActive(BACKEND_SURFACE surface)
{
    if (surface != m_managerDrag || m_nManagerDragLeft <= 0 || !Find(surface))
        return false;
    --m_nManagerDragLeft;
    return true;
}
