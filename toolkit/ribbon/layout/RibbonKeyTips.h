// Key-tip texts, the matching of typed key-tip letters and the keyboard's
// spatial search among ribbon elements, without windows. The ribbon bar
// feeds them its elements' rectangles and key strings.
#pragma once

#include "Rect.h"
#include "String.h"

#include <vector>

// Key tip of the n-th custom tab or group: the prefix and n in base 36
// ("Y1" ... "Y9", "YA" ... "YZ", "Y10", ...). n below 1 gives "0".
CString VizoRibbonCustomKeyTip(LPCTSTR lpszPrefix, int n);

// Key tip of the quick access toolbar's i-th command (from 0): "1" to
// "9", "09" down to "01", "0a" to "0z", then none.
CString VizoRibbonQatKeyTip(int i);

// Outcome of one typed key-tip character.
enum class VizoKeyTipMatch {
    None,     // no tip goes on with the character: not consumed
    Narrowed, // the typed letters grow by the character
    Complete, // a tip is complete: its element is triggered
};

// Visits the tips in order (their texts as the elements give them; case is
// ignored). The first tip whose text goes on with the character decides:
// completed by it (nIndex = that tip), or still a longer prefix of it.
VizoKeyTipMatch VizoMatchKeyTip(const std::vector<CString>& tips, const CString& strTyped, wchar_t ch,
                                int& nIndex);

// A tip is shown while its text starts with the typed letters.
BOOL VizoKeyTipShown(const CString& strTip, const CString& strTyped);

// One element as the keyboard navigation sees it.
struct VIZO_RIBBON_NAV_ITEM {
    CRect rect;
    BOOL bTabStop = TRUE;
    BOOL bIsTab = FALSE;    // a category tab
    BOOL bEditMode = FALSE; // an edit that keeps the arrow keys
    BOOL bTall = FALSE;     // large, or fills its row's height
};

// What the search asks of the category instead of a target.
enum VizoRibbonNavRequest {
    VIZO_NAV_NONE = 0,
    VIZO_NAV_SCROLL_RIGHT = 1,
    VIZO_NAV_SCROLL_LEFT = -1,
    VIZO_NAV_GO_LAST = 2,
    VIZO_NAV_GO_FIRST = -2,
};

// The element that Tab (bShift: backwards) or an arrow key moves to from
// nCurrent, or -1. A scroll possibility (either flag) turns the end of the
// row into a request instead of a wrap; bWrap lets Tab and the strips go
// round (the arrow strips always go round). Never returns nCurrent.
int VizoRibbonFindElementByKey(UINT nKey, BOOL bShift, const std::vector<VIZO_RIBBON_NAV_ITEM>& items,
                               const CRect& rectClient, int nCurrent, BOOL bCanScrollLeft, BOOL bCanScrollRight,
                               int& nRequest, BOOL bWrap);
