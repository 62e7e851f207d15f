/*
 * Makes key-tip texts, matches typed characters against them and finds the element a navigation
 * key moves to. It keeps no state: tips, typed letters and rectangles come in with each call.
 * VizoRibbonFindElementByKey sends Tab to a walk in list order, left and right to a strip that
 * slides sideways, and up and down to point probes that fan out from the centre. Each answers an
 * index into the caller's list or -1; Tab and the strip may also set nRequest to ask for
 * scrolling.
 */
#include "RibbonKeyTips.h"

#include "WinKeys.h"

#include <cwctype>

CString VizoRibbonCustomKeyTip(LPCTSTR lpszPrefix, int n)
{
    // Base 36 keeps every number a key tip: one character would run past
    // 'Z' into punctuation at 36.
    static const wchar_t digits[] = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Digits come from the low end and go in front: 36 gives "0", then "1", so "10". Testing u at
    // the end of the loop is what yields "0" for n of 0 or less.
    CString strDigits;
    unsigned int u = n > 0 ? static_cast<unsigned int>(n) : 0u;
    do {
        strDigits.Insert(0, digits[u % 36u]);
        u /= 36u;
    } while (u != 0);
    CString str(lpszPrefix != nullptr ? lpszPrefix : L"");
    str += strDigits;
    return str;
}

CString VizoRibbonQatKeyTip(int i)
{
    // 8 gives "9", 9 gives "09" (18 - 9), 17 gives "01" and 18 gives "0a"; a negative i or one
    // above 43 leaves the text empty. No one-character tip is "0", so the longer ones stay
    // reachable.
    CString str;
    if (i >= 0 && i <= 8)
        str.Format(L"%d", i + 1);
    else if (i >= 9 && i <= 17)
        str.Format(L"0%d", 18 - i);
    else if (i >= 18 && i <= 43)
        str.Format(L"0%c", static_cast<wchar_t>(L'a' + (i - 18)));
    return str;
}

static CString KeyTipsUpper(const CString& str)
{
    CString strUpper(str);
    strUpper.MakeUpper();
    return strUpper;
}

// Order matters where one tip begins another: with "F" before "FA", typing F completes "F"; with
// "FA" first the answer is Narrowed.
VizoKeyTipMatch VizoMatchKeyTip(const std::vector<CString>& tips, const CString& strTyped, wchar_t ch, int& nIndex)
{
    nIndex = -1;
    const CString strTypedUpper = KeyTipsUpper(strTyped);
    const wchar_t chUpper = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    CString strNext = strTypedUpper;
    strNext += chUpper;
    const int nTyped = strTypedUpper.GetLength();
    for (size_t i = 0; i < tips.size(); ++i) {
        const CString strTip = KeyTipsUpper(tips[i]);
        // The length test keeps strTip[nTyped] inside the text. Passing here proves one matching
        // character only; the comparisons with strNext also check the letters before it.
        if (strTip.GetLength() <= nTyped || strTip[nTyped] != chUpper)
            continue;
        if (strTip == strNext) {
            nIndex = static_cast<int>(i);
            return VizoKeyTipMatch::Complete;
        }
        if (strTip.Left(strNext.GetLength()) == strNext)
            return VizoKeyTipMatch::Narrowed;
    }
    return VizoKeyTipMatch::None;
}

BOOL VizoKeyTipShown(const CString& strTip, const CString& strTyped)
{
    if (strTyped.IsEmpty())
        return TRUE;
    return KeyTipsUpper(strTip).Left(strTyped.GetLength()) == KeyTipsUpper(strTyped);
}

// ---------------------------------------------------------------- spatial search

static BOOL KeyNavUsable(const VIZO_RIBBON_NAV_ITEM& item)
{
    return item.bTabStop && !item.rect.IsRectEmpty();
}

// Takes at most n steps through the list. From a tab the other tabs are passed over, so Tab moves
// on to an element that is no tab.
static int KeyNavTab(BOOL bBack, const std::vector<VIZO_RIBBON_NAV_ITEM>& items, int nCurrent, BOOL bScroll,
                     BOOL bCanScrollLeft, BOOL bCanScrollRight, int& nRequest, BOOL bWrap)
{
    const int n = static_cast<int>(items.size());
    const BOOL bFromTab = items[static_cast<size_t>(nCurrent)].bIsTab;
    int i = nCurrent;
    for (int nSteps = 0; nSteps < n; ++nSteps) {
        i += bBack ? -1 : 1;
        if (i < 0 || i >= n) {
            // Scrolling takes precedence over bWrap. If the row cannot scroll further this way it
            // can scroll the other way, so the request is to start again from the far end.
            if (bScroll) {
                if (!bBack)
                    nRequest = bCanScrollRight ? VIZO_NAV_SCROLL_RIGHT : VIZO_NAV_GO_FIRST;
                else
                    nRequest = bCanScrollLeft ? VIZO_NAV_SCROLL_LEFT : VIZO_NAV_GO_LAST;
                return -1;
            }
            if (!bWrap)
                return -1;
            i = bBack ? n - 1 : 0;
        }
        // Back at the start, nothing else was usable. A list of one ends here on its first step.
        if (i == nCurrent)
            return -1;
        const VIZO_RIBBON_NAV_ITEM& item = items[static_cast<size_t>(i)];
        if (bFromTab && item.bIsTab)
            continue;
        if (KeyNavUsable(item))
            return i;
    }
    return -1;
}

static int KeyNavHit(const std::vector<VIZO_RIBBON_NAV_ITEM>& items, CPoint pt, int nCurrent)
{
    // Where rectangles overlap, the first in list order wins.
    for (size_t i = 0; i < items.size(); ++i)
        if (static_cast<int>(i) != nCurrent && KeyNavUsable(items[i]) && items[i].rect.PtInRect(pt))
            return static_cast<int>(i);
    return -1;
}

// The strips go round the client area whatever the wrap option says; only
// the Tab walk stops at the ends.
static int KeyNavStrip(BOOL bLeft, const std::vector<VIZO_RIBBON_NAV_ITEM>& items, const CRect& rectClient,
                       int nCurrent, BOOL bScroll, BOOL bCanScrollLeft, BOOL bCanScrollRight, int& nRequest)
{
    const VIZO_RIBBON_NAV_ITEM& cur = items[static_cast<size_t>(nCurrent)];
    CRect rectStrip = cur.rect;
    // A tall element probes with its middle third: 66 high, it gives up 22 at top and bottom, so
    // beside three stacked rows of 22 it meets the middle one.
    if (cur.bTall) {
        const int nThird = cur.rect.Height() / 3;
        rectStrip.top += nThird;
        rectStrip.bottom -= nThird;
    }
    // The strip starts one pixel clear of the element: for edges 100 and 150 it covers 94 to 99 on
    // the left or 151 to 156 on the right.
    rectStrip.left = bLeft ? cur.rect.left - 6 : cur.rect.right + 1;
    rectStrip.right = rectStrip.left + 5;
    // One full round over the client width and back is the most a probe
    // can travel; past it nothing is there.
    const int nMaxSteps = (rectClient.Width() + cur.rect.Width()) / 5 + 4;
    BOOL bWrapped = FALSE;
    for (int nStep = 0; nStep <= nMaxSteps; ++nStep) {
        if (!bLeft && rectStrip.left > rectClient.right) {
            if (bScroll) {
                nRequest = bCanScrollRight ? VIZO_NAV_SCROLL_RIGHT : VIZO_NAV_GO_FIRST;
                return -1;
            }
            if (bWrapped)
                return -1;
            bWrapped = TRUE;
            rectStrip.left = rectClient.left;
            rectStrip.right = rectStrip.left + 5;
        } else if (bLeft && rectStrip.right < rectClient.left) {
            if (bScroll) {
                nRequest = bCanScrollLeft ? VIZO_NAV_SCROLL_LEFT : VIZO_NAV_GO_LAST;
                return -1;
            }
            if (bWrapped)
                return -1;
            bWrapped = TRUE;
            rectStrip.right = rectClient.right;
            rectStrip.left = rectStrip.right - 5;
        }
        CRect rectProbe;
        if (bWrapped && rectProbe.IntersectRect(rectStrip, cur.rect))
            return -1; // round again to the element itself
        for (size_t i = 0; i < items.size(); ++i) {
            if (static_cast<int>(i) == nCurrent || !KeyNavUsable(items[i]))
                continue;
            if (rectProbe.IntersectRect(rectStrip, items[i].rect))
                return static_cast<int>(i);
        }
        rectStrip.OffsetRect(bLeft ? -5 : 5, 0);
    }
    return -1;
}

static int KeyNavVertical(BOOL bUp, const std::vector<VIZO_RIBBON_NAV_ITEM>& items, const CRect& rectClient,
                          int nCurrent)
{
    const CRect& rect = items[static_cast<size_t>(nCurrent)].rect;
    const int xCentre = rect.CenterPoint().x;
    // A rectangle excludes its bottom edge, so rect.bottom is already the first row outside.
    const int yStart = bUp ? rect.top - 1 : rect.bottom;
    // A whole column of points is tried before the spread grows, so a far element straight ahead
    // wins over a nearer one off to the side. The loop ends when both columns have left the client
    // width.
    for (int nSpread = 0;; nSpread += 5) {
        const int xLeft = xCentre - nSpread;
        const int xRight = xCentre + nSpread;
        const BOOL bLeftIn = xLeft >= rectClient.left && xLeft < rectClient.right;
        const BOOL bRightIn = xRight >= rectClient.left && xRight < rectClient.right;
        if (!bLeftIn && !bRightIn)
            return -1;
        for (int y = yStart; y >= rectClient.top && y < rectClient.bottom; y += bUp ? -5 : 5) {
            if (bLeftIn) {
                const int nHit = KeyNavHit(items, CPoint(xLeft, y), nCurrent);
                if (nHit >= 0)
                    return nHit;
            }
            // At spread 0 both columns coincide and one probe is enough.
            if (bRightIn && nSpread != 0) {
                const int nHit = KeyNavHit(items, CPoint(xRight, y), nCurrent);
                if (nHit >= 0)
                    return nHit;
            }
        }
    }
}

int VizoRibbonFindElementByKey(UINT nKey, BOOL bShift, const std::vector<VIZO_RIBBON_NAV_ITEM>& items,
                               const CRect& rectClient, int nCurrent, BOOL bCanScrollLeft, BOOL bCanScrollRight,
                               int& nRequest, BOOL bWrap)
{
    nRequest = VIZO_NAV_NONE;
    if (nCurrent < 0 || nCurrent >= static_cast<int>(items.size()))
        return -1;
    const BOOL bScroll = bCanScrollLeft || bCanScrollRight;
    // Tab comes before the bEditMode test, so it can leave an edit that keeps the arrow keys.
    if (nKey == VK_TAB)
        return KeyNavTab(bShift, items, nCurrent, bScroll, bCanScrollLeft, bCanScrollRight, nRequest, bWrap);
    if (items[static_cast<size_t>(nCurrent)].bEditMode)
        return -1;
    switch (nKey) {
    case VK_LEFT:
    case VK_RIGHT:
        return KeyNavStrip(nKey == VK_LEFT, items, rectClient, nCurrent, bScroll, bCanScrollLeft, bCanScrollRight,
                           nRequest);
    case VK_UP:
    case VK_DOWN:
        return KeyNavVertical(nKey == VK_UP, items, rectClient, nCurrent);
    default:
        return -1;
    }
}
