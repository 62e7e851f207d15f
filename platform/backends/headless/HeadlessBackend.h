// The headless back end: no display. Surfaces are records in memory; what a
// window presents is copied into the surface's own image, so a capture of
// the "screen" shows exactly what was presented, in stacking order. One
// fixed monitor (1920 x 1080, a 40-pixel task bar at the bottom unless a
// test moves it), 96 DPI and
// an in-process clipboard make every test run see the same system.
#pragma once

#include "BackBuffer.h"
#include "WindowBackend.h"

#include <map>
#include <mutex>

class CHeadlessBackend : public CWindowBackend {
public:
    static constexpr int kScreenWidth = 1920;
    static constexpr int kScreenHeight = 1080;
    static constexpr int kTaskBarHeight = 40;

    struct SURFACE {
        BACKEND_SURFACE_DESC desc;
        RECT rcScreen{};
        bool bVisible = false;
        BYTE alpha = 255;
        bool bPerPixelAlpha = false;
        std::vector<RECT> shape;
        CBackBuffer image;
        int nPresents = 0;
        long long nPixelsPresented = 0; // what the presents sent, summed
        BackendSurfaceState state = BackendSurfaceState::Normal;
        bool bFullScreen = false;
        bool bDemandsAttention = false; // FlashWindow, until focused
        std::vector<BACKEND_ICON_IMAGE> icons; // as SetSurfaceIcons last gave them
        int nIconSets = 0;
    };

    const char* GetName() const override { return "headless"; }
    bool Start(CWindowBackendSink* pSink) override;
    void DispatchEvents() override {}

    BACKEND_SURFACE CreateSurface(const BACKEND_SURFACE_DESC& desc) override;
    void DestroySurface(BACKEND_SURFACE surface) override;
    void ShowSurface(BACKEND_SURFACE surface, bool bShow) override;
    void SetSurfaceRect(BACKEND_SURFACE surface, const RECT& rcScreen) override;
    void RestackSurface(BACKEND_SURFACE surface, BACKEND_SURFACE above) override;
    void SetSurfaceTitle(BACKEND_SURFACE surface, const std::wstring& strTitle) override;
    void SetSurfaceIcons(BACKEND_SURFACE surface, const std::vector<BACKEND_ICON_IMAGE>& images) override;
    void SetSurfaceShape(BACKEND_SURFACE surface, const std::vector<RECT>& rects) override;
    void SetSurfaceOpacity(BACKEND_SURFACE surface, BYTE alpha, bool bPerPixel) override;
    void FocusSurface(BACKEND_SURFACE surface) override;
    void SetSurfaceState(BACKEND_SURFACE surface, BackendSurfaceState state) override;
    void SetSurfaceFullScreen(BACKEND_SURFACE surface, bool bFullScreen) override;
    void SetSurfaceAttention(BACKEND_SURFACE surface, bool bDemands) override;
    void Present(BACKEND_SURFACE surface, const CBackBuffer& buffer, const RECT& rcDirty) override;
    bool BeginNativeMoveResize(BACKEND_SURFACE surface, int hitTest, POINT ptScreen) override;
    bool IsNativeMoveResizeActive(BACKEND_SURFACE surface) override;

    POINT GetCursorPos() override { return m_ptCursor; }
    void SetCursorPos(POINT ptScreen) override { m_ptCursor = ptScreen; }
    void SetCursorShape(UINT idcStandard) override
    {
        m_idcCursor = idcStandard;
        m_uiResourceCursor = 0;
    }
    // No pointer to draw: the resource's id is kept for the tests.
    void SetCursorImage(UINT uiResourceId, const BACKEND_CURSOR_IMAGE& image) override
    {
        m_idcCursor = 0;
        m_uiResourceCursor = uiResourceId;
        m_ptCursorHotSpot = image.ptHotSpot;
    }
    void SetPointerGrab(BACKEND_SURFACE surface) override { m_grab = surface; }

    std::vector<BACKEND_MONITOR> GetMonitors() override;
    bool GetTaskbar(BACKEND_TASKBAR& bar) override;
    UINT GetDpi() override { return m_dpi; }
    void Beep() override { ++m_nBeeps; }
    bool SetClipboardText(std::wstring strText) override;
    bool GetClipboardText(std::wstring& strText) override;
    void EmptyClipboardOffer() override;
    bool SetClipboardFormats(std::vector<std::pair<std::string, std::string>> formats) override;
    bool HasClipboardFormat(const std::string& target) override;
    bool GetClipboardFormat(const std::string& target, std::string& bytes) override;

    // For tests
    const SURFACE* FindSurface(BACKEND_SURFACE surface) const;
    // Surfaces bottom to top.
    std::vector<BACKEND_SURFACE> StackingOrder() const { return m_stack; }
    // What the screen shows: a background of 0xFF204060 under every visible
    // surface, bottom to top, honouring shapes and opacity.
    void ComposeScreen(CBackBuffer& screen) const;
    UINT GetCursorShape() const { return m_idcCursor; }
    // The resource cursor shown last (0 while a standard one shows).
    UINT GetResourceCursor() const { return m_uiResourceCursor; }
    POINT GetResourceCursorHotSpot() const { return m_ptCursorHotSpot; }
    BACKEND_SURFACE GetPointerGrab() const { return m_grab; }
    BACKEND_SURFACE GetFocusSurface() const { return m_focus; }
    int GetBeepCount() const { return m_nBeeps; }
    // Another program copies: the display's clipboard holds its text (or
    // nothing when bHasText is false) and the window system loses ours.
    void TakeClipboardFromOtherProgram(const std::wstring& strText, bool bHasText = true);
    // The same with further formats by target name.
    void TakeClipboardFormatsFromOtherProgram(const std::vector<std::pair<std::string, std::string>>& formats);
    // The formats the window system offers to other programs.
    std::vector<std::pair<std::string, std::string>> GetOfferedClipboardFormats();
    // Another program takes the display's focus from the focused surface,
    // as a click into it would.
    void FocusOtherProgram();
    // The window manager raises a surface and gives it the focus (a task
    // switcher, a click into it), or asks it to close (Alt+F4, its close
    // button).
    void ManagerActivates(BACKEND_SURFACE surface);
    void ManagerCloses(BACKEND_SURFACE surface);
    // Another program grabs the keyboard while our surface keeps the focus
    // (a window manager's own move, a task switcher).
    void GrabInputElsewhere();
    // Replaces the monitor layout (empty: back to the fixed one) and tells
    // the window system, as a display reconfiguration would.
    void SetMonitors(const std::vector<BACKEND_MONITOR>& monitors);
    // Puts the fixed monitor's task bar on another edge (ABE_*) and makes
    // it hide itself or not, and tells the window system. The work area
    // leaves the bar's strip free unless it hides itself. False for an
    // unknown edge. (A replaced monitor layout has the default task bar:
    // the strip its primary work area leaves.)
    bool SetTaskbar(UINT uEdge, bool bAutoHide);
    // Application-bar strips come off the primary work area.
    void SetSurfaceDockStrip(BACKEND_SURFACE surface, int nEdge, const RECT& rcStrip) override;
    // Changes the reported DPI and tells the window system, as a display
    // setting (Xft.dpi) would.
    void SetDpi(UINT dpi);
    // Acts as a window manager that takes over caption and border drags:
    // each drag then lasts nPolls questions of the window system (0: none
    // taken over, the default).
    void SetManagerDrags(int nPolls) { m_nManagerDragPolls = nPolls; }
    // The last drag taken over: its surface and hit-test code.
    BACKEND_SURFACE GetManagerDragSurface() const { return m_managerDrag; }
    int GetManagerDragHit() const { return m_nManagerDragHit; }

private:
    void ShrinkByDockStrips(RECT& rcWork) const;
    SURFACE* Find(BACKEND_SURFACE surface);

    CWindowBackendSink* m_pSink = nullptr;
    std::map<BACKEND_SURFACE, SURFACE> m_surfaces;
    std::map<BACKEND_SURFACE, std::pair<int, RECT>> m_dockStrips;
    std::vector<BACKEND_SURFACE> m_stack;
    BACKEND_SURFACE m_next = 1;
    BACKEND_SURFACE m_grab = 0;
    BACKEND_SURFACE m_focus = 0;
    int m_nManagerDragPolls = 0;
    int m_nManagerDragLeft = 0;
    BACKEND_SURFACE m_managerDrag = 0;
    int m_nManagerDragHit = 0;
    POINT m_ptCursor{kScreenWidth / 2, kScreenHeight / 2};
    UINT m_idcCursor = 32512;
    UINT m_uiResourceCursor = 0;
    POINT m_ptCursorHotSpot{0, 0};
    int m_nBeeps = 0;
    UINT m_dpi = 96;
    std::vector<BACKEND_MONITOR> m_monitors;
    UINT m_uTaskbarEdge = 3; // ABE_BOTTOM
    bool m_bTaskbarAutoHide = false;
    std::mutex m_clipLock;
    std::wstring m_strClipboard;
    bool m_bClipboardHasText = false;
    std::vector<std::pair<std::string, std::string>> m_clipFormats;
};
