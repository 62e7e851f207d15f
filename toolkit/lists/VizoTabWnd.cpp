/*
 * Lays out, paints and drives a row of tabs with its scroll, close and documents-menu buttons,
 * beside the area where the tabs' windows are shown. RecalcLayout divides the client area, then
 * has AdjustTabs compute the tabs' rectangles and AdjustTabsScroll bound the offset; painting and
 * hit testing work from those rectangles, so a change of tabs, style or font needs a new layout.
 * SetActiveTab switches windows and can be refused by the receiver of its notice. Mouse gestures
 * are a state machine in m_drag that holds the capture. Messages to the parent may destroy the
 * window, hence the handle tests after them.
 */
#include "VizoTabWnd.h"

#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoRegisteredMessages.h"
#include "VizoScrollBar.h"
#include "toolkit_resource.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CVizoTabWnd, CVizoBaseTabWnd)

namespace {

int TabWndScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

// The button images of the toolkit's menu image list.
constexpr int kTabImgClose = 5;
constexpr int kTabImgDocMenu = 13;
constexpr int kTabImgFlatRight = 14;
constexpr int kTabImgFlatLeft = 17;
constexpr int kTabImgHome = 18;
constexpr int kTabImgEnd = 19;
constexpr int kTabImgRight = 20;
constexpr int kTabImgLeft = 21;
constexpr int kTabImgDocMenuHidden = 33;

// Label widths by font and text. Every layout measures every label, and a
// layout runs on each resize, tab change and new tab: shaping the same
// texts again made opening many documents quadratic. The key is the font's
// whole description, not its handle, so a changed or re-created font never
// finds a stale width.
class CTabLabelWidths {
public:
    // The label fonts belong to others. Putting the DC's original font back first leaves none of
    // them selected in a DC that is being deleted.
    ~CTabLabelWidths()
    {
        if (m_hdc == nullptr)
            return;
        if (m_hOldFont != nullptr)
            ::SelectObject(m_hdc, m_hOldFont);
        ::DeleteDC(m_hdc);
    }

    // Looks the width up under the font's description and measures only on a miss. An empty label
    // is 0 without touching the cache or a DC.
    int Width(HFONT hFont, const CString& strText)
    {
        if (strText.IsEmpty())
            return 0;
        Widths* pWidths = WidthsFor(hFont);
        if (pWidths == nullptr)
            return Measure(hFont, strText); // no description to key by
        const std::wstring_view text(strText.GetString(), static_cast<size_t>(strText.GetLength()));
        if (auto it = pWidths->find(text); it != pWidths->end())
            return it->second;
        const int cx = Measure(hFont, strText);
        // Labels come and go with documents: keep the memory bounded.
        if (pWidths->size() >= kMaxTexts)
            pWidths->clear();
        pWidths->emplace(std::wstring(text), cx);
        return cx;
    }

private:
    // Together with equal_to<> this allows lookup by wstring_view, so a hit builds no string. A
    // string and a view of the same characters must hash alike, which is why both go through the
    // view's hash.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::wstring_view s) const { return std::hash<std::wstring_view>{}(s); }
    };
    using Widths = std::unordered_map<std::wstring, int, Hash, std::equal_to<>>;
    using Cache = std::unordered_map<std::wstring, Widths, Hash, std::equal_to<>>;
    // On reaching either limit the whole map is emptied instead of single entries being dropped;
    // the price is measuring the labels in use once more.
    static constexpr size_t kMaxTexts = 4096;
    static constexpr size_t kMaxFonts = 64;

    // The cache outlives the CTabLabelWidths object that AdjustTabs makes for one pass, which is
    // what lets the next layout find the widths again.
    static Cache& TheCache()
    {
        thread_local Cache cache; // windows and their fonts belong to one thread
        return cache;
    }

    // Returns the width table for the font, or null when the font is null or its description
    // cannot be read. The pointer stays good while tables are added, because unordered_map does
    // not move its elements on a rehash. Only the clear below invalidates it, and m_pWidths is set
    // anew right after.
    Widths* WidthsFor(HFONT hFont)
    {
        // The same font twice in a row skips reading its description. The bare handle will do as a
        // key here because the object lives for a single layout pass; over a longer time a freed
        // handle could come back as another font.
        if (hFont == m_hKeyFont && m_pWidths != nullptr)
            return m_pWidths;
        LOGFONTW lf{};
        if (hFont == nullptr || ::GetObjectW(hFont, sizeof(lf), &lf) != sizeof(lf))
            return nullptr;
        Cache& cache = TheCache();
        const std::wstring key = FontKey(lf);
        auto it = cache.find(key);
        if (it == cache.end()) {
            if (cache.size() >= kMaxFonts)
                cache.clear(); // only the current font's widths are held, and only here
            it = cache.emplace(key, Widths{}).first;
        }
        m_hKeyFont = hFont;
        m_pWidths = &it->second;
        return m_pWidths;
    }

    // Each of the five long fields goes in as two 16-bit units and each of the eight bytes as one,
    // so 18 characters come before the face name. A fixed-length front part keeps two different
    // fonts from running together into one key. A height of -12 is stored as FFF4 and FFFF. Zero
    // units do no harm, since the string carries its length.
    static std::wstring FontKey(const LOGFONTW& lf)
    {
        std::wstring key;
        for (long n : {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight}) {
            key += static_cast<wchar_t>(n & 0xFFFF);
            key += static_cast<wchar_t>((n >> 16) & 0xFFFF);
        }
        for (BYTE b : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
                       lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily})
            key += static_cast<wchar_t>(b);
        // The name counts up to its terminator. Whatever the array holds behind it is left out, or
        // one font could end up under several keys.
        for (size_t i = 0; i < LF_FACESIZE && lf.lfFaceName[i] != 0; ++i)
            key += lf.lfFaceName[i];
        return key;
    }

    // A memory DC: a window's DC would mark the window dirty and present
    // it on release although nothing was drawn.
    int Measure(HFONT hFont, const CString& strText)
    {
        // The DC is created on the first miss, so a pass that finds its labels in the cache needs
        // none.
        if (m_hdc == nullptr) {
            m_hdc = ::CreateCompatibleDC(nullptr);
            if (m_hdc == nullptr)
                return 0;
        }
        // No font: the DC's own, as a window DC would measure.
        HGDIOBJ hWant = hFont != nullptr ? hFont : m_hOldFont;
        // m_hFont starts as null, which stands for the DC's own font, so a run of labels in one
        // font selects it once. A null font after a real one selects the DC's own font again.
        if (hWant != nullptr && hFont != m_hFont) {
            HGDIOBJ hOld = ::SelectObject(m_hdc, hWant);
            // Just the first SelectObject returns the DC's original font. Later ones return a
            // label font, which must not be remembered as the one to restore.
            if (m_hOldFont == nullptr)
                m_hOldFont = hOld;
            m_hFont = hFont;
        }
        SIZE size{};
        ::GetTextExtentPoint32W(m_hdc, strText.GetString(), strText.GetLength(), &size);
        return size.cx;
    }

    HDC m_hdc = nullptr;
    HGDIOBJ m_hOldFont = nullptr;
    HFONT m_hFont = nullptr;
    // The font and table of the last successful WidthsFor. The table belongs to the thread's
    // cache, not to this object.
    HFONT m_hKeyFont = nullptr;
    Widths* m_pWidths = nullptr;
};

} // namespace

BEGIN_MESSAGE_MAP(CVizoTabWnd, CVizoBaseTabWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CVizoTabWnd::CVizoTabWnd(int nStyle) : m_nStyle(nStyle)
{
    m_bAutoDestroyWindow = TRUE;
    m_bHideInactiveWindow = TRUE;
    SetStyleFlags(nStyle);
}

CVizoTabWnd::~CVizoTabWnd() = default;

// ---- creation and style ----

void CVizoTabWnd::SetStyleFlags(int nStyle)
{
    // The style number becomes a set of flags that the rest of the code tests. m_bSharedScroll
    // comes on top of m_bFlat, and m_bHotTracking starts out along with m_bIsSlanted; the other
    // shape flags exclude one another. A style that sets no shape flag is the plain one
    // IsPlain3DStyle reports.
    m_nStyle = nStyle;
    m_bFlat = nStyle == STYLE_FLAT || nStyle == STYLE_FLAT_SHARED_HORZ_SCROLL;
    m_bSharedScroll = nStyle == STYLE_FLAT_SHARED_HORZ_SCROLL;
    m_bIsSlanted = nStyle == STYLE_3D_SLANTED;
    m_bIsSlantedCompact = nStyle == STYLE_3D_SLANTED_COMPACT;
    m_bIsRounded = nStyle == STYLE_3D_ROUNDED || nStyle == STYLE_3D_ROUNDED_SCROLL;
    m_bStripMarker = nStyle == STYLE_STRIP_MARKER;
    m_bBoxes = nStyle == STYLE_BOXES;
    m_bPointer = nStyle == STYLE_POINTER;
    m_bHotTracking = nStyle == STYLE_3D_SLANTED;
    if (m_bFlat)
        m_bIsActiveTabBold = FALSE;
}

BOOL CVizoTabWnd::IsPlain3DStyle() const
{
    return !m_bFlat && !m_bIsSlanted && !m_bIsSlantedCompact && !m_bIsRounded && !m_bStripMarker && !m_bBoxes && !m_bPointer;
}

// Needs a live parent and an object that has no window yet. The options are stored before
// CWnd::Create, because that call sends WM_CREATE and OnCreate already builds the buttons and the
// row height from them. A location other than LOCATION_BOTTOM counts as top.
BOOL CVizoTabWnd::Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int location, int nCloseOption)
{
    if (!pParentWnd || !pParentWnd->GetSafeHwnd() || GetSafeHwnd())
        return FALSE;
    SetStyleFlags(nStyle);
    m_location = location == LOCATION_BOTTOM ? LOCATION_BOTTOM : LOCATION_TOP;
    // Creation gives style 10 its scroll buttons too.
    m_bScroll = nStyle == 1 || nStyle == 2 || nStyle == 3 || nStyle == 4 || nStyle == 5 || nStyle == 7 || nStyle == 8 || nStyle == 10;
    m_bCloseBtn = nCloseOption != 0;
    m_nCreationOption = nCloseOption;
    // CS_DBLCLKS makes Windows send double-click messages to this class. There is no background
    // brush, so the window depends on Draw to fill it.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    return CWnd::Create(lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

// Makes a plain STYLE_3D tab window with its tabs on top and adds the given style bits to those
// Create has set. The result is this object, or null if the window could not be created.
CWnd* CVizoTabWnd::CreateInPlaceOf(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect)
{
    if (!Create(STYLE_3D, rect, pParent, nID, LOCATION_TOP, FALSE))
        return nullptr;
    ModifyStyle(0, dwStyle);
    return this;
}

// Without bRebuild the flags, button images and row height change, but the buttons, the rectangles
// and the picture on screen stay as they were until the caller lays the window out again.
BOOL CVizoTabWnd::ModifyTabStyle(int nStyle, BOOL bRebuild)
{
    SetStyleFlags(nStyle);
    if (bRebuild) {
        // Unlike Create, this list leaves out style 10, so switching to that style at run time
        // leaves it without scroll buttons.
        m_bScroll = nStyle == 1 || nStyle == 2 || nStyle == 3 || nStyle == 4 || nStyle == 5 || nStyle == 7 || nStyle == 8;
        if (GetSafeHwnd())
            CreateButtons();
    }
    SetupButtonImages();
    RecalcTabsHeight();
    if (bRebuild) {
        RecalcLayout();
        if (GetSafeHwnd())
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return TRUE;
}

int CVizoTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CVizoBaseTabWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateButtons();
    if (m_bFlat) {
        m_brActiveTab.DeleteObject();
        m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
    }
    // Flat tabs show no tooltip of their own; close buttons have one always.
    CreateTabToolTips(!m_bFlat, TRUE);
    RecalcTabsHeight();
    return 0;
}

// Destroys the old buttons and builds those the current style needs, so it can run again after a
// style change. m_lstButtons holds pointers into the m_btn array, which owns the objects; its
// order is the order of placement.
void CVizoTabWnd::CreateButtons()
{
    for (CVizoTabButton& btn : m_btn)
        if (btn.GetSafeHwnd())
            btn.DestroyWindow();
    m_lstButtons.clear();
    if (m_pScrollBar && m_pScrollBar->GetSafeHwnd())
        m_pScrollBar->DestroyWindow();
    m_pScrollBar.reset();
    if (!GetSafeHwnd())
        return;
    // A button enters the list only once its window exists. A failed creation leaves that slot of
    // m_btn without a window, which the other methods test for. The button starts with an empty
    // rectangle, and PlaceButtons gives it its place.
    auto make = [this](int nButton) {
        CVizoTabButton& btn = m_btn[nButton];
        if (!btn.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1)))
            return;
        btn.m_nFlatStyle = 1;
        btn.m_bDrawFocus = FALSE;
        m_lstButtons.push_back(&btn);
    };
    // PlaceButtons lays the buttons out in the order they are made here: home, left, right, end,
    // close. A flat scrolling style has all five, the other scrolling styles have left, right and
    // close, and a style that does not scroll has close alone.
    if (m_bScroll) {
        if (m_bFlat)
            make(BTN_HOME);
        make(BTN_LEFT);
        make(BTN_RIGHT);
        if (m_bFlat)
            make(BTN_END);
    }
    make(BTN_CLOSE);
    if (!m_bFlat) {
        const std::pair<int, UINT> tips[] = {
            {BTN_CLOSE, IDS_VIZO_CLOSEBAR}, {BTN_LEFT, IDS_VIZO_TAB_SCROLL_LEFT}, {BTN_RIGHT, IDS_VIZO_TAB_SCROLL_RIGHT}};
        for (const auto& [nButton, nString] : tips) {
            if (!m_btn[nButton].GetSafeHwnd())
                continue;
            CString strTip;
            strTip.LoadString(nString);
            m_btn[nButton].SetTooltip(strTip);
        }
    }
    // If the bar cannot be created the pointer is dropped again; the shared-scroll methods test it
    // and carry on without a bar.
    if (m_bSharedScroll) {
        m_pScrollBar = std::make_unique<CVizoScrollBar>();
        if (!m_pScrollBar->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1)))
            m_pScrollBar.reset();
    }
    SetupButtonImages();
}

// Gives the existing buttons their images and repeat rate, and has to run again when the style or
// the documents menu changes. A WS_EX_LAYOUTRTL window is mirrored, so the left button stands on
// the right there; the home and end images and those of the non-flat arrows trade places to match.
void CVizoTabWnd::SetupButtonImages()
{
    if (!GetSafeHwnd())
        return;
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The button's standard image takes states after the image, no second
    // image: the arrows' hot forms cannot be given and hover keeps the state.
    const int nState = (m_bIsSlanted || m_bIsSlantedCompact || m_bIsRounded) ? 0 : 4;
    // A held arrow repeats, except on slanted tabs and with the documents menu on, where the right
    // button should open the menu once for a press.
    const int nRepeat = (m_bIsSlanted || m_bTabDocumentsMenu) ? 0 : 50;
    if (m_btn[BTN_LEFT].GetSafeHwnd()) {
        m_btn[BTN_LEFT].SetAutoRepeatMode(nRepeat);
        if (m_bFlat)
            m_btn[BTN_LEFT].SetStdImage(kTabImgFlatLeft, 0, -1, -1, 0);
        else
            m_btn[BTN_LEFT].SetStdImage(bRTL ? kTabImgRight : kTabImgLeft, nState);
    }
    if (m_btn[BTN_RIGHT].GetSafeHwnd()) {
        m_btn[BTN_RIGHT].SetAutoRepeatMode(nRepeat);
        // With the documents menu on, the right button is the menu button. The left one keeps its
        // image, but PlaceButtons gives it no room.
        if (m_bTabDocumentsMenu)
            m_btn[BTN_RIGHT].SetStdImage(kTabImgDocMenu, nState);
        else if (m_bFlat)
            m_btn[BTN_RIGHT].SetStdImage(kTabImgFlatRight, 0, -1, -1, 0);
        else
            m_btn[BTN_RIGHT].SetStdImage(bRTL ? kTabImgLeft : kTabImgRight, nState);
    }
    if (m_btn[BTN_CLOSE].GetSafeHwnd())
        m_btn[BTN_CLOSE].SetStdImage(kTabImgClose, nState);
    if (m_btn[BTN_HOME].GetSafeHwnd())
        m_btn[BTN_HOME].SetStdImage(bRTL ? kTabImgEnd : kTabImgHome, 0);
    if (m_btn[BTN_END].GetSafeHwnd())
        m_btn[BTN_END].SetStdImage(bRTL ? kTabImgHome : kTabImgEnd, 0);
}

// The active visual manager has the first say; -1 from it leaves the choice to the style. The
// manager takes a non-const window, hence the cast.
int CVizoTabWnd::GetButtonsImageState(int /*nButton*/) const
{
    const int n = CVizoVisualManager::GetActive()->GetTabButtonImageState(const_cast<CVizoTabWnd*>(this), nullptr);
    if (n != -1)
        return n;
    return (m_bIsSlanted || m_bIsSlantedCompact || m_bIsRounded || m_bStripMarker || m_bBoxes) ? 0 : 4;
}

// The flag decides whether GetTabsHeight reports a row at all, so a change needs a full layout.
// Without a window the flag is just stored for a later layout to use.
void CVizoTabWnd::HideSingleTab(BOOL bHide)
{
    if (m_bHideSingleTab == bHide)
        return;
    m_bHideSingleTab = bHide;
    if (GetSafeHwnd()) {
        RecalcLayout();
        SyncSharedScrollBar();
    }
}

void CVizoTabWnd::SetHideWhenEmpty(BOOL bHide)
{
    if (m_bHideWhenEmpty == bHide)
        return;
    m_bHideWhenEmpty = bHide;
    // Kept equal to m_bHideWhenEmpty, since the layout hides an empty row when either of the two
    // is on; clearing one alone would leave the row hidden.
    m_bHideNoTabs = bHide;
    if (GetSafeHwnd()) {
        RecalcLayout();
        SyncSharedScrollBar();
    }
}

// A bold label is wider, so a change needs a new layout and not merely a repaint. For flat styles
// FALSE is stored whatever the caller asks.
void CVizoTabWnd::SetActiveTabBold(BOOL bBold)
{
    m_bIsActiveTabBold = m_bFlat ? FALSE : bBold;
    if (GetSafeHwnd()) {
        RecalcLayout();
        SyncSharedScrollBar();
    }
}

// The modes as the layout reads them: 0 no buttons, 1 on the active tab, 2 also on the tab under
// the mouse, 3 like 2 but with room kept in each tab, 4 on each tab. Values outside are pulled in,
// so 7 becomes 4. The widths change with the mode, so the active tab is brought back into view.
void CVizoTabWnd::SetTabCloseButtonMode(int nMode)
{
    m_nTabCloseButtonMode = std::clamp(nMode, 0, 4);
    m_bCloseOnTabs = m_nTabCloseButtonMode != 0;
    RecalcLayout();
    EnsureVisible(m_iActiveTab);
}

void CVizoTabWnd::SetButtonsVisible(BOOL bVisible)
{
    m_bButtonsVisible = bVisible;
    RecalcLayout();
}

void CVizoTabWnd::SetHideDisabledScrollButtons(BOOL bHide)
{
    m_bHideDisabledScrollButtons = bHide;
    m_bHideInactiveScrollButtons = bHide;
    RecalcLayout();
}

void CVizoTabWnd::SetResizeBarSide(int nSide)
{
    SetSplitterStyle(nSide);
}

// Switching the highlight on repaints in any case. Switching it off clears the tab selection first
// and repaints here if that call returns 0.
void CVizoTabWnd::SetTabGroupHighlighted(BOOL bHighlighted)
{
    m_bTabGroupHighlighted = bHighlighted;
    if (!GetSafeHwnd())
        return;
    if (bHighlighted || ResetTabsSelection() == 0)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// The right scroll button doubles as the menu button, so images and layout both change: the left
// button loses its place, and AdjustTabs leaves out tabs that do not fit. nLook picks the button's
// image in UpdateScrollButtons.
void CVizoTabWnd::EnableTabDocumentsMenu(BOOL bEnable, int nLook)
{
    m_bTabDocumentsMenu = bEnable;
    m_nDocumentsMenuLook = nLook;
    m_bTabDocumentsMenuOption = nLook != 0;
    SetupButtonImages();
    RecalcLayout();
}

// The height of the band between the row and the window area: one text height for the strip
// marker, 6 scaled units for the pointer, and 0 for the other styles or with no visible tab.
// RecalcLayout reserves the band and Draw paints in it, so both must get their figure from here.
int CVizoTabWnd::GetIndicatorHeight() const
{
    if (GetVisibleTabsNum() == 0)
        return 0;
    if (m_bStripMarker) {
        int nMargin = 0;
        return GetTabTextHeight(nMargin);
    }
    if (m_bPointer)
        return TabWndScaled(6);
    return 0;
}

// The new-tab button is an entry of m_tabs without a window, kept at the very end, where the code
// elsewhere expects it. The test on the last entry keeps a second one out, so a repeated call just
// replaces the command.
void CVizoTabWnd::EnableNewTab(CObject* pCommand)
{
    m_pNewTabCommand = pCommand;
    if (pCommand) {
        if (m_tabs.empty() || !m_tabs.back().m_bIsNewTab) {
            CVizoTabInfo info(m_strNewTabLabel, -1, nullptr, m_nNextTabID++, FALSE);
            info.m_bIsNewTab = TRUE;
            m_tabs.push_back(std::move(info));
        }
    } else if (!m_tabs.empty() && m_tabs.back().m_bIsNewTab) {
        m_bRemovingNewTab = TRUE;
        if (GetTabsNum() == 1)
            m_tabs.clear();
        else
            RemoveTab(GetTabsNum() - 1, FALSE);
        m_bRemovingNewTab = FALSE;
    }
    RecalcLayout();
}

// ---- heights and fonts ----

CFont* CVizoTabWnd::GetTabFont() const
{
    // A font in m_hFont wins as long as the handle still names a font; GetObjectType turns down a
    // deleted one, and the toolkit's own fonts take over. The flat style uses the font that
    // RecalcTabsHeight has fitted to the row, or the regular one until that exists.
    if (m_hFont && ::GetObjectType(m_hFont) == OBJ_FONT)
        return CFont::FromHandle(m_hFont);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (m_bFlat)
        return m_fntTabs.GetSafeHandle() ? const_cast<CFont*>(&m_fntTabs) : &gd.m_fontRegular;
    return m_bLargeFont ? &gd.m_fontLarge : &gd.m_fontRegular;
}

// Sets m_nTabsHeight by style. Boxes take a line of text plus its margins, flat tabs without a
// font of their own about the height of a horizontal scroll bar, and the compact slanted and
// strip-marker styles the greater of image and text. The rest use the base class's figure plus the
// visual manager's extra height.
void CVizoTabWnd::RecalcTabsHeight()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const int E = CVizoVisualManager::GetActive()->GetTabExtraHeight(this);
    const int M = TabWndScaled(4);
    if (m_bBoxes) {
        m_nTabsHeight = gd.m_nTextHeightHorz + 2 * gd.m_nTextMarginsHorz;
        return;
    }
    if (m_bFlat && !(m_hFont && ::GetObjectType(m_hFont) == OBJ_FONT)) {
        m_nTabsHeight = M / 2 + ::GetSystemMetrics(SM_CYHSCROLL) + E;
        // The own label font: the regular one, made smaller until it fits.
        LOGFONTW lf{};
        gd.m_fontRegular.GetLogFont(&lf);
        lf.lfQuality = 5;
        CWindowDC dc(nullptr);
        // lfHeight moves one step towards zero in each round, so -14 becomes -13 and 14 becomes
        // 13, until the text plus M / 2 fits the row. The limit of 64 rounds and the test for 0
        // end the loop even if nothing fits.
        for (int nGuard = 0; nGuard < 64; nGuard++) {
            m_fntTabs.DeleteObject();
            m_fntTabs.CreateFontIndirect(&lf);
            CFont* pOld = dc.SelectObject(&m_fntTabs);
            TEXTMETRICW tm{};
            dc.GetTextMetrics(&tm);
            // The font comes out of the DC again, because the next round deletes it and a font
            // must not be deleted while it is selected.
            dc.SelectObject(pOld);
            if (tm.tmHeight + M / 2 <= m_nTabsHeight || lf.lfHeight == 0)
                break;
            lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
        }
        // The bold font takes over the height found for the regular one. AdjustTabs measures flat
        // labels with it, so a label has room in either weight.
        lf.lfWeight = FW_BOLD;
        m_fntTabsBold.DeleteObject();
        m_fntTabsBold.CreateFontIndirect(&lf);
        return;
    }
    if (!m_bIsSlantedCompact && !m_bStripMarker) {
        CVizoBaseTabWnd::RecalcTabsHeight();
        m_nTabsHeight += E;
        return;
    }
    int nMargin = 0;
    const int nText = GetTabTextHeight(nMargin);
    // An image 16 high asks for 23. A text height of 20 with a margin of 4 and no extra asks for
    // 22, so the row becomes 23. Without images the first term is 0 and the text decides.
    m_nTabsHeight = std::max(m_sizeImage.cy > 0 ? m_sizeImage.cy + 7 : 0, nText - nMargin + 6 + E);
}

// The height in use, as opposed to the stored one: 0 while the row is hidden for having too few
// tabs. With the shared scroll bar the stored height is returned whatever the number of tabs.
int CVizoTabWnd::GetTabsHeight() const
{
    if (m_bSharedScroll)
        return m_nTabsHeight;
    const int nVisible = GetVisibleTabsNum();
    if ((m_bHideSingleTab && nVisible < 2) || ((m_bHideWhenEmpty || m_bHideNoTabs) && nVisible == 0))
        return 0;
    return m_nTabsHeight;
}

// Flat styles refuse images, so FALSE may be due to the style and not to the resource.
BOOL CVizoTabWnd::SetImageList(UINT uiID, int cx, COLORREF clrTransp)
{
    if (m_bFlat)
        return FALSE;
    return CVizoBaseTabWnd::SetImageList(uiID, cx, clrTransp);
}

BOOL CVizoTabWnd::SetImageListHandle(HIMAGELIST hImageList)
{
    if (m_bFlat)
        return FALSE;
    return CVizoBaseTabWnd::SetImageListHandle(hImageList);
}

// ---- layout ----

BOOL CVizoTabWnd::IsPtInTabArea(CPoint pt) const
{
    return m_rectTabsArea.PtInRect(pt);
}

// The row is returned in the rectangle for its side, and the other one comes back empty.
void CVizoTabWnd::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (m_location == LOCATION_TOP)
        rectTabAreaTop = m_rectTabsArea;
    else
        rectTabAreaBottom = m_rectTabsArea;
}

// Divides the client area from the outside in: the resize bar takes its strip, the row its edge
// less the buttons, and the windows get what is left. The order matters, since each step works on
// the remainder of the one before, and AdjustTabs at the end needs the finished row.
void CVizoTabWnd::RecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    if (m_nTabsHeight <= 0)
        RecalcTabsHeight();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const int nIndicator = GetIndicatorHeight();
    const int nRowHeight = GetTabsHeight();
    const int nBorder = GetTabBorderSize();
    const int nVisible = GetVisibleTabsNum();
    // GetTabsHeight makes a similar test but still reports a height for the shared scroll style.
    // Here the row and its buttons go away in that style too.
    const BOOL bHideRow = (m_bHideSingleTab && nVisible < 2) || ((m_bHideWhenEmpty || m_bHideNoTabs) && nVisible == 0);

    CRect rectClient;
    GetClientRect(rectClient);
    // The group's resize bar takes the far edge.
    const int nBar = TabWndScaled(5);
    m_rectSplitter.SetRectEmpty();
    // The max keeps the bar inside a client area smaller than itself: with a width of 3 and a bar
    // of 5 the bar starts at 0, and rectClient is left with width 0 and not -2.
    if (m_nSplitterStyle == SPLITTER_VERT) {
        m_rectSplitter = CRect(std::max(rectClient.left, rectClient.right - nBar), rectClient.top, rectClient.right, rectClient.bottom);
        rectClient.right = m_rectSplitter.left;
    } else if (m_nSplitterStyle == SPLITTER_HORZ) {
        m_rectSplitter = CRect(rectClient.left, std::max(rectClient.top, rectClient.bottom - nBar), rectClient.right, rectClient.bottom);
        rectClient.bottom = m_rectSplitter.top;
    }
    m_rectResizeBar = m_rectSplitter;

    m_rectTabsArea = rectClient;
    const int nFrameMargin = pVM->GetTabFrameMargin(this);
    m_rectTabsArea.DeflateRect(nFrameMargin, 0);

    // Buttons.
    int w = 0;
    int nButtonsWidth = 0;
    if (m_bScroll || !m_lstButtons.empty()) {
        // Square buttons are a third wider than the row is high, so a row of 24 gives 32. The
        // others are sized for the menu image and, outside the flat style, held to 4 less than the
        // row's height.
        if (m_bSquareButtons) {
            w = nRowHeight * 4 / 3;
        } else {
            w = pVM->GetButtonExtraSize().cx + CVizoMenuImages::GetImageSize().cx + 4;
            if (!m_bFlat)
                w = std::min(w + 2, std::max(0, nRowHeight - 4));
        }
        // The list also holds buttons that PlaceButtons will not show, so the same tests take them
        // off the count. A shown button costs its width plus the gap of 3: two buttons of 18 take
        // 42.
        int nCount = static_cast<int>(m_lstButtons.size());
        if (m_btn[BTN_CLOSE].GetSafeHwnd() && (!m_bCloseBtn || HasTabCloseButtons()))
            nCount--;
        if (m_bTabDocumentsMenu && m_btn[BTN_LEFT].GetSafeHwnd())
            nCount--;
        nButtonsWidth = (bHideRow || !m_bButtonsVisible) ? 0 : std::max(0, nCount) * (w + 3);
    }
    // For slanted and rounded tabs the left arrow stands in front of the row and not with the
    // others behind it. The row gives up one button width at its left end for that.
    const BOOL bLeftButtonFirst = (m_bIsSlanted || m_bIsSlantedCompact || m_bIsRounded) && !m_bTabDocumentsMenu && m_bScroll;

    int xButtons = 0, yButtons = 0, hButtons = w;
    if (m_bFlat) {
        if (m_location == LOCATION_TOP) {
            // The row lies over the innermost pixel of the border: with a border of 3 it starts 2
            // pixels in, with a border of 1 or none at the very edge.
            m_rectTabsArea.top = rectClient.top + (nBorder > 1 ? nBorder - 1 : 0);
            m_rectTabsArea.bottom = m_rectTabsArea.top + nRowHeight;
        } else {
            m_rectTabsArea.bottom = rectClient.bottom - (nBorder > 1 ? nBorder - 1 : 0);
            m_rectTabsArea.top = m_rectTabsArea.bottom - nRowHeight;
        }
        m_rectTabsArea.right--;
        m_rectTabsArea.left = rectClient.left + nButtonsWidth + 1;
        // The buttons have used up the width. The row then takes the client width back, less the
        // border on either side.
        if (m_rectTabsArea.left >= m_rectTabsArea.right)
            m_rectTabsArea = CRect(rectClient.left + (nBorder ? nBorder + 1 : 0), m_rectTabsArea.top,
                                   rectClient.right - (nBorder ? nBorder + 1 : 0), m_rectTabsArea.bottom);
        // No room for the row and its border: the row collapses to nothing, and the window area
        // keeps the full height.
        if (rectClient.Height() < nRowHeight + nBorder)
            m_rectTabsArea.bottom = m_rectTabsArea.top;
        if (!m_bSquareButtons)
            yButtons = std::max<int>(m_rectTabsArea.top, m_rectTabsArea.top + (m_rectTabsArea.Height() - w) / 2);
        else {
            yButtons = m_rectTabsArea.top;
            hButtons = nRowHeight - 2;
        }
        xButtons = rectClient.left + nBorder + 1;
    } else {
        if (m_location == LOCATION_TOP) {
            m_rectTabsArea.top = rectClient.top;
            m_rectTabsArea.bottom = rectClient.top + nRowHeight;
        } else {
            m_rectTabsArea.bottom = rectClient.bottom;
            m_rectTabsArea.top = rectClient.bottom - nRowHeight;
        }
        if (m_bScroll) {
            m_rectTabsArea.right -= nButtonsWidth;
            if (bLeftButtonFirst)
                m_rectTabsArea.left += w;
        }
        xButtons = m_rectTabsArea.right + 1;
        hButtons = m_bSquareButtons ? nRowHeight - 2 : w;
        yButtons = m_rectTabsArea.top + (m_rectTabsArea.Height() - hButtons) / 2;
    }
    if (m_rectTabsArea.right < m_rectTabsArea.left)
        m_rectTabsArea.right = m_rectTabsArea.left;
    if (bHideRow || nRowHeight == 0)
        m_rectTabsArea.SetRectEmpty();
    m_nScrollButtonsWidth = nButtonsWidth;
    m_bHasScrollButtons = m_bScroll;
    PlaceButtons(xButtons, yButtons, w, hButtons, bHideRow || !m_bButtonsVisible, 3);

    // The window area.
    m_rectWndArea = rectClient;
    if (nBorder > 0)
        m_rectWndArea.DeflateRect(nBorder + 1, nBorder + 1);
    // The edge on the row's side is set anew and not just moved in: it follows the row's edge,
    // with room for the border and the indicator where the style has them. When the row is empty
    // the window area stays as deflated above.
    if (!m_rectTabsArea.IsRectEmpty()) {
        if (m_bFlat) {
            if (m_location == LOCATION_TOP)
                m_rectWndArea.top = m_rectTabsArea.bottom + nBorder;
            else
                m_rectWndArea.bottom = m_rectTabsArea.top;
        } else if (m_location == LOCATION_TOP) {
            m_rectWndArea.top = m_rectTabsArea.bottom + nBorder + nIndicator;
        } else {
            m_rectWndArea.bottom = m_rectTabsArea.top - nBorder - nIndicator;
        }
    }
    // Borders wider than the client area leave the edges crossed. They are closed up, so the tabs'
    // windows get size 0 and not a negative one.
    if (m_rectWndArea.right < m_rectWndArea.left)
        m_rectWndArea.right = m_rectWndArea.left;
    if (m_rectWndArea.bottom < m_rectWndArea.top)
        m_rectWndArea.bottom = m_rectWndArea.top;

    if (m_bAutoSizeWindow) {
        for (const CVizoTabInfo& tab : m_tabs) {
            CWnd* pWnd = tab.m_pWnd;
            // Only our own children are placed; MDI documents belong to the
            // MDI client area.
            if (tab.m_bVisible && pWnd && pWnd->GetSafeHwnd() && ::GetParent(pWnd->GetSafeHwnd()) == m_hWnd)
                pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(), m_rectWndArea.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    // The shared bar takes its width from the row's right end, so it has to be placed before
    // AdjustTabs measures the tabs against the row.
    RepositionSharedScrollBar();
    AdjustTabs();
    // If no tab was left out for want of room, a complete display order is dropped and the tabs
    // are laid out again in index order. MDI tabs keep their order.
    if (!m_bSomeTabsHidden && static_cast<int>(m_arDisplayOrder.size()) == GetTabsNum() && !m_arDisplayOrder.empty() && !IsMDITab()) {
        m_arDisplayOrder.clear();
        AdjustTabs();
    }
    // Runs last, because the greatest offset follows from m_nTabsTotalWidth, which AdjustTabs has
    // just set.
    AdjustTabsScroll();
    Invalidate();
}

// Walks the list in creation order and puts the buttons side by side from x on. A button that is
// not wanted gets size 0 instead of being hidden with ShowWindow, which UpdateScrollButtons uses
// for its own purpose.
void CVizoTabWnd::PlaceButtons(int x, int y, int cx, int cy, BOOL bHideAll, int nGap)
{
    const BOOL bLeftFirst = (m_bIsSlanted || m_bIsSlantedCompact || m_bIsRounded) && !m_bTabDocumentsMenu;
    BOOL bFirst = TRUE;
    for (CVizoTabButton* pBtn : m_lstButtons) {
        if (!pBtn->GetSafeHwnd())
            continue;
        BOOL bHide = bHideAll || !m_bButtonsVisible;
        if (pBtn == &m_btn[BTN_CLOSE] && (!m_bCloseBtn || HasTabCloseButtons()))
            bHide = TRUE;
        if (pBtn == &m_btn[BTN_LEFT] && m_bTabDocumentsMenu)
            bHide = TRUE;
        if (bHide) {
            pBtn->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (bFirst && bLeftFirst && pBtn == &m_btn[BTN_LEFT]) {
            // This arrow goes into the gap in front of the row and does not move x on, so the next
            // button still starts at x.
            pBtn->SetWindowPos(nullptr, m_rectTabsArea.left - cx - 1, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            pBtn->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
            x += cx + nGap;
        }
        bFirst = FALSE;
        pBtn->Invalidate();
    }
}

// Computes the rectangle, full width and close button of the tabs in display order, starting at
// the row's left edge less the scroll offset. The first pass gives a tab the width its content
// wants. If the row cannot scroll and the tabs do not fit, a second pass shares the width out.
// Close buttons and tooltips come last, since they follow the final rectangles. The row and its
// height must already be set by RecalcLayout.
void CVizoTabWnd::AdjustTabs()
{
    m_bSomeTabsHidden = FALSE;
    const int nVisible = GetVisibleTabsNum();
    const int nRowHeight = GetTabsHeight();
    // Without a row the tabs get empty rectangles, which is what drawing takes as the sign to pass
    // them over.
    if (nVisible == 0 || nRowHeight == 0 || m_rectTabsArea.IsRectEmpty() || (m_bHideSingleTab && nVisible <= 1)) {
        for (CVizoTabInfo& tab : m_tabs) {
            tab.m_rect.SetRectEmpty();
            tab.m_rectClose.SetRectEmpty();
            SetTabToolRect(tab, FALSE);
        }
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CTabLabelWidths labels;
    const BOOL bOwnFont = m_hFont && ::GetObjectType(m_hFont) == OBJ_FONT;
    CFont* pFont = (m_bFlat && !bOwnFont && m_fntTabsBold.GetSafeHandle()) ? &m_fntTabsBold : GetTabFont();
    const HFONT hFont = pFont != nullptr ? static_cast<HFONT>(pFont->GetSafeHandle()) : nullptr;

    const int I = TabWndScaled(4);
    const int T = TabWndScaled(4);
    const CRect& row = m_rectTabsArea;
    int x = row.left - m_nScrollOffset;
    int nNewTabWidth = IsNewTabEnabled() ? nRowHeight - 2 * I : 0;
    int nMode = m_nTabCloseButtonMode;
    // The stored mode stays as it is and is just read differently here. OnTabHotChanged makes the
    // same change for flat styles, so the two have to agree.
    if (m_bFlat && (nMode == 2 || nMode == 3))
        nMode = 1;
    if (m_bBoxes)
        nMode = 0;

    std::vector<int> order;
    // The display order counts only while it has as many entries as there are tabs. When the
    // numbers differ it is out of date, and index order is used.
    if (static_cast<int>(m_arDisplayOrder.size()) == GetTabsNum()) {
        order = m_arDisplayOrder;
    } else {
        for (int i = 0; i < GetTabsNum(); i++)
            order.push_back(i);
    }
    const int iFirstInOrder = order.empty() ? 0 : order.front();

    m_nTabsTotalWidth = 0;
    int nOverlapLast = 0;
    for (int i : order) {
        CVizoTabInfo& tab = m_tabs[static_cast<size_t>(i)];
        tab.m_rectClose.SetRectEmpty();
        if (!tab.m_bVisible) {
            tab.m_nFullWidth = 0;
            tab.m_rect.SetRectEmpty();
            continue;
        }
        const int nImageWidth = (tab.m_hIcon || (tab.m_iImage >= 0 && m_pImageList)) ? m_sizeImage.cx : 0;
        // The slanted styles measure their labels in bold whether the tab is active or not, so the
        // label widths stay the same when another tab becomes active.
        const BOOL bBold = m_bIsActiveTabBold && !bOwnFont && !m_bLargeFont &&
                           (i == m_iActiveTab || m_bIsSlanted || m_bIsSlantedCompact);
        const HFONT hLabelFont =
            bBold && gd.m_fontBold.GetSafeHandle() ? static_cast<HFONT>(gd.m_fontBold.GetSafeHandle()) : hFont;
        int nOverlap = 0;
        int nFull = 0;
        if (tab.m_bIsNewTab) {
            if (tab.m_strText.IsEmpty()) {
                nFull = nNewTabWidth;
            } else {
                nFull = labels.Width(hLabelFont, tab.m_strText) + 2 * I;
                nNewTabWidth = nFull;
            }
            if (m_bFlat)
                nFull = std::max(nFull, TabWndScaled(20));
            if (m_bIsRounded)
                nFull += nRowHeight;
            else if (m_bIsSlanted)
                nFull += 2 * I + nRowHeight;
            else if (m_bIsSlantedCompact)
                nFull += I + nRowHeight;
        } else {
            CString strText = tab.m_strText;
            if (m_bUpperCase)
                strText.MakeUpper();
            const int nLabel = tab.m_bIconOnly ? 0 : labels.Width(hLabelFont, strText);
            // A label 40 wide with an image of 16 and both margins at 4 gives 40 + 8 + 16 + 4 =
            // 68.
            nFull = nLabel + 2 * T + nImageWidth + I;
            if (m_bIsRounded) {
                nFull += nRowHeight;
                nOverlap = nRowHeight - 2 * I - 1;
            } else if (m_bIsSlanted) {
                nFull += nRowHeight + 2 * I;
                nOverlap = nRowHeight - I - 1;
            } else if (m_bIsSlantedCompact) {
                nFull += nRowHeight;
                nOverlap = nRowHeight - I - 1;
            } else if (m_bBoxes) {
                nFull = nRowHeight;
            }
            nOverlap = std::max(0, nOverlap);
            // Room for the close button. In modes 1 and 2 just the active tab gets it. In modes 3
            // and 4 the other tabs get it too, so in mode 3 a tab keeps its width when the mouse
            // brings its button up.
            if (nMode == 3 || nMode == 4 || ((nMode == 1 || nMode == 2) && i == m_iActiveTab))
                nFull += m_bFlat ? nRowHeight + 2 : nRowHeight - 2;
        }
        tab.m_nFullWidth = nFull;
        int nWidth = nFull;
        // The maximum applies while the row can scroll, and the minimum when it cannot or no
        // maximum is set. m_nFullWidth keeps the width before this cut, and the tooltip test at
        // the end compares against it.
        if (m_bScroll && m_nTabMaxWidth > 0)
            nWidth = std::min(nWidth, m_nTabMaxWidth);
        else if (m_nTabMinWidth > 0)
            nWidth = std::max(nWidth, m_nTabMinWidth);

        // The tab is 2 lower than the row. With the tabs on top it is moved down by that much, so
        // the gap lies above it and the tab reaches the row's lower edge.
        tab.m_rect = CRect(x, row.top, x + nWidth, row.bottom - 2);
        if (m_location == LOCATION_TOP)
            tab.m_rect.OffsetRect(0, 2);

        // With the documents menu, a tab that would run past the row's end, less the room for the
        // new-tab button, is left out. The exception is the active tab in first place: it is cut
        // to the row if enough of it remains, so that the row still shows the tab in use.
        if (m_bTabDocumentsMenu && !tab.m_bIsNewTab && tab.m_rect.right > row.right - (IsNewTabEnabled() ? nNewTabWidth : 0)) {
            if (i == m_iActiveTab && i == iFirstInOrder && row.right - tab.m_rect.left >= nOverlap + 2 * T) {
                tab.m_rect.right = row.right;
            } else {
                // x does not move on for a tab left out, so a narrower one later in the order may
                // still take the place. The flag makes UpdateScrollButtons choose the image for
                // hidden tabs.
                tab.m_nFullWidth = 0;
                tab.m_rect.SetRectEmpty();
                m_bSomeTabsHidden = TRUE;
                continue;
            }
        }
        // With a width of 100 and an overlap of 19 the next tab starts 82 further on. The total
        // counts the first tab without an overlap, so two such tabs add up to 101 + 82 = 183.
        x += nWidth - nOverlap + 1;
        m_nTabsTotalWidth += nWidth + 1 - (i == iFirstInOrder ? 0 : nOverlap);
        nOverlapLast = nOverlap;
        // A flat tab reaches half a row height into the next one. x has already moved on, so this
        // does not shift the tabs behind it.
        if (m_bFlat)
            tab.m_rect.right += nRowHeight / 2;
    }
    (void)nOverlapLast;

    // x now stands behind the last tab, so x < row.right means that everything fitted. The half
    // row height added to the total leaves room at the end for the part by which a flat tab
    // reaches beyond its width.
    if (m_bScroll || x < row.right) {
        m_nTabsTotalWidth += nRowHeight / 2;
    } else {
        // The tabs do not fit: they shrink to share the row.
        const int nAvailable = row.Width() - (IsNewTabEnabled() ? nNewTabWidth : 0);
        // The average starts as an equal share. Tabs that need less put the difference into a pool
        // for the others. With 300 for 3 tabs the share is 99; if one needs just 59, the other two
        // get 99 + 40 / 2 = 119.
        int nAverage = nAvailable / nVisible - 1;
        if (m_bIsRounded)
            nAverage = std::max(nRowHeight / 2 + m_sizeImage.cx, (nAvailable - nRowHeight / 3) / nVisible);
        int nPool = 0;
        int nRemaining = nVisible;
        for (const CVizoTabInfo& tab : m_tabs)
            if (tab.m_bVisible && tab.m_nFullWidth < nAverage) {
                nPool += nAverage - tab.m_nFullWidth;
                nRemaining--;
            }
        // When no tab needs the average or more there is nothing to shrink, and the rectangles of
        // the first pass stand.
        if (nRemaining > 0) {
            nAverage += nPool / nRemaining;
            int xs = row.left;
            for (int i : order) {
                CVizoTabInfo& tab = m_tabs[static_cast<size_t>(i)];
                if (!tab.m_bVisible)
                    continue;
                const int nImageWidth = (tab.m_hIcon || (tab.m_iImage >= 0 && m_pImageList)) ? m_sizeImage.cx : 0;
                int nWidth = tab.m_bIsNewTab ? tab.m_nFullWidth : std::min(nAverage, tab.m_nFullWidth);
                // When the average has no room for an image and a margin, the tab gets an equal
                // part of the row and its borders instead. A tab without a label still keeps its
                // image and padding.
                if (nAverage < nImageWidth + I)
                    nWidth = (row.Width() + 2 * GetTabBorderSize()) / nVisible;
                if (tab.m_bIconOnly || tab.m_strText.IsEmpty())
                    nWidth = std::max(nWidth, nImageWidth + 2 * T);
                tab.m_rect = CRect(xs, row.top, xs + nWidth, row.bottom - 2);
                if (!m_bFlat && m_location == LOCATION_TOP)
                    tab.m_rect.OffsetRect(0, 2);
                if (m_bIsRounded) {
                    // Rounded tabs overlap here as well: at a row height of 24 the tab gains 11,
                    // and the next one starts 12 before its right edge, one pixel inside the width
                    // computed above.
                    tab.m_rect.right += nRowHeight / 2 - 1;
                    xs = tab.m_rect.right - nRowHeight / 2;
                } else {
                    xs = tab.m_rect.right;
                }
                if (nPool > 0)
                    xs++;
            }
        }
    }

    if (HasTabCloseButtons()) {
        for (int i = 0; i < GetTabsNum(); i++) {
            CVizoTabInfo& tab = m_tabs[static_cast<size_t>(i)];
            if (!tab.m_bVisible || tab.m_rect.IsRectEmpty())
                continue;
            // In modes 2 and 3 the tab under the mouse gets its button from OnTabHotChanged. The
            // first pass has emptied that rectangle, so after a new layout the button stays away
            // until the highlight changes again.
            if (nMode == 4 || i == m_iActiveTab)
                SetCloseButtonRect(tab, i);
        }
    }

    // Boxes that do not fill the row are centred as a group: a total of 100 in a row of 300 moves
    // them 100 to the right.
    if (m_bBoxes && m_nTabsTotalWidth < row.Width()) {
        const int dx = (row.Width() - m_nTabsTotalWidth) / 2;
        for (CVizoTabInfo& tab : m_tabs)
            if (tab.m_bVisible && !tab.m_rect.IsRectEmpty()) {
                tab.m_rect.OffsetRect(dx, 0);
                tab.m_rect.DeflateRect(0, gd.m_nTextMarginsHorz);
            }
    }

    // A tab's tooltip shows when its label may be cut, or when asked for.
    for (CVizoTabInfo& tab : m_tabs) {
        const BOOL bCut = tab.m_rect.left < row.left || tab.m_rect.right > row.right ||
                          tab.m_rect.Width() < tab.m_nFullWidth;
        SetTabToolRect(tab, tab.m_bVisible && !tab.m_rect.IsRectEmpty() &&
                                (tab.m_bAlwaysShowToolTip || m_bCustomToolTips || m_bBoxes || bCut));
    }
}

// Places a square button at the tab's right end, centred in its height, and leaves the rectangle
// empty where there is no room. The layout calls it for the active tab or for all, OnTabHotChanged
// for the tab under the mouse.
void CVizoTabWnd::SetCloseButtonRect(CVizoTabInfo& tab, int iTab)
{
    CRect rect = tab.m_rect;
    // A tab narrower than one and a half times its height gets no button. At a height of 20 the
    // limit is 30: a width of 29 gets none, a width of 30 does.
    if (rect.Width() * 2 < rect.Height() * 3) {
        tab.m_rectClose.SetRectEmpty();
        return;
    }
    if (m_bFlat && m_location == LOCATION_BOTTOM)
        rect.top--;
    rect.left = rect.right - rect.Height();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const int s = CVizoMenuImages::GetImageSize().cy + 6;
    int nCentre = tab.m_rect.Height() - 2;
    // Here the button moves away from the tab's outer edge by a sixth of the height, at least 3.
    // With nCentre equal to the button's size, the centring below adds just 1 to that.
    if (pVM->HasTabOwnColor(this, iTab)) {
        const int nInset = std::max(3, rect.Height() / 6);
        if (m_location == LOCATION_TOP)
            rect.top += nInset;
        else
            rect.bottom -= nInset;
        nCentre = s;
    }
    rect.DeflateRect(0, 1);
    rect.bottom = rect.top + s;
    // A tab 24 high and a button of 18 give (22 - 18 + 2) / 2 = 3 down from the top. The max keeps
    // a button taller than the tab from moving up out of it.
    rect.OffsetRect(-pVM->GetTabExtraWidth(this), std::max(0, (nCentre - s + 2) / 2));
    if (m_bFlat || m_bIsRounded)
        rect.OffsetRect(-GetTabsHeight() / 2, 0);
    // So far the rectangle is as wide as the tab is high. Cutting it to s about its own centre
    // makes the button square.
    const int cx = rect.CenterPoint().x;
    rect.left = cx - s / 2;
    rect.right = rect.left + s;
    // A button that would pass the row's end is dropped, not cut. The new-tab entry, which stands
    // last, gets none either.
    if (rect.right > m_rectTabsArea.right || (IsNewTabEnabled() && iTab == GetTabsNum() - 1))
        rect.SetRectEmpty();
    tab.m_rectClose = rect;
}

// The tools are found by tab ID and not by index, so they stay with their tab when the order
// changes. An empty rectangle switches a tool off without removing it.
void CVizoTabWnd::SetTabToolRect(CVizoTabInfo& tab, BOOL bShow)
{
    const UINT_PTR nID = static_cast<UINT_PTR>(tab.m_iTabID);
    if (m_pToolTip && m_pToolTip->GetSafeHwnd()) {
        CRect rect;
        if (bShow && !tab.m_rect.IsRectEmpty()) {
            rect = tab.m_rect;
            // The label's tip ends before the close button, which has a tip of its own in the
            // second tooltip control.
            if (!tab.m_rectClose.IsRectEmpty())
                rect.right = tab.m_rectClose.left - 1;
            if ((m_bIsSlanted || m_bIsSlantedCompact || m_bIsRounded) && m_nTabCloseButtonMode >= 2 &&
                m_nTabCloseButtonMode <= 4)
                rect.left += rect.Height();
        }
        m_pToolTip->SetToolRect(this, nID, &rect);
    }
    if (m_pToolTipClose && m_pToolTipClose->GetSafeHwnd())
        m_pToolTipClose->SetToolRect(this, nID, &tab.m_rectClose);
}

// Returns -1 off the row, even where a scrolled tab's rectangle reaches past it. The slanted and
// rounded styles have overlapping rectangles and therefore test the active tab first; the others
// leave the search to the base class.
int CVizoTabWnd::GetTabFromPoint(CPoint pt) const
{
    if (!m_rectTabsArea.PtInRect(pt))
        return -1;
    if (!m_bIsSlanted && !m_bIsSlantedCompact && !m_bIsRounded)
        return CVizoBaseTabWnd::GetTabFromPoint(pt);
    // The active tab lies on top of its neighbours.
    if (IsValidTab(m_iActiveTab) && m_tabs[m_iActiveTab].m_bVisible && m_tabs[m_iActiveTab].m_rect.PtInRect(pt)) {
        const CRect& r = m_tabs[m_iActiveTab].m_rect;
        const int h = r.Height();
        const int iFirst = static_cast<int>(m_arDisplayOrder.size()) == GetTabsNum() && !m_arDisplayOrder.empty() ? m_arDisplayOrder.front() : 0;
        const int dx = pt.x - r.left;
        const int dy = (m_location == LOCATION_TOP ? r.bottom : r.top) - pt.y;
        // Near the active tab's left corner on the window side the point belongs to the previous
        // visible tab. At a height of 20 the test is 2 * d * d < 400, so it covers about 14 pixels
        // around the corner. The first tab in the order has no neighbour there and keeps the
        // point.
        if (m_iActiveTab == iFirst || pt.x >= r.left + h || 2 * (dx * dx + dy * dy) >= h * h)
            return m_iActiveTab;
        for (int i = m_iActiveTab - 1; i >= 0; i--)
            if (m_tabs[i].m_bVisible)
                return i;
        return m_iActiveTab;
    }
    return CVizoBaseTabWnd::GetTabFromPoint(pt);
}

// OnLButtonDblClk passes a double-click on to the window returned here; null means that this
// window handles it itself.
CWnd* CVizoTabWnd::HitTestOutsideTabs(CPoint pt)
{
    if (pt.y < GetTabsHeight())
        return nullptr;
    if (GetTabFromPoint(pt) >= 0)
        return nullptr;
    return GetParent();
}

// Cuts the label editor's rectangle down to the label: past the image, short of the close button
// and clear of the shaped left edge. It comes back empty for boxes, and also when the cuts leave
// nothing to edit in.
void CVizoTabWnd::AdjustInPlaceEditRect(CRect& rectEdit)
{
    if (m_bBoxes) {
        rectEdit.SetRectEmpty();
        return;
    }
    const int I = TabWndScaled(4);
    if (HasImage(m_iActiveTab))
        rectEdit.left += I + m_sizeImage.cx;
    if (IsValidTab(m_iActiveTab) && !m_tabs[m_iActiveTab].m_rectClose.IsRectEmpty())
        rectEdit.right = m_tabs[m_iActiveTab].m_rectClose.left - I;
    rectEdit.DeflateRect(1, 2);
    if (m_bFlat || m_bIsRounded)
        rectEdit.left += GetTabsHeight() / 2 - 2;
    else if (m_bIsSlanted || m_bIsSlantedCompact)
        rectEdit.left += GetTabsHeight();
    if (rectEdit.right <= rectEdit.left || rectEdit.bottom <= rectEdit.top)
        rectEdit.SetRectEmpty();
}

void CVizoTabWnd::SwapTabs(int nFirst, int nSecond)
{
    CVizoBaseTabWnd::SwapTabs(nFirst, nSecond);
    // Scrolling by whole tabs keeps the offset as a sum of the widths of the tabs skipped at the
    // left. After a change of order that sum no longer matches the tabs, so scrolling starts over;
    // MoveTab does the same.
    if (IsPerTabScrollStyle()) {
        m_nScrollOffset = 0;
        m_nFirstVisibleTab = 0;
    }
}

void CVizoTabWnd::MoveTab(int nSource, int nDest)
{
    CVizoBaseTabWnd::MoveTab(nSource, nDest);
    if (IsPerTabScrollStyle()) {
        m_nScrollOffset = 0;
        m_nFirstVisibleTab = 0;
        EnsureVisible(m_iActiveTab);
    }
}

// Takes the close button off the tab the mouse has left and, in modes 2 and 3, gives one to the
// tab it is now on. m_iHighlightedTab must already hold the new index. Either index may be out of
// range, meaning no tab. The active tab keeps its button throughout.
void CVizoTabWnd::OnTabHotChanged(int iOldHot)
{
    if (!HasTabCloseButtons())
        return;
    const int nMode = m_bFlat && (m_nTabCloseButtonMode == 2 || m_nTabCloseButtonMode == 3) ? 1 : m_nTabCloseButtonMode;
    if (IsValidTab(iOldHot)) {
        CVizoTabInfo& tab = m_tabs[iOldHot];
        tab.m_bCloseHot = tab.m_bClosePressed = FALSE;
        if (nMode >= 1 && nMode <= 3 && iOldHot != m_iActiveTab) {
            tab.m_rectClose.SetRectEmpty();
            InvalidateTab(iOldHot);
        }
    }
    if (IsValidTab(m_iHighlightedTab) && m_tabs[m_iHighlightedTab].m_bIsNewTab)
        return;
    if ((nMode == 2 || nMode == 3) && IsValidTab(m_iHighlightedTab)) {
        SetCloseButtonRect(m_tabs[m_iHighlightedTab], m_iHighlightedTab);
        InvalidateTab(m_iHighlightedTab);
    }
}

// ---- scrolling ----

void CVizoTabWnd::AdjustTabsScroll()
{
    if (!m_bScroll || GetTabsNum() == 0) {
        m_nScrollOffset = m_nMaxScrollOffset = m_nFirstVisibleTab = 0;
        return;
    }
    // Tabs 500 wide in a row of 300 can scroll by 200; tabs that fit give 0.
    m_nMaxScrollOffset = std::max(0, static_cast<int>(m_rectTabsArea.left + m_nTabsTotalWidth - m_rectTabsArea.right));
    const int nOld = m_nScrollOffset;
    m_nScrollOffset = std::max(0, m_nScrollOffset);
    // Styles that scroll by whole tabs may pass the maximum, since a step of one tab need not end
    // flush with the row.
    if (!IsPerTabScrollStyle())
        m_nScrollOffset = std::min(m_nScrollOffset, m_nMaxScrollOffset);
    // The rectangles were computed with the offset before it was corrected, so they have to be
    // computed again.
    if (nOld != m_nScrollOffset) {
        AdjustTabs();
        InvalidateRect(m_rectTabsArea);
    }
    UpdateScrollButtons();
}

// Enables an arrow while there is something left to scroll to on its side. Flat styles return at
// once, so their arrows are not touched here.
void CVizoTabWnd::UpdateScrollButtons()
{
    if (m_bFlat || !m_bScroll || !GetSafeHwnd())
        return;
    BOOL bLeft = m_nScrollOffset > 0;
    BOOL bRight = m_nScrollOffset < m_nMaxScrollOffset;
    if (IsPerTabScrollStyle()) {
        bLeft = m_nFirstVisibleTab > 0;
        // The right arrow works while the last visible tab runs past the row, unless that tab is
        // already the first one shown. Without this second test a last tab wider than the row
        // would keep the arrow enabled for good.
        int iLast = -1;
        GetLastVisibleTab(iLast);
        bRight = iLast >= 0 && m_tabs[iLast].m_rect.right > m_rectTabsArea.right && m_nFirstVisibleTab < iLast;
    }
    if (m_bTabDocumentsMenu) {
        bRight = TRUE;
        int nImage = m_bSomeTabsHidden ? kTabImgDocMenuHidden : kTabImgDocMenu;
        if (m_nDocumentsMenuLook == 1)
            nImage = 42;
        else if (m_nDocumentsMenuLook == 2)
            nImage = 41;
        if (m_btn[BTN_RIGHT].GetSafeHwnd())
            m_btn[BTN_RIGHT].SetStdImage(nImage, IsPerTabScrollStyle() ? 0 : 4);
    }
    if (m_btn[BTN_LEFT].GetSafeHwnd())
        m_btn[BTN_LEFT].EnableWindow(bLeft);
    if (m_btn[BTN_RIGHT].GetSafeHwnd())
        m_btn[BTN_RIGHT].EnableWindow(bRight);
    // The arrows are shown and hidden as a pair: as long as one direction is left, both stay.
    if (m_bHideDisabledScrollButtons) {
        const int nShow = (bLeft || bRight) ? SW_SHOWNOACTIVATE : SW_HIDE;
        if (m_btn[BTN_LEFT].GetSafeHwnd())
            m_btn[BTN_LEFT].ShowWindow(nShow);
        if (m_btn[BTN_RIGHT].GetSafeHwnd())
            m_btn[BTN_RIGHT].ShowWindow(nShow);
    }
    // An arrow can reach its limit while it is still held down. WM_CANCELMODE ends the press on a
    // button that has just been disabled.
    for (CVizoTabButton* pBtn : m_lstButtons)
        if (pBtn->GetSafeHwnd() && !pBtn->IsWindowEnabled())
            pBtn->SendMessage(WM_CANCELMODE);
}

// Brings the tab into the row by scrolling or, with the documents menu on, by moving it to first
// place when it is left out or reaches the row's end. FALSE stands for a bad index or a missing
// window, not for a tab that could not be shown in full.
BOOL CVizoTabWnd::EnsureVisible(int iTab)
{
    if (!IsValidTab(iTab) || !GetSafeHwnd())
        return FALSE;
    const CRect& row = m_rectTabsArea;
    if (m_bTabDocumentsMenu) {
        const CRect r = m_tabs[iTab].m_rect;
        if (r.IsRectEmpty() || r.right >= row.right) {
            MoveTab(iTab, 0);
            return TRUE;
        }
        return TRUE;
    }
    if (!m_bScroll || row.Width() <= 0)
        return TRUE;
    CRect r = m_tabs[iTab].m_rect;
    if (!IsPerTabScrollStyle()) {
        // A tab wider than the row is not aligned by its right edge, as that would push its
        // beginning out of view.
        if (r.left < row.left)
            m_nScrollOffset -= row.left - r.left;
        else if (r.right > row.right && r.Width() <= row.Width())
            m_nScrollOffset += r.right - row.right;
        else
            return TRUE;
        AdjustTabs();
        AdjustTabsScroll();
        InvalidateRect(m_rectTabsArea);
        return TRUE;
    }
    if (r.left >= row.left && r.right <= row.right && !r.IsRectEmpty())
        return TRUE;
    // Whole tabs are skipped from the left.
    const int I = TabWndScaled(4);
    // o is the overlap that AdjustTabs gives slanted tabs, so a skipped tab counts with its width
    // less o. Take a row of 250 and three tabs of 119 with an overlap of 19: the sum is 300, the
    // first tab is skipped, the offset becomes 100, and the remaining 200 fit.
    const int o = GetTabsHeight() - I - 1;
    m_nScrollOffset = 0;
    m_nFirstVisibleTab = 0;
    int nWidth = 0;
    for (int i = 0; i <= iTab; i++)
        if (m_tabs[i].m_bVisible)
            nWidth += m_tabs[i].m_nFullWidth - o;
    for (int i = 0; i < iTab && nWidth > row.Width(); i++) {
        if (!m_tabs[i].m_bVisible)
            continue;
        m_nScrollOffset += m_tabs[i].m_nFullWidth - o;
        nWidth -= m_tabs[i].m_nFullWidth - o;
        m_nFirstVisibleTab++;
    }
    AdjustTabs();
    AdjustTabsScroll();
    InvalidateRect(m_rectTabsArea);
    return TRUE;
}

// Cuts the shared scroll bar and the splitter in front of it out of the row's right end. Since it
// shortens m_rectTabsArea, it must run once per layout, on a row that has just been computed.
void CVizoTabWnd::RepositionSharedScrollBar()
{
    if (!m_bSharedScroll || !m_pScrollBar || !m_pScrollBar->GetSafeHwnd()) {
        m_rectTabSplitter.SetRectEmpty();
        return;
    }
    const int cxScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    // A bar without room for its two arrows is shrunk to nothing, and the row keeps its full
    // width.
    if (m_rectTabsArea.IsRectEmpty() || m_nHorzScrollWidth < 2 * cxScroll) {
        m_rectTabSplitter.SetRectEmpty();
        m_pScrollBar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        return;
    }
    // With a row ending at 600, a vertical bar 17 wide and a scroll width of 200, the bar runs
    // from 383 to 583. A splitter of 5 goes in front of it, and the tabs end at 378.
    const int right = m_rectTabsArea.right - ::GetSystemMetrics(SM_CXVSCROLL);
    CRect rectBar(right - m_nHorzScrollWidth, m_rectTabsArea.top + 1, right, m_rectTabsArea.bottom - 2);
    m_rectTabSplitter = CRect(rectBar.left - TabWndScaled(5), m_rectTabsArea.top, rectBar.left, m_rectTabsArea.bottom);
    m_rectTabsArea.right = m_rectTabSplitter.left;
    m_pScrollBar->SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

CWnd* CVizoTabWnd::GetSharedScrollBarWnd() const
{
    return m_pScrollBar.get();
}

// Takes the range from pInfo if the caller has one, otherwise from the active tab's window.
// Without a range, or when everything is in view already, the bar is disabled but keeps its place.
void CVizoTabWnd::SyncSharedScrollBar(const SCROLLINFO* pInfo)
{
    if (!m_bSharedScroll || !m_pScrollBar || !m_pScrollBar->GetSafeHwnd())
        return;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    BOOL bHas = FALSE;
    if (pInfo) {
        si = *pInfo;
        bHas = TRUE;
    } else if (CWnd* pActive = GetActiveWnd(); pActive && pActive->GetSafeHwnd()) {
        bHas = ::GetScrollInfo(pActive->GetSafeHwnd(), SB_HORZ, &si);
    }
    // The page is unsigned, so the cast keeps the comparison signed. A range of 0 to 99 with a
    // page of 100 shows everything: 100 > 99 disables the bar.
    if (!bHas || static_cast<int>(si.nPage) > si.nMax - si.nMin) {
        m_pScrollBar->EnableScrollBar(ESB_DISABLE_BOTH);
        m_pScrollBar->EnableWindow(FALSE);
        return;
    }
    m_pScrollBar->EnableWindow(TRUE);
    m_pScrollBar->EnableScrollBar(ESB_ENABLE_BOTH);
    m_pScrollBar->SetScrollInfo(&si);
    // The shared bar now stands in for the window's own, which is taken away. Removing the style
    // bit changes the frame, and SWP_FRAMECHANGED has Windows compute it again.
    if (CWnd* pActive = GetActiveWnd(); pActive && pActive->GetSafeHwnd() && (pActive->GetStyle() & WS_HSCROLL)) {
        pActive->ShowScrollBar(SB_HORZ, FALSE);
        pActive->ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
    }
}

// ---- activation ----

BOOL CVizoTabWnd::SetActiveTab(int iTab)
{
    // First the receiver is asked, then the old window is hidden and the new one shown, then the
    // row is brought up to date, and the change is reported at the end. Up to the last check after
    // the question the active tab and the windows are untouched, so FALSE means that no tab was
    // switched.
    if (!IsValidTab(iTab))
        return FALSE;
    // Choosing the active tab again succeeds without a report or a layout. For MDI tabs the
    // document is still activated; this does not recurse, because ActivateMDITab calls
    // SetActiveTab only for a different tab.
    if (iTab == m_iActiveTab) {
        if (IsMDITab())
            ActivateMDITab(iTab);
        return TRUE;
    }
    // INT_MAX stands for no running animation, so Draw puts the marker at the active tab.
    m_nIndicatorAnimatedX = INT_MAX;
    if (IsNewTabEnabled()) {
        if (GetTabsNum() < 2)
            return FALSE;
        // The new-tab entry has no window to show, so choosing it means the tab in front of it.
        if (m_tabs[iTab].m_bIsNewTab)
            iTab--;
        if (iTab == m_iActiveTab)
            return TRUE;
    }
    // A tab without a window cannot be shown: nothing changes.
    CWnd* pNew = m_tabs[iTab].m_pWnd;
    if (!pNew || !pNew->GetSafeHwnd())
        return FALSE;
    const HWND hSelf = m_hWnd;
    // A non-zero answer refuses the change. The receiver may also destroy this window or add and
    // remove tabs, so the window, the index and the tab's window are checked again before going
    // on.
    if (FireChangingActiveTab(iTab))
        return FALSE;
    if (hSelf && !::IsWindow(hSelf))
        return FALSE;
    if (!IsValidTab(iTab) || m_tabs[iTab].m_pWnd != pNew)
        return FALSE; // the receiver changed the tabs meanwhile

    const int iOld = m_iActiveTab;
    CWnd* pOld = GetTabWnd(iOld);
    if (m_bHideInactiveWindow && pOld && pOld != pNew)
        HideTabWindow(pOld);
    m_iActiveTab = iTab;
    if (m_bClickActivation)
        ResetTabsSelection();
    if (!GetSafeHwnd()) {
        FireChangeActiveTab(m_iActiveTab);
        return TRUE;
    }
    if (m_bSharedScroll && (pNew->GetStyle() & WS_HSCROLL)) {
        pNew->ShowScrollBar(SB_HORZ, FALSE);
        pNew->ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
    }
    if (m_bHideInactiveWindow || !pNew->IsWindowVisible())
        pNew->ShowWindow(SW_SHOWNOACTIVATE);
    if (!m_bHideInactiveWindow)
        pNew->BringWindowToTop();
    // Windows sends no WM_SIZE for a size that does not change. Going through a width one pixel
    // larger makes sure the shown window gets one and lays itself out.
    if (m_bAutoSizeWindow && ::GetParent(pNew->GetSafeHwnd()) == m_hWnd) {
        pNew->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width() + 1, m_rectWndArea.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        pNew->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(), m_rectWndArea.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EnsureVisible(m_iActiveTab);
    if (m_bFlat)
        SyncSharedScrollBar();
    // The bold label and the close button pass from one tab to another, which changes the widths
    // of both, so the row is laid out again and the tab brought back into view.
    if (m_bIsActiveTabBold || m_nTabCloseButtonMode != 0) {
        RecalcLayout();
        EnsureVisible(m_iActiveTab);
    }
    // The marker glides after a user's action: OnLButtonDown and OnCommand raise
    // m_bAnimateNextActivation, and it is cleared below, so a change made by the program jumps.
    // The edges are read after the layout, so both are in the new row's coordinates.
    if ((m_bStripMarker || m_bPointer) && !IsMDITab() && m_bAnimateNextActivation && m_bIndicatorAnimation &&
        m_dblIndicatorDuration > 0 && IsValidTab(iOld)) {
        StartAnimation(m_tabs[iOld].m_rect.left, m_tabs[iTab].m_rect.left, m_dblIndicatorDuration, TransitionAccelerateDecelerate);
    }
    m_bAnimateNextActivation = FALSE;
    Invalidate();
    UpdateWindow();
    // The first activation, with no earlier tab, does not take the focus.
    if (iOld >= 0 && m_bClickActivationWithFocus && !m_bDontActivateViews)
        pNew->SetFocus();
    // The close button follows the window's system menu: a grayed or disabled Close there disables
    // the button. Without a system menu it stays enabled.
    if (m_btn[BTN_CLOSE].GetSafeHwnd()) {
        BOOL bEnable = TRUE;
        if (CMenu* pSysMenu = pNew->GetSystemMenu(FALSE))
            bEnable = (pSysMenu->GetMenuState(SC_CLOSE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
        m_btn[BTN_CLOSE].EnableWindow(bEnable);
    }
    FireChangeActiveTab(m_iActiveTab);
    return TRUE;
}

// Switches the tab first if need be, then has the parent activate the document through
// WM_MDIACTIVATE; -1 stands for the active tab. A refused switch stops before the parent hears of
// it. The handle is read again at the end, because the parent's code has run in between.
void CVizoTabWnd::ActivateMDITab(int iTab)
{
    if (iTab == -1)
        iTab = m_iActiveTab;
    CWnd* pWnd = GetTabWnd(iTab);
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    if (iTab != m_iActiveTab && !SetActiveTab(iTab))
        return;
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
    if (pWnd->GetSafeHwnd())
        pWnd->SetFocus();
}

// Goes round in index order, passing over hidden tabs and the new-tab entry. With 4 tabs, next
// from tab 3 is (3 + 1) % 4 = 0, and previous from tab 0 is (0 - 1 + 4) % 4 = 3. A neighbour that
// refuses activation ends the search.
BOOL CVizoTabWnd::ActivateNeighbourTab(BOOL bNext)
{
    const int n = GetTabsNum();
    if (!IsValidTab(m_iActiveTab) || n < 2)
        return FALSE;
    for (int k = 1; k < n; k++) {
        const int i = bNext ? (m_iActiveTab + k) % n : (m_iActiveTab - k + n) % n;
        if (!m_tabs[i].m_bVisible || m_tabs[i].m_bIsNewTab)
            continue;
        // Cleared before the switch and read after it, so the change is reported here only if that
        // has not happened on the way.
        m_bChangeReported = FALSE;
        if (!SetActiveTab(i))
            return FALSE;
        if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd())
            pWnd->SetFocus();
        if (!m_bChangeReported)
            FireChangeActiveTab(m_iActiveTab);
        return TRUE;
    }
    return FALSE;
}

// ---- tab icon animation ----

BOOL CVizoTabWnd::StartTabIconAnimation(int iTab, BOOL bRepaint)
{
    // One timer serves all animated tabs: the first one starts it, and StopTabIconAnimation kills
    // it with the last. A tab already animated is turned away, or it would be counted twice and
    // the timer would outlive the animations.
    if (!IsValidTab(iTab) || m_tabs[iTab].IsAnimated() || GetToolBarImagesCount() <= 0)
        return FALSE;
    m_tabs[iTab].m_nAnimationFrame = 0;
    if (m_nTabIconAnimationCount++ == 0 && GetSafeHwnd())
        SetTimer(kTabIconTimerId, m_nTabIconAnimationPeriod, nullptr);
    if (bRepaint)
        InvalidateTab(iTab);
    return TRUE;
}

void CVizoTabWnd::StopTabIconAnimation(int iTab, BOOL bRepaint)
{
    // A tab that is not animated was not counted. Counting it down would stop the timer under the
    // others.
    if (!IsValidTab(iTab) || !m_tabs[iTab].IsAnimated())
        return;
    m_tabs[iTab].m_nAnimationFrame = -1;
    if (--m_nTabIconAnimationCount <= 0) {
        m_nTabIconAnimationCount = 0;
        if (GetSafeHwnd())
            KillTimer(kTabIconTimerId);
    }
    if (bRepaint)
        InvalidateTab(iTab);
}

void CVizoTabWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTabIconTimerId) {
        CVizoBaseTabWnd::OnTimer(nIDEvent);
        return;
    }
    const int nImages = GetToolBarImagesCount();
    for (int i = 0; i < GetTabsNum(); i++) {
        CVizoTabInfo& tab = m_tabs[i];
        if (!tab.IsAnimated())
            continue;
        // With 5 images, frame 4 is followed by 0. The test for no images also keeps the modulo
        // from dividing by zero.
        tab.m_nAnimationFrame = nImages > 0 ? (tab.m_nAnimationFrame + 1) % nImages : 0;
        InvalidateRect(tab.m_rect);
    }
}

// Stops the shared timer in one go for all tabs, without taking their animations down one by one.
void CVizoTabWnd::CleanUp()
{
    if (m_nTabIconAnimationCount > 0 && GetSafeHwnd())
        KillTimer(kTabIconTimerId);
    m_nTabIconAnimationCount = 0;
    CVizoBaseTabWnd::CleanUp();
}

// A step of the marker repaints just the band beside the row, since the tabs themselves do not
// change.
void CVizoTabWnd::OnAnimationValueChanged(double /*dblOldValue*/, double dblNewValue)
{
    m_nIndicatorAnimatedX = static_cast<int>(dblNewValue);
    if (!GetSafeHwnd())
        return;
    const int h = GetIndicatorHeight();
    CRect rect = m_rectTabsArea;
    if (m_location == LOCATION_TOP) {
        rect.top = rect.bottom;
        rect.bottom += h;
    } else {
        rect.bottom = rect.top;
        rect.top -= h;
    }
    InvalidateRect(rect);
}

// With INT_MAX back in place Draw takes the marker's position from the active tab again, so it
// follows later layouts.
void CVizoTabWnd::OnAnimationFinished()
{
    m_nIndicatorAnimatedX = INT_MAX;
    if (GetSafeHwnd())
        Invalidate();
}

// ---- the documents menu ----

namespace {

// The documents menu's icons by command, filled while it is open.
std::unordered_map<UINT, HICON>& DocumentsMenuIcons()
{
    // Shared by the tab windows. The table does not own its icons; ShowDocumentsMenu empties it as
    // soon as the menu closes, so no handle outlasts the window it came from for long.
    static std::unordered_map<UINT, HICON> s_icons;
    return s_icons;
}

// Tab i's command in the documents menu.
UINT DocumentsMenuCommand(int iTab)
{
    // Tab 0 gives -100 and tab 3 gives -103, held as large unsigned values. ShowDocumentsMenu
    // reverses this: 103 - 100 = 3. The offset keeps tab 0 clear of 0, which the menu returns when
    // nothing was chosen.
    return static_cast<UINT>(-(iTab + 100));
}

} // namespace

// Null means that the command has no icon or that no documents menu is open.
HICON CVizoTabWnd::GetDocumentsMenuIcon(UINT uiCmd)
{
    const auto it = DocumentsMenuIcons().find(uiCmd);
    return it != DocumentsMenuIcons().end() ? it->second : nullptr;
}

// Shows the menu at a screen position, waits until it closes and activates the chosen tab. With no
// tab to list no menu appears.
void CVizoTabWnd::ShowDocumentsMenu(int x, int y)
{
    // The tabs sorted by label, without regard to case.
    std::vector<int> order;
    for (int i = 0; i < GetTabsNum(); i++)
        if (m_tabs[i].m_bVisible && !m_tabs[i].m_bIsNewTab && IsTabInDocumentsMenu(i))
            order.push_back(i);
    if (order.empty())
        return;
    // The stable sort leaves tabs with equal labels in index order, so they do not change places
    // from one opening to the next.
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_tabs[a].m_strText.CompareNoCase(m_tabs[b].m_strText) < 0; });
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (size_t k = 0; k < order.size(); k++) {
        const int i = order[k];
        CString strLabel = m_tabs[i].m_strText;
        // A menu takes a single "&" as the mark for an access key, so it is doubled to be seen. A
        // pair is copied as it stands: "R&D" becomes "R&&D", and "A&&B" stays the same.
        if (m_bNoPrefix) {
            // A lone "&" is shown as it is.
            CString strOut;
            for (int c = 0; c < strLabel.GetLength(); c++) {
                if (strLabel[c] == L'&') {
                    if (c + 1 < strLabel.GetLength() && strLabel[c + 1] == L'&') {
                        strOut += L"&&";
                        c++;
                        continue;
                    }
                    strOut += L"&&";
                    continue;
                }
                strOut += strLabel[c];
            }
            strLabel = strOut;
        }
        const UINT uiCmd = DocumentsMenuCommand(i);
        menu.AppendMenu(MF_STRING | (IsTabMenuItemDisabled(i) ? MF_GRAYED : 0), uiCmd, strLabel);
        // The document's icon: an MDI child's own, else the window's small
        // icon, else its class's.
        HICON hIcon = nullptr;
        if (CWnd* pWnd = m_tabs[i].m_pWnd; pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
            hIcon = VizoFrameNeighbour::Get().GetMDIChildIcon(pWnd);
            if (hIcon == nullptr)
                hIcon = reinterpret_cast<HICON>(pWnd->SendMessage(WM_GETICON, ICON_SMALL, 0));
            if (hIcon == nullptr)
                hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(pWnd->GetSafeHwnd(), GCLP_HICONSM));
        }
        if (hIcon != nullptr)
            DocumentsMenuIcons()[uiCmd] = hIcon;
    }
    const HWND hSelf = m_hWnd;
    // The toolkit's menu, drawn by the look, when there is one.
    const UINT uiChosen =
        g_pContextMenuManager != nullptr
            ? g_pContextMenuManager->TrackPopupMenu(menu.GetSafeHmenu(), x, y, this)
            : menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, x, y, this);
    DocumentsMenuIcons().clear();
    if (uiChosen == 0 || !::IsWindow(hSelf))
        return; // the window may be gone after the menu
    const int iTab = -static_cast<int>(uiChosen) - 100;
    // Messages are handled while the menu is open, so the tabs may have changed and the index has
    // to be tested again.
    if (!IsValidTab(iTab))
        return;
    m_bChangeReported = FALSE;
    if (SetActiveTab(iTab) && !m_bChangeReported)
        FireChangeActiveTab(m_iActiveTab);
    EnsureVisible(m_iActiveTab);
}

void CVizoTabWnd::ShowResizeMarker(const CRect& /*rect*/, const CRect& /*rectOld*/)
{
}

// ---- buttons ----

BOOL CVizoTabWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The buttons were created with the same ID, so the sender is told by the window handle in
    // lParam. Commands from menus and accelerators have none there and go to the base class.
    const HWND hButton = reinterpret_cast<HWND>(lParam);
    int nButton = -1;
    for (int i = 0; i < BTN_COUNT; i++)
        if (hButton && m_btn[i].GetSafeHwnd() == hButton)
            nButton = i;
    if (nButton < 0)
        return CVizoBaseTabWnd::OnCommand(wParam, lParam);
    m_bAnimateNextActivation = TRUE;
    const int nStep = m_nScrollStep > 0 ? m_nScrollStep : TabWndScaled(20);
    switch (nButton) {
    case BTN_CLOSE:
        if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd())
            CloseTabWindow(pWnd);
        break;
    case BTN_LEFT:
        if (IsPerTabScrollStyle()) {
            // One tab back: the offset loses the tab's width less the overlap, which is what the
            // step to the right adds for it. The walk stops at tab 0 even if that one is hidden.
            if (m_nFirstVisibleTab > 0) {
                int i = m_nFirstVisibleTab - 1;
                while (i > 0 && !m_tabs[i].m_bVisible)
                    i--;
                const int o = GetTabsHeight() - TabWndScaled(4) - 1;
                m_nScrollOffset = std::max(0, m_nScrollOffset - (m_tabs[i].m_nFullWidth - o));
                m_nFirstVisibleTab = i;
            }
        } else {
            m_nScrollOffset = std::max(0, m_nScrollOffset - nStep);
        }
        // The tabs move first; AdjustTabsScroll then bounds the offset and sets the arrows for the
        // new position. The other scroll buttons keep the same order.
        AdjustTabs();
        AdjustTabsScroll();
        Invalidate();
        break;
    case BTN_RIGHT:
        if (m_bTabDocumentsMenu) {
            CRect rect;
            m_btn[BTN_RIGHT].GetWindowRect(rect);
            ShowDocumentsMenu(rect.left, rect.bottom);
            break;
        }
        if (IsPerTabScrollStyle()) {
            if (m_nFirstVisibleTab < GetTabsNum() - 1) {
                const int o = GetTabsHeight() - TabWndScaled(4) - 1;
                m_nScrollOffset += m_tabs[m_nFirstVisibleTab].m_nFullWidth - o;
                m_nFirstVisibleTab++;
            }
        } else {
            m_nScrollOffset = std::min(m_nMaxScrollOffset, m_nScrollOffset + nStep);
        }
        AdjustTabs();
        AdjustTabsScroll();
        Invalidate();
        break;
    case BTN_HOME:
        m_nScrollOffset = 0;
        AdjustTabs();
        AdjustTabsScroll();
        Invalidate();
        break;
    case BTN_END:
        m_nScrollOffset = m_nMaxScrollOffset;
        AdjustTabs();
        AdjustTabsScroll();
        Invalidate();
        break;
    default:
        break;
    }
    return TRUE;
}

// Hands the shared bar's scrolling to the active window, then reads the position that window has
// settled on, so the bar shows the real position and not the one asked for. Other scroll bars go
// to the base class.
void CVizoTabWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (!m_pScrollBar || !pScrollBar || pScrollBar->GetSafeHwnd() != m_pScrollBar->GetSafeHwnd()) {
        CVizoBaseTabWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // A scroll message that comes back here while the active window is still handling the first
    // one is dropped, which prevents an endless loop. The flag is static, so tab windows nested in
    // one another share it.
    static BOOL s_bInSharedScroll = FALSE;
    CWnd* pActive = GetActiveWnd();
    if (!pActive || !pActive->GetSafeHwnd() || s_bInSharedScroll)
        return;
    s_bInSharedScroll = TRUE;
    pActive->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    if (::GetScrollInfo(pActive->GetSafeHwnd(), SB_HORZ, &si))
        m_pScrollBar->SetScrollPos(si.nPos);
    s_bInSharedScroll = FALSE;
    NotifyParent(VIZOMSG_DOVO_ON_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
}

// ---- painting: everything through the active visual manager ----

BOOL CVizoTabWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE; // Draw covers the whole client area
}

void CVizoTabWnd::OnPaint()
{
    CPaintDC dc(this);
    // Holds the area being repainted while Draw runs for a paint message, and is emptied
    // afterwards so that no later drawing reads a stale area.
    m_rectCurrClip = dc.m_ps.rcPaint;
    Draw(&dc);
    m_rectCurrClip.SetRectEmpty();
}

LRESULT CVizoTabWnd::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (pDC)
        Draw(pDC);
    return 0;
}

// Paints from back to front: background, indicator or border, the row with its tabs, then the two
// splitter bars. The positions come from the last layout. The look is mostly left to the visual
// manager; this method settles what is drawn and in which order.
void CVizoTabWnd::Draw(CDC* pDC)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectClient;
    GetClientRect(rectClient);

    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    pVM->GetTabFrameColors(this, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace, pbrBlack);

    // The frame around the document area; the tabs' windows cover the
    // area itself (the window clips its children).
    CRect rectFrame = rectClient;
    if (!m_rectSplitter.IsRectEmpty()) {
        if (m_nSplitterStyle == SPLITTER_VERT)
            rectFrame.right = m_rectSplitter.left;
        else
            rectFrame.bottom = m_rectSplitter.top;
    }
    // When the manager has not filled the area itself, the face brush does. The fill cannot be
    // left out, because OnEraseBkgnd erases nothing.
    if (!pVM->OnFillTabClientArea(pDC, rectFrame, this))
        pDC->FillRect(rectFrame, pbrFace ? pbrFace : &gd.m_brBarFace);
    const int nIndicator = GetIndicatorHeight();
    if (m_bStripMarker && !m_rectTabsArea.IsRectEmpty() && IsValidTab(m_iActiveTab)) {
        CRect rectMarker = m_tabs[m_iActiveTab].m_rect;
        // While the marker glides only its position is animated; it already has the width of the
        // new active tab.
        if (m_nIndicatorAnimatedX != INT_MAX)
            rectMarker.OffsetRect(m_nIndicatorAnimatedX - rectMarker.left, 0);
        CRect rectStrip = m_rectTabsArea;
        if (m_location == LOCATION_TOP) {
            rectStrip.top = rectStrip.bottom;
            rectStrip.bottom += nIndicator;
        } else {
            rectStrip.bottom = rectStrip.top;
            rectStrip.top -= nIndicator;
        }
        pVM->OnDrawTabStripMarker(pDC, this, rectStrip, nIndicator, rectMarker);
    } else if (m_bPointer && !m_rectTabsArea.IsRectEmpty()) {
        CPen pen(PS_SOLID, 1, pVM->GetTabFrameColor(this));
        CPen* pOld = pDC->SelectObject(&pen);
        const int y = m_location == LOCATION_TOP ? m_rectTabsArea.bottom + nIndicator / 2 : m_rectTabsArea.top - nIndicator / 2;
        pDC->MoveTo(m_rectTabsArea.left, y);
        pDC->LineTo(m_rectTabsArea.right, y);
        pDC->SelectObject(pOld);
    } else if (!m_bBoxes && m_nTabBorderSize > 0 && !m_bFlatFrame && m_bDrawFrame) {
        CRect rectBorder = rectFrame;
        // The border begins one pixel inside the row, so tabs and frame join without a gap.
        // Without a row it runs round the whole frame.
        if (m_location == LOCATION_TOP)
            rectBorder.top = m_rectTabsArea.IsRectEmpty() ? rectFrame.top : m_rectTabsArea.bottom - 1;
        else
            rectBorder.bottom = m_rectTabsArea.IsRectEmpty() ? rectFrame.bottom : m_rectTabsArea.top + 1;
        CPen pen(PS_SOLID, 1, clrDark);
        pVM->OnDrawTabsFrame(pDC, this, rectBorder, clrDark, &pen);
    }

    // The row: the area, then the inactive tabs, the active one last so
    // that it lies over its neighbours.
    if (!m_rectTabsArea.IsRectEmpty()) {
        pVM->OnEraseTabsArea(pDC, m_rectTabsArea, this);
        CRgn rgn;
        rgn.CreateRectRgnIndirect(m_rectTabsArea);
        // Keeps a tab that is scrolled partly out from painting over the buttons or the frame. The
        // clip is taken off again below, since the splitters lie outside the row.
        pDC->SelectClipRgn(&rgn);
        CFont* pOldFont = pDC->SelectObject(GetTabFont());
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOldText = pDC->SetTextColor(gd.m_clrBarText);
        // Drawn backwards, so that of two overlapping inactive tabs the one with the lower index
        // lies on top.
        for (int i = GetTabsNum() - 1; i >= 0; i--) {
            // Boxes draw every tab here, the active one too.
            if ((i == m_iActiveTab && !m_bBoxes) || !m_tabs[i].m_bVisible || m_tabs[i].m_rect.IsRectEmpty())
                continue;
            // Scrolled out of the row: the clip would drop every pixel.
            CRect rectInRow;
            if (!rectInRow.IntersectRect(m_tabs[i].m_rect, m_rectTabsArea))
                continue;
            if (m_bFlat)
                DrawFlatTab(pDC, i, FALSE);
            else if (m_bBoxes)
                DrawBoxTab(pDC, i, i == m_iActiveTab);
            else
                Draw3DTab(pDC, i, FALSE);
        }
        if (!m_bBoxes && IsValidTab(m_iActiveTab) && m_tabs[m_iActiveTab].m_bVisible &&
            !m_tabs[m_iActiveTab].m_rect.IsRectEmpty()) {
            if (m_bFlat)
                DrawFlatTab(pDC, m_iActiveTab, TRUE);
            else
                Draw3DTab(pDC, m_iActiveTab, TRUE);
        }
        // The index set by the draw methods counts only while a tab is being drawn, so it goes
        // back to -1.
        m_nCurrentDrawnTab = -1;
        pDC->SetTextColor(clrOldText);
        pDC->SetBkMode(nOldMode);
        pDC->SelectObject(pOldFont);
        pDC->SelectClipRgn(nullptr);
    }

    // The splitter between the tabs and the shared scroll bar, then the
    // group's resize bar: each look draws them apart (a grip on the first,
    // the frame's background on the second).
    CPen pen(PS_SOLID, 1, clrDark);
    if (!m_rectTabSplitter.IsRectEmpty())
        pVM->OnDrawTabResizeBar(pDC, this, TRUE, m_rectTabSplitter, pbrFace, &pen);
    if (!m_rectSplitter.IsRectEmpty())
        pVM->OnEraseTabsFrame(pDC, this, m_nSplitterStyle == SPLITTER_VERT, m_rectSplitter, pbrFace, &pen);
}

void CVizoTabWnd::Draw3DTab(CDC* pDC, int iTab, BOOL bActive)
{
    m_nCurrentDrawnTab = iTab;
    CVizoVisualManager::GetActive()->OnDrawTab(pDC, m_tabs[iTab].m_rect, iTab, bActive, this);
}

void CVizoTabWnd::DrawFlatTab(CDC* pDC, int iTab, BOOL bActive)
{
    m_nCurrentDrawnTab = iTab;
    CVizoVisualManager::GetActive()->OnDrawTab(pDC, m_tabs[iTab].m_rect, iTab, bActive, this);
}

void CVizoTabWnd::DrawBoxTab(CDC* pDC, int iTab, BOOL bActive)
{
    // A box, not a labelled tab: a square of the tab's height, inset.
    m_nCurrentDrawnTab = iTab;
    CRect rect = m_tabs[iTab].m_rect;
    // A box wider than it is high is cut to a centred square: 40 by 24 becomes 24 by 24, with 8
    // left free on each side.
    if (rect.Width() > rect.Height()) {
        rect.left += (rect.Width() - rect.Height()) / 2;
        rect.right = rect.left + rect.Height();
    }
    const int nInset = TabWndScaled(2);
    rect.DeflateRect(nInset, nInset);
    CVizoVisualManager::GetActive()->OnFillColoredTab(pDC, this, m_nBoxesFillMode, rect, iTab,
                                                      iTab == m_iHighlightedTab, bActive || IsTabSelected(iTab));
}

// ---- messages ----

void CVizoTabWnd::OnDestroy()
{
    // Stopped first, so that no animation step arrives for a window that is being taken down.
    StopAnimation(FALSE);
    m_brActiveTab.DeleteObject();
    m_lstButtons.clear();
    CVizoBaseTabWnd::OnDestroy();
}

void CVizoTabWnd::OnSize(UINT nType, int cx, int cy)
{
    CVizoBaseTabWnd::OnSize(nType, cx, cy);
    // The bar gets half the free width if that is more than two arrows, otherwise all of it if
    // that is enough, otherwise nothing. With bars and arrows 17 wide and no border, a client of
    // 500 leaves 432 and the bar gets 216. A client of 120 leaves 52; half is too little, so the
    // bar gets 52.
    if (m_bSharedScroll) {
        const int cxV = ::GetSystemMetrics(SM_CXVSCROLL);
        const int nFree = cx - 4 * cxV - 2 * m_nTabBorderSize;
        const int nMin = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
        m_nHorzScrollWidth = nFree / 2 > nMin ? nFree / 2 : (nFree > nMin ? nFree : 0);
    }
    // A new width changes how many tabs must be skipped, so whole-tab scrolling starts from 0 and
    // EnsureVisible below works the skip out afresh.
    if (IsPerTabScrollStyle()) {
        m_nScrollOffset = 0;
        m_nFirstVisibleTab = 0;
    }
    RecalcLayout();
    EnsureVisible(m_iActiveTab);
    SyncSharedScrollBar();
}

// The tab window does not keep the focus but hands it to the active tab's window. MDI documents
// are left out here, as ActivateMDITab gives them the focus.
void CVizoTabWnd::OnSetFocus(CWnd* pOldWnd)
{
    CVizoBaseTabWnd::OnSetFocus(pOldWnd);
    if (m_drag != Drag::None)
        return; // a drag holds the focus for Esc
    if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd() && !IsMDITab())
        pWnd->SetFocus();
}

// TRUE tells Windows that the cursor has been set. Passing the message on after that could put
// another cursor in its place.
BOOL CVizoTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && !IsInPlaceEditEnabled()) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (!m_rectSplitter.IsRectEmpty() && (m_rectSplitter.PtInRect(pt) || m_drag == Drag::Splitter)) {
            ::SetCursor(::LoadCursorW(nullptr, m_nSplitterStyle == SPLITTER_VERT ? IDC_SIZEWE : IDC_SIZENS));
            return TRUE;
        }
        if (m_bHandCursorOverTabs && GetTabFromPoint(pt) >= 0 && VIZOGetGlobalData().m_hcurHand) {
            ::SetCursor(VIZOGetGlobalData().m_hcurHand);
            return TRUE;
        }
    }
    return CVizoBaseTabWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- mouse: the MDI gestures and the resize bar, then the base rules ----

void CVizoTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bAnimateNextActivation = TRUE;
    // A press during a running gesture is ignored, so one drag cannot start inside another.
    if (m_drag != Drag::None)
        return;
    // The group's resize bar: the parent says how far it may go.
    if (!m_rectSplitter.IsRectEmpty() && m_rectSplitter.PtInRect(point)) {
        // The parent fills the bounds while the message is being sent. A zero answer means that
        // the bar cannot be moved, and no drag starts.
        RECT bounds{};
        if (!NotifyParent(VIZOMSG_DOVO_GETDRAGBOUNDS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&bounds)))
            return;
        m_rectDragBounds = bounds;
        CRect rectWindow;
        GetWindowRect(rectWindow);
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        // The distance from the window's edge to the cursor, kept so that the edge does not jump
        // when the drag ends. A grip 3 pixels inside the right edge gives -3, and SplitterEdgeFor
        // takes it off again.
        m_nSplitterGrab = m_nSplitterStyle == SPLITTER_VERT ? ptScreen.x - rectWindow.right : ptScreen.y - rectWindow.bottom;
        m_drag = Drag::Splitter;
        SetCapture();
        return;
    }
    if (!IsMDITab()) {
        CVizoBaseTabWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // MDI groups: activate, then wait for a drag the MDI client area follows.
    const int iTab = GetTabFromPoint(point);
    if (iTab < 0) {
        CVizoWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // With this flag a single visible tab neither activates nor starts a drag.
    if (m_bLoneTabInert && GetVisibleTabsNum() < 2)
        return;
    // A press on the close button belongs to the base class and must not start a drag of the tab.
    if (IsValidTab(iTab) && m_tabs[iTab].m_rectClose.PtInRect(point)) {
        CVizoBaseTabWnd::OnLButtonDown(nFlags, point);
        return;
    }
    if (iTab == m_iActiveTab)
        ActivateMDITab(iTab);
    else if (!ActivateByClick(iTab, TRUE))
        return; // vetoed: nothing to drag either
    // Activation runs code of the parent and the document, after which this window may be gone.
    if (!GetSafeHwnd())
        return;
    // Drag::Pressed is not a drag yet: OnMouseMove turns it into one once the mouse has gone far
    // enough. The capture brings the moves and the release here even when they happen outside the
    // window.
    m_iPressedTab = iTab;
    m_ptMDIDragStart = point;
    m_drag = Drag::Pressed;
    SetCapture();
}

// A right press in the middle of a drag is swallowed, so nothing else starts on top of the
// gesture.
void CVizoTabWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_drag != Drag::None)
        return;
    CVizoBaseTabWnd::OnRButtonDown(nFlags, point);
}

// A double-click outside the tabs is sent to the parent in the parent's own coordinates, as if it
// had been made there.
void CVizoTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (CWnd* pOutside = HitTestOutsideTabs(point); pOutside && !IsInPlaceEditEnabled()) {
        CPoint pt = point;
        MapWindowPoints(pOutside, &pt, 1);
        pOutside->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(pt.x, pt.y));
        return;
    }
    CVizoBaseTabWnd::OnLButtonDblClk(nFlags, point);
}

void CVizoTabWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // Asked again on each move, because another visual manager may have become active since the
    // last one.
    if (!m_bFlat) {
        if (pVM->IsTabHighlightOnHover() || m_bBoxes)
            m_bHotTracking = TRUE;
        else if (m_bIsSlanted)
            m_bHotTracking = pVM->IsTabHighlightOnHoverStyled();
    }
    switch (m_drag) {
    case Drag::None:
        CVizoBaseTabWnd::OnMouseMove(nFlags, point);
        return;
    // Nothing follows the mouse while the bar is dragged. The size is settled once, when
    // EndSplitterDrag gets the release.
    case Drag::Splitter:
        return;
    case Drag::Pressed:
        // Past the system drag distance the press becomes a drag.
        if (std::abs(point.x - m_ptMDIDragStart.x) <= ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(point.y - m_ptMDIDragStart.y) <= ::GetSystemMetrics(SM_CYDRAG))
            return;
        m_drag = Drag::Tab;
        // Esc reaches the window with the focus; we hold it while dragging
        // and give it back at the end.
        if (::GetFocus() != m_hWnd) {
            m_hWndFocusBeforeDrag = ::GetFocus();
            ::SetFocus(m_hWnd);
        }
        [[fallthrough]];
    case Drag::Tab: {
        // Reordering within the row follows the cursor.
        const int iOver = m_bEnableTabSwap ? GetTabFromPoint(point) : -1;
        if (iOver >= 0 && IsValidTab(m_iPressedTab) && iOver != m_iPressedTab) {
            const int iFrom = m_iPressedTab;
            // The new order lists the old indices without the dragged tab, which then goes in at
            // its new place. With 4 tabs, moving tab 0 to place 2 gives 1, 2, 0, 3.
            std::vector<int> order;
            for (int i = 0; i < GetTabsNum(); i++)
                if (i != iFrom)
                    order.push_back(i);
            order.insert(order.begin() + iOver, iFrom);
            SetTabsOrder(order);
            // The pressed index goes along with the tab, so the next move starts from its new
            // place and not from the old one.
            m_iPressedTab = iOver;
            NotifyParent(VIZOMSG_DOVO_ON_MOVE_TAB, static_cast<WPARAM>(iFrom), static_cast<LPARAM>(iOver));
        }
        const HWND hWnd = m_hWnd;
        // The position is in client coordinates and may lie outside the window. The cast to short
        // keeps values left of or above it negative for a receiver that unpacks them as signed.
        NotifyParent(VIZOMSG_DOVO_ON_TABGROUPMOUSEMOVE, 0, MAKELPARAM(static_cast<short>(point.x), static_cast<short>(point.y)));
        if (!::IsWindow(hWnd))
            return; // the parent closed us while following the drag
        break;
    }
    }
}

void CVizoTabWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    switch (m_drag) {
    case Drag::None:
        CVizoBaseTabWnd::OnLButtonUp(nFlags, point);
        break;
    // The mouse did not go far enough for a drag, so this was a click. The tab was already
    // activated on the press, and just the capture is left to give back.
    case Drag::Pressed:
        m_drag = Drag::None;
        m_iPressedTab = -1;
        ReleaseCaptureQuietly();
        break;
    case Drag::Tab:
        EndTabDrag(point, FALSE);
        break;
    case Drag::Splitter:
        EndSplitterDrag(point, FALSE);
        break;
    }
}

void CVizoTabWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE && m_drag != Drag::None) {
        CancelDrag();
        return;
    }
    CVizoBaseTabWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CVizoTabWnd::PreTranslateMessage(MSG* pMsg)
{
    // Caught here as well as in OnKeyDown, so that Esc ends the drag before the key goes any
    // further.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_drag != Drag::None) {
        CancelDrag();
        return TRUE;
    }
    // Ctrl+Page Up and Ctrl+Page Down change the tab even with the focus inside a tab's window,
    // because MFC offers a child's messages to its parents here first. While a label is being
    // edited the keys are left to the editor.
    if (pMsg->message == WM_KEYDOWN && IsValidTab(m_iActiveTab) && (::GetKeyState(VK_CONTROL) & 0x8000) &&
        (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) && !GetInPlaceEdit()) {
        ActivateNeighbourTab(pMsg->wParam == VK_NEXT);
        return TRUE;
    }
    // The second of two quick clicks on the close button is dropped, so that it does not close the
    // next tab as well.
    if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd == m_btn[BTN_CLOSE].GetSafeHwnd() && pMsg->hwnd)
        return TRUE;
    return CVizoBaseTabWnd::PreTranslateMessage(pMsg);
}

// Windows sends this when a modal dialog opens or the window is disabled. A running gesture ends
// as cancelled before the base class sees the message.
void CVizoTabWnd::OnCancelMode()
{
    CancelDrag();
    CVizoBaseTabWnd::OnCancelMode();
}

// ReleaseCapture sends this message too. m_bReleasing tells our own release from a capture lost to
// another window, which alone cancels the drag.
void CVizoTabWnd::OnCaptureChanged(CWnd* pWnd)
{
    // Someone else took the capture: the gesture is over.
    if (!m_bReleasing && m_drag != Drag::None)
        CancelDrag();
    CVizoBaseTabWnd::OnCaptureChanged(pWnd);
}

// Ends whichever gesture is running as cancelled. With none running it does nothing, so Esc,
// WM_CANCELMODE and a lost capture can all call it, even one after another. There is no mouse
// message to take the point from, so the current cursor position is used.
void CVizoTabWnd::CancelDrag()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    if (GetSafeHwnd())
        ScreenToClient(&pt);
    switch (m_drag) {
    case Drag::None:
        break;
    case Drag::Pressed:
        m_drag = Drag::None;
        m_iPressedTab = -1;
        ReleaseCaptureQuietly();
        break;
    case Drag::Tab:
        EndTabDrag(pt, TRUE);
        break;
    case Drag::Splitter:
        EndSplitterDrag(pt, TRUE);
        break;
    }
}

void CVizoTabWnd::EndTabDrag(CPoint pt, BOOL bCancel)
{
    // The state is reset before the parent is told. If its answer takes the capture away or
    // cancels the mode, CancelDrag then finds no gesture and cannot enter here a second time.
    m_drag = Drag::None;
    m_iPressedTab = -1;
    const HWND hWnd = m_hWnd;
    // The parent reads the capture holder as the source, so the report
    // goes out before the capture is released.
    if (bCancel)
        NotifyParent(VIZOMSG_DOVO_ON_CANCELTABMOVE, 0, 0);
    else
        NotifyParent(VIZOMSG_DOVO_ON_MOVETABCOMPLETE, reinterpret_cast<WPARAM>(this),
                     MAKELPARAM(static_cast<short>(pt.x), static_cast<short>(pt.y)));
    // The parent may have destroyed this window in answer to the report; from then on no member
    // may be touched.
    if (!::IsWindow(hWnd))
        return;
    ReleaseCaptureQuietly();
    // The focus goes back only if this window still holds it. If the parent has given it to
    // another window meanwhile, that choice stands.
    if (m_hWndFocusBeforeDrag && ::IsWindow(m_hWndFocusBeforeDrag) && ::GetFocus() == m_hWnd)
        ::SetFocus(m_hWndFocusBeforeDrag);
    m_hWndFocusBeforeDrag = nullptr;
}

// Returns the new right or bottom edge in screen coordinates, held within the parent's bounds.
// With bounds of 200 to 600 and a grip of -3, a cursor at 650 gives 653, cut to 600. std::clamp
// needs its limits in order, so a range whose end lies before its start is closed up at the start.
int CVizoTabWnd::SplitterEdgeFor(CPoint ptScreen) const
{
    if (m_nSplitterStyle == SPLITTER_VERT)
        return std::clamp<int>(ptScreen.x - m_nSplitterGrab, m_rectDragBounds.left, std::max(m_rectDragBounds.left, m_rectDragBounds.right));
    return std::clamp<int>(ptScreen.y - m_nSplitterGrab, m_rectDragBounds.top, std::max(m_rectDragBounds.top, m_rectDragBounds.bottom));
}

void CVizoTabWnd::EndSplitterDrag(CPoint pt, BOOL bCancel)
{
    m_drag = Drag::None;
    const HWND hWnd = m_hWnd;
    ReleaseCaptureQuietly();
    // The window was not resized during the drag, so cancelling has nothing to undo.
    if (bCancel)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CPoint ptScreen = pt;
    ClientToScreen(&ptScreen);
    if (m_nSplitterStyle == SPLITTER_VERT)
        rectWindow.right = SplitterEdgeFor(ptScreen);
    else
        rectWindow.bottom = SplitterEdgeFor(ptScreen);
    // The parent gets the wanted window rectangle in screen coordinates, with just the dragged
    // edge changed, and the resizing is left to it. The rectangle is a local, so the pointer holds
    // only while the message is being sent.
    RECT rectNew = rectWindow;
    NotifyParent(VIZOMSG_DOVO_ON_DRAGCOMPLETE, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&rectNew));
    if (::IsWindow(hWnd))
        Invalidate();
}

// Leaves the capture alone when another window has it. The flag is up just for the call, since
// ReleaseCapture sends WM_CAPTURECHANGED before it returns, and OnCaptureChanged would otherwise
// take that for a lost capture.
void CVizoTabWnd::ReleaseCaptureQuietly()
{
    if (::GetCapture() != m_hWnd)
        return;
    m_bReleasing = TRUE;
    ::ReleaseCapture();
    m_bReleasing = FALSE;
}
