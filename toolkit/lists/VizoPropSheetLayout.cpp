/*
 * Computes where a property sheet's parts go, as plain numbers and without touching a window. The
 * look number is first turned into a kind of navigation; the initial layout then takes one of
 * three paths: tab window, side column, or header and band only. The side column's width is an
 * input to that layout, so it has to be computed beforehand. Button line-up and list order are
 * separate calculations that share no state with it.
 */
#include "VizoPropSheetLayout.h"

#include "VizoGlobalUtils.h"

#include <algorithm>

int CVizoPropSheetLayout::Scale(int n, double dblScale)
{
    return CVizoGlobalUtils::ScaleByDPI(n, dblScale);
}

CVizoPropSheetLayout::NavigationKind CVizoPropSheetLayout::GetNavigationKind(int nLook, BOOL bVisualManagerStyle)
{
    // Look 0 gets a tab window only with the visual-manager style; the wizard looks 5 and 6 fall
    // to the default and get no navigation.
    switch (nLook) {
    case 0: return bVisualManagerStyle ? NavTabWnd : NavNone;
    case 1: return NavOutlookBar;
    case 2: return NavTree;
    case 3:
    case 7:
    case 8:
    case 9: return NavTabWnd;
    case 4: return NavList;
    default: return NavNone;
    }
}

int CVizoPropSheetLayout::GetTabWndStyle(int nLook, BOOL bTabWndStyle3)
{
    switch (nLook) {
    case 3: return 4;
    case 7: return 8;
    case 8: return 9;
    case 9: return 10;
    default: return bTabWndStyle3 ? 3 : 0;
    }
}

int CVizoPropSheetLayout::CalcNavigationWidth(const WidthInput& in)
{
    const int m = Scale(10, in.dblScale);
    // The tree's labels stand after its lines and buttons.
    const int nTreeExtra = in.nLook == 2 ? Scale(50, in.dblScale) : 0;
    // Example for look 4 with Scale(10) = 10: labels 60 and 90 and an icon of 16 give 90 + 16 + 10
    // = 116; a caption of 100 changes nothing; the two margins make it 136.
    int w = 0;
    for (int cx : in.arLabelWidths)
        w = std::max(w, cx + nTreeExtra);
    // Look 1 needs only the wider of icon and label, while look 4 adds them up. The tree's icons
    // are left out.
    if (in.cxIcon > 0 && in.nLook != 2)
        w = in.nLook == 1 ? std::max(w, in.cxIcon + m) : w + in.cxIcon + m;
    for (int cx : in.arCaptionWidths)
        w = std::max(w, cx);
    return in.bBackstage ? w + Scale(82, in.dblScale) : w + 2 * m;
}

CVizoPropSheetLayout::InitLayout CVizoPropSheetLayout::CalcInitLayout(const InitInput& in)
{
    InitLayout out;
    out.rectTab = in.rectTab;
    out.nHeaderHeight = in.nHeaderHeight;
    const int m = Scale(5, in.dblScale);
    int h = in.nHeaderHeight;
    const NavigationKind nav = GetNavigationKind(in.nLook, in.bVisualManagerStyle);

    if (nav == NavTabWnd) {
        // The tab window takes the tab control's place, its tab row and the
        // header added below; the standard control hides.
        out.bLaidOut = TRUE;
        // A tab row of 24 and a header of 30 make the sheet and the navigation rectangle 54
        // taller. With nothing to add, the sheet keeps its size and the buttons keep their places.
        const int nExtra = in.nTabRowHeight + h;
        if (nExtra > 0)
            out.sizeGrow.cy = nExtra;
        out.rectNavigation = in.rectTab;
        out.rectNavigation.InflateRect(2, 0);
        out.rectNavigation.bottom += nExtra;
        out.bHideTab = TRUE;
        out.bSkipButtons = nExtra < 1;
        return out;
    }

    if (IsSideLook(in.nLook)) {
        // The tab row goes above the client area, the pages to the right of
        // the column.
        out.bLaidOut = TRUE;
        // Example, not a child, with m = 5, first item 20, column 120, no header and a client area
        // of 400 x 300: dy is 25, the sheet grows by (120, -5), and the tab control goes to (120,
        // -25) with size 400 x 290. The column then runs down to 265 before the insets below.
        const int dy = in.nFirstItemHeight + (in.bChild ? 0 : m);
        const int nNav = in.nNavigationWidth;
        if (!in.bChild)
            out.sizeGrow = CSize(nNav, 4 * m - dy + h);
        out.rectTab = CRect(CPoint(nNav, -dy), CSize(in.rectClient.right, in.rectClient.bottom - 2 * m));
        if (in.bVisualManagerStyle) {
            out.bHideTab = TRUE;
            out.bPageAreaSeparator = !in.bBackstage;
        } else if (in.bChild && !in.bBackstage) {
            out.bHideTab = TRUE;
        }
        CRect rect(0, 0, nNav, in.bChild ? in.rectClient.bottom + out.sizeGrow.cy : out.rectTab.bottom);
        if (in.bChild && !in.bVisualManagerStyle)
            rect.OffsetRect(0, -1);
        rect.DeflateRect(1, 1);
        if (in.nLook == 4 && !in.bChild && in.bVisualManagerStyle)
            rect.bottom -= 2;
        if (in.nLook == 2) {
            if (in.bVisualManagerStyle) {
                rect.bottom -= 1;
                rect.DeflateRect(1, 1);
            } else {
                rect.bottom += 1;
            }
        }
        if (in.nLook == 1 && in.bVisualManagerStyle)
            rect.bottom -= 2;
        if (in.bBackstage)
            rect.left += Scale(10, in.dblScale);
        out.rectNavigation = rect;
        out.bReactivatePage = TRUE;
        return out;
    }

    // The standard tabs, the plain wizard and the glass wizard: only a
    // header (or look 6's top band) moves anything.
    if (h < 1 && in.nLook != 6)
        return out;
    out.bLaidOut = TRUE;
    if (in.nLook == 6)
        h += in.nTopBandHeight;
    out.nHeaderHeight = h;
    // Look 6 gives back two margins: a band of 40 without a header and m = 5 grows the sheet by
    // 30, though the pages still start 40 lower.
    const int k = in.nLook == 6 ? m : 0;
    if (!in.bChild)
        out.sizeGrow.cy = h - 2 * k;
    if (in.nLook == 6) {
        // The pages start under the band (the hidden tab control marks
        // the wizard's page area).
        out.bHideTab = TRUE;
        out.rectTab.OffsetRect(0, in.nTopBandHeight);
    } else {
        out.rectTab.bottom += h;
    }
    out.bReactivatePage = TRUE;
    return out;
}

int CVizoPropSheetLayout::LineUpButtons(std::vector<Button>& arButtons, const CRect& rectClient, int nRightLimit,
                                        int nMargin)
{
    int nMaxRight = 0;
    int nMaxHeight = 0;
    BOOL bAny = FALSE;
    for (Button& b : arButtons) {
        if (!b.bPresent || b.bKeep)
            continue;
        // With a client bottom of 300 and a margin of 10, a button ending at 280 moves down 10.
        // Only the vertical place changes here, so the right edges compared next are still the old
        // ones.
        b.rect.OffsetRect(0, rectClient.bottom - nMargin - b.rect.bottom);
        nMaxRight = bAny ? std::max(nMaxRight, b.rect.right) : b.rect.right;
        nMaxHeight = std::max(nMaxHeight, b.rect.Height());
        bAny = TRUE;
    }
    if (!bAny)
        return 0;
    // One shift for the whole row keeps the gaps between buttons; it is negative when the row has
    // to move left.
    const int dx = nRightLimit - nMargin - nMaxRight;
    for (Button& b : arButtons)
        if (b.bPresent && !b.bKeep)
            b.rect.OffsetRect(dx, 0);
    return nMaxHeight;
}

std::vector<CVizoPropSheetLayout::ListItem> CVizoPropSheetLayout::PlanList(int nPages,
                                                                            const std::vector<int>& arGroupPages)
{
    std::vector<ListItem> items;
    int nCaptions = 0;
    for (int nPage = 0; nPage < nPages; ++nPage) {
        // Groups added before the same page all get a caption, in group order. A group whose page
        // number is nPages or more gets none.
        for (size_t g = 0; g < arGroupPages.size(); ++g) {
            if (arGroupPages[g] != nPage)
                continue;
            items.push_back(ListItem{TRUE, static_cast<int>(g), -1});
            ++nCaptions;
        }
        // The size is read before the push. With 3 pages and groups at 0 and 2, the last page
        // finds 4 items, 2 of them captions, and gets image 2.
        items.push_back(ListItem{FALSE, nPage, static_cast<int>(items.size()) - nCaptions});
    }
    return items;
}

CString CVizoPropSheetLayout::StripMnemonics(const CString& str)
{
    CString out;
    for (int i = 0; i < str.GetLength(); ++i)
        if (str[i] != L'&')
            out += str[i];
    return out;
}
