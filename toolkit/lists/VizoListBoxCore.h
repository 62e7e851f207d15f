// The window-free rules of the themed list box and check list: where the
// keyboard selection goes around captions, check state cycles and radio
// groups, item height and check-box geometry, and the accessibility child
// numbering with pins. The list box asks these; tests call them directly.
#pragma once

#include "Afx.h"
#include "Rect.h"

#include <functional>

class CVizoListBoxCore {
public:
    using ItemTest = std::function<bool(int)>;

    // A key moved the selection onto a caption: the nearest non-caption
    // item, forward (higher indexes) for Page Down, Home and Down, else
    // backward; -1 when there is none in that direction.
    static int SkipCaptions(int nNew, int nCount, UINT nVKey, const ItemTest& isCaption);

    // The state a user toggle gives: BS_AUTO3STATE cycles 0, 1, 2, others
    // 0, 1 (a 2 goes to 0); a radio item always goes to 1.
    static int NextCheckState(int nState, UINT nCheckStyle, BOOL bRadio);
    // Styles whose checks only the program changes.
    static BOOL IsReadOnlyCheckStyle(UINT nCheckStyle);
    // The run of adjacent radio items around nIndex (nIndex itself excluded
    // from the test): first and last index of the run.
    static void RadioRun(int nIndex, int nCount, const ItemTest& isRadio, int& nFirst, int& nLast);

    struct HeightInput {
        int nTextHeight = 0;
        int nDescriptionRows = 0;
        BOOL bAddingCaption = FALSE;
        BOOL bNavigation = FALSE;
        BOOL bFixedWithStrings = FALSE; // LBS_OWNERDRAWFIXED and LBS_HASSTRINGS
        int cyCheckBox = 0;             // 0: no check boxes
        int cyImage = 0;                // 0: no images
        int cyPinMax = 0;               // 0: no pins
        int nItemPadding = 0;
        int nExtraHeight = 0;           // the visual manager's, in its style
    };
    // Scaled values come in scaled; the padding constants are scaled here.
    static int CalcItemHeight(const HeightInput& in);

    // The check box inside an item rectangle for a glyph of sizeBox.
    static CRect CheckBoxRect(const CRect& rectItem, CSize sizeBox, int nDescriptionRows, int nTextHeight);

    // Accessibility children: with pins an ordinary item has two (item,
    // pin), a caption or separator one; ids run from 1.
    enum AccKind { AccNone = 0, AccPin = 1, AccItem = 2, AccCaption = 3, AccSeparator = 4 };
    using KindOf = std::function<AccKind(int)>; // AccItem, AccCaption or AccSeparator
    static long AccChildCount(int nCount, BOOL bPins, const KindOf& kindOf);
    // The item and kind of a child id; AccNone for ids outside the children.
    static AccKind AccChildFromId(long nId, int nCount, BOOL bPins, const KindOf& kindOf, int& nItem);
    static long AccIdOf(int nItem, BOOL bPin, int nCount, BOOL bPins, const KindOf& kindOf);
};
