/*
 * Works out selection, check state, layout and accessibility answers from the arguments alone:
 * facts about single items come in through callbacks, and no state is kept between calls. The
 * accessibility functions share one numbering, in which an ordinary item takes two ids while pins
 * are on. AccIdOf and AccChildFromId walk it in opposite directions and AccChildCount gives its
 * last id, so the three must change together.
 */
#include "VizoListBoxCore.h"

#include "VizoGlobalUtils.h"

#include "WinControls.h"

#include <algorithm>

// nNew itself is returned when it is no caption. The search does not wrap: with captions at 0 and
// 1, Home at 0 gives 2, but Up at 0 gives -1.
int CVizoListBoxCore::SkipCaptions(int nNew, int nCount, UINT nVKey, const ItemTest& isCaption)
{
    if (nNew < 0 || nNew >= nCount)
        return -1;
    const bool bForward = nVKey == VK_NEXT || nVKey == VK_HOME || nVKey == VK_DOWN;
    const int nStep = bForward ? 1 : -1;
    for (int i = nNew; i >= 0 && i < nCount; i += nStep)
        if (!isCaption(i))
            return i;
    return -1;
}

int CVizoListBoxCore::NextCheckState(int nState, UINT nCheckStyle, BOOL bRadio)
{
    if (bRadio)
        return 1;
    const int n = nCheckStyle == BS_AUTO3STATE ? 3 : 2;
    // Without this test a 2 under a two-state style would become (2 + 1) % 2 = 1 instead of 0.
    if (nState < 0 || nState >= n)
        return 0;
    return (nState + 1) % n;
}

BOOL CVizoListBoxCore::IsReadOnlyCheckStyle(UINT nCheckStyle)
{
    return nCheckStyle == BS_CHECKBOX || nCheckStyle == BS_3STATE;
}

void CVizoListBoxCore::RadioRun(int nIndex, int nCount, const ItemTest& isRadio, int& nFirst, int& nLast)
{
    nFirst = nLast = nIndex;
    while (nFirst - 1 >= 0 && isRadio(nFirst - 1))
        --nFirst;
    while (nLast + 1 < nCount && isRadio(nLast + 1))
        ++nLast;
}

int CVizoListBoxCore::CalcItemHeight(const HeightInput& in)
{
    const int nPad = CVizoGlobalUtils::ScaleByDPI(in.nDescriptionRows > 0 ? 4 : 1);
    const int nCheck = in.cyCheckBox > 0 ? in.cyCheckBox + CVizoGlobalUtils::ScaleByDPI(4) : 0;
    int nImage = in.cyImage != 0 ? in.cyImage + CVizoGlobalUtils::ScaleByDPI(4) : 0;
    nImage = std::max(nImage, in.cyPinMax);
    int nText;
    // Multiplying first keeps the fraction: a text height of 16 gives 144 / 5 = 28, whereas 9 / 5
    // alone would be 1.
    if (in.bNavigation)
        nText = in.nTextHeight * 9 / 5;
    else if (in.nDescriptionRows > 0 && !in.bAddingCaption)
        nText = (in.nTextHeight + nPad) * (in.nDescriptionRows + 1);
    else
        nText = in.nTextHeight + nPad + (in.bFixedWithStrings ? 0 : CVizoGlobalUtils::ScaleByDPI(2));
    return in.nItemPadding + std::max({nText, nImage, nCheck}) + in.nItemPadding + in.nExtraHeight;
}

CRect CVizoListBoxCore::CheckBoxRect(const CRect& rectItem, CSize sizeBox, int nDescriptionRows, int nTextHeight)
{
    CRect rect = rectItem;
    rect.right = rect.left + sizeBox.cx + CVizoGlobalUtils::ScaleByDPI(4);
    if (nDescriptionRows > 0) {
        rect.DeflateRect(0, nTextHeight / 2);
        rect.bottom = rect.top + sizeBox.cy;
    }
    // The clamp to 0 matters because a negative deflation would enlarge the rectangle when the box
    // is bigger than its space.
    rect.DeflateRect(std::max(0, (rect.Width() - sizeBox.cx) / 2), std::max(0, (rect.Height() - sizeBox.cy) / 2));
    return rect;
}

long CVizoListBoxCore::AccChildCount(int nCount, BOOL bPins, const KindOf& kindOf)
{
    if (!bPins)
        return nCount;
    long n = 0;
    for (int i = 0; i < nCount; ++i)
        n += kindOf(i) == AccItem ? 2 : 1;
    return n;
}

CVizoListBoxCore::AccKind CVizoListBoxCore::AccChildFromId(long nId, int nCount, BOOL bPins, const KindOf& kindOf,
                                                           int& nItem)
{
    nItem = -1;
    if (nId < 1)
        return AccNone;
    if (!bPins) {
        if (nId > nCount)
            return AccNone;
        nItem = static_cast<int>(nId - 1);
        return kindOf(nItem);
    }
    // nNext is the id of item i; the id after it belongs to the item's pin, if it has one.
    long nNext = 1;
    for (int i = 0; i < nCount; ++i) {
        const AccKind kind = kindOf(i);
        if (nId == nNext) {
            nItem = i;
            return kind;
        }
        if (kind == AccItem && nId == nNext + 1) {
            nItem = i;
            return AccPin;
        }
        nNext += kind == AccItem ? 2 : 1;
    }
    return AccNone;
}

// Returns 0, the list's own id, for an index out of range; bPin is ignored for captions and when
// pins are off.
long CVizoListBoxCore::AccIdOf(int nItem, BOOL bPin, int nCount, BOOL bPins, const KindOf& kindOf)
{
    if (nItem < 0 || nItem >= nCount)
        return 0;
    if (!bPins)
        return nItem + 1;
    long nId = 1;
    for (int i = 0; i < nItem; ++i)
        nId += kindOf(i) == AccItem ? 2 : 1;
    return bPin && kindOf(nItem) == AccItem ? nId + 1 : nId;
}
