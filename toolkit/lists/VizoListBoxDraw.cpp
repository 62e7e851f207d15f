// The drawing half of the themed list box: item heights and the painting
// of the whole client area, item by item, through the virtual steps.
#include "VizoListBox.h"
#include "VizoListBoxCore.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoStatic.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "Brush.h"
#include "DC.h"
#include "ImageList.h"
#include "Pen.h"

#include <algorithm>
#include <cmath>

namespace {

// DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX shows an ampersand in a name as
// it is instead of underlining the next letter.
constexpr UINT kNameFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT kDescriptionFormat = DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS;
// Marks "no colour given": whoever receives it keeps the text colour already in use.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
// No list shows more of a name or description than this; longer texts are
// cut before layout (laying out a megabyte of text would stall painting).
constexpr int kMaxDrawnChars = 4096;

CString DrawnPart(const CString& str)
{
    return str.GetLength() > kMaxDrawnChars ? str.Left(kMaxDrawnChars) : str;
}

// Right alignment moves the indent and the badge to the other side in OnDrawItemContent and adds
// DT_RIGHT to names and descriptions.
BOOL IsRightAligned(const CWnd* pWnd)
{
    return (::GetWindowLongPtrW(pWnd->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_RIGHT) != 0;
}

// The grey copy of a disabled item's icon, rendered through a grey strip.
HICON MakeGrayIcon(HICON hIcon)
{
    // OnDrawItemContent keeps the result in the item's record, so this runs again only while that
    // field is null. An icon without a usable size gives null, and the normal icon is then drawn.
    const SIZE size = CVizoGlobalUtils::GetIconSize(hIcon);
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    CVizoToolBarImages images;
    images.SetImageSize(size);
    if (images.AddIcon(hIcon, TRUE) < 0)
        return CVizoGlobalUtils::CreateAlphaIcon(hIcon);
    images.ConvertToGrayScale(1.0);
    return images.ExtractIcon(0);
}

} // namespace

int CVizoListBox::GetItemHeightForDraw() const
{
    return GetSafeHwnd() != nullptr ? GetItemHeight(0) : 0;
}

// ---- fonts ----

namespace {

// Builds either the larger caption font or a bold font of the same size. For a caption, lfHeight
// -12 gives (12 + 2) * 3 * 0.5 = 21, stored as -21. The sign is kept because a negative height
// means character height and a positive one cell height. On failure the font stays without a
// handle, which the callers test before falling back to the global bold font.
BOOL MakeDerivedFont(CFont& font, HFONT hBase, BOOL bCaption)
{
    LOGFONTW lf{};
    if (hBase == nullptr || ::GetObjectW(hBase, sizeof(lf), &lf) == 0)
        return FALSE;
    if (bCaption) {
        const long nHeight = static_cast<long>(std::trunc((std::abs(lf.lfHeight) + 2) * 3 * 0.5));
        lf.lfHeight = lf.lfHeight < 0 ? -nHeight : nHeight;
    } else
        lf.lfWeight = FW_BOLD;
    return font.CreateFontIndirect(&lf);
}

// The list's own font wins over the toolkit's regular one. Text and caption fonts both start from
// here.
HFONT BaseFont(HFONT hOwn)
{
    return hOwn != nullptr ? hOwn : static_cast<HFONT>(VIZOGetGlobalData().m_fontRegular.GetSafeHandle());
}

} // namespace

// ---- measuring ----

int CVizoListBox::CalcItemHeight()
{
    // Collects the list's settings for the core calculation. It also has a side effect:
    // m_nAppliedExtraHeight records the extra height that went into this result.
    CVizoListBoxCore::HeightInput in;
    in.nTextHeight = GetTextHeight();
    in.nDescriptionRows = m_nDescriptionRows;
    in.bAddingCaption = m_bAddingCaption;
    in.bNavigation = m_bNavigationMode;
    // Both bits must be set, hence the comparison with the whole mask and not just a test for
    // nonzero.
    in.bFixedWithStrings =
        (GetListStyle() & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)) == (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // The core reads 0 as "no check boxes", so a glyph size of 0 is raised to 1 to keep the check
    // box margin.
    if (m_bCheckBoxes)
        in.cyCheckBox = std::max<int>(1, pVM->GetCheckBoxSize().cy);
    in.cyImage = m_sizeImage.cy;
    // Taking the taller of the two pin images keeps the item height the same whether an item is
    // pinned or not.
    if (m_bPins)
        in.cyPinMax = std::max(pVM->GetPinSize(FALSE).cy, pVM->GetPinSize(TRUE).cy);
    in.nItemPadding = m_nItemPadding;
    // Reset first, so that a list not using the visual manager's style does not keep an earlier
    // value.
    m_nAppliedExtraHeight = 0;
    if (m_bVisualManagerStyle) {
        m_nAppliedExtraHeight = pVM->GetListBoxItemExtraHeight(this);
        in.nExtraHeight = m_nAppliedExtraHeight;
    }
    // An item height is at least 1, even if negative padding or extra height would bring the sum
    // to 0 or below.
    return std::max(1, CVizoListBoxCore::CalcItemHeight(in));
}

// Gives each item the common height first. Only captions in a list with both LBS_OWNERDRAWVARIABLE
// and LBS_HASSTRINGS then get a height of their own; in other lists they stay as tall as the
// items.
void CVizoListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (lpMIS == nullptr)
        return;
    lpMIS->itemHeight = static_cast<UINT>(CalcItemHeight());
    const DWORD dwStyle = GetListStyle();
    if ((dwStyle & (LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS)) != (LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS))
        return;
    const int nIndex = static_cast<int>(lpMIS->itemID);
    if (!m_bAddingCaption && !IsCaptionItem(nIndex))
        return;
    // A caption being added has no record yet: the text it brings decides.
    const BOOL bEmpty = m_bAddingCaption ? m_strAddingCaption.IsEmpty() : GetTextLen(nIndex) <= 0;
    // An empty caption is only the scaled 8 high, enough for its line. With a caption font 24 high
    // and no scaling, a caption with text is 24 + 8 = 32.
    int nText = 0;
    if (!bEmpty) {
        CClientDC dc(this);
        CFont* pOld = SelectCaptionFont(&dc);
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        // The caption font must be out of the DC before the DC goes away at the end of this block.
        dc.SelectObject(pOld);
        nText = tm.tmHeight;
    }
    lpMIS->itemHeight = static_cast<UINT>(nText + CVizoGlobalUtils::ScaleByDPI(8));
}

// Returns the font that was selected before, which the caller must select back. The bold font is
// built from m_hFont on first use and then kept, so it has to be dropped whenever m_hFont changes.
CFont* CVizoListBox::SelectBoldFont(CDC* pDC)
{
    if (pDC == nullptr)
        return nullptr;
    if (m_hFont == nullptr)
        return pDC->SelectObject(&VIZOGetGlobalData().m_fontBold);
    if (m_fontBold.GetSafeHandle() == nullptr)
        MakeDerivedFont(m_fontBold, m_hFont, FALSE);
    return pDC->SelectObject(m_fontBold.GetSafeHandle() != nullptr ? &m_fontBold : &VIZOGetGlobalData().m_fontBold);
}

CFont* CVizoListBox::SelectCaptionFont(CDC* pDC)
{
    if (pDC == nullptr)
        return nullptr;
    // Small captions use the plain base font. MeasureItem and OnDrawItemContent both come through
    // here, so a change affects height and painting alike.
    return pDC->SelectObject(m_bLargeCaptions ? GetCaptionFont() : CFont::FromHandle(BaseFont(m_hFont)));
}

// Created on first use and kept. Unlike the bold font, it is derived from the toolkit's regular
// font when the list has none of its own.
CFont* CVizoListBox::GetCaptionFont()
{
    if (m_fontCaption.GetSafeHandle() == nullptr)
        MakeDerivedFont(m_fontCaption, BaseFont(m_hFont), TRUE);
    return m_fontCaption.GetSafeHandle() != nullptr ? &m_fontCaption : &VIZOGetGlobalData().m_fontBold;
}

// ---- painting ----

void CVizoListBox::OnPaint()
{
    // CPaintDC has to be created even if nothing is drawn, because it validates the update region;
    // without it WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rectClient);
    dc.SelectClipRgn(&rgn);
    {
        // The client area only: the list's scroll positions count items,
        // not pixels, and must not grow the buffer.
        CVizoMemDC memDC(dc, rectClient, 0, 1.0);
        OnDraw(&memDC.GetDC());
    }
    // The clip is removed only after memDC's scope has ended, so whatever its destructor puts on
    // dc is still held to the client area.
    dc.SelectClipRgn(nullptr);
}

LRESULT CVizoListBox::OnNcPaintOrPrint(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The default handling goes first, so the themed border lands on top of the standard frame.
    // Its result is returned in every case.
    const LRESULT r = DefaultProc(message, wParam, lParam);
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); // the border is not a list box bit
    const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    // Both halves are needed: a list without a border gets none here, and a list with one keeps
    // the standard look unless it is themed or on glass.
    if (!((dwExStyle & WS_EX_CLIENTEDGE) || (dwStyle & WS_BORDER)) || !(m_bVisualManagerStyle || m_bOnGlass))
        return r;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (message == WM_NCPAINT) {
        CVizoDrawOnGlass onGlass(m_bOnGlass);
        // WM_NCPAINT paints through the window itself; the print branch below must use the DC
        // passed in wParam instead.
        pVM->OnNcPaintControlBorder(this);
    } else if ((lParam & PRF_NONCLIENT) && wParam != 0) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // The print DC starts at the window's corner, so screen coordinates are moved to the
        // origin: 300,200 to 500,400 becomes 0,0 to 200,200.
        rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
        pVM->OnDrawControlBorder(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), rectWindow, this, m_bOnGlass);
    }
    return r;
}

void CVizoListBox::OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText)
{
    if (m_bVisualManagerStyle) {
        // Index -1 stands for the background and not an item. The returned colour becomes the text
        // colour for the rest of the pass, unless it is kNoColor.
        const COLORREF clr = CVizoVisualManager::GetActive()->OnFillListBoxItem(pDC, this, -1, rect, FALSE, FALSE);
        if (clr != kNoColor)
            clrText = clr;
        return;
    }
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brWindow);
}

// Fills the highlight and returns the text colour that goes on it. Without the visual manager's
// style, a hot item also gets the focus rectangle; bFocusDrawn reports this, because DrawFocusRect
// works by XOR and a second call on the same rectangle would erase the first.
COLORREF CVizoListBox::OnHighlightItem(CDC* pDC, int nIndex, CRect rect, BOOL bHot, BOOL bSelected, BOOL& bFocusDrawn)
{
    if (m_bVisualManagerStyle)
        return CVizoVisualManager::GetActive()->OnHighlightListBoxItem(pDC, this, nIndex, rect, bHot, bSelected);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillRect(rect, &gd.m_brHilite);
    if (bHot) {
        pDC->DrawFocusRect(rect);
        bFocusDrawn = TRUE;
    }
    return gd.m_clrTextHilite;
}

void CVizoListBox::OnFillColorBar(CDC* pDC, CRect rect, int /*nIndex*/, COLORREF clr)
{
    CBrush br(clr);
    pDC->FillRect(rect, &br);
}

BOOL CVizoListBox::OnDrawItemBadge(CDC* pDC, CRect rect, int /*nIndex*/, int nCount, COLORREF clr)
{
    CVizoVisualManager::GetActive()->OnDrawBadge(pDC, rect, nCount, clr);
    return TRUE;
}

COLORREF CVizoListBox::GetItemTextColor(int nIndex)
{
    return CVizoVisualManager::GetActive()->GetListBoxItemColor(this, nIndex);
}

// Paints one complete pass: background, then either the prompt or the items from the top index on.
// For an item the order is highlight, content, focus rectangle, pin and drop mark, each drawn over
// the one before. Painting also brings state up to date: tooltips after scrolling, fonts that were
// deleted, and m_bCurrentItemSelected for the content steps.
void CVizoListBox::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || GetSafeHwnd() == nullptr)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const DWORD dwStyle = GetListStyle();

    // 1. Hot tracking.
    const BOOL bHotTracking = m_bHighlightHotItem && m_bVisualManagerStyle && GetDropIndex() < 0;

    // 2. Tooltips follow scrolling.
    const int nVertScroll = GetScrollPos(SB_VERT);
    // A negative m_nLastVertScroll means no position has been seen yet. The first pass then only
    // stores the position, unless the tooltips are already marked dirty.
    if (m_bToolTipsDirty || (m_nLastVertScroll >= 0 && m_nLastVertScroll != nVertScroll)) {
        m_bToolTipsDirty = FALSE;
        m_nLastVertScroll = nVertScroll;
        if (m_pToolTip != nullptr)
            RebuildToolTips();
    }
    if (m_nLastVertScroll < 0)
        m_nLastVertScroll = nVertScroll;

    // 3. A font that went away.
    if (m_hFont != nullptr && ::GetObjectType(m_hFont) != OBJ_FONT) {
        // The handle no longer names a font, so the fonts derived from it and the text height
        // measured with it are dropped too. Drawing goes on with the toolkit's regular font.
        m_hFont = nullptr;
        ResetFonts();
        m_nTextHeight = -1;
    }

    // 4. Client area and horizontal offset.
    CRect rectClient;
    GetClientRect(rectClient);
    int nOffset = GetScrollPos(SB_HORZ);
    // The scroll position of a multi-column list counts columns, not pixels, so the left edge of
    // the top item is used as the offset instead.
    if (m_bMultiColumn && nOffset > 0) {
        CRect rectTop;
        if (GetItemRect(GetTopIndex(), rectTop) != LB_ERR)
            nOffset = rectTop.left;
    }

    // 5. Background.
    COLORREF clrText = gd.m_clrWindowText;
    OnFillBackground(pDC, rectClient, clrText);

    // 6. The backstage navigation list's right edge.
    if (IsBackstageNavigationList()) {
        // This object is never created as a window; it only carries the backstage flag to the
        // visual manager. The line is one pixel wide and starts 3 pixels from the right edge.
        CVizoStatic wndLine;
        wndLine.m_bBackstageMode = TRUE;
        pVM->OnDrawOwnControlBorder(pDC, &wndLine, CRect(rectClient.right - 3, rectClient.top, rectClient.right - 2,
                                                          rectClient.bottom));
    }

    // 7. Nothing to draw.
    const int nTop = GetTopIndex();
    const int nCount = GetCount();
    // An empty list with a prompt goes on. The return comes before anything is selected into the
    // DC, so there is nothing to restore.
    if ((nTop == -1 || nCount < 1) && m_strPrompt.IsEmpty())
        return;

    // 8. Text mode and font.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(BaseFont(m_hFont)));

    // 9. The prompt of an empty list.
    if (nCount < 1) {
        CRect rect = rectClient;
        // The prompt starts three item heights down, but no lower than a third of the client area:
        // items 20 high in a client area 150 high give min(60, 50) = 50. An error value from
        // GetItemHeight counts as 0.
        rect.top += std::min(3 * std::max(0, GetItemHeight(0)), rectClient.Height() / 3);
        rect.DeflateRect(CVizoGlobalUtils::ScaleByDPI(10), 0);
        pDC->SetTextColor(clrText);
        pDC->DrawText(m_strPrompt, rect, DT_CENTER | DT_WORDBREAK);
        pDC->SelectObject(pOldFont);
        pDC->SetBkMode(nOldMode);
        return;
    }

    // 10. The selection.
    const std::vector<int> arSel = SelectedItems();
    const BOOL bFocused = ::GetFocus() == m_hWnd;
    BOOL bFocusDrawn = FALSE;
    const BOOL bWindowEnabled = IsWindowEnabled();
    const BOOL bSingleSel = !(dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
    // With multiple selection, GetCurSel gives the item that has the focus, not the selected one.
    // It is used below to place the keyboard focus on a pin.
    const int nCurSel = bSingleSel ? (arSel.empty() ? -1 : arSel.front()) : GetCurSel();
    CSize sizePinned(0, 0);
    // The pin column takes its width from the pinned image for every item, so it does not shift
    // when an item is pinned.
    if (m_bPins)
        sizePinned = pVM->GetPinSize(TRUE);

    // 11. The visible items.
    for (int i = std::max(0, nTop); i < nCount; ++i) {
        CRect rect;
        if (GetItemRect(i, rect) == LB_ERR)
            break;
        // Items come in order from the top one, so the first one outside the client area ends the
        // pass.
        if (rect.bottom < rectClient.top || rect.top > rectClient.bottom || (m_bMultiColumn && rect.left > rectClient.right))
            break;
        const int nExtent = GetHorizontalExtent();
        // A list scrolled sideways is laid out at full extent and then moved. With an extent of
        // 500, an item from 0 to 200 and an offset of 120, the rectangle becomes -120 to 380, and
        // -118 to 378 after the inset.
        if (nExtent > rect.Width())
            rect.right = rect.left + nExtent;
        rect.OffsetRect(-nOffset, 0);
        rect.DeflateRect(2, 0);

        const BOOL bCaption = IsCaptionItem(i);
        CRect rectPin;
        if (m_bPins && !bCaption) {
            rectPin = rect;
            // Unscaled, a right edge of 200 and a pin 16 wide give 200 - 16 - 10 = 174. The item
            // ends there, so its highlight and text stay off the pin.
            rectPin.left = rect.right - sizePinned.cx - CVizoGlobalUtils::ScaleByDPI(10);
            rect.right = rectPin.left;
        }

        const BOOL bSelected = std::find(arSel.begin(), arSel.end(), i) != arSel.end();
        // OnDrawItemDescription reads this member, so it must be set before the content is drawn.
        m_bCurrentItemSelected = bSelected;
        const BOOL bHighlighted = i == m_nHotItem || (bSelected && bFocused);
        COLORREF clrItem = kNoColor;
        // A selected item is always filled; a merely hot one is filled only with hot tracking on
        // and the pointer not on its pin. Captions and lists with LBS_NOSEL get no highlight.
        if (((bHighlighted && bHotTracking && !m_bHotPin) || bSelected) && !bCaption && !(dwStyle & LBS_NOSEL))
            clrItem = OnHighlightItem(pDC, i, rect, bHighlighted && bHotTracking, bSelected, bFocusDrawn);
        const BOOL bItemEnabled = bWindowEnabled && IsEnabled(i);
        // This comes after the highlight on purpose: a disabled item keeps its disabled text
        // colour even when selected.
        if (!bItemEnabled)
            clrItem = pVM->GetDisabledTextColor();
        pDC->SetTextColor(clrItem != kNoColor ? clrItem : clrText);
        {
            // An icon or text taller than its item stays inside it.
            const int nSaved = pDC->SaveDC();
            pDC->IntersectClipRect(rect);
            OnDrawItemContent(pDC, rect, i);
            // Besides the clip, this takes back any font or colour the content step left selected.
            pDC->RestoreDC(nSaved);
        }

        // At most one focus rectangle a pass.
        if (bFocused && !bFocusDrawn && !bCaption && !(dwStyle & LBS_NOSEL)) {
            // With LBS_MULTIPLESEL the caret item gets the rectangle. Otherwise it mainly serves a
            // list with nothing selected, where the first item drawn that is no caption takes it
            // and bFocusDrawn stops the rest.
            BOOL bDraw;
            if (dwStyle & LBS_MULTIPLESEL)
                bDraw = i == GetCaretIndex();
            else if (dwStyle & LBS_EXTENDEDSEL)
                bDraw = (i == m_nHotItem && !bHotTracking && (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) || arSel.empty();
            else
                bDraw = arSel.empty();
            if (bDraw) {
                pDC->DrawFocusRect(rect);
                bFocusDrawn = TRUE;
            }
        }

        // The rectangle was filled in only for ordinary items of a list with pins; for others it
        // is empty.
        if (!rectPin.IsRectEmpty()) {
            BOOL bPinHot = FALSE;
            COLORREF clrPin = clrItem != kNoColor ? clrItem : clrText;
            // A pin is highlighted either by the pointer (hot item and m_bHotPin) or by the
            // keyboard (current item and m_bPinFocus), but not while a drop position is shown.
            if (((i == m_nHotItem && m_bHotPin) || (i == nCurSel && m_bPinFocus)) && GetDropIndex() < 0) {
                const COLORREF clr = OnHighlightItem(pDC, i, rectPin, TRUE, FALSE, bFocusDrawn);
                if (clr != kNoColor)
                    clrPin = clr;
                bPinHot = TRUE;
            }
            (void)bPinHot;
            // False only when all three channels exceed 192: white gives FALSE, black gives TRUE,
            // and so does pure yellow, whose blue is 0.
            const BOOL bLight = !(GetRValue(clrPin) > 192 && GetGValue(clrPin) > 192 && GetBValue(clrPin) > 192);
            const BOOL bPinned = IsItemPinned(i);
            const CSize sizePin = pVM->GetPinSize(bPinned);
            // The image is centred by its own size, which may differ from the pinned size that set
            // the column width.
            CRect rectImage(CPoint(rectPin.CenterPoint().x - sizePin.cx / 2, rectPin.CenterPoint().y - sizePin.cy / 2), sizePin);
            pVM->OnDrawPin(pDC, rectImage, bPinned, bLight, !bItemEnabled);
        }

        if (i == GetDropIndex()) {
            // The mark is a thin inverted strip along the item's top edge. It ends where the pin
            // column begins.
            CRect rectDrop(rect.left, rect.top, rect.right, rect.top + CVizoGlobalUtils::ScaleByDPI(2));
            pDC->InvertRect(rectDrop);
        }
    }

    // 12.
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

// Lays the item out by using up rect, which is its own copy: colour bar, indent, badge, check box
// and image each cut off their share, and the text gets the rest. The order of these steps is
// therefore the layout. Captions skip the check box and image steps.
void CVizoListBox::OnDrawItemContent(CDC* pDC, CRect rect, int nIndex)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const CVizoListBoxItemRecord* pRecord = FindItemRecord(nIndex);
    const BOOL bRight = IsRightAligned(this);
    const int nTextHeight = GetTextHeight();
    const BOOL bEnabled = IsWindowEnabled() && IsEnabled(nIndex);

    // 1. Colour bar.
    if (m_bColorBars) {
        const int nWidth = GetColorBarWidth();
        const COLORREF clr = GetItemColorBar(nIndex);
        if (clr != kNoColor) {
            CRect rectBar(rect.left, rect.top, rect.left + nWidth, rect.bottom);
            rectBar.DeflateRect(CVizoGlobalUtils::ScaleByDPI(1), CVizoGlobalUtils::ScaleByDPI(1));
            OnFillColorBar(pDC, rectBar, nIndex, clr);
        }
        // The bar's width is taken even if this item has no colour, so that all names start in
        // line.
        rect.left += nWidth;
    }

    // 2. Indent.
    const int nIndent = GetItemIndent(nIndex);
    if (bRight)
        rect.right -= nIndent;
    else
        rect.left += nIndent;

    // 3. Badge.
    CRect rectBadge;
    const int nBadge = GetItemBadgeCount(nIndex);
    if (nBadge > 0) {
        // With a text height of 16 and no scaling the badge is 24 wide: in a rectangle from 0 to
        // 200 it covers 176 to 200. The space is taken now, but the badge is painted last.
        const int nWidth = CVizoGlobalUtils::ScaleByDPI(8) + nTextHeight;
        rectBadge = rect;
        if (bRight) {
            rectBadge.right = rect.left + nWidth;
            rect.left = rectBadge.right;
        } else {
            rectBadge.left = rect.right - nWidth;
            rect.right = rectBadge.left;
        }
    }

    const BOOL bCaption = IsCaptionItem(nIndex);
    CFont* pOldFont = nullptr;
    if (bCaption) {
        // 4. The caption font (the one captions are measured in, too).
        pOldFont = SelectCaptionFont(pDC);
    } else {
        // 5.1 Check box or radio button.
        if (m_bCheckBoxes) {
            const CRect rectCheck = GetCheckBoxRect(rect);
            // The check box takes everything up to its right edge; the image and text start there.
            rect.left = rectCheck.right;
            const BOOL bHot = m_bHotCheck && nIndex == m_nHotItem && m_bHighlightHotItem;
            const BOOL bCheckEnabled = bEnabled && IsCheckEnabled(nIndex);
            // With the visual manager's style the OnDraw calls paint the glyph; without it the
            // Draw calls are tried first and a false result leads to the fallback. For check boxes
            // that fallback names the base class, which bypasses an override in the active
            // manager. Note the argument order: the Draw calls take hot before the check state,
            // the OnDraw calls after it.
            if (IsRadioItem(nIndex)) {
                if (m_bVisualManagerStyle || !pVM->DrawRadioButton(pDC, rectCheck, bHot, GetCheck(nIndex) != 0, bCheckEnabled, FALSE))
                    pVM->OnDrawRadioButton(pDC, rectCheck, GetCheck(nIndex) != 0, bHot, FALSE, bCheckEnabled);
            } else if (m_bVisualManagerStyle)
                pVM->OnDrawCheckBox(pDC, rectCheck, GetCheck(nIndex), bHot, FALSE, bCheckEnabled);
            else if (!pVM->DrawCheckBox(pDC, rectCheck, bHot, GetCheck(nIndex), bCheckEnabled, FALSE))
                pVM->CVizoVisualManager::OnDrawCheckBox(pDC, rectCheck, GetCheck(nIndex), bHot, FALSE, bCheckEnabled);
        }

        // 5.2 Icon or image.
        HICON hIcon = pRecord != nullptr ? pRecord->m_hIcon : nullptr;
        const CSize sizeImage = GetItemImageSize(nIndex);
        const BOOL bImages = m_hImageList != nullptr || m_ImageStrip.GetCount() > 0;
        const int nImage = bImages && pRecord != nullptr ? pRecord->m_nImage : -1;
        const int nMargin = CVizoGlobalUtils::ScaleByDPI(4);
        // Only a margin is needed when m_nIcons is 0 and this item has no image. Once m_nIcons is
        // nonzero, items without an icon leave the same space, so the names line up.
        if (m_nIcons == 0 && nImage == -1) {
            rect.DeflateRect(nMargin, 0);
        } else {
            CRect rectBand = rect;
            const int nRows = m_nDescriptionRows;
            // An image under half the item's height goes beside the name, not in the middle of
            // name and description. With height 60, text height 15 and two rows, the band runs
            // from 5 to 5 + 60 / 3 = 25.
            if (m_bDescriptions && nRows > 0 && sizeImage.cy < rect.Height() / 2) {
                rectBand.DeflateRect(0, nTextHeight / 3);
                rectBand.bottom = rectBand.top + rect.Height() / (nRows + 1);
            }
            const int x = rect.left + nMargin;
            // An image taller than the band starts at the band's top instead of above it.
            const int y = std::max<int>(rectBand.top, rectBand.top + (rectBand.Height() - sizeImage.cy) / 2);
            if (hIcon != nullptr) {
                HICON hDraw = hIcon;
                if (!bEnabled) {
                    // The record is found as const, but the grey icon is only a cache inside it,
                    // filled the first time the item is drawn disabled.
                    auto* pMutable = const_cast<CVizoListBoxItemRecord*>(pRecord);
                    if (pMutable->m_hGrayIcon == nullptr)
                        pMutable->m_hGrayIcon = MakeGrayIcon(hIcon);
                    if (pMutable->m_hGrayIcon != nullptr)
                        hDraw = pMutable->m_hGrayIcon;
                }
                ::DrawIconEx(pDC->GetSafeHdc(), x, y, hDraw, sizeImage.cx, sizeImage.cy, 0, nullptr, DI_NORMAL);
            } else if (nImage >= 0) {
                const CRect rectImage(CPoint(x, y), sizeImage);
                // Without grey images, a disabled item is drawn with the normal image.
                if (!bEnabled && m_ImageGray.GetCount() > 0)
                    m_ImageGray.DrawEx(pDC, rectImage, nImage);
                else if (m_hImageList != nullptr)
                    ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), x, y, ILD_TRANSPARENT);
                else
                    m_ImageStrip.DrawEx(pDC, rectImage, nImage);
            }
            // The gap grows with the image: unscaled, a width of 16 takes 16 + max(8, 5) = 24 and
            // a width of 48 takes 48 + 16 = 64. OnDrawItemName repeats this sum for its tab
            // origin, so change both together.
            rect.left += sizeImage.cx + std::max<int>(2 * nMargin, sizeImage.cx / 3);
            rect.right -= 2 * nMargin;
        }
    }

    // 6. Text.
    CString strText;
    if (GetListStyle() & LBS_HASSTRINGS)
        GetText(nIndex, strText);

    if (bCaption) {
        // 7. Caption text and line.
        int h = 0;
        if (!strText.IsEmpty()) {
            const COLORREF clr = GetItemTextColor(nIndex);
            // If no colour is given, the current one is stored, which makes the restore below
            // harmless.
            const COLORREF clrOld = clr != kNoColor ? pDC->SetTextColor(clr) : pDC->GetTextColor();
            h = OnDrawItemName(pDC, rect, nIndex, strText, kNameFormat);
            pDC->SetTextColor(clrOld);
        }
        if (pVM->IsListBoxFocusDrawn(this)) {
            // A caption taller than a fixed-height item keeps its line inside.
            const int y = std::min<int>((rect.top + rect.bottom) / 2 + h / 2, rect.bottom - 1);
            const CRect rectLine(rect.left, y, rect.right - CVizoGlobalUtils::ScaleByDPI(4) - 1, y + 1);
            CVizoStatic wndLine;
            wndLine.m_bBackstageMode = m_bBackstageMode;
            const CVizoGlobalData& gd = VIZOGetGlobalData();
            // High contrast mode always takes the plain pen, whatever border the visual manager
            // offers.
            if (!gd.IsHighContrastMode() && pVM->HasOwnControlBorder(&wndLine))
                pVM->OnDrawOwnControlBorder(pDC, &wndLine, rectLine);
            else {
                CPen pen(PS_SOLID, 1, gd.m_clrBtnShadow);
                CPen* pOldPen = pDC->SelectObject(&pen);
                pDC->MoveTo(rectLine.left, y);
                pDC->LineTo(rectLine.right, y);
                // The pen must leave the DC before it is destroyed at the end of this block.
                pDC->SelectObject(pOldPen);
            }
        }
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
    } else if (m_bDescriptions && m_nDescriptionRows > 0) {
        // 8. Name in bold with the description under it.
        CFont* pOld = SelectBoldFont(pDC);
        // The same top inset as the image band above, so a small image and the name start at the
        // same height.
        rect.DeflateRect(0, nTextHeight / 3);
        CRect rectName = rect;
        rectName.bottom = rectName.top + rect.Height() / (m_nDescriptionRows + 1);
        const int h = OnDrawItemName(pDC, rectName, nIndex, strText, kNameFormat);
        // Only the name is bold; the earlier font must be back before the description is drawn.
        pDC->SelectObject(pOld);
        if (pRecord != nullptr && !pRecord->m_strDescription.IsEmpty()) {
            CRect rectDesc = rect;
            // An item without a name gives h = 0, and its description then starts at the top
            // instead of below an empty row.
            if (h > 0)
                rectDesc.top = rectName.bottom;
            OnDrawItemDescription(pDC, rectDesc, nIndex, pRecord->m_strDescription, kDescriptionFormat);
        }
    } else {
        // 9. Plain item.
        CFont* pOld = nIndex == m_nBoldItem ? SelectBoldFont(pDC) : nullptr;
        OnDrawItemName(pDC, rect, nIndex, strText, kNameFormat);
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
    }

    // 10. Badge.
    if (nBadge > 0 && !rectBadge.IsRectEmpty())
        OnDrawItemBadge(pDC, rectBadge, nIndex, nBadge, GetItemBadgeColor(nIndex));
}

// Returns the value that OnDrawItemContent uses to place the caption line and the description, so
// an override must return 0 when it draws nothing. An empty text does so here.
int CVizoListBox::OnDrawItemName(CDC* pDC, CRect rect, int nIndex, const CString& strFullText, UINT nFormat)
{
    if (strFullText.IsEmpty())
        return 0;
    const CString strText = DrawnPart(strFullText);
    const DWORD dwStyle = GetListStyle();
    // The tab path ignores nFormat: no ellipsis, no right alignment and no automatic tooltip. The
    // style alone is not enough; without stored tab stops the text goes through DrawText.
    if ((dwStyle & LBS_USETABSTOPS) && !m_arTabStops.empty()) {
        const int nTextHeight = GetTextHeight();
        int nOffset = m_bCheckBoxes && IsCaptionItem(nIndex) ? GetCheckBoxRect(rect).Width() : 0;
        if (m_hImageList != nullptr || m_ImageStrip.GetCount() > 0 || GetItemIcon(nIndex) != nullptr) {
            if (GetItemImage(nIndex) >= 0 && !IsCaptionItem(nIndex) && m_nIcons == 0)
                nOffset += CVizoGlobalUtils::ScaleByDPI(4);
            else {
                const int cx = GetItemImageSize(nIndex).cx;
                nOffset += cx + std::max(2 * CVizoGlobalUtils::ScaleByDPI(4), cx / 3);
            }
        }
        // The last argument is the position tab stops are measured from. Text 16 high in a
        // rectangle 30 high starts 7 below its top; taller text starts at the top.
        pDC->TabbedTextOut(rect.left, rect.top + std::max(0, (rect.Height() - nTextHeight) / 2), strText,
                           strText.GetLength(), static_cast<int>(m_arTabStops.size()), const_cast<int*>(m_arTabStops.data()),
                           rect.left + nOffset);
        return nTextHeight;
    }
    // Painting also sets a tooltip with the full text when a navigation item's name was cut or is
    // too wide in the selected font. An existing tooltip is left alone, which also stops this from
    // repeating on each paint.
    if (m_bNavigationMode && GetItemToolTip(nIndex) == nullptr &&
        (strText.GetLength() < strFullText.GetLength() || pDC->GetTextExtent(strText).cx > rect.Width()))
        SetItemToolTip(nIndex, strFullText);
    if (IsRightAligned(this))
        nFormat |= DT_RIGHT;
    // With DT_VCENTER, DrawText returns the distance from the rectangle's top to the bottom of the
    // text, not the height of the text alone.
    return pDC->DrawText(strText, rect, nFormat);
}

void CVizoListBox::OnDrawItemDescription(CDC* pDC, CRect rect, int nIndex, const CString& strText, UINT nFormat)
{
    // While this stays kNoColor, the text colour was not changed and nothing has to be restored.
    COLORREF clrOld = kNoColor;
    // The tint is only for enabled, unselected items. Disabled or selected ones keep the colour
    // OnDraw has set, which suits their background.
    if (IsWindowEnabled() && IsEnabled(nIndex) && !m_bCurrentItemSelected && m_bVisualManagerStyle) {
        const COLORREF clr = CVizoVisualManager::GetActive()->GetImageTintColor(this);
        if (clr != 0xFF000000 && clr != kNoColor)
            clrOld = pDC->SetTextColor(clr);
    }
    if (IsRightAligned(this) && !(GetListStyle() & LBS_USETABSTOPS))
        nFormat |= DT_RIGHT;
    pDC->DrawText(DrawnPart(strText), rect, nFormat);
    if (clrOld != kNoColor)
        pDC->SetTextColor(clrOld);
}

// Stores nState as it is, without checking it against the check style or moving other radio items
// of the group. If GetItemRecord gives no record, nothing happens and nothing is redrawn.
void CVizoListBox::SetCheckFromList(int nIndex, int nState)
{
    if (CVizoListBoxItemRecord* p = GetItemRecord(nIndex)) {
        p->m_nCheck = nState;
        RedrawItem(nIndex);
    }
}
