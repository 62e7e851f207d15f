// One row of bars inside a dock bar: a strip as long as the dock bar and
// as thick as its thickest bar. It keeps its bars in order along the row,
// keeps them from overlapping, squeezes them when the row gets short and
// tells its dock bar when its thickness or visibility changes. The
// geometry itself is the window-free row arrangement (VizoRowArrange.h).
#pragma once

#include "AfxWin.h"

#include <vector>

class CVizoDockBar;
class CVizoControlBar;
class CVizoBaseControlBar;

class CVizoDockBarRow : public CObject {
    DECLARE_DYNAMIC(CVizoDockBarRow)
public:
    CVizoDockBarRow(CVizoDockBar* pParentDockBar, int nOffset, int nHeight);
    ~CVizoDockBarRow() override = default;

    virtual BOOL Create() { return TRUE; }
    virtual void GetFreeRect(CRect& rect) const;
    virtual int GetVisibleBarCount() const;
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) const;
    virtual BOOL AddControlBar(CVizoControlBar* pBar, int nDockMethod, LPCRECT lpRect = nullptr,
                               BOOL bAddLast = FALSE);
    virtual BOOL AddControlBarFromPoint(CVizoControlBar* pBar, int nDockMethod);
    virtual BOOL RemoveControlBar(CVizoControlBar* pBar);
    virtual void ArrangeBarsInLine(int nStart, int nGap);
    virtual int Resize(int nDelta);
    virtual void Move(int nDelta);
    virtual void ArrangeBars(CVizoControlBar* pBar);
    virtual void StretchBars(const CRect& rectNewDockBarClient, int nKind, BOOL bGrow, int nAmount);
    virtual BOOL IsEmpty() const { return m_lstControlBars.empty(); }
    virtual void UpdateVisibility(BOOL bNoNotify);
    virtual void SetVisible(BOOL bVisible, BOOL bNoNotify = FALSE);
    virtual BOOL ReplaceControlBar(CVizoControlBar* pBarOld, CVizoControlBar* pBarNew);
    virtual BOOL ShowControlBar(CVizoControlBar* pBar, BOOL bShow, BOOL bDelay);
    virtual BOOL IsVisible() const { return m_bVisible; }
    virtual int GetAvailableLength(BOOL bUseBarRects = FALSE) const;
    virtual BOOL IsExclusive() const;
    virtual void InsertBarSorted(CVizoControlBar* pBar);

    void GetRowRect(CRect& rect) const;
    void GetRowClientRect(CRect& rect) const;
    CVizoControlBar* GetFirstCountingBar(BOOL bFromStart) const;
    int GetMaxBarThickness(BOOL bIncludeAll) const;
    int GetLastBarEnd() const;
    void FitBars();
    void MoveControlBar(CVizoControlBar* pBar, int dx, int dy, BOOL bResolve, HDWP& hdwp);
    BOOL CanMoveBar(CVizoControlBar* pBar, BOOL bForward, int& nRoom) const;
    void RedrawBars();
    void CollectGroup(CVizoControlBar* pBar, std::vector<CVizoControlBar*>& lstGroup) const;
    void SyncBarRects(BOOL bApply, CVizoControlBar* pExcept);
    void DistributeSpace();
    // Bars pushed away from their recorded places (bar rectangles) go back
    // towards them by at most nLimit, as far as the row leaves room; pKeep
    // stays where it is.
    void PullBackBars(CVizoControlBar* pKeep, int nLimit);
    BOOL Counts(const CVizoControlBar* pBar) const;
    BOOL HasBar(const CVizoBaseControlBar* pBar) const;

    int GetRowHeight() const { return m_nRowHeight; }
    int GetRowOffset() const { return m_nRowOffset; }
    BOOL IsHorizontal() const { return (m_dwRowAlignment & 0xA000u) != 0; }
    DWORD GetRowAlignment() const { return m_dwRowAlignment; }
    CVizoDockBar* GetDockBar() const { return m_pParentDockBar; }
    const std::vector<CVizoControlBar*>& GetBars() const { return m_lstControlBars; }
    void SetExtraSpace(int nExtra) { m_nExtraSpace = nExtra; }
    int GetExtraSpace() const { return m_nExtraSpace; }
    void SetExtraAlignment(int nMode) { m_nExtraAlignment = nMode; }
    int GetExtraAlignment() const { return m_nExtraAlignment; }
    void SetIncludeHidden(BOOL bInclude) { m_bIgnoreBarVisibility = bInclude; }

protected:
    BOOL m_bIgnoreBarVisibility = FALSE;
    BOOL m_bVisible = TRUE;
    int m_nRowHeight = 0;
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    int m_nRowOffset = 0;
    std::vector<CVizoControlBar*> m_lstControlBars;
    DWORD m_dwRowAlignment = 0;
    CVizoDockBar* m_pParentDockBar = nullptr;
    int m_nExtraSpace = 0;
    int m_nExtraAlignment = 0;
};
