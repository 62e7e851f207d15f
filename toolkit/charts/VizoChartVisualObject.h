// The chart: a visual object that owns a table of axes by id, its series,
// the format records of its areas and its colour themes.
#pragma once

#include "VizoBaseVisualObject.h"
#include "VizoChartColorScheme.h"
#include "VizoChartDataLabelSettings.h"
#include "VizoChartFormatArea.h"
#include "VizoChartFormatDataTable.h"
#include "VizoChartFormatLabel.h"
#include "VizoChartFormatSelection.h"
#include "VizoChartHitInfo.h"
#include "VizoChartValueArray.h"
#include "VizoEllipse.h"
#include "VizoImage.h"

#include <vector>

class CVizoChartAxis;
class CVizoChartSeries;
class CVizoBaseChartImpl;
class CVizoChartSurfaceSeries;
class CVizoPolygonGeometry;
class CVizoChartLegendVisualObject;
class CVizoChartDiagram3D;
class CVizoSurfaceChart3DImpl;
class CVizoEllipse;
class CVizoGeometry;
struct VIZOChartFormatStroke;
struct VIZOChartRotationDrag;
class CVizoChartLegendCell;
struct VIZOChartFormatLegendCell;
struct VIZOChartFormatSeries;
struct VIZOChartFormatMarker;

enum ChartCategory {
    ChartCategoryDefault = 0,
    ChartCategoryLine = 1,
    ChartCategoryPie = 2,
    ChartCategoryPie3D = 3,
    ChartCategoryPyramid = 4,
    ChartCategoryPyramid3D = 5,
    ChartCategoryFunnel = 6,
    ChartCategoryFunnel3D = 7,
    ChartCategoryColumn = 8,
    ChartCategoryBar = 9,
    ChartCategoryHistogram = 10,
    ChartCategoryArea = 11,
    ChartCategoryStock = 12,
    ChartCategoryBubble = 13,
    ChartCategoryLongData = 14,
    ChartCategoryHistoricalLine = 15,
    ChartCategoryPolar = 16,
    ChartCategoryDoughnut = 17,
    ChartCategoryDoughnut3D = 18,
    ChartCategoryTorus3D = 19,
    ChartCategoryTernary = 20,
    ChartCategoryColumn3D = 21,
    ChartCategoryBar3D = 22,
    ChartCategoryLine3D = 23,
    ChartCategoryArea3D = 24,
    ChartCategorySurface3D = 25,
    ChartCategoryDoughnutNested = 26,
    ChartCategoryBoxPlot = 27,
    ChartCategoryBarReversed = 28,
    ChartCategoryBar3DReversed = 29,
};

class CVizoChartVisualObject : public CVizoBaseVisualObject {
    DECLARE_DYNCREATE(CVizoChartVisualObject)
    // The visual descriptions copy the theme lists in and out whole.
    friend class CVizoVisualConstructor;
    friend class CVizoVisualCollector;
public:
    enum { ThumbnailMarkers = 0x01, ThumbnailAxisNames = 0x02, ThumbnailTitle = 0x04, ThumbnailTexts = 0x08, ThumbnailObjects = 0x10,
           ThumbnailHideAxisLabels = 0x20 };

    explicit CVizoChartVisualObject(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoChartVisualObject() override;

    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    COLORREF GetColor(const CVizoPoint& pt, int nKind) override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;

    static BOOL IsCategory3D(int nCategory);
    // Bars lying across: the X axes stand vertical.
    static BOOL IsCategoryHorizontalBar(int nCategory);

    // Series
    virtual CVizoChartSeries* CreateSeries(int nCategory, int nChartType);
    virtual int AddSeries(CVizoChartSeries* pSeries, int nIndex = -1);
    CVizoChartSeries* GetSeries(int nIndex, BOOL bCreate = FALSE);
    int GetSeriesCount(BOOL bIncludeEmptySlots = FALSE) const;
    int FindSeriesIndex(const CVizoChartSeries* pSeries, BOOL bVisibleOnly = FALSE) const;
    // The series at a slot without creating one; NULL for an empty slot.
    CVizoChartSeries* GetSeriesAt(int nIndex) const;
    virtual void CleanUpSeries(int nIndex = -1, BOOL bRemoveSlot = TRUE);
    virtual void RecalcSeries();
    virtual int UpdateSeriesColorIndexes(BOOL bRedraw = FALSE);
    int GetVisibleSeriesCount() const;
    // The screen point of a point's values on its series' axes; all zero
    // without the X or Y axis, and bEmpty set for an ignored empty value.
    CVizoPoint ScreenPointFromValues(const CVizoChartValueArray& values, int nPointIndex, BOOL& bEmpty, const CVizoChartSeries* pSeries) const;
    // Series placed beside each other rather than one behind another in depth.
    BOOL AreSeriesSideBySide() const;
    // The 3D box as deep as a renderer's slot asks, times the series rows
    // when series stand one behind another.
    virtual void UpdateDiagram3DDepth(double dblDepth);
    // Each visible bar series' slot in its cluster: stacks by group, others in order.
    void UpdateBarClusterIndexes();
    // The view of 3D categories, made with the chart.
    CVizoChartDiagram3D* GetDiagram3D() const { return m_pDiagram3D; }
    // Deletes the diagram when the chart owns it; GetDiagram3D is NULL after.
    virtual void DeleteDiagram3D();
    // The renderer of the first visible surface series with a level, else
    // of the first visible surface series; NULL without one.
    CVizoSurfaceChart3DImpl* GetSurfaceRenderer() const;
    // Every series' 3D shapes forget their cached side brushes.
    void ResetSeriesShapeBrushes();
    // Lines, rings and labels of the 3D box and the polar and ternary grids
    // go through these, so one override changes them everywhere.
    virtual void OnDrawGridLineByEngine(CVizoGraphicsManager* pGM, const CVizoPoint& pt1, const CVizoPoint& pt2, CVizoChartAxis* pAxis,
                                        double dblValue, const VIZOChartFormatStroke& format, BOOL bMajor);
    virtual void OnDrawAxisLineByEngine(CVizoGraphicsManager* pGM, const CVizoPoint& pt1, const CVizoPoint& pt2,
                                        const VIZOChartFormatStroke& format, double dblValue, BOOL bMajor);
    virtual void OnDrawGridEllipse(CVizoGraphicsManager* pGM, const CVizoEllipse& ellipse, const VIZOChartFormatStroke& format, BOOL bMajor);
    virtual void OnFillInterlaceByEngine(CVizoGraphicsManager* pGM, const CVizoGeometry& geometry, const CVizoBrush& brush);
    // TRUE when a series turned itself by the drag; the view then stays.
    virtual BOOL RotateSeriesByDrag(const VIZOChartRotationDrag& drag);
    // Tell the host's owner, else its parent, that the 3D scene begins or is about to end.
    virtual void OnAfterBegin3DDraw(CVizoGraphicsManager* pGM);
    virtual void OnBeforeEnd3DDraw(CVizoGraphicsManager* pGM);

    // Axes
    virtual CVizoChartAxis* GetChartAxis(int nID) const;
    virtual CVizoChartAxis* GetPrimaryAxis(BOOL bHorizontal) const;
    virtual CVizoChartAxis* GetSecondaryAxis(BOOL bHorizontal) const;
    int AddChartAxis(CVizoChartAxis* pAxis);
    int GetNextAxisID() const;
    int GetAxisCount() const { return static_cast<int>(m_arAxes.size()); }
    virtual void ShowAxis(int nID, BOOL bShow, BOOL bAlwaysShow = FALSE);
    virtual void SwapAxesDirection(BOOL bNotifySeries);
    void ResetAxesState();
    void ResetAxesRanges(BOOL bRecalcAndRedraw = TRUE, BOOL bZoomedOnly = FALSE);
    void UpdateAxesDataRanges();
    // Linked legends rebuild their entries; the first chart's colours follow.
    void UpdateLegends();
    void AddLegend(CVizoChartLegendVisualObject* pLegend);
    BOOL RemoveLegend(CVizoChartLegendVisualObject* pLegend, BOOL bRedraw = FALSE);
    const std::vector<CVizoChartLegendVisualObject*>& GetLegends() const { return m_lstLegends; }
    // Empties the coefficients of every trend formula that has input series.
    void ClearTrendFormulaPoints();
    // Data table
    virtual BOOL CanShowDataTable();
    virtual BOOL CalcDataTableSize(CVizoGraphicsManager* pGM, double& dblHeaderWidth, double& dblTableHeight, double& dblRowHeight,
                                   double& dblKeyWidth);
    virtual void OnDrawDataTable(CVizoGraphicsManager* pGM, const CVizoRect& rectTable, double dblHeaderWidth);
    virtual void OnDrawDataTableRowHeader(CVizoGraphicsManager* pGM, const CVizoRect& rectHeader, CVizoChartSeries* pSeries, int nRow);
    virtual void OnDrawDataTableCell(CVizoGraphicsManager* pGM, const CVizoRect& rectCell, CVizoChartSeries* pSeries, int nPoint, int nRow);
    // The column boundaries, left to right (right to left on a reversed
    // axis), from the same walk over major values the grid lines take.
    void CalcDataTableColumns(std::vector<double>& arBoundaries) const;
    // Row and point of the table cell under a point (-1 when none).
    BOOL HitTestDataTable(const CVizoPoint& pt, int& nSeriesIndex, int& nPointIndex) const;
    double m_dblDataTableRowHeight = 0;
    double m_dblDataTableKeyWidth = 0;
    CVizoTextFormat m_formatDataTableOverflow;
    // Measuring and drawing the legend cells and data table rows use; a
    // derived chart changes them in one place.
    virtual CVizoSize CalcTextSize(CVizoGraphicsManager* pGM, const CString& strText, const CVizoTextFormat& format, double dblWrapWidth = 0);
    virtual CVizoSize CalcTextSizeWithFormat(CVizoGraphicsManager* pGM, const CString& strText, const VIZOChartFormatLegendCell& format);
    virtual void CalcLegendCellKeySize(CVizoSize& size, const VIZOChartFormatLegendCell& format, CVizoChartSeries* pSeries);
    virtual void OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell);
    virtual void OnDrawTextHook(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, CVizoChartLegendCell* pCell);

    // Category
    void SetChartType(int nCategory, int nChartType = 1, BOOL bRedraw = TRUE, BOOL bResetAxes = TRUE);
    int GetChartCategory() const { return m_nCategory; }
    int GetChartType() const { return m_nChartType; }
    BOOL Is3D() const { return IsCategory3D(m_nCategory); }
    // Marker shapes: the pixel box of a marker (an even size, its centre on
    // a pixel centre) and the outline of the polygon and star shapes.
    void CalcMarkerBox(const CVizoGraphicsManager* pGM, double dblSize, const CVizoPoint& ptCenter, double dblOutlineWidth, int& nBoxSize,
                       double& dblHalfSize, CVizoPoint& ptBoxCenter) const;
    void BuildMarkerGeometry(const CVizoPoint& ptCenter, int nBoxSize, int nShape, CVizoPolygonGeometry& geometry) const;
    // One segment of a series line in the point's line format; widths stay
    // within 1 and 7 pixels at scale 1.
    virtual void OnDrawSeriesLine(CVizoGraphicsManager* pGM, const CVizoPoint& pt1, const CVizoPoint& pt2, CVizoChartSeries* pSeries,
                                  int nIndex);

    // Thumbnail
    virtual void SetThumbnailMode(BOOL bThumbnail, DWORD dwFlags = 0);
    BOOL IsThumbnailMode() const { return m_bThumbnailMode; }
    DWORD GetThumbnailFlags() const { return m_dwThumbnailFlags; }

    // Colour themes
    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override;
    void SetColorThemeCount(int nCount) override;
    void OnChangeVisualManager() override;
    virtual void ApplyColorTheme();
    int GetColorThemeCount() const { return static_cast<int>(m_arColorThemes.size()); }
    // Builds the colours in effect from a theme type (0..38); with
    // bVisualManager the element colours follow the visual manager.
    void SetColors(int nThemeType, BOOL bVisualManager = FALSE);
    CVizoChartColorScheme& GetColors() { return m_Colors; }

    // Hooks a derived chart overrides; TRUE when they supplied the value.
    virtual BOOL OnCalcAxisDataRange(CVizoChartAxis* pAxis, double& dblMin, double& dblMax) { return FALSE; }
    virtual BOOL OnGetAxisLabelSize(CVizoChartAxis* pAxis, CVizoSize& size) { return FALSE; }
    virtual BOOL OnGetAxisLabelText(CVizoChartAxis* pAxis, double dblValue, CString& strText) { return FALSE; }
    virtual BOOL OnGetDataLabelSize(CVizoGraphicsManager* pGM, const CString& strText, CVizoChartSeries* pSeries, int nIndex, CVizoSize& size)
    {
        size = CVizoSize();
        return FALSE;
    }
    virtual BOOL OnGetDataPointLabelText(CString& strText, CVizoChartSeries* pSeries, int nIndex, DWORD dwContent) { return FALSE; }
    virtual BOOL OnGetDataTableText(CString& strText, CVizoChartSeries* pSeries, int nIndex, int nDecimals) { return FALSE; }
    virtual BOOL OnGetDataPointToolTipTitle(CString& strTitle, CVizoChartSeries* pSeries, int nIndex) { return FALSE; }
    virtual BOOL OnGetDataPointToolTip(CString& strToolTip, CString& strDescription, CVizoChartSeries* pSeries, int nIndex) { return FALSE; }

    // Label measuring; without a graphics manager nothing is measured.
    virtual CVizoSize CalcAxisLabelSize(CVizoGraphicsManager* pGM, CVizoChartAxis* pAxis, const CString& strText);
    virtual CVizoSize CalcAxisNameSize(CVizoGraphicsManager* pGM, CVizoChartAxis* pAxis);
    // FALSE: the axis computes its name rectangle itself.
    virtual BOOL GetAxisNameAreaRect(CVizoChartAxis* pAxis, CVizoRect& rect);
    // The manager the layout in progress measures with.
    CVizoGraphicsManager* GetLayoutManager() const { return m_pLayoutGM; }
    void SetLayoutManager(CVizoGraphicsManager* pGM) { m_pLayoutGM = pGM; }

    // Layout: title, legend, plot and diagram areas, axes and labels.
    virtual void RecalcLayout(CVizoGraphicsManager* pGM);
    virtual void OnAfterRecalcLayout(CVizoGraphicsManager* pGM);
    virtual BOOL OnGetPlotAreaRect(CVizoRect& rect) { rect = m_rectPlotArea; return FALSE; }
    virtual BOOL OnGetLegendAreaRect(CVizoGraphicsManager* pGM, CVizoRect& rect) { rect = m_rectLegendArea; return FALSE; }
    virtual BOOL OnGetTitleAreaRect(CVizoRect& rect) { rect = m_rectTitleArea; return FALSE; }
    virtual CVizoSize CalcTitleSize(CVizoGraphicsManager* pGM);
    virtual void CalcLegendKeySize(CVizoSize& size, CVizoChartSeries* pSeries, int nIndex);
    virtual void CalcLegendLabelSize(CVizoSize& size, CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex);
    virtual void CalcLegendSize(CVizoSize& size, CVizoGraphicsManager* pGM);
    virtual BOOL IsLegendHorizontal() const { return m_nLegendPosition == 1 || m_nLegendPosition == 2; }
    virtual BOOL IsLegendOrderReversed() const;
    virtual BOOL IsSeriesOrderReversed() const;
    virtual BOOL HasAxes() const;
    virtual int GetMaxTickMarkLength() const;
    BOOL HasPlotArea() const;
    // Renderers place every visible point; TRUE when a 3D layout changed.
    BOOL RecalcScreenPositions(CVizoGraphicsManager* pGM, BOOL bRecalc);
    // Moves data labels off markers, bars and each other after screen points exist.
    void LayoutDataLabels(CVizoGraphicsManager* pGM);
    // The visible series in legend order.
    void GetLegendSeries(std::vector<CVizoChartSeries*>& series) const;
    // The legend's entries in order: (series, -1), or (series, point) for
    // each visible point of a series that lists its points.
    void GetLegendEntries(std::vector<std::pair<CVizoChartSeries*, int>>& entries) const;
    // Where an entry's key and label are laid out: on the series or the point.
    static CVizoRect& LegendKeyRect(CVizoChartSeries* pSeries, int nIndex);
    static CVizoRect& LegendLabelRect(CVizoChartSeries* pSeries, int nIndex);

    // Drawing, in the order OnDraw calls the parts.
    virtual void OnBeforeDraw(CVizoGraphicsManager* /*pGM*/) {}
    virtual void OnFillChartArea(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnFillPlotArea(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, const CVizoRect& rectDiagram);
    virtual void OnDrawPlotAreaContent(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, const CVizoRect& rectDiagram);
    virtual void OnDrawAxesInterlacing(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram);
    virtual void OnDrawAxesGridLines(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram);
    virtual void OnDrawAxes(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram);
    virtual void OnDrawAxesScaleBreaks(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram);
    virtual void OnDrawAxesLabels(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram);
    virtual void OnDrawAxisAreaBorder(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnDrawAxisName(CVizoGraphicsManager* pGM, CVizoChartAxis* pAxis);
    virtual void OnDrawAxisLabel(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, CVizoChartAxis* pAxis);
    virtual void OnFillInterlaceStripe(CVizoGraphicsManager* pGM, const CVizoRect& rect, const CVizoBrush& brush);
    virtual void OnDrawScaleBreak(CVizoGraphicsManager* pGM, CVizoChartAxis* pAxis, const CVizoRect& rectBand, int nStyle,
                                  const CVizoBrush& brFill, const CVizoBrush& brLine, double dblWidth, const CVizoStrokeStyle* pStyle);
    virtual void OnDrawChartSeries(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram);
    virtual void OnDrawSeriesMarkers(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram);
    virtual void OnDrawDataLabels(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram);
    virtual void OnDrawErrorBars(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram);
    virtual void OnDrawChartObjects(CVizoGraphicsManager* /*pGM*/, BOOL /*bForeground*/) {}
    virtual void OnDrawSelection(CVizoGraphicsManager* pGM);
    virtual void OnDrawChartTitle(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, const VIZOChartFormatLabel& format);
    virtual void OnDrawTextInRect(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, const VIZOChartFormatLabel& format,
                                  CVizoChartSeries* pSeries);
    virtual void OnDrawLegend(CVizoGraphicsManager* pGM, const CVizoRect& rectLegend, const VIZOChartFormatArea& format);
    virtual void OnDrawLegendEntry(CVizoGraphicsManager* pGM, const CVizoPoint& ptOrigin, CVizoChartSeries* pSeries, int nIndex);
    virtual void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat,
                                 CVizoChartSeries* pSeries, int nIndex);
    virtual void OnDrawLegendLabel(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, const VIZOChartFormatLabel& format,
                                   CVizoChartSeries* pSeries, int nIndex);
    virtual void OnDrawDataLabel(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, CVizoChartSeries* pSeries, int nIndex);
    virtual void OnDrawMarker(CVizoGraphicsManager* pGM, const CVizoPoint& ptCenter, const VIZOChartFormatSeries& format,
                              CVizoChartSeries* pSeries, int nIndex, BOOL bElementColors);
    virtual void OnDrawSeriesElement(CVizoGraphicsManager* pGM, const CVizoRect& rect, CVizoChartSeries* pSeries, int nIndex, int nKind,
                                     BOOL bNoFill, BOOL bNoOutline);
    virtual void OnDrawSeriesElementEllipse(CVizoGraphicsManager* pGM, const CVizoEllipse& ellipse, CVizoChartSeries* pSeries, int nIndex,
                                            int nKind, BOOL bNoFill, BOOL bNoOutline);
    virtual void OnDrawSeriesElementGeometry(CVizoGraphicsManager* pGM, const CVizoGeometry& geometry, CVizoChartSeries* pSeries, int nIndex,
                                             int nKind, BOOL bNoFill, BOOL bNoOutline);
    virtual void OnDrawChartElement(CVizoGraphicsManager* pGM, const CVizoRect& rect, const VIZOChartFormatArea& format, int nKind,
                                    BOOL bNoFill, BOOL bNoOutline);
    virtual void OnDrawChartElementEllipse(CVizoGraphicsManager* pGM, const CVizoEllipse& ellipse, const VIZOChartFormatArea& format, int nKind,
                                           BOOL bNoFill, BOOL bNoOutline);
    virtual void OnDrawChartElementGeometry(CVizoGraphicsManager* pGM, const CVizoGeometry& geometry, const VIZOChartFormatArea& format,
                                            int nKind, BOOL bNoFill, BOOL bNoOutline);
    // A marker of the given shape and size from explicit brushes; the
    // format gives the outline's width and style (legend and label keys).
    virtual void OnDrawMarkerWithFormat(CVizoGraphicsManager* pGM, const CVizoPoint& ptCenter, const CVizoSize& size, const CVizoBrush& brFill,
                                        const CVizoBrush& brLine, const VIZOChartFormatMarker& format, int nShape);
    virtual void OnDrawRectangle(CVizoGraphicsManager* pGM, const CVizoRect& rect, const CVizoBrush& brFill, const CVizoBrush& brLine,
                                 double dblWidth, const CVizoStrokeStyle* pStyle, BOOL bNoFill, BOOL bNoOutline);
    virtual void OnDrawEllipse(CVizoGraphicsManager* pGM, const CVizoEllipse& ellipse, const CVizoBrush& brFill, const CVizoBrush& brLine,
                               double dblWidth, const CVizoStrokeStyle* pStyle, BOOL bNoFill, BOOL bNoOutline);
    virtual void OnDrawGeometry(CVizoGraphicsManager* pGM, const CVizoGeometry& geometry, const CVizoBrush& brFill, const CVizoBrush& brLine,
                                double dblWidth, const CVizoStrokeStyle* pStyle, BOOL bNoFill, BOOL bNoOutline);
    // The theme brush that stands in for an empty format brush.
    const CVizoBrush& GetThemeBrush(int nIndex) const { return m_Colors.Brush(nIndex); }
    // Switches gm's shadow mode on for a series (colour, opacity, angle, scaled distance).
    void BeginSeriesShadow(CVizoGraphicsManager* pGM, const CVizoChartSeries* pSeries) const;
    // Whether a series' own shadow pass runs: its kind casts one, no fade runs, no thumbnail, 2D.
    BOOL IsSeriesShadowDrawn(const CVizoChartSeries* pSeries) const;
    // Clips gm to the series' axes as the series pass does; FALSE when no clip was set.
    BOOL BeginSeriesClip(CVizoGraphicsManager* pGM, const CVizoChartSeries* pSeries, CVizoBaseChartImpl* pImpl) const;
    // Clips gm for a series' markers or labels: its split or custom axes' part in 2D, the plot area and 10 pixels in 3D.
    BOOL BeginMarkerLabelClip(CVizoGraphicsManager* pGM, const CVizoChartSeries* pSeries) const;
    // Draws the series of one pass (1: those marked to lie behind, 2: the others) in the given order.
    void DrawSeriesPass(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram, const std::vector<CVizoChartSeries*>& order, int pass);
    // Sends a registered message to the host's owner, else its parent.
    LRESULT SendChartMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) const;

    // Zoom and scroll notifications from the axes.
    virtual void OnAxisZoomed(CVizoChartAxis* pAxis);
    virtual void OnAxisScrolled(CVizoChartAxis* pAxis);
    // Every axis back to the range it had before zooming.
    virtual void UnZoom(BOOL bRedraw = TRUE);

    // Interaction: hit tests, mouse, wheel, keys, gestures and tooltips.
    virtual BOOL HitTestChart(const CVizoPoint& pt, VIZOChartHitInfo* pHit, DWORD dwMask);
    virtual BOOL OnHitTestChart(const CVizoPoint& pt, VIZOChartHitInfo* pHit);
    BOOL FireMouseEvent(UINT nMessage, int nButton, const CVizoPoint& pt, BOOL bSkipHitTest);
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    void OnMouseMove(const CVizoPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnMouseWheel(const CVizoPoint& pt, short zDelta) override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr) override;
    BOOL OnSetMouseCursor(const CVizoPoint& pt) override;
    BOOL OnGestureZoom(const CVizoPoint& ptCenter, double dblZoomFactor) override;
    BOOL OnGesturePan(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, CSize& sizeOverPan) override;
    BOOL IsClickable() const override { return TRUE; }
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void BeginSelection(const CVizoPoint& pt);
    void UpdateSelection(const CVizoPoint& pt, BOOL bRedraw);
    void EndSelection(const CVizoPoint& pt);
    void BeginMouseScroll(const CVizoPoint& pt);
    virtual BOOL BeginScrollThumbDrag(int nAxisID);
    virtual void EndScrollThumbDrag();
    virtual void ZoomByRect(BOOL bZoomOut);
    // One value per axis with a computed scale, at the axis id and carrying
    // the axis: the value under the point, snapped outward to whole steps on
    // category and reversed axes when asked.
    CVizoChartValueArray ValuesFromPoint(const CVizoPoint& pt, BOOL bSnap, BOOL bInsideSelection, BOOL bLowEnd) const;
    // Each axis' displayed range from a low and a high value (see
    // ApplyDisplayRange); clamped pairs are ordered and kept in the scroll range.
    void SetDisplayRanges(const CVizoChartValueArray& arLow, const CVizoChartValueArray& arHigh, CVizoChartAxis* pAxisHint = nullptr,
                          BOOL bRedraw = TRUE, BOOL bClamp = TRUE);
    // A value without its own axis goes to the hint, else entries 0, 1, 2
    // to the Y, X and Z axes.
    void ApplyDisplayRange(const CVizoChartValueArray& arValues, BOOL bLowEnd, CVizoChartAxis* pAxisHint, BOOL bClamp);
    // Axes of the diagram on show: they carry a visible series, and the
    // depth axis only in 3D. Only these zoom and report zooming.
    BOOL IsAxisOfShownDiagram(const CVizoChartAxis* pAxis) const;
    virtual void ZoomByWheel(int nSteps, const CVizoPoint& pt);
    // The chart's redraw after an axis moved: series recompute their points.
    void RedrawAfterAxisChange();

    struct MouseBinding {
        int nSelectButton = -1, nSelectButton2 = -1, nSelectKey = -1, nZoomKey = -1, nZoomOutKey = -1;
        int nClickZoomInButton = -1, nClickZoomOutButton = -1, nClickZoomInKey = -1, nClickZoomOutKey = -1;
        int nZoomSteps = 2, nZoom3DFactor = 2, nScrollButton = -1, nScrollKey = -1, nWheelMode = 0, nWheelDirectionKey = -1;
    } m_MouseBinding;
    BOOL m_bEnableSelection = FALSE;
    BOOL m_bEnableZoom = FALSE;
    BOOL m_bEnableClickZoom = FALSE;
    BOOL m_bEnableScroll = FALSE;
    BOOL m_bEnableMouseScroll = FALSE;
    int m_nSelectionDirection = 2;
    DWORD m_dwMouseTrackHitTypes = 0;
    DWORD m_dwToolTipHitTypes = 0x18204;
    VIZOChartHitInfo m_hitMouse;
    CVizoPoint m_ptSelectionStart;
    CVizoPoint m_ptSelectionEnd;
    BOOL m_bMouseScrolling = FALSE;
    CVizoPoint m_ptScrollStart;
    CVizoPoint m_ptScrollCurrent;
    std::vector<CVizoPoint> m_arScrollDragStarts;
    BOOL m_bThumbDragging = FALSE;
    CVizoChartAxis* m_pThumbAxis = nullptr;
    // Resizing the scroll-bar thumb by one of its handles.
    virtual BOOL BeginThumbResize(int nAxisID, BOOL bEnd, const CVizoPoint& pt, double dblDistance);
    virtual void EndThumbResize();
    BOOL m_bThumbResizing = FALSE;
    CVizoChartAxis* m_pResizeThumbAxis = nullptr;
    BOOL m_bResizeThumbEnd = FALSE;
    double m_dblResizeThumbDistance = 0;
    // Dragging the split grip between two parts of a split axis.
    virtual BOOL BeginAxisResize(int nAxisID, BOOL bEnd, const CVizoPoint& pt);
    virtual BOOL OnAxisResize(const CVizoPoint& pt);
    virtual void EndAxisResize(BOOL bCancel);
    BOOL m_bAxisResizing = FALSE;
    CVizoChartAxis* m_pResizeAxis = nullptr;
    CVizoChartAxis* m_pResizeNeighbour = nullptr;
    BOOL m_bResizeEnd = FALSE;
    CVizoPoint m_ptResize;
    double m_arResizeSaved[4] = {};

    CVizoRect m_rectPlotMargins{8, 4, 8, 4};
    CVizoSize m_sizeTitleOffset{5, 5};
    CVizoSize m_sizeLegendGap{6, 6};
    CVizoSize m_sizeLegendPadding{6, 4};
    BOOL m_bTitleOverlapsPlot = FALSE;
    BOOL m_bLegendOverlapsPlot = FALSE;
    int m_nLegendOrder = 0;
    BOOL m_bClipLegend = FALSE;
    BOOL m_bAlwaysHasPlotArea = FALSE;
    CVizoRect m_rectTitleArea;
    CVizoRect m_rectLegendArea;
    CVizoRect m_rectDiagramArea;
    CVizoImage m_imageCache;
    BOOL m_bClipSeriesToAxes = TRUE;
    int m_nDrawPass = 0;
    BOOL m_bFillLegendArea = TRUE;
    // The zoom selection while the mouse draws it.
    BOOL m_bSelecting = FALSE;
    CVizoRect m_rectSelection;

    BOOL m_bEnableAxisResize = FALSE;
    CVizoRect m_rectPlotArea;
    // How near a point without a marker a click still hits it.
    CVizoSize m_sizeHitTestMargin{4, 4};
    CVizoRect m_rectDataTableArea;
    double m_dblDataTableHeaderWidth = 0;

    VIZOChartFormatArea m_formatChartArea;
    VIZOChartFormatArea m_formatPlotArea;
    VIZOChartFormatArea m_formatLegendArea;
    VIZOChartFormatDataTable m_formatDataTable;
    VIZOChartFormatLabel m_formatTitle;
    VIZOChartFormatSelection m_formatSelection;
    CString m_strTitle;
    VIZOChartDataLabelSettings m_DefaultDataLabelOptions;
    struct {
        int nShape = 0;
        BOOL bShow = FALSE;
        int nSize = 7;
    } m_DefaultMarkerOptions;

    int m_nCategory = ChartCategoryLine;
    int m_nChartType = 1;
    int m_nNextColorIndex = 0;
    int m_nDefaultCurveType = 1;
    BOOL m_bRecalcValueArraySeries = TRUE;
    BOOL m_bThumbnailMode = FALSE;
    DWORD m_dwThumbnailFlags = 0;
    BOOL m_bShowTitle = TRUE;
    int m_nLegendPosition = 4;
    BOOL m_bShowDataTable = FALSE;
    BOOL m_bAntialiasing = TRUE;
    BOOL m_bAutoLayoutDataLabels = TRUE;
    BOOL m_bAvoidLabelOverlap = TRUE;
    BOOL m_bFlexibleLabelDistance = TRUE;
    int m_nLabelSearchAngle = 360;
    int m_nLabelSearchDistance = 300;

protected:
    // A series going away leaves every formula's input list.
    void ForgetFormulaInput(const CVizoChartSeries* pSeries);
    void UnlinkLegends();
    std::vector<CVizoChartAxis*> m_arAxes;
    std::vector<CVizoChartLegendVisualObject*> m_lstLegends;
    CVizoChartColorScheme m_Colors;
    CVizoGraphicsManager* m_pLayoutGM = nullptr;
    std::vector<CVizoChartThemeColors> m_arColorThemes;
    CVizoChartDiagram3D* m_pDiagram3D = nullptr;
    BOOL m_bOwnsDiagram3D = TRUE;

public:
    // A series replaced by another object: formulas read the new one.
    void ReplaceFormulaInput(const CVizoChartSeries* pOld, CVizoChartSeries* pNew);
    // 3D charts: the axes laid out on the diagram's box, the scene drawn
    // through its engine.
    void RecalcLayout3D(CVizoGraphicsManager* pGM, const CVizoRect& rectInner);
    CVizoChartDiagram3D* Prepare3DDraw(CVizoGraphicsManager* pGM);
    // Places the 3D axes' labels and names as they will be drawn (names
    // clear of every label and earlier name) and returns what they cover.
    CVizoRect Place3DAxisTexts(CVizoGraphicsManager* pGM);
    void OnFillPlotArea3D(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot);
    void OnDrawPlotAreaContent3D(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, const CVizoRect& rectDiagram);
    // An axis name's box and text in a given rectangle (a 3D axis places
    // its own).
    void DrawAxisNameInRect(CVizoGraphicsManager* pGM, CVizoChartAxis* pAxis, const CVizoRect& rect);

    // A colour-each-point series appended point nIndex: gives the indexes
    // UpdateSeriesColorIndexes would, touching only what the append moves
    // (the new point and the series after it up to a percent series).
    void OnSeriesPointAppended(CVizoChartSeries* pSeries, int nIndex);
    // A 3D surface chart lists its surface's colour levels in the legend.
    BOOL IsSurfaceLegend() const { return m_bSurfaceLevelsInLegend && m_nCategory == ChartCategorySurface3D; }
    BOOL m_bSurfaceLevelsInLegend = TRUE;
    void CalcSurfaceLegendSize(CVizoSize& size, CVizoGraphicsManager* pGM, CVizoChartSurfaceSeries* pSurface);

    // An index set from outside: the next append renumbers everything.
    void InvalidateColorIndexes()
    {
        if (!m_bRenumberingColors) m_arColorLayout.clear();
    }

protected:
    // What the last full renumbering saw, one entry per series slot.
    struct ColorLayoutEntry {
        const CVizoChartSeries* pSeries = nullptr;
        int nPoints = 0;
        BOOL bEachPoint = FALSE;
        BOOL bPercent = FALSE;
    };
    std::vector<ColorLayoutEntry> m_arColorLayout;
    BOOL m_bRenumberingColors = FALSE;
};
