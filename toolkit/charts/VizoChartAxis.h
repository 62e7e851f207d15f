// An axis of a chart: which component it shows, the data and displayed
// ranges, the steps between ticks, the value/screen mapping with its scale
// parts, and the label texts. The kinds (X, Y, Z, polar, ternary) override
// the virtual operations.
#pragma once

#include "Object.h"
#include "String.h"
#include "VizoChartFormatLabel.h"
#include "VizoChartFormatStroke.h"
#include "VizoPoint.h"
#include "VizoRect.h"

#include <cfloat>
#include <utility>
#include <vector>

class CVizoChartSeries;
class CVizoChartVisualObject;
struct VIZOChartHitInfo;
class CVizoGraphicsManager;

// A gap the user cut out of the axis' range.
struct CVizoChartAxisScaleBreak {
    CVizoChartAxisScaleBreak() { m_format.m_outline.m_dblWidth = -1.0; }
    double m_dblStart = 0;
    double m_dblEnd = 0;
    // Percent of the axis length.
    double m_dblPosition = 60.0;
    int m_nGap = 8;
    int m_nStyle = 2;
    VIZOChartFormatArea m_format;
};

// A stretch of the axis with its own value range.
struct CVizoChartAxisScalePart {
    BOOL m_bInUse = FALSE;
    double m_dblValueStart = 0;
    double m_dblValueEnd = 0;
    double m_dblPercentStart = 0;
    double m_dblPercentEnd = 100;
    int m_nGap = 8;
    int m_nStyle = 2;
    VIZOChartFormatArea m_format;
    // DBL_MAX: not set, the value range counts.
    double m_dblMinDisplayed = DBL_MAX;
    double m_dblMaxDisplayed = DBL_MAX;
    double m_dblMajorStep = 0;
    double m_dblMinorStep = 0;
    double m_dblScreenStart = 0;
    double m_dblScreenEnd = 0;
    int m_nValueCount = 1;
    CVizoSize m_szLabel{16.0, 16.0};

    double DisplayedMin() const { return m_dblMinDisplayed == DBL_MAX ? m_dblValueStart : m_dblMinDisplayed; }
    double DisplayedMax() const { return m_dblMaxDisplayed == DBL_MAX ? m_dblValueEnd : m_dblMaxDisplayed; }
};

// Settings of breaks found in the data.
struct CVizoChartAxisBreakOptions {
    BOOL m_bZeroBase = TRUE;
    BOOL m_bAutomatic = TRUE;
    int m_nMaxBreaks = 2;
    BOOL m_bMergeFromEnd = TRUE;
    int m_nGap = 8;
    double m_dblGapThreshold = 25.0;
    double m_dblFirstPartShare = 70.0;
    int m_nStyle = 2;
    VIZOChartFormatArea m_format;
};

class CVizoChartAxis : public CObject {
    DECLARE_DYNCREATE(CVizoChartAxis)
public:
    enum { KindPrimaryVertical = 0, KindPrimaryHorizontal = 1, KindSecondaryVertical = 2, KindSecondaryHorizontal = 3, KindDepth = 4,
           KindSecondaryDepth = 5 };
    // 2^-52: the smallest step a scale takes.
    static constexpr double kStepEpsilon = 2.220446049250313e-16;
    enum { CrossAuto = 0, CrossMaximum = 1, CrossMinimum = 2, CrossValue = 3, CrossStart = 4, CrossFixed = 5 };

    CVizoChartAxis() = default;
    CVizoChartAxis(int nAxisID, int nKind, CVizoChartVisualObject* pChart);
    ~CVizoChartAxis() override = default;
    CVizoChartAxis(const CVizoChartAxis&) = delete;
    CVizoChartAxis& operator=(const CVizoChartAxis&) = delete;

    // Model
    virtual void InitDefaults();
    virtual BOOL IsShown() const;
    virtual BOOL HasSeriesData() const;
    virtual void ResetState();
    virtual void SwapDirection() { SetVertical(!IsVertical()); }
    virtual BOOL IsVertical() const { return m_bVerticalAxis; }
    virtual BOOL IsLogarithmic() const { return m_bLogarithmic; }
    virtual BOOL SetScaleRatio(const CVizoSize& ratio, BOOL bRedraw = FALSE);
    virtual CVizoChartAxis* GetOppositeAxis() const { return nullptr; }
    virtual CVizoChartAxis* GetCrossAxis() const { return nullptr; }
    virtual void GetCrossAxes(CVizoChartAxis*& pFirst, CVizoChartAxis*& pSecond) const { pFirst = pSecond = nullptr; }
    virtual int GetDirection() const { return 0; }
    virtual CVizoChartAxis* Split(double dblPercent, int nGap, CRuntimeClass* pClass = nullptr, BOOL bAfter = TRUE);

    // Scale
    virtual void CalcScale(CVizoGraphicsManager* pGM, int nMajorSteps = -1);
    virtual void CalcDisplayedRange(BOOL bAnchor, double dblFactor);
    virtual BOOL CalcDataRange();
    virtual BOOL CanRoundToMajorUnit() const { return m_bRoundView && !IsIndexMode(); }
    virtual BOOL SetFixedMinimum(double dblMin, BOOL bKeepInScrollRange = FALSE);
    virtual BOOL SetFixedMaximum(double dblMax, BOOL bKeepInScrollRange = FALSE);
    virtual BOOL IsFixedRange() const { return m_bFixedRange; }
    virtual BOOL IsFixedMinimum() const { return m_bFixedMin; }
    virtual BOOL IsFixedMaximum() const { return m_bFixedMax; }
    virtual void SetIntervalPixelWidth(int nWidth, int nValuesPerInterval);
    virtual void SetMajorUnit(double dblStep, BOOL bFixed);
    virtual int GetMaxMajorCount() const { return static_cast<int>(m_nMaxMajorSteps); }
    virtual void SetIndexSeries(CVizoChartSeries* pSeries);
    virtual BOOL IsIndexMode() const;
    virtual int CalcMajorCount(int nRequested);
    virtual double GetPixelSpacedUnit() const;
    double CalcNiceStep(int nCount, double dblRange, double dblFactor) const;
    double RoundUpToStep(double dblValue, double dblStep, double dblFactor) const;
    double LogInBase(double x) const;
    double PowerOfBase(double x) const;
    double GetTickTolerance() const;
    // A step that walks more than `most` values over `range`, widened to a
    // multiple of itself that walks about `most`; else the step itself.
    static double ThinnedStep(double range, double step, double most);
    // How many values an axis of `length` pixels draws at most: one a pixel
    // and the ends (a bad or tiny length counts as one pixel).
    static double MostDrawnValues(double length);
    void ResetFixedRange();
    void SetScrollRange(double a, double b, BOOL bReplace = FALSE);

    // Mapping
    virtual double ValueToScreen(double dblValue, BOOL bNoCentre = FALSE, BOOL bPlainValue = TRUE) const;
    virtual double ScreenToValue(const CVizoPoint& pt, int nRounding = 0) const;
    virtual double ValueSpanToScreen(double dblSpan) const;
    virtual CVizoPoint ValueToPoint(double dblValue, BOOL bNoCentre = FALSE, BOOL bDepth = FALSE, BOOL bPlainValue = TRUE) const;
    virtual BOOL IsValueBetweenTicks() const { return FALSE; }
    virtual BOOL CanCenterValues() const { return TRUE; }
    virtual BOOL SetValuesBetweenTicks(BOOL bSet, BOOL bRedraw = FALSE);
    virtual double GetLength(BOOL bProjected = FALSE) const;
    virtual double GetSlotWidth() const { return m_bDateTimeAxis ? m_dblMajorStep : 1.0; }
    virtual BOOL IsValueScale() const { return UsesValues(); }
    virtual BOOL UsesValues() const { return TRUE; }
    virtual BOOL AreScaleBreaksEnabled() const;
    virtual void BuildScaleBreaks();
    virtual void BuildScaleParts();
    virtual double ValueToScreenInParts(double dblValue, BOOL bNoCentre) const;
    virtual double ScreenToValueInParts(const CVizoPoint& pt, int nRounding) const;
    double GetPixelsPerUnit() const;
    BOOL AreScalePartsActive() const;
    BOOL AddValueToParts(double dblValue, double dblThreshold, const CVizoChartSeries* pSeries);
    BOOL DetectBreaks(double dblThreshold);
    void MergeParts(double dblThreshold, BOOL bSkipLimit);
    void RoundParts();
    void DistributeParts();
    void CalcPartScreenPositions();
    void CalcPartScales(CVizoGraphicsManager* pGM);
    // Plain setters: breaks rebuild their parts.
    void EnableScaleBreaks(BOOL bEnable);
    void AddScaleBreak(const CVizoChartAxisScaleBreak& brk);
    void RemoveAllScaleBreaks();

    // Labels
    virtual void GetNumberFormat(CString& strFormat, double dblValue) const;
    virtual void FormatNumber(double dblValue, CString& strText) const;
    // strText.Format(strFormat, v) for the default number formats ("%.f",
    // "%.3G", "%.9G") and a finite v, built without the general formatter;
    // FALSE, strText untouched, for any other format or value.
    static BOOL FormatDefaultNumber(const CString& strFormat, double v, CString& strText);
    virtual void GetLabelText(double dblValue, CString& strText) const;
    virtual void CalcMaxLabelSize(CVizoGraphicsManager* pGM);
    // The largest label over all scale parts, without padding.
    void CalcPartLabelSizes(CVizoGraphicsManager* pGM);
    // Every this-many-th band is filled; below 1 counts as 1 so band walks move.
    int GetInterlaceStep() const { return m_nInterlaceStep < 1 ? 1 : m_nInterlaceStep; }
    virtual BOOL AreLabelsRotated() const { return FALSE; }
    virtual double ValueToAngle(double) const { return 0; }
    virtual BOOL AreLabelsAllowed() const;
    int GetLabelPlacement() const;
    double GetLabelDistance() const;
    // Every how-many-th label is drawn so that labels of this extent do not
    // collide on steps of w pixels.
    int GetLabelSkipCount(double dblStepPixels) const;
    // The values that get labels, ticks and grid lines: from the aligned
    // start to the displayed maximum; each step must move the value and the
    // walk ends after (range / step + 2) steps.
    void GetMajorValues(std::vector<double>& values, double dblStep = 0) const;

    // Layout and hit testing
    virtual BOOL ReservePlotSpace(CVizoRect& rectPlot, const CVizoRect& rectBounds);
    virtual void CalcTitleRect(CVizoChartAxis* pIgnored, CVizoRect& rectPlot, const CVizoRect& rectBounds, BOOL bPositionOnly = FALSE);
    virtual void CalcAxisLine(const CVizoRect& rectPlot);
    virtual void AdjustAxisLine(const CVizoRect& rectPlot, BOOL bKeepPrevious = FALSE);
    virtual void CalcLabelArea(const CVizoRect& rectPlot);
    // Hook after the labels rectangle is computed; a derived axis may move it.
    virtual void OnAfterCalcLabelArea(CVizoRect& /*rectLabels*/, const CVizoRect& /*rectPlot*/, const CVizoTextFormat& /*format*/) {}
    BOOL IsZoomOverAxisOnly() const { return m_bZoomOverAxisOnly; }
    BOOL IsScrollBarAlwaysShown() const { return m_bScrollBarAlways; }
    virtual double GetCrossPosition(BOOL bAsScreen) const;
    virtual void GetBounds(CVizoRect& rect, BOOL bWithLabels = TRUE, BOOL bWithTicks = TRUE, BOOL bIgnored = FALSE) const;
    virtual void GetPlotRect(CVizoRect& rect) const;
    virtual void GetCombinedPlotRect(CVizoRect& rect, std::vector<CVizoRect>* pRects = nullptr) const;
    virtual BOOL HitTest(const CVizoPoint& pt, DWORD dwFlags, VIZOChartHitInfo& hitInfo) const;
    virtual BOOL HitTestGridLines(const CVizoPoint& pt, VIZOChartHitInfo& hitInfo) const;
    virtual BOOL IsPointOnAxisLine(const CVizoPoint& pt) const;
    virtual BOOL IsPointInLabelArea(const CVizoPoint& pt) const;
    virtual BOOL HasRoomBeside(const CVizoPoint& ptOffset, BOOL bAfter) const;
    double GetDefaultCrossValue() const;
    double GetSplitGapPixels() const;
    void SetSplitOffsets(double dblStart, double dblEnd, int nGap);
    BOOL SetSplitOffsetFromDrag(const CVizoPoint& ptDrag, BOOL bEnd, const CVizoRect& rectPlot);
    // While its thumb is dragged, or when switched on and something is
    // scrolled out of view (always, with m_bScrollBarAlways).
    BOOL IsScrollBarShown() const;
    void SetShowScrollBar(BOOL bShow, BOOL bRedraw = FALSE);

    // Drawing: bands, grid lines, ticks with the line, breaks and labels.
    virtual void DrawAxis(CVizoGraphicsManager* pGM, const CVizoRect& rectClip);
    virtual void DrawAxisLine(CVizoGraphicsManager* pGM);
    virtual void DrawMajorGridLines(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot);
    virtual void DrawMinorGridLines(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot);
    virtual void DrawInterlacing(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot);
    virtual void DrawScaleBreaks(CVizoGraphicsManager* pGM);
    virtual void DrawLabels(CVizoGraphicsManager* pGM);
    double GetMajorTickLength(BOOL bScaled) const;
    double GetMinorTickLength(BOOL bScaled) const;
    // The values the ticks, grid lines and bands stand at (counted walk).
    void GetTickValues(std::vector<double>& values) const;
    // The rectangle a label of this size takes beside its value's point.
    CVizoRect GetLabelRect(double dblValue, const CVizoSize& size) const;

    // Zoom and scroll
    virtual BOOL CanZoom() const { return m_bZoomEnabled && !IsLogarithmic(); }
    virtual BOOL CanScroll() const { return m_bScrollEnabled && !IsLogarithmic(); }
    virtual BOOL IsZoomed() const;
    virtual void OnBeforeSetRange(double& /*dblMin*/, double& /*dblMax*/) {}
    virtual BOOL SetDisplayedRange(double dblMin, double dblMax, double dblMajorStep = 0);
    virtual BOOL Zoom(int nSteps, const CVizoPoint& pt);
    virtual void UnZoom();
    virtual BOOL Scroll(double dblDelta, BOOL bByValue);
    virtual BOOL ScrollTo(double dblCentre);
    virtual void CalcScrollBarThumb();
    virtual void DrawScrollBar(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    void DrawScrollBarIfShown(CVizoGraphicsManager* pGM);
    double ScrollBarPointToValue(const CVizoPoint& pt, int nRounding) const;
    void SaveZoomState();
    void RestoreZoomState();
    // Drags one end of the thumb (the start handle or the end one): the
    // displayed range follows it. FALSE when nothing changed.
    virtual BOOL ResizeThumb(const CVizoPoint& pt, BOOL bStartHandle, double dblGripOffset);
    double GetScrollBarThickness(BOOL bScaled) const;
    double GetMinThumbLength(BOOL bScaled) const;

    // Thumbnails show smaller texts; switching back restores them.
    void SetThumbnailMode(BOOL bThumbnail);
    void SetKind(int nKind);
    void SetVertical(BOOL bVertical);
    int GetKind() const { return m_nPlacement; }
    int GetAxisID() const { return m_nAxisIndex; }
    void SetAxisID(int nID) { m_nAxisIndex = nID; }
    CVizoChartVisualObject* GetChart() const { return m_pOwnerChart; }
    void SetChart(CVizoChartVisualObject* pChart) { m_pOwnerChart = pChart; }
    BOOL IsSecondary() const { return m_bSecondary; }
    BOOL IsCustomAxis() const { return m_nAxisIndex > 10 || m_dblSplitStart != 0 || m_dblSplitEnd != 0; }
    BOOL Is3D() const;
    void GetAxisPoints(CVizoPoint& ptStart, CVizoPoint& ptEnd) const { ptStart = m_ptStart; ptEnd = m_ptEnd; }
    // The line as the layout computed it; tests and layout set it.
    void SetAxisPoints(const CVizoPoint& ptStart, const CVizoPoint& ptEnd) { m_ptStart = ptStart; m_ptEnd = ptEnd; }
    BOOL IsScaleReady() const { return m_bScaleReady; }
    double GetMinDisplayedValue() const { return m_dblViewMin; }
    double GetMaxDisplayedValue() const { return m_dblViewMax; }
    double GetMajorUnit() const { return m_dblMajorStep; }
    double GetMinorUnit() const { return m_dblMinorStep; }
    int GetMajorSteps() const { return m_nMajorSteps; }
    const std::vector<CVizoChartAxisScalePart>& GetScaleParts() const { return m_lstParts; }
    const std::vector<CVizoChartAxisScaleBreak>& GetScaleBreaks() const { return m_lstBreaks; }

    // Identity
    BOOL m_bScaleReady = FALSE;
    int m_nAxisIndex = -1;
    int m_nPlacement = -1;
    CVizoChartVisualObject* m_pOwnerChart = nullptr;

    // Formats
    VIZOChartFormatStroke m_fmtAxisLine;
    CVizoBrush m_brInterlace;
    CVizoBrush m_brInterlaceAlt;
    double m_dblLabelGap = 2.0;
    double m_dblNameGapExtra = 0.0;
    BOOL m_bShowName = FALSE;
    CString m_strName;
    CVizoRect m_rectName;
    VIZOChartFormatLabel m_fmtName;
    CString m_strLabelSample;
    CVizoSize m_szFixedLabel;
    CVizoSize m_szMaxLabel;
    CVizoRect m_rectLabels;
    VIZOChartFormatLabel m_fmtLabels;
    int m_nMajorTickStyle = 2;
    int m_nMinorTickStyle = 0;
    int m_nLabelPlacement = 1;
    VIZOChartFormatStroke m_fmtMajorGrid;
    VIZOChartFormatStroke m_fmtMinorGrid;

    // Crossing and direction
    int m_nCrossMode = CrossAuto;
    double m_dblCrossValue = 0.0;
    CString m_strNumberFormat;
    BOOL m_bReversed = FALSE;
    BOOL m_bShowAxis = TRUE;
    BOOL m_bShowAlways = FALSE;
    unsigned m_nMaxMajorSteps = 0;
    BOOL m_bDateTimeAxis = FALSE;
    BOOL m_bNoZeroBase = FALSE;
    BOOL m_bThumbnail = FALSE;
    BOOL m_bDataTableBelow = FALSE;
    BOOL m_bCategoryFallback = TRUE;

    // Scale
    double m_dblViewMax = 0;
    double m_dblViewMin = 0;
    int m_nMajorSteps = 0;
    int m_nLabelSkipThreshold = 3;
    BOOL m_bLabelSkip = TRUE;
    int m_nMinorPerMajor = 5;
    double m_dblValueDivisor = 0;
    BOOL m_bLogarithmic = FALSE;
    double m_dblLogBase = 10.0;
    BOOL m_bMajorGrid = TRUE;
    BOOL m_bMinorGrid = FALSE;
    int m_nMajorTickLength = 6;
    int m_nMinorTickLength = 3;
    CVizoPoint m_ptStart;
    CVizoPoint m_ptEnd;
    CVizoPoint m_ptPrevStart;
    CVizoPoint m_ptPrevEnd;
    BOOL m_bValuesBetweenTicks = FALSE;
    int m_nBarOverlapPercent = -1;
    int m_nBarGapPercent = 150;
    BOOL m_bFromOpposite = FALSE;
    CVizoChartSeries* m_pIndexSeries = nullptr;
    BOOL m_bVerticalAxis = FALSE;
    BOOL m_bFixedRange = FALSE;
    BOOL m_bFixedMin = FALSE;
    BOOL m_bFixedMax = FALSE;
    BOOL m_bClampValues3D = FALSE;
    BOOL m_bIntervalMode = FALSE;
    int m_nIntervalPixels = 10;
    int m_nValuesPerInterval = 1;
    BOOL m_bWholeIntervals = TRUE;
    BOOL m_bIncludeLastValue = FALSE;
    BOOL m_bSecondary = FALSE;
    double m_dblDataMin = 0;
    double m_dblDataMax = 0;
    BOOL m_bFixedMajorStep = FALSE;
    double m_dblMajorStep = 0;
    double m_dblMinorStep = 0;
    BOOL m_bFixedStepCount = FALSE;
    int m_nFixedStepCount = 10;
    double m_dblMinStep = 0;
    int m_nStepPixels = 0;

    // Interlacing
    BOOL m_bInterlace = FALSE;
    int m_nInterlaceFirst = 0;
    int m_nInterlaceStep = 2;
    BOOL m_bGridAlongCrossAxis = TRUE;

    // Zoom and scroll
    struct ZoomState {
        BOOL bFixedRange = FALSE, bFixedMin = FALSE, bFixedMax = FALSE;
        double dblDataMin = 0, dblDataMax = 0, dblViewMin = 0, dblViewMax = 0;
        int nIntervalPixels = 10, nValuesPerInterval = 1;
    } m_zoomSaved;
    BOOL m_bZoomSaved = FALSE;
    BOOL m_bAutoUnzoom = FALSE;
    BOOL m_bZoomOverAxisOnly = FALSE;
    BOOL m_bZoomEnabled = TRUE;
    BOOL m_bScrollEnabled = TRUE;
    double m_dblScrollMin = -DBL_MAX;
    double m_dblScrollMax = DBL_MAX;
    double m_dblMaxZoomRatio = 1000.0;
    BOOL m_bShowScrollBar = FALSE;
    BOOL m_bScrollBarAlways = FALSE;
    CVizoRect m_rectScrollBar;
    CVizoSize m_szScrollBar{8.0, 16.0};
    BOOL m_bThumbHandles = FALSE;
    BOOL m_bScrollBarFar = FALSE;
    CVizoRect m_rectThumb;
    CVizoRect m_rectThumbStartHandle;
    CVizoRect m_rectThumbEndHandle;

    // Layout, split and breaks
    BOOL m_bRoundView = TRUE;
    BOOL m_bAlignToMajorStep = TRUE;
    CVizoChartAxis* m_pCrossAxis = nullptr;
    CVizoChartAxis* m_pSplitNext = nullptr;
    CVizoChartAxis* m_pSplitPrev = nullptr;
    int m_nSplitGripWidth = 3;
    double m_dblSplitStart = 0;
    double m_dblSplitEnd = 0;
    int m_nSplitGap = 10;
    std::vector<RECT> m_arMajorGridRects;
    std::vector<RECT> m_arMinorGridRects;
    double m_dblMinValueDistance = DBL_MAX;
    BOOL m_bScaleBreaks = FALSE;
    std::vector<CVizoChartAxisScaleBreak> m_lstBreaks;
    std::vector<CVizoChartAxisScalePart> m_lstParts;
    CVizoChartAxisBreakOptions m_breakOptions;

    // 3D
    double m_dbl3DLength = 0;
    CVizoPoint m_pt3DStart;
    CVizoPoint m_pt3DEnd;
    BOOL m_bInterlaceFrontWalls = TRUE;
    BOOL m_bInterlaceBackWalls = TRUE;
    BOOL m_bGridFrontWalls = TRUE;
    BOOL m_bGridBackWalls = TRUE;

protected:
    // The chart's scale ratio along this axis.
    double GetScaleRatioAlong() const;
    // Label extent along the axis: height when vertical, width otherwise.
    double GetLabelExtent() const { return IsVertical() ? m_szMaxLabel.cy : m_szMaxLabel.cx; }
    BOOL IsValidScale() const;

public:
    // The coordinate of a value along a 3D length from the start point's
    // component for the direction (0 x, 1 y, 2 z).
    double ValueTo3DCoordinate(double dblValue, const CVizoPoint& ptStart, double dblLength, BOOL bCentre, int nDirection,
                               BOOL bPlainValue = TRUE) const;
    // In 3D: near the projected axis line, measured across it.
    BOOL IsPointOnAxisLine3D(const CVizoPoint& pt) const;
    // In 3D: the major grid lines on one wall of the diagram (0 floor,
    // 1 left, 2 back, 3 right, 4 front), through the engine.
    void DrawGridLines3D(CVizoGraphicsManager* pGM, int nWall);
    // The filled bands of the walk on a wall's inner face, under its grid.
    void DrawInterlacing3D(CVizoGraphicsManager* pGM, int nWall);
    // In 3D: tick marks (through the engine) and labels along the axis's
    // box edge, outwards from the box.
    void DrawTickMarks3D(CVizoGraphicsManager* pGM);
    // Labels that would overlap one in pTaken (another axis') are left out;
    // the drawn ones are added to it.
    void DrawLabels3D(CVizoGraphicsManager* pGM, std::vector<CVizoRect>* pTaken = nullptr);
    // The labels DrawLabels3D draws, with their rectangles.
    void Calc3DLabelRects(CVizoGraphicsManager* pGM, std::vector<CVizoRect>* pTaken,
                          std::vector<std::pair<CString, CVizoRect>>& labels) const;
    // The name's rectangle beside the projected axis line, moved further out
    // past any of taken it would lie over; empty when no name is shown.
    CVizoRect Calc3DNameRect(CVizoGraphicsManager* pGM, const std::vector<CVizoRect>& taken);
    // Where the chart's 3D layout put the name (empty: not placed yet).
    CVizoRect m_rect3DName;
    // In 3D: the axis name beside the middle of the projected axis line,
    // outside its labels, turned along the line.
    void DrawTitle3D(CVizoGraphicsManager* pGM);

protected:
    // The model component the axis runs along: 0 x, 1 y, 2 z.
    int Get3DComponent() const;
    // Values with their model points on the axis's box edge; bCentre
    // places category values between their ticks.
    void Get3DEdgePoints(std::vector<std::pair<double, CVizoPoint>>& points, BOOL bCentre) const;
    // The screen direction from the box outwards at a projected edge point.
    CVizoPoint Get3DOutward(const CVizoPoint& ptScreen) const;
    // The name's angle along the projected axis line and the line's middle.
    BOOL Get3DNameAngle(double& dblAngle, CVizoPoint& ptMid) const;
};
