// The Windows theme wrapper every visual manager derives from: it binds the
// visual-styles library at run time and keeps one open theme handle per
// window class. Each drawing operation answers whether it drew; FALSE makes
// the caller paint its classic fallback. The emulated system has no visual
// styles, so in the program every operation takes that fallback; tests
// register a fake library to drive the themed paths.
#pragma once

#include "VizoVisualManagerBase.h"

#include "Rect.h"
#include "WinTypes.h"

class CDC;
class CVizoButton;
class CVizoStatusBar;
class CVizoBaseControlBar;
class CVizoControlRenderer;

class CVizoWinXPThemeManager : public CVizoVisualManagerBase {
public:
    explicit CVizoWinXPThemeManager(BOOL bTemporary = FALSE);
    ~CVizoWinXPThemeManager() override;

    virtual BOOL DrawCaptionButtonBackground(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                             BOOL bActive);
    virtual BOOL DrawPushButton(CDC* pDC, CRect rect, CVizoButton* pButton, UINT uiState);
    virtual BOOL DrawStatusBarProgress(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rectProgress, long nProgressTotal,
                                       long nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                       COLORREF clrProgressText, BOOL bProgressText);
    virtual BOOL DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted);
    virtual BOOL DrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted);
    virtual void FillRebarPane(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectClient);
    virtual BOOL DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled, BOOL bPressed);
    virtual BOOL DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                 BOOL bPressed);
    virtual BOOL DrawProgressBar(CDC* pDC, CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode, BOOL bVertical,
                                 long nPos, long nMin, long nMax);
    // -1 without the library; 0 for an unknown scheme; 1 blue, 2 olive, 3 silver.
    virtual int GetStandardThemeScheme();

    void OpenThemeHandles();
    void CloseThemeHandles();

    // The window classes, in field order.
    enum ThemeClass {
        ThemeWindow, ThemeToolBar, ThemeRebar, ThemeButton, ThemeStatus, ThemeComboBox, ThemeProgress,
        ThemeHeader, ThemeScrollBar, ThemeExplorerBar, ThemeTreeView, ThemeStartPanel, ThemeTaskBand,
        ThemeTaskBar, ThemeTaskDialog, ThemeTextStyle, ThemeSpin, ThemeTab, ThemeToolTip, ThemeTrackBar,
        ThemeMenu, ThemeNavigation, ThemeCount
    };
    static LPCWSTR ThemeClassName(int nClass);

    // The library's entry points, as bound.
    typedef HTHEME(WINAPI* OPENTHEMEDATA)(HWND, LPCWSTR);
    typedef HRESULT(WINAPI* CLOSETHEMEDATA)(HTHEME);
    typedef HRESULT(WINAPI* DRAWTHEMEBACKGROUND)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    typedef HRESULT(WINAPI* GETTHEMECOLOR)(HTHEME, int, int, int, COLORREF*);
    typedef COLORREF(WINAPI* GETTHEMESYSCOLOR)(HTHEME, int);
    typedef HRESULT(WINAPI* GETCURRENTTHEMENAME)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
    typedef HTHEME(WINAPI* GETWINDOWTHEME)(HWND);
    typedef HRESULT(WINAPI* GETTHEMEPARTSIZE)(HTHEME, HDC, int, int, const RECT*, int, SIZE*);

protected:
    void CloseThemeHandle(HTHEME& hTheme);
    // Binds the library again (a test registers or removes the fake).
    void LoadThemeLibrary();

    HTHEME m_hThemeWindow = nullptr;
    HTHEME m_hThemeToolBar = nullptr;
    HTHEME m_hThemeRebar = nullptr;
    HTHEME m_hThemeButton = nullptr;
    HTHEME m_hThemeStatusBar = nullptr;
    HTHEME m_hThemeComboBox = nullptr;
    HTHEME m_hThemeProgress = nullptr;
    HTHEME m_hThemeHeader = nullptr;
    HTHEME m_hThemeScrollBar = nullptr;
    HTHEME m_hThemeExplorerBar = nullptr;
    HTHEME m_hThemeTree = nullptr;
    HTHEME m_hThemeStartPanel = nullptr;
    HTHEME m_hThemeTaskBand = nullptr;
    HTHEME m_hThemeTaskBar = nullptr;
    HTHEME m_hThemeTaskDialog = nullptr;
    HTHEME m_hThemeTextStyle = nullptr;
    HTHEME m_hThemeSpin = nullptr;
    HTHEME m_hThemeTab = nullptr;
    HTHEME m_hThemeToolTip = nullptr;
    HTHEME m_hThemeTrack = nullptr;
    HTHEME m_hThemeMenu = nullptr;
    HTHEME m_hThemeNavigation = nullptr;

    HMODULE m_hThemeDll = nullptr;
    OPENTHEMEDATA m_pfOpenThemeData = nullptr;
    CLOSETHEMEDATA m_pfCloseThemeData = nullptr;
    DRAWTHEMEBACKGROUND m_pfDrawThemeBackground = nullptr;
    GETTHEMECOLOR m_pfGetThemeColor = nullptr;
    GETTHEMESYSCOLOR m_pfGetThemeSysColor = nullptr;
    GETCURRENTTHEMENAME m_pfGetCurrentThemeName = nullptr;
    GETWINDOWTHEME m_pfGetWindowTheme = nullptr;
    GETTHEMEPARTSIZE m_pfGetThemePartSize = nullptr;

    CVizoControlRenderer* m_pCaptionRenderer = nullptr;
    BOOL m_bOwnCheckMark = FALSE;
    double m_dblCheckMarkScale = 1.0;

private:
    HTHEME* HandleOf(int nClass);
};
