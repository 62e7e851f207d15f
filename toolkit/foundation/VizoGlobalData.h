// CVizoGlobalData: the toolkit's one process-wide record of what every
// control needs from the system: colours (with the "bar" copies themes
// repaint), brushes, pens, fonts derived from the menu font, the DPI scale,
// the system generation, display state, the optional system entry points
// and the shared cursors and icons.
//
// It is built by VIZOToolkitStartUp (VizoToolkitStartUp.h), not by a static
// initialiser: building it touches the display. VIZOGetGlobalData() answers
// it; fields are read and written directly, on the user-interface thread.
// The fonts and text metrics are built on the first VIZOGetGlobalData():
// measuring text loads the font set, which drawing without text (an icon
// exported by a short-lived process) never needs.
#pragma once

#include "Brush.h"
#include "Font.h"
#include "Pen.h"
#include "String.h"
#include "WinGdi.h"
#include "WinUser.h"

class CVizoVisualManagerBase;
class CWnd;
class CDC;
struct ITaskbarList3;

// Types of the absent visual-styles and composition libraries, opaque here.
struct MARGINS;
struct DTTOPTS;
struct BP_PAINTPARAMS;
struct COMBOBOXINFO;
using HPAINTBUFFER = HANDLE;

class CVizoGlobalData {
public:
    CVizoGlobalData();
    ~CVizoGlobalData();
    CVizoGlobalData(const CVizoGlobalData&) = delete;
    CVizoGlobalData& operator=(const CVizoGlobalData&) = delete;

    // ---- Refresh (user-interface thread) ----
    void UpdateSysColors();
    void UpdateFonts();
    // UpdateFonts when the fonts have not been built yet.
    void EnsureFonts()
    {
        if (m_bFontsPending)
            UpdateFonts();
    }
    BOOL AreFontsBuilt() const { return !m_bFontsPending; }
    void UpdateTextMetrics();
    BOOL UpdateMetrics();
    void UpdateTaskbarAutoHideEdges();
    void OnSettingChange(LPCWSTR lpszSection);
    BOOL SetDPIAware();
    void EnableAccessibilitySupport(BOOL bEnable = TRUE);

    // ---- Queries ----
    COLORREF GetSysColor(int nIndex) const;
    DWORD GetComCtlVersion();
    BOOL GetNonClientMetrics(NONCLIENTMETRICSW& info);
    UINT GetRebarBandInfoSize();
    COLORREF GetColorizationColor(BOOL bActive, BOOL bRequireWin7);
    COLORREF GetCaptionTextColor(BOOL bActive, BOOL bRequireWin7, int* pnGlowSize);
    double GetDPIScale() const { return m_bIsDPIScalingEnabled ? m_dblDPIScale : 1.0; }
    BOOL IsHighContrastMode() const { return m_bIsBlackHighContrast || m_bIsWhiteHighContrast; }
    void ResetCaptionColors();

    // ---- Optional system functions (each answers its default when absent) ----
    BOOL IsDwmCompositionEnabled();
    BOOL DwmExtendFrameIntoClientArea(HWND hWnd, MARGINS* pMargins);
    LRESULT DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL EnableNonClientRendering(HWND hWnd, BOOL bEnable);
    BOOL DwmSetIconicThumbnail(HWND hWnd, HBITMAP hBitmap, DWORD dwFlags);
    BOOL DwmSetIconicLivePreviewBitmap(HWND hWnd, HBITMAP hBitmap, POINT* pptClient, DWORD dwFlags);
    BOOL DwmInvalidateIconicBitmaps(HWND hWnd);
    BOOL DwmSetWindowAttribute(HWND hWnd, DWORD dwAttribute, LPCVOID pvAttribute, DWORD cbAttribute);
    BOOL DwmGetColorizationColor(DWORD* pcrColorization, BOOL* pbOpaqueBlend);
    BOOL DrawThemeTextEx(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCWSTR lpszText, LPRECT pRect,
                         DWORD dwFlags, int nGlowSize = 0, COLORREF clrText = static_cast<COLORREF>(-1));
    BOOL DrawThemeIcon(HTHEME hTheme, HDC hdc, HICON hIcon, LPCRECT pRect);
    BOOL DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT pRect = nullptr);
    BOOL SetLayeredAttrib(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
    BOOL UpdateLayeredWindow(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc,
                             COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags);
    BOOL NotifyWinEvent(DWORD dwEvent, HWND hWnd, LONG idObject, LONG idChild);
    BOOL PrintWindow(HWND hWnd, HDC hdcBlt, UINT nFlags);
    BOOL GetComboBoxInfo(HWND hWnd, COMBOBOXINFO* pInfo);
    BOOL SetWindowTheme(CWnd* pWnd, LPCWSTR lpszSubAppName, LPCWSTR lpszSubIdList);
    HBITMAP GetThemeBitmap(HTHEME hTheme, int iPartId, int iStateId, int iPropId, ULONG dwFlags);
    void* SHCreateMemStream(const BYTE* pInit, UINT cbInit);
    BOOL ChangeWindowMessageFilter(UINT message, DWORD dwFlag);
    BOOL PathMatchSpec(LPCWSTR lpszFile, LPCWSTR lpszSpec);
    BOOL InitializeCOM();
    ITaskbarList3* GetTaskbarList();
    BOOL TaskbarRegisterTab(HWND hWndTab, HWND hWndMDI);
    BOOL TaskbarUnregisterTab(HWND hWndTab);
    BOOL TaskbarSetTabOrder(HWND hWndTab, HWND hWndInsertBefore);
    BOOL TaskbarSetTabActive(HWND hWndTab, HWND hWndMDI);
    BOOL TaskbarSetThumbnailClip(HWND hWnd, LPRECT pClip);
    BOOL TaskbarSetTabProperties(HWND hWndTab, UINT nFlags);

    // ---- Shared resources and helpers ----
    HCURSOR GetHandCursor();
    HICON GetHyperlinkIcon(BOOL bLarge);
    HICON GetUserToolIcon(BOOL bLarge);
    HICON GetMessageBoxIcon(LPCWSTR lpszId);
    CStringW RegisterWindowClass(LPCWSTR lpszPrefix);
    BOOL IsStandardCommand(UINT nID) const;
    UINT GetAppWindowListCommand() const;
    // The virtual screen: union of every monitor's rectangle.
    static RECT GetVirtualScreenRect();

    // ---- Life cycle ----
    BOOL Resume();
    void CleanUp();
    // After CleanUp the system entry points are gone; a toolkit started
    // again binds them anew (layered windows otherwise fail quietly).
    BOOL IsCleanedUp() const { return m_bCleanedUp; }
    void ReloadEntryPoints();

    // ---- Pure rules the constructor and UpdateFonts apply; public so that
    // their edge cases can be checked without changing the system. ----
    // LOGPIXELSX -> scale: a scale between 1.0 and 1.1 (exclusive) is 1.0.
    static double DPIScaleFromLogPixels(int nLogPixelsX);
    // The menu font's height after the toolkit's rule: magnitudes above 12
    // lose 1, others become 11; the sign is kept.
    static LONG AdjustMenuFontHeight(LONG lfHeight);
    // Heights of the derived fonts from the regular height h (sign kept).
    static LONG SmallFontHeight(LONG h);
    static LONG TooltipFontHeight(LONG h);
    static LONG HugeFontHeight(LONG h);
    static LONG LargeFontHeight(LONG h);
    static BOOL IsFontInstalled(LPCWSTR lpszFace);

    // ======================= Fields =======================
    // Display language and system brushes
    BOOL m_bUseSystemFont = FALSE;
    HBRUSH m_hbrBtnHilite = nullptr;
    HBRUSH m_hbrBtnShadow = nullptr;
    HBRUSH m_hbrWindow = nullptr;

    // Colours
    COLORREF m_clrBtnFace = 0;
    COLORREF m_clrBtnShadow = 0;
    COLORREF m_clrBtnHilite = 0;
    COLORREF m_clrBtnText = 0;
    COLORREF m_clrWindowFrame = 0;
    COLORREF m_clrBtnDkShadow = 0;
    COLORREF m_clrBtnLight = 0;
    COLORREF m_clrGrayedText = 0;
    COLORREF m_clrTextDisabled = 0;
    COLORREF m_clrHilite = 0;
    COLORREF m_clrTextHilite = 0;
    COLORREF m_clrHotLinkNormalText = 0;
    COLORREF m_clrHotLinkVisitedText = 0;
    COLORREF m_clrWindow = 0;
    COLORREF m_clrBarFace = 0;
    COLORREF m_clrBarShadow = 0;
    COLORREF m_clrBarHilite = 0;
    COLORREF m_clrBarDkShadow = 0;
    COLORREF m_clrBarLight = 0;
    COLORREF m_clrBarText = 0;
    COLORREF m_clrBarWindow = 0;
    COLORREF m_clrWindowText = 0;
    COLORREF m_clrCaptionText = 0;
    COLORREF m_clrMenuText = 0;
    COLORREF m_clrActiveCaption = 0;
    COLORREF m_clrInactiveCaption = 0;
    COLORREF m_clrActiveCaptionGradient = 0;
    COLORREF m_clrInactiveCaptionGradient = 0;
    COLORREF m_clrInactiveCaptionText = 0;
    COLORREF m_clrActiveBorder = 0;
    COLORREF m_clrInactiveBorder = 0;

    // Brushes and pens (re-created by UpdateSysColors)
    CBrush m_brBtnFace;
    CBrush m_brHilite;
    CBrush m_brLight;
    CBrush m_brBlack; // 3D dark shadow
    CBrush m_brActiveCaption;
    CBrush m_brInactiveCaption;
    CBrush m_brWindow;
    CBrush m_brBarFace;
    CPen m_penHilite;
    CPen m_penBarFace;
    CPen m_penBarShadow;

    // Cursors and icons (0 until loaded; "owner" slots are filled by their
    // components and only kept here)
    HCURSOR m_hcurStretch = nullptr;     // horizontal size cursor
    HCURSOR m_hcurStretchVert = nullptr; // vertical size cursor
    HCURSOR m_hcurHand = nullptr;
    HCURSOR m_hcurSizeAll = nullptr;
    HCURSOR m_hcurMoveTab = nullptr;
    HCURSOR m_hcurNoMoveTab = nullptr;
    HCURSOR m_hcurSelectRow = nullptr;
    HCURSOR m_hcurChart = nullptr;
    HICON m_hiconTool = nullptr;
    HICON m_hiconToolLarge = nullptr;
    HICON m_hiconLink = nullptr;
    HICON m_hiconLinkLarge = nullptr;
    HICON m_hiconColors = nullptr;
    HICON m_hiconApp = nullptr;
    HICON m_hiconWarning = nullptr;
    HICON m_hiconQuestion = nullptr;
    HICON m_hiconError = nullptr;
    HICON m_hiconInformation = nullptr;
    int m_sizeSmallIconCx = 0;
    int m_sizeSmallIconCy = 0;
    int m_sizeLargeIconCx = 0;
    int m_sizeLargeIconCy = 0;

    // Fonts (rebuilt by UpdateFonts)
    CFont m_fontRegular;
    CFont m_fontTooltip;
    CFont m_fontHuge;
    CFont m_fontStatus;
    CFont m_fontBold;
    CFont m_fontDefaultGUIBold;
    CFont m_fontUnderline;
    CFont m_fontDefaultGUIUnderline;
    CFont m_fontVert;
    CFont m_fontVertCaption;
    CFont m_fontSmall;
    CFont m_fontLarge;
    CFont m_fontLargeBold;
    CFont m_fontMarker; // "Marlett"
    CFont m_fontSymbol; // "Wingdings"
    // The regular face two pixels taller: backstage headings.
    CFont m_fontMedium;

    // System generation and display state
    BOOL m_bIsWindowsNT4 = FALSE;
    BOOL m_bIsWindows9x = FALSE;
    BOOL m_bIsWindows2000 = FALSE; // 2000 or later
    BOOL m_bIsWindowsXP = FALSE;
    BOOL m_bIsWindowsVista = FALSE;
    BOOL m_bIsWindows7 = FALSE;
    BOOL m_bIsWindows8 = FALSE;
    BOOL m_bIsWindows10 = FALSE;
    // The taskbar shows tabs of an application's documents. This system's
    // taskbar does not (no taskbar-list class is registered), so FALSE; the
    // taskbar-tab code and its taskbar list are gated by it.
    BOOL m_bTaskbarTabsSupported = FALSE;
    BOOL m_bDisableAero = FALSE; // composition suppressed
    int m_nBitsPerPixel = 0;
    BOOL m_bIsRemoteSession = FALSE;
    BOOL m_bIsOSAlphaBlendingSupport = FALSE; // layered windows usable
    int m_nAutoHideToolBarSpacing = 14;
    int m_nAutoHideToolBarMargin = 4;
    int m_nCoveredMainWndClientAreaPercent = 50;
    int m_nMaxToolTipWidth = -1;
    BOOL m_bIsBlackHighContrast = FALSE;
    BOOL m_bIsWhiteHighContrast = FALSE;
    BOOL m_bUseBuiltIn32BitIcons = TRUE;
    BOOL m_bUseVisualManagerInBuiltInDialogs = FALSE;
    BOOL m_bDefaultVisualManagerStyle = FALSE;
    // Off while a ribbon tree row draws a command: its image is drawn as it is.
    BOOL m_bScaleImagesByDPI = TRUE;
    BOOL m_bUseDialogFont = FALSE;
    // The alert's dialog leaves its background unerased (the alert paints it).
    BOOL m_bTransparentPopupDialogs = FALSE;
    // Answered to WM_TABLET_QUERYSYSTEMGESTURESTATUS by toolkit windows: set,
    // the system's tablet gestures (press and hold) are off. Nothing sets it.
    BOOL m_bDisableTabletGestures = FALSE;
    // Ribbon windows answer this to WM_TABLET_QUERYSYSTEMGESTURESTATUS: set,
    // press and hold is off over the ribbon and its popups.
    BOOL m_bRibbonDisablePressAndHold = TRUE;
    // Cleared, a floating mini toolbar shows no tooltips.
    BOOL m_bShowTooltipsOnMiniToolbar = TRUE;
    RECT m_rectVirtual{};
    BOOL m_bMenuAnimation = FALSE;
    BOOL m_bMenuFadeEffect = FALSE;
    BOOL m_bBarSizeOption = FALSE;
    BOOL m_bEnableAccessibility = FALSE;
    BOOL m_bInSettingsChange = FALSE;
    BOOL m_bSysUnderlineKeyboardShortcuts = FALSE;
    BOOL m_bUnderlineKeyboardShortcuts = FALSE;
    // The eight further options, in order
    BOOL m_bRibbonCreateOption = TRUE;
    BOOL m_bTrimRibbonTexts = TRUE;
    BOOL m_bShadowWindows = TRUE;
    DWORD m_dwControlScrollMask = 0;
    BOOL m_bFrameOption = TRUE;
    BOOL m_bPropertySheetOption = FALSE;
    BOOL m_bMiniFrameOption = FALSE;
    BOOL m_bRibbonPanelMenuOption = TRUE;
    int m_nCoInitFlags = -1; // -1: CoInitialize, else CoInitializeEx with it

    // Text metrics
    int m_nTextHeightHorz = 0;
    int m_nTextHeightVert = 0;
    int m_nTextWidthHorz = 0;
    int m_nTextWidthVert = 0;
    int m_nTextMarginsHorz = 0;
    int m_nTextMarginsVert = 0;
    int m_nTooltipTextHeight = 0;
    int m_nTooltipTextWidth = 0;

    double m_dblDPIScale = 1.0;
    BOOL m_bIsDPIScalingEnabled = TRUE;

    // Optional system libraries and their entry points (NULL when absent)
    HMODULE m_hinstUXThemeDLL = nullptr;
    HMODULE m_hinstUser32 = nullptr;
    HMODULE m_hinstDwmapiDLL = nullptr;
    HMODULE m_hinstShlwapi = nullptr;

    HRESULT (*m_pfnDrawThemeParentBackground)(HWND, HDC, const RECT*) = nullptr;
    HRESULT (*m_pfnDrawThemeTextEx)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT, const DTTOPTS*) = nullptr;
    HRESULT (*m_pfnDrawThemeIcon)(HTHEME, HDC, int, int, LPCRECT, HIMAGELIST, int) = nullptr;
    HPAINTBUFFER (*m_pfnBeginBufferedPaint)(HDC, const RECT*, int, BP_PAINTPARAMS*, HDC*) = nullptr;
    HRESULT (*m_pfnBufferedPaintSetAlpha)(HPAINTBUFFER, const RECT*, BYTE) = nullptr;
    HRESULT (*m_pfnEndBufferedPaint)(HPAINTBUFFER, BOOL) = nullptr;
    HRESULT (*m_pfnSetWindowTheme)(HWND, LPCWSTR, LPCWSTR) = nullptr;
    HRESULT (*m_pfnGetThemeBitmap)(HTHEME, int, int, int, ULONG, HBITMAP*) = nullptr;

    BOOL (*m_pfnChangeWindowMessageFilter)(UINT, DWORD) = nullptr;
    BOOL (*m_pfnSetLayeredWindowAttributes)(HWND, COLORREF, BYTE, DWORD) = nullptr;
    BOOL (*m_pfnUpdateLayeredWindow)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                     DWORD) = nullptr;
    BOOL (*m_pfnGetComboBoxInfo)(HWND, COMBOBOXINFO*) = nullptr;
    BOOL (*m_pfnPrintWindow)(HWND, HDC, UINT) = nullptr;
    void (*m_pfnNotifyWinEvent)(DWORD, HWND, LONG, LONG) = nullptr;

    HRESULT (*m_pfnDwmExtendFrameIntoClientArea)(HWND, const MARGINS*) = nullptr;
    BOOL (*m_pfnDwmDefWindowProc)(HWND, UINT, WPARAM, LPARAM, LRESULT*) = nullptr;
    HRESULT (*m_pfnDwmIsCompositionEnabled)(BOOL*) = nullptr;
    HRESULT (*m_pfnDwmSetIconicThumbnail)(HWND, HBITMAP, DWORD) = nullptr;
    HRESULT (*m_pfnDwmGetWindowAttribute)(HWND, DWORD, PVOID, DWORD) = nullptr;
    HRESULT (*m_pfnDwmSetWindowAttribute)(HWND, DWORD, LPCVOID, DWORD) = nullptr;
    HRESULT (*m_pfnDwmSetIconicLivePreviewBitmap)(HWND, HBITMAP, POINT*, DWORD) = nullptr;
    HRESULT (*m_pfnDwmInvalidateIconicBitmaps)(HWND) = nullptr;
    HRESULT (*m_pfnDwmGetColorizationColor)(DWORD*, BOOL*) = nullptr;

    void* (*m_pfnSHCreateMemStream)(const BYTE*, UINT) = nullptr;
    BOOL (*m_pfnPathMatchSpecA)(LPCSTR, LPCSTR) = nullptr;
    BOOL (*m_pfnPathMatchSpecW)(LPCWSTR, LPCWSTR) = nullptr;

    DWORD m_dwComCtlVersion = static_cast<DWORD>(-1);
    UINT m_nShellAutohideBars = 0; // 1 left, 2 right, 4 top, 8 bottom
    BOOL m_bRefreshAutohideBars = FALSE; // the edges have been read
    ITaskbarList3* m_pTaskbarList = nullptr;
    BOOL m_bComInitialized = FALSE;
    COLORREF m_clrCaptionTextAccent = static_cast<COLORREF>(-1);
    COLORREF m_clrAccent = static_cast<COLORREF>(-1);
    BOOL m_bAccentComputed = FALSE;

    // Written by the application's main window; read by right-to-left aware drawing.
    BOOL m_bIsRTL = FALSE;
    // While set, glyph state colours answer 0 and gradients draw through a
    // 32-bit buffer with opaque alpha.
    BOOL m_bIsDrawOnGlass = FALSE;

    // Face names of the toolkit fonts.
    static const wchar_t* const kFaceTahoma;
    static const wchar_t* const kFaceSegoeUI;
    static const wchar_t* const kFaceMSSansSerif;
    static const wchar_t* const kFaceArial;
    static const wchar_t* const kFaceMarlett;
    static const wchar_t* const kFaceSegoeUILight;
    static const wchar_t* const kFaceWingdings;

    // The Windows colorization colour (very light ones darkened); the system
    // highlight when neither the registry nor the DWM answers.
    COLORREF ReadColorizationColor();

private:
    void LoadUxThemeEntryPoints();
    void LoadUser32EntryPoints();
    void LoadDwmEntryPoints();
    void LoadShlwapiEntryPoints();
    void UpdateCaptionColors();
    BOOL IsAccentColorOnCaption();
    void DeleteFonts();
    void UpdateDPIScale();
    BOOL m_bFontsPending = TRUE;
    BOOL m_bCleanedUp = FALSE;
};

// The record (built by VIZOToolkitStartUp on first need), fonts included.
CVizoGlobalData& VIZOGetGlobalData();
// The record without building its fonts and text metrics: for drawing that
// writes no text.
CVizoGlobalData& VIZOGetGlobalDataNoText();
// Whether the record exists yet (it is never built by asking this).
BOOL VIZOIsGlobalDataBuilt();
double VIZOGetDPIScale();

// The active visual manager, made on first use (VizoVisualManagerBase.h).
CVizoVisualManagerBase* VIZOGetVisualManager();

// Nearest ancestor that is a frame window (a toolkit mini frame passes on to
// its owner); with bStopAtPopup, NULL at the first window without WS_CHILD.
CWnd* VIZOGetParentFrame(CWnd* pWnd, BOOL bStopAtPopup = FALSE);
// The top-level frame of the window (NULL for none).
CWnd* VIZOGetTopLevelFrame(CWnd* pWnd);
