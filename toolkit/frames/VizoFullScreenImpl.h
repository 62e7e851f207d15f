// Full-screen mode of a single-document or MDI frame: the frame loses its
// caption and border and covers its monitor, every pane and toolbar is
// hidden (the menu bar may stay) and a small floating toolbar offers
// "Close Full Screen". The layout from before is saved through the
// workspace and loaded back when the mode ends. The frame implementation
// embeds one and reads its active flag and command id.
#pragma once

#include "AfxWin.h"

#include <utility>
#include <vector>

class CVizoBaseControlBar;
class CVizoFrameImpl;
class CVizoFullScreenToolbar;

class CVizoFullScreenImpl {
public:
    explicit CVizoFullScreenImpl(CVizoFrameImpl* pFrameImpl);
    virtual ~CVizoFullScreenImpl();
    CVizoFullScreenImpl(const CVizoFullScreenImpl&) = delete;
    CVizoFullScreenImpl& operator=(const CVizoFullScreenImpl&) = delete;

    // Enters the mode, or leaves it when it is on, for the owner's frame.
    void ShowFullScreen();
    // Both do nothing while the command id is -1.
    void EnterFullScreen(CFrameWnd* pFrame);
    void RestoreFromFullScreen(CFrameWnd* pFrame);
    // While on, the maximum size and tracking size are the covered rectangle's.
    void GetMinMaxInfo(MINMAXINFO* lpMMI) const;

    BOOL IsFullScreen() const { return m_bFullScreen; }
    // Leaves the mode for the owner's frame (the frame closes meanwhile).
    void RestoreState();

    // ---- settings: nothing in the toolkit sets them ----
    UINT GetFullScreenCommandId() const { return static_cast<UINT>(m_uiFullScreenID); }
    void SetFullScreenCommandId(UINT uiID) { m_uiFullScreenID = static_cast<int>(uiID); }
    void EnableMainMenu(BOOL bShow) { m_bShowMenu = bShow; }
    void EnableFullScreenToolbar(BOOL bShow) { m_bShowToolbar = bShow; }
    void SetDockMenuBar(BOOL bDocked) { m_bMenuBarDocked = bDocked; }
    void SetSpareAutoHideBars(BOOL bSpare) { m_bSpareAutoHideBars = bSpare; }
    // Process-wide: the layout of the mode is kept apart under its own key.
    static void SetSeparateState(BOOL bSeparate) { s_bSeparateState = bSeparate; }
    static BOOL IsSeparateState() { return s_bSeparateState; }

    CVizoFullScreenToolbar* GetFullScreenToolbar() const { return m_pwndFullScreenBar; }
    CRect GetFullScreenRect() const { return m_rectFullScreenWindow; }
    const CString& GetSavedSection() const { return m_strRegSection; }

    // The key the mode's own layout lives under (spelled so in saved data).
    static constexpr const wchar_t* kSeparateStateSection = L"FullScreeenState";
    // Where panes and toolbars float while the mode hides them.
    static constexpr RECT kFloatRect = {300, 200, 500, 500};
    // The menu bar of a frame that keeps none is parked off-screen.
    static constexpr RECT kMenuBarParkRect = {0, -1024, 0, -1024};

    // ---- fields ----
    CRect m_rectFullScreenWindow;
    CVizoFullScreenToolbar* m_pwndFullScreenBar = nullptr;
    BOOL m_bFullScreen = FALSE;
    BOOL m_bShowMenu = TRUE;
    BOOL m_bShowToolbar = TRUE;
    BOOL m_bMenuBarWasVisible = FALSE;
    CRect m_rectFramePrev;
    CVizoFrameImpl* m_pImpl = nullptr;
    int m_uiFullScreenID = -1;
    BOOL m_bMenuBarDocked = TRUE;
    CString m_strRegSection;
    BOOL m_bSpareAutoHideBars = FALSE;

protected:
    void HideBarsForFullScreen(CFrameWnd* pFrame);
    // The frame may enter: a toolkit single-document frame, or an MDI frame
    // with a usable child, and neither in print preview.
    BOOL CanEnter(CFrameWnd* pFrame) const;
    CFrameWnd* GetOwnerFrame() const;
    void ShowFrameMenuBar(CFrameWnd* pFrame);
    // Bars the mode floated and hid that the loaded state left so.
    void PutBackHiddenBars();

    static BOOL s_bSeparateState;

    // A bar hidden by the mode: where it was, so that a layout the loaded
    // state does not cover can be put back.
    struct HiddenBar {
        HWND hwnd = nullptr;
        UINT nDockBarID = 0; // 0: it floated before
        CRect rectWindow;    // screen rectangle before
    };
    std::vector<HiddenBar> m_hiddenBars;
    // Tabs the mode hid in a tabbed pane it kept: the tabbed pane, the tab's pane.
    std::vector<std::pair<HWND, HWND>> m_hiddenTabs;
    // The frame's normal (restored) rectangle before the mode: a maximised
    // frame keeps it as what it restores to.
    WINDOWPLACEMENT m_placementPrev{};
    BOOL m_bHavePlacementPrev = FALSE;
};
