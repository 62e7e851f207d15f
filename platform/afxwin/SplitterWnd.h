// CSplitterWnd: rows and columns of panes separated by bars the user drags.
// Static splitters get their panes from CreateView one by one; dynamic ones
// (Create) make views of one class as the user splits them, at most 2 x 2.
// Pane (row, col) is the child with id IdFromRowCol(row, col).
//
// Geometry, along one axis (columns; rows likewise with the cy values):
//   | m_cxBorder | pane 0 | m_cxSplitterGap | pane 1 | ... | last pane | m_cxBorder | [scroll strip]
// A gap holds the two panes' borders (m_cxBorder each) and the bar between
// them; the bar is drawn in the gap's middle m_cxSplitter - 2 * m_cxBorder
// pixels, the whole gap is the bar for the mouse. Every column but the last
// gets its ideal width (none when that is below the minimum); the last one
// gets what is left.
// A dynamic splitter that can still split keeps a box strip along its top
// (rows: m_cySplitter high) and its left edge (columns); dragging from it
// splits. Panes keep their own scroll bars.
#pragma once

#include "Wnd.h"

class CView;
struct CCreateContext;
struct CRuntimeClass;

// Splitter style: the user can split and unsplit the panes.
#define SPLS_DYNAMIC_SPLIT 0x0100L
// Cursors of the bars: left-right for bars between columns, up-down for bars
// between rows, four ways over an intersection.
#define AFX_IDC_HSPLITBAR 30980
#define AFX_IDC_VSPLITBAR 30981

// The drawn cursor of one of the class library's cursor resources (the
// splitter bars and the four-way arrows), shared; null for other ids.
HCURSOR AfxDrawnResourceCursor(UINT nIDCursor);
#define AFX_IDC_SMALLARROWS 30982
// The chart's zoom cursor and its thumb-resize cursors (vertical, horizontal axis).
#define AFX_IDC_CHART_ZOOM 30978
#define AFX_IDC_THUMB_RESIZE_VERT 30985
#define AFX_IDC_THUMB_RESIZE_HORZ 30986

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    // The parts DrawSplitterPart draws (the numbers are kept by callers).
    enum ESplitType { splitBox = 0, splitBar = 1, splitIntersection = 2, splitBorder = 3 };
    // What lies under a point (HitTest).
    enum HitTestValue {
        noHit = 0,
        vSplitterBox = 1,    // the box that splits rows
        hSplitterBox = 2,    // the box that splits columns
        bothSplitterBox = 3, // in the corner between the scroll bars
        vSplitterBar1 = 101, // bars between rows: 101..115
        hSplitterBar1 = 201, // bars between columns: 201..215
        splitterIntersection1 = 301 // 301..525: row bar r, column bar c at 301 + r * 15 + c
    };
    static constexpr int kMaxPanes = 16;

    CSplitterWnd();
    ~CSplitterWnd() override;

    // A splitter whose panes the caller makes (CreateView for each).
    virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                              UINT nID = AFX_IDW_PANE_FIRST);
    // A splitter of views of pContext->m_pNewViewClass (at most 2 x 2); it
    // starts with one pane.
    virtual BOOL Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                        UINT nID = AFX_IDW_PANE_FIRST);
    // Makes the view of pane (row, col); sizeInit gives the column's width
    // and the row's height.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    DWORD GetScrollStyle() const;
    void SetScrollStyle(DWORD dwStyle);

    CWnd* GetPane(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    // The pane's rectangle in this window's client coordinates (empty when
    // the pane is hidden).
    CRect GetPaneRect(int row, int col) const;

    virtual void RecalcLayout();
    // Draws one part; with no DC the rectangle is invalidated instead.
    virtual void DrawSplitterPart(CDC* pDC, ESplitType nType, const CRect& rect);
    virtual void OnInvertTracker(const CRect& rect);

    // The active pane: the frame's active view (or the focus window) when it
    // is one of this splitter's panes.
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    virtual BOOL CanActivateNext(BOOL bPrev = FALSE);
    virtual void ActivateNext(BOOL bPrev = FALSE);
    // Keyboard tracking of the bars (the split command): arrows move, Enter
    // keeps, Esc cancels.
    virtual BOOL DoKeyboardSplit();

    // Dynamic splitters: split at a position (pixels from the top or left),
    // or remove a row or column with its views.
    virtual BOOL SplitRow(int cyBefore);
    virtual BOOL SplitColumn(int cxBefore);
    virtual void DeleteRow(int rowDelete);
    virtual void DeleteColumn(int colDelete);
    virtual void DeleteView(int row, int col);

    // Which part lies under a point of the client area.
    int HitTest(CPoint pt) const;
    BOOL IsTracking() const { return m_bTracking; }
    BOOL IsDynamic() const { return (m_dwStyleSplitter & SPLS_DYNAMIC_SPLIT) != 0; }

    // The splitter that holds a pane window (directly), or null. Unless
    // bAnyState, a minimised frame answers null.
    static CSplitterWnd* PASCAL GetParentSplitter(const CWnd* pWnd, BOOL bAnyState);
    // The split cursors: from the resources, else drawn here.
    static HCURSOR PASCAL GetSplitCursor(int nIDCursor);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0; // set by the layout
    };

    BOOL CreateCommon(CWnd* pParentWnd, SIZE sizeMin, DWORD dwStyle, UINT nID);
    // The client area less the split-box strips.
    CRect InsideRect() const;
    // Where pane n starts along an axis (after the layout ran).
    int ColLeft(int col) const;
    int RowTop(int row) const;
    CRect ColumnGap(int col) const; // between column col and col + 1, full height
    CRect RowGap(int row) const;
    CRect RowBoxRect() const;       // empty unless another row can be split off
    CRect ColumnBoxRect() const;
    void DrawAll(CDC* pDC);
    BOOL SplitOff(BOOL bRow, int nBefore);
    void DeleteRowCol(BOOL bRow, int nDelete);

    // Tracking with the mouse or the keyboard.
    void StartTracking(int ht, CPoint pt, BOOL bKeyboard);
    void StopTracking(BOOL bAccept);
    void MoveTrackerTo(CPoint ptTopLeft);
    void ApplyColumnTrack(int col, int x);
    void ApplyRowTrack(int row, int y);

public:
    // Geometry (subclasses with another look change these, then RecalcLayout).
    int m_cxSplitter = 7, m_cySplitter = 7;       // a bar with its borders; also the box strips
    int m_cxBorderShare = 0, m_cyBorderShare = 0; // kept for subclasses: bars here never overlap borders
    int m_cxSplitterGap = 7, m_cySplitterGap = 7; // distance between two panes
    int m_cxBorder = 2, m_cyBorder = 2;           // border drawn around each pane

protected:
    CRuntimeClass* m_pDynamicViewClass = nullptr;
    int m_nMaxRows = 1, m_nMaxCols = 1;
    int m_nRows = 0, m_nCols = 0;
    CRowColInfo m_rowInfo[kMaxPanes];
    CRowColInfo m_colInfo[kMaxPanes];
    DWORD m_dwStyleSplitter = 0;

    BOOL m_bTracking = FALSE;
    BOOL m_bKeyboardTracking = FALSE;
    int m_htTrack = noHit;
    CPoint m_ptTrackOffset;
    CRect m_rectTracker, m_rectTracker2;
    CRect m_rectLimit; // where the tracker's top-left corner may go
    HWND m_hWndFocusBeforeTrack = nullptr;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint pt);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// Command handling for a splitter pane's view: ID_WINDOW_SPLIT, ID_NEXT_PANE
// and ID_PREV_PANE and their updates. TRUE when the command was one of them
// and the view sits in a splitter. Views call it first in OnCmdMsg.
BOOL AfxSplitterPaneCmdMsg(CWnd* pView, UINT nID, int nCode, void* pExtra);
