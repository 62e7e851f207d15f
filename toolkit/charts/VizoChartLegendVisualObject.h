// A legend standing apart from the charts it lists: entries of cells built
// from the linked charts' series, scrolled by two buttons when they do not fit.
#pragma once

#include "VizoBaseVisualObject.h"
#include "VizoChartFormatLegendTable.h"
#include "VizoChartLegendHitInfo.h"
#include "VizoLegendScrollButton.h"

#include <vector>

class CVizoChartLegendCell;
class CVizoChartLegendEntry;
class CVizoChartSeries;
class CVizoChartVisualObject;

// Keeps two validity flags, one for the entries and one for the sizes. The setters choose between
// InvalidateContent and InvalidateSize by how much their change affects: the title, the direction
// and the cell class touch the entries, while alignment and scroll step leave them alone.
class CVizoChartLegendVisualObject : public CVizoBaseVisualObject {
    DECLARE_DYNCREATE(CVizoChartLegendVisualObject)
public:
    // The default null container also gives DECLARE_DYNCREATE the constructor without arguments
    // that it needs.
    explicit CVizoChartLegendVisualObject(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoChartLegendVisualObject() override;

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    void SetRect(const CVizoRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    void OnCancelMode() override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;
    // Called again while a scroll button stays pressed.
    void OnClickAndHold(UINT nID, const CVizoPoint& pt) override;

    virtual CVizoSize GetLegendSize(BOOL bWithPadding, CVizoGraphicsManager* pGM);
    virtual void AdjustLayout(CVizoGraphicsManager* pGM);
    virtual BOOL HitTestLegend(const CVizoPoint& pt, VIZOChartLegendHitInfo* pHitInfo);
    virtual BOOL FireMouseEvent(UINT nMessage, int nButton, const CVizoPoint& pt, BOOL bNoHitTest);
    virtual BOOL OnScrollButtonClick(const CVizoPoint& pt);
    // Virtual so that a derived legend can supply its own cell type; the result is handled through
    // the base pointer, so such a type must derive from CVizoChartLegendCell.
    virtual CVizoChartLegendCell* CreateLegendCell(CVizoChartVisualObject* pChart, CVizoChartSeries* pSeries, int nIndex, int nType);
    virtual CVizoChartLegendEntry* CreateLegendEntry();
    virtual double GetScrollStep();
    virtual void CreateLegendEntries();
    virtual CVizoSize CalcLegendSize(CVizoGraphicsManager* pGM);
    virtual CVizoSize CalcTitleSize(CVizoGraphicsManager* pGM);
    virtual void FireContentCreatedEvent();
    virtual void OnFillLegendBackground(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnFillContentBackground(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnDrawLegendTitle(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnDrawContentBorder(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnDrawLegendEntries(CVizoGraphicsManager* pGM);
    virtual void OnDrawTitleSeparator(CVizoGraphicsManager* pGM, const CVizoRect& rectTitle);
    virtual void OnDrawEntryGridLines(CVizoGraphicsManager* pGM);
    virtual void FireAfterDrawEvent(CVizoGraphicsManager* pGM, DWORD dwFlags);
    // The base version returns FALSE and leaves the content rectangle untouched. An override can
    // write its own rectangle through the last argument, which is passed by non-const reference.
    virtual BOOL OnCalcLegendLayout(const CVizoSize& /*size*/, const CVizoRect& /*rectObject*/, CVizoRect& /*rectContent*/) { return FALSE; }

    // Linking: the chart joins this legend's list and the legend the chart's;
    // never twice. The first chart gives the colours.
    BOOL AddChart(CVizoChartVisualObject* pChart, BOOL bRedraw = FALSE);
    BOOL RemoveChart(CVizoChartVisualObject* pChart, BOOL bRedraw = FALSE);
    CVizoChartVisualObject* GetChart(int nIndex) const;
    int GetChartCount() const { return static_cast<int>(m_lstCharts.size()); }
    void InvalidateContent(BOOL bRedraw = FALSE);
    void InvalidateSize(BOOL bRedraw = FALSE);
    void UpdateColors(BOOL bForce, CVizoChartVisualObject* pChart = nullptr);
    double GetColumnWidth(int nIndex) const;
    CVizoChartLegendCell* HitTestCell(const CVizoPoint& pt) const;
    void AddLegendEntry(CVizoChartVisualObject* pChart, CVizoChartSeries* pSeries, int nIndex);
    void RemoveAllEntries();
    void CalcContentRect(CVizoGraphicsManager* pGM);
    void UpdateScrollButtons(CVizoGraphicsManager* pGM);
    void ClampScrollOffset(CVizoGraphicsManager* pGM);

    // Setters the caller needs; each invalidates what it changes.
    void SetVerticalLayout(BOOL bVertical) { m_bVerticalLayout = bVertical; InvalidateContent(); }
    BOOL IsVerticalLayout() const { return m_bVerticalLayout; }
    // The new title is stored first and the content invalidated afterwards, with bRedraw left at
    // FALSE, so the call itself asks for no redraw.
    void SetLegendTitle(const CString& strTitle) { m_strLegendTitle = strTitle; InvalidateContent(); }
    const CString& GetLegendTitle() const { return m_strLegendTitle; }
    // Alignment moves the legend's parts without changing which cells exist, so only the size is
    // invalidated and the entries can stay.
    void SetAlignment(int nHorz, int nVert) { m_nHorzAlign = nHorz; m_nVertAlign = nVert; InvalidateSize(); }
    void SetScrollStep(double dblStep) { m_dblScrollStep = dblStep; InvalidateSize(); }
    // Cells that already exist keep the class they were created with, so the content has to be
    // invalidated before the new class can show.
    void SetCellClass(CRuntimeClass* pClass) { m_pCellRTC = pClass; InvalidateContent(); }
    // Gives direct write access to the format and bypasses the setters, so nothing is invalidated
    // here. After a change the caller has to call InvalidateContent or InvalidateSize itself.
    VIZOChartFormatLegendTable& GetLegendFormat() { return m_format; }
    // Refers to the live list, not a copy: adding or removing entries while looping over it can
    // invalidate the iterators.
    const std::vector<CVizoChartLegendEntry*>& GetEntries() const { return m_lstLegendEntries; }
    // The reference follows later layouts; copy the rectangle to compare it with a newer one.
    const CVizoRect& GetContentRect() const { return m_rectContent; }
    const CVizoSize& GetTitleSize() const { return m_sizeTitle; }
    double GetScrollOffset() const { return m_dblScrollOffset; }
    const VIZOChartLegendHitInfo& GetLastHitInfo() const { return m_hitInfo; }
    CVizoLegendScrollButton& GetBackButton() { return m_btnBack; }
    CVizoLegendScrollButton& GetForwardButton() { return m_btnForward; }

protected:
    // A manager to measure with: the given one, else a screen-compatible one.
    class CMeasureManager;
    CWnd* GetTargetWnd() const;

    VIZOChartFormatLegendTable m_format;
    std::vector<CVizoChartLegendEntry*> m_lstLegendEntries;
    CVizoSize m_sizeLegend;
    CVizoSize m_sizeTitle;
    CVizoRect m_rectContent;
    BOOL m_bVerticalLayout = TRUE;
    CString m_strLegendTitle;
    // Both flags start FALSE, so a new legend counts as having neither entries nor sizes ready.
    BOOL m_bEntriesValid = FALSE;
    BOOL m_bSizeValid = FALSE;
    // Persists between calls and holds a raw cell pointer, which must not be followed once that
    // cell has been deleted.
    VIZOChartLegendHitInfo m_hitInfo;
    int m_nHorzAlign = 1;
    int m_nVertAlign = 1;
    // Order matters, because the chart at index 0 gives the colours.
    std::vector<CVizoChartVisualObject*> m_lstCharts;
    // Stays null until SetCellClass is called, so code that creates cells must allow for null.
    CRuntimeClass* m_pCellRTC = nullptr;
    // Kept once for the whole legend instead of per entry, so cells with the same index can share
    // a width and line up.
    std::vector<double> m_arColumnWidths;
    double m_dblMaxEntryHeight = 0;
    // The flag passed here is what tells the two buttons apart: TRUE for back, FALSE for forward.
    CVizoLegendScrollButton m_btnBack{TRUE};
    CVizoLegendScrollButton m_btnForward{FALSE};
    double m_dblScrollOffset = 0;
    double m_dblScrollStep = 0;
    BOOL m_bInDraw = FALSE;

    // Friendship opens the protected members, such as m_arColumnWidths and m_dblScrollOffset, to
    // entries and scroll buttons; renaming or retyping those members can affect both classes.
    friend class CVizoChartLegendEntry;
    friend class CVizoLegendScrollButton;
};
