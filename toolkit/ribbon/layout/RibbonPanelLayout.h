// The window-free layout of a ribbon panel: columns of up to maxRows
// elements with the shrink steps, the row layout of button-group panels and
// of the floaty form, the width probing per collapse level, the collapse to
// the default button and the vertical menu list of popups. It sees the
// elements through IVizoRibbonPanelItem and the panel's own buttons through
// IVizoRibbonPanelHost, so it runs on fixed-size doubles in tests.
#pragma once

#include "Rect.h"

#include <map>
#include <vector>

// One element as the panel layout sees it. Sizes are those of the element's
// current mode (large, intermediate or compact); (0, 0) hides it.
class IVizoRibbonPanelItem {
public:
    virtual ~IVizoRibbonPanelItem() = default;
    virtual CSize GetSize() = 0;
    virtual CRect GetRect() const = 0;
    virtual void SetRect(const CRect& rect) = 0;
    virtual BOOL IsSeparator() const { return FALSE; }
    virtual BOOL IsFullHeight() const { return FALSE; }
    virtual BOOL CanBeInColumn() const { return TRUE; }
    virtual BOOL CanReduceWidth() const { return FALSE; }
    virtual void ReduceWidth() {}
    virtual BOOL CanBeCompacted() const = 0;
    virtual BOOL HasLargeMode() const = 0;
    virtual BOOL HasCompactMode() const = 0;
    virtual BOOL IsCompact() const = 0;
    virtual BOOL IsIntermediate() const = 0;
    // One step smaller with TRUE; FALSE undoes compact only.
    virtual void SetCompactMode(BOOL bCompact) = 0;
    virtual void SetInitialMode(BOOL bOneRow) = 0;
    virtual void SetFloaty(BOOL /*bFloaty*/) {}
    virtual int GetRow() const = 0;
    virtual void SetRow(int nRow) = 0;
    virtual void SetJustified(BOOL /*bJustified*/) {}
    // Menu list: text right of the image, and the imposed text offset.
    virtual void SetTextAlwaysOnRight(BOOL /*bRight*/) {}
    virtual void SetTextOffset(int /*nOffset*/) {}
    virtual void OnAfterChangeRect() {}
    BOOL IsLargeMode() const { return !IsCompact() && !IsIntermediate(); }
};

// What the layout asks of the panel around the elements.
class IVizoRibbonPanelHost {
public:
    virtual ~IVizoRibbonPanelHost() = default;
    // The caption's size: the name row under the elements, launcher included.
    virtual CSize GetCaptionSize() = 0;
    // The default button's regular width: the collapsed panel's width.
    virtual int GetCollapsedWidth() = 0;
    virtual void SetDefaultButtonRect(const CRect& rect) = 0;
    // The launch button is there (its id is not 0 and not a hidden command).
    virtual BOOL HasLaunchButton() { return FALSE; }
    virtual BOOL IsLaunchButtonHidden() { return FALSE; }
    virtual void SetLaunchButtonRect(const CRect& /*rect*/) {}
    // FALSE when the panel may collapse (see CVizoRibbonPanel::CheckNoCollapse).
    virtual BOOL CheckNoCollapse() { return FALSE; }
};

// The layout fields of a panel.
struct VizoRibbonPanelGeometry {
    CRect rect;
    std::vector<int> widths;        // per collapse level, widest first
    std::map<int, int> probeWidths; // row layout: recorded width + xMargin -> probe
    int widthIndex = 0;
    int fullWidth = 0;
    int rowCount = 0;
    int xMargin = 4;
    int yMargin = 2;
    BOOL layoutFits = FALSE;
    BOOL forceCollapse = FALSE;
    BOOL neverCollapse = FALSE;
    BOOL allowShrink = TRUE;
    BOOL calculatingWidths = FALSE;
    BOOL alignByColumn = TRUE;
    BOOL centerColumnVert = FALSE;
    BOOL justifyColumns = FALSE;
    BOOL floatyMode = FALSE;
    BOOL quickAccessMenu = FALSE;
    int maxRows = 3;
    CRect captionRect;
    // Menu list
    int firstVisibleIndex = 0;
    BOOL moreBelow = FALSE;
};

class CVizoRibbonPanelLayout {
public:
    using Items = std::vector<IVizoRibbonPanelItem*>;

    // The height given to Reposition that asks the row layout to find its own.
    static constexpr int kAutoHeight = 32767;
    static constexpr int kProbeStart = 32767;
    static constexpr int kProbeStep = 16;

    // Lays the elements out in rect (ribbon form): column or row layout,
    // shrinking or collapsing as needed.
    static void Reposition(VizoRibbonPanelGeometry& geo, const Items& items, IVizoRibbonPanelHost& host, const CRect& rect);
    // Fills geo.widths (and probeWidths) for a panel of the given height.
    static void RecalcWidths(VizoRibbonPanelGeometry& geo, const Items& items, IVizoRibbonPanelHost& host, int nHeight,
                             int nWorkAreaWidth);
    // Every element hidden, the default button covers the panel.
    static void ShowCollapsed(VizoRibbonPanelGeometry& geo, const Items& items, IVizoRibbonPanelHost& host);
    // The menu list: one element a row. An empty rect measures.
    struct MenuMetrics {
        int nImageWidth = 0;     // the category's large image width (separators indent by it)
        BOOL bImageColumn = FALSE;
        int nMenuImageWidth = 0; // with the image column: the text offset
        int nMenuImageMargin = 0;
    };
    static void RepositionMenu(VizoRibbonPanelGeometry& geo, const Items& items, const CRect& rect, const MenuMetrics& metrics);

    static void CenterColumnVertically(const VizoRibbonPanelGeometry& geo, const Items& items, int nFirst, int nLast,
                                       int nCaptionHeight);
    static void JustifyColumn(const Items& items, int nFirst, int nLast);
    static int GetContentRight(const VizoRibbonPanelGeometry& geo, const Items& items);
    // The elements' height for rows of nTextRow, raised to the tallest
    // regular element and the default button. The category adds the name
    // row (one text height) below it.
    static int CalcHeight(const VizoRibbonPanelGeometry& geo, int nTextRow, int nTallest);
    // The row/column decision after the elements changed.
    static BOOL CountNotInColumn(const Items& items, int nAtLeast);

private:
    static BOOL ColumnLayout(VizoRibbonPanelGeometry& geo, const Items& items, IVizoRibbonPanelHost& host, int nW, int nH);
    static BOOL RowLayout(VizoRibbonPanelGeometry& geo, const Items& items, IVizoRibbonPanelHost& host, int nW, int nH,
                          const CSize& sizeCaption);
    static BOOL ShrinkOneStep(VizoRibbonPanelGeometry& geo, const Items& items, const std::map<int, int>& columnCounts);
    static void BalanceRows(VizoRibbonPanelGeometry& geo, const Items& items, std::vector<int>& rowWidths);
};
