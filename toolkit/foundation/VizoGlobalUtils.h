// CVizoGlobalUtils: the toolkit's stateless helpers (DPI scaling, screen and
// progress geometry, window icons and borders, wheel and edit-key routing,
// mnemonics, colour names, quoted lists) and a few options other components
// set. One object, built by VIZOToolkitStartUp; VIZOGetGlobalUtils() answers
// it. Operations that need no option are static.
#pragma once

#include "OleDateTime.h"
#include "Rect.h"
#include "String.h"
#include "Variant.h"
#include "WinUser.h"

#include <vector>

class CWnd;
class IVizoDockManager;
class IVizoBarContainerManager;
class CDC;
class CVizoToolBarImages;

class CVizoGlobalUtils {
public:
    CVizoGlobalUtils() { m_dateEmpty.SetStatus(COleDateTime::null); }
    virtual ~CVizoGlobalUtils() = default;
    CVizoGlobalUtils(const CVizoGlobalUtils&) = delete;
    CVizoGlobalUtils& operator=(const CVizoGlobalUtils&) = delete;

    // ---- DPI scaling (VIZOGetDPIScale) ----
    // The one rule: unchanged at scale 1.0, else value x scale + 0.5
    // truncated toward zero (so -3 stays -3 at 1.25).
    static int ScaleByDPI(int nValue);
    static int ScaleByDPI(int nValue, double dblScale);
    static SIZE ScaleSizeByDPI(int cx, int cy);
    static RECT ScaleRectByDPI(int left, int top, int right, int bottom);
    static float ScaleFloatByDPI(float value);
    static double ScaleDoubleByDPI(double value);
    // Resizes a list still at scale 1.0 to the DPI scale; answers its image size.
    static SIZE ScaleImagesByDPI(CVizoToolBarImages& images);

    // ---- Geometry ----
    // Horizontal: 6 centre, 2 right, else left. Vertical: 6 centre, 8 bottom, else top.
    static RECT AlignRect(const RECT& bounds, SIZE size, int nHorzAlign, int nVertAlign);
    void KeepRectInWorkArea(RECT& rect, const RECT* pMargins = nullptr) const;
    static void RotateMargins(RECT& margins, int nAngle);
    // Computed in 64 bits: ranges of millions neither overflow nor go negative.
    static RECT CalcProgressFillRect(const RECT& bounds, int nMin, int nMax, int nPos, BOOL bVertical,
                                     BOOL bMarquee);
    static BOOL IsBeyondDragThreshold(POINT pt1, POINT pt2);
    static SIZE GetSystemBordersFromStyle(DWORD dwStyle);
    static SIZE GetSystemBorders(CWnd* pWnd);
    static BOOL IsPaddedBorderSkipped() { return s_bSkipPaddedBorder; }
    static SIZE GetSystemCaptionButtonSize(CWnd* pWnd, UINT nSysCommand);

    // ---- Windows ----
    static HICON GetWndIcon(CWnd* pWnd, BOOL* pbDestroyIcon = nullptr, BOOL bNoDefault = FALSE);
    static SIZE GetIconSize(HICON hIcon);
    // A 32-bit copy with alpha, made through an image strip; the caller destroys it.
    static HICON CreateAlphaIcon(HICON hIcon);
    static HCURSOR GetSizeCursor(BOOL bHorizontal);
    static BOOL CreateWindowSnapshot(HBITMAP& hBitmap, CWnd* pWnd = nullptr);
    static void NotifyReleasedCapture(CWnd* pControl);
    static BOOL EnableWindowShadow(CWnd* pFrame, BOOL bEnable);

    // ---- Frames and docking geometry (alignments 0x1000 left, 0x2000 top,
    // 0x4000 right, 0x8000 bottom) ----
    // The dock manager of a toolkit frame or floating mini frame; NULL for
    // others (a platform main frame is noted in m_bIsNonToolkitFrame).
    IVizoDockManager* GetDockManager(CWnd* pWnd);
    void ForceAdjustLayout(IVizoDockManager* pDockManager, BOOL bForce = FALSE, BOOL bIncludeHidden = FALSE,
                           BOOL bFrameChanged = FALSE);
    static void SetBarParent(CWnd* pBar, CWnd* pParent);
    static void MoveBarsToParent(const std::vector<CWnd*>& bars, CWnd* pParent, BOOL bOnlyVisible);
    static BOOL FindDockAlignment(CPoint pt, const CRect& rectBar, int nSensitivity, IVizoDockManager* pDockManager,
                                  BOOL bOuter, DWORD& dwAlignment, DWORD dwAllowed);
    static BOOL FindDockAlignment(CPoint pt, CWnd* pBar, int nSensitivity, IVizoDockManager* pDockManager,
                                  BOOL bOuter, DWORD& dwAlignment, DWORD dwAllowed);
    static BOOL FindDockTarget(IVizoBarContainerManager* pContainer, CPoint pt, CWnd*& pTarget, DWORD& dwAlignment,
                               BOOL& bCaptionHit, BOOL& bTabAreaHit);
    static BOOL CalcDockRect(IVizoBarContainerManager* pContainer, CWnd* pDragged, CPoint pt, CRect& rectDock,
                             BOOL& bDockAsTab, CWnd*& pTarget);
    static BOOL IsBarFloatingOrDockingPane(CWnd* pWnd);
    static BOOL IsBarInMultiMiniFrame(CWnd* pWnd);
    static BOOL IsInPopupMenu(CWnd* pWnd);

    // ---- Input and text ----
    static BOOL ProcessEditShortcut(CWnd* pWnd, UINT nVirtKey, BOOL bEditable, BOOL& bChanged);
    static BOOL ProcessMouseWheel(WPARAM wParam, LPARAM lParam);
    static int NormalizeWheelDelta(int nDelta, BOOL bAsNotches);
    static float NormalizeWheelDeltaFloat(float fDelta, BOOL bAsNotches);
    void StripMnemonics(CStringW& str, BOOL bKeepEscapedAsSingle = FALSE) const;
    static BOOL UpdateFontFromParentDialog(CWnd* pWnd, HFONT& hFont, BOOL bLookTwoLevelsUp = FALSE);
    static CStringW GetColorName(COLORREF color);
    static int DrawTextWithHighlight(CDC* pDC, const CStringW& str, RECT rect, UINT nFormat, int nStart,
                                     int nLength, COLORREF clrHighlight, COLORREF clrHighlightText);
    static void AppendToQuotedList(CStringW& list, const CStringW& item, BOOL bPrepend = FALSE,
                                   wchar_t chDelimiter = L' ', wchar_t chQuote = L'"');
    static CStringW GetNextListToken(const CStringW& list, LPCWSTR lpszDelimiters, int& nPos,
                                     wchar_t chQuote = L'"');

    static BOOL SetAutoComplete(CWnd* pEdit, BOOL bDirectoriesOnly, LPCWSTR lpszFolder = nullptr);
    static void RichEditUndo(CWnd* pRichEdit);
    // Through the variant conversions; empty text counts as "0".
    static BOOL StringToCurrency(LPCWSTR lpszText, CY& value);
    static BOOL StringToDecimal(LPCWSTR lpszText, DECIMAL& value);
    static BOOL CurrencyToString(const CY& value, CStringW& text);
    static BOOL DecimalToString(const DECIMAL& value, CStringW& text);

    // ---- Options (members set by the components named beside them) ----
    BOOL m_bIsNonToolkitFrame = FALSE;      // met a platform frame as main window
    BOOL m_bKeepAtCursorMonitor = FALSE;    // floating mini frames
    BOOL m_bUseMiniFrameOwner = FALSE;      // never set in this program
    BOOL m_bStripMnemonics = TRUE;
    BOOL m_bFrameWasMaximized = FALSE;      // only while a forced re-layout runs
    COleDateTime m_dateEmpty{0.0};

    // Padded-border compensation is off unless switched on.
    static BOOL s_bSkipPaddedBorder;
};

CVizoGlobalUtils& VIZOGetGlobalUtils();
