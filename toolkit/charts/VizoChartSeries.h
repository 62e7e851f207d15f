// A data series of a chart: its points, its format, the axes it is plotted
// on and the value ranges of its components.
#pragma once

#include "AfxWin.h"
#include "VizoChartDataPoint.h"
#include "VizoChartFormatSeries.h"
#include "VizoSeriesColors.h"
#include "VizoVisualDataObject.h"

#include <cfloat>
#include <map>
#include <memory>
#include <vector>

class CVizoChartAxis;
class CVizoChartVisualObject;
class CVizoGraphicsManager;
class CVizoBaseChartImpl;
class CVizoChartBaseFormula;
class CVizoChartShape3D;
struct VIZOChartHitInfo;
struct VIZOChartRotationDrag;

class CVizoChartSeries : public CVizoVisualDataObject, public CObject {
    DECLARE_DYNCREATE(CVizoChartSeries)
public:
    enum { ChartTypeDefault = 0, ChartTypeSimple = 1, ChartTypeStacked = 2, ChartTypeStacked100 = 3, ChartTypeRange = 4 };

    CVizoChartSeries() { Init(nullptr, 0, 0); }
    CVizoChartSeries(CVizoChartVisualObject* pChart, int nCategory, int nChartType) { Init(pChart, nCategory, nChartType); }
    ~CVizoChartSeries() override;
    CVizoChartSeries(const CVizoChartSeries&) = delete;
    CVizoChartSeries& operator=(const CVizoChartSeries&) = delete;

    // Ranges
    virtual void RecalcMinMaxValues();
    virtual CVizoChartValue GetMinValue(int nComponent) const;
    virtual CVizoChartValue GetMaxValue(int nComponent) const;
    virtual void ResetMinMaxValues();
    virtual void UpdateMinMaxValues(const CVizoChartValue& value, int nComponent, int nIndex);
    virtual void SetEmptyValueMode(int nMode, BOOL bRecalc = TRUE);
    virtual BOOL IsLimitedToAxisRange() const { return TRUE; }
    int GetMinRangeIndex() const { return m_nMinRangeIndex; }
    int GetMaxRangeIndex() const { return m_nMaxRangeIndex; }

    // Points
    virtual int AddDataPointObject(CVizoChartDataPoint* pPoint);
    virtual int AddDataPointY(double y, DWORD_PTR dwUserData = 0);
    virtual int AddDataPointYX(double y, double x, DWORD_PTR dwUserData = 0);
    virtual int AddEmptyDataPoint(DWORD_PTR dwUserData = 0);
    virtual int AddDataPointYXY1(double y, double x, double y1, DWORD_PTR dwUserData = 0);
    virtual int AddDataPointWithCategory(const CString& strCategory, double y, DWORD_PTR dwUserData = 0);
    virtual int AddDataPointCopy(const CVizoChartDataPoint& point);
    // A point without value cells (with a category name).
    virtual int AddDataPointNoValue(DWORD_PTR dwUserData = 0);
    virtual int AddDataPointCategoryNoValue(const CString& strCategory, DWORD_PTR dwUserData = 0);
    // Bulk adds: no range update per point; bRecalc recomputes once.
    virtual void AddDataPoints(const std::vector<double>& arY, const std::vector<double>* pX = nullptr,
                               const std::vector<double>* pY1 = nullptr, BOOL bRecalc = TRUE);
    // Plain value arrays instead of point objects where the category allows.
    virtual void AddDataPointsOptimized(const std::vector<double>& arY, const std::vector<double>* pX = nullptr,
                                        const std::vector<double>* pY1 = nullptr, BOOL bRecalc = TRUE);
    virtual int GetDataPointCount() const;
    virtual int FindDataPointIndex(const CVizoChartDataPoint* pPoint) const;
    virtual void RemoveDataPoints(int nStart, int nCount, BOOL bFreeExtra = FALSE);
    // Each moved point leaves its old slot empty (or to the overlapping run).
    virtual void MoveDataPoints(int nFrom, int nTo, int nCount);
    virtual void OnPointsChanged(int /*nChange*/) {}
    virtual CString GetDataPointCategoryName(int nIndex) const;
    virtual void SetDataPointCategoryName(const CString& strName, int nIndex);
    virtual void FillAxisCategories();
    // Values stored without point objects: the plain arrays here, the
    // stock records in the stock kinds.
    virtual BOOL IsValueArrayStorage() const { return !m_arYValues.empty(); }

    // Per-point data; plain arrays keep geometry per index in maps. Out of
    // range: empty answers, setters FALSE.
    CVizoChartValueArray GetDataPointValues(int nIndex) const;
    // The point's own format, else the series format (never NULL).
    const VIZOChartFormatSeries* GetDataPointFormat(int nIndex) const;
    BOOL HasComponentValues(int nComponent) const { return nComponent == 1 ? HasXValues() : m_bHasZValues; }
    BOOL SetDataPointLabelWrapped(BOOL bWrapped, int nIndex);
    BOOL IsDataPointLabelWrapped(int nIndex) const;
    CVizoRect GetDataPointBounds(int nIndex) const;
    BOOL SetDataPointBounds(int nIndex, const CVizoRect& rect);
    CVizoRect GetDataPointLabelRect(int nIndex) const;
    BOOL SetDataPointLabelRect(int nIndex, const CVizoRect& rect);
    BOOL GetDataPointLabelLine(int nIndex, CVizoPoint& p1, CVizoPoint& p2, CVizoPoint& p3) const;
    BOOL SetDataPointLabelLine(int nIndex, const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& p3);
    int GetDataPointScreenPointCount(int nIndex) const;
    // Copies of every point (an empty point where a slot has none); the
    // caller owns them.
    void CopyDataPointsTo(std::vector<CVizoChartDataPoint*>& arPoints) const;
    virtual void SetDataPointArraySize(int nSize);
    void SetValueArraySize(int nSize, BOOL bGrow, int nComponent);
    double GetEmptyValue() const { return m_dblEmptyValue; }
    int GetFirstStoredIndex() const { return m_nFirstStoredIndex; }
    void ValidateStacked100Ranges();
    BOOL IsStacked() const { return m_nChartType == ChartTypeStacked || m_nChartType == ChartTypeStacked100; }

    // Historical mode: a fixed number of slots; each add scrolls or
    // overwrites. A capacity below 1 is refused.
    virtual BOOL EnableHistoricalMode(BOOL bEnable, int nCapacity, BOOL bOverwrite = FALSE, BOOL bPrefill = FALSE,
                                      double dblPrefill = 0.0);
    virtual void UpdateHistoricalAxes();
    virtual double GetHistoricalMajorUnit() const { return 1.0; }
    int GetHistoricalCapacity() const { return m_nHistoricalCapacity; }
    virtual const CVizoChartDataPoint* GetDataPointAt(int nIndex) const;
    virtual CVizoChartValue GetDataPointValue(int nIndex, int nComponent = 0) const;
    virtual BOOL SetDataPointValue(int nIndex, const CVizoChartValue& value, int nComponent = 0);
    virtual void RemoveAllDataPoints();
    virtual BOOL HasXValues() const { return m_bHasXValues; }
    virtual BOOL HasZValues() const { return m_bHasZValues; }

    // Colours
    virtual BOOL IsColorEachPoint() const { return m_bColorEachPoint && !m_bHistoricalMode; }
    virtual void SetColorEachPoint(BOOL bSet = TRUE, BOOL bRedraw = FALSE);
    virtual void SetDataPointColorIndex(int nIndex, int nColorIndex);
    virtual int GetDataPointColorIndex(int nIndex) const;
    // The brushes of a point (-1: of the series): its own format's first,
    // the rest from the chart's colour scheme. -1 when the scheme has none.
    virtual int GetColors(VIZOChartSeriesBrushes& brushes, int nIndex);
    int m_nGradientType = 0;

    // Axes
    virtual void SetDefaultAxes(BOOL bPrimary);
    virtual void SetAxes(CVizoChartAxis* pX, CVizoChartAxis* pY, CVizoChartAxis* pZ);
    virtual void SetAxis(CVizoChartAxis* pAxis, int nRole);
    virtual void ReplaceAxis(CVizoChartAxis* pOld, CVizoChartAxis* pNew);
    CVizoChartAxis* GetAxis(int nRole) const;
    BOOL IsPlottedOnAxis(const CVizoChartAxis* pAxis) const { return pAxis != nullptr && (pAxis == m_pXAxis || pAxis == m_pYAxis || pAxis == m_pZAxis); }

    // Screen points: the window of indexes the axes show, the screen
    // positions of those points and the sums stacked series share.
    virtual int GetFirstVisibleIndex() const;
    virtual int GetLastVisibleIndex() const;
    virtual void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual CVizoPoint GetDataPointScreenPoint(int nIndex, int nScreenPointIndex) const;
    virtual void SetDataPointScreenPoint(int nIndex, int nScreenPointIndex, const CVizoPoint& pt);
    virtual void ClearDataPointScreenPoints(int nIndex);
    // TRUE when the point has no screen position (missing or left out).
    BOOL IsDataPointScreenEmpty(int nIndex) const;
    // The plot rectangle of the series' X and Y axes.
    CVizoRect GetAxesRect() const;
    // One of its axes is a custom or split axis.
    BOOL IsOnCustomAxis() const;
    virtual CVizoPoint ScreenPointFromValues(const CVizoChartValueArray& values, int nIndex, BOOL& bEmpty) const;
    virtual void GetStackedSums(int nIndex, double& dblBefore, double& dblPositive, double& dblNegative, double& dblTotal,
                                BOOL bAnimated) const;
    virtual void GetStackedSumsOfOthers(int nIndex, double& dblSum, double& dblPositive, double& dblNegative, BOOL bAnimated) const;
    // Asks the renderer; FALSE without one.
    virtual BOOL HitTestDataPoint(const CVizoPoint& pt, int nIndex) const;
    // The renderer of the series' kind, made on first use; the series owns it.
    CVizoBaseChartImpl* GetRenderer();
    virtual CVizoBaseChartImpl* CreateRenderer();
    void SetRenderer(CVizoBaseChartImpl* pRenderer);
    virtual BOOL HitTest(const CVizoPoint& pt, VIZOChartHitInfo* pHitInfo) const;
    virtual BOOL IsAnimating() const;
    // The animated cell when any animated cell of the point is set.
    CVizoChartValue GetDataPointAnimatedValue(int nIndex, int nComponent = 0) const;

    // Animation: values grow, the series fades or is wiped in.
    enum { AnimationDefault = 0, AnimationNone = 1, AnimationGrow = 2, AnimationFade = 3, AnimationWipeLeft = 4, AnimationWipeRight = 5 };
    virtual BOOL CanAnimate() const;
    virtual int GetDefaultAnimationStyle() const;
    virtual int GetAnimatedComponent(int nStyle) const;
    virtual BOOL StartAnimation(double dblDuration, int nStyle = AnimationDefault, int nTransition = TransitionAccelerateDecelerate,
                                int nComponent = -1);
    virtual void OnAnimationStep(double dblFactor, BOOL bFinished);
    int GetAnimationStyle() const { return m_nAnimationStyle; }
    int m_nAnimationStyle = 0;
    int m_nAnimatedComponent = -1;

    // Category and kind
    virtual BOOL CanChangeCategory(int nCategory) const;
    // Gradient directions reversed: 1 <-> 2 and 5 <-> 6 swap colours, 17 <-> 18 keep them.
    virtual void FlipFillGradients();
    // Returns the series that now stands for this one: this, a new object
    // of the class the category needs (this one is then deleted), or NULL.
    virtual CVizoChartSeries* SetChartType(int nCategory, int nChartType, BOOL bSetDirty = TRUE, BOOL bRedraw = FALSE);
    virtual void CopyFrom(const CVizoChartSeries& src);
    virtual BOOL IsPercentSeries() const { return FALSE; }
    virtual int GetDefaultGradientType() const { return 0; }
    // Neutral here; the kinds that have these answer them.
    virtual void OnCalcNameLabelSize(CVizoGraphicsManager* /*pGM*/) {}
    virtual CVizoRect GetNameLabelRect() const { return CVizoRect(); }
    virtual BOOL UsesPointColors() const { return FALSE; }
    virtual BOOL IsNestedDoughnut() const { return FALSE; }
    virtual BOOL RotateByDrag(const VIZOChartRotationDrag& /*drag*/) { return FALSE; }
    // The name label's measured size, kept until the scale changes.
    CVizoSize GetNameLabelArea() const { return m_sizeLabelCache; }
    void ResetNameLabelArea() { m_sizeLabelCache = CVizoSize(); }
    CVizoSize m_sizeLabelCache;
    virtual void OnBeforeCategoryChange() {}
    virtual BOOL IsIgnoreNegativeValues() const { return FALSE; }
    void SetIgnoreNegativeValues(BOOL b) { m_bIgnoreNegativeValues = b; }
    BOOL m_bIgnoreNegativeValues = TRUE;
    virtual void SetIndexMode(BOOL bIndexMode);
    virtual BOOL IsIndexMode() const { return m_bIndexMode; }
    virtual void SetScaleRatio(const CVizoSize& ratio, BOOL bRedraw = FALSE);
    virtual CString GetName() const { return m_strName; }
    void SetName(const CString& str) { m_strName = str; }
    void SetCurveType(int nType) { m_formatSeries.m_nCurveType = nType; }
    int GetCurveType() const { return m_formatSeries.m_nCurveType; }
    int GetChartCategory() const { return m_nCategory; }
    int GetChartType() const { return m_nChartType; }
    void SetSeriesCategory(int nCategory, int nChartType) { m_nCategory = nCategory; if (nChartType != ChartTypeDefault) m_nChartType = nChartType; }
    CVizoChartVisualObject* GetChart() const { return m_pChart; }
    void SetChart(CVizoChartVisualObject* pChart) { m_pChart = pChart; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL b) { m_bVisible = b; }
    int GetColorIndex() const { return m_nColorIndex; }
    void SetColorIndex(int n);
    int GetEmptyValueMode() const { return m_nEmptyValueMode; }
    // Shadow of the series' elements; kinds that never cast one override IsShadowVisible.
    virtual BOOL IsShadowVisible() const { return m_formatSeries.m_shadow.m_bVisible; }
    virtual int GetDefaultShadowAngle() const { return 315; }
    int GetShadowAngle() const;
    int GetShadowOpacity() const;
    const VIZOChartFormatSeries& GetSeriesFormat() const { return m_formatSeries; }
    VIZOChartFormatSeries& GetSeriesFormat() { return m_formatSeries; }
    double GetMinXDistance() const { return m_dblMinXDistance; }
    BOOL IsHistoricalMode() const { return m_bHistoricalMode; }

    // Formula, texts, legend and data table
    // The series owns its formula (NULL removes it); the formula's parent
    // becomes this series.
    void SetFormula(CVizoChartBaseFormula* pFormula);
    CVizoChartBaseFormula* GetFormulaObject() const { return m_pFormula; }
    // Virtual mode: the formula gives every value; a formula series is
    // computed by any other formula, which GetFormula answers.
    BOOL IsVirtualMode() const;
    BOOL IsFormulaSeries() const { return m_pFormula != nullptr && !IsVirtualMode(); }
    CVizoChartBaseFormula* GetFormula() const { return IsVirtualMode() ? nullptr : m_pFormula; }
    BOOL HasOwnCurve() const;
    // Per-point 3D solids: the point takes a shape over (its old one is
    // deleted) or a copy made through the shape's class; NULL without one.
    CVizoChartShape3D* GetDataPointShape3D(int nIndex) const;
    void SetDataPointShape3D(CVizoChartShape3D* pShape, int nIndex);
    void SetDataPointShape3DCopy(const CVizoChartShape3D* pShape, int nIndex);
    // In a 3D chart every point's solid forgets its cached side brushes.
    virtual void ResetShapeBrushes();
    // A point with its own format takes the series format's brushes.
    void InheritDataPointColors(int nIndex);
    // Virtual mode: the curve the formula made for the last screen-point
    // pass; otherwise an empty array.
    const CVizoPointsArray& GetVirtualPoints() const;
    // A virtual formula asks this first; TRUE: the value stands.
    virtual BOOL OnGetVirtualValue(double /*x*/, CVizoChartValue& /*value*/, LPARAM /*lUserData*/) { return FALSE; }
    // The point's own format, else the series format; NULL without a point
    // unless bSeriesForMissing.
    const VIZOChartFormatSeries* GetDataPointFormatEx(int nIndex, BOOL bSeriesForMissing) const;
    virtual BOOL FormatDataPointText(int nIndex, DWORD dwContent, CString& strText);
    BOOL GetDataPointLabelText(int nIndex, CString& strText) const;
    BOOL SetDataPointLabelText(int nIndex, const CString& strText);
    virtual void GetDataPointLegendLabel(int nIndex, CString& strText);
    virtual BOOL GetDataTableText(int nIndex, CString& strText, int nDecimals);
    virtual BOOL GetDataPointToolTip(int nIndex, CString& strTitle, CString& strText);
    virtual double GetDataLabelAngle(int nIndex) const;
    virtual double GetDataLabelDistance(int nIndex) const;
    virtual DWORD GetDefaultLegendContent() const { return 16; }
    virtual BOOL IsLegendEntryVisible(int nIndex) const;
    virtual int GetLegendEntryCount() const;
    virtual BOOL IsVisibleInLegend() const;
    BOOL IsListedInDataTable() const { return (m_bVisible || m_bDataTableWhenHidden) && m_bIncludeInDataTable; }
    BOOL m_bLegendEntryPerPoint = FALSE;
    BOOL m_bFormattingLegendLabel = FALSE;
    BOOL m_bIncludeInDataTable = TRUE;
    BOOL m_bDataTableWhenHidden = FALSE;
    BOOL m_bIncludeInLegend = TRUE;
    BOOL m_bLegendWhenHidden = FALSE;
    CVizoChartBaseFormula* m_pFormula = nullptr;

    CString m_strName;
    CString m_strDefaultName;
    BOOL m_bVisible = TRUE;
    VIZOChartFormatSeries m_formatSeries;
    int m_nHistoricalVisibleCount = 0;
    int m_nGroupID = 0;
    // The series' legend entry, laid out by the chart's legend.
    int m_nLegendSpacing = 5;
    CVizoRect m_rectLegendKey;
    CVizoRect m_rectLegendLabel;
    // Drawn in the first pass, behind the other series.
    BOOL m_bBackground = FALSE;
    // A closed line is filled.
    BOOL IsFilledShape() const { return m_bFilledShape; }
    void SetFilledShape(BOOL bFilled) { m_bFilledShape = bFilled; }
    BOOL m_bFilledShape = FALSE;

protected:
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;
    void RequestAnimationRedraw();
    using CVizoAnimationManager::StartAnimation;

    void Init(CVizoChartVisualObject* pChart, int nCategory, int nChartType);
    void UpdateMinMaxSimple(double x, int nComponent, int nIndex);
    void SetMinValue(double x, int nComponent);
    void SetMaxValue(double x, int nComponent);

    std::vector<CVizoChartDataPoint*> m_arDataPoints;
    int m_nCategory = 0;
    int m_nChartType = 0;
    CVizoChartValueArray m_arMinValues;
    CVizoChartValueArray m_arMaxValues;
    CVizoPointsArray m_arVirtualPoints;
    int m_nEmptyValueMode = 0;
    CVizoChartVisualObject* m_pChart = nullptr;
    BOOL m_bColorEachPoint = FALSE;
    int m_nColorIndex = 0;
    BOOL m_bHasXValues = FALSE;
    BOOL m_bHasZValues = FALSE;
    CVizoChartAxis* m_pXAxis = nullptr;
    CVizoChartAxis* m_pYAxis = nullptr;
    CVizoChartAxis* m_pZAxis = nullptr;
    int m_nMinRangeIndex = 0;
    int m_nMaxRangeIndex = 0;
    BOOL m_bHistoricalMode = FALSE;
    BOOL m_bIndexMode = FALSE;
    double m_dblMinXDistance = DBL_MAX;
    BOOL m_bStacked100RangesValid = FALSE;
    CVizoBaseChartImpl* m_pRenderer = nullptr;

    // Value-array storage; the scratch point answers GetDataPointAt there.
    std::vector<double> m_arYValues;
    std::vector<double> m_arY1Values;
    std::vector<double> m_arXValues;
    mutable CVizoChartDataPoint m_ScratchPoint;
    std::map<int, CVizoRect> m_mapPointBounds;
    std::map<int, CVizoRect> m_mapLabelRects;
    std::map<int, CVizoRect> m_mapLabelLines;
    std::map<int, CVizoPoint> m_mapLabelLineEnds;
    int m_nFirstStoredIndex = 0;
    int m_nHistoricalCapacity = 0;
    int m_nHistoricalIndex = 0;
    BOOL m_bHistoricalOverwrite = FALSE;

public:
    // A plain Y equal to this is empty unless the empty-value mode is 0.
    double m_dblEmptyValue = 0;
    int m_nIntervalPixelWidth = 32;
    int m_nValuesPerInterval = 1;
    BOOL m_bHistoricalAutoScroll = TRUE;

protected:

    CVizoChartDataPoint* PointSlot(int nIndex) const
    {
        return nIndex >= 0 && static_cast<size_t>(nIndex) < m_arDataPoints.size() ? m_arDataPoints[static_cast<size_t>(nIndex)] : nullptr;
    }
    BOOL IsBarLikeCategory() const;
    void UpdateMinMaxStacked(double x, int nComponent, int nIndex);
    void UpdateMinMaxStacked100(double x, int nComponent, int nIndex);
    void UpdateMinMaxRange(double x, int nComponent, int nIndex);

public:
    // Error bars: a child series of lower and upper values drawn over this one.
    virtual BOOL CreateErrorBars(const CVizoChartBaseFormula& formula, int nParts = -1);
    virtual BOOL UpdateErrorBars(int nParts);
    virtual void RemoveErrorBars();
    virtual CVizoChartValue GetDataPointValueForErrorBars(int nIndex, int nComponent) const;
    virtual CVizoChartValue GetErrorBarValue(int nIndex, int nComponent) const;
    virtual CVizoPoint GetDataPointScreenPointEx(int nIndex) const;
    // Points computed by a copy of the formula, which this series owns.
    void SetFormulaCopy(const CVizoChartBaseFormula& formula, BOOL bRedraw);
    CVizoChartSeries* GetErrorBars() const { return m_pErrorBars.get(); }
    // Data label and marker options of one point (-1: of the series); a
    // point without a format of its own gets a copy of the series format.
    void ShowDataLabels(BOOL bShow, int nIndex = -1);
    void SetDataLabelDrawBox(BOOL bDraw, int nIndex = -1);
    void SetDataLabelDrawConnector(BOOL bDraw, int nIndex = -1);
    void SetDataLabelAngle(double dblAngle, int nIndex = -1);
    void SetMarkerOptions(int nShape, BOOL bShow, int nSize, int nIndex = -1);
    CVizoChartSeries* m_pParentSeries = nullptr;
    std::unique_ptr<CVizoChartSeries> m_pErrorBars;
    // The series' slot in its bar cluster, given by the chart's layout.
    int m_nClusterIndex = 0;
};
