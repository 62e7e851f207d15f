// The Windows theme wrapper. Every use tolerates a missing library, a
// missing entry point and a class the current style lacks: the operation
// then answers FALSE (or -1) and the caller draws its classic look.
#include "VizoWinXPThemeManager.h"

#include "VizoVisualManager.h"

#include "VizoBaseControlBar.h"
#include "VizoDockBar.h"
#include "VizoButton.h"
#include "VizoControlRenderer.h"
#include "VizoDrawManager.h"
#include "VizoProgressMath.h"
#include "VizoGlobalData.h"

#include "AfxWin.h"
#include "DC.h"
#include "Modules.h"
#include "WinThemeDefs.h"
#include "WindowSystem.h"

#include <cwctype>
#include <string>

namespace {

// Binds the visual-styles library at run time and paints control parts through it. Loading fetches
// the entry points and then opens one handle per window class; those handles are the shared state
// that decides whether a themed part can be painted. They are opened only once the open, close and
// draw entry points are all bound, so a non-null handle is enough to permit a draw call. They must
// be closed before the library is freed. The names here, the class enum and the table in HandleOf
// share one order, because a single class number indexes all of them.
const wchar_t* const kClassNames[CVizoWinXPThemeManager::ThemeCount] = {
    L"WINDOW",   L"TOOLBAR",  L"REBAR",     L"BUTTON",     L"STATUS",     L"COMBOBOX", L"PROGRESS", L"HEADER",
    L"SCROLLBAR", L"EXPLORERBAR", L"TREEVIEW", L"STARTPANEL", L"TASKBAND", L"TASKBAR", L"TASKDIALOG",
    L"TEXTSTYLE", L"SPIN",     L"TAB",       L"TOOLTIP",    L"TRACKBAR",   L"MENU",     L"NAVIGATION"};

// The order in which the classes are opened (BUTTON before REBAR).
const int kOpenOrder[CVizoWinXPThemeManager::ThemeCount] = {
    CVizoWinXPThemeManager::ThemeWindow,     CVizoWinXPThemeManager::ThemeToolBar,
    CVizoWinXPThemeManager::ThemeButton,     CVizoWinXPThemeManager::ThemeStatus,
    CVizoWinXPThemeManager::ThemeRebar,      CVizoWinXPThemeManager::ThemeComboBox,
    CVizoWinXPThemeManager::ThemeProgress,   CVizoWinXPThemeManager::ThemeHeader,
    CVizoWinXPThemeManager::ThemeScrollBar,  CVizoWinXPThemeManager::ThemeExplorerBar,
    CVizoWinXPThemeManager::ThemeTreeView,   CVizoWinXPThemeManager::ThemeStartPanel,
    CVizoWinXPThemeManager::ThemeTaskBand,   CVizoWinXPThemeManager::ThemeTaskBar,
    CVizoWinXPThemeManager::ThemeTaskDialog, CVizoWinXPThemeManager::ThemeTextStyle,
    CVizoWinXPThemeManager::ThemeSpin,       CVizoWinXPThemeManager::ThemeTab,
    CVizoWinXPThemeManager::ThemeToolTip,    CVizoWinXPThemeManager::ThemeTrackBar,
    CVizoWinXPThemeManager::ThemeMenu,       CVizoWinXPThemeManager::ThemeNavigation};

// The function type is deduced from the field, so nothing checks that the name matches the
// signature. An export that is not found leaves the field null, which callers test for.
template <class F>
void Bind(F& pfn, HMODULE hModule, const char* name)
{
    pfn = reinterpret_cast<F>(::GetProcAddress(hModule, name));
}

// Works on its own copy, so the caller's string keeps its case. The scheme lookup uses it to
// compare names without regard to case.
std::wstring Lower(std::wstring s)
{
    for (wchar_t& c : s)
        c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

} // namespace

// Out-of-range numbers give null here, unlike HandleOf, which expects a valid class.
LPCWSTR CVizoWinXPThemeManager::ThemeClassName(int nClass)
{
    return nClass >= 0 && nClass < ThemeCount ? kClassNames[nClass] : nullptr;
}

// The order must match ThemeClass, even where names differ: ThemeStatus is 4 and picks
// m_hThemeStatusBar. The number is not range-checked. The table is local, but the pointer returned
// refers to a member and stays valid as long as the manager does.
HTHEME* CVizoWinXPThemeManager::HandleOf(int nClass)
{
    HTHEME* handles[ThemeCount] = {
        &m_hThemeWindow,    &m_hThemeToolBar,   &m_hThemeRebar,      &m_hThemeButton,     &m_hThemeStatusBar,
        &m_hThemeComboBox,  &m_hThemeProgress,  &m_hThemeHeader,     &m_hThemeScrollBar,  &m_hThemeExplorerBar,
        &m_hThemeTree,      &m_hThemeStartPanel, &m_hThemeTaskBand,  &m_hThemeTaskBar,    &m_hThemeTaskDialog,
        &m_hThemeTextStyle, &m_hThemeSpin,      &m_hThemeTab,        &m_hThemeToolTip,    &m_hThemeTrack,
        &m_hThemeMenu,      &m_hThemeNavigation};
    return handles[nClass];
}

CVizoWinXPThemeManager::CVizoWinXPThemeManager(BOOL bTemporary) : CVizoVisualManagerBase(bTemporary)
{
    LoadThemeLibrary();
}

void CVizoWinXPThemeManager::LoadThemeLibrary()
{
    // On a repeated load the old handles go first, while the close entry point is still bound and
    // its library is still mapped.
    if (m_hThemeDll) {
        CloseThemeHandles();
        ::FreeLibrary(m_hThemeDll);
    }
    m_hThemeDll = ::LoadLibraryW(L"UxTheme.dll");
    // Cleared before the load is checked, so a failed load leaves no pointer into the freed
    // library.
    m_pfOpenThemeData = nullptr;
    m_pfCloseThemeData = nullptr;
    m_pfDrawThemeBackground = nullptr;
    m_pfGetThemeColor = nullptr;
    m_pfGetThemeSysColor = nullptr;
    m_pfGetCurrentThemeName = nullptr;
    m_pfGetWindowTheme = nullptr;
    m_pfGetThemePartSize = nullptr;
    if (!m_hThemeDll)
        return;
    Bind(m_pfOpenThemeData, m_hThemeDll, "OpenThemeData");
    Bind(m_pfCloseThemeData, m_hThemeDll, "CloseThemeData");
    Bind(m_pfDrawThemeBackground, m_hThemeDll, "DrawThemeBackground");
    Bind(m_pfGetThemeColor, m_hThemeDll, "GetThemeColor");
    Bind(m_pfGetThemeSysColor, m_hThemeDll, "GetThemeSysColor");
    Bind(m_pfGetCurrentThemeName, m_hThemeDll, "GetCurrentThemeName");
    Bind(m_pfGetWindowTheme, m_hThemeDll, "GetWindowTheme");
    Bind(m_pfGetThemePartSize, m_hThemeDll, "GetThemePartSize");
    OpenThemeHandles();
}

CVizoWinXPThemeManager::~CVizoWinXPThemeManager()
{
    // Handles are closed through a function inside the library, so they have to go before it is
    // freed.
    if (m_hThemeDll) {
        CloseThemeHandles();
        ::FreeLibrary(m_hThemeDll);
        m_hThemeDll = nullptr;
    }
    delete m_pCaptionRenderer;
}

void CVizoWinXPThemeManager::OpenThemeHandles()
{
    if (!m_hThemeDll)
        return;
    // Makes the call repeatable, for instance after a style change: open handles are released
    // rather than overwritten.
    CloseThemeHandles();
    // All three are required together. The drawing methods rely on this and call the draw entry
    // point after testing only their handle.
    if (m_pfOpenThemeData && m_pfCloseThemeData && m_pfDrawThemeBackground) {
        // The loop value is a class number, not a position, so it fits both the name table and
        // HandleOf. Without a main window the class is opened for a null window. A class the style
        // lacks stays null and its drawing method answers FALSE.
        for (int nClass : kOpenOrder) {
            CWnd* pMainWnd = AfxGetMainWnd();
            *HandleOf(nClass) = m_pfOpenThemeData(pMainWnd ? pMainWnd->GetSafeHwnd() : nullptr, kClassNames[nClass]);
        }
    }
    // The caption renderer was built from a bitmap of the previous WINDOW handle. Dropping it
    // makes the next caption button draw build it again.
    delete m_pCaptionRenderer;
    m_pCaptionRenderer = nullptr;
}

void CVizoWinXPThemeManager::CloseThemeHandles()
{
    // Handles are opened only when this entry point is bound, so without it there is nothing to
    // close.
    if (!m_pfCloseThemeData)
        return;
    for (int i = 0; i < ThemeCount; i++)
        CloseThemeHandle(*HandleOf(i));
}

// Takes the field by reference so that it can be nulled, which keeps a second pass from closing
// the same handle again. The close entry point must be bound; CloseThemeHandles checks that first.
void CVizoWinXPThemeManager::CloseThemeHandle(HTHEME& hTheme)
{
    if (hTheme) {
        m_pfCloseThemeData(hTheme);
        hTheme = nullptr;
    }
}

BOOL CVizoWinXPThemeManager::DrawCaptionButtonBackground(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                         BOOL bHighlighted, BOOL bActive)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // On Windows 10 the theme bitmap is not used: a pressed or highlighted button gets a flat
    // accent fill. In the other states nothing is painted, yet the answer is still TRUE, so the
    // caller does not add its classic look.
    if (gd.m_bIsWindows10) {
        if ((bPressed || bHighlighted) && !bDisabled && pDC) {
            const COLORREF clr = CVizoVisualManager::GetActive()->GetAccentColor(bActive, bPressed, bHighlighted);
            CVizoDrawManager(*pDC).DrawRect(rect, clr, static_cast<COLORREF>(-1));
        }
        return TRUE;
    }
    // The renderer is stored before the steps that can fail. After a failure later calls skip the
    // setup and go straight to the validity test, until OpenThemeHandles discards the object.
    if (!m_pCaptionRenderer) {
        m_pCaptionRenderer = new CVizoControlRenderer;
        if (!m_hThemeWindow)
            return FALSE;
        HBITMAP hBmp = gd.GetThemeBitmap(m_hThemeWindow, WP_MAXBUTTON, 0, 2 /* TMT_DIBDATA */, 1 /* GBF_DIRECT */);
        if (!hBmp)
            return FALSE;
        BITMAP bmp = {};
        if (!::GetObjectW(hBmp, sizeof(bmp), &bmp))
            return FALSE;
        const int cx = bmp.bmWidth;
        // The bitmap is taken as eight button frames stacked vertically: a height of 168 gives
        // frames of 21 pixels.
        const int cyFrame = bmp.bmHeight / 8;
        // Eight frames of at least one pixel each, or nothing usable.
        if (cx <= 0 || cyFrame <= 0)
            return FALSE;
        CVizoControlRendererParams params(hBmp, static_cast<COLORREF>(-1), CRect(0, 0, cx, cyFrame), CRect(2, 2, 2, 2),
                                          CRect(), CRect(), TRUE);
        if (!m_pCaptionRenderer->Create(params))
            return FALSE;
    }
    if (!m_pCaptionRenderer->IsValid())
        return FALSE;
    // An inactive window takes precedence over every button state and uses the last frame,
    // fainter. Then come disabled, pressed under the cursor, pressed alone and highlighted.
    // Pressed alone shows the normal frame 0, as when the cursor has been dragged off the button.
    UINT nFrame = 0;
    BYTE alpha = 198;
    if (!bActive) {
        nFrame = 7;
        alpha = 120;
    } else if (bDisabled)
        nFrame = 3;
    else if (bPressed && bHighlighted)
        nFrame = 2;
    else if (bPressed)
        nFrame = 0;
    else if (bHighlighted)
        nFrame = 1;
    if (pDC)
        m_pCaptionRenderer->Draw(pDC, rect, nFrame, alpha);
    return TRUE;
}

BOOL CVizoWinXPThemeManager::DrawPushButton(CDC* pDC, CRect rect, CVizoButton* pButton, UINT /*uiState*/)
{
    if (!m_hThemeButton)
        return FALSE;
    int nState = PBS_NORMAL;
    // Without a live button window the part is drawn in its normal state. Otherwise the first
    // match wins: disabled, pressed or checked, hot, default. A non-zero check state counts as
    // pressed, so toggled buttons stay down.
    if (pButton && pButton->GetSafeHwnd()) {
        const HWND hWnd = pButton->GetSafeHwnd();
        if (!::IsWindowEnabled(hWnd))
            nState = PBS_DISABLED;
        else if (pButton->IsPressed() || ::SendMessageW(hWnd, BM_GETCHECK, 0, 0) != 0)
            nState = PBS_PRESSED;
        else if (pButton->IsHighlighted())
            nState = PBS_HOT;
        else if (pButton->IsDefaultButton(TRUE))
            nState = PBS_DEFAULTED;
        // The button's own background goes down first, because the theme part is painted over it.
        if (pDC)
            pButton->OnFillBackground(pDC, rect);
    }
    const RECT r = rect;
    m_pfDrawThemeBackground(m_hThemeButton, pDC ? pDC->GetSafeHdc() : nullptr, BP_PUSHBUTTON, nState, &r, nullptr);
    return TRUE;
}

BOOL CVizoWinXPThemeManager::DrawStatusBarProgress(CDC* pDC, CVizoStatusBar* /*pStatusBar*/, CRect rectProgress,
                                                   long nProgressTotal, long nProgressCurr, COLORREF, COLORREF,
                                                   COLORREF, BOOL bProgressText)
{
    // 64-bit products and a clamped position: no overflow, no fill outside
    // the pane, never more than the whole.
    long long curr = nProgressCurr;
    // Clamping needs a positive total; with none, the chunk below is left empty and only the
    // trough is drawn.
    if (nProgressTotal > 0)
        curr = VizoProgress::Clamp(curr, nProgressTotal);
    // The chunk grows from the left edge in proportion to the position: in a pane 200 pixels wide,
    // 10 of 50 gives a chunk of 40 pixels and the text 20%.
    CRect rectChunk(rectProgress);
    if (nProgressTotal <= 0)
        rectChunk.right = rectChunk.left;
    else
        rectChunk.right = rectProgress.left + static_cast<int>(VizoProgress::Scale(rectProgress.Width(), curr, nProgressTotal));
    // The minimum is passed as 0, so a position of 0 counts as no progress in DrawProgressBar.
    if (!DrawProgressBar(pDC, rectProgress, rectChunk, FALSE, FALSE, static_cast<long>(curr), 0, nProgressTotal))
        return FALSE;
    if (!bProgressText || nProgressTotal <= 0 || !pDC)
        return TRUE;

    CString strText;
    strText.Format(L"%d%%", static_cast<int>(VizoProgress::Scale(100, curr, nProgressTotal)));
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrOld = pDC->SetTextColor(gd.m_clrBtnText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText(rectProgress);
    // The text is drawn twice in the same rectangle so that the glyphs coincide: first over the
    // whole pane in the button text colour, then clipped to the chunk in a colour that reads on
    // the fill. A number straddling the chunk's edge thus changes colour there.
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    if (!rectChunk.IsRectEmpty()) {
        COLORREF clrChunk = gd.m_clrBtnText;
        COLORREF clrFill = 0;
        // If the theme gives no fill colour hint, the second pass keeps the button text colour.
        if (m_pfGetThemeColor && m_hThemeProgress &&
            m_pfGetThemeColor(m_hThemeProgress, 3, 0, 3821 /* TMT_FILLCOLORHINT */, &clrFill) == S_OK)
            clrChunk = CVizoDrawManager::GetContrastTextColor(clrFill);
        pDC->SetTextColor(clrChunk);
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectChunk);
        pDC->SelectClipRgn(&rgn);
        CRect rectText2(rectProgress);
        pDC->DrawText(strText, rectText2, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOCLIP);
        // The clip has to be lifted before returning, or later drawing on this DC would stay
        // confined to the chunk.
        pDC->SelectClipRgn(nullptr);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    return TRUE;
}

BOOL CVizoWinXPThemeManager::DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted)
{
    if (!m_hThemeComboBox)
        return FALSE;
    // Disabled outranks dropped, and dropped outranks highlighted, so an open list keeps its
    // button pressed while the mouse is over it.
    const int nState = bDisabled ? CBXS_DISABLED : bIsDropped ? CBXS_PRESSED : bIsHighlighted ? CBXS_HOT : CBXS_NORMAL;
    const RECT r = rect;
    m_pfDrawThemeBackground(m_hThemeComboBox, pDC ? pDC->GetSafeHdc() : nullptr, CP_DROPDOWNBUTTON, nState, &r,
                            nullptr);
    return TRUE;
}

BOOL CVizoWinXPThemeManager::DrawComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsDropped,
                                             BOOL bIsHighlighted)
{
    // No theme part is drawn here; the WINDOW handle only tells that visual styles are in use. A
    // combo that is neither dropped nor highlighted gets no frame, and the answer is still TRUE.
    if (!m_hThemeWindow)
        return FALSE;
    if ((bIsDropped || bIsHighlighted) && pDC) {
        rect.DeflateRect(1, 1);
        const COLORREF clr = VIZOGetGlobalData().m_clrHilite;
        pDC->Draw3dRect(&rect, clr, clr);
    }
    return TRUE;
}

BOOL CVizoWinXPThemeManager::DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                          BOOL bPressed)
{
    if (!m_hThemeButton)
        return FALSE;
    // Values outside unchecked 0, checked 1 and mixed 2 are forced into that range, since the
    // state picks the base below.
    nState = std::max(0, std::min(2, nState));
    BOOL bOwnMark = FALSE;
    // With the manager's own mark, the theme draws an empty box and the mark is added afterwards.
    // Mixed boxes still come wholly from the theme.
    if (m_bOwnCheckMark && nState == 1) {
        nState = 0;
        bOwnMark = TRUE;
    }
    // Each kind of box has four consecutive theme states: normal, hot, pressed, disabled. Checked
    // starts at 5, so a disabled checked box is 5 + 3 = 8.
    int nBase = nState == 0 ? CBS_UNCHECKEDNORMAL : nState == 1 ? CBS_CHECKEDNORMAL : CBS_MIXEDNORMAL;
    if (!bEnabled)
        nBase += 3;
    else if (bPressed)
        nBase += 2;
    else if (bHighlighted)
        nBase += 1;
    const RECT r = rect;
    m_pfDrawThemeBackground(m_hThemeButton, pDC ? pDC->GetSafeHdc() : nullptr, BP_CHECKBOX, nBase, &r, nullptr);
    if (bOwnMark && pDC) {
        CRect rectMark(rect);
        // The inset is a quarter of the box plus one pixel on each side: a box 13 pixels wide
        // loses 4 per side and leaves 5 for the mark.
        rectMark.DeflateRect(rect.Width() / 4 + 1, rect.Height() / 4 + 1);
        CVizoGlobalData& gd = VIZOGetGlobalData();
        // Adding 0.5 before the cast rounds the scale to the nearest whole number: 1.0 stays 1 and
        // 1.5 becomes 2.
        CVizoDrawManager(*pDC).DrawCheckMark(rectMark, bEnabled ? gd.m_clrWindowText : gd.m_clrGrayedText,
                                             static_cast<int>(m_dblCheckMarkScale + 0.5));
    }
    return TRUE;
}

BOOL CVizoWinXPThemeManager::DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                             BOOL bPressed)
{
    if (!m_hThemeButton)
        return FALSE;
    // Uses the same four-step layout as the check box: a pressed, checked button is 5 + 2 = 7.
    int nState = bChecked ? RBS_CHECKEDNORMAL : RBS_UNCHECKEDNORMAL;
    if (!bEnabled)
        nState += 3;
    else if (bPressed)
        nState += 2;
    else if (bHighlighted)
        nState += 1;
    const RECT r = rect;
    m_pfDrawThemeBackground(m_hThemeButton, pDC ? pDC->GetSafeHdc() : nullptr, BP_RADIOBUTTON, nState, &r, nullptr);
    return TRUE;
}

BOOL CVizoWinXPThemeManager::DrawProgressBar(CDC* pDC, CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode,
                                             BOOL bVertical, long nPos, long nMin, long nMax)
{
    if (!m_hThemeProgress)
        return FALSE;
    const HDC hdc = pDC ? pDC->GetSafeHdc() : nullptr;
    const BOOL bVista = VIZOGetGlobalData().m_bIsWindowsVista;
    const RECT rWhole = rectProgress;
    // Vista and later have separate trough and fill parts; earlier styles use the bar and chunk
    // parts.
    if (bVista)
        m_pfDrawThemeBackground(m_hThemeProgress, hdc, bVertical ? PP_TRANSPARENTBARVERT : PP_TRANSPARENTBAR, 1,
                                &rWhole, nullptr);
    else
        m_pfDrawThemeBackground(m_hThemeProgress, hdc, PP_BAR, 0, &rWhole, nullptr);

    // From here on the trough is already painted, so the early exits answer TRUE: an empty bar
    // counts as drawn.
    if (rectChunk.IsRectEmpty())
        return TRUE;
    // A normal bar at its minimum shows no fill. A marquee bar ignores the position and is left
    // empty only when its range is empty.
    if (!bInfiniteMode) {
        if (nPos == nMin)
            return TRUE;
        // Leaves one pixel of the trough visible at the end where the fill starts: the bottom of a
        // vertical bar, the left of a horizontal one.
        if (bVertical)
            rectChunk.bottom--;
        else
            rectChunk.left++;
    } else if (nMin == nMax)
        return TRUE;
    // The older chunk part is also narrowed by a pixel on both long sides, so the bar's border
    // stays visible.
    if (!bVista) {
        if (bVertical)
            rectChunk.DeflateRect(1, 0);
        else
            rectChunk.DeflateRect(0, 1);
    }
    const RECT rChunk = rectChunk;
    const int nPart = bVista ? (bVertical ? PP_FILLVERT : PP_FILL) : (bVertical ? PP_CHUNKVERT : PP_CHUNK);
    // The whole bar is passed as the clip rectangle, so the fill cannot spill over the trough's
    // edges.
    m_pfDrawThemeBackground(m_hThemeProgress, hdc, nPart, bVista ? 1 : 0, &rChunk, &rWhole);
    return TRUE;
}

int CVizoWinXPThemeManager::GetStandardThemeScheme()
{
    if (!m_pfGetCurrentThemeName)
        return -1;
    wchar_t szPath[256] = {};
    wchar_t szColor[256] = {};
    // A failing call also gives -1, just like a missing entry point; 0 means that a theme is
    // active but not one of the known schemes.
    if (m_pfGetCurrentThemeName(szPath, 255, szColor, 255, nullptr, 0) != S_OK)
        return -1;
    // Whatever the library wrote, read no further than the buffers.
    szPath[255] = 0;
    szColor[255] = 0;
    std::wstring path(szPath);
    const size_t slash = path.find_last_of(L"\\/");
    // Reduces the path to the bare file name, so a path ending in \Luna.msstyles becomes luna.
    // Without a slash the whole string is taken, and without a dot nothing is cut off.
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos)
        name.resize(dot);
    name = Lower(name);
    if (name != L"luna" && name != L"aero")
        return 0;
    // This extra test applies only when the colour can be queried; without the entry point or the
    // BUTTON handle the scheme name alone decides.
    if (m_pfGetThemeColor && m_hThemeButton) {
        COLORREF clr = 0;
        if (m_pfGetThemeColor(m_hThemeButton, 1, 0, 3823 /* TMT_ACCENTCOLORHINT */, &clr) != S_OK || clr == 1)
            return 0;
    }
    const std::wstring color = Lower(szColor);
    if (color == L"normalcolor")
        return 1;
    if (color == L"homestead")
        return 2;
    // Royale also reports a metallic scheme but is not the silver one. The search covers the whole
    // path, folders included, not just the file name.
    if (color == L"metallic")
        return Lower(path).find(L"royale") == std::wstring::npos ? 3 : 0;
    return 0;
}

void CVizoWinXPThemeManager::FillRebarPane(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectClient)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // This method has no result to report failure with, so it paints the plain bar face itself.
    if (!m_pfDrawThemeBackground || !m_hThemeRebar || !pBar || !pBar->GetSafeHwnd()) {
        pDC->FillRect(rectClient, &gd.m_brBarFace);
        return;
    }
    // One continuous band over all bars of a frame: the theme is drawn over
    // the frame's extent, seen from this bar.
    CWnd* pFrame = VIZOGetParentFrame(pBar, TRUE);
    const BOOL bFrameFound = pFrame && pFrame->GetSafeHwnd();
    // Without a parent frame the direct parent gives the extent, but the alignment to the
    // top-level frame below is then skipped.
    if (!bFrameFound)
        pFrame = pBar->GetParent();
    CRect rectFill(rectClient);
    if (pFrame && pFrame->GetSafeHwnd()) {
        CRect rectFrame;
        pFrame->GetWindowRect(rectFrame);
        // In the bar's own coordinates the frame usually starts at negative values: for a bar 100
        // pixels in from the frame's left edge, left is -100 and the pattern is already 100 pixels
        // along where the bar begins.
        pBar->ScreenToClient(rectFrame);
        // The right and bottom edges can only grow, so the requested area stays covered even if
        // the frame ends sooner.
        rectFill.right = std::max(rectFill.right, rectFrame.right);
        rectFill.bottom = std::max(rectFill.bottom, rectFrame.bottom);
        // A floating bar, or one in a mini frame, keeps its own top left corner as the pattern's
        // origin, since it has no neighbours to line up with.
        if (!pBar->IsFloating() && !pBar->GetParentMiniFrame()) {
            rectFill.left = rectFrame.left;
            rectFill.top = rectFrame.top;
            // Bars other than dock bars start the pattern at the top of the top-level frame's
            // client area, not at its window edge, which would include the caption.
            if (!pBar->IsKindOf(RUNTIME_CLASS(CVizoDockBar)) && bFrameFound) {
                CWnd* pTop = VIZOGetTopLevelFrame(pBar);
                if (pTop && pTop->GetSafeHwnd()) {
                    CRect rectTopClient;
                    pTop->GetClientRect(rectTopClient);
                    pTop->ClientToScreen(rectTopClient);
                    pBar->ScreenToClient(rectTopClient);
                    rectFill.top = rectTopClient.top;
                }
            }
        }
    }
    // The rectangle may reach far beyond the bar and no clip rectangle is passed, so confining the
    // paint to the bar is left to the DC.
    const RECT r = rectFill;
    m_pfDrawThemeBackground(m_hThemeRebar, pDC->GetSafeHdc(), 0, 0, &r, nullptr);
}
