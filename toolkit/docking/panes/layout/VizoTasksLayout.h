// The geometry of a tasks pane's tasks area without a window: groups and
// tasks placed with the pane's eleven metrics, the scroll numbers in rows,
// the wheel and the collapse animation's duration. Text is measured through
// an interface, and each task keeps its measured extent until its name, the
// fonts or the wrap width change, so a relayout measures only what changed.
#pragma once

#include "VizoTasksPaneGroup.h"

#include <utility>
#include <vector>

class IVizoTasksMeasure {
public:
    virtual ~IVizoTasksMeasure() = default;
    // One line in the underlined task font.
    virtual CSize TaskTextExtent(const CString& strText) = 0;
    // Broken into words within nWidth, in the same font.
    virtual int TaskTextWrappedHeight(const CString& strText, int nWidth) = 0;
    // A caption in the bold font.
    virtual int CaptionTextHeight(const CString& strText) = 0;
};

// Indexes of the eleven metrics.
enum VizoTasksMetric {
    kTasksVertMargin = 0,
    kTasksHorzMargin = 1,
    kTasksGroupSpace = 2,
    kTasksCaptionHeight = 3,
    kTasksCaptionIndent = 4,
    kTasksCaptionTextOffset = 5,
    kTasksMinTaskHeight = 6,
    kTasksTaskExtra = 7,
    kTasksTaskIndent = 8,
    kTasksImageGap = 9,
    kTasksRowSpace = 10,
    kTasksMetricCount = 11,
};

struct VIZO_TASKS_LAYOUT_PARAMS {
    CRect rectArea;                   // the tasks area (client coordinates)
    int anMetrics[kTasksMetricCount]; // resolved: no -1 left
    BOOL bMetricCaptionHeightSet = TRUE; // metric 3 came from the pane, not the looks
    CSize sizeImage;
    int nRowHeight = 0;
    int nScrollPos = 0;
    int nLastRow = 0;
    BOOL bCollapsible = TRUE;
    BOOL bToolBox = FALSE;
    BOOL bHideSingleCaption = FALSE;
    BOOL bScrollAreasInPane = TRUE;
    BOOL bWrapTasks = FALSE;
    BOOL bWrapLabels = FALSE;
    BOOL bUseMetrics = TRUE;
    CSize sizePaddings{1, 1};      // used instead of metrics 8 and 10 for hosted windows without metrics
    int nToolBoxCaptionMin = 18;   // scaled
    const CVizoTasksPaneGroup* pAnimated = nullptr;
    int nAnimatedHeight = 0;
    const CVizoTasksPaneGroup* pMeasured = nullptr;
    int nFontGeneration = 0;
};

struct VIZO_TASKS_LAYOUT_RESULT {
    int nHeight = 0;       // natural bottom plus bottom margin, or the measured group's height
    int nAnimClipped = 0;
    // Hosted windows cut by the area's top, with the pixels cut.
    std::vector<std::pair<CVizoTasksPaneTask*, int>> clipped;
};

class CVizoTasksLayout {
public:
    // Lays out the groups of the current page (pageGroups) inside the area.
    // nVisibleGroups counts the visible groups of the whole list (the
    // single-caption rule). With bCalcOnly no rectangle changes.
    static VIZO_TASKS_LAYOUT_RESULT Reposition(const VIZO_TASKS_LAYOUT_PARAMS& p,
                                               const std::vector<CVizoTasksPaneGroup*>& pageGroups, int nVisibleGroups,
                                               BOOL bCalcOnly, IVizoTasksMeasure& measure);
    // Collapse or expand over min(0.5, 0.05 x rows) seconds.
    static double CollapseDuration(int nFullHeight, int nRowHeight);
    // Lines for a wheel delta: one per started 120 units, at least one.
    static int WheelLines(int nDelta);
};

// The pane's scroll numbers, in rows.
class CVizoTasksScroll {
public:
    int m_nScrollPos = 0;
    int m_nLastRow = 0;
    int m_nVisibleRows = 0;
    int m_nRowHeight = 0;

    int MaxPos() const { return m_nLastRow - m_nVisibleRows + 1; }
    // nArea: the height rows may use; nContent: the content's height.
    void Update(int nArea, int nContent);
    // Clamped to 0..MaxPos(); answers whether the position changed.
    bool SetPos(int nPos);
    // The scroll-bar codes 0-7; answers whether the position changed.
    bool OnScrollCode(UINT nCode, int nThumb);
    // The position that brings an item (top, bottom) into the area top..bottom.
    int PosToShow(int nTop, int nBottom, int nAreaTop, int nAreaBottom) const;
};
