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
#include "VizoChartValueArray.h"

#include <vector>

class CVizoChartAxis;
class CVizoChartSeries;
class CVizoPolygonGeometry;
class CVizoChartLegendVisualObject;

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
    void UpdateLegends();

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

protected:
    std::vector<CVizoChartAxis*> m_arAxes;
    std::vector<CVizoChartLegendVisualObject*> m_lstLegends;
    CVizoChartColorScheme m_Colors;
    CVizoGraphicsManager* m_pLayoutGM = nullptr;
    std::vector<CVizoChartThemeColors> m_arColorThemes;
};
