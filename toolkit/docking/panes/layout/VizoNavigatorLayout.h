// The windows navigator's geometry and choices without a window: rows of
// panes and documents in their areas, document columns, scroll markers,
// the first selection, and where Left and Right lead.
#pragma once

#include "AfxWin.h"

#include <vector>

class CVizoNavigatorLayout {
public:
    // A row: empty rect when not shown; marker -1 scroll-up, 1 scroll-down.
    struct Row {
        CRect rect;
        int nMarker = 0;
    };

    // Lays out both lists from their first visible entries; documents
    // take up to nColumns columns, each as wide as the panes area.
    // Answers whether the documents overflowed; nColumnsUsed the columns
    // that hold a document.
    static bool Recalc(std::vector<Row>& panes, std::vector<Row>& docs, const CRect& rectPanes,
                       const CRect& rectDocs, int nRowHeight, int nFirstPane, int nFirstDoc, int nColumns,
                       int& nColumnsUsed);

    // The document selected first among n (topmost first): the second, or
    // the last but one going backwards; the one after the active child
    // when that would be it. -1 without documents.
    static int InitialDocument(int n, bool bBackwards, int nActive);

    // The row one column (nDirection -1 left, 1 right) from the centre of
    // rectFrom at the same height, among every shown row; past nRight the
    // search wraps to nLeft and back. When no row lies there it moves up a
    // row height at a time and gives up above nTop: -1.
    static int FindBeside(const std::vector<CRect>& rows, const CRect& rectFrom, int nDirection, int nColumnWidth,
                          int nLeft, int nRight, int nTop, int nRowHeight);
};
